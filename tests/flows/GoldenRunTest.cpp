#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FlowSupport.h"

using namespace flowtest;

namespace {

// A record as a first start writes it, with `diamonds` and the sound on, every vehicle at level
// 1 with full HP and each bear's vehicle 0 owned.
std::vector<unsigned char> firstRecord(int diamonds) {
    constexpr int kHp[2][5] = {{1050, 1365, 1680, 1680, 2310}, {840, 1050, 1260, 1470, 1785}};
    std::vector<unsigned char> bytes(350, 0);
    putInt(bytes, 4, diamonds);
    bytes[8] = 1;  // sound on
    for (int bear = 0; bear < 2; ++bear)
        for (int i = 0; i < 5; ++i) {
            const std::size_t at = 9 + 85 * bear + 17 * i;
            putInt(bytes, at, 1);
            putInt(bytes, at + 4, kHp[bear][i]);
            putInt(bytes, at + 8, kHp[bear][i]);
            putInt(bytes, at + 12, bear);
            bytes[at + 16] = i == 0 ? 1 : 0;
        }
    putInt(bytes, 295, 20);  // energy
    putInt(bytes, 299, 1);   // unlocked chapter
    putInt(bytes, 314, 1);   // current chapter
    return bytes;
}

// The hub's run starts from a record with 100 diamonds, 250 of the first bear's kind-2
// fragments and 500 of the second bear's kind-3 ones; the rest as a first start writes it.
void prepareHubRecord(const std::string& writable) {
    std::vector<unsigned char> bytes = firstRecord(100);
    putInt(bytes, 179, 250);  // first bear kind 2
    putInt(bytes, 191, 500);  // second bear kind 3
    writeBytes(writable + kRecordFile, bytes);
}

// The upgrade run: 3000 coins, 300 diamonds, and the first bear's vehicle 2 owned at 100 HP.
void prepareUpgradeRecord(const std::string& writable) {
    std::vector<unsigned char> bytes = firstRecord(300);
    putInt(bytes, 0, 3000);
    const std::size_t tuituche = 9 + 17 * 2;
    putInt(bytes, tuituche + 4, 100);
    bytes[tuituche + 16] = 1;
    writeBytes(writable + kRecordFile, bytes);
}

// A scripted run with a fixed seed: its script and frame count, and the file its output must
// match; `prepare`, when given, writes into the writable folder before the run.
struct GoldenCase {
    const char* name;
    const char* script;
    const char* frames;
    const char* golden;
    void (*prepare)(const std::string& writable);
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
};

ProgramRun scriptedRun(const GoldenCase& c, const std::string& writable) {
    if (c.prepare) c.prepare(writable);
    return runProgram({"--frames", c.frames, "--seed", "11", "--writable-path", writable, "--script",
                       goldenPath(c.script)});
}

}  // namespace

// Set TORNVALE_UPDATE_GOLDEN=1 to rewrite the golden files after an intended change of output.
TEST(GoldenRun, AScriptedRunPrintsWhatItsGoldenFileHolds) {
    const char* update = std::getenv("TORNVALE_UPDATE_GOLDEN");
    const bool rewrite = update && std::string(update) == "1";
    for (const GoldenCase& c : kRuns) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const ProgramRun run = scriptedRun(c, dir.path);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string got = normalised(run.out, dir.path);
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
        TempDir first, second;
        const ProgramRun a = scriptedRun(c, first.path);
        const ProgramRun b = scriptedRun(c, second.path);
        EXPECT_EQ(normalised(a.out, first.path), normalised(b.out, second.path));
        EXPECT_EQ(readBytes(first.path + kRecordFile), readBytes(second.path + kRecordFile));
    }
}
