#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FlowSupport.h"

using namespace flowtest;

namespace {

// The hub's run starts from a record with 100 diamonds, 250 of the first bear's kind-2
// fragments and 500 of the second bear's kind-3 ones; the rest as a first start writes it.
void prepareHubRecord(const std::string& writable) {
    constexpr int kHp[2][5] = {{1050, 1365, 1680, 1680, 2310}, {840, 1050, 1260, 1470, 1785}};
    std::vector<unsigned char> bytes(350, 0);
    putInt(bytes, 4, 100);  // diamonds
    bytes[8] = 1;           // sound on
    for (int bear = 0; bear < 2; ++bear)
        for (int i = 0; i < 5; ++i) {
            const std::size_t at = 9 + 85 * bear + 17 * i;
            putInt(bytes, at, 1);
            putInt(bytes, at + 4, kHp[bear][i]);
            putInt(bytes, at + 8, kHp[bear][i]);
            putInt(bytes, at + 12, bear);
            bytes[at + 16] = i == 0 ? 1 : 0;
        }
    putInt(bytes, 179, 250);  // first bear kind 2
    putInt(bytes, 191, 500);  // second bear kind 3
    putInt(bytes, 295, 20);   // energy
    putInt(bytes, 299, 1);    // unlocked chapter
    putInt(bytes, 314, 1);    // current chapter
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
