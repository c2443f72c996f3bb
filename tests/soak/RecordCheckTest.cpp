/*
 * Checks the record rules by damaging a sound record in one place and comparing the exact fault
 * text. Most edits go through the record's fields and are turned into bytes afterwards; flag
 * values and the length are changed in the bytes directly, since the fields cannot express them.
 * The unedited records are tested too, which shows that a reported fault comes from the edit.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "RecordCheck.h"
#include "support/SaveRecordBytes.h"

using testsupport::SaveRecordBytes;

TEST(RecordCheck, ASoundRecordPassesAndEachValueTheLoadWouldMendFails) {
    // The edited cases below start from firstStart(), so their results mean something only while
    // this record passes.
    EXPECT_EQ(soak::RecordCheck::fault(SaveRecordBytes::firstStart().bytes()), "");
    EXPECT_EQ(soak::RecordCheck::fault(SaveRecordBytes::strong().bytes()), "");

    struct Case {
        const char* fault;
        std::function<void(SaveRecordBytes&)> edit;
    };
    // Some edits break more than one rule, and the expected text then names the rule tested first.
    // Stars 4 on chapter 25 is a range fault before any question of locking, and a maximum HP of 0
    // is held against the table before HP is held against it. The edits that set two chapter
    // fields keep each value in range, so that the rule linking them is what fails.
    const Case cases[] = {
        {"coins -1", [](SaveRecordBytes& r) { r.coins = -1; }},
        {"diamonds -5", [](SaveRecordBytes& r) { r.diamonds = -5; }},
        {"fragments 2 -1", [](SaveRecordBytes& r) { r.fragments[2] = -1; }},
        {"bear 1 vehicle 3 level 21", [](SaveRecordBytes& r) { r.vehicles[1][3].level = 21; }},
        {"bear 0 vehicle 0 level 0", [](SaveRecordBytes& r) { r.vehicles[0][0].level = 0; }},
        {"bear 0 vehicle 2 bear 2", [](SaveRecordBytes& r) { r.vehicles[0][2].bear = 2; }},
        {"bear 1 vehicle 0 max HP 0 at level 1 (table 840)", [](SaveRecordBytes& r) { r.vehicles[1][0].maxHp = 0; }},
        {"bear 0 vehicle 4 HP 5000 of 2310", [](SaveRecordBytes& r) { r.vehicles[0][4].hp = 5000; }},
        {"bear 0 vehicle 1 HP -1 of 1365", [](SaveRecordBytes& r) { r.vehicles[0][1].hp = -1; }},
        {"chapter 25 stars 4", [](SaveRecordBytes& r) { r.stars[24] = 4; }},
        {"chapter 1 stars -1", [](SaveRecordBytes& r) { r.stars[0] = -1; }},
        {"energy 21", [](SaveRecordBytes& r) { r.energy = 21; }},
        {"energy -1", [](SaveRecordBytes& r) { r.energy = -1; }},
        {"unlocked chapter 26", [](SaveRecordBytes& r) { r.unlockedChapter = 26; }},
        {"unlocked chapter 0", [](SaveRecordBytes& r) { r.unlockedChapter = 0; }},
        {"current chapter 0", [](SaveRecordBytes& r) { r.currentChapter = 0; }},
        {"sign-in streak -3", [](SaveRecordBytes& r) { r.signInStreak = -3; }},
        {"bear 0 vehicle 2 max HP 1600 at level 3 (table 1840)",
         [](SaveRecordBytes& r) { r.vehicles[0][2] = {3, 1600, 1600, 0, false}; }},
        {"current chapter 4 past unlocked 3", [](SaveRecordBytes& r) { r.unlockedChapter = 3, r.currentChapter = 4; }},
        {"chapter 5 stars 1 while locked (unlocked 4)", [](SaveRecordBytes& r) { r.unlockedChapter = 4, r.stars[4] = 1; }},
        {"tutorial step 6", [](SaveRecordBytes& r) { r.tutorialStep = 6; }},
        {"tutorial step -1", [](SaveRecordBytes& r) { r.tutorialStep = -1; }},
        {"claim date 30/2/2026", [](SaveRecordBytes& r) { r.claimDay = 30, r.claimMonth = 2, r.claimYear = 2026; }},
        {"claim date 0/1/2026", [](SaveRecordBytes& r) { r.claimMonth = 1, r.claimYear = 2026; }},
        {"claim date 1/13/2026", [](SaveRecordBytes& r) { r.claimDay = 1, r.claimMonth = 13, r.claimYear = 2026; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A new record for each case keeps one edit from masking the next.
        SaveRecordBytes r = SaveRecordBytes::firstStart();
        c.edit(r);
        EXPECT_EQ(soak::RecordCheck::fault(r.bytes()), c.fault);
    }
}

TEST(RecordCheck, RealDatesAndNeverClaimedPass) {
    // Covers the never-claimed date, the extra day of a leap year (2028 divides by 4) and the last
    // day of a year.
    const std::array<int, 3> dates[] = {{0, 0, 0}, {29, 2, 2028}, {31, 12, 2026}};
    for (const std::array<int, 3>& d : dates) {
        SaveRecordBytes r = SaveRecordBytes::firstStart();
        r.claimDay = d[0], r.claimMonth = d[1], r.claimYear = d[2];
        EXPECT_EQ(soak::RecordCheck::fault(r.bytes()), "") << d[0] << "/" << d[1] << "/" << d[2];
    }
    SaveRecordBytes r = SaveRecordBytes::firstStart();
    // 2027 is no leap year, so February ends at 28 and the date that passed for 2028 fails.
    r.claimDay = 29, r.claimMonth = 2, r.claimYear = 2027;
    EXPECT_EQ(soak::RecordCheck::fault(r.bytes()), "claim date 29/2/2027");
}

TEST(RecordCheck, AFlagByteOtherThanZeroOrOneFails) {
    // Sound at byte 8, the first vehicle's "owned" at 25, the menu guide at 313.
    for (std::size_t at : {8u, 25u, 313u}) {
        // The bytes are edited after encoding because a bool field cannot carry a 2. Offset 25
        // follows from the layout: the vehicles begin at byte 9 and four ints, 16 bytes, stand
        // before the flag.
        std::vector<unsigned char> bytes = SaveRecordBytes::firstStart().bytes();
        bytes[at] = 2;
        EXPECT_EQ(soak::RecordCheck::fault(bytes), "flag byte " + std::to_string(at) + " of 2");
    }
}

TEST(RecordCheck, ARecordOfAnotherLengthFails) {
    std::vector<unsigned char> bytes = SaveRecordBytes::firstStart().bytes();
    // One byte short of 350 is enough to fail; the length must match exactly.
    bytes.pop_back();
    EXPECT_EQ(soak::RecordCheck::fault(bytes), "record of 349 bytes");
    // An empty vector is reported by its length like any other wrong size.
    EXPECT_EQ(soak::RecordCheck::fault({}), "record of 0 bytes");
}
