/*
 * Opens the shop on a chosen tab and checks its trades of diamonds for coins, the switch to the
 * coin tab and the backdrop that stops touches. A test sets the balance before opening the shop,
 * taps a trade, then reads coins and diamonds back from the saved record. A trade that cannot be
 * paid opens the ShowCastView prompt over the shop, and both have to be removed before the next
 * case.
 */
#include <gtest/gtest.h>

#include "game/ui/RewardScreenFixture.h"
#include "ui/Shop.h"
#include "ui/ShowCastView.h"

using gametest::RewardScreenFixture;

namespace {

class ShopTest : public RewardScreenFixture {
protected:
    static constexpr const char* kTrades = "Shop/scene_shop/ScrollView_4/button/";
};

}  // namespace

TEST_F(ShopTest, TheCoinTabShowsTheTradesAndATradeSwapsDiamondsForCoins) {
    // Twenty diamonds is the exact price of trade "3", so the balance ends at 0 with 6000 coins.
    setBalance(0, 20);
    screens()->CreateShop(1);
    EXPECT_TRUE(visible("Shop/scene_shop/ScrollView_4"));
    EXPECT_TRUE(visible("Shop/scene_shop/Node_1/Image_2_0"));
    EXPECT_FALSE(visible("Shop/scene_shop/Node_1/Image_3_0"));
    audio()->clearCalls();
    tap(std::string(kTrades) + "3");
    EXPECT_EQ(recordInt(kDiamonds), 0);
    EXPECT_EQ(recordInt(kCoins), 6000);
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Shop"})) << "no tip, no prompt";
}

TEST_F(ShopTest, EachTradeSpendsFirstAndAShortSpendOpensTheDiamondPromptChangingNothing) {
    struct Case {
        const char* button;
        int diamonds;
        int coinsAfter, diamondsAfter;
        bool prompt;
    };
    // The cases pay the exact price, pay with some to spare (70 - 50 leaves 20), and fall one
    // diamond short at 19 and 49.
    const Case cases[] = {
        {"3", 20, 6000, 0, false}, {"4", 50, 18000, 0, false}, {"4", 70, 18000, 20, false},
        {"3", 19, 0, 19, true},    {"4", 49, 0, 49, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.diamonds));
        setBalance(0, c.diamonds);
        screens()->CreateShop(1);
        // The whole record is kept, so a short trade is shown to change nothing at all and not
        // just the two balances.
        const std::string before = record();
        tap(std::string(kTrades) + c.button);
        EXPECT_EQ(recordInt(kCoins), c.coinsAfter);
        EXPECT_EQ(recordInt(kDiamonds), c.diamondsAfter);
        auto* prompt = child<ShowCastView>("ShowCastView");
        ASSERT_EQ(prompt != nullptr, c.prompt);
        if (c.prompt) {
            // Type 1 is the prompt whose video pays diamonds, which is what the failed trade
            // lacked.
            EXPECT_EQ(prompt->getm_nType(), 1);
            EXPECT_EQ(record(), before);
            EXPECT_EQ(shown(), (std::vector<std::string>{"Shop", "ShowCastView"})) << "the shop stays beneath";
            prompt->removeFromParent();
        }
        child("Shop")->removeFromParent();
    }
}

TEST_F(ShopTest, AnotherTabSelectsNoPanelUntilTheCoinTabWhichThenOnlyPlaysItsSound) {
    screens()->CreateShop(0);
    EXPECT_FALSE(visible("Shop/scene_shop/ScrollView_4"));
    EXPECT_TRUE(visible("Shop/scene_shop/Node_1/Image_3_0"));
    tap("Shop/scene_shop/Node_1/CoinBtn");
    EXPECT_TRUE(child<Shop>("Shop")->getm_bCoinPanel());
    EXPECT_TRUE(visible("Shop/scene_shop/ScrollView_4"));
    EXPECT_TRUE(visible("Shop/scene_shop/Node_1/Image_2_0"));

    // The coin panel is already open here, so the second tap has just its click left to do.
    audio()->clearCalls();
    tap("Shop/scene_shop/Node_1/CoinBtn");
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3"}));
    EXPECT_TRUE(visible("Shop/scene_shop/ScrollView_4"));
}

TEST_F(ShopTest, ATapOnTheDarkBackgroundDoesNothing) {
    setBalance(0, 50);
    // The catcher goes in before the shop so that it lies underneath.
    addCatcherBeneath();
    screens()->CreateShop(1);
    const std::string before = record();
    audio()->clearCalls();
    driver.tap(engine::Vec2(20, 20));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Shop"}));
    EXPECT_EQ(record(), before);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(tapsBeneath, 0);
    // This is the counter-check: the same point does hit the catcher once the shop is gone, so the
    // 0 above was the shop's doing.
    running()->getChildByName("Shop")->removeFromParent();
    driver.tap(engine::Vec2(20, 20));
    EXPECT_GT(tapsBeneath, 0) << "with the shop gone the same tap reaches beneath";
}
