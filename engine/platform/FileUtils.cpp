/*
 * Finds files under a resource root, a writable folder and a list of search paths, reads them
 * whole, and replaces files in the writable folder through a temporary file. Reads resolve a name
 * with fullPathForFilename, which normalises each candidate as text and then checks it against the
 * two allowed folders. Writes run in a fixed order: clear an old temporary, create a new one,
 * write, sync, close, rename, sync the folder. File opening, syncing, renaming and removal go
 * through SystemCalls, which can be replaced by another object. The two folders should be set
 * before absolute search paths are added, because those are checked on entry.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace {

FileUtils* s_instance = nullptr;

namespace fs = std::filesystem;

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// True when lexically_normal would give `path` back as it is: no "." or ".." part and no
// doubled slash. Every file look-up normalises each candidate, and most are plain already.
bool isAlreadyNormal(const std::string& path) {
    // The empty path takes the slow route, so the loop can assume at least one character.
    if (path.empty()) return false;
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        const std::size_t length = end - start;
        // An empty part at position 0 is just the leading slash of an absolute path, which is
        // fine.
        if (length == 0 && start != 0) return false;  // "//"
        if (length == 1 && path[start] == '.') return false;
        if (length == 2 && path[start] == '.' && path[start + 1] == '.') return false;
        start = end + 1;
    }
    return true;
}

// Works on the text alone: "a/../b" becomes "b" without asking the disk whether "a" exists or is a
// link.
std::string normalise(const std::string& path) {
    return isAlreadyNormal(path) ? path : fs::path(path).lexically_normal().string();
}

void addTrailingSlash(std::string& dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
}

// An absolute, normalised folder ending in "/"; "" stays "".
std::string absoluteFolder(const std::string& dir) {
    // Empty means the folder is not set, and startsWith() lets such a prefix match nothing.
    if (dir.empty()) return std::string();
    std::string out = dir;
    if (!isAbsolute(out)) {
        std::error_code ec;
        fs::path abs = fs::absolute(fs::path(out), ec);
        if (!ec) out = abs.string();
    }
    out = normalise(out);
    addTrailingSlash(out);
    return out;
}

// An empty prefix must not match, or an unset folder would admit every path. Folder prefixes end
// in "/", so "/data/app/" does not match "/data/app2/x".
bool startsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(fs::path(path), ec);
}

// Keeps the slash: "/w/a.txt" gives "/w/", and a file directly under the root gives "/".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

FILE* FileUtils::SystemCalls::open(const std::string& path, const char* mode) {
    // An "x" in the mode selects the exclusive route below, where the other mode letters are
    // ignored and the stream is always opened for binary writing.
    if (!std::strchr(mode, 'x')) return std::fopen(path.c_str(), mode);
    // fopen's "x" would still create the file for everyone to read: the temporary file of a
    // durable write holds the player's record, so it is the owner's alone.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        // close() may change errno, and the caller reports the reason from it, so the fdopen error
        // is put back.
        const int saved = errno;
        ::close(fd);
        errno = saved;
    }
    return file;
}

bool FileUtils::SystemCalls::syncFile(FILE* file) {
    // The order counts: fflush hands the stdio buffer to the kernel, and only then can fsync push
    // those bytes to the disk.
    return std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
}

bool FileUtils::SystemCalls::close(FILE* file) { return std::fclose(file) == 0; }

bool FileUtils::SystemCalls::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FileUtils::SystemCalls::syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    // Keeps the fsync error for the caller's message, since close() may overwrite errno.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return synced;
}

// unlink, not std::remove: a link goes without its target, and a folder is never taken for a
// file (remove would take an empty one away).
bool FileUtils::SystemCalls::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

FileUtils::SystemCalls::Entry FileUtils::SystemCalls::entry(const std::string& path) {
    struct stat status;
    // lstat describes a link itself, not its target, so a link to a folder is kOther. Only ENOENT
    // proves the name is free; another error, such as a denied permission, stays unknown.
    if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT ? Entry::kNone : Entry::kUnknown;
    return S_ISDIR(status.st_mode) ? Entry::kFolder : Entry::kOther;
}

// Uses m_calls when one is set, otherwise one default object shared by all instances.
FileUtils::SystemCalls& FileUtils::getSystemCalls() const {
    static SystemCalls s_default;
    return m_calls ? *m_calls : s_default;
}

FileUtils* FileUtils::getInstance() {
    if (!s_instance) s_instance = new FileUtils();
    return s_instance;
}

// Pointers from an earlier getInstance() dangle after this; the next call there builds a new
// object.
void FileUtils::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// Refuses a ".." part even where normalising would remove it, as in "maps/../x". Whole parts are
// compared, so names such as "a..b" pass.
bool FileUtils::isSafeRelativePath(const std::string& path) {
    if (path.empty() || isAbsolute(path)) return false;
    if (path.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    // `<=` lets the empty part after a trailing slash take a turn; comparing at the very end of a
    // string is still valid.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// A folder that does not exist is only warned about; the new root is kept all the same.
void FileUtils::setResourceRoot(const std::string& dir) {
    m_root = absoluteFolder(dir);
    if (!m_root.empty() && !isFolder(m_root))
        logWarning("FileUtils: resource root [%s] is not a folder", m_root.c_str());
}

void FileUtils::setWritablePath(const std::string& dir) {
    m_writablePath = absoluteFolder(dir);
    if (!m_writablePath.empty() && !isFolder(m_writablePath))
        logWarning("FileUtils: writable folder [%s] is not a folder", m_writablePath.c_str());
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string entry;
    if (isAbsolute(path)) {
        entry = normalise(path);
        // The slash lets an allowed folder itself be a search path: "/res" becomes "/res/", which
        // matches the root "/res/".
        if (!isInsideAllowedFolders(entry + (entry.back() == '/' ? "" : "/"))) {
            logWarning("FileUtils: refused search path [%s]: outside the resource and writable folders",
                path.c_str());
            return;
        }
    } else {
        if (!isSafeRelativePath(path)) {
            logWarning("FileUtils: refused search path [%s]: not a plain relative folder", path.c_str());
            return;
        }
        // Stays relative and is joined to the root at each look-up, so it follows a later change
        // of root.
        entry = normalise(path);
    }
    addTrailingSlash(entry);
    // A duplicate keeps its old place, even when `front` asks for the first one.
    for (const std::string& existing : m_searchPaths)
        if (existing == entry) return;
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), entry);
    else
        m_searchPaths.push_back(entry);
}

// The old list goes first, so refused paths leave a shorter or empty list, not the previous one.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const std::string& path : paths) addSearchPath(path, false);
}

// Compares text only, so the path must already be normalised: "/res/../x" would still match the
// prefix "/res/".
bool FileUtils::isInsideAllowedFolders(const std::string& normalisedPath) const {
    return startsWith(normalisedPath, m_root) || startsWith(normalisedPath, m_writablePath);
}

// Returns the first regular file found, trying the search paths in order and then the root, or ""
// when there is none. An absolute name is checked as it stands and never searched for.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        log("FileUtils: empty file name");
        return std::string();
    }
    // C file calls stop at a NUL, so the name that was checked would not be the name that gets
    // opened.
    if (filename.find('\0') != std::string::npos) {
        log("FileUtils: refused a file name with an embedded NUL");
        return std::string();
    }
    if (isAbsolute(filename)) {
        std::string path = normalise(filename);
        if (!isInsideAllowedFolders(path)) {
            logWarning("FileUtils: refused [%s]: outside the resource and writable folders",
                filename.c_str());
            return std::string();
        }
        return isRegularFile(path) ? path : std::string();
    }

    // Remembered instead of logged at once, because a later folder may still supply the file; the
    // warning comes only when none does.
    bool refused = false;
    auto tryFolder = [&](const std::string& folder, std::string* out) {
        if (folder.empty()) return false;
        // A ".." in the name is allowed while the result stays inside: "/res/maps/" with
        // "../a.png" gives "/res/a.png".
        std::string candidate = normalise(folder + filename);
        if (!isInsideAllowedFolders(candidate)) {
            refused = true;
            return false;
        }
        if (!isRegularFile(candidate)) return false;
        *out = candidate;
        return true;
    };

    std::string found;
    for (const std::string& entry : m_searchPaths) {
        // Without a root a relative entry has nothing to join, and tryFolder skips the empty
        // folder.
        const std::string folder = isAbsolute(entry) ? entry : (m_root.empty() ? "" : m_root + entry);
        if (tryFolder(folder, &found)) return found;
    }
    if (tryFolder(m_root, &found)) return found;
    if (refused)
        logWarning("FileUtils: refused [%s]: it leads outside the resource folders", filename.c_str());
    return std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

// On failure `out` is empty and the result false; an existing empty file also leaves it empty but
// returns true.
bool FileUtils::readWhole(const std::string& filename, std::string* out) const {
    out->clear();
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        logWarning("FileUtils: cannot find file [%s]", filename.c_str());
        return false;
    }
    FILE* file = getSystemCalls().open(path, "rb");
    if (!file) {
        logWarning("FileUtils: cannot open [%s]", path.c_str());
        return false;
    }
    char buffer[16384];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out->append(buffer, n);
    // fread returns 0 both at the end and on an error. The stream has to be asked before it is
    // closed.
    const bool failed = std::ferror(file) != 0;
    getSystemCalls().close(file);
    if (failed) {
        logWarning("FileUtils: cannot read [%s]", path.c_str());
        out->clear();
        return false;
    }
    return true;
}

// Drops the result of readWhole, so a missing file and an empty one both give "".
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    readWhole(filename, &text);
    return text;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string bytes;
    if (!readWhole(filename, &bytes)) return {};
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& fullPath) const {
    return writeBytes(content.data(), content.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data,
                                const std::string& fullPath) const {
    return writeBytes(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

bool FileUtils::writeBytes(const char* bytes, std::size_t size, const std::string& fullPath) const {
    FILE* file = beginDurableWrite(fullPath);
    if (!file) return false;
    // An empty write skips fwrite, as the data pointer of an empty vector may be null; the file is
    // still created with no bytes.
    const bool ok = size == 0 || std::fwrite(bytes, 1, size, file) == size;
    return finishDurableWrite(file, fullPath, ok);
}

// Gives the normalised target, or "" when writing there is refused. A relative path, a folder name
// ending in "/", and "/w/../x" with the writable folder "/w/" are all refused.
std::string FileUtils::writablePathFor(const std::string& fullPath) const {
    if (m_writablePath.empty()) {
        logError("FileUtils: cannot write [%s]: no writable folder is set", fullPath.c_str());
        return std::string();
    }
    const std::string path = isAbsolute(fullPath) ? normalise(fullPath) : std::string();
    if (path.empty() || path.back() == '/' || !startsWith(path, m_writablePath) ||
        fullPath.find('\0') != std::string::npos) {
        logError("FileUtils: refused to write [%s]: not a file in the writable folder [%s]",
            fullPath.c_str(), m_writablePath.c_str());
        return std::string();
    }
    return path;
}

// True means the temporary name is free now, either because nothing was there or because the old
// entry was removed.
bool FileUtils::removeStaleTemporary(const std::string& fullPath) const {
    const std::string path = writablePathFor(fullPath);
    if (path.empty()) return false;
    const std::string temp = path + ".tmp";
    const SystemCalls::Entry entry = getSystemCalls().entry(temp);
    if (entry == SystemCalls::Entry::kNone) return true;
    if (entry == SystemCalls::Entry::kUnknown) return false;
    // A temporary name that is a folder is not ours to clear: the write that needs it fails.
    if (entry == SystemCalls::Entry::kFolder) {
        logWarning("FileUtils: [%s] is a folder, not a temporary file; it is left as it is", temp.c_str());
        return false;
    }
    if (!getSystemCalls().remove(temp)) {
        logWarning("FileUtils: cannot remove the stale [%s]: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    log("FileUtils: removed the stale [%s]", temp.c_str());
    return true;
}

// The caller owns the returned stream and must pass it to finishDurableWrite with the same path,
// since the temporary name is worked out again there. The result of the clean-up is not needed: if
// the name is still taken, the exclusive open fails and reports it.
FILE* FileUtils::beginDurableWrite(const std::string& fullPath) const {
    const std::string path = writablePathFor(fullPath);
    if (path.empty()) return nullptr;
    const std::string temp = path + ".tmp";
    // A temporary entry left by a kill (or planted: a link to a file elsewhere) goes first,
    // as an entry, and the new one is made afresh: the write never reaches through a link or
    // into a file someone else opened.
    removeStaleTemporary(fullPath);
    FILE* file = getSystemCalls().open(temp, "wbx");
    if (!file) logError("FileUtils: cannot create [%s]: %s", temp.c_str(), std::strerror(errno));
    return file;
}

// `ok` tells whether the caller's own writes worked. A non-null `file` is closed here whatever
// happens, so the caller must not use it again.
bool FileUtils::finishDurableWrite(FILE* file, const std::string& fullPath, bool ok) const {
    if (!file) return false;
    SystemCalls& calls = getSystemCalls();
    const std::string path = writablePathFor(fullPath);
    ok = ok && !path.empty() && std::ferror(file) == 0;
    // The rename is only as safe as the data under it: make the bytes durable first.
    ok = ok && calls.syncFile(file);
    // close() stands first so that it runs even when `ok` is already false. Its own result counts
    // too, because fclose can report a late write error.
    ok = calls.close(file) && ok;
    if (path.empty()) return false;
    const std::string temp = path + ".tmp";
    // Both names are in one folder, so rename replaces the target in one step, and a reader finds
    // either the old file or the complete new one.
    if (!ok || !calls.rename(temp, path)) {
        // errno belongs to the rename only when `ok` held; otherwise the failure came earlier and
        // a fixed text is used.
        logError("FileUtils: cannot write [%s]: %s", path.c_str(), ok ? std::strerror(errno) : "the bytes did not reach the disk");
        calls.remove(temp);
        return false;
    }
    // The new name lives in the folder's entries, which have their own sync.
    if (!calls.syncFolder(folderOf(path)))
        logWarning("FileUtils: wrote [%s] but cannot sync its folder: %s", path.c_str(), std::strerror(errno));
    // Still a success when the folder sync failed: the new file is already in place under its
    // name.
    return true;
}

}  // namespace engine
