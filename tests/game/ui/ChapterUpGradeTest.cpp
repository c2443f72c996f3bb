/*
 * Exercises the vehicle upgrade popup: what it displays, what each purchase costs, and the single
 * free level given by the guide. Tests put levels, balances and guide flags into the profile, open
 * the popup through the manager, press its buttons and compare the profile, the saved record, the
 * sounds and the visible nodes. Some handlers are called directly, because their buttons are
 * hidden in the state under test. The popup is looked up by name on the running scene, so a null
 * result means that it has closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/UpgradeFixture.h"
#include "engine/base/Log.h"
#include "ui/ChapterUpGrade.h"

using gametest::UpgradeFixture;

namespace {

constexpr const char* kPopup = "ChapterUpGrade/scene_ui_kaishi_shengji/";

class ChapterUpGradeTest : public UpgradeFixture {
protected:
    // The popup for `bear`'s current vehicle, as the level screens open it.
    ChapterUpGrade* open(RoleType bear, std::function<void()> callback = nullptr) {
        // Anything the callback captures by reference must outlive the popup, which may run it on
        // closing.
        screens()->CreateChapterUpgrade(false, bear, std::move(callback));
        return popup();
    }
    static ChapterUpGrade* popup() { return running()->getChildByName<ChapterUpGrade>("ChapterUpGrade"); }
    // Valid only while the popup is open, since it goes through the lookup by name.
    static engine::Node* root() { return popup()->getm_pRootNode(); }
    void tapPopup(const std::string& path) { tap(kPopup + path); }
    static bool shows(const std::string& path) { return visible(root(), path); }
    // The guide at its free step.
    static void guideAtFreeStep() {
        // Both flags are set before opening; the popup then shows its free upgrade step unless the
        // free level was already given.
        profile()->m_bMenuTeach = true;
        profile()->m_bTeachFreeUpgrade = true;
    }
};

}  // namespace

TEST_F(ChapterUpGradeTest, ShowsTheBearsCurrentVehicleNowAndAtTheNextLevel) {
    // The two indexes differ so that a mix-up shows: Role_VB must use the pet index, and index 2
    // gives picture vb_3.
    profile()->m_nCurPetIndex = 2;
    profile()->m_nCurRoleIndex = 4;
    open(Role_VB);
    std::vector<std::string> names;
    for (const char* bear : {"qn", "vb"})
        for (int i = 1; i <= 5; ++i) {
            const std::string name = std::string(bear) + "_" + std::to_string(i);
            if (shows("abs/" + name)) names.push_back(name);
        }
    EXPECT_EQ(names, (std::vector<std::string>{"vb_3"}));
    // vb_zhenchaji: 1200 + 60 a level, attack 20 + 3 a level.
    EXPECT_EQ(label(root(), "Panel_2/Text_1"), "23");
    // Integer division drops the fraction: 2300 / 80 gives 28, and 126000 / 2400 below gives 52.
    EXPECT_EQ(bar(root(), "Panel_2/LoadingBar_1"), 23 * 100 / 80);
    EXPECT_EQ(label(root(), "Panel_2/Text_1_0"), "1260");
    EXPECT_EQ(bar(root(), "Panel_2/LoadingBar_2_1"), 1260 * 100 / 2400);
    // The rating is ten times the attack plus half the hit points: 23 * 10 + 1260 / 2 = 860 now,
    // and 26 * 10 + 1320 / 2 = 920 at the next level.
    EXPECT_EQ(label(root(), "Panel_2/AtlasLabel_4"), std::to_string(230 + 630));
    EXPECT_EQ(label(root(), "Panel_1/Text_1_1"), "26");
    EXPECT_EQ(label(root(), "Panel_1/Text_1_2"), "1320");
    EXPECT_EQ(bar(root(), "Panel_1/LoadingBar_2_0"), 1320 * 100 / 2400);
    EXPECT_EQ(label(root(), "Panel_1/AtlasLabel_4_0"), std::to_string(260 + 660));
    EXPECT_EQ(label(root(), "S/AtlasLabel_3_0"), "1");
    EXPECT_EQ(label(root(), "button/Button_2_0/Node_1/AtlasLabel_3"), "500");
    EXPECT_TRUE(shows("button/Button_2_0/Node_1/ui_pic_gold0_6"));
    EXPECT_FALSE(shows("button/Button_2_0/Node_1/ui_pic_diamond0_6"));
    EXPECT_FALSE(shows("ProjectNode_4"));
    EXPECT_FALSE(shows("teach_upgrade"));
    EXPECT_FALSE(shows("teach_back"));
    EXPECT_EQ(popup()->getLocalZOrder(), uiManager::kTopZOrder);
}

TEST_F(ChapterUpGradeTest, EachLevelCostsItsPriceAndTheTopLevelHidesBothPurchases) {
    struct Case {
        int level, coinsSpent, diamondsSpent;
        bool diamondIcon;  // after the press
    };
    profile()->m_nCoins = 20000;
    profile()->m_nDiamond = 500;
    open(Role_QN);
    // Prices switch from coins to diamonds at level 10. Buying from level 9 still costs 10000
    // coins, but the button then shows the diamond icon for the next price. The four purchases use
    // 10500 coins and 160 diamonds, within the starting balance.
    for (const Case c : {Case{1, 500, 0, false}, Case{9, 10000, 0, true}, Case{10, 0, 10, true}, Case{19, 0, 150, true}}) {
        SCOPED_TRACE(c.level);
        // The popup stays open through all cases and the level is changed underneath it, so a
        // frame is run before the press.
        vehicle(Role_QN, 0).m_nLevel = c.level;
        // Nearly destroyed, so that the full repair that comes with a level can be seen.
        vehicle(Role_QN, 0).m_nHp = 1;
        driver.stepFrames(1);
        const int coins = profile()->m_nCoins, diamonds = profile()->m_nDiamond;
        audio()->clearCalls();
        tapPopup("button/Button_2_0");
        EXPECT_EQ(coins - profile()->m_nCoins, c.coinsSpent);
        EXPECT_EQ(diamonds - profile()->m_nDiamond, c.diamondsSpent);
        EXPECT_EQ(vehicle(Role_QN, 0).m_nLevel, c.level + 1);
        EXPECT_EQ(vehicle(Role_QN, 0).m_nHp, profile()->getRoleHp(Role_QN, 0, c.level + 1)) << "fully repaired";
        // Field 9 of the record holds this vehicle's level, so the purchase has to reach the
        // record and not just the live data.
        EXPECT_EQ(recordInt(9), c.level + 1);
        EXPECT_EQ(shows("button/Button_2_0/Node_1/ui_pic_diamond0_6"), c.diamondIcon);
        EXPECT_TRUE(shows("ProjectNode_4"));
        driver.stepSeconds(0.5f);
        EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3", "audio/upgrade.mp3"}));
        EXPECT_TRUE(shows("ProjectNode_4")) << "left visible";
    }
    EXPECT_FALSE(shows("button/Button_2_0"));
    EXPECT_FALSE(shows("ProjectNode_1"));
    EXPECT_FALSE(shows("Panel_1"));
    EXPECT_TRUE(shows("wenzi/Image_3"));
    EXPECT_EQ(bar(root(), "Panel_2/LoadingBar_1"), 100);
    EXPECT_EQ(bar(root(), "Panel_2/LoadingBar_2_1"), 100);
    // The last case reached level 20 and hid the button, so the handler is called directly to test
    // its own limit.
    popup()->CoinsUpGradeBtnEvent(nullptr, engine::Widget::TouchEventType::ENDED);
    EXPECT_EQ(vehicle(Role_QN, 0).m_nLevel, 20) << "level 20 buys nothing";
}

TEST_F(ChapterUpGradeTest, LevelTwentyForTwoHundredDiamondsFromLevelOne) {
    // Exactly the price, so the purchase must succeed and leave 0 diamonds.
    profile()->m_nDiamond = 200;
    profile()->m_nCurPetIndex = 0;
    vehicle(Role_VB, 0).m_nHp = 3;
    open(Role_VB);
    tapPopup("ProjectNode_1/Button_9");
    EXPECT_EQ(recordInt(4), 0);
    EXPECT_EQ(recordInt(94), 20);
    EXPECT_EQ(recordInt(98), 1600);
    EXPECT_EQ(recordInt(102), 1600);
    EXPECT_EQ(label(root(), "S/AtlasLabel_3_0"), "20");
    // The level label is already right after the press; the panels are checked one frame later.
    driver.stepFrames(1);
    EXPECT_FALSE(shows("ProjectNode_1"));
    EXPECT_FALSE(shows("Panel_1"));
    EXPECT_TRUE(shows("wenzi/Image_3"));
}

TEST_F(ChapterUpGradeTest, ARefusedPurchaseOpensThePromptOverThePopupAndStillSaves) {
    struct Case {
        const char* name;
        int level, coins, diamonds;
        const char* button;
        int prompt;
    };
    // Each case is one short of its price (499 of 500, 9 of 10, 199 of 200) with plenty of the
    // other currency, so only the missing one can cause the refusal. Prompt 0 stands for coins and
    // 1 for diamonds.
    const Case cases[] = {
        {"level for coins", 1, 499, 1000, "button/Button_2_0", 0},
        {"level for diamonds", 10, 100000, 9, "button/Button_2_0", 1},
        {"level 20", 1, 100000, 199, "ProjectNode_1/Button_9", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile()->m_nCoins = c.coins;
        profile()->m_nDiamond = c.diamonds;
        vehicle(Role_QN, 0).m_nLevel = c.level;
        profile()->save();
        // Taken after an explicit save, so that any difference later comes from the refused press.
        const std::string before = record();
        open(Role_QN);
        // Starts after that save and the opening, so the message found below belongs to the write
        // at the end of the frame.
        engine::LogCapture log;
        tapPopup(c.button);
        EXPECT_EQ(promptType(), c.prompt);
        EXPECT_EQ(record(), before);
        endFrame();
        EXPECT_TRUE(log.contains("file is OK"));
        ASSERT_NE(popup(), nullptr) << "the popup stays";
        engine::Node* prompt = running()->getChildByName("ShowCastView");
        EXPECT_EQ(prompt->getLocalZOrder(), uiManager::kTopZOrder);
        // Popup and prompt share the same z-order, so the order of adding decides which one is on
        // top.
        EXPECT_EQ(running()->getChildren().back(), prompt) << "above the popup, so it takes the touches";
        closePrompt();
        popup()->onBackKeyPressed();
    }
}

TEST_F(ChapterUpGradeTest, AVehicleWithoutATableRowShowsEmptyBars) {
    // Removes the table row of the Role_QN vehicle shown here; its bars must then fall to 0.
    GameWorld::shared()->m_HeroInfo.erase("qn_pikache");
    open(Role_QN);
    for (const char* b : {"Panel_2/LoadingBar_1", "Panel_2/LoadingBar_2_1", "Panel_1/LoadingBar_2", "Panel_1/LoadingBar_2_0"})
        EXPECT_EQ(bar(root(), b), 0) << b;
}

TEST_F(ChapterUpGradeTest, ClosingBeforeTheFreeLevelKeepsTheGuidesStep) {
    // Set once for both rounds: the second passes only if closing in the first left the step in
    // place.
    guideAtFreeStep();
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        int runs = 0;
        open(Role_QN, [&runs] { ++runs; });
        ASSERT_TRUE(shows("teach_upgrade"));
        audio()->clearCalls();
        engine::LogCapture log;
        if (byButton)
            tapPopup("exit");
        else
            popup()->onBackKeyPressed();
        EXPECT_EQ(popup(), nullptr);
        // The exit button clicks, while the back key closes the popup silently.
        EXPECT_EQ(effects(), byButton ? std::vector<std::string>{"audio/btn_back.mp3"} : std::vector<std::string>{});
        endFrame();
        EXPECT_TRUE(log.contains("file is OK"));
        EXPECT_EQ(runs, 0);
        EXPECT_TRUE(profile()->m_bTeachFreeUpgrade);
    }
}

TEST_F(ChapterUpGradeTest, TheGuidesFreeLevelIsGivenOnceHoweverThePopupCloses) {
    enum Way { GuideClose, ExitButton, BackKey };
    for (Way way : {GuideClose, ExitButton, BackKey}) {
        SCOPED_TRACE(way);
        // The previous round set this, and the free step would not appear again without the reset.
        profile()->m_bFreeLevelGiven = false;
        guideAtFreeStep();
        vehicle(Role_QN, 0) = RoleData{3, 10, profile()->getRoleHp(Role_QN, 0, 3), Role_QN, true};
        int runs = 0;
        open(Role_QN, [&runs] { ++runs; });
        ASSERT_TRUE(shows("teach_upgrade"));
        audio()->clearCalls();
        tapPopup("teach_upgrade/Button_2_0_0");
        EXPECT_EQ(vehicle(Role_QN, 0).m_nLevel, 4);
        EXPECT_EQ(vehicle(Role_QN, 0).m_nHp, profile()->getRoleHp(Role_QN, 0, 4));
        EXPECT_EQ(recordInt(9), 4);
        EXPECT_FALSE(shows("teach_upgrade"));
        EXPECT_TRUE(shows("teach_back"));
        EXPECT_TRUE(shows("ProjectNode_4"));
        EXPECT_FALSE(profile()->m_bTeachFreeUpgrade);
        EXPECT_TRUE(profile()->m_bFreeLevelGiven);
        // A paid upgrade has played upgrade.mp3 by this time, so the wait gives a wrong sound the
        // chance to appear.
        driver.stepSeconds(0.5f);
        EXPECT_TRUE(effects().empty()) << "no sound, no upgrade.mp3";

        switch (way) {
            case GuideClose: tapPopup("teach_back/exit_0"); break;
            case ExitButton: tapPopup("exit"); break;
            case BackKey: popup()->onBackKeyPressed(); break;
        }
        EXPECT_EQ(popup(), nullptr);
        // The callback runs once after a free level, whichever way the popup closes.
        EXPECT_EQ(runs, 1);

        // The revival prompt's guide asks again: no free level any more.
        profile()->m_bTeachFreeUpgrade = true;
        open(Role_QN, [&runs] { ++runs; });
        EXPECT_FALSE(shows("teach_upgrade"));
        // The step is hidden now, so the handler is called directly: it must refuse by itself and
        // leave level 4.
        popup()->FreeUpGradeBtnEvent(nullptr, engine::Widget::TouchEventType::ENDED);
        EXPECT_EQ(vehicle(Role_QN, 0).m_nLevel, 4);
        popup()->onBackKeyPressed();
        // Closing a popup that gave no free level does not run the callback, so the count stays at
        // 1.
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(ChapterUpGradeTest, ATapOnTheDarkBackgroundDoesNothing) {
    profile()->m_nCoins = 1000;
    addCatcherBeneath();
    open(Role_QN);
    driver.tap({60, 240});
    EXPECT_NE(popup(), nullptr);
    EXPECT_EQ(profile()->m_nCoins, 1000);
    EXPECT_EQ(vehicle(Role_QN, 0).m_nLevel, 1);
    EXPECT_EQ(tapsBeneath, 0);
    // Repeating the tap without the popup proves that the point does reach the catcher, so the
    // zero above was the popup's doing.
    popup()->removeFromParent();
    driver.tap({60, 240});
    EXPECT_GT(tapsBeneath, 0) << "with the popup gone the same tap reaches beneath";
}
