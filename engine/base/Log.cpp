/*
 * Turns log calls into LogLine values and hands them to one replaceable sink. The printf-style
 * functions format through vformat, logText copies its text unformatted, and all of them end in
 * emit, which drops the line when the sink is empty. LogCapture works by installing its own sink
 * for its lifetime. The two assertion functions log through the same path, but only the soft one
 * returns.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

LogSink& sink() {
    // A function-local static is built on first use, so a log call made while other globals are
    // still being constructed finds a ready sink.
    static LogSink s = [](const LogLine& line) {
        if (line.platform)
            std::fprintf(stderr, "[%s] %s\n", line.tag.c_str(), line.text.c_str());
        else
            std::fprintf(stderr, "%s\n", line.text.c_str());
    };
    return s;
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    // vsnprintf also writes a terminator: for "abc" n is 3, the buffer is 4, and the resize cuts
    // the final zero off again.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

void emit(LogLine line) {
    if (sink()) sink()(line);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogLine line;
    line.text = vformat(format, args);
    va_end(args);
    emit(std::move(line));
}

namespace {

void logWithPriority(LogPriority priority, const char* format, va_list args) {
    LogLine line;
    line.priority = priority;
    line.text = vformat(format, args);
    emit(std::move(line));
}

}  // namespace

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logWithPriority(LogPriority::Warn, format, args);
    va_end(args);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logWithPriority(LogPriority::Error, format, args);
    va_end(args);
}

void logText(const std::string& text) {
    LogLine line;
    line.text = text;
    emit(std::move(line));
}

void platformLog(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogLine line;
    line.platform = true;
    line.priority = priority;
    line.tag = tag ? tag : "";
    line.text = vformat(format, args);
    va_end(args);
    emit(std::move(line));
}

LogSink setLogSink(LogSink newSink) {
    LogSink previous = std::move(sink());
    sink() = std::move(newSink);
    return previous;
}

LogCapture::LogCapture() {
    // The lambda holds this, so captures must end in the reverse order of their creation;
    // otherwise the restored sink could be one whose capture is gone.
    m_previous = setLogSink([this](const LogLine& line) { m_lines.push_back(line); });
}

LogCapture::~LogCapture() { setLogSink(std::move(m_previous)); }

bool LogCapture::contains(const std::string& fragment) const {
    for (const LogLine& line : m_lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::containsWarning(const std::string& fragment) const {
    for (const LogLine& line : m_lines)
        if (line.priority >= LogPriority::Warn && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::vector<std::string> LogCapture::engineTexts() const {
    std::vector<std::string> out;
    for (const LogLine& line : m_lines)
        if (!line.platform) out.push_back(line.text);
    return out;
}

bool softAssert(bool condition, const char* message, const char* file, const char* function,
                int line) {
    if (condition) return true;
    logError("Assert failed: %s", message ? message : "");
    platformLog(LogPriority::Debug, "assert", "%s function:%s line:%d", file, function, line);
    return false;
}

void hardAssertFailed(const char* message, const char* file, const char* function, int line) {
    logError("Assert failed: %s", message ? message : "");
    platformLog(LogPriority::Error, "assert", "%s function:%s line:%d", file, function, line);
    // abort need not flush open streams, so the log is pushed out first.
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
