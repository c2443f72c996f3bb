/*
 * Holds the save record to its layout of 350 bytes and to its behaviour when bytes or file calls
 * go wrong. Most tests start the game to get a first record, change fields or bytes, and start
 * again to see what is loaded. Values out of range are mended on loading, and missing bytes get
 * the values of a first start. A save writes a temporary file and renames it over the record, so a
 * save that fails leaves the old bytes in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <unistd.h>

#include "game/support/GameFixture.h"
#include "shell/GameWorld.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "profile/RecordStore.h"
#include "support/RecordingFileCalls.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "profile/uiData.h"

using engine::LogCapture;

namespace {

class SaveRecord : public GameFixture {
protected:
    // Asks for the instance on each use, because a pointer kept from before restartGame may no
    // longer be valid.
    uiData* profile() { return uiData::getInstance(); }

    // The profile after a restart that loads `bytes` as the record.
    uiData* loadFrom(const std::vector<unsigned char>& bytes) {
        // The bytes have to be in place before startGame, which is when the record is read.
        restartGame();
        writeRecord(bytes);
        startGame();
        return profile();
    }
};

// The first vehicle follows 4 bytes of coins, 4 of diamonds and 1 for sound. Five vehicles of 17
// bytes lead to the second bear: 9 + 5 × 17 = 94. A vehicle is four ints, for level, HP, maximum
// HP and bear, and one byte for owned.
constexpr std::size_t kFirstBear = 9;
constexpr std::size_t kSecondBear = 94;
constexpr std::size_t kVehicleBytes = 17;

}  // namespace

TEST_F(SaveRecord, FirstStartWritesTheInitialProfileAndReadsItBack) {
    ASSERT_FALSE(RecordStore::isExis(uiData::kRecordName));
    startGame();
    const std::vector<unsigned char> bytes = readRecord();
    // The size adds up from the parts: 179 bytes up to the fragments, 16 for these, 100 for 25
    // stars, and 55 from the energy to the end.
    ASSERT_EQ(bytes.size(), 350u);

    const int qnHp = profile()->getRoleHp(Role_QN, 0, 1);
    EXPECT_EQ(qnHp, 1000 + 50 * 1);  // the shipped "qn_pikache" row
    EXPECT_EQ(intAt(bytes, 0), 0);   // coins
    EXPECT_EQ(intAt(bytes, 4), 0);   // diamonds
    EXPECT_EQ(bytes[8], 1);          // sound on
    for (int bear = 0; bear < 2; ++bear) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message() << "bear " << bear << " vehicle " << i);
            // For example, vehicle 4 of the second bear starts at 94 + 17 × 4 = 162.
            const std::size_t at = (bear == 0 ? kFirstBear : kSecondBear) + kVehicleBytes * i;
            const int hp = profile()->getRoleHp(static_cast<RoleType>(bear), i, 1);
            EXPECT_EQ(intAt(bytes, at), 1);
            EXPECT_EQ(intAt(bytes, at + 4), hp);
            EXPECT_EQ(intAt(bytes, at + 8), hp);
            EXPECT_EQ(intAt(bytes, at + 12), bear);
            // On a first start each bear owns vehicle 0 and no other.
            EXPECT_EQ(bytes[at + 16], i == 0 ? 1 : 0);
        }
    }
    // Four fragment counts fill bytes 179 to 194 and the stars of 25 chapters bytes 195 to 294.
    for (std::size_t at = 179; at < 295; ++at) EXPECT_EQ(bytes[at], 0) << "fragments and stars, byte " << at;
    EXPECT_EQ(intAt(bytes, 295), 20);  // energy
    EXPECT_EQ(intAt(bytes, 299), 1);   // unlocked chapter
    EXPECT_EQ(bytes[313], 1);          // menu guide
    EXPECT_EQ(intAt(bytes, 314), 1);   // current chapter
    for (std::size_t at = 318; at < 350; ++at) EXPECT_EQ(bytes[at], 0) << "step, last claim, streak, byte " << at;

    // The second start finds the file just written, so from here on the values come from loading
    // rather than from the defaults.
    restartGame();
    startGame();
    uiData* p = profile();
    EXPECT_EQ(p->m_nCoins, 0);
    EXPECT_EQ(p->m_nDiamond, 0);
    EXPECT_TRUE(p->m_bVoice);
    EXPECT_EQ(p->m_nCurEnergy, 20);
    EXPECT_EQ(p->m_nUnLockChapter, 1);
    EXPECT_EQ(p->m_nCurChapterId, 1);
    EXPECT_TRUE(p->m_bMenuTeach);
    EXPECT_EQ(GameWorld::shared()->getm_CurTeachIndex(), Teach_Move);
    EXPECT_EQ(p->m_nGiftDay + p->m_nGiftMonth + p->m_nGiftYear + p->m_nLandDays, 0);
    EXPECT_EQ(p->m_RoleInfo[0].m_nHp, qnHp);
    EXPECT_TRUE(p->m_PetInfo[0].m_bHave);
    EXPECT_FALSE(p->m_PetInfo[1].m_bHave);
    EXPECT_EQ(readRecord(), bytes);  // loading wrote nothing
}

TEST_F(SaveRecord, FieldsLandAtTheirOffsets) {
    // A row changes one part of the profile, then names the offset and the bytes expected there.
    // roundTrips is false where loading alters the value, so that a second save cannot give the
    // same bytes.
    struct Case {
        const char* name;
        std::function<void(uiData*)> change;
        std::size_t offset;
        std::vector<unsigned char> expected;
        bool roundTrips = true;  // the loaded profile saves the same bytes again
    };
    const std::vector<Case> cases = {
        {"1234 coins, little-endian", [](uiData* p) { p->m_nCoins = 1234; }, 0, {0xD2, 0x04, 0x00, 0x00}},
        // The next two load mended (diamonds at least 0, the maximum HP of level 7).
        {"negative diamonds", [](uiData* p) { p->m_nDiamond = -2; }, 4, {0xFE, 0xFF, 0xFF, 0xFF}, false},
        {"sound off", [](uiData* p) { p->m_bVoice = false; }, 8, {0}},
        {"first bear's vehicle 2 owned", [](uiData* p) { p->m_RoleInfo[2].m_bHave = true; }, 59, {1}},
        {"second bear's vehicle 4 level", [](uiData* p) { p->m_PetInfo[4].m_nLevel = 7; }, 94 + 68, {7, 0, 0, 0}, false},
        {"fragments in file order",
         [](uiData* p) {
             // Memory groups the counts by bear and the file by kind, so the values 1, 2, 3, 4 are
             // stored as 1, 3, 2, 4.
             p->m_nFragment[0] = 1;  // first bear kind 2
             p->m_nFragment[1] = 2;  // first bear kind 3
             p->m_nFragment[2] = 3;  // second bear kind 2
             p->m_nFragment[3] = 4;  // second bear kind 3
         },
         179, {1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0}},
        {"stars of chapter 25", [](uiData* p) { p->m_nChapterStar[24] = 3; }, 195 + 96, {3, 0, 0, 0}},
        {"energy", [](uiData* p) { p->m_nCurEnergy = 7; }, 295, {7, 0, 0, 0}},
        {"unlocked chapter", [](uiData* p) { p->m_nUnLockChapter = 12; }, 299, {12, 0, 0, 0}},
        {"last reserved flag", [](uiData* p) { p->m_bReserved[9] = true; }, 312, {1}},
        {"menu guide off", [](uiData* p) { p->m_bMenuTeach = false; }, 313, {0}},
        {"current chapter", [](uiData* p) { p->m_nCurChapterId = 9; }, 314, {9, 0, 0, 0}},
        {"tutorial step", [](uiData*) { GameWorld::shared()->setm_CurTeachIndex(Teach_Skill); }, 318, {4, 0, 0, 0},
         false},
        {"last claim",
         [](uiData* p) {
             // The date is stored as day, month, year. 2025 is 0x07E9, which puts the byte E9
             // before 07.
             p->m_nGiftDay = 31;
             p->m_nGiftMonth = 1;
             p->m_nGiftYear = 2025;
         },
         322, {31, 0, 0, 0, 1, 0, 0, 0, 0xE9, 0x07, 0, 0}},
        {"streak", [](uiData* p) { p->m_nLandDays = 8; }, 334, {8, 0, 0, 0}},
        {"last reserved int", [](uiData* p) { p->m_nReserved[2] = -1; }, 346, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    startGame();
    const std::vector<unsigned char> initial = readRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the first-start record again, which the end of the previous round put back.
        restartGame();
        startGame();
        c.change(profile());
        profile()->save();
        std::vector<unsigned char> bytes = readRecord();
        ASSERT_EQ(bytes.size(), 350u);
        EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + c.offset, bytes.begin() + c.offset + c.expected.size()),
                  c.expected);
        // Nothing else moved.
        std::copy(initial.begin() + c.offset, initial.begin() + c.offset + c.expected.size(), bytes.begin() + c.offset);
        // The changed bytes have just been overwritten with their initial values, so equality of
        // the whole record proves that no byte outside the range was touched.
        EXPECT_EQ(bytes, initial);
        // And it reads back: a second save of the loaded profile gives the same bytes.
        const std::vector<unsigned char> saved = readRecord();
        restartGame();
        startGame();
        profile()->save();
        // The exceptions are values that loading replaces: -2 diamonds become 0, and a tutorial
        // saved at step 4 goes back to Teach_Move.
        if (c.roundTrips) {
            EXPECT_EQ(readRecord(), saved);
        }
        // Without this the change would still be in the record when the next case starts, and its
        // comparison with initial would fail.
        writeRecord(initial);
    }
}

TEST_F(SaveRecord, TutorialStepRestartsUnlessTheTutorialWasOver) {
    struct Case {
        int saved;
        TeachIndex loaded;
    };
    // Step 5 is the one that survives. Steps in the middle and values outside the range, such as
    // -1 and 99, both lead back to Teach_Move.
    const Case cases[] = {{5, Teach_Over}, {3, Teach_Move}, {0, Teach_Move}, {4, Teach_Move}, {-1, Teach_Move}, {99, Teach_Move}};
    startGame();
    std::vector<unsigned char> bytes = readRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        putInt(bytes, 318, c.saved);
        uiData* p = loadFrom(bytes);
        EXPECT_EQ(GameWorld::shared()->getm_CurTeachIndex(), c.loaded);
        // The number from the file is kept unchanged next to the step in use, even when it is out
        // of range.
        EXPECT_EQ(p->m_nSavedTeachIndex, c.saved);
    }
}

TEST_F(SaveRecord, ShortRecordLoadsItsFieldsAndAFirstStartsValuesForTheRest) {
    startGame();
    profile()->m_nCoins = 1234;
    profile()->m_nDiamond = 56;
    profile()->m_RoleInfo[3].m_bHave = true;
    // This HP, the energy and the menu guide are set away from their first-start values, and their
    // bytes lie behind the coming cut. Finding the first-start values later shows that they do not
    // stem from this profile.
    profile()->m_PetInfo[0].m_nHp = 5;
    profile()->m_nCurEnergy = 3;
    profile()->m_bMenuTeach = false;
    profile()->save();
    std::vector<unsigned char> bytes = readRecord();
    // The cut goes through the second bear's first vehicle: its level in bytes 94 to 97 is
    // complete, while its HP in 98 to 101 is half there and counts as missing. Vehicle 3 of the
    // first bear has its owned flag at 9 + 51 + 16 = 76, before the cut.
    bytes.resize(100);

    LogCapture log;
    uiData* p = loadFrom(bytes);
    EXPECT_EQ(p->m_nCoins, 1234);
    EXPECT_EQ(p->m_nDiamond, 56);
    EXPECT_TRUE(p->m_RoleInfo[3].m_bHave);
    EXPECT_EQ(p->m_PetInfo[0].m_nLevel, 1);  // its bytes 94-97 were still there
    EXPECT_EQ(p->m_PetInfo[0].m_nHp, p->getRoleHp(Role_VB, 0, 1)) << "bytes 98-101 are missing: full HP";
    // A first start's values, not 0, for the fields whose bytes are missing.
    EXPECT_EQ(p->m_nCurEnergy, 20);
    EXPECT_TRUE(p->m_bMenuTeach);
    EXPECT_TRUE(p->m_bVoice);
    EXPECT_EQ(p->m_nGiftDay + p->m_nGiftMonth + p->m_nGiftYear + p->m_nLandDays, 0);
    EXPECT_EQ(p->m_nUnLockChapter, 1);
    EXPECT_EQ(p->m_nCurChapterId, 1);
    // Vehicle 0 has its level from the file, the rest of this bear comes from the defaults, and
    // both must fit together: maximum HP for level 1, full HP, the first vehicle owned.
    for (int i = 0; i < 5; ++i) {
        const RoleData& v = p->m_PetInfo[i];
        EXPECT_EQ(v.m_nLevel, 1);
        EXPECT_EQ(v.m_eRole, Role_VB);
        EXPECT_EQ(v.m_nMaxHp, p->getRoleHp(Role_VB, i, 1));
        EXPECT_EQ(v.m_nHp, v.m_nMaxHp);
        EXPECT_EQ(v.m_bHave, i == 0);
    }
    // The short file is kept under another name, so its bytes are not lost to the next save.
    EXPECT_TRUE(log.containsWarning("save record: 100 bytes, not 350: kept as [" + recordPath() + ".damaged]"));
    EXPECT_FALSE(log.contains("out of range")) << "nothing missing needed a mend";
}

// Out-of-range numbers go to the nearest bound: chapter 0 becomes 1 and chapter 26 becomes 25. The
// bear number is different: a wrong one is replaced by the bear to whose side the vehicle belongs.
TEST_F(SaveRecord, LoadedValuesThatIndexTablesAreBroughtIntoRange) {
    struct Case {
        const char* name;
        std::size_t offset;
        int stored;
        std::function<int(uiData*)> read;
        int expected;
    };
    // The bound for HP depends on another field: 1050 is the maximum of the first bear's vehicle 0
    // at level 1.
    const std::vector<Case> cases = {
        {"energy above 20", 295, 99, [](uiData* p) { return p->m_nCurEnergy; }, 20},
        {"negative energy", 295, -4, [](uiData* p) { return p->m_nCurEnergy; }, 0},
        {"chapter 0", 314, 0, [](uiData* p) { return p->m_nCurChapterId; }, 1},
        {"chapter 26", 314, 26, [](uiData* p) { return p->m_nCurChapterId; }, 25},
        {"unlocked chapter huge", 299, 1 << 30, [](uiData* p) { return p->m_nUnLockChapter; }, 25},
        {"stars 4", 195, 4, [](uiData* p) { return p->m_nChapterStar[0]; }, 3},
        {"stars -1", 199, -1, [](uiData* p) { return p->m_nChapterStar[1]; }, 0},
        {"level 0", 9, 0, [](uiData* p) { return p->m_RoleInfo[0].m_nLevel; }, 1},
        {"level 21", 9 + 17, 21, [](uiData* p) { return p->m_RoleInfo[1].m_nLevel; }, 20},
        {"HP above max", 9 + 4, 1 << 20, [](uiData* p) { return p->m_RoleInfo[0].m_nHp; }, 1050},
        {"negative HP", 94 + 4, -7, [](uiData* p) { return p->m_PetInfo[0].m_nHp; }, 0},
        {"bear 7 on the first side", 9 + 12, 7, [](uiData* p) { return static_cast<int>(p->m_RoleInfo[0].m_eRole); }, 0},
        {"bear -1 on the second side", 94 + 12, -1, [](uiData* p) { return static_cast<int>(p->m_PetInfo[0].m_eRole); }, 1},
        {"negative streak", 334, -3, [](uiData* p) { return p->m_nLandDays; }, 0},
    };
    startGame();
    const std::vector<unsigned char> initial = readRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that exactly one value is out of range and the log line
        // can be put down to it.
        std::vector<unsigned char> bytes = initial;
        putInt(bytes, c.offset, c.stored);
        // Has to exist before loadFrom, since the message is written while the record loads.
        LogCapture log;
        uiData* p = loadFrom(bytes);
        EXPECT_EQ(c.read(p), c.expected);
        EXPECT_TRUE(log.contains("out of range")) << "the fix is logged";
    }
}

TEST_F(SaveRecord, RandomBytesLoadIntoRange) {
    startGame();
    // A fixed seed gives the same bytes on each run, so a failing round can be repeated by its
    // number.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        std::vector<unsigned char> bytes(350);
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
        LogCapture quiet;
        uiData* p = loadFrom(bytes);
        EXPECT_GE(p->m_nCurEnergy, 0);
        EXPECT_LE(p->m_nCurEnergy, 20);
        EXPECT_GE(p->m_nCurChapterId, 1);
        EXPECT_LE(p->m_nCurChapterId, 25);
        EXPECT_GE(p->m_nUnLockChapter, 1);
        EXPECT_LE(p->m_nUnLockChapter, 25);
        EXPECT_GE(p->m_nLandDays, 0);
        for (int stars : p->m_nChapterStar) {
            EXPECT_GE(stars, 0);
            EXPECT_LE(stars, 3);
        }
        EXPECT_GE(p->m_nCoins, 0);
        EXPECT_GE(p->m_nDiamond, 0);
        for (int f : p->m_nFragment) EXPECT_GE(f, 0);
        // The two sides are plain arrays, so comparing the pointer with m_RoleInfo tells which
        // bear's table applies.
        for (const RoleData* side : {p->m_RoleInfo, p->m_PetInfo})
            for (int i = 0; i < 5; ++i) {
                const RoleData& v = side[i];
                EXPECT_GE(v.m_nLevel, 1);
                EXPECT_LE(v.m_nLevel, 20);
                EXPECT_TRUE(v.m_eRole == Role_QN || v.m_eRole == Role_VB);
                EXPECT_GE(v.m_nHp, 0);
                EXPECT_LE(v.m_nHp, v.m_nMaxHp);
                // The maximum HP is worked out from the mended level and not taken from the file,
                // where it could contradict the level.
                EXPECT_EQ(v.m_nMaxHp, p->getRoleHp(side == p->m_RoleInfo ? Role_QN : Role_VB, i, v.m_nLevel));
                if (i == 0) {
                    EXPECT_TRUE(v.m_bHave) << "vehicle 0 of each bear is owned";
                }
            }
        // The profile stays usable: a sign-in check on garbage dates and a save.
        p->GetTime();
        p->save();
        EXPECT_EQ(readRecord().size(), 350u);
    }
}

TEST_F(SaveRecord, SaveThatFailsHalfWayKeepsTheOldRecord) {
    startGame();
    // Puts a known record in place, which the failing save must leave as it is.
    ASSERT_TRUE(profile()->alert_coins(1234, 0, 0, 0));
    const std::vector<unsigned char> good = readRecord();
    ASSERT_EQ(intAt(good, 0), 1234);

    // A full disk: the bytes are accepted into the buffer, then the flush fails.
    const std::string temp = recordPath() + ".tmp";
    // Held by pointer so that the test can end the failing file calls halfway through with reset.
    auto calls = std::make_unique<testsupport::RecordingFileCalls>(m_writable);
    calls->failWrites(ENOSPC);
    LogCapture log;
    // The return value speaks for the change of coins and not for the save, so it is true although
    // the disk is full.
    EXPECT_TRUE(profile()->alert_coins(1, 0, 0, 0));
    endFrame();
    EXPECT_TRUE(log.contains("file is NULL"));
    EXPECT_FALSE(log.contains("file is OK"));
    EXPECT_EQ(readRecord(), good);
    EXPECT_EQ(profile()->m_nCoins, 1235) << "the profile in memory is left as it is";
    // symlink_status looks at the name itself and does not follow a link, so even a dangling link
    // would count as left behind.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp))) << "the temporary file is removed";

    // The next change saves again.
    calls.reset();
    // Clears the lines of the failed save, so the "file is OK" found below belongs to the new one.
    log.clear();
    EXPECT_TRUE(profile()->alert_coins(1, 0, 0, 0));
    endFrame();
    EXPECT_TRUE(log.contains("file is OK"));
    // 1234 + 1 + 1: the coin whose save failed was still in memory and is written along with the
    // next one.
    EXPECT_EQ(intAt(readRecord(), 0), 1236);
}

TEST_F(SaveRecord, SaveThatCannotCreateItsFileKeepsTheOldRecord) {
    startGame();
    profile()->m_nDiamond = 77;
    profile()->save();
    const std::vector<unsigned char> good = readRecord();
    const std::string temp = recordPath() + ".tmp";

    {
        SCOPED_TRACE("the temporary path is taken by a folder");
        // A folder under the temporary name makes it impossible to create the file there.
        std::filesystem::create_directory(temp);
        LogCapture log;
        profile()->m_nDiamond = 78;
        profile()->save();
        endFrame();
        EXPECT_TRUE(log.contains("file is NULL"));
        EXPECT_EQ(readRecord(), good);
        // Frees the name again, so that the second block fails for its own reason.
        std::filesystem::remove(temp);
    }
    {
        SCOPED_TRACE("the writable folder is a file");
        const std::string file = m_writable + "not-a-folder";
        std::ofstream(file) << "x";
        // With a plain file as the writable folder, no path below it can be created.
        engine::FileUtils::getInstance()->setWritablePath(file);
        LogCapture log;
        profile()->save();
        endFrame();
        EXPECT_TRUE(log.contains("file is NULL"));
        // Set back so that what follows works in the real folder again.
        engine::FileUtils::getInstance()->setWritablePath(m_writable);
        EXPECT_EQ(readRecord(), good);
    }
}

TEST_F(SaveRecord, ATemporaryNameTakenByALinkOrAnotherFileIsReplacedNeverWrittenThrough) {
    startGame();
    const std::string temp = recordPath() + ".tmp";
    // A separate folder, so the link leads out of the place where the game writes.
    const testsupport::TempFolder outsideFolder;
    const std::string& outside = outsideFolder.path();
    struct Case {
        const char* name;
        bool hardLink;  // else a symbolic link
    };
    // The two links need different checks: a symbolic link would redirect the write, while a hard
    // link shares the file's content under a second name.
    for (const Case& c : {Case{"a symbolic link to a file elsewhere", false}, Case{"a hard link to a file elsewhere", true}}) {
        SCOPED_TRACE(c.name);
        const std::string target = outside + "precious.txt";
        // Truncated and written again in each round, so the later comparison has a known text.
        std::ofstream(target, std::ios::trunc) << "not the record";
        // Both calls return 0 on success. The name is free in the second round because the first
        // save renamed its temporary file away.
        ASSERT_EQ(c.hardLink ? ::link(target.c_str(), temp.c_str()) : ::symlink(target.c_str(), temp.c_str()), 0);
        LogCapture log;
        ASSERT_TRUE(profile()->alert_coins(7, 0, 0, 0));
        endFrame();
        EXPECT_TRUE(log.contains("file is OK"));
        EXPECT_TRUE(log.contains("removed the stale [" + temp + "]"));
        // The file outside must keep its text: the save removes the name in its way and leaves
        // what that name led to.
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "not the record");
        const auto status = std::filesystem::symlink_status(recordPath());
        EXPECT_EQ(status.type(), std::filesystem::file_type::regular) << "the record is a plain file";
        // A count of 1 means that the record's content is reachable under no second name, so
        // writing to the old link cannot change it.
        EXPECT_EQ(std::filesystem::hard_link_count(recordPath()), 1u) << "and no other name's";
        // Masked to the permission bits, this is mode 0600: read and write for the owner, nothing
        // for group and others.
        EXPECT_EQ(status.permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << "the player's record is the owner's alone";
        EXPECT_EQ(intAt(readRecord(), 0), profile()->m_nCoins);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
    }
}

TEST_F(SaveRecord, ATemporaryNameTakenByAFolderFailsTheSaveAndKeepsTheRecord) {
    startGame();
    ASSERT_TRUE(profile()->alert_coins(3, 0, 0, 0));
    const std::vector<unsigned char> good = readRecord();
    const std::string temp = recordPath() + ".tmp";
    std::filesystem::create_directory(temp);  // empty: a remove() would have taken it away
    LogCapture log;
    EXPECT_TRUE(profile()->alert_coins(1, 0, 0, 0));
    endFrame();
    // The three warnings follow one failure upward: the folder in the way, the file that cannot be
    // created, the save that is given up.
    EXPECT_TRUE(log.containsWarning("[" + temp + "] is a folder"));
    EXPECT_TRUE(log.containsWarning("cannot create [" + temp + "]"));
    EXPECT_TRUE(log.containsWarning("file is NULL"));
    EXPECT_TRUE(std::filesystem::is_directory(temp)) << "what is not ours stays";
    EXPECT_EQ(readRecord(), good);
}

TEST_F(SaveRecord, RecordThatCannotBeReadKeepsDefaultsAndIsNeverSavedOver) {
    // A folder where the record should be: it exists, but reading it fails.
    std::filesystem::create_directory(recordPath());
    // Loading happens inside startGame, so the capture comes before it.
    LogCapture log;
    startGame();
    EXPECT_TRUE(log.contains("save record cannot be read"));
    EXPECT_EQ(profile()->m_nCurEnergy, 20);
    EXPECT_EQ(profile()->m_nCurChapterId, 1);

    // Even once the good record is back in place, this run's defaults never replace it.
    std::filesystem::remove(recordPath());
    // 999 coins and zeros elsewhere differ from this run's defaults, so a save over the record
    // would change it visibly.
    std::vector<unsigned char> good(350, 0);
    putInt(good, 0, 999);
    writeRecord(good);
    log.clear();
    // The coins in memory still change and the call succeeds. The failed load is remembered, and
    // the save is refused although the file could now be read.
    EXPECT_TRUE(profile()->alert_coins(5, 0, 0, 0));
    endFrame();
    EXPECT_TRUE(log.contains("save skipped"));
    EXPECT_EQ(readRecord(), good);
}

TEST_F(SaveRecord, SavesLeaveNoTemporaryFileBehind) {
    startGame();
    for (int i = 0; i < 3; ++i) profile()->alert_diamonds(1, 0, 0, 0);
    EXPECT_FALSE(std::filesystem::exists(recordPath() + ".tmp"));
    // The diamonds are the second int, at offset 4; the value 3 shows that the last of the three
    // changes reached the file.
    EXPECT_EQ(intAt(readRecord(), 4), 3);
}

TEST_F(SaveRecord, ASaveSyncsTheRecordAndThenTheFolderOfItsRename) {
    startGame();
    // Installed after startGame, so the list holds the calls of this one save and not those of the
    // first record.
    testsupport::RecordingFileCalls calls(engine::FileUtils::getInstance()->getWritablePath());
    ASSERT_TRUE(profile()->alert_coins(5, 0, 0, 0));
    endFrame();
    // The content is synced before the rename, or a crash could leave the record's name on
    // unfinished bytes. The folder is synced last, because the rename itself is an entry in it.
    // The "x" in the mode makes opening fail if the name already exists, which keeps the save from
    // writing into a file or link that is in its way.
    EXPECT_EQ(calls.calls,
              (std::vector<std::string>{"open Tornvale2D_db.tmp wbx", "write Tornvale2D_db.tmp", "sync Tornvale2D_db.tmp",
                                        "close Tornvale2D_db.tmp", "rename Tornvale2D_db.tmp Tornvale2D_db",
                                        "sync folder ./"}));

    // A folder that cannot be synced still has the new record in it: the save stands.
    calls.failFolderSync(EIO);
    LogCapture log;
    ASSERT_TRUE(profile()->alert_coins(2, 0, 0, 0));
    endFrame();
    // The failure is reported but does not undo the save: the rename has taken place, and 5 + 2 =
    // 7 coins are in the file.
    EXPECT_TRUE(log.contains("cannot sync its folder"));
    EXPECT_TRUE(log.contains("file is OK"));
    EXPECT_EQ(intAt(readRecord(), 0), 7);
}
