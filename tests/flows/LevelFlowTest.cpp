#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "FlowSupport.h"

using namespace flowtest;

namespace {

ProgramRun levelRun(const std::string& writable) {
    return runProgram({"--level", "1", "--frames", "1400", "--seed", "11", "--clock", "1700000000",
                       "--writable-path", writable, "--script", goldenPath("level_script.txt")});
}

// The hero's map x of a "level state" line.
int heroX(const std::string& line) {
    std::smatch m;
    return std::regex_search(line, m, std::regex(" x (-?[0-9]+) ")) ? std::stoi(m[1]) : -1;
}

std::vector<std::string> linesWith(const std::string& text, const std::string& fragment) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (contains(line, fragment)) out.push_back(line);
    return out;
}

}  // namespace

// Set TORNVALE_UPDATE_GOLDEN=1 to rewrite the golden file after an intended change of output.
TEST(LevelFlow, AScriptedLevelLoadsPlaysAndPausesAsItsGoldenFileHolds) {
    testsupport::TempFolder dir;
    ASSERT_TRUE(recordPastTheTutorial(dir.path()));
    const ProgramRun run = levelRun(dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string got = normalised(run.out, dir.path());

    // The loader starts ticking in the fade's first frame and hands over 100 frames later.
    EXPECT_TRUE(contains(got, "frame 1: scene fade to Test\n")) << got;
    EXPECT_TRUE(contains(got, "frame 101: scene StageScene + HudLayer\n")) << got;
    const auto states = linesWith(got, "level state");
    ASSERT_GE(states.size(), 5u) << got;
    // Intro at the hero's start, 400 left of level 1's entry; running at the entry once the
    // dialogue, the 2 s drive-in and the two 1.5 s intros are over.
    EXPECT_TRUE(contains(states[0], "frame 101: level state 13 (intro): time 0.0 s")) << states[0];
    EXPECT_TRUE(contains(got, "frame 101: mission 1 counter 3\n")) << got;
    EXPECT_TRUE(contains(states[1], "frame 583: level state 1 (running):")) << states[1];
    EXPECT_EQ(heroX(states[1]) - heroX(states[0]), 400);
    // Paused by the tap, resumed by the tap; the confirmation's way back came in between.
    EXPECT_TRUE(contains(states[2], "frame 1050: level state 14 (paused):")) << states[2];
    EXPECT_TRUE(contains(states[3], "frame 1110: level state 1 (running):")) << states[3];
    EXPECT_GT(heroX(states[2]), heroX(states[1])) << "the stick walked the hero right";
    EXPECT_GT(heroX(states.back()), heroX(states[3]));

    if (rewroteGolden(got, "level_run.txt")) GTEST_SKIP() << "golden file rewritten";
    EXPECT_EQ(got, readText(goldenPath("level_run.txt")));
}

TEST(LevelFlow, TheSameSeedAndClockGiveTheSameLevelTwice) {
    expectTheSameRunTwice([](const std::string& writable) {
        EXPECT_TRUE(recordPastTheTutorial(writable));
        return levelRun(writable);
    });
}
