/*
 * Stands in for FileUtils' system calls, noting them in one ordered list while the real operations
 * go on underneath. A stream opened for writing is wrapped in a second one, so bytes pass through
 * two buffers: the wrapper's, whose emptying runs streamWrite() and is recorded, then the real
 * stream's. Each wrapper's Stream points back to the recorder, so the recorder must outlive the
 * write streams it hands out.
 */
#include "support/RecordingFileCalls.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace testsupport {

namespace {

using Stream = RecordingFileCalls::Stream;

ssize_t streamWrite(void* cookie, const char* bytes, size_t size) {
    auto* stream = static_cast<Stream*>(cookie);
    stream->owner->recordWrite(stream->name);
    if (stream->owner->writeError() != 0) {
        errno = stream->owner->writeError();
        return -1;
    }
    const size_t written = std::fwrite(bytes, 1, size, stream->real);
    if (written == 0 && size > 0) return -1;
    return static_cast<ssize_t>(written);
}

int streamClose(void* cookie) {
    auto* stream = static_cast<Stream*>(cookie);
    const int result = std::fclose(stream->real);
    delete stream;
    return result;
}

}  // namespace

RecordingFileCalls::RecordingFileCalls(std::string base) : m_base(std::move(base)) {
    engine::FileUtils::getInstance()->setSystemCalls(this);
}

RecordingFileCalls::~RecordingFileCalls() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (&files->getSystemCalls() == this) files->setSystemCalls(nullptr);
}

// One rule is kept per path, matched against the full path as given to open(); a second call for
// the same path replaces the first.
void RecordingFileCalls::failOpen(const std::string& path, const char* modePrefix, int error) {
    m_failingOpens[path] = {modePrefix, error};
}

// With base "/t/save/", "/t/save/save_db" becomes "save_db" and the base itself "./"; a path
// outside the base stays whole.
std::string RecordingFileCalls::relative(const std::string& path) const {
    if (!m_base.empty() && path.compare(0, m_base.size(), m_base) == 0) {
        const std::string rest = path.substr(m_base.size());
        return rest.empty() ? "./" : rest;
    }
    return path;
}

void RecordingFileCalls::recordWrite(const std::string& name) {
    const std::string line = "write " + name;
    // Only a repeat of the very last line is dropped, so a write after a sync shows again.
    if (calls.empty() || calls.back() != line) calls.push_back(line);
}

FILE* RecordingFileCalls::open(const std::string& path, const char* mode) {
    calls.push_back("open " + relative(path) + " " + mode);
    auto failing = m_failingOpens.find(path);
    if (failing != m_failingOpens.end() && std::strncmp(mode, failing->second.first.c_str(), failing->second.first.size()) == 0) {
        errno = failing->second.second;
        return nullptr;
    }
    FILE* real = SystemCalls::open(path, mode);
    if (real && mode[0] == 'r') m_open[real] = relative(path);
    if (!real || mode[0] == 'r') return real;
    // A write stream goes through a cookie stream, so that the moment its bytes leave the
    // buffer shows in the record.
    auto* stream = new Stream{this, real, relative(path)};
    cookie_io_functions_t functions = {};
    functions.write = streamWrite;
    functions.close = streamClose;
    FILE* wrapped = fopencookie(stream, "w", functions);
    if (!wrapped) {
        // No wrapper exists whose closing would run streamClose(), so the real stream and its
        // Stream are released here.
        std::fclose(real);
        delete stream;
        return nullptr;
    }
    m_streams[wrapped] = stream;
    m_open[wrapped] = stream->name;
    return wrapped;
}

bool RecordingFileCalls::syncFile(FILE* file) {
    auto it = m_streams.find(file);
    // The wrapper is flushed first, so its write line comes before the sync line; a failed flush
    // leaves no sync line.
    if (std::fflush(file) != 0) return false;
    calls.push_back("sync " + m_open[file]);
    // The wrapper has no file descriptor of its own, so fsync needs the real stream.
    FILE* real = it != m_streams.end() ? it->second->real : file;
    return std::fflush(real) == 0 && ::fsync(fileno(real)) == 0;
}

bool RecordingFileCalls::close(FILE* file) {
    calls.push_back("close " + m_open[file]);
    // The entries go before the stream does, as a later open may get the same FILE address.
    m_open.erase(file);
    m_streams.erase(file);
    return SystemCalls::close(file);
}

bool RecordingFileCalls::rename(const std::string& from, const std::string& to) {
    calls.push_back("rename " + relative(from) + " " + relative(to));
    return SystemCalls::rename(from, to);
}

bool RecordingFileCalls::syncFolder(const std::string& folder) {
    calls.push_back("sync folder " + relative(folder));
    if (m_folderSyncError != 0) {
        errno = m_folderSyncError;
        return false;
    }
    return SystemCalls::syncFolder(folder);
}

bool RecordingFileCalls::remove(const std::string& path) {
    calls.push_back("remove " + relative(path));
    return SystemCalls::remove(path);
}

}  // namespace testsupport
