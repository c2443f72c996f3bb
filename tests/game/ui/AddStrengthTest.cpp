/*
 * Drives the energy purchase screen by tapping its buy button and reads the outcome from the saved
 * record, the played sounds and the nodes on stage. The tests set a balance first and then show
 * layer 10. A purchase trades 5 diamonds for 1 energy up to 20, and the screen closes itself once
 * the energy is full.
 */
#include <gtest/gtest.h>

#include "game/ui/RewardScreenFixture.h"
#include "ui/ShowCastView.h"

using gametest::RewardScreenFixture;

namespace {

class AddStrengthTest : public RewardScreenFixture {};

constexpr const char* kBuy = "AddStrength/scene_buchongtili/button/goumai";

}  // namespace

TEST_F(AddStrengthTest, EachPressBuysOneEnergyForFiveDiamondsUntilTheEnergyIsFull) {
    struct Case {
        const char* name;
        int energy, diamonds;
        int presses;
        int energyAfter, diamondsAfter;
        bool open, prompt;
    };
    // From 15 energy and 100 diamonds, four presses give 19 and 80 with the screen open; the fifth
    // gives 20 and 75 and closes it.
    const Case cases[] = {
        {"19 with 5 diamonds", 19, 5, 1, 20, 0, false, false},
        {"15: four presses stay open", 15, 100, 4, 19, 80, true, false},
        {"15: the fifth closes", 15, 100, 5, 20, 75, false, false},
        {"4 diamonds", 10, 4, 1, 10, 4, true, true},
        {"already full: nothing spent", 20, 5, 1, 20, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBalance(0, c.diamonds, c.energy);
        screens()->ShowLayer(10);
        audio()->clearCalls();
        for (int i = 0; i < c.presses; ++i) tap(kBuy);
        EXPECT_EQ(recordInt(kEnergy), c.energyAfter);
        EXPECT_EQ(recordInt(kDiamonds), c.diamondsAfter);
        EXPECT_EQ(child("AddStrength") != nullptr, c.open);
        // A press sounds even when it is refused or closes the screen.
        EXPECT_EQ(effects(), std::vector<std::string>(c.presses, "audio/btn_back.mp3"));
        auto* prompt = child<ShowCastView>("ShowCastView");
        ASSERT_EQ(prompt != nullptr, c.prompt);
        if (prompt) {
            EXPECT_EQ(prompt->getm_nType(), 1);
            prompt->removeFromParent();
        }
        // A screen left open would still be on stage in the next case.
        if (engine::Node* dialog = child("AddStrength")) dialog->removeFromParent();
    }
}

TEST_F(AddStrengthTest, TheEnergyFilledWhileOpenClosesOnThePressForNothing) {
    setBalance(0, 50, 18);
    screens()->ShowLayer(10);
    // Energy goes from 18 to 20 behind the open screen, so the press must check it again before
    // charging.
    profile()->alert_role_enegry(2);  // the energy timer
    tap(kBuy);
    EXPECT_EQ(child("AddStrength"), nullptr);
    EXPECT_EQ(recordInt(kDiamonds), 50);
    EXPECT_EQ(recordInt(kEnergy), 20);
}

TEST_F(AddStrengthTest, ATapOnTheDarkBackgroundDoesNothing) {
    setBalance(0, 50, 10);
    addCatcherBeneath();
    screens()->ShowLayer(10);
    driver.tap(engine::Vec2(20, 20));
    EXPECT_NE(child("AddStrength"), nullptr);
    EXPECT_EQ(recordInt(kDiamonds), 50);
    EXPECT_EQ(tapsBeneath, 0);
    child("AddStrength")->removeFromParent();
    driver.tap(engine::Vec2(20, 20));
    EXPECT_GT(tapsBeneath, 0) << "with the screen gone the same tap reaches beneath";
}
