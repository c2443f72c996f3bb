#pragma once

#include <cstdio>
#include <string>

// Open mode of RecordStore::openRecordStore.
enum RMS_Operator : int {
    RMS_Read = 0,
    RMS_Write = 1,
};

// Record files: the record name formatted with "%s_db" in the engine's writable folder.
// Static functions only.
//
// Writing never touches the record itself until the new content is complete: a write is a
// durable write of FileUtils (beginDurableWrite / finishDurableWrite): it opens the temporary
// file "<record file>.tmp", and commitRecordStore syncs it to disk, closes it, renames it over
// the record and syncs the folder. A crash, a full disk or a power cut therefore leaves the old
// record or the new one whole, never a mix.
class RecordStore {
public:
    RecordStore() = delete;

    // Full path of the record file ("" with no writable folder).
    static std::string getRecordPath(const char* name);
    // Read: the record opened "rb". Write: the temporary file opened "wb". Null when it cannot
    // be opened (errno tells why). Opens go through FileUtils' system calls.
    static FILE* openRecordStore(const char* name, RMS_Operator op);
    // Ends a write begun with openRecordStore(name, RMS_Write): when `ok` and the flush, sync
    // and close all succeed, renames the temporary file over the record, syncs the folder (a
    // failed folder sync is logged; the new record stays) and returns true. Otherwise removes
    // the temporary file, leaves the record as it was and returns false. Always closes `file`.
    static bool commitRecordStore(const char* name, FILE* file, bool ok);
    // Removes a temporary file a killed write left behind ("<record file>.tmp"), as an entry:
    // a link goes, what it points to stays. Launch calls it before anything reads the record.
    static void removeStaleTemporary(const char* name);
    // Logs the record's full path; true when a file of that name exists, readable or not.
    static bool isExis(const char* name);
};
