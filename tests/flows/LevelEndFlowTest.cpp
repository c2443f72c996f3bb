/*
 * Runs the program from start to exit with scripted input and checks how a level ends, from the
 * lines it prints and, in the repair test, from the save record it leaves. Each test first puts a
 * save record in a temporary folder, then passes that folder as the writable path, so the record
 * has to be written before the run. A fixed seed and clock go with each run, which is what lets
 * the output be compared with a golden file or with a second run. Frame numbers tie the parts
 * together: the scripts' taps and key presses are timed to what is on screen at that frame, so a
 * change in the game's pace can make them miss.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "FlowSupport.h"
#include "support/SaveRecordBytes.h"

using namespace flowtest;
using testsupport::SaveRecordBytes;

namespace {

// The golden test and the repeat test share this run, so a change to its arguments alters the
// output that the golden file has to match.
ProgramRun wonLevel(const std::string& writable) {
    return runProgram({"--level", "4", "--frames", "4800", "--seed", "11", "--clock", "1700000000",
                       "--writable-path", writable, "--script", goldenPath("won_level_script.txt")});
}

// The dialogue read by taps, the stick and fire held from frame 900, and the back key every 5 s
// from frame 800: it takes a trial offer, gives up on a revival prompt and leaves a result or
// failure screen.
std::string playThroughScript() {
    std::ostringstream s;
    // Six taps, at frames 105, 155 and so on to 355; the next would be 405, past the limit.
    for (int f = 105; f <= 400; f += 50) s << f << " tap 427 240\n";
    s << "900 down 1 160 80\n900 down 2 770 70\n";
    // The presses run from frame 800 to 8900, the last one 100 frames before a 9000-frame run
    // stops. They repeat because the frame at which a prompt or end screen appears differs from
    // level to level.
    for (int f = 800; f <= 9000; f += 300) s << f << " key back\n";
    return s.str();
}

// Level 4 as its golden script plays it, to the result screen; then `after`.
std::string wonLevelScript(const std::string& after) {
    // Unlike playThroughScript, this presses no back key of its own, so the result screen stays up
    // until a line in `after` closes it.
    std::ostringstream s;
    for (int f = 105; f <= 400; f += 50) s << f << " tap 427 240\n";
    s << "900 down 1 160 80\n900 down 2 770 70\n";
    for (int f : {4260, 4320, 4380}) s << f << " tap 427 240\n";
    return s.str() + after;
}

}  // namespace

// Set TORNVALE_UPDATE_GOLDEN=1 to rewrite the golden file after an intended change of output.
TEST(LevelEndFlow, AWonLevelPlaysToTheResultScreenAsItsGoldenFileHolds) {
    testsupport::TempFolder dir;
    ASSERT_TRUE(recordPastTheTutorial(dir.path()));
    const ProgramRun run = wonLevel(dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string got = normalised(run.out, dir.path());
    // The counter is checked near its start and at its end, and the 60 seconds it counts down
    // agree with the clear time in the two lines below.
    EXPECT_TRUE(contains(got, "mission 3 counter 60\n")) << got;
    EXPECT_TRUE(contains(got, "mission 3 counter 59\n"));
    EXPECT_TRUE(contains(got, "mission 3 counter 0\n"));
    EXPECT_TRUE(contains(got, "level state 2 (complete): time 60.0 s")) << got;
    EXPECT_TRUE(contains(got, "result: clear 60 s, hero ")) << got;
    EXPECT_TRUE(contains(got, "scene Loading")) << "the result screen's back key leaves the level";

    // The skip leaves the test here, so a file just rewritten is not compared with the very text
    // it was made from.
    if (rewroteGolden(got, "won_level_run.txt")) GTEST_SKIP() << "golden file rewritten";
    EXPECT_EQ(got, readText(goldenPath("won_level_run.txt")));
}

TEST(LevelEndFlow, AWonLevelPlaysTheSameTwice) {
    expectTheSameRunTwice([](const std::string& writable) {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // lambda has to return a ProgramRun.
        EXPECT_TRUE(recordPastTheTutorial(writable));
        return wonLevel(writable);
    });
}

TEST(LevelEndFlow, EveryLevelEndsInTheResultScreenOrTheRevivalPath) {
    testsupport::TempFolder dir;
    const std::string script = dir.path() + "play.txt";
    writeText(script, playThroughScript());
    for (int level = 1; level <= 25; ++level) {
        SCOPED_TRACE(level);
        // A new folder for each level keeps coins, damage and unlocks from one level out of the
        // next; only the script in the outer folder is shared.
        testsupport::TempFolder writable;
        ASSERT_TRUE(recordPastTheTutorial(writable.path()));
        const ProgramRun run = runProgram({"--level", std::to_string(level), "--frames", "9000", "--seed", "11",
                                           "--clock", "1700000000", "--writable-path", writable.path(), "--script",
                                           script});
        ASSERT_EQ(run.status, 0) << run.err;
        const bool won = contains(run.out, ": result: clear ");
        const bool lost = contains(run.out, ": revival: bear ");
        EXPECT_TRUE(won || lost) << run.out;
        // Both lines may appear if the revival prompt came first. With a result at offset 500 and
        // a revival at 300 the check passes; the other way round it fails.
        EXPECT_FALSE(won && lost && run.out.find(": result: ") < run.out.find(": revival: "))
            << "no revival after a win";
        // The search starts at the line that ended the level, so a loading scene printed earlier
        // cannot satisfy it.
        EXPECT_TRUE(contains(run.out.substr(run.out.find(won ? ": result: " : ": revival: ")), "scene Loading"))
            << "the way out leads back to the hub";
        if (level == 3) { EXPECT_TRUE(contains(run.out, ": trial offer: bear 0 vehicle 2; take it: tap HudLayer/TryoutRole/")); }
        if (level == 5) { EXPECT_TRUE(contains(run.out, ": trial offer: bear 1 vehicle 4; take it: tap HudLayer/TryoutRole/")); }
        if (level == 1) { EXPECT_TRUE(contains(run.out, ": trial offer: bear 0 vehicle 4; take it: tap HudLayer/TryoutRole/")) << "the boss's mech"; }
    }
}

// A vehicle at level 20 shows the result's repair button: the repair screen opens over the result
// screen and takes the taps, the repair is bought and written, and the back key closes it first.
TEST(LevelEndFlow, TheResultsRepairButtonOpensARepairScreenThatTakesItsTaps) {
    testsupport::TempFolder dir;
    SaveRecordBytes start = SaveRecordBytes::firstStart();
    start.tutorialStep = 5;
    start.coins = 10000;
    const int full = SaveRecordBytes::fullHp(0, 0, 20);
    // The vehicle starts with full HP, so whatever is missing at the result screen was lost in
    // this level and is what the repair has to restore.
    start.vehicles[0][0] = {20, full, full, 0, true};
    ASSERT_TRUE(start.writeTo(dir.path() + kRecordFile));
    // The order matters: 4560 opens the repair screen, 4600 buys, the back key at 4660 closes that
    // screen and the one at 4760 leaves the result. The run's 4900 frames leave room for the fade
    // after it.
    writeText(dir.path() + "repair.txt",
              wonLevelScript("4560 tap Settlement/scene_ui_chenggong/button/Button_2\n"
                             "4600 tap Repair/scene_xiufu/button/Button_2\n"
                             "4660 key back\n"
                             "4760 key back\n"));
    const ProgramRun run = runProgram({"--level", "4", "--frames", "4900", "--seed", "11", "--clock", "1700000000",
                                       "--writable-path", dir.path(), "--script", dir.path() + "repair.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& out = run.out;
    EXPECT_FALSE(contains(out, "no such node")) << out;
    EXPECT_TRUE(contains(out, "frame 4560: screens Settlement + Repair\n")) << out;
    EXPECT_TRUE(contains(out, "frame 4660: screens Settlement\n")) << "the back key closes the repair screen";
    EXPECT_TRUE(contains(out, "frame 4760: scene fade to Loading\n")) << out;
    const std::size_t result = out.find(": result: clear 60 s, hero ");
    ASSERT_NE(result, std::string::npos) << out;
    // atoi starts right after the matched prefix and stops at the first character that is not a
    // digit, so it yields just the hero's HP.
    const int heroHp = std::atoi(out.c_str() + result + std::string(": result: clear 60 s, hero ").size());
    // Without damage the full HP expected below would hold even if nothing had been repaired, so
    // the test stops here.
    ASSERT_LT(heroHp, full) << "a repair to buy";
    EXPECT_TRUE(contains(out, "profile: qn_pikache level 20, hp " + std::to_string(full) + "/" +
                                  std::to_string(full) + ", owned\n"))
        << out;
    bool ok = false;
    const SaveRecordBytes end = SaveRecordBytes::readFrom(dir.path() + kRecordFile, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(end.vehicles[0][0].hp, full);
    EXPECT_LT(end.coins, 10000 + 1000) << "the award paid, the repair spent";
}
