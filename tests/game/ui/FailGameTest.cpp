/*
 * Opens the lost-level screen through ShowGameFail and checks what it saves, shows and pays. The
 * screen takes its chapter from the profile and its goal and star limits from that chapter's row
 * in the level table, so both are prepared before it opens. Results are read from the saved
 * record, the visible nodes and the recorded platform calls. Rounds that end with the screen still
 * in the scene call leave(), as the next one is found under the same name.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/ui/RewardScreenFixture.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/ui/TextAtlas.h"
#include "ui/ChapterUpGrade.h"
#include "ui/FailGame.h"
#include "profile/uiData.h"

namespace {

constexpr const char* kFail = "FailGame/scene_ui_shibai/";

class FailGameTest : public gametest::RewardScreenFixture {
protected:
    FailGame* fail(int chapter, float heroHp = 0.f, float wingHp = 840.f) {
        profile()->m_nCurChapterId = chapter;
        screens()->ShowGameFail(heroHp, wingHp);
        return child<FailGame>("FailGame");
    }
    void leave() {
        if (engine::Node* screen = child<engine::Node>("FailGame")) screen->removeFromParent();
    }
    static bool shownAt(const std::string& path) { return visible(std::string(kFail) + path); }
    static std::string atlasText(const std::string& path) { return atlasTextAt(std::string(kFail) + path); }
    // A reference into the level table, so assigning to it replaces the whole row that the next
    // screen reads.
    static std::map<std::string, std::string>& row(int chapter) { return levelRow(chapter); }
};

}  // namespace

TEST_F(FailGameTest, BothDurabilitiesAreSavedBeforeAnyTouchAndTheAdvertIsAskedFor) {
    // The durability is cut to a whole number, not rounded: 640.7 is saved as 640. Nothing is
    // tapped first, so opening the screen must save it.
    fail(7, 0.f, 640.7f);
    EXPECT_EQ(recordInt(13), 0);
    EXPECT_EQ(recordInt(98), 640);
    EXPECT_EQ(calls("doAD"), (std::vector<std::string>{"doAD 5"}));
}

// The selection is not saved and the screens index the records with it: one outside 0-4 must
// not write past the first bear's five records (into the second bear's first).
TEST_F(FailGameTest, ASelectedVehicleOutsideTheFiveWritesNoRecord) {
    engine::LogCapture log;
    profile()->m_nCurRoleIndex = 5;
    profile()->m_nCurPetIndex = 1;
    // A marker in the second bear's first record, the place an unchecked index 5 would reach. It
    // must keep 840 while the valid selection 1 receives 640.
    profile()->m_PetInfo[0].m_nHp = 840;
    ASSERT_NE(fail(7, 300.f, 640.7f), nullptr);
    EXPECT_TRUE(log.contains("the first bear's current vehicle 5 is none of 0-4; a blank record stands in"));
    EXPECT_EQ(profile()->m_PetInfo[0].m_nHp, 840);
    EXPECT_EQ(profile()->m_PetInfo[1].m_nHp, 640);
    for (int vehicle = 0; vehicle < uiData::kVehicleCount; ++vehicle)
        EXPECT_NE(profile()->m_RoleInfo[vehicle].m_nHp, 300) << vehicle;
}

TEST_F(FailGameTest, TheShownVehicleFollowsTheChapterAndItsLevelEveryFrame) {
    profile()->m_nCurRoleIndex = 2;
    profile()->m_nCurPetIndex = 4;  // vb_weilai, the "WL" look
    // Different levels for the two bears, so the label also tells whose record it reads; 9 grows
    // to 10 and so covers the step to two digits.
    profile()->m_PetInfo[4].m_nLevel = 6;
    profile()->m_RoleInfo[2].m_nLevel = 9;
    // A chapter divisible by 3 belongs to the second bear: 3 and 24 are, while 7 leaves 1 and
    // shows the first.
    for (int chapter : {3, 24, 7}) {
        SCOPED_TRACE(chapter);
        FailGame* screen = fail(chapter);
        const bool second = chapter % 3 == 0;
        EXPECT_EQ(screen->getm_eFailRole(), second ? Role_VB : Role_QN);
        EXPECT_EQ(shownAt("Panel_1/Pet_5"), second);
        EXPECT_EQ(shownAt("Panel_1/Role_3"), !second);
        const std::string label = second ? "Panel_1/Pet_5/AtlasLabel" : "Panel_1/Role_3/AtlasLabel";
        EXPECT_EQ(atlasText(label), second ? ".6/20" : ".9/20");
        audio()->clearCalls();
        tap(std::string(kFail) + "Button_9");
        EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3"}));
        auto* popup = child<ChapterUpGrade>("ChapterUpGrade");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getRoleType(), screen->getm_eFailRole());
        if (second)
            profile()->BuyPetLv(4, 1);
        else
            profile()->BuyRoleLv(2, 1);
        popup->removeFromParent();
        // The label is refreshed by the frame update, so the bought level shows after one more
        // step.
        driver.stepFrames(1);
        EXPECT_EQ(atlasText(label), second ? ".7/20" : ".10/20");
        // Chapters 3 and 24 use the same second-bear record; without the reset the second of them
        // would start from level 7.
        if (second)
            profile()->m_PetInfo[4].m_nLevel = 6;
        else
            profile()->m_RoleInfo[2].m_nLevel = 9;
        leave();
    }
}

TEST_F(FailGameTest, TheGoalLineAndTheStarLimitsFollowTheRow) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> cells;
        int line;
        const char* goal;  // in the line's label
        const char* two;
        const char* three;
    };
    // Star cells are read by their leading digits: "12s" gives 12, while "x" and an absent cell
    // give 0. `line` is the one textOne node that may be visible, and 0 means none, as for boss_1
    // and a chapter with no row.
    const Case cases[] = {
        {"boss 1", {{"Type", "Rescue_Boss"}, {"Rescue_Boss", "boss_1"}, {"Stars_Two", "45"}, {"Stars_Three", "30"}},
         0, nullptr, "45", "30"},
        {"boss 2", {{"Type", "Rescue_Boss"}, {"Rescue_Boss", "boss_2"}}, 2, nullptr, "0", "0"},
        {"waves", {{"Type", "Rescue_Animal_Mode"}, {"Rescue_Animal_Mode", "5"}, {"Stars_Two", "12s"}}, 3, "5", "12", "0"},
        {"time", {{"Type", "Limit_Time"}, {"Limit_Time", "60"}}, 4, "60", "0", "0"},
        {"kills", {{"Type", "Rescue_Animal"}, {"Rescue_Animal", "33"}, {"Stars_Three", "x"}}, 6, "33", "0", "0"},
        {"no row", {}, 0, nullptr, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the row left by the previous case; the last case has no cells and must meet a
        // chapter without a row.
        GameWorld::shared()->m_LevelInfo.erase("level5");
        if (!c.cells.empty()) row(5) = c.cells;
        fail(5);
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(shownAt("wenzi/textOne" + std::to_string(k)), k == c.line) << k;
        if (c.goal) { EXPECT_EQ(atlasText("wenzi/textOne" + std::to_string(c.line) + "/AtlasLabel_43_1"), c.goal); }
        EXPECT_EQ(atlasText("wenzi/AtlasLabel_43"), c.two);
        EXPECT_EQ(atlasText("wenzi/AtlasLabel_43_0"), c.three);
        leave();
    }
}

TEST_F(FailGameTest, EachWatchedVideoPaysTenDiamondsWithoutASound) {
    fail(7);
    audio()->clearCalls();
    tap(std::string(kFail) + "ProjectNode_1/Button_1");
    EXPECT_EQ(calls("doVideoQX"), (std::vector<std::string>{"doVideoQX -8"}));
    videoSuccess();
    tap(std::string(kFail) + "ProjectNode_1/Button_1");
    videoSuccess();
    EXPECT_EQ(recordInt(kDiamonds), 20);
    EXPECT_EQ(calls("ShowTip"), (std::vector<std::string>{"ShowTip 10 1", "ShowTip 10 1"}));
    tap(std::string(kFail) + "ProjectNode_1/Button_1");
    videoFail();
    EXPECT_EQ(recordInt(kDiamonds), 20);
    tap(std::string(kFail) + "ProjectNode_1/Button_1");
    // The screen is gone before the video reports success, and the ten diamonds still arrive, 20 +
    // 10 = 30, so the payment must not depend on the screen being alive.
    leave();
    videoSuccess();
    EXPECT_EQ(recordInt(kDiamonds), 30);
    EXPECT_TRUE(effects().empty());
}

TEST_F(FailGameTest, AgainAndTheBackKeyBothGoToTheHubWithoutASound) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        fail(7);
        audio()->clearCalls();
        if (byButton)
            tap(std::string(kFail) + "button/Button_2_0");
        else
            freshBackKey();
        // The scene switch takes effect on the next frame; from then on the running scene is the
        // fade itself.
        driver.stepFrames(1);
        auto* fade = dynamic_cast<engine::TransitionFade*>(running());
        ASSERT_NE(fade, nullptr);
        EXPECT_NE(fade->getInScene()->getChildByName("Loading"), nullptr);
        EXPECT_TRUE(effects().empty());
        driver.stepFrames(30);
    }
}
