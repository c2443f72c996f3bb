/*
 * Puts damaged save records into temporary folders, runs the program on them and checks its exit
 * status, its error log and the record it leaves behind. Damage is either a wrong length or a
 * single bad value in a record of the right length. The size and value tests play a level through
 * levelRun(), then pass the output and the saved file to the two expect helpers. Each of their
 * cases has its own folder, while the test of earlier copies needs two runs in the same one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "FlowSupport.h"
#include "support/SaveRecordBytes.h"

using namespace flowtest;
using testsupport::SaveRecordBytes;

namespace {

// Level 2 through the host: its intro is over by frame 769.
ProgramRun levelRun(const std::string& writable) {
    // 900 frames leave about 130 after the intro, room for the running-state line that
    // expectAPlayableLevel() searches for. The fixed seed keeps the cases comparable.
    return runProgram({"--level", "2", "--frames", "900", "--seed", "1", "--writable-path", writable});
}

// The level ran (state 1) with both vehicles alive.
void expectAPlayableLevel(const std::string& out) {
    // The word boundary keeps state 13 from matching as state 1, and excluding newlines holds the
    // match to one line. The HP groups accept digits only, so a negative HP finds no match and
    // fails.
    const std::regex running("level state 1\\b[^:\n]*: [^\n]*hero \\S+ x -?[0-9]+ hp ([0-9]+), wingman \\S+ hp ([0-9]+)");
    std::smatch m;
    // A failed ASSERT leaves only this helper; the calling test goes on to its next check.
    ASSERT_TRUE(std::regex_search(out, m, running)) << out;
    EXPECT_GT(std::stol(m[1]), 0) << "the hero has HP";
    EXPECT_GT(std::stol(m[2]), 0) << "the wingman has HP";
}

// What the record left behind holds: a record this game can play again.
void expectAPlayableRecord(const std::string& path) {
    bool ok = false;
    const SaveRecordBytes r = SaveRecordBytes::readFrom(path, &ok);
    // The fields mean nothing unless the file was read whole, so this stops before they are
    // compared.
    ASSERT_TRUE(ok) << "350 bytes";
    EXPECT_GE(r.coins, 0);
    EXPECT_GE(r.diamonds, 0);
    for (int f : r.fragments) EXPECT_GE(f, 0);
    EXPECT_GE(r.energy, 0);
    EXPECT_LE(r.energy, 20);
    for (int bear = 0; bear < 2; ++bear) {
        EXPECT_TRUE(r.vehicles[bear][0].owned) << "bear " << bear << "'s vehicle 0";
        for (int i = 0; i < SaveRecordBytes::kVehicles; ++i) {
            const SaveRecordBytes::Vehicle& v = r.vehicles[bear][i];
            SCOPED_TRACE(testing::Message() << "bear " << bear << " vehicle " << i);
            // The expected maximum depends on bear, vehicle and level, so a value that is merely
            // positive does not pass. HP is then bounded by that maximum.
            EXPECT_EQ(v.maxHp, SaveRecordBytes::fullHp(bear, i, v.level));
            EXPECT_GE(v.hp, 0);
            EXPECT_LE(v.hp, v.maxHp);
        }
    }
}

}  // namespace

// A record cut short or too long (an interrupted copy, a full disk, a restore gone wrong) is kept
// aside and loads into a profile that plays: a first start's values for what is missing.
TEST(DamagedRecordFlow, ARecordOfTheWrongSizeIsKeptAsideAndStillPlays) {
    // 4321 coins make a recognisable value, so surviving data can be told from the 0 expected when
    // the coin bytes are missing.
    SaveRecordBytes rich = SaveRecordBytes::firstStart();
    rich.coins = 4321;
    rich.menuGuide = false;
    // The sizes cover an empty file, a cut inside the first field, a cut in the middle, and one
    // byte either side of the full 350.
    for (const std::size_t size : {0u, 1u, 100u, 349u, 351u}) {
        SCOPED_TRACE(testing::Message() << size << " bytes");
        testsupport::TempFolder dir;
        const std::vector<unsigned char> damaged = rich.bytesOfLength(size);
        writeBytes(dir.path() + kRecordFile, damaged);
        const ProgramRun run = levelRun(dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        expectAPlayableLevel(run.out);
        EXPECT_TRUE(contains(run.err, "not 350: kept as [" + dir.path() + kRecordFile + ".damaged]")) << run.err;
        // The kept copy must equal the input byte for byte, while the record under the usual name
        // is replaced by a playable one.
        EXPECT_EQ(readBytes(dir.path() + kRecordFile + ".damaged"), damaged);
        expectAPlayableRecord(dir.path() + kRecordFile);
        const SaveRecordBytes left = SaveRecordBytes::readFrom(dir.path() + kRecordFile);
        // Coins fill the first four bytes. With 1 byte the field is incomplete and 0 is expected;
        // with 100 it is whole and 4321 must survive.
        EXPECT_EQ(left.coins, size >= 4 ? 4321 : 0) << "what the bytes hold loads as it was";
        EXPECT_EQ(left.energy, 20) << "energy 20 where its bytes are missing, or as stored";
    }
}

// Both runs share one folder, so the second finds the first one's copy already there. The lengths
// 10 and 20 show which damage each file holds.
TEST(DamagedRecordFlow, AnEarlierDamagedCopyIsNeverReplaced) {
    testsupport::TempFolder dir;
    const std::string record = dir.path() + kRecordFile;
    writeBytes(record, SaveRecordBytes::firstStart().bytesOfLength(10));
    ASSERT_EQ(runProgram({"--frames", "1", "--writable-path", dir.path()}).status, 0);
    writeBytes(record, SaveRecordBytes::firstStart().bytesOfLength(20));
    const ProgramRun run = runProgram({"--frames", "1", "--writable-path", dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readBytes(record + ".damaged").size(), 10u);
    EXPECT_EQ(readBytes(record + ".damaged.2").size(), 20u);
    EXPECT_TRUE(contains(run.err, "kept as [" + record + ".damaged.2]")) << run.err;
}

// Values no game writes, each brought into range with a log line, and still a level to play.
TEST(DamagedRecordFlow, BadValuesLoadIntoRangeAndStillPlay) {
    // damage edits a first-start record in place, and logged is the text the error output must
    // contain for that edit.
    struct Case {
        const char* name;
        std::function<void(SaveRecordBytes&)> damage;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"negative coins", [](SaveRecordBytes& r) { r.coins = -1607470304; }, "save record: coins -1607470304"},
        {"negative diamonds", [](SaveRecordBytes& r) { r.diamonds = -5; }, "save record: diamonds -5"},
        {"negative fragments", [](SaveRecordBytes& r) { r.fragments[3] = -9; }, "save record: fragments -9"},
        {"the first vehicle not owned (offset 25)", [](SaveRecordBytes& r) { r.vehicles[0][0].owned = false; },
         "save record: vehicle 0:0 not owned"},
        {"the second bear's first vehicle not owned", [](SaveRecordBytes& r) { r.vehicles[1][0].owned = false; },
         "save record: vehicle 1:0 not owned"},
        {"a huge maximum HP", [](SaveRecordBytes& r) { r.vehicles[0][0].maxHp = r.vehicles[0][0].hp = 1554798657; },
         "save record: vehicle 0:0 max HP 1554798657, set to 1050"},
        {"HP 0 of 0", [](SaveRecordBytes& r) { r.vehicles[1][0].maxHp = r.vehicles[1][0].hp = 0; },
         "save record: vehicle 1:0 max HP 0, set to 840"},
        {"negative HP", [](SaveRecordBytes& r) { r.vehicles[0][1].hp = -3; }, "save record: vehicle HP -3"},
    };
    // Every case starts from a new record, so its log line and repair come from that one edit
    // alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder dir;
        SaveRecordBytes r = SaveRecordBytes::firstStart();
        r.menuGuide = false;
        c.damage(r);
        ASSERT_TRUE(r.writeTo(dir.path() + kRecordFile));
        const ProgramRun run = levelRun(dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(contains(run.err, c.logged)) << run.err;
        expectAPlayableLevel(run.out);
        // Reads the file after the program has ended, so a value corrected only in memory and
        // never saved would fail here.
        expectAPlayableRecord(dir.path() + kRecordFile);
    }
}
