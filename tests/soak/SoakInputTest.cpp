#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoakInput.h"

namespace {

std::vector<std::string> play(std::uint64_t seed, bool inLevel, int frames) {
    soak::SoakInput input(seed);
    soak::SoakInput::View view;
    view.inLevel = inLevel;
    view.screens = "SelectRole";
    view.liveButtons = [] {
        return std::vector<LiveButton>{{engine::Vec2(100, 100), "a"}, {engine::Vec2(700, 300), "b"}};
    };
    std::vector<std::string> all;
    for (int frame = 1; frame <= frames; ++frame)
        for (const std::string& command : input.next(view)) all.push_back(std::to_string(frame) + " " + command);
    return all;
}

int starting(const std::vector<std::string>& commands, const std::string& word) {
    int n = 0;
    for (const std::string& c : commands)
        if (c.compare(c.find(' ') + 1, word.size(), word) == 0) ++n;
    return n;
}

}  // namespace

TEST(SoakInput, TheSameSeedPlaysTheSameAndAnotherSeedOtherwise) {
    EXPECT_EQ(play(7, false, 3000), play(7, false, 3000));
    EXPECT_NE(play(7, false, 3000), play(8, false, 3000));
}

TEST(SoakInput, EveryHeldFingerAndKeyIsLetGoAndTheBackgroundEnds) {
    const std::vector<std::string> level = play(3, true, 20000);
    EXPECT_GT(starting(level, "down 1"), 0);
    EXPECT_LE(starting(level, "down 1") - starting(level, "up 1") - starting(level, "cancel 1"), 1);
    EXPECT_LE(starting(level, "down 2") - starting(level, "up 2") - starting(level, "cancel 2"), 1);
    EXPECT_LE(starting(level, "keydown") - starting(level, "keyup"), 1);
    EXPECT_LE(starting(level, "background") - starting(level, "foreground"), 1);
    EXPECT_GT(starting(level, "background"), 0);
}

TEST(SoakInput, AMenuIsMostlyTappedAndALevelMostlyPlayed) {
    const std::vector<std::string> menu = play(5, false, 20000);
    const std::vector<std::string> level = play(5, true, 20000);
    EXPECT_GT(starting(menu, "tap"), 3 * starting(menu, "down"));
    EXPECT_GT(starting(level, "down"), starting(level, "tap"));
    EXPECT_GT(starting(menu, "tap 100 100") + starting(menu, "tap 700 300"), 0) << "live buttons are tapped";
}
