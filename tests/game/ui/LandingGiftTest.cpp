/*
 * Plays the daily sign-in board against a fixed calendar date. A test sets the last claim and
 * streak where they matter, then today's date, and then calls open(), which shows page 29 and runs
 * a frame; what the board offers follows from the days between the two dates. A tap on the claim
 * button pays, saves the date and raises the streak. Loops remove the board before the next case,
 * since nodes are looked up by path in the running scene.
 */
#include <gtest/gtest.h>

#include "game/ui/RewardScreenFixture.h"
#include "engine/platform/Clock.h"
#include "engine/ui/TextAtlas.h"
#include "ui/LandingGift.h"

using gametest::RewardScreenFixture;

namespace {

class LandingGiftTest : public RewardScreenFixture {
protected:
    static constexpr int kRoleTwoOwned = 59;  // the first bear's vehicle 2, owned flag
    static constexpr int kVelboKind2 = 183;
    // Four ints side by side, 4 bytes apart, stored day first, while lastClaim() takes the year
    // first.
    static constexpr int kGiftDay = 322, kGiftMonth = 326, kGiftYear = 330, kStreak = 334;
    static constexpr const char* kBoard = "LandingGift/scene_ui_denglu/";
    static constexpr const char* kClaim = "LandingGift/scene_ui_denglu/Node_1/ProjectNode_1/Button_9";

    static std::string at(const std::string& path) { return kBoard + path; }
    // The last claim and the streak, saved; today as the clock says.
    void lastClaim(int year, int month, int day, int streak) {
        profile()->m_nGiftYear = year;
        profile()->m_nGiftMonth = month;
        profile()->m_nGiftDay = day;
        profile()->m_nLandDays = streak;
        profile()->save();
    }
    static void today(int year, int month, int day) { engine::Clock::setFixedDate(year, month, day, 12, 0, 0); }
    static LandingGift* board() { return child<LandingGift>("LandingGift"); }
    void open() {
        screens()->ShowLayer(29);
        driver.stepFrames(1);  // the counters
    }
    static std::string counter(const char* name) {
        auto* label = engine::findChildAs<engine::TextAtlas>(running(), at(std::string("top_title/") + name));
        // A missing label gives a text that matches no number, so the comparison fails instead of
        // the test crashing on null.
        return label ? label->getString() : "missing";
    }
    // The check marks and claimed faces shown, as "0123" for days 1-4.
    static std::string marked() {
        std::string days;
        // Node numbers start at 0: a streak of 3 marks duigou_0 to duigou_2 and reads as "012".
        for (int i = 0; i < 7; ++i)
            if (visible(at("duigou_" + std::to_string(i)))) days += std::to_string(i);
        return days;
    }
};

}  // namespace

TEST_F(LandingGiftTest, TheFirstClaimPaysDayOneRecordsTheDateAndClosesASecondLater) {
    today(2027, 1, 31);
    open();
    EXPECT_TRUE(visible(kClaim));
    EXPECT_FALSE(visible(at("Node_1/btn_yilingqu_18")));
    EXPECT_TRUE(visible(at("Node_1/ProjectNode_1/Button_9/LingQu")));
    EXPECT_TRUE(visible(at("taiyangguang")));
    EXPECT_EQ(engine::findChildByPath(running(), at("taiyangguang"))->getPosition(),
              engine::findChildByPath(running(), at("1"))->getPosition());
    EXPECT_EQ(marked(), "");
    EXPECT_EQ(counter("AtlasLabel_3"), "0");
    EXPECT_EQ(counter("AtlasLabel_4"), "7");
    for (const char* hidden : {"ProjectNode_4", "all_tips_di_1", "Particle_1", "1/day2"})
        EXPECT_FALSE(visible(at(hidden))) << hidden;

    engine::LogCapture log;
    audio()->clearCalls();
    tap(kClaim);
    EXPECT_TRUE(log.contains("This is Normal Receive!"));
    EXPECT_EQ(recordInt(kCoins), 3000);
    EXPECT_EQ(recordInt(kGiftDay), 31);
    EXPECT_EQ(recordInt(kGiftMonth), 1);
    EXPECT_EQ(recordInt(kGiftYear), 2027);
    EXPECT_EQ(recordInt(kStreak), 1);
    EXPECT_FALSE(visible(kClaim));
    EXPECT_TRUE(visible(at("Node_1/btn_yilingqu_18")));
    EXPECT_FALSE(visible(at("taiyangguang")));
    EXPECT_EQ(marked(), "0");
    EXPECT_TRUE(visible(at("1/day2")));
    EXPECT_FALSE(visible(at("1/day1")));
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3"}));

    driver.stepFrames(20);
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3", "audio/tick.mp3"}));
    EXPECT_EQ(engine::findChildByPath(running(), at("duigou_0"))->getColor(), engine::Color3B(200, 200, 200));
    EXPECT_EQ(engine::findChildByPath(running(), at("1"))->getColor(), engine::Color3B(200, 200, 200));
    EXPECT_EQ(counter("AtlasLabel_3"), "1");
    // 20 + 38 = 58 steps leave the board open and 2 more close it, which brackets the end of the
    // second.
    driver.stepFrames(38);
    EXPECT_NE(board(), nullptr);
    driver.stepFrames(2);
    EXPECT_EQ(board(), nullptr) << "60 frames after the claim";
}

