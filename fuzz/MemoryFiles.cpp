/*
 * Serves FileUtils' file calls from a map of path to bytes while the object lives. Reading opens a
 * stream over the stored bytes; writing gathers bytes in a growing buffer, which close stores
 * under the path.
 */
#include "MemoryFiles.h"

#include <cerrno>
#include <cstdlib>

namespace fuzzsupport {

MemoryFiles::MemoryFiles() { engine::FileUtils::getInstance()->setSystemCalls(this); }

MemoryFiles::~MemoryFiles() {
    // Streams never closed through close() are discarded: their bytes do not reach `files`.
    for (auto& [file, writing] : m_writing) {
        std::fclose(file);
        std::free(writing->buffer);
        delete writing;
    }
    engine::FileUtils::getInstance()->setSystemCalls(nullptr);
}

FILE* MemoryFiles::open(const std::string& path, const char* mode) {
    if (mode[0] == 'r') {
        auto it = files.find(path);
        if (it == files.end()) {
            errno = ENOENT;
            return nullptr;
        }
        // fmemopen cannot open an empty buffer for reading everywhere: an empty file reads
        // from a one-byte buffer opened at its end.
        if (it->second.empty()) {
            static char none[1] = {0};
            FILE* file = fmemopen(none, 1, "rb");
            // At the end, the first read finds no data, so the placeholder byte is not seen.
            if (file) std::fseek(file, 0, SEEK_END);
            return file;
        }
        // The stream reads the map's own bytes, so the entry must stay unchanged until it is
        // closed.
        return fmemopen(it->second.data(), it->second.size(), "rb");
    }
    auto* writing = new Writing{path};
    // The library updates buffer and size through these addresses on flush and close, so they live
    // in a heap object that stays put. Until close, `files` keeps the old content.
    FILE* file = open_memstream(&writing->buffer, &writing->size);
    if (!file) {
        delete writing;
        return nullptr;
    }
    m_writing[file] = writing;
    return file;
}

bool MemoryFiles::syncFile(FILE* file) { return std::fflush(file) == 0; }

bool MemoryFiles::close(FILE* file) {
    auto it = m_writing.find(file);
    // Closing completes buffer and size, so it comes before they are read; the lookup comes
    // earlier, while the handle is still valid.
    const bool ok = std::fclose(file) == 0;
    if (it == m_writing.end()) return ok;
    Writing* writing = it->second;
    m_writing.erase(it);
    if (ok) files[writing->path] = std::string(writing->buffer ? writing->buffer : "", writing->size);
    std::free(writing->buffer);
    delete writing;
    return ok;
}

bool MemoryFiles::rename(const std::string& from, const std::string& to) {
    auto it = files.find(from);
    if (it == files.end()) {
        errno = ENOENT;
        return false;
    }
    files[to] = std::move(it->second);
    files.erase(from);
    return true;
}

bool MemoryFiles::syncFolder(const std::string&) { return true; }

bool MemoryFiles::remove(const std::string& path) {
    if (files.erase(path)) return true;
    errno = ENOENT;
    return false;
}

engine::FileUtils::SystemCalls::Entry MemoryFiles::entry(const std::string& path) {
    if (files.count(path)) return Entry::kOther;
    // A folder is the prefix of a file's path.
    const auto next = files.lower_bound(path + "/");
    // For "/s/a" the search starts at "/s/a/" and finds "/s/a/x", whose first 5 characters match.
    // "/s/ab" does not make "/s/a" a folder, thanks to the added slash.
    if (next != files.end() && next->first.compare(0, path.size() + 1, path + "/") == 0) return Entry::kFolder;
    return Entry::kNone;
}

}  // namespace fuzzsupport
