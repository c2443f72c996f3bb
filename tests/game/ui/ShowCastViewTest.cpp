/*
 * Opens the video prompt in its four types and checks which picture and buttons show, what a
 * watched video pays and what closing without one leaves unpaid. The kTypes table holds the
 * expected outcome for each type, and two tests run through it. A tap on the video button only
 * sends a request; payment, tip and closing follow when the fixture reports success. The report
 * may arrive after the prompt has closed, so payment is also tested with no screen open.
 */
#include <gtest/gtest.h>

#include "game/ui/RewardScreenFixture.h"
#include "ui/ShowCastView.h"

using gametest::RewardScreenFixture;

namespace {

class ShowCastViewTest : public RewardScreenFixture {
protected:
    static constexpr const char* kButtons = "ShowCastView/scene_zhunbeitishi/Node_1/";
    static std::string button(const char* name) { return std::string(kButtons) + name; }
};

struct TypeCase {
    int type;
    const char* video;  // the video button shown
    const char* close;  // the close button shown
    const char* place;  // the video's call
    int coins, diamonds;
    const char* tip;
};

// Types 0 and 1 share one pair of buttons and one video call, and types 2 and 3 share the other.
// Even types pay 2000 coins and odd ones 10 diamonds. The last number of the tip tells them apart:
// 0 for coins, 1 for diamonds.
const TypeCase kTypes[] = {
    {0, "Button_4", "Button_5", "doVideoQX -4", 2000, 0, "ShowTip 2000 0"},
    {1, "Button_4", "Button_5", "doVideoQX -4", 0, 10, "ShowTip 10 1"},
    {2, "Button_2", "Button_1", "doVideoQX -5", 2000, 0, "ShowTip 2000 0"},
    {3, "Button_2", "Button_1", "doVideoQX -5", 0, 10, "ShowTip 10 1"},
};

}  // namespace

TEST_F(ShowCastViewTest, EachTypeShowsItsPictureAndItsTwoButtonsOnly) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.type);
        screens()->ShowLayer(30, c.type);
        // The picture number equals the type, and the other three pictures must be hidden.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(visible("ShowCastView/scene_zhunbeitishi/wenzi/Image_" + std::to_string(i)), i == c.type) << i;
        for (const char* b : {"Button_1", "Button_2", "Button_4", "Button_5"})
            EXPECT_EQ(visible(button(b)), std::string(b) == c.video || std::string(b) == c.close) << b;
        child("ShowCastView")->removeFromParent();
    }
}

TEST_F(ShowCastViewTest, AWatchedVideoPaysTipsAndClosesWithoutASound) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.type);
        setBalance(0, 0);
        // Recorded calls pile up, so they are cleared for each type. Otherwise the list would also
        // hold the request of the type before.
        activity.calls.clear();
        screens()->ShowLayer(30, c.type);
        // Cleared after opening, so the check for silence covers the tap, the report and the
        // closing.
        audio()->clearCalls();
        tap(button(c.video));
        EXPECT_EQ(activity.calls, (std::vector<std::string>{c.place}));
        ASSERT_NE(child("ShowCastView"), nullptr) << "open while the video runs";
        videoSuccess();
        EXPECT_EQ(recordInt(kCoins), c.coins);
        EXPECT_EQ(recordInt(kDiamonds), c.diamonds);
        EXPECT_EQ(calls("ShowTip"), (std::vector<std::string>{c.tip}));
        EXPECT_EQ(child("ShowCastView"), nullptr);
        EXPECT_TRUE(effects().empty());
    }
}

TEST_F(ShowCastViewTest, AFailedVideoPaysNothingAndTheCloseButtonsAndBackKeyPayNothing) {
    screens()->ShowLayer(30, 0);
    tap(button("Button_4"));
    videoFail();
    EXPECT_EQ(profile()->getCoins(), 0);
    ASSERT_NE(child("ShowCastView"), nullptr) << "a failed video leaves the prompt";

    audio()->clearCalls();
    // Three ways out are tried in turn: Button_5 on type 0, Button_1 on type 3 and the back key on
    // type 1. Balances are checked once at the end, because a payment by any of them would still
    // be there.
    tap(button("Button_5"));
    EXPECT_EQ(child("ShowCastView"), nullptr);
    screens()->ShowLayer(30, 3);
    tap(button("Button_1"));
    EXPECT_EQ(child("ShowCastView"), nullptr);
    screens()->ShowLayer(30, 1);
    freshBackKey();
    EXPECT_EQ(child("ShowCastView"), nullptr);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(profile()->getCoins(), 0);
    EXPECT_EQ(profile()->getDiamond(), 0);
    EXPECT_TRUE(calls("ShowTip").empty());
}

TEST_F(ShowCastViewTest, AReportAfterThePromptClosedPaysOnceAndReachesNoScreen) {
    screens()->ShowLayer(30, 1);
    tap(button("Button_4"));
    tap(button("Button_5"));
    // The frames let the removal finish, so the reports below arrive with no prompt to return to.
    driver.stepFrames(2);  // the closed prompt is gone
    ASSERT_TRUE(shown().empty());
    videoSuccess();
    // The first report uses up the pending request, so the second pays nothing: 10 diamonds and
    // one tip, not 20 and two.
    videoSuccess();
    EXPECT_EQ(recordInt(kDiamonds), 10);
    EXPECT_EQ(calls("ShowTip"), (std::vector<std::string>{"ShowTip 10 1"}));
}

TEST_F(ShowCastViewTest, ATapOnTheDarkBackgroundReachesNothingBeneath) {
    int taps = 0;
    auto* below = engine::Button::create();
    // Centred at (427, 240) with a size of 854 by 480, the button spans from (0, 0) to (854, 480),
    // so the tap at (20, 20) would hit it if the prompt let it through.
    below->setContentSize(engine::Size(854, 480));
    below->setPosition(engine::Vec2(427, 240));
    below->addTouchEventListener([&taps](engine::Ref*, engine::Widget::TouchEventType) { ++taps; });
    running()->addChild(below);
    screens()->ShowLayer(30, 0);
    driver.tap(engine::Vec2(20, 20));
    EXPECT_EQ(taps, 0);
    // The tap must not close the prompt either.
    ASSERT_NE(child("ShowCastView"), nullptr);
}
