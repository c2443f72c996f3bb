#include <gtest/gtest.h>

#include <string>

#include "StuckWatch.h"

using soak::StuckWatch;

namespace {

// `frames` frames of one screen, a back press every `backEvery` frames; the first fault.
std::string watch(StuckWatch& w, long from, long frames, const std::string& shown, long backEvery, float levelTime = -1.f,
                  float levelStep = 0.f, bool background = false) {
    for (long f = from; f < from + frames; ++f) {
        StuckWatch::Seen seen;
        seen.frame = f;
        seen.shown = shown;
        seen.levelTime = levelTime < 0.f ? levelTime : levelTime + static_cast<float>(f - from) * levelStep;
        seen.background = background;
        seen.backPresses = backEvery ? f / backEvery : 0;
        std::string fault = w.frame(seen);
        if (!fault.empty()) return "frame " + std::to_string(f) + ": " + fault;
    }
    return std::string();
}

}  // namespace

TEST(StuckWatch, AScreenThatBackCannotLeaveForTwoMinutesIsStuck) {
    StuckWatch w;
    EXPECT_EQ(watch(w, 1, 60 * 200, "SelectRole | Setting | state 0", 300),
              "frame 7201: stuck for 120 s in SelectRole | Setting | state 0 (24 back presses, 0 taps on live buttons)");
    // Without back presses the player never tried to leave; in the background the game waits.
    StuckWatch quiet;
    EXPECT_EQ(watch(quiet, 1, 60 * 200, "SelectRole | state 0", 0), "");
    StuckWatch away;
    EXPECT_EQ(watch(away, 1, 60 * 200, "SelectRole | state 0", 300, -1.f, 0.f, true), "");
}

TEST(StuckWatch, ALevelWhoseClockRunsPastHalfAnHourCannotEnd) {
    StuckWatch w;
    // A running clock is progress, up to 30 minutes.
    EXPECT_EQ(watch(w, 1, 60 * 60 * 30, "StageScene + HudLayer | none | state 1", 300, 0.f, 1.f / 60.f), "");
    EXPECT_EQ(watch(w, 60 * 60 * 30 + 1, 600, "StageScene + HudLayer | none | state 1", 300, 1800.f, 1.f / 60.f),
              "frame 108002: the level's clock is at 1800 s: a level that cannot end");
}