TEST_F(LandingGiftTest, TwoBoardsOpenAtOnceGiveTheDaysGiftOnce) {
    // The title opens the board by itself a moment after it enters; a tap on its board button
    // before that opens a second one.
    today(2027, 1, 31);
    open();
    open();
    engine::Node* button = engine::findChildByPath(running(), kClaim);
    ASSERT_NE(button, nullptr);
    // The point is worked out once as a plain value: the first tap closes a board, and the button
    // found here may go with it. Both boards have the same layout, so the point fits either.
    const engine::Vec2 centre =
        button->convertToWorldSpace(engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    driver.tap(centre);  // the board on top
    driver.stepFrames(61);
    ASSERT_NE(board(), nullptr) << "the first board is still open";
    // The lower board was opened while the gift was still unclaimed, so it must notice at the tap,
    // or before it, that the other board has paid.
    driver.tap(centre);
    driver.stepFrames(61);
    EXPECT_EQ(recordInt(kStreak), 1);
    EXPECT_EQ(recordInt(kCoins), 3000);
}

TEST_F(LandingGiftTest, WhatTheBoardOffersFollowsTheCalendarDaysSinceTheLastClaim) {
    struct Case {
        const char* name;
        int year, month, day;  // today; the last claim is 2027-01-31 with a streak of 3
        bool claimable;
        std::string marks;
        int streakShown;
    };
    // Jan 31 to Feb 1 is one day, though the day number falls from 31 to 1, so the streak of 3
    // goes on. By Feb 2 a day has been missed and it shows 0. With the clock set back to Jan 20
    // nothing is offered, but the streak stays.
    const Case cases[] = {
        {"the same day", 2027, 1, 31, false, "012", 3},
        {"the next day, a new month", 2027, 2, 1, true, "012", 3},
        {"two days later", 2027, 2, 2, true, "", 0},
        {"a new month a month later", 2027, 3, 1, true, "", 0},
        {"a clock set back", 2027, 1, 20, false, "012", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lastClaim(2027, 1, 31, 3);
        today(c.year, c.month, c.day);
        open();
        EXPECT_EQ(visible(kClaim), c.claimable);
        EXPECT_EQ(visible(at("Node_1/btn_yilingqu_18")), !c.claimable);
        EXPECT_EQ(visible(at("taiyangguang")), c.claimable);
        EXPECT_EQ(marked(), c.marks);
        EXPECT_EQ(counter("AtlasLabel_3"), std::to_string(c.streakShown));
        EXPECT_EQ(counter("AtlasLabel_4"), std::to_string(7 - c.streakShown));
        board()->removeFromParent();
    }
}

TEST_F(LandingGiftTest, EachDayOfTheCyclePaysItsReward) {
    struct Case {
        int streak;  // before the claim
        int offset, value;
    };
    // The paid day follows the streak modulo 7: 7 gives 0 and pays day one again, 13 gives 6 and
    // pays the seventh day's vehicle. The -1 is never compared, as the owned flag has its own
    // check.
    const Case cases[] = {
        {0, kCoins, 3000},   {1, kDiamonds, 10}, {2, kVelboKind2, 10}, {3, kCoins, 5000},
        {4, kDiamonds, 20},  {5, kVelboKind2, 25}, {7, kCoins, 3000},  {13, kRoleTwoOwned, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        // Streaks 2 and 5 pay into the same fragment counter, so without the reset the second
        // would read 35 instead of 25.
        profile()->m_nFragment[2] = 0;
        // Unowned, since an owned vehicle turns the seventh day's reward into coins.
        profile()->m_RoleInfo[2].m_bHave = false;
        setBalance(0, 0);
        lastClaim(2027, 12, 31, c.streak);
        today(2028, 1, 1);
        open();
        tap(kClaim);
        EXPECT_EQ(recordInt(kStreak), c.streak + 1) << "the year's turn keeps the streak";
        // The flag is checked as a single byte; recordInt would take in the bytes after it.
        if (c.offset == kRoleTwoOwned)
            EXPECT_EQ(static_cast<unsigned char>(record()[kRoleTwoOwned]), 1);
        else
            EXPECT_EQ(recordInt(c.offset), c.value);
        board()->removeFromParent();
    }
}

TEST_F(LandingGiftTest, TheSeventhClaimMarksDaySevenAndPaysTheVehicleOrCoins) {
    // The order matters: the owned round runs last and leaves 20000 coins and a streak of 7 for
    // the part after the loop.
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        setBalance(0, 0);
        profile()->m_RoleInfo[2].m_bHave = owned;
        lastClaim(2027, 2, 27, 6);
        today(2027, 2, 28);
        open();
        EXPECT_FALSE(visible(at("taiyangguang"))) << "no glow on the seventh day";
        EXPECT_TRUE(visible(kClaim));
        EXPECT_TRUE(visible(at("7/ui_login_seven_1_26")));
        EXPECT_FALSE(visible(at("7/ui_login_seven_2_1")));
        tap(kClaim);
        EXPECT_EQ(marked(), "0123456");
        EXPECT_TRUE(visible(at("7/day2")));
        EXPECT_TRUE(profile()->m_RoleInfo[2].m_bHave);
        EXPECT_EQ(static_cast<unsigned char>(record()[kRoleTwoOwned]), 1);
        EXPECT_EQ(recordInt(kCoins), owned ? 20000 : 0);
        EXPECT_EQ(recordInt(kStreak), 7);
        board()->removeFromParent();
    }
    // 2027 has no Feb 29, so Mar 1 is the day after the claim and the streak runs on. The eighth
    // claim pays day one: 20000 + 3000 = 23000.
    today(2027, 3, 1);
    open();
    EXPECT_TRUE(visible(at("7/ui_login_seven_2_1")));
    EXPECT_FALSE(visible(at("7/ui_login_seven_1_26")));
    EXPECT_EQ(marked(), "") << "the eighth claim starts a new cycle";
    EXPECT_EQ(counter("AtlasLabel_4"), "0") << "none left past the seventh";
    tap(kClaim);
    EXPECT_EQ(recordInt(kCoins), 23000);
}

TEST_F(LandingGiftTest, TheCountersFollowTheStreakEveryFrame) {
    lastClaim(2027, 2, 27, 3);
    today(2027, 2, 27);
    open();
    EXPECT_EQ(counter("AtlasLabel_3"), "3");
    EXPECT_EQ(counter("AtlasLabel_4"), "4");
    // Changed in the profile alone, with no tap and no reopening, so the new numbers must come
    // from the frame update. The remaining count stops at 0, where 7 - 9 would give -2.
    profile()->m_nLandDays = 9;
    driver.stepFrames(1);
    EXPECT_EQ(counter("AtlasLabel_3"), "9");
    EXPECT_EQ(counter("AtlasLabel_4"), "0");
}
