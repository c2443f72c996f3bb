/*
 * Opens the video offer on the retained hub and follows its ways out: a watched video pays and
 * closes it, a failed one leaves it open, and a skip replaces it with a second prompt. The test
 * answers each video request itself with videoSuccess or videoFail, so a report can also arrive
 * after the offer has gone. Type 0 is the coin offer and type 1 the diamond offer.
 */
#include <gtest/gtest.h>

#include "game/ui/RewardScreenFixture.h"
#include "ui/SelectRole.h"
#include "ui/ShowCastView.h"
#include "ui/UIForceAD.h"

using gametest::RewardScreenFixture;

namespace {

// The offer on the retained hub, as page 31 puts it.
class UIForceADTest : public RewardScreenFixture {
protected:
    void SetUp() override {
        RewardScreenFixture::SetUp();
        screens()->setSelectRoleLayer(SelectRole::create());
        screens()->ShowLayer(5);
        // The hub may open an offer of its own as it enters; the tests open theirs.
        while (UIForceAD* own = offer()) own->removeFromParent();
    }
    static constexpr const char* kPanel = "SelectRole/UIForceAD/Force_gift/Panel_1/";
    // The path starts at the hub because the offer is a child of the hub and not of the scene.
    static std::string at(const char* path) { return std::string(kPanel) + path; }
    // Null once the offer has closed, which also ends the clearing loop in SetUp.
    static UIForceAD* offer() { return screens()->getSelectRoleLayer()->getChildByName<UIForceAD>("UIForceAD"); }
};

}  // namespace

// The failure comes first, so the second tap also proves that the button works again afterwards.
// One payment of 2000 coins is expected from the two requests.
TEST_F(UIForceADTest, TheCoinOfferShowsItsPanelAndAWatchedVideoPaysAndCloses) {
    screens()->ShowLayer(31, 0);
    ASSERT_NE(offer(), nullptr);
    EXPECT_TRUE(visible(at("videoBox_jb_bg_3")));
    EXPECT_FALSE(visible(at("videoBox_zs_bg_4")));
    driver.stepFrames(20);  // the offer's entrance
    audio()->clearCalls();
    tap(at("Button2/Button_1"));
    EXPECT_EQ(calls("doVideoQX"), (std::vector<std::string>{"doVideoQX -5"}));
    videoFail();
    ASSERT_NE(offer(), nullptr) << "a failed video leaves the offer";
    tap(at("Button2/Button_1"));
    videoSuccess();
    EXPECT_EQ(recordInt(kCoins), 2000);
    EXPECT_EQ(calls("ShowTip"), (std::vector<std::string>{"ShowTip 2000 0"}));
    EXPECT_EQ(offer(), nullptr);
    EXPECT_TRUE(effects().empty()) << "neither button plays a sound";
}

TEST_F(UIForceADTest, SkippingOpensTheSecondOfferOfTheSameRewardAndCloses) {
    struct Case {
        int type;
        int promptType;
        bool coinPanel;
    };
    // The prompt's type follows the reward: 0 leads to 2 and 1 leads to 3.
    for (const Case c : {Case{0, 2, true}, Case{1, 3, false}}) {
        SCOPED_TRACE(c.type);
        screens()->ShowLayer(31, c.type);
        EXPECT_EQ(visible(at("videoBox_jb_bg_3")), c.coinPanel);
        EXPECT_EQ(visible(at("videoBox_zs_bg_4")), !c.coinPanel);
        tap(at("videoBox_jump_6"));
        EXPECT_EQ(offer(), nullptr);
        auto* prompt = child<ShowCastView>("ShowCastView");
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->getm_nType(), c.promptType);
        prompt->removeFromParent();
    }
    // Skipping must not ask for a video, neither by itself nor through the prompt it opens.
    EXPECT_TRUE(calls("doVideoQX").empty());
}

// The key and both taps must leave the offer on the hub and the hub in the running scene.
TEST_F(UIForceADTest, TheBackKeyAndTouchesOutsideItsButtonsReachNothingBeneath) {
    screens()->ShowLayer(31, 1);
    freshBackKey();
    EXPECT_EQ(shown(), (std::vector<std::string>{"SelectRole", "UIForceAD"}));
    tap("SelectRole/scene_ui_zhujiemian/exit");  // the hub's way to the title
    driver.tap(engine::Vec2(20, 20));
    EXPECT_EQ(shown(), (std::vector<std::string>{"SelectRole", "UIForceAD"}));
    EXPECT_EQ(screens()->getSelectRoleLayer()->getParent(), running());
}

// The request outlives its offer: the first report pays 10 diamonds although the offer is closed,
// and the second pays nothing, so the record stays at 10 with one tip.
TEST_F(UIForceADTest, AReportAfterTheOfferWasSkippedPaysTheOfferOnceAndTouchesNoScreen) {
    screens()->ShowLayer(31, 1);
    tap(at("Button2/Button_1"));
    tap(at("videoBox_jump_6"));
    // Lets frames pass with the offer gone before the report arrives.
    driver.stepFrames(2);
    ASSERT_EQ(offer(), nullptr);
    videoSuccess();
    videoSuccess();
    EXPECT_EQ(recordInt(kDiamonds), 10);
    EXPECT_EQ(calls("ShowTip"), (std::vector<std::string>{"ShowTip 10 1"}));
    EXPECT_NE(child("ShowCastView"), nullptr) << "the second offer has asked for nothing yet";
}
