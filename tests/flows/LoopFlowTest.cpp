#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "FlowSupport.h"
#include "support/SaveRecordBytes.h"

using namespace flowtest;
using testsupport::SaveRecordBytes;

namespace {

// Only the script's own video lines answer the videos the game asks for.
ProgramRun loopRun(const std::string& writable) {
    return runProgram({"--frames", "11000", "--seed", "11", "--clock", "1700000000", "--videos", "ignore",
                       "--writable-path", writable, "--script", goldenPath("loop_script.txt")});
}

// Where the first of `steps` not found in order stands; steps.size() when all are.
std::size_t firstMissingInOrder(const std::string& text, const std::vector<std::string>& steps) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        at = text.find(steps[i], at);
        if (at == std::string::npos) return i;
        at += steps[i].size();
    }
    return steps.size();
}

// Level 1's row of the level table: its star limits and the award's ranges.
constexpr int kStarsThree = 140, kStarsTwo = 250;
constexpr int kBaseCoins = 200, kMinRange = 60, kMaxRange = 170;
constexpr int kMinDebris = 11, kMaxDebris = 22;
constexpr int kChanceDiamonds = 5;
constexpr int kSignInDayOne = 3000;
constexpr int kLevelTwoPrice = 500;
constexpr int kVideoDiamonds = 10;

}  // namespace

// Set TORNVALE_UPDATE_GOLDEN=1 to rewrite the golden file after an intended change of output.
TEST(LoopFlow, TheLoopFromAFirstStartPlaysAsItsGoldenFileHolds) {
    testsupport::TempFolder dir;
    const ProgramRun run = loopRun(dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string got = normalised(run.out, dir.path());
    EXPECT_FALSE(contains(got, "no such node")) << got;

    // The road, each step after the one before.
    const std::vector<std::string> road = {
        "scene MainCover + LandingGift\n",
        "screens SelectRole + UIForceAD\n",
        "screens ChapterSelect + StartGame\n",
        "scene fade to Test\n",
        "mission 1 counter 3\n",
        "level state 14 (paused):",  // the fire lesson
        "level state 1 (running):",
        "background\n",
        "foreground\n",
        "trial offer: bear 0 vehicle 4; take it: tap "
        "HudLayer/TryoutRole/scene_shiyong/tvqn_shiyong/ProjectNode_2/Button_9 or key back\n",
        "level state 14 (paused):",  // the skill lesson
        "level state 2 (complete):",
        "result: clear ",
        "activity doVideoQX(-7)\n",
        "activity ShowTip(10, 1)\n",
        "scene fade to Loading\n",
        "screens SelectRole\n",  // the hub after the win
        "screens SelectRole + UpGrade\n",
        "screens SelectRole\n",
        "screens ChapterSelect + StartGame\n",
        "mission 2 counter 15\n",
        "level state 13 (intro): time 0.0 s, coins 0, hero qn_pikache x 80 hp 1100,",  // the upgrade's full HP
        "revival: bear 0; repair: tap Resurrection/scene_fuhuojiemian/Node_1/Button_2; give up: tap "
        "Resurrection/scene_fuhuojiemian/Button_2 or key back\n",
        "level state 3 (failed):",
        "screens FailGame\n",
        "activity doVideoQX(-8)\n",
        "script back\n",
        "scene fade to Loading\n",
        "screens SelectRole + UIForceAD\n",  // the hub after the loss
        "screens SelectRole\n",
        "stopped after 11000 frames\n",
    };
    const std::size_t missing = firstMissingInOrder(got, road);
    EXPECT_EQ(missing, road.size()) << "missing in order: " << (missing < road.size() ? road[missing] : "") << "\n"
                                    << got;
    EXPECT_EQ(got.find("activity ShowTip(10, 1)"), got.rfind("activity ShowTip(10, 1)")) << "the failed video pays nothing";
    EXPECT_FALSE(contains(got.substr(got.find("revival: bear 0")), "result: ")) << "a refused revival is no win";

    std::smatch result;
    ASSERT_TRUE(std::regex_search(got, result, std::regex("result: clear ([0-9]+) s, hero ([0-9]+), wingman ([0-9]+), coins ([0-9]+)\n")))
        << got;
    const int clearSec = std::stoi(result[1]);
    const int levelCoins = std::stoi(result[4]);
    EXPECT_GT(levelCoins, 0) << "the hero picked up coins";

    // What the loop must have left in the record.
    bool ok = false;
    const SaveRecordBytes r = SaveRecordBytes::readFrom(dir.path() + kRecordFile, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(r.stars[0], clearSec <= kStarsThree ? 3 : clearSec <= kStarsTwo ? 2 : 1);
    for (int chapter = 2; chapter <= SaveRecordBytes::kChapters; ++chapter) EXPECT_EQ(r.stars[chapter - 1], 0) << chapter;
    EXPECT_EQ(r.unlockedChapter, 2);
    EXPECT_EQ(r.currentChapter, 2);
    // The win's award: base coins, a draw of the range and the coins picked up; the day's sign-in
    // came before it and the upgrade took its price after.
    const int award = r.coins - kSignInDayOne + kLevelTwoPrice;
    EXPECT_GE(award, kBaseCoins + kMinRange + levelCoins) << r.coins;
    EXPECT_LT(award, kBaseCoins + kMaxRange + levelCoins) << r.coins;
    EXPECT_GE(r.fragments[0], kMinDebris) << "the first bear's kind-2 fragments";
    EXPECT_LT(r.fragments[0], kMaxDebris);
    EXPECT_EQ(r.fragments[1] + r.fragments[2] + r.fragments[3], 0);
    EXPECT_TRUE(r.diamonds == kVideoDiamonds || r.diamonds == kVideoDiamonds + kChanceDiamonds) << r.diamonds;
    EXPECT_EQ(r.energy, 18) << "both briefings spent one";
    EXPECT_EQ(r.tutorialStep, 5) << "the tutorial is over";
    EXPECT_TRUE(r.menuGuide) << "only a free revive ends the menu guide";
    EXPECT_EQ(r.signInStreak, 1);
    EXPECT_EQ(r.claimYear, 2023);
    const SaveRecordBytes::Vehicle& hero = r.vehicles[0][0];
    EXPECT_EQ(hero.level, 2);
    EXPECT_EQ(hero.maxHp, 1100);
    EXPECT_EQ(hero.hp, 0) << "the failed screen stores the destroyed vehicle's 0";
    EXPECT_EQ(r.vehicles[1][0].hp, r.vehicles[1][0].maxHp) << "the wingman came through whole";
    for (int v = 1; v < SaveRecordBytes::kVehicles; ++v) EXPECT_EQ(r.vehicles[0][v].level, 1) << v;

    if (rewroteGolden(got, "loop_run.txt")) GTEST_SKIP() << "golden file rewritten";
    EXPECT_EQ(got, readText(goldenPath("loop_run.txt")));
}

TEST(LoopFlow, TheLoopPlaysTheSameTwice) {
    expectTheSameRunTwice([](const std::string& writable) {
        const ProgramRun run = loopRun(writable);
        EXPECT_EQ(readBytes(writable + kRecordFile).size(), SaveRecordBytes::kBytes);
        return run;
    });
}
