/*
 * Runs the seeded player alone, without a game, by handing it a made-up view frame after frame and
 * collecting its commands as "<frame> <command>" strings. The tests then compare whole lists for
 * repeatability, or count commands by their first words to judge the balance of what is played.
 * The last test compares the player's commands with the chapters' own, leaving out those the seed
 * may change. Since the view never reacts to a command, the results depend on the seed and the
 * view alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoakInput.h"
#include "support/LevelPlay.h"

namespace {

// A new player is made at each call, so two calls with the same arguments start from the same
// random state. The view stays the same for all frames, and levelFrame keeps its -1 even when
// inLevel is set.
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

// The search starts after the first space, which skips the frame number: for "12 down 1 160 80"
// the word "down 1" is compared at position 3.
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
    // The run may stop while something is still held, so one press without its release is allowed,
    // but not two. A cancelled touch counts as let go, like a lifted one.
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

TEST(SoakInput, MostLevelsArePlayedTheChaptersWayForAStretch) {
    // A level from its first frame: the chapters' commands for it, frame by frame, when played.
    auto level = [](std::uint64_t seed) {
        soak::SoakInput input(seed);
        soak::SoakInput::View view;
        view.inLevel = true;
        view.screens = "none";
        std::vector<std::string> all;
        // levelFrame climbs from 1 as in a level watched from its start, which the comparison
        // below needs: commandsAt is asked for the same frame numbers.
        for (long frame = 1; frame <= 1000; ++frame) {
            view.levelFrame = frame;
            for (const std::string& command : input.next(view)) all.push_back(std::to_string(frame) + " " + command);
        }
        return std::make_pair(input.getm_nPlayedLevels(), all);
    };
    // The offers' back key and the revival's button are the seed's choice.
    auto chosen = [](const std::string& c) {
        return c.find("key back") != std::string::npos || c.find("tap Resurrection/") != std::string::npos;
    };
    int played = 0, refused = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const auto [levels, commands] = level(seed);
        EXPECT_EQ(level(seed).second, commands) << "seed " << seed << " repeats";
        // Not each seed takes the chapters' way; one that does not has nothing to compare.
        if (levels == 0) continue;
        ++played;
        std::vector<std::string> chapters;
        testsupport::LevelPlay::Choices choices;
        for (long frame = 1; frame <= 1000; ++frame)
            for (const std::string& c : testsupport::LevelPlay::commandsAt(frame, choices))
                if (!chosen(c)) chapters.push_back(std::to_string(frame) + " " + c);
        std::vector<std::string> got;
        for (const std::string& c : commands) {
            if (c.find("tap Resurrection/scene_fuhuojiemian/Button_2") != std::string::npos) ++refused;
            // The seed's own choices are left out on both sides, so the equality still proves that
            // no random command slips in during the 1000 frames and that none is lost or late.
            if (!chosen(c)) got.push_back(c);
        }
        EXPECT_EQ(got, chapters) << "seed " << seed;
    }
    // Of 20 seeds, 9 to 19 must play the chapters' way, and among those both answers to the
    // revival must occur.
    EXPECT_GT(played, 8);
    EXPECT_LT(played, 20);
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, played);
}
