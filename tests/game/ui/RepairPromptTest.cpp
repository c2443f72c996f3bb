/*
 * Checks the prompt that ShowLayer(16) opens before a level when a current vehicle is broken:
 * paying, paying with too few coins, and giving up. The fixture class sets both durabilities,
 * opens the prompt, and reads which of its two texts is visible. Payments are checked in the
 * profile and in the saved record, and a started level is recognised behind the fade.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/Test.h"
#include "game/ui/UpgradeFixture.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "ui/RepairPrompt.h"

using gametest::UpgradeFixture;

namespace {

constexpr const char* kPrompt = "RepairPrompt/scene_xiufutishi/";

class RepairPromptTest : public UpgradeFixture {
protected:
    // Both bears' current vehicles at `first` and `second` durability, then the prompt.
    void open(int first, int second) {
        // The durabilities have to be set before the prompt opens, as it chooses its text from
        // them. The ASSERT below ends only this helper, so the calling test runs on after a
        // failure.
        vehicle(Role_QN, 0).m_nHp = first;
        vehicle(Role_VB, 0).m_nHp = second;
        screens()->ShowLayer(16);
        ASSERT_NE(prompt(), nullptr);
    }
    static RepairPrompt* prompt() { return running()->getChildByName<RepairPrompt>("RepairPrompt"); }
    static bool firstText() { return visible(prompt()->getm_pRootNode(), "wenzi/BitmapFontLabel_3"); }
    static bool secondText() { return visible(prompt()->getm_pRootNode(), "wenzi/BitmapFontLabel_3_1"); }
    void tapPrompt(const std::string& path) { tap(kPrompt + path); }
    // The level loader behind the fade, after one frame.
    bool levelStarts() {
        // The scene change needs this frame before running() is the fade. The checks go from left
        // to right, so a missing fade gives false and not a crash. Callers step the fade on
        // afterwards.
        driver.stepFrames(1);
        auto* fade = dynamic_cast<engine::TransitionFade*>(running());
        return fade && fade->getInScene()->getChildrenCount() == 1 &&
               dynamic_cast<::Test*>(fade->getInScene()->getChildren()[0]) != nullptr;
    }
};

}  // namespace

// A maximum that is no multiple of 100 shows the rounding: a hundredth of 840 is 8.4, so 8 is
// broken and 9 is not. Zero of zero and negative durability count as broken too.
TEST(RoleDataBroken, AtMostOneHundredthOfTheMaximumIsBroken) {
    struct Case {
        int hp, maxHp;
        bool broken;
    };
    const Case cases[] = {{10, 1050, true}, {11, 1050, false}, {8, 840, true}, {9, 840, false},
                          {10, 1000, true}, {11, 1000, false}, {0, 0, true},   {-5, 1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " of " + std::to_string(c.maxHp));
        RoleData r;
        r.m_nHp = c.hp;
        r.m_nMaxHp = c.maxHp;
        EXPECT_EQ(r.isBroken(), c.broken);
    }
}

// Both vehicles are broken, yet 3000 coins cover them together and leave 0. The record has to hold
// both maxima, 1050 and 840.
TEST_F(RepairPromptTest, PayingRepairsBothBrokenVehiclesOnceAndStartsTheLevel) {
    profile()->m_nCoins = 3000;
    open(10, 8);
    EXPECT_TRUE(firstText());
    audio()->clearCalls();
    tapPrompt("Node_1/Button_2_8");
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3"}));
    EXPECT_EQ(recordInt(0), 0);
    EXPECT_EQ(recordInt(13), 1050);
    EXPECT_EQ(recordInt(98), 840);
    EXPECT_FALSE(firstText());
    EXPECT_TRUE(secondText()) << "the switched text stays through the fade";
    EXPECT_TRUE(levelStarts());
    driver.stepFrames(30);
}

// One broken vehicle costs the same 3000 as two: 5000 leaves 2000.
TEST_F(RepairPromptTest, PayingRepairsOnlyTheBrokenVehicle) {
    profile()->m_nCoins = 5000;
    open(1050, 0);
    EXPECT_TRUE(secondText());
    tapPrompt("Node_1/Button_2_8");
    EXPECT_EQ(profile()->m_nCoins, 2000);
    EXPECT_EQ(recordInt(13), 1050);
    EXPECT_EQ(recordInt(98), 840);
    EXPECT_TRUE(levelStarts());
    driver.stepFrames(30);
}

// One coin short of the price.
TEST_F(RepairPromptTest, TooFewCoinsOpensTheCoinPromptAndRepairsNothing) {
    profile()->m_nCoins = 2999;
    open(10, 8);
    // Saved first, so that the bytes compared below already hold these coins and durabilities.
    profile()->save();
    const std::string before = record();
    tapPrompt("Node_1/Button_2_8");
    EXPECT_EQ(promptType(), 0);
    EXPECT_EQ(record(), before);
    EXPECT_EQ(vehicle(Role_QN, 0).m_nHp, 10);
    EXPECT_TRUE(firstText());
    driver.stepFrames(1);
    EXPECT_EQ(prompt()->getParent(), running()) << "the prompt stays";
}

// The first tap only moves on to the second vehicle, and the next starts the level with the
// durability still at 0.
TEST_F(RepairPromptTest, GivingUpAsksForEachBrokenVehicleWithTheBackSound) {
    open(0, 0);
    audio()->clearCalls();
    tapPrompt("Node_1/Button_1_6");
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3"}));
    EXPECT_FALSE(firstText());
    EXPECT_TRUE(secondText());
    tapPrompt("Node_1/Button_1_6");
    EXPECT_EQ(vehicle(Role_QN, 0).m_nHp, 0) << "played unrepaired";
    EXPECT_TRUE(levelStarts());
    driver.stepFrames(30);
}
