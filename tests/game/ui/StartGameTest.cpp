/*
 * Opens the chapter briefing in a running scene, taps its controls by node path and checks the
 * screens shown, the profile and the saved record. Profile fields and rows of the level table are
 * set first, and the briefing then shows them on opening or on a later frame. A start either leads
 * to a transition whose incoming scene holds the level loader, or leaves the briefing up with one
 * prompt over it. Sounds come from the audio call log, which is cleared just before the taps a
 * test judges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/RewardScreenFixture.h"
#include "level/Test.h"
#include "engine/app/TransitionFade.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/TextAtlas.h"
#include "ui/ChapterSelect.h"
#include "ui/ChapterUpGrade.h"
#include "ui/Repair.h"
#include "ui/SelectRole.h"
#include "ui/StartGame.h"

namespace {

// Ends in a slash so the helpers and taps can append a path relative to the briefing's layout.
constexpr const char* kBrief = "StartGame/scene_ui_kaishi/";

// Adds path helpers and no state of its own, so each test starts from what the base fixture sets
// up.
class StartGameTest : public gametest::RewardScreenFixture {
protected:
    // The chapter has to be in the profile before the layer is asked for, since ShowLayer gets
    // only the layer number. The lookup's result is returned unchecked.
    StartGame* openBriefing(int chapter) {
        profile()->m_nCurChapterId = chapter;
        screens()->ShowLayer(18);
        return child<StartGame>("StartGame");
    }
    static bool shownAt(const std::string& path) { return visible(std::string(kBrief) + path); }
    static std::string atlasText(const std::string& path) { return atlasTextAt(std::string(kBrief) + path); }
    // The level loader is fading in.
    static bool levelStarts() {
        // The cast gives null while an ordinary scene is running, so this is false before the
        // transition begins and again once another scene has taken its place.
        auto* fade = dynamic_cast<engine::TransitionFade*>(running());
        // The leading :: is needed: inside a fixture the bare name Test means the GoogleTest base
        // class, not the level's class.
        return fade && fade->getInScene()->getChildrenCount() == 1 &&
               dynamic_cast<::Test*>(fade->getInScene()->getChildren()[0]) != nullptr;
    }
    // Returns a reference into the shared level table, so an assignment replaces the whole row
    // that the next briefing reads.
    static std::map<std::string, std::string>& row(int chapter) { return levelRow(chapter); }
};

}  // namespace

// Goes the whole way from the map: chapter 7 is the unlocked one, the map's button opens a
// briefing labelled 7, and the start writes 7 to the record along with the reduced energy.
TEST_F(StartGameTest, StartSpendsOneEnergyAndLoadsTheChapterChosenOnTheMap) {
    profile()->m_nUnLockChapter = 7;
    screens()->setSelectRoleLayer(SelectRole::create());
    screens()->setChapterSelectLayer(ChapterSelect::create());
    screens()->ShowLayer(9);
    tap("ChapterSelect/scene_dadiyun/button/Button_1");
    ASSERT_NE(child<StartGame>("StartGame"), nullptr);
    EXPECT_EQ(atlasText("Panel_69/AtlasLabel_12"), "7");
    // Drops the sounds of the map tap and the opening, so the list below holds just the start
    // button's.
    audio()->clearCalls();
    tap(std::string(kBrief) + "button/Button_1");
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_click.mp3"}));
    EXPECT_EQ(recordInt(kEnergy), 19);
    EXPECT_EQ(recordInt(314), 7);
    // The fade is looked for one frame after the tap, while the loader is still its incoming
    // scene. The 30 frames that follow let the change of scene run on before the test ends.
    driver.stepFrames(1);
    EXPECT_TRUE(levelStarts());
    driver.stepFrames(30);
}

TEST_F(StartGameTest, WithoutEnergyOnlyTheEnergyPurchaseOpens) {
    setBalance(0, 0, 0);
    openBriefing(3);
    // Taken after the briefing is open, so a difference could come only from the refused start.
    const std::string before = record();
    tap(std::string(kBrief) + "button/Button_1");
    EXPECT_EQ(shown(), (std::vector<std::string>{"StartGame", "AddStrength"}));
    EXPECT_EQ(record(), before);
    // Two frames are one more than a successful start needs to show its fade, so finding none
    // means that no level was started.
    driver.stepFrames(2);
    EXPECT_FALSE(levelStarts());
}

// Both current vehicles count, whichever of them is on show, and two broken ones still give a
// single prompt.
TEST_F(StartGameTest, ABrokenCurrentVehicleOfEitherBearOpensTheRepairPromptOnce) {
    struct Case {
        const char* name;
        int firstHp, secondHp;  // of 1050 and 840
        bool showSecond;
        bool prompt;
    };
    // The limit lies at one hundredth of full health: 1 % of 1050 is 10.5 and of 840 is 8.4. So 10
    // and 8 bring the prompt, while 11 and 9 let the level start.
    const Case cases[] = {
        {"first at 1 %", 10, 840, false, true},
        {"second at 1 % while the first shows", 1050, 8, false, true},
        {"first broken while the second shows", 0, 840, true, true},
        {"both", 0, 0, false, true},
        {"neither", 11, 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty scene clears away the prompt or level loader of the previous case, and the
        // frame lets the replacement happen.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        driver.stepFrames(1);
        // Renews the energy for each case, because a start without any would open the energy
        // purchase instead.
        setBalance(0, 0, 20);
        // The health values in the table sit at the limit only for these maxima, so other maxima
        // stop the test here.
        ASSERT_EQ(profile()->m_RoleInfo[0].m_nMaxHp, 1050);
        ASSERT_EQ(profile()->m_PetInfo[0].m_nMaxHp, 840);
        profile()->m_RoleInfo[0].m_nHp = c.firstHp;
        profile()->m_PetInfo[0].m_nHp = c.secondHp;
        StartGame* brief = openBriefing(2);
        if (c.showSecond) tap(std::string(kBrief) + "Velbo");
        EXPECT_EQ(brief->getm_bShowRole(), !c.showSecond);
        tap(std::string(kBrief) + "button/Button_1");
        std::vector<std::string> expected = {"StartGame"};
        if (c.prompt) expected.push_back("RepairPrompt");
        // The whole list is compared, so a second prompt for the second broken vehicle would fail.
        EXPECT_EQ(shown(), expected);
        driver.stepFrames(1);
        EXPECT_EQ(levelStarts(), !c.prompt);
        driver.stepFrames(30);
    }
}

// The two boxes work as a pair with one of them selected: tapping the selected box hands the
// selection to the other. The visible vehicle panel and its level label go with it.
TEST_F(StartGameTest, TheCheckBoxesSwitchTheShownVehicleAndItsLevel) {
    profile()->m_nCurRoleIndex = 1;
    profile()->m_nCurPetIndex = 3;  // vb_xinji, the "XJ" look
    profile()->m_RoleInfo[1].m_nLevel = 4;
    profile()->m_PetInfo[3].m_nLevel = 12;
    StartGame* brief = openBriefing(1);
    driver.stepFrames(1);
    EXPECT_TRUE(shownAt("TK"));
    EXPECT_EQ(atlasText("TK/AtlasLabel"), ".4 / 20");
    EXPECT_TRUE(brief->getm_pQuarnCheckBox()->isSelected());

    // Cleared after the opening, so the empty list at the end covers the three box taps alone.
    audio()->clearCalls();
    tap(std::string(kBrief) + "Velbo");
    driver.stepFrames(1);
    EXPECT_FALSE(brief->getm_pQuarnCheckBox()->isSelected());
    EXPECT_EQ(brief->getm_eShownRole(), Role_VB);
    EXPECT_FALSE(shownAt("TK"));
    EXPECT_TRUE(shownAt("XJ"));
    EXPECT_FALSE(shownAt("WL"));
    EXPECT_EQ(atlasText("XJ/AtlasLabel"), ".12 / 20");

    // Velbo is already selected, so this tap deselects it and brings Quarn back.
    tap(std::string(kBrief) + "Velbo");
    driver.stepFrames(1);
    EXPECT_TRUE(brief->getm_pQuarnCheckBox()->isSelected());
    EXPECT_FALSE(brief->getm_pVelboCheckBox()->isSelected());
    EXPECT_TRUE(shownAt("TK"));
    EXPECT_FALSE(shownAt("XJ"));
    tap(std::string(kBrief) + "Quarn");  // unselecting Quarn selects Velbo
    EXPECT_TRUE(brief->getm_pVelboCheckBox()->isSelected());
    EXPECT_TRUE(shownAt("XJ"));
    EXPECT_TRUE(effects().empty());
}

// Below level 20 the upgrade button shows, and at 20 the repair button takes its place. The
// briefing stays open throughout, so the change has to come from its own refresh.
TEST_F(StartGameTest, LevelTwentyOffersRepairAndTheChoiceFollowsALevelUpOnTheNextFrame) {
    profile()->m_RoleInfo[0].m_nLevel = 19;
    StartGame* brief = openBriefing(1);
    EXPECT_TRUE(brief->getm_pUpgradeBtn()->isVisible());
    EXPECT_FALSE(brief->getm_pRepairBtn()->isVisible());
    tap(std::string(kBrief) + "Node_1/ProjectNode_1/Button_9");
    auto* popup = child<ChapterUpGrade>("ChapterUpGrade");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getRoleType(), Role_QN);
    EXPECT_FALSE(popup->isFree());
    profile()->BuyRoleLv(0, 1);  // the popup's level-up
    popup->removeFromParent();
    // The purchase took level 19 to 20 in the profile. The buttons are read after a frame because
    // the briefing picks between them as it updates.
    driver.stepFrames(1);
    EXPECT_FALSE(brief->getm_pUpgradeBtn()->isVisible());
    EXPECT_TRUE(brief->getm_pRepairBtn()->isVisible());
    EXPECT_EQ(atlasText("PKC/AtlasLabel"), ".20 / 20");

    profile()->m_nCurPetIndex = 2;
    tap(std::string(kBrief) + "Velbo");
    EXPECT_TRUE(brief->getm_pUpgradeBtn()->isVisible()) << "the second bear's vehicle is at level 1";
    // Written straight into the profile with no popup involved, so the frame alone brings up the
    // repair button tapped next.
    profile()->m_PetInfo[2].m_nLevel = 20;
    driver.stepFrames(1);
    tap(std::string(kBrief) + "Node_1/btn_gift_blu_27");
    auto* repair = child<Repair>("Repair");
    ASSERT_NE(repair, nullptr);
    // The repair screen must receive the bear and vehicle on show, not the first bear's.
    EXPECT_EQ(repair->getRoleType(), Role_VB);
    EXPECT_EQ(repair->getVehicle(), 2);
}

TEST_F(StartGameTest, TheGoalPanelAndAwardPreviewFollowTheLevelRow) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> cells;
        int panel;  // 0: none
        const char* label;
        const char* text;
        bool diamondSlot;
        const char* fragmentIcon;  // null: the layout's
    };
    // Type names the goal and also the column that holds its value, so Limit_Time with 90 shows
    // panel 4 reading 90. Diamonds of 15 or 9 show the slot, while 0, x or no cell hide it. A
    // Debris name with Role2 gives the plane picture and one with Role1 the tank.
    const Case cases[] = {
        {"boss 0", {{"Type", "Rescue_Boss"}, {"Rescue_Boss", "boss_0"}, {"Diamonds", "15"}}, 1, nullptr, nullptr, true, nullptr},
        {"boss 2", {{"Type", "Rescue_Boss"}, {"Rescue_Boss", "boss_2"}}, 2, nullptr, nullptr, false, nullptr},
        {"boss 1", {{"Type", "Rescue_Boss"}, {"Rescue_Boss", "boss_1"}, {"Diamonds", "0"}}, 0, nullptr, nullptr, false, nullptr},
        {"waves", {{"Type", "Rescue_Animal_Mode"}, {"Rescue_Animal_Mode", "4"}, {"Debris", "Debris_Role2_4_WLJ"}},
         3, "AtlasLabel_47_0", "4", false, "UI/tornvale/ui_denglu/plane_big_sp.png"},
        {"time", {{"Type", "Limit_Time"}, {"Limit_Time", "90"}, {"Diamonds", "x"}}, 4, "AtlasLabel_47", "90", false, nullptr},
        {"end", {{"Type", "Reach_End"}, {"Debris", "Debris_Role1_4_ZDC"}}, 5, nullptr, nullptr, false,
         "UI/tornvale/ui_denglu/tank_big_sp.png"},
        {"kills", {{"Type", "Rescue_Animal"}, {"Rescue_Animal", "20"}, {"Diamonds", "9"}}, 6, "AtlasLabel_47_0_0", "20",
         true, nullptr},
        {"no row", {}, 0, nullptr, nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the row of the previous case, without which the last case would still find one.
        GameWorld::shared()->m_LevelInfo.erase("level9");
        if (!c.cells.empty()) row(9) = c.cells;
        // Has to exist before the briefing opens, as the message is logged during the opening.
        engine::LogCapture log;
        StartGame* brief = openBriefing(9);
        // A missing Diamonds cell is logged as empty text after the colon.
        EXPECT_TRUE(log.contains("this is diamond percent:" + (c.cells.count("Diamonds") ? c.cells.at("Diamonds") : "")));
        // Goes over all six panels, so it also proves that the others are hidden; with panel 0
        // none may show.
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(shownAt("Panel_68/LevelType" + std::to_string(k)), k == c.panel) << k;
        if (c.label) { EXPECT_EQ(atlasText("Panel_68/LevelType" + std::to_string(c.panel) + "/" + c.label), c.text); }
        EXPECT_EQ(shownAt("Panel_68/ui_level_3"), c.diamondSlot);
        auto* fragment = static_cast<engine::Sprite*>(
            engine::findChildByPath(running(), std::string(kBrief) + "Panel_68/ui_level_1/tank_small_sp"));
        EXPECT_EQ(fragment->getTextureFile(),
                  c.fragmentIcon ? c.fragmentIcon : "UI/tornvale/ui_denglu/tank_small_sp.png");
        auto* coin = static_cast<engine::Sprite*>(
            engine::findChildByPath(running(), std::string(kBrief) + "Panel_68/ui_level_2/tank_big_sp"));
        // The coin picture is the same in every case, whatever the row says.
        EXPECT_EQ(coin->getTextureFile(), "UI/tornvale/ui_denglu/ui_pic_gold0.png");
        // Taken down so that the next lookup by name finds the new briefing and not this one.
        brief->removeFromParent();
    }
}

// Covers the four pairings of guide on or off with button or key. The finger comes back on the
// guide flag alone, and the sound depends on the button alone.
TEST_F(StartGameTest, BackShowsTheMapsFingerAgainOnlyDuringTheGuide) {
    screens()->setChapterSelectLayer(ChapterSelect::create());
    engine::Node* finger = screens()->getChapterSelectLayer()->getm_pTeachFinger();
    for (bool guide : {true, false}) {
        for (bool byButton : {true, false}) {
            SCOPED_TRACE(std::string(guide ? "guide" : "no guide") + (byButton ? ", button" : ", key"));
            profile()->m_bMenuTeach = guide;
            // Hidden again on every turn, so a visible finger can only come from this closing.
            finger->setVisible(false);
            openBriefing(1);
            audio()->clearCalls();
            if (byButton)
                tap(std::string(kBrief) + "button/Button_2");
            else
                freshBackKey();
            EXPECT_EQ(child<StartGame>("StartGame"), nullptr);
            EXPECT_EQ(finger->isVisible(), guide);
            EXPECT_EQ(effects().size(), byButton ? 1u : 0u);
        }
    }
}
