/*
 * Checks the repair screen: its price, the paid and the refused repair, the bar that counts up to
 * the durability, and closing. Tests set a vehicle's record and the coins first, then open the
 * screen for a bear and an index, because the screen takes its figures from them. Results are read
 * from the labels and the bar, and from the saved record where the write matters. The bar lags
 * behind the record, so tests step time before they read its final value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/UpgradeFixture.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Log.h"
#include "ui/Repair.h"

using gametest::UpgradeFixture;

namespace {

constexpr const char* kScreen = "Repair/scene_xiufu/";

class RepairTest : public UpgradeFixture {
protected:
    // The name lookup finds a screen left open earlier just as well, so close one before opening
    // the next.
    Repair* open(RoleType bear, int index) {
        screens()->CreateRepair(bear, index);
        return screen();
    }
    static Repair* screen() { return running()->getChildByName<Repair>("Repair"); }
    static engine::Node* root() { return screen()->getm_pRootNode(); }
    void tapScreen(const std::string& path) { tap(kScreen + path); }
    // True only when all three price widgets are visible, so a false result means that at least
    // one is hidden.
    static bool priceShown() {
        return visible(root(), "wenzi/AtlasLabel_3") && visible(root(), "wenzi/BitmapFontLabel_3_1") &&
               visible(root(), "wenzi/BitmapFontLabel_3_1_0");
    }
};

}  // namespace

// With a maximum of 1000 a band is 200 wide and includes its upper end: 200 costs 2500, 201 costs
// 2000. Zero has a price of its own, 3000, and a full vehicle costs nothing.
TEST_F(RepairTest, ThePriceFollowsTheBandsOfAFifthOfTheMaximum) {
    struct Case {
        int hp, price;
    };
    const Case cases[] = {{0, 3000},    {1, 2500},    {200, 2500}, {201, 2000}, {400, 2000}, {401, 1500}, {600, 1500},
                          {601, 1000},  {800, 1000},  {801, 500},  {999, 500},  {1000, 0},   {1200, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        vehicle(Role_QN, 1) = RoleData{1, c.hp, 1000, Role_QN, true};
        open(Role_QN, 1);
        EXPECT_EQ(screen()->GetRepairCast(), c.price);
        EXPECT_EQ(label(root(), "wenzi/AtlasLabel_3"), std::to_string(c.price));
        // The full mark depends on equality with the maximum, so 1200 of 1000 does not show it
        // although its price is 0.
        EXPECT_EQ(visible(root(), "wenzi/bloodfull"), c.hp == 1000);
        EXPECT_EQ(priceShown(), c.hp != 1000) << "above the maximum the price widgets stay";
        screen()->onBackKeyPressed();
    }
}

// A fifth of 1050 is 210, so 500 lies in the third band, from 421 to 630, and costs exactly the
// 1500 coins held.
TEST_F(RepairTest, APaidRepairFillsTheRecordAndCountsOnToTheMaximum) {
    profile()->m_nCoins = 1500;
    vehicle(Role_QN, 0).m_nHp = 500;
    open(Role_QN, 0);
    EXPECT_EQ(bar(root(), "wenzi/LoadingBar_1"), 1) << "1 percent when built";
    EXPECT_EQ(label(root(), "wenzi/AtlasLabel_2"), "1050");
    // The count begins at 0 and moves 10 per frame, so 500 is reached after 50 frames.
    driver.stepSeconds(1.f);
    EXPECT_EQ(label(root(), "wenzi/AtlasLabel_1"), "500");
    // Whole-number division: 50000 / 1050 gives 47 percent.
    EXPECT_EQ(bar(root(), "wenzi/LoadingBar_1"), 500 * 100 / 1050);

    audio()->clearCalls();
    tapScreen("button/Button_2");
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3"}));
    // The record is full at once, while the label and the bar need another 55 steps from 500 to
    // 1050.
    EXPECT_EQ(recordInt(0), 0);
    EXPECT_EQ(recordInt(13), 1050);
    EXPECT_TRUE(visible(root(), "wenzi/bloodfull"));
    EXPECT_FALSE(priceShown());
    driver.stepSeconds(1.f);
    EXPECT_EQ(label(root(), "wenzi/AtlasLabel_1"), "1050");
    EXPECT_EQ(bar(root(), "wenzi/LoadingBar_1"), 100);
}

// With 1499 coins the price of 1500 is missed by one. The refusal still saves, but the bytes stay
// the same, because the profile was saved in this state before the tap.
TEST_F(RepairTest, ARefusedRepairOpensThePromptAndLeavesTheBarWhereTheRecordIs) {
    profile()->m_nCoins = 1499;
    vehicle(Role_QN, 0).m_nHp = 500;
    profile()->save();
    const std::string before = record();
    open(Role_QN, 0);
    driver.stepSeconds(1.f);
    engine::LogCapture log;
    tapScreen("button/Button_2");
    EXPECT_EQ(promptType(), 0);
    EXPECT_EQ(record(), before);
    endFrame();
    EXPECT_TRUE(log.contains("file is OK"));
    closePrompt();
    driver.stepSeconds(1.f);
    EXPECT_EQ(label(root(), "wenzi/AtlasLabel_1"), "500");
    EXPECT_EQ(bar(root(), "wenzi/LoadingBar_1"), 500 * 100 / 1050);
    EXPECT_TRUE(priceShown());
    EXPECT_EQ(screen()->getParent(), running());
}

// The step is a hundredth of the full value, cut to a whole number and at least 1. For 1050 it is
// 10, giving 105 frames, and for 50 it is 1, giving 50 frames.
TEST_F(RepairTest, TheCountUpStepsAHundredthOfTheFullValueAndStopsOnItsTarget) {
    struct Case {
        const char* name;
        float baseHp, hpAdd;
        int frames;
    };
    const Case cases[] = {
        {"1000", 950.f, 50.f, 100},
        {"1050", 1000.f, 50.f, 105},
        {"a full value below 100 steps by one", 40.f, 10.f, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At level 1 the full value is base_hp plus one hp_add, so 950 and 50 make 1000. The row
        // has to be edited before the screen opens.
        auto& row = GameWorld::shared()->m_HeroInfo["qn_tanke"];
        row["base_hp"] = c.baseHp;
        row["hp_add"] = c.hpAdd;
        const int full = static_cast<int>(c.baseHp + c.hpAdd);
        vehicle(Role_QN, 1) = RoleData{1, full, full, Role_QN, true};
        open(Role_QN, 1);
        ASSERT_EQ(screen()->getm_nFullHp(), full);
        int frames = 0;
        // The limit of 1000 frames ends the loop if the count never arrives, and the frame check
        // then fails.
        while (frames < 1000 && screen()->getm_nShownHp() < full) {
            const int before = screen()->getm_nShownHp();
            driver.stepFrames(1);
            ++frames;
            ASSERT_GT(screen()->getm_nShownHp(), before);
            ASSERT_LE(screen()->getm_nShownHp(), full);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isUpdateScheduled(screen())) << "the step stopped";
        screen()->onBackKeyPressed();
    }
}

TEST_F(RepairTest, FractionalTablesRepairToTheRecordsMaximum) {
    auto& row = GameWorld::shared()->m_HeroInfo["qn_pikache"];
    row["base_hp"] = 836.5f;
    row["hp_add"] = 40.5f;
    profile()->BuyRoleLv(0, 1);  // level 2: 836 + 2 × 40
    ASSERT_EQ(vehicle(Role_QN, 0).m_nMaxHp, 916);
    vehicle(Role_QN, 0).m_nHp = 100;
    profile()->m_nCoins = 3000;
    open(Role_QN, 0);
    EXPECT_EQ(screen()->getm_nFullHp(), 917);
    tapScreen("button/Button_2");
    EXPECT_EQ(recordInt(13), 916);
    EXPECT_EQ(recordInt(17), 916);
    EXPECT_TRUE(visible(root(), "wenzi/bloodfull"));
    driver.stepSeconds(2.f);
    EXPECT_EQ(label(root(), "wenzi/AtlasLabel_1"), "916") << "what the record holds";
}

// Without a row the full value is 0 and the bar stays at 0, but the label still counts to the 300
// in the record. The step is then 1, so this takes 300 frames, hence the long wait.
TEST_F(RepairTest, AVehicleWithoutATableRowShowsAnEmptyBar) {
    GameWorld::shared()->m_HeroInfo.erase("vb_weilai");
    vehicle(Role_VB, 4) = RoleData{1, 300, 600, Role_VB, true};
    open(Role_VB, 4);
    driver.stepSeconds(6.f);
    EXPECT_EQ(screen()->getm_nFullHp(), 0);
    EXPECT_EQ(label(root(), "wenzi/AtlasLabel_1"), "300");
    EXPECT_EQ(bar(root(), "wenzi/LoadingBar_1"), 0);
}

TEST_F(RepairTest, AFullVehicleShowsTheRisingTipAndSpendsNothing) {
    profile()->m_nCoins = 5000;
    open(Role_QN, 0);
    engine::Node* tip = at(root(), "all_tips_di_1");
    EXPECT_FALSE(tip->isVisible());
    // Ends the frame before the capture starts, so that a save still pending from the opening is
    // not mistaken for one made by the tap.
    endFrame();
    engine::LogCapture log;
    tapScreen("button/Button_2");
    driver.stepFrames(1);
    EXPECT_TRUE(tip->isVisible());
    driver.stepSeconds(0.5f);
    // Halfway the tip has risen from 257 to 330. By 1.1 seconds it is hidden and back at its
    // starting height, ready for another tap.
    EXPECT_EQ(tip->getPosition(), engine::Vec2(432, 330));
    driver.stepSeconds(0.6f);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(tip->getPosition(), engine::Vec2(432, 257));
    EXPECT_EQ(profile()->m_nCoins, 5000);
    endFrame();
    EXPECT_FALSE(log.contains("file is OK"));
}

// Both of the second bear's vehicles stand at 0, so repairing the current one instead of the
// opened one would show.
TEST_F(RepairTest, AnotherVehicleThanTheCurrentOneIsTheOneRepaired) {
    profile()->m_nCoins = 3000;
    profile()->m_nCurPetIndex = 0;
    vehicle(Role_VB, 2) = RoleData{1, 0, 1260, Role_VB, true};
    vehicle(Role_VB, 0).m_nHp = 0;
    engine::LogCapture log;
    open(Role_VB, 2);
    EXPECT_EQ(label(root(), "wenzi/AtlasLabel_3"), "3000");
    tapScreen("button/Button_2");
    EXPECT_EQ(vehicle(Role_VB, 2).m_nHp, 1260);
    EXPECT_EQ(vehicle(Role_VB, 0).m_nHp, 0);
    EXPECT_EQ(profile()->m_nCoins, 0);
    // 210 is a fifth of 1050, whereas a fifth of the repaired vehicle's 1260 would be 252.
    EXPECT_TRUE(log.contains("210.000000")) << "the log line names the first bear's current vehicle";
}

// The frame is ended once after opening and once after closing, with the capture begun in between,
// so it holds only what the close causes.
TEST_F(RepairTest, TheCloseButtonAndTheBackKeyCloseWithoutSaving) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        open(Role_QN, 0);
        endFrame();
        engine::LogCapture log;
        if (byButton)
            tapScreen("button/Button_1");
        else
            screen()->onBackKeyPressed();
        EXPECT_EQ(screen(), nullptr);
        endFrame();
        EXPECT_FALSE(log.contains("file is OK"));
    }
}
