/*
 * Saves a record in two stages: opening for writing creates a temporary file, and
 * commitRecordStore closes it and renames it over the record. Until that rename, readers get the
 * previous record. A writer must pass its stream to commitRecordStore, which closes it whether or
 * not the save succeeds.
 */
#include "extension/io/RecordStore.h"

#include <cstdio>
#include <unistd.h>

#include "Tools.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

std::string tempPathOf(const std::string& recordPath) { return recordPath + ".tmp"; }

}  // namespace

std::string RecordStore::getRecordPath(const char* name) {
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (folder.empty() || !name) return std::string();
    // The record name is the program's own; still passed as an argument, never as the format.
    return folder + Tools::stringWithFormat("%s_db", name);
}

FILE* RecordStore::openRecordStore(const char* name, RMS_Operator op) {
    const std::string path = getRecordPath(name);
    if (path.empty()) return nullptr;
    if (op == RMS_Read) return std::fopen(path.c_str(), "rb");
    return std::fopen(tempPathOf(path).c_str(), "wb");
}

bool RecordStore::commitRecordStore(const char* name, FILE* file, bool ok) {
    if (!file) return false;
    const std::string path = getRecordPath(name);
    ok = ok && !path.empty();
    // The flush must come before fsync, which covers only bytes that have already left stdio's
    // buffer.
    ok = ok && std::fflush(file) == 0 && std::ferror(file) == 0;
    // The bytes must be on disk before the rename makes them the record.
    ok = ok && ::fsync(fileno(file)) == 0;
    // fclose stands first in the expression so that the stream is closed even when ok is already
    // false.
    ok = (std::fclose(file) == 0) && ok;
    if (path.empty()) return false;
    const std::string temp = tempPathOf(path);
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    // After a failure only the temporary file goes; the earlier record stays as it was.
    std::remove(temp.c_str());
    return false;
}

bool RecordStore::isExis(const char* name) {
    const std::string path = getRecordPath(name);
    engine::log("record file: %s", path.c_str());
    if (path.empty()) return false;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    std::fclose(file);
    return true;
}
