/*
 * Serves wall-clock time from gettimeofday or from a frozen stamp held in file-level state.
 * Readers go through now(), so a fixed time shows in stamps and calendar readings alike. Setting a
 * fixed time or date starts the frozen mode, advance() moves only a frozen clock, and
 * useSystemTime() ends it.
 */
#include "engine/platform/Clock.h"

#include <sys/time.h>

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

bool s_fixed = false;
bool s_fixedLocal = false;
WallTime s_fixedTime;

// Brings microseconds into 0..999999. C++ remainders keep the sign, so a negative one borrows a
// second: 5 s and -250000 us become 4 s and 750000 us.
WallTime normalised(int64_t seconds, int64_t microseconds) {
    seconds += microseconds / 1000000;
    microseconds %= 1000000;
    if (microseconds < 0) {
        microseconds += 1000000;
        seconds -= 1;
    }
    WallTime t;
    t.seconds = seconds;
    t.microseconds = microseconds;
    return t;
}

}  // namespace

WallTime Clock::now() {
    if (s_fixed) return s_fixedTime;
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return normalised(tv.tv_sec, tv.tv_usec);
}

std::tm Clock::localTime() {
    std::tm out{};
    const std::time_t seconds = static_cast<std::time_t>(now().seconds);
    if (s_fixed && !s_fixedLocal)
        gmtime_r(&seconds, &out);
    else
        localtime_r(&seconds, &out);
    return out;
}

void Clock::setFixedTime(int64_t seconds, int64_t microseconds) {
    s_fixed = true;
    s_fixedTime = normalised(seconds, microseconds);
}

void Clock::setFixedDate(int year, int month, int day, int hour, int minute, int second) {
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    // timegm rewrites its argument, so the request is kept for comparison: 30 February comes back
    // as a day in March and no longer matches.
    const std::tm asked = calendar;
    const std::time_t seconds = timegm(&calendar);
    // timegm normalises what is out of range (month 13 becomes January); refuse instead.
    if (month < 1 || month > 12 || calendar.tm_year != asked.tm_year ||
        calendar.tm_mon != asked.tm_mon || calendar.tm_mday != asked.tm_mday ||
        calendar.tm_hour != asked.tm_hour || calendar.tm_min != asked.tm_min ||
        calendar.tm_sec != asked.tm_sec) {
        log("Clock: refused the date %d-%d-%d %d:%d:%d: out of range", year, month, day, hour,
            minute, second);
        return;
    }
    setFixedTime(static_cast<int64_t>(seconds), 0);
}

void Clock::advance(double milliseconds) {
    if (!s_fixed) {
        log("Clock: advance(%g ms) ignored: the clock is the system clock", milliseconds);
        return;
    }
    // A bound far beyond any test's need keeps the microsecond sum inside int64.
    constexpr double kMaxStepMilliseconds = 1e15;
    if (!std::isfinite(milliseconds) || std::fabs(milliseconds) > kMaxStepMilliseconds) {
        log("Clock: advance ignored: %g ms is out of range", milliseconds);
        return;
    }
    // Whole seconds and the remainder are added separately, both carrying the sign. From 10 s, a
    // step of -1.5 ms adds 0 s and -1500 us, and normalised() turns that into 9 s and 998500 us.
    const int64_t micros = static_cast<int64_t>(std::llround(milliseconds * 1000.0));
    s_fixedTime = normalised(s_fixedTime.seconds + micros / 1000000,
                             s_fixedTime.microseconds + micros % 1000000);
}

// Has no effect on the system clock, and useSystemTime() clears it, so it must be set again after
// that call.
void Clock::setFixedTimeInLocalZone(bool local) { s_fixedLocal = local; }

void Clock::useSystemTime() {
    s_fixed = false;
    s_fixedLocal = false;
}

bool Clock::isFixed() { return s_fixed; }

}  // namespace engine
