#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FlowSupport.h"
#include "support/SaveRecordBytes.h"

using namespace flowtest;
using testsupport::SaveRecordBytes;

namespace {

// A record as a first start writes it, with `diamonds` and the menu guide over.
SaveRecordBytes firstRecord(int diamonds) {
    SaveRecordBytes r = SaveRecordBytes::firstStart();
    r.diamonds = diamonds;
    r.menuGuide = false;
    return r;
}

// The hub's run starts from a record with 100 diamonds, 250 of the first bear's kind-2
// fragments and 500 of the second bear's kind-3 ones; the rest as a first start writes it.
void prepareHubRecord(const std::string& writable) {
    SaveRecordBytes r = firstRecord(100);
    r.fragments[0] = 250;  // first bear kind 2
    r.fragments[3] = 500;  // second bear kind 3
    r.writeTo(writable + kRecordFile);
}

// The upgrade run: 3000 coins, 300 diamonds, and the first bear's vehicle 2 owned at 100 HP.
void prepareUpgradeRecord(const std::string& writable) {
    SaveRecordBytes r = firstRecord(300);
    r.coins = 3000;
    r.vehicles[0][2].hp = 100;
    r.vehicles[0][2].owned = true;
    r.writeTo(writable + kRecordFile);
}

// A scripted run with a fixed seed: its script and frame count, and the file its output must
// match; `prepare`, when given, writes into the writable folder before the run; `clocked`: with
// the fixed clock, and only the script's own video lines answering videos.
struct GoldenCase {
    const char* name;
    const char* script;
    const char* frames;
    const char* golden;
    void (*prepare)(const std::string& writable);
    bool clocked = false;
};

constexpr GoldenCase kRuns[] = {
    // The boot: the loading screen, the keys it ignores, and the title.
    {"boot", "boot_script.txt", "240", "boot_run.txt", nullptr},
    // The title, its sign-in board, the settings, the hub and back.
    {"menus", "menus_script.txt", "720", "menus_run.txt", nullptr},
    // The hub: offers, the carousel, purchases, strips, both sides and the chapter map.
    {"hub", "hub_script.txt", "1560", "hub_run.txt", prepareHubRecord},
    // The upgrade screen from the hub: a level, an unlock, level 20; then a repair.
    {"upgrade", "upgrade_script.txt", "840", "upgrade_run.txt", prepareUpgradeRecord},
    // What `make run` plays (the Makefile's run target, with the same options): the title to
    // level 1's tutorial won and back to the hub.
    {"demo", "demo_script.txt", "7400", "demo_run.txt", nullptr, true},
};

ProgramRun scriptedRun(const GoldenCase& c, const std::string& writable) {
    if (c.prepare) c.prepare(writable);
    std::vector<std::string> args = {"--frames", c.frames, "--seed", "11", "--writable-path", writable, "--script",
                                     goldenPath(c.script)};
    if (c.clocked) args.insert(args.end(), {"--clock", "1700000000", "--videos", "ignore"});
    return runProgram(args);
}

}  // namespace

// Set TORNVALE_UPDATE_GOLDEN=1 to rewrite the golden files after an intended change of output.
TEST(GoldenRun, AScriptedRunPrintsWhatItsGoldenFileHolds) {
    const bool rewrite = rewritingGolden();
    for (const GoldenCase& c : kRuns) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder dir;
        const ProgramRun run = scriptedRun(c, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string got = normalised(run.out, dir.path());
        if (rewrite)
            writeText(goldenPath(c.golden), got);
        else
            EXPECT_EQ(got, readText(goldenPath(c.golden)));
    }
    if (rewrite) GTEST_SKIP() << "golden files rewritten";
}

TEST(GoldenRun, TheSameScriptAndSeedGiveTheSameRunTwice) {
    for (const GoldenCase& c : kRuns) {
        SCOPED_TRACE(c.name);
        expectTheSameRunTwice([&c](const std::string& writable) { return scriptedRun(c, writable); });
    }
}
