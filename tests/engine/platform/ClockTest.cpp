/*
 * Exercises the engine clock in its two modes: a fixed time that is set and stepped by hand, and
 * the system time. The clock is reached through static calls, so its mode is shared by the whole
 * process, and the fixture returns it to system time after each test. Bad input is judged twice,
 * by the line it logs and by the time staying as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"

using engine::Clock;
using engine::LogCapture;
using engine::WallTime;

namespace {

class ClockTest : public ::testing::Test {
protected:
    // Runs even when an assertion has failed, so a fixed time cannot leak into the next test. The
    // system clock test depends on this: it expects isFixed() to be false before it has set
    // anything.
    void TearDown() override { Clock::useSystemTime(); }
};

}  // namespace

TEST_F(ClockTest, AFixedTimeHoldsUntilAdvanced) {
    Clock::setFixedTime(1700000000, 250000);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::now().seconds, 1700000000);
    EXPECT_EQ(Clock::now().microseconds, 250000);
    EXPECT_DOUBLE_EQ(Clock::nowMilliseconds(), 1700000000250.0);

    // 1500.5 ms is 1 s and 500500 us, so 250000 us becomes 750500 us and the seconds go up by one.
    Clock::advance(1500.5);  // carries into the seconds
    EXPECT_EQ(Clock::now().seconds, 1700000001);
    EXPECT_EQ(Clock::now().microseconds, 750500);
    Clock::advance(-2000);  // back across a second boundary
    EXPECT_EQ(Clock::now().seconds, 1699999999);
    EXPECT_EQ(Clock::now().microseconds, 750500);

    // Microseconds past one second are folded in: 2500000 us is 2 s and 500000 us, which gives 12
    // s.
    Clock::setFixedTime(10, 2500000);
    EXPECT_EQ(Clock::now().seconds, 12);
    EXPECT_EQ(Clock::now().microseconds, 500000);
}

TEST_F(ClockTest, AFixedDateGivesTheCalendarAsLocaltimeDoes) {
    // The date is given with a full year and months from 1, while std::tm counts years from 1900
    // and months from 0, hence 124 and 1 below.
    Clock::setFixedDate(2024, 2, 29, 23, 59, 59);
    std::tm t = Clock::localTime();
    EXPECT_EQ(t.tm_year, 124);
    EXPECT_EQ(t.tm_mon, 1);
    EXPECT_EQ(t.tm_mday, 29);
    EXPECT_EQ(t.tm_hour, 23);
    EXPECT_EQ(t.tm_min, 59);
    EXPECT_EQ(t.tm_sec, 59);
    EXPECT_EQ(t.tm_wday, 4);  // a Thursday
    // Days of the year count from 0: 31 for January plus 28 before the 29th.
    EXPECT_EQ(t.tm_yday, 59);

    Clock::advance(1000);
    t = Clock::localTime();
    EXPECT_EQ(t.tm_mon, 2);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_hour, 0);
    EXPECT_EQ(t.tm_wday, 5);
    EXPECT_EQ(t.tm_yday, 60);
}

TEST_F(ClockTest, AFixedTimeReadInTheLocalZoneFollowsTZ) {
    const char* before = std::getenv("TZ");
    // The text is copied because setenv() may invalidate the pointer from getenv(); afterwards the
    // pointer only tells whether TZ was set at all.
    const std::string saved = before ? before : "";
    // A POSIX zone states what to add to local time to reach UTC, so the minus sign means ahead of
    // UTC.
    setenv("TZ", "EAST-10", 1);  // ten hours ahead of UTC
    tzset();
    Clock::setFixedDate(2027, 1, 31, 20, 0, 0);
    EXPECT_EQ(Clock::localTime().tm_mday, 31) << "UTC by default";
    // The instant stays the same and only its reading changes: 20:00 UTC plus ten hours is 06:00
    // on 1 February.
    Clock::setFixedTimeInLocalZone(true);
    const std::tm t = Clock::localTime();
    EXPECT_EQ(t.tm_mon, 1);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_hour, 6);
    Clock::useSystemTime();
    Clock::setFixedDate(2027, 1, 31, 20, 0, 0);
    EXPECT_EQ(Clock::localTime().tm_mday, 31) << "the system clock's reset goes back to UTC";
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(ClockTest, OutOfRangeDatesAndStepsAreRefused) {
    Clock::setFixedTime(1000);
    struct Case {
        const char* name;
        int year, month, day, hour, minute, second;
    };
    const Case cases[] = {
        {"month 13", 2024, 13, 1, 0, 0, 0},   {"month 0", 2024, 0, 1, 0, 0, 0},
        {"February 30", 2023, 2, 30, 0, 0, 0}, {"February 29 of 2023", 2023, 2, 29, 0, 0, 0},
        {"hour 24", 2024, 1, 1, 24, 0, 0},    {"negative minute", 2024, 1, 1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        Clock::setFixedDate(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_TRUE(capture.contains("Clock: refused the date"));
        EXPECT_EQ(Clock::now().seconds, 1000);
    }
    // The last step is finite, but it comes to 1e27 seconds, far beyond a 64-bit count.
    const double badSteps[] = {std::nan(""), INFINITY, -1e30};
    for (double step : badSteps) {
        LogCapture capture;
        Clock::advance(step);
        EXPECT_TRUE(capture.contains("advance ignored"));
        EXPECT_EQ(Clock::now().seconds, 1000);
        EXPECT_EQ(Clock::now().microseconds, 0);
    }
}

TEST_F(ClockTest, TheSystemClockIsTheDefaultAndCannotBeAdvanced) {
    EXPECT_FALSE(Clock::isFixed());
    Clock::setFixedTime(5);
    Clock::useSystemTime();
    EXPECT_FALSE(Clock::isFixed());
    const std::time_t before = std::time(nullptr);
    const WallTime now = Clock::now();
    EXPECT_GE(now.seconds, before);
    // time() reads a coarse clock that may still show the previous second.
    EXPECT_LE(now.seconds, std::time(nullptr) + 1);
    EXPECT_LT(now.microseconds, 1000000);

    LogCapture capture;
    Clock::advance(1000);
    EXPECT_TRUE(capture.contains("the clock is the system clock"));
    // Only the day of the year is compared, since the two readings are taken at different moments
    // and their seconds may differ.
    const std::tm local = Clock::localTime();
    std::tm expected{};
    const std::time_t seconds = static_cast<std::time_t>(Clock::now().seconds);
    localtime_r(&seconds, &expected);
    EXPECT_EQ(local.tm_yday, expected.tm_yday);
}
