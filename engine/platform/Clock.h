#pragma once

#include <cstdint>
#include <ctime>

// The one place that reads the wall clock and the calendar. The frame loop never does (it
// runs on dt); only the game's few date and time-stamp reads come here, so tests can pin
// them. By default it is the real system clock.
namespace engine {

// A time stamp as gettimeofday gives it.
struct WallTime {
    int64_t seconds = 0;       // since the Unix epoch
    int64_t microseconds = 0;  // 0..999999
    double milliseconds() const {
        return static_cast<double>(seconds) * 1000.0 + static_cast<double>(microseconds) / 1000.0;
    }
};

class Clock {
public:
    // The current time stamp: gettimeofday, or the fixed time.
    static WallTime now();
    static double nowMilliseconds() { return now().milliseconds(); }
    // The calendar reading of now() as localtime gives it (tm_year since 1900, tm_mon 0-11,
    // tm_mday 1-31, tm_wday 0 = Sunday, tm_yday 0-365). A fixed clock reads its time in UTC,
    // so tests do not depend on the machine's time zone, unless told to read it in the
    // machine's zone (setFixedTimeInLocalZone).
    static std::tm localTime();

    // Freezes the clock at a time stamp. Microseconds outside 0..999999 carry into seconds.
    static void setFixedTime(int64_t seconds, int64_t microseconds = 0);
    // Freezes the clock at a calendar date and time (year as written, month 1-12). Values out
    // of range (month 13, hour 24, day 31 of a 30-day month) are logged and change nothing.
    static void setFixedDate(int year, int month, int day, int hour = 0, int minute = 0,
                             int second = 0);
    // Moves a fixed clock by `milliseconds` (negative goes back, fractions to the
    // microsecond). On the system clock, or with a value that is not finite or beyond
    // +-1e15 ms, it logs and does nothing.
    static void advance(double milliseconds);
    // A fixed clock read in the machine's time zone (true) or in UTC (false, the default).
    // The host sets it when a run asks for its zone by TZ.
    static void setFixedTimeInLocalZone(bool local);
    // Back to the real clock (and a fixed clock read in UTC again).
    static void useSystemTime();
    static bool isFixed();
};

}  // namespace engine
