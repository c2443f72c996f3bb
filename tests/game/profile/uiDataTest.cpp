/*
 * Checks the player profile behind uiData::getInstance(). A test starts the game through the
 * fixture, changes the profile by a call or by setting its fields, and then looks at the getters,
 * at the listeners it registered or at the saved record. Accepted changes reach the disk at the
 * end of a frame, so tests that count saves call endFrame() first and then count the matching log
 * lines. Listeners and fields live in one shared object, so loops over several cases set or clear
 * that state themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/support/GameFixture.h"
#include "shell/GameWorld.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "profile/uiData.h"

using engine::Clock;
using engine::LogCapture;

namespace {

class Profile : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startGame();
    }
    uiData* profile() { return uiData::getInstance(); }
    int savesIn(const LogCapture& log) const {
        int n = 0;
        for (const std::string& line : log.engineTexts()) n += line == "file is OK";
        return n;
    }
};

// Both kinds of listener work the same way; the tests run over both.
struct ListenerKind {
    const char* name;
    int (uiData::*add)(const std::function<void()>&);
    void (uiData::*remove)(int);
    std::function<void(uiData*)> fire;  // an accepted change that notifies this kind
};

const ListenerKind kListenerKinds[] = {
    {"currency", &uiData::addCallback, &uiData::removeCallback, [](uiData* p) { p->alert_coins(1, 0, 0, 0); }},
    {"fragment", &uiData::addFragmentCallback, &uiData::removeFragmentCallback,
     [](uiData* p) { p->SetFragment(Role_QN, 2, 1); }},
};

}  // namespace

TEST_F(Profile, SpendOfTheWholeBalanceIsAcceptedAndOneMoreIsRefused) {
    // The balance starts at 0, so this gives exactly 300 to spend: 300 - 300 = 0 is still
    // accepted, and the next -1 would go below it.
    ASSERT_TRUE(profile()->alert_coins(300, 0, 5, 0));
    int notified = 0;
    const int id = profile()->addCallback([&] { ++notified; });
    EXPECT_TRUE(profile()->alert_coins(-300, 0, 5, 1));
    EXPECT_EQ(profile()->getCoins(), 0);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(intAt(readRecord(), 0), 0);

    const std::vector<unsigned char> before = readRecord();
    LogCapture log;
    EXPECT_FALSE(profile()->alert_coins(-1, 0, 5, 1));
    EXPECT_FALSE(profile()->alert_diamonds(-1, 0, 5, 1));
    EXPECT_EQ(profile()->getCoins(), 0);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(readRecord(), before);
    // Saves wait for the frame's end; counting before it would give 0 even if a refusal had asked
    // for one.
    endFrame();
    EXPECT_EQ(savesIn(log), 0);
    profile()->removeCallback(id);
}

TEST_F(Profile, ListenerIdsAreTheSmallestFreeOnes) {
    for (const ListenerKind& kind : kListenerKinds) {
        SCOPED_TRACE(kind.name);
        uiData* p = profile();
        auto add = [&] { return (p->*kind.add)([] {}); };
        EXPECT_EQ(add(), 1);
        EXPECT_EQ(add(), 2);
        EXPECT_EQ(add(), 3);
        (p->*kind.remove)(3);
        (p->*kind.remove)(2);
        (p->*kind.remove)(1);
        // Nothing is in use after the removals, so numbering starts at 1 again instead of going on
        // at 4.
        EXPECT_EQ(add(), 1);
        EXPECT_EQ(add(), 2);
        EXPECT_EQ(add(), 3);
        // Out of order: the gap is filled first, never an id in use.
        (p->*kind.remove)(1);
        EXPECT_EQ(add(), 1);
        (p->*kind.remove)(2);
        EXPECT_EQ(add(), 2);
        EXPECT_EQ(add(), 4);
        (p->*kind.remove)(99);  // unknown: nothing happens
        for (int id = 1; id <= 4; ++id) (p->*kind.remove)(id);
    }
}

TEST_F(Profile, EveryListenerHearsAChangeAfterRemovalsOutOfOrder) {
    for (const ListenerKind& kind : kListenerKinds) {
        SCOPED_TRACE(kind.name);
        uiData* p = profile();
        std::vector<int> heard;
        // Each callback keeps its own copy of i, which equals its id because the list starts empty
        // and ids count up from 1.
        for (int i = 1; i <= 4; ++i) (p->*kind.add)([&heard, i] { heard.push_back(i); });
        (p->*kind.remove)(1);
        (p->*kind.remove)(3);
        kind.fire(p);
        EXPECT_EQ(heard, (std::vector<int>{2, 4}));
        (p->*kind.remove)(2);
        (p->*kind.remove)(4);
    }
}

TEST_F(Profile, ListenersMayRemoveListenersWhileBeingNotified) {
    for (const ListenerKind& kind : kListenerKinds) {
        SCOPED_TRACE(kind.name);
        uiData* p = profile();
        std::vector<std::string> heard;
        // Both ids are captured by reference and read only when a change fires, by which time both
        // have been assigned.
        int second = 0;
        // The first closes itself and the screen of the second; a third joins meanwhile.
        const int first = (p->*kind.add)([&] {
            heard.push_back("first");
            (p->*kind.remove)(first);
            (p->*kind.remove)(second);
            (p->*kind.add)([&] { heard.push_back("late"); });
        });
        second = (p->*kind.add)([&] { heard.push_back("second"); });
        kind.fire(p);
        // The second listener is removed before its turn and must stay silent; the one added
        // during the round waits for the next change.
        EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
        heard.clear();
        kind.fire(p);
        // The late listener got id 1, the smallest one freed by the two removals, so removing 1
        // below empties the list.
        EXPECT_EQ(heard, (std::vector<std::string>{"late"}));
        (p->*kind.remove)(1);
    }
}

TEST_F(Profile, EnergyIsCappedAtTwentyAndNeverNegative) {
    struct Case {
        int before;
        int delta;
        bool result;
        int after;
    };
    // The result tells whether the change was accepted, not whether energy moved: 18 + 5 = 23 is
    // cut to 20 and accepted, 20 + 1 stays at 20 and is accepted, while 0 - 1 is refused.
    const Case cases[] = {{20, 1, true, 20}, {18, 5, true, 20}, {0, -1, false, 0}, {1, -1, true, 0}, {5, 0, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.delta);
        profile()->setm_nCurEnergy(c.before);
        LogCapture log;
        EXPECT_EQ(profile()->alert_role_enegry(c.delta), c.result);
        EXPECT_EQ(profile()->getm_nCurEnergy(), c.after);
        endFrame();
        // An accepted change saves once even when the value stays the same. The refused row
        // expects 0, so setting the starting energy must not ask for a save either.
        EXPECT_EQ(savesIn(log), c.result ? 1 : 0);
        if (c.result) {
            // Energy is read at byte offset 295. After a refusal the record may still hold the
            // value of the row before, so it is not compared.
            EXPECT_EQ(intAt(readRecord(), 295), c.after);
        }
    }
}

TEST_F(Profile, FragmentsByBearAndKind) {
    LogCapture log;
    EXPECT_TRUE(profile()->SetFragment(Role_QN, 3, 4));
    EXPECT_TRUE(profile()->SetFragment(Role_VB, 2, 6));
    EXPECT_EQ(profile()->getFragment(Role_QN, 3), 4);
    EXPECT_EQ(profile()->getFragment(Role_VB, 2), 6);
    EXPECT_EQ(profile()->m_nFragment[1], 4);
    EXPECT_EQ(profile()->getFragment(static_cast<RoleType>(1), 7), 0);
    EXPECT_TRUE(log.contains("RoleFragment1 = 0"));

    // A count of 4 cannot cover -5: the call is refused as a whole and does not stop at 0.
    EXPECT_FALSE(profile()->SetFragment(Role_QN, 3, -5));
    EXPECT_EQ(profile()->getFragment(Role_QN, 3), 4);

    // Another kind changes no counter but still saves and notifies.
    int notified = 0;
    const int id = profile()->addFragmentCallback([&] { ++notified; });
    log.clear();
    EXPECT_TRUE(profile()->SetFragment(Role_QN, 4, 1));
    EXPECT_EQ(notified, 1);
    endFrame();
    EXPECT_EQ(savesIn(log), 1);
    // 4 + 6 = 10: the amount given for kind 4 went into none of the four counters.
    EXPECT_EQ(profile()->m_nFragment[0] + profile()->m_nFragment[1] + profile()->m_nFragment[2] + profile()->m_nFragment[3], 10);
    profile()->removeFragmentCallback(id);
}

TEST_F(Profile, VehicleStatsTruncateTheTableValues) {
    auto& row = GameWorld::shared()->m_HeroInfo["qn_tanke"];
    row["base_hp"] = 300.7f;
    row["hp_add"] = 20.9f;
    row["base_attack"] = 10.9f;
    row["attack_add"] = 2.5f;
    row["fight_attack"] = 3.9f;
    row["fight_hp"] = 0.25f;
    // Base and step lose their fractions before the level multiplies: 300 + 3 * 20 = 360, where
    // 300.7 + 3 * 20.9 would give 363.
    EXPECT_EQ(profile()->getRoleHp(Role_QN, 1, 3), 360);
    EXPECT_EQ(profile()->getRoleAttack(Role_QN, 1, 3), 16);
    // fight_attack is cut to 3 but fight_hp keeps its fraction: 360 * 0.25 = 90, added to 16 * 3 =
    // 48, makes 138.
    EXPECT_EQ(profile()->getRoleFight(Role_QN, 1, 3), 16 * 3 + 90);
    EXPECT_EQ(profile()->getRoleHp(Role_QN, 5, 3), 0);
    EXPECT_EQ(profile()->getRoleHp(Role_QN, -1, 3), 0);
}

TEST_F(Profile, LevelUpStopsAtTwentyAndRepairsFully) {
    profile()->m_RoleInfo[2].m_nLevel = 18;
    profile()->m_RoleInfo[2].m_nHp = 3;
    // 18 + 5 = 23 is cut to 20. HP was set to 3 above so that the repair to the new maximum can be
    // seen.
    profile()->BuyRoleLv(2, 5);
    const int hp20 = profile()->getRoleHp(Role_QN, 2, 20);
    EXPECT_EQ(profile()->m_RoleInfo[2].m_nLevel, 20);
    EXPECT_EQ(profile()->m_RoleInfo[2].m_nHp, hp20);
    EXPECT_EQ(profile()->m_RoleInfo[2].m_nMaxHp, hp20);

    profile()->BuyPetLv(4, 1);
    EXPECT_EQ(profile()->m_PetInfo[4].m_nLevel, 2);
    EXPECT_EQ(profile()->m_PetInfo[4].m_nMaxHp, profile()->getRoleHp(Role_VB, 4, 2));
    profile()->BuyPetLv(7, 1);  // no such vehicle: nothing happens
}

TEST_F(Profile, PageShowingsCountOnlyPageIdsZeroToTwentyFour) {
    for (int page : {-1, 25, 31, 0, 24, 24}) profile()->addUIShowTimes(page);
    EXPECT_EQ(profile()->getUIShowTimes(0), 1);
    EXPECT_EQ(profile()->getUIShowTimes(24), 2);
    // Summing the whole array catches a page id of -1, 25 or 31 that was counted in some other
    // slot.
    int total = 0;
    for (int n : profile()->m_nUIShowTimes) total += n;
    EXPECT_EQ(total, 3);
}

TEST_F(Profile, SignInComparesCalendarDays) {
    struct Date {
        int year, month, day;
    };
    struct Case {
        const char* name;
        Date lastClaim;
        Date today;
        bool claimable;
        int streakAfter;  // from a streak of 3
    };
    // A claim one day after the last keeps the streak of 3, a longer gap sets it to 0, and a day
    // that is not claimable leaves it alone. Dates that do not exist allow a claim with a streak
    // of 0.
    const Case cases[] = {
        {"next day", {2025, 6, 15}, {2025, 6, 16}, true, 3},
        {"same day", {2025, 6, 15}, {2025, 6, 15}, false, 3},
        {"two days later", {2025, 6, 15}, {2025, 6, 17}, true, 0},
        {"next month", {2025, 6, 15}, {2025, 7, 1}, true, 0},
        {"31 January then 1 February", {2025, 1, 31}, {2025, 2, 1}, true, 3},
        {"New Year's Eve then New Year", {2025, 12, 31}, {2026, 1, 1}, true, 3},
        {"leap day follows 28 February", {2024, 2, 28}, {2024, 2, 29}, true, 3},
        {"1 March after a leap day", {2024, 2, 29}, {2024, 3, 1}, true, 3},
        {"28 February to 1 March in a leap year is two days", {2024, 2, 28}, {2024, 3, 1}, true, 0},
        {"clock set back a day", {2025, 6, 15}, {2025, 6, 14}, false, 3},
        {"clock set back a year", {2025, 6, 15}, {2024, 6, 16}, false, 3},
        {"never claimed", {0, 0, 0}, {2025, 6, 15}, true, 0},
        {"impossible last claim", {2025, 13, 40}, {2025, 6, 15}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uiData* p = profile();
        p->m_nGiftYear = c.lastClaim.year;
        p->m_nGiftMonth = c.lastClaim.month;
        p->m_nGiftDay = c.lastClaim.day;
        p->m_nLandDays = 3;
        // Starts from the opposite answer, so the flag is right only if GetTime() writes it.
        p->m_bCanGetGift = !c.claimable;
        Clock::setFixedDate(c.today.year, c.today.month, c.today.day, 23, 59, 0);
        EXPECT_EQ(p->GetTime(), c.claimable);
        EXPECT_EQ(p->m_bCanGetGift, c.claimable);
        EXPECT_EQ(p->m_nLandDays, c.streakAfter);
        EXPECT_EQ(p->m_nTodayYear, c.today.year);
        EXPECT_EQ(p->m_nTodayMonth, c.today.month);
        EXPECT_EQ(p->m_nTodayDay, c.today.day);
    }
}

TEST_F(Profile, AClaimBlocksTheSameDayAndTheDaysBeforeIt) {
    uiData* p = profile();
    Clock::setFixedDate(2025, 1, 31, 9);
    ASSERT_TRUE(p->GetTime());
    p->SetGetGiftTime();
    // GetTime() keeps or resets the streak but does not raise it; the claimer adds the day itself,
    // from 0 to 1 here.
    ++p->m_nLandDays;
    EXPECT_FALSE(p->GetTime());
    Clock::setFixedDate(2025, 1, 30, 9);
    EXPECT_FALSE(p->GetTime()) << "a clock set back cannot claim again";
    Clock::setFixedDate(2025, 2, 1, 9);
    EXPECT_TRUE(p->GetTime());
    // The refused look at 30 January left the claim date and the streak as they were, so 1
    // February still follows 31 January.
    EXPECT_EQ(p->m_nLandDays, 1);
}

TEST_F(Profile, DormantHelpers) {
    uiData* p = profile();
    p->m_nCoins = 40;
    p->m_nDiamond = 3;
    EXPECT_TRUE(p->costMenoyEnough(Item_Coins, 40));
    EXPECT_FALSE(p->costMenoyEnough(Item_Diamonds, 4));
    EXPECT_FALSE(p->costMenoyEnough(static_cast<T_IitemType>(2), 0));
    EXPECT_TRUE(p->costMenoyEnough(static_cast<T_IitemType>(9), 1000));

    p->updataGameSaveData(Item_Coins, -100);
    EXPECT_EQ(p->m_nCoins, 0);
    p->m_PetInfo[3].m_bHave = true;
    p->m_PetInfo[3].m_nLevel = 6;
    p->m_nDiamond = 12;
    // Coins come first, then diamonds, then one group for each vehicle owned; pet 3 gives 19_1_6,
    // its level at the end.
    EXPECT_EQ(p->getPlayerInfo(), "2_0_0,1_12_0,11_1_1,16_1_1,19_1_6,");

    p->m_nCurChapterId = 2;
    p->m_nChapterStar[1] = 1;
    p->setChapterStar(3);
    EXPECT_EQ(p->m_nChapterStar[1], 3);
    p->m_nChapterStar[1] = 0;
    p->setChapterStar(2);
    EXPECT_EQ(p->m_nChapterStar[1], 0) << "a chapter without stars is not raised";

    EXPECT_FALSE(p->JudgeHaveAllTank());
    // Index 0 is owned from the start, which is why the loop begins at 1.
    for (int i = 1; i < 5; ++i) p->m_RoleInfo[i].m_bHave = true;
    EXPECT_TRUE(p->JudgeHaveAllTank());
}
