/*
 * Pins down the frame checks by their exact fault text, so a change of wording or of test order in
 * them shows up here. The record tests start from one common record, edit a copy and compare the
 * two, which leaves the edit as the sole difference. The tables pair an expected fault with the
 * edit or log line that causes it, and the sound cases expect an empty string. Byte offsets and
 * byte values in the last test also fix the record's layout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameCheck.h"
#include "support/SaveRecordBytes.h"

using soak::FrameCheck;
using testsupport::SaveRecordBytes;

namespace {

// Builds a fresh record at each call, so editing one copy leaves the next untouched. The counts
// set here are the "before" numbers in the expected texts, such as coins 5000 and energy 12; those
// not set here, such as diamonds 90000, come from strong().
SaveRecordBytes played() {
    SaveRecordBytes r = SaveRecordBytes::strong();
    r.unlockedChapter = 6;
    r.currentChapter = 4;
    r.stars[0] = 3;
    r.stars[2] = 2;
    r.coins = 5000;
    r.energy = 12;
    return r;
}

}  // namespace

TEST(FrameCheck, ProgressThatGoesBackFailsWhateverTheReason) {
    struct Case {
        const char* fault;
        std::function<void(SaveRecordBytes&)> edit;
    };
    const Case cases[] = {
        {"chapter 3 stars 2 -> 1", [](SaveRecordBytes& r) { r.stars[2] = 1; }},
        {"unlocked chapter 6 -> 5", [](SaveRecordBytes& r) { r.unlockedChapter = 5; }},
        {"bear 1 vehicle 2 level 20 -> 19", [](SaveRecordBytes& r) { r.vehicles[1][2].level = 19; }},
        {"bear 0 vehicle 3 no longer owned", [](SaveRecordBytes& r) { r.vehicles[0][3].owned = false; }},
    };
    // With each reason granted, a fault that still appears proves that the loss is judged without
    // regard to the reasons.
    FrameCheck::Reasons every;
    every.acted = every.levelEnded = every.energyTimer = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SaveRecordBytes after = played();
        c.edit(after);
        EXPECT_EQ(FrameCheck::progress(played(), after, every), c.fault);
    }
    // Onwards is always fine.
    SaveRecordBytes after = played();
    // Three rises at once with no reason given: stars and chapter growth need none, unlike the
    // currencies.
    after.stars[2] = 3;
    after.unlockedChapter = 7;
    after.vehicles[0][1].level = 20;
    EXPECT_EQ(FrameCheck::progress(played(), after, FrameCheck::Reasons()), "");
}

TEST(FrameCheck, ACountChangesOnlyInAFrameWithAReason) {
    // The tail that progress() appends to a count's fault; faults for things that go backwards do
    // not carry it.
    const std::string none = " in a frame without input, a level's end or the energy timer";
    struct Case {
        const char* fault;  // with no reason
        std::function<void(SaveRecordBytes&)> edit;
    };
    // Rises and falls are both listed, since a count may not move either way without a reason.
    // Energy 12 -> 13 belongs here because the timer flag is off.
    const Case cases[] = {
        {"coins 5000 -> 5001", [](SaveRecordBytes& r) { r.coins += 1; }},
        {"diamonds 90000 -> 89990", [](SaveRecordBytes& r) { r.diamonds -= 10; }},
        {"fragments 3 0 -> 1", [](SaveRecordBytes& r) { r.fragments[3] = 1; }},
        {"energy 12 -> 11", [](SaveRecordBytes& r) { r.energy = 11; }},
        {"energy 12 -> 13", [](SaveRecordBytes& r) { r.energy = 13; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SaveRecordBytes after = played();
        c.edit(after);
        EXPECT_EQ(FrameCheck::progress(played(), after, FrameCheck::Reasons()), c.fault + none);
        // Each of these two reasons is tried alone, so neither can pass by leaning on the other.
        FrameCheck::Reasons acted;
        acted.acted = true;
        EXPECT_EQ(FrameCheck::progress(played(), after, acted), "");
        FrameCheck::Reasons ended;
        ended.levelEnded = true;
        EXPECT_EQ(FrameCheck::progress(played(), after, ended), "");
    }
    // The energy timer gives one energy, nothing else.
    FrameCheck::Reasons timer;
    timer.energyTimer = true;
    SaveRecordBytes after = played();
    after.energy = 13;
    EXPECT_EQ(FrameCheck::progress(played(), after, timer), "");
    // Two energy in one frame is more than a single tick gives, so the flag no longer covers it.
    after.energy = 14;
    EXPECT_EQ(FrameCheck::progress(played(), after, timer), "energy 12 -> 14" + none);
    // Starting again from played() drops the energy edit and leaves coins as the one change.
    after = played();
    after.coins = 5100;
    EXPECT_EQ(FrameCheck::progress(played(), after, timer), "coins 5000 -> 5100" + none);
}

TEST(FrameCheck, AScreenLeftBehindOrShownTwiceFails) {
    EXPECT_EQ(FrameCheck::screens({}), "");
    // Different screens over a base screen are sound, however many are stacked.
    EXPECT_EQ(FrameCheck::screens({"SelectRole", "Shop", "CongratulationGet"}), "");
    // The repeated screen is not a base one, so the fault comes from the duplicate test, and the
    // text quotes the whole stack in order.
    EXPECT_EQ(FrameCheck::screens({"MainCover", "LandingGift", "LandingGift"}),
              "two LandingGift screens at once (MainCover + LandingGift + LandingGift)");
    EXPECT_EQ(FrameCheck::screens({"Shop", "SelectRole"}), "a screen is left under SelectRole (Shop + SelectRole)");
}

TEST(FrameCheck, ContentThatFailedAndSavesThatFailedAreFaults) {
    // Each line is paired with its fault. The prefix shows which group matched, and the log line
    // must follow it unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"uiManager: Shop could not be made", "content failed: uiManager: Shop could not be made"},
        {"HTMXTiledMap: map/4.tmx is missing; skipped", "content failed: HTMXTiledMap: map/4.tmx is missing; skipped"},
        {"tables: data/monster.json: row 7 skipped: \"hp\" is no number",
         "content failed: tables: data/monster.json: row 7 skipped: \"hp\" is no number"},
        {"FileUtils: cannot open [ui/shop.csb]", "content failed: FileUtils: cannot open [ui/shop.csb]"},
        {"file is NULL", "a save failed: file is NULL"},
        {"save skipped: the save record could not be read and is kept as it is",
         "a save failed: save skipped: the save record could not be read and is kept as it is"},
        {"save record cannot be opened (Permission denied): the profile keeps its defaults",
         "a save failed: save record cannot be opened (Permission denied): the profile keeps its defaults"},
        {"FileUtils: cannot write [/x/Tornvale2D_db]: the bytes did not reach the disk",
         "a save failed: FileUtils: cannot write [/x/Tornvale2D_db]: the bytes did not reach the disk"},
        // What a sound run logs.
        {"file is OK", ""},
        {"record file: /x/Tornvale2D_db", ""},
        {"no save record: the profile keeps its defaults", ""},
    };
    // The line is streamed into the failure message because the loop sets no trace of its own.
    for (const auto& [line, fault] : cases) EXPECT_EQ(FrameCheck::logLine(line), fault) << line;
}

TEST(FrameCheck, TheProfileLoadedMustBeTheLastRecordWritten) {
    const SaveRecordBytes written = played();
    EXPECT_EQ(FrameCheck::loaded(written, written.bytes()), "");
    SaveRecordBytes lost = written;
    lost.coins = 4000;
    // The two lowest bytes show the int is stored low byte first: 5000 is 19 * 256 + 136 and 4000
    // is 15 * 256 + 160, so byte 0 already differs.
    EXPECT_EQ(FrameCheck::loaded(lost, written.bytes()),
              "the profile loaded differs from the last record written at byte 0 (coins): 136 written, 160 loaded");
    // Coins must be restored first, or byte 0 would be reported again and hide the stars.
    lost = written;
    // Stars start at byte 195 with four bytes each, so stars[2] lies at 195 + 2 * 4 = 203.
    lost.stars[2] = 0;
    EXPECT_EQ(FrameCheck::loaded(lost, written.bytes()),
              "the profile loaded differs from the last record written at byte 203 (stars): 2 written, 0 loaded");
}
