/*
 * Taps the hunt's two draw buttons with the price just held and just missed. A draw that can be
 * paid opens the result screen, and one that cannot opens the purchase prompt and leaves the
 * balance alone. A profile callback records the total balance at each notification, which shows
 * the order of spend and refund.
 */
#include <gtest/gtest.h>

#include "game/ui/RewardScreenFixture.h"
#include "ui/CongratulationGet.h"
#include "ui/ShowCastView.h"

using gametest::RewardScreenFixture;

namespace {

class TreasureHuntTest : public RewardScreenFixture {};

constexpr const char* kDiamondDraw = "TreasureHunt/scene_xunbao/button/ProjectNode_1/Button_9";
constexpr const char* kCoinDraw = "TreasureHunt/scene_xunbao/button/Button_2";

}  // namespace

TEST_F(TreasureHuntTest, ADrawOpensWhenThePriceIsHeldAndThePromptWhenNot) {
    struct Case {
        const char* name;
        const char* button;
        int coins, diamonds;
        bool draws;        // else the prompt
        bool coinDraw;     // the draw's kind, or
        int promptType;    // the prompt's type
    };
    // Each refused case holds plenty of the other currency, which must not pay: 5000 coins do not
    // help with 49 diamonds.
    const Case cases[] = {
        {"50 diamonds", kDiamondDraw, 0, 50, true, false, 0},
        {"49 diamonds", kDiamondDraw, 5000, 49, false, false, 1},
        {"1000 coins", kCoinDraw, 1000, 0, true, true, 0},
        {"999 coins", kCoinDraw, 999, 500, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBalance(c.coins, c.diamonds);
        screens()->ShowLayer(11);
        EXPECT_TRUE(visible("TreasureHunt/scene_xunbao/button/ProjectNode_1/Button_9/xunbao"));
        EXPECT_FALSE(visible("TreasureHunt/scene_xunbao/button/ProjectNode_1/Button_9/LingQu"));
        // What the profile's listeners see: the trial spend and its refund, then the draw's.
        std::vector<int> heard;
        // Coins and diamonds are added up so that one number serves both buttons. With 50 diamonds
        // the second entry, after the refund, is 50 again.
        const int id = profile()->addCallback([&heard] { heard.push_back(profile()->getCoins() + profile()->getDiamond()); });
        audio()->clearCalls();
        tap(c.button);
        // The callback writes to a local list by reference, so it must be gone before that list
        // is.
        profile()->removeCallback(id);
        EXPECT_EQ(effects().front(), "audio/btn_back.mp3");
        auto* draw = child<CongratulationGet>("CongratulationGet");
        auto* prompt = child<ShowCastView>("ShowCastView");
        ASSERT_EQ(draw != nullptr, c.draws);
        ASSERT_EQ(prompt != nullptr, !c.draws);
        if (draw) {
            EXPECT_EQ(draw->getm_bCoinDraw(), c.coinDraw);
            ASSERT_GE(heard.size(), 3u);
            EXPECT_EQ(heard[1], c.coins + c.diamonds) << "the balance after the check equals the one before";
            draw->removeFromParent();
        } else {
            EXPECT_EQ(prompt->getm_nType(), c.promptType);
            // A refused draw sends no notification at all, so it does not even try the spend.
            EXPECT_TRUE(heard.empty());
            EXPECT_EQ(recordInt(kCoins), c.coins);
            EXPECT_EQ(recordInt(kDiamonds), c.diamonds);
            prompt->removeFromParent();
        }
        EXPECT_NE(child("TreasureHunt"), nullptr) << "the hunt stays beneath";
        child("TreasureHunt")->removeFromParent();
    }
}
