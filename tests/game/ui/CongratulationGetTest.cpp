/*
 * Opens the prize-draw screen through the screen manager and checks what it takes, grants, shows
 * and plays: ShowLayer(12, 1) is the draw for 1000 coins with one prize, ShowLayer(12, 0) the draw
 * for 50 diamonds with ten. Payment, rolls and grants happen inside ShowLayer, so the balance and,
 * where the prize matters, the clock must be set before it. The rolls come from lrand48 seeded
 * with the clock's second, which lets a test choose or predict them. Loops remove the screen
 * before the next case, because draw() finds it by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/ui/RewardScreenFixture.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "ui/CongratulationGet.h"
#include "ui/ShowCastView.h"

using gametest::RewardScreenFixture;

namespace {

constexpr int64_t kSomeSecond = 1801396800;  // 2027-01-31 12:00 UTC

class CongratulationGetTest : public RewardScreenFixture {
protected:
    // Fragments in the record: first bear kind 2, second bear kind 2.
    static constexpr int kQuarnKind2 = 179;
    static constexpr int kVelboKind2 = 183;
    static constexpr const char* kAgain = "CongratulationGet/scene_gongxihuode/button/Button_2";
    static constexpr const char* kClose = "CongratulationGet/scene_gongxihuode/button/Button_1";

    // A clock second from which a screen's first roll modulo `modulo` is `row`.
    static int64_t secondRolling(long row, long modulo) {
        // Tries one seed after another with no upper limit, so `row` must lie in 0 to `modulo` -
        // 1; another value would never be matched. With modulo 8 about one second in eight fits,
        // so the search is short.
        for (int64_t s = kSomeSecond;; ++s) {
            srand48(static_cast<long>(s));
            if (lrand48() % modulo == row) return s;
        }
    }
    // The rows a screen built at second `s` rolls, `count` of them.
    static std::vector<long> rowsAt(int64_t s, long modulo, int count) {
        // One seed and then `count` rolls in a row, as the screen does for ten prizes; seeding
        // again between rolls would repeat the first value.
        srand48(static_cast<long>(s));
        std::vector<long> rows;
        for (int i = 0; i < count; ++i) rows.push_back(lrand48() % modulo);
        return rows;
    }
    // Null once the screen has left the running scene, which tests use as the sign that it closed.
    // touchable() calls through the result and needs the screen open.
    static CongratulationGet* draw() { return child<CongratulationGet>("CongratulationGet"); }
    static bool touchable() {
        // True needs both buttons enabled, so a false result says that at least one is locked, not
        // that both are.
        return draw()->getm_pCloseBtn()->isTouchEnabled() && draw()->getm_pAgainBtn()->isTouchEnabled();
    }
};

}  // namespace

// A profile callback records the coin balance during the draw. Starting from exactly 1000, the
// first value heard must be 0, which puts the payment before the grant; for row 3 the record then
// ends at 1000 - 1000 + 2000 = 2000.
TEST_F(CongratulationGetTest, ACoinDrawTakesTheThousandThenGrantsTheRolledRow) {
    struct Case {
        long row;
        int offset, value;  // what the grant writes
    };
    for (const Case c : {Case{3, kCoins, 2000}, Case{6, kQuarnKind2, 3}, Case{7, kVelboKind2, 3},
                         Case{4, kDiamonds, 1}}) {
        SCOPED_TRACE(c.row);
        setBalance(1000, 0);
        profile()->m_nFragment[0] = profile()->m_nFragment[2] = 0;
        engine::Clock::setFixedTime(secondRolling(c.row, 8));
        std::vector<int> coinsHeard;
        const int id = profile()->addCallback([&coinsHeard] { coinsHeard.push_back(profile()->getCoins()); });
        screens()->ShowLayer(12, 1);
        // The lambda refers to the local coinsHeard, so it is removed ahead of the first ASSERT,
        // which returns from the test on failure and would leave the profile with a dangling
        // callback.
        profile()->removeCallback(id);
        ASSERT_FALSE(coinsHeard.empty());
        EXPECT_EQ(coinsHeard.front(), 0) << "paid before the prize";
        EXPECT_EQ(recordInt(c.offset), c.value);
        if (c.offset != kCoins) { EXPECT_EQ(recordInt(kCoins), 0); }
        EXPECT_TRUE(visible("CongratulationGet/scene_gongxihuode/ui_get_di"));
        EXPECT_FALSE(visible("CongratulationGet/scene_gongxihuode/ui_get_di1_1"));
        draw()->removeFromParent();
    }
}

TEST_F(CongratulationGetTest, TheCoinPrizesIconAndCountFollowTheTable) {
    setBalance(1000, 0);
    engine::Clock::setFixedTime(secondRolling(6, 8));
    screens()->ShowLayer(12, 1);
    auto* icon = engine::findChildAs<engine::Sprite>(running(), "CongratulationGet/scene_gongxihuode/ui_get_di/ui_get_di1_1_4/Sprite_3");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->getTexture(), nullptr);
    EXPECT_FLOAT_EQ(icon->getScale(), 0.57f);
    auto* count = engine::findChildAs<engine::TextAtlas>(running(), "CongratulationGet/scene_gongxihuode/ui_get_di/ui_get_di1_1_4/AtlasLabel_1_3");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "3");
}

TEST_F(CongratulationGetTest, ShortOfThePriceOpensThePromptAndChangesNothing) {
    struct Case {
        bool coinDraw;
        int coins, diamonds, promptType;
    };
    // Each case is one short of its price, 999 of 1000 and 49 of 50, but has enough of the other
    // currency, so a check against the wrong balance would let the draw through.
    for (const Case c : {Case{true, 999, 60, 0}, Case{false, 5000, 49, 1}}) {
        SCOPED_TRACE(c.coinDraw);
        setBalance(c.coins, c.diamonds);
        const std::string before = record();
        screens()->ShowLayer(12, c.coinDraw ? 1 : 0);
        EXPECT_EQ(record(), before);
        auto* prompt = child<ShowCastView>("ShowCastView");
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->getm_nType(), c.promptType);
        EXPECT_TRUE(touchable()) << "a refused draw leaves the buttons alone";
        prompt->removeFromParent();
        draw()->removeFromParent();
    }
}

TEST_F(CongratulationGetTest, ADiamondDrawGrantsTenRowsEachLoggedAndSavedOnce) {
    // Exactly the price: the 50 diamonds are gone before the prizes, so the final balances are the
    // plain sums of what was won.
    setBalance(0, 50);
    engine::Clock::setFixedTime(kSomeSecond);
    const std::vector<long> rows = rowsAt(kSomeSecond, 9, 10);
    // The diamond-draw table, by row: kind (4 coins, 5 diamonds, 0-3 fragments) and count.
    const int kinds[9] = {4, 4, 4, 5, 5, 0, 1, 2, 3};
    // Read with the line above: row 3 is 5 diamonds, and row 6 is 50 of fragment index 1, which is
    // checked below as Role_QN kind 3.
    const int counts[9] = {1000, 1500, 3000, 5, 10, 5, 50, 5, 50};
    int coins = 0, diamonds = 0, fragments[4] = {};
    for (long r : rows) {
        if (kinds[r] == 4) coins += counts[r];
        else if (kinds[r] == 5) diamonds += counts[r];
        else fragments[kinds[r]] += counts[r];
    }
    engine::LogCapture log;
    screens()->ShowLayer(12, 0);
    std::vector<std::string> awards, expected;
    for (const std::string& text : log.engineTexts())
        if (text.rfind("This is award : ", 0) == 0) awards.push_back(text);
    for (long r : rows) expected.push_back("This is award : " + std::to_string(r));
    EXPECT_EQ(awards, expected);
    // The frame is ended before the count, so a write made at its end is included.
    endFrame();
    EXPECT_EQ(count(log, "file is OK"), 1) << "the price and ten prizes, one action in one write";
    EXPECT_EQ(profile()->getCoins(), coins);
    EXPECT_EQ(profile()->getDiamond(), diamonds);
    EXPECT_EQ(profile()->getFragment(Role_QN, 2), fragments[0]);
    EXPECT_EQ(profile()->getFragment(Role_QN, 3), fragments[1]);
    EXPECT_EQ(profile()->getFragment(Role_VB, 2), fragments[2]);
    EXPECT_EQ(profile()->getFragment(Role_VB, 3), fragments[3]);
    ASSERT_EQ(draw()->getm_vAwards().size(), 10u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(draw()->getm_vAwards()[i].m_nKind, kinds[rows[i]]) << i;
        // Node numbers start at 1 and the awards at 0, so award 0 is in ui_get_di1_1, whose label
        // path repeats the number.
        const std::string row = "CongratulationGet/scene_gongxihuode/ui_get_di1_" + std::to_string(i + 1);
        EXPECT_TRUE(visible(row));
        auto* label = engine::findChildAs<engine::TextAtlas>(
            running(), row + "/ui_get_di1_" + std::to_string(i + 1) + "/AtlasLabel_" + std::to_string(i + 1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(counts[rows[i]]));
    }
    EXPECT_FALSE(visible("CongratulationGet/scene_gongxihuode/ui_get_di"));
}

TEST_F(CongratulationGetTest, TheButtonsAnswerAgainWhenTheRevealLetsThemGo) {
    struct Case {
        bool coinDraw;
        int framesLocked;  // frames after the payment during which the buttons take no touch
    };
    // The ten-prize reveal holds the buttons longer. Two more steps after the locked span must
    // free them: 29 + 2 for coins, 60 + 2 for diamonds.
    for (const Case c : {Case{true, 29}, Case{false, 60}}) {
        SCOPED_TRACE(c.coinDraw);
        // Enough for a second draw in either currency, so an unchanged record after the first tap
        // comes from the lock and not from a refusal.
        setBalance(10000, 500);
        screens()->ShowLayer(12, c.coinDraw ? 1 : 0);
        const std::string afterFirst = record();
        EXPECT_FALSE(touchable());
        driver.stepFrames(c.framesLocked);
        EXPECT_FALSE(touchable());
        tap(kAgain);
        EXPECT_EQ(record(), afterFirst) << "draw again before the reveal ends does nothing";
        driver.stepFrames(2);
        EXPECT_TRUE(touchable());
        tap(kAgain);
        EXPECT_NE(record(), afterFirst) << "a new roll";
        EXPECT_FALSE(touchable());
        draw()->removeFromParent();
    }
}

TEST_F(CongratulationGetTest, ARefusedDrawAgainKeepsTheLastResultAndTheButtonsTouchable) {
    setBalance(1000, 0);
    screens()->ShowLayer(12, 1);
    driver.stepFrames(40);
    // The first prize may itself have been coins, so the balance is emptied by hand to make the
    // next draw a refusal.
    profile()->m_nCoins = 0;
    const Award last = draw()->getm_CoinAward();
    tap(kAgain);
    EXPECT_NE(child("ShowCastView"), nullptr);
    EXPECT_EQ(draw()->getm_CoinAward().m_nKind, last.m_nKind);
    EXPECT_EQ(draw()->getm_CoinAward().m_nCount, last.m_nCount);
    EXPECT_TRUE(visible("CongratulationGet/scene_gongxihuode/ui_get_di"));
    EXPECT_TRUE(touchable());
}

TEST_F(CongratulationGetTest, TheBackKeyDuringARevealClosesWithThePrizesKept) {
    setBalance(0, 50);
    screens()->ShowLayer(12, 0);
    const int coins = profile()->getCoins(), diamonds = profile()->getDiamond();
    backKey();
    EXPECT_EQ(draw(), nullptr);
    // Longer than the 60 locked frames of a ten-prize reveal, so a payment left pending by the
    // closed screen would show. The prizes were granted on opening and are already in the two
    // balances compared here.
    driver.stepFrames(90);
    EXPECT_EQ(profile()->getCoins(), coins);
    EXPECT_EQ(profile()->getDiamond(), diamonds);
    audio()->clearCalls();
}

TEST_F(CongratulationGetTest, TwoScreensBuiltInOneClockSecondRollAlike) {
    setBalance(0, 100);
    // The second argument differs between the two screens, 100000 against 900000, while the clock
    // second stays the same: equal prizes show that the seed ignores the finer part.
    engine::Clock::setFixedTime(kSomeSecond, 100000);
    screens()->ShowLayer(12, 0);
    const std::vector<Award> first = draw()->getm_vAwards();
    draw()->removeFromParent();
    engine::Clock::setFixedTime(kSomeSecond, 900000);
    screens()->ShowLayer(12, 0);
    const std::vector<Award> second = draw()->getm_vAwards();
    ASSERT_EQ(first.size(), second.size());
    // Folds kind and count into one number: kind 4 with 1500 gives 41500. Counts in the diamond
    // table go up to 3000, so the factor 10000 keeps two different prizes from giving the same
    // sum.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].m_nKind * 10000 + first[i].m_nCount,
                                                             second[i].m_nKind * 10000 + second[i].m_nCount);
}

TEST_F(CongratulationGetTest, TheRevealSoundsOncePerPrize) {
    struct Case {
        bool coinDraw;
        int sounds;
    };
    for (const Case c : {Case{true, 1}, Case{false, 10}}) {
        SCOPED_TRACE(c.coinDraw);
        setBalance(1000, 50);
        audio()->clearCalls();
        screens()->ShowLayer(12, c.coinDraw ? 1 : 0);
        driver.stepFrames(90);
        const std::vector<std::string> played = effects();
        EXPECT_EQ(std::count(played.begin(), played.end(), "audio/find_item.mp3"), c.sounds);
        draw()->removeFromParent();
    }
}

TEST_F(CongratulationGetTest, ATapOnTheResultNeverReachesTheTreasureHuntsDrawsBeneath) {
    setBalance(5000, 500);
    screens()->ShowLayer(11);
    tap("TreasureHunt/scene_xunbao/button/Button_2");
    ASSERT_NE(draw(), nullptr);
    const std::string afterFirst = record();
    // Both buttons are aimed at while the result covers them. The balance would pay for further
    // draws, so an unchanged record means the taps were stopped.
    for (const char* beneath : {"TreasureHunt/scene_xunbao/button/Button_2",
                                "TreasureHunt/scene_xunbao/button/ProjectNode_1/Button_9"})
        tap(beneath);
    EXPECT_EQ(record(), afterFirst);
    EXPECT_EQ(shown(), (std::vector<std::string>{"TreasureHunt", "CongratulationGet"}));

    tap(kClose);  // locked during the reveal
    EXPECT_NE(draw(), nullptr);
    driver.stepFrames(31);
    tap(kClose);
    EXPECT_EQ(draw(), nullptr);
}
