#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace testsupport {

// File-system calls for FileUtils that do the real thing and record each call, in order, with
// the paths made relative to `base`: "open save_db.tmp wb", "write save_db.tmp" (bytes of a
// stream written reach the file: one line for each run of writes), "sync save_db.tmp",
// "close save_db.tmp", "rename save_db.tmp save_db", "sync folder ./", "remove x". Chosen
// calls can be made to fail instead, with an errno. Installs itself into FileUtils while it
// lives.
class RecordingFileCalls : public engine::FileUtils::SystemCalls {
public:
    explicit RecordingFileCalls(std::string base);
    ~RecordingFileCalls() override;
    RecordingFileCalls(const RecordingFileCalls&) = delete;
    RecordingFileCalls& operator=(const RecordingFileCalls&) = delete;

    // Opens of `path` whose mode starts with `modePrefix` ("r", "w") fail with `error`.
    void failOpen(const std::string& path, const char* modePrefix, int error);
    // Every write to a stream it opened fails with `error` (a full disk).
    void failWrites(int error) { m_writeError = error; }
    int writeError() const { return m_writeError; }
    // Every folder sync fails with `error`.
    void failFolderSync(int error) { m_folderSyncError = error; }

    FILE* open(const std::string& path, const char* mode) override;
    bool syncFile(FILE* file) override;
    bool close(FILE* file) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool syncFolder(const std::string& folder) override;
    bool remove(const std::string& path) override;

    std::vector<std::string> calls;

    // The stream handed out for a write: what it writes is recorded, then passed on.
    struct Stream {
        RecordingFileCalls* owner;
        FILE* real;
        std::string name;
    };
    void recordWrite(const std::string& name);

private:
    std::string relative(const std::string& path) const;

    std::string m_base;
    std::map<std::string, std::pair<std::string, int>> m_failingOpens;  // path -> mode prefix, errno
    int m_folderSyncError = 0;
    int m_writeError = 0;
    std::map<FILE*, std::string> m_open;  // every stream open now -> its name as recorded
    std::map<FILE*, Stream*> m_streams;   // the write streams among them (weak: each closes its own)
};

}  // namespace testsupport
