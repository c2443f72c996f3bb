#pragma once

#include <functional>
#include <string>
#include <vector>

// Two logs, as on the phone: the engine log (printf-style lines) and the platform log (a
// priority and a tag per line). Both go to a sink that the host prints and tests capture.
namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

// Engine log: one line, formatted like printf.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Engine log lines that report a fault: a file that cannot be read, a save that failed, a
// value brought back into range (warning), or what the program cannot do at all (error).
// They carry their priority, so that a host shows them in every run, not only when verbose.
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Engine log of a text taken as it is (never as a format).
void logText(const std::string& text);
// Platform log under a tag.
void platformLog(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

struct LogLine {
    bool platform = false;  // false: engine log
    // Engine lines: Debug, or Warn / Error from logWarning / logError.
    LogPriority priority = LogPriority::Debug;
    std::string tag;
    std::string text;
};

using LogSink = std::function<void(const LogLine&)>;
// Replaces where lines go; an empty sink drops them. Returns the previous sink.
LogSink setLogSink(LogSink sink);

// Collects every line while it lives, then puts the previous sink back.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return m_lines; }
    // True when some line's text contains `fragment`.
    bool contains(const std::string& fragment) const;
    // True when some line of priority Warn or above contains `fragment`.
    bool containsWarning(const std::string& fragment) const;
    // Engine-log texts only, in order.
    std::vector<std::string> engineTexts() const;
    void clear() { m_lines.clear(); }

private:
    std::vector<LogLine> m_lines;
    LogSink m_previous;
};

// Log-and-continue assertion for values callers pass in: "Assert failed: %s" to the engine
// log, "%s function:%s line:%d" to the platform log. Returns `condition`.
bool softAssert(bool condition, const char* message, const char* file, const char* function,
                int line);
// Programming errors: logs and stops the program.
[[noreturn]] void hardAssertFailed(const char* message, const char* file, const char* function,
                                   int line);

}  // namespace engine

#define ENGINE_ASSERT(cond, msg) ::engine::softAssert(static_cast<bool>(cond), (msg), __FILE__, __func__, __LINE__)
#define ENGINE_CHECK(cond, msg)                                                  \
    do {                                                                         \
        if (!(cond)) ::engine::hardAssertFailed((msg), __FILE__, __func__, __LINE__); \
    } while (0)
