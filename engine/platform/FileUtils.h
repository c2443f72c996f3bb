#pragma once

#include <cstdio>
#include <string>
#include <vector>

// File access for the engine and the game. Two folders bound everything that can be read:
// the resource root (the game's assets, set by the host) and the writable folder (saves and
// the key-value store). Relative names are looked up through the search paths, then in the
// root itself; no name, relative or absolute, resolves to a file outside those two folders.
//
// Paths are plain '/'-separated strings. Folders handed out (root, search paths, writable
// path) always end in "/".
namespace engine {

class FileUtils {
public:
    // The file-system calls under every file FileUtils opens and every durable write. The
    // default passes them to the C library and POSIX. A test installs its own to record the
    // order of the calls or to make one fail (tests run as root, where file permissions
    // cannot make an open fail). Each answers as the call it stands for, errno included.
    class SystemCalls {
    public:
        virtual ~SystemCalls() = default;
        // std::fopen. A mode with "x" ("wbx") creates a new file that only its owner may read
        // or write, and fails (EEXIST, ELOOP) when the name is taken, by a link too.
        virtual FILE* open(const std::string& path, const char* mode);
        // Flushes the stream, then makes its bytes durable (fsync).
        virtual bool syncFile(FILE* file);
        virtual bool close(FILE* file);
        virtual bool rename(const std::string& from, const std::string& to);
        // Makes the folder's entries durable (fsync of the folder): without it a power cut
        // can lose a rename that was done in it.
        virtual bool syncFolder(const std::string& folder);
        // Removes a name that is no folder (unlink): a link goes, its target stays.
        virtual bool remove(const std::string& path);
        // What the name itself is, a link not followed (lstat). kUnknown when it cannot be
        // told (errno says why).
        enum class Entry { kNone, kFolder, kOther, kUnknown };
        virtual Entry entry(const std::string& path);
    };

    // Created on first use with no root and no writable folder: the host (or a test) sets both.
    static FileUtils* getInstance();
    // Forgets the instance and every setting; the next getInstance() starts afresh.
    static void destroyInstance();

    // A content path from data may be used only when this holds: not empty, not absolute,
    // no ".." component and no embedded NUL. Callers log and refuse other paths.
    static bool isSafeRelativePath(const std::string& path);

    // The folder the assets live in. A relative folder is taken from the working directory;
    // an empty one clears the root (relative names then resolve nowhere).
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return m_root; }

    // Search paths, tried in order before the root. A relative entry lies under the root and
    // is resolved at look-up time, so it follows a later change of root. Entries are kept
    // with a trailing "/"; adding one that is already there changes nothing. A relative entry
    // that is no safe relative path ("../x") and an absolute one outside the root and the
    // writable folder (as they are when it is added) are logged and refused.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // The full path of an existing regular file, or "" when there is none. Relative names go
    // through the search paths in order, then the root. An absolute name is returned
    // (normalised) when it exists and lies under the root or the writable folder; any other
    // absolute name is logged and refused. Looks the disk up each time: no cache to go stale
    // when files appear or search paths change.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // The whole file as text or bytes; "" or empty after a log line naming the file when it
    // cannot be found or read.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

    // The writable folder, ending in "/" ("" until the host sets one). A missing trailing
    // slash is added; a relative folder is taken from the working directory.
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return m_writablePath; }

    // Writes a whole file under the writable folder, durably: see beginDurableWrite. False
    // after a log line for a path outside the writable folder or a failed write.
    bool writeStringToFile(const std::string& content, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const;

    // A durable write for writers that stream their bytes (the save record). The bytes go to
    // "<fullPath>.tmp": beginDurableWrite removes a stale entry of that name (a link as a link,
    // never its target), then creates it new and owner-only ("wbx"); null after a log line for
    // a path outside the writable folder, or when it cannot be created (a folder in the way). finishDurableWrite, when
    // `ok`, syncs and closes it, renames it over `fullPath` and then syncs the folder, so that
    // neither a crash mid-write nor a power cut after the rename loses the file: the old one
    // stays whole until the new one is. A failed folder sync is logged and the new file stays
    // (true). Any other failure, or !ok, removes the temporary file, leaves `fullPath` as it
    // was and gives false (logged). Always closes `file`; null gives false.
    FILE* beginDurableWrite(const std::string& fullPath) const;
    // Removes "<fullPath>.tmp" when it is there and no folder, without following a link (a
    // line in the log). True when no such entry is left.
    bool removeStaleTemporary(const std::string& fullPath) const;
    bool finishDurableWrite(FILE* file, const std::string& fullPath, bool ok) const;

    // The calls in use: the default ones unless setSystemCalls installed others.
    SystemCalls& getSystemCalls() const;
    // Not owned; null puts the default back. destroyInstance forgets it with the rest.
    void setSystemCalls(SystemCalls* calls) { m_calls = calls; }

private:
    FileUtils() = default;
    bool writeBytes(const char* bytes, std::size_t size, const std::string& fullPath) const;
    // The normalised absolute path of a file in the writable folder, or "" after a log line.
    std::string writablePathFor(const std::string& fullPath) const;
    // True when the (normalised) absolute path lies under the root or the writable folder.
    bool isInsideAllowedFolders(const std::string& normalisedPath) const;
    bool readWhole(const std::string& filename, std::string* out) const;

    std::string m_root;                      // absolute, ends in "/"; "" when unset
    std::vector<std::string> m_searchPaths;  // as added, each ending in "/"
    std::string m_writablePath;              // absolute, ends in "/"; "" when unset
    SystemCalls* m_calls = nullptr;          // weak: the test that installed it owns it
};

}  // namespace engine
