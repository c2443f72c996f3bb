/*
 * Runs the chapter map on a live stage, covering its paging, stars and locks, drifting clouds,
 * number labels and the buttons that lead to other screens. Tests open the map through the
 * manager, act by taps, direct handler calls or profile changes, and step frames where the map
 * needs time to react. Pages are 854 points wide, so the container's x runs from 0 on the first
 * page to -3416 on the fifth. The manager keeps the map after it leaves the stage, which is why a
 * test can still query it then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ui/RewardScreenFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"
#include "ui/ChapterSelect.h"
#include "ui/SelectRole.h"

namespace {

constexpr const char* kMap = "ChapterSelect/scene_dadiyun/";

class ChapterSelectTest : public gametest::RewardScreenFixture {
protected:
    // A fresh map as the loading screen makes it, kept by the manager and shown.
    ChapterSelect* openMap(int unlocked = 1) {
        // Set before the map is made, because the map chooses its opening page from this value.
        profile()->m_nUnLockChapter = unlocked;
        // The hub has to exist too, since the map's exits lead back to it.
        screens()->setSelectRoleLayer(SelectRole::create());
        screens()->setChapterSelectLayer(ChapterSelect::create());
        screens()->ShowLayer(9);
        return screens()->getChapterSelectLayer();
    }
    static float containerX(ChapterSelect* map) { return map->getm_pScrollView()->getInnerContainerPosition().x; }
    static bool shownAt(const std::string& path) { return visible(std::string(kMap) + path); }
    // Searches from the running scene, so it finds a node only while the map is on stage.
    static engine::Node* node(const std::string& path) {
        return engine::findChildByPath(running(), std::string(kMap) + path);
    }
};

}  // namespace

TEST_F(ChapterSelectTest, OpensOnThePageOfTheHighestUnlockedChapterWithTheMarkerOnIt) {
    struct Case {
        int unlocked;
        float x;
        bool left, right;  // the arrows after the first frame
    };
    // Chapter 1 opens at 0, chapter 6 one page on at -854 and chapter 25 four pages on at -4 * 854
    // = -3416. That fits five chapters a page: (6 - 1) / 5 = 1 and (25 - 1) / 5 = 4.
    for (const Case c : {Case{1, 0.f, false, true}, Case{6, -854.f, true, true}, Case{25, -3416.f, true, false}}) {
        SCOPED_TRACE(c.unlocked);
        ChapterSelect* map = openMap(c.unlocked);
        driver.stepFrames(1);
        EXPECT_FLOAT_EQ(containerX(map), c.x);
        engine::Button* current = map->getm_pChapterBtn(c.unlocked - 1);
        EXPECT_EQ(node("ScrollView_1/ProjectNode_6")->getPosition(), current->getPosition());
        EXPECT_TRUE(current->isHighlighted());
        EXPECT_EQ(shownAt("ProjectNode_1/Button_1"), c.left);
        EXPECT_EQ(shownAt("ProjectNode_1_0/Button_1"), c.right);
        // The target matches the container only at the two ends. For chapter 6 it reads 0 while
        // the container stands at -854, so it must not be taken for the current place.
        EXPECT_FLOAT_EQ(map->getm_fTargetX(), c.x == 0.f || c.x == -3416.f ? c.x : 0.f);
        map->removeFromParent();
        // Makes the manager let go of this map before the next case builds its own; removal from
        // the stage alone leaves it kept.
        screens()->setChapterSelectLayer(nullptr);
    }
}

TEST_F(ChapterSelectTest, APageMoveGoesTwentyFivePointsAFrameAndSnapsOnTheThirtyFifth) {
    ChapterSelect* map = openMap();
    audio()->clearCalls();
    tap(std::string(kMap) + "ProjectNode_1_0/Button_1");
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3"}));
    EXPECT_TRUE(map->getm_bMoving());
    // 34 frames of 25 points make 850, still 4 short of the page. A full 35th step would overshoot
    // to 875, so the move ends exactly on 854 instead.
    driver.stepFrames(34);
    EXPECT_FLOAT_EQ(containerX(map), -850.f);
    EXPECT_TRUE(map->getm_bMoving());
    driver.stepFrames(1);
    EXPECT_FLOAT_EQ(containerX(map), -854.f);
    EXPECT_FALSE(map->getm_bMoving());

    // A press during a move counts from where the container stands.
    tap(std::string(kMap) + "ProjectNode_1_0/Button_1");
    // Ten frames into the second move the container is at -854 - 250 = -1104. The next press aims
    // one page on from there, at -1958, and not from the interrupted move's target of -1708.
    driver.stepFrames(10);
    tap(std::string(kMap) + "ProjectNode_1_0/Button_1");
    EXPECT_FLOAT_EQ(map->getm_fTargetX(), -1104.f - 854.f);
    driver.stepFrames(60);
    EXPECT_FLOAT_EQ(containerX(map), -1958.f);
    // Going back also counts from the current place: -1958 + 854 = -1104, so the container stays
    // off the page grid.
    tap(std::string(kMap) + "ProjectNode_1/Button_1");
    driver.stepFrames(60);
    EXPECT_FLOAT_EQ(containerX(map), -1104.f);
}

TEST_F(ChapterSelectTest, TheArrowsStopAtTheEndsAndTheBackgroundTiltsWithThePage) {
    ChapterSelect* map = openMap();
    driver.stepFrames(1);
    // The left arrow is hidden on the first page, so the handler is called directly to reach its
    // own check for the end.
    map->LeftBtnEvent();
    EXPECT_FALSE(map->getm_bMoving());
    EXPECT_FLOAT_EQ(map->getm_fTargetX(), 0.f);

    map->getm_pScrollView()->setInnerContainerPosition(engine::Vec2(-1708.f, 0.f));
    driver.stepFrames(1);
    // The tilt is 4 degrees a page: two pages (-1708) give -8 and four pages (-3416) give -16.
    EXPECT_FLOAT_EQ(node("beijing/Panel_8")->getRotation(), -8.f);

    map->getm_pScrollView()->setInnerContainerPosition(engine::Vec2(-3416.f, 0.f));
    // No frame runs between placing the container and this call, so the refusal has to come from
    // the container's position and not from an arrow hidden by a later frame.
    map->RightBtnEvent();
    EXPECT_FALSE(map->getm_bMoving());
    driver.stepFrames(1);
    EXPECT_FLOAT_EQ(containerX(map), -3416.f);
    EXPECT_FLOAT_EQ(node("beijing/Panel_8")->getRotation(), -16.f);
    EXPECT_FALSE(shownAt("ProjectNode_1_0/Button_1"));
}

TEST_F(ChapterSelectTest, StarsAndLocksFollowTheProfile) {
    // Three, none and two stars cover a full, an empty and a partly filled row; with two, the
    // first and second show and the third does not.
    profile()->m_nChapterStar[0] = 3;
    profile()->m_nChapterStar[1] = 0;
    profile()->m_nChapterStar[2] = 2;
    for (bool lock : {true, false}) {
        SCOPED_TRACE(lock);
        profile()->m_bChapterLock = lock;
        ChapterSelect* map = openMap(4);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_TRUE(shownAt("ScrollView_1/Button_1/map_star_" + std::to_string(k)));
            EXPECT_FALSE(shownAt("ScrollView_1/Button_2/map_star_" + std::to_string(k)));
            EXPECT_EQ(shownAt("ScrollView_1/Button_3/map_star_" + std::to_string(k)), k <= 2);
        }
        for (int i = 0; i < ChapterSelect::kChapters; ++i) {
            SCOPED_TRACE(i + 1);
            engine::Button* button = map->getm_pChapterBtn(i);
            // With the lock on, only chapters 1 to 4 respond; with it off, every button does,
            // whatever the unlocked count.
            EXPECT_EQ(button->isEnabled(), i < 4 || !lock);
            EXPECT_EQ(button->isBright(), i < 4 || !lock);
        }
        map->removeFromParent();
        screens()->setChapterSelectLayer(nullptr);
    }
}

TEST_F(ChapterSelectTest, EachEntryAsksForTheAdvertAndPutsTheCloudsBackAtTheirPlaces) {
    ChapterSelect* map = openMap();
    const std::vector<std::string> clouds = {"yunceng/yunceng_middle_1", "yunceng/yunceng_up_2", "yunceng/yunceng_down_3"};
    std::vector<engine::Vec2> places;
    // Taken before any time passes, so these are the resting places that a later entry has to
    // restore.
    for (const std::string& cloud : clouds) places.push_back(node(cloud)->getPosition());
    EXPECT_EQ(calls("doAD"), (std::vector<std::string>{"doAD 4"}));
    driver.stepSeconds(3.f);
    EXPECT_GT(node(clouds[0])->getPosition().x, places[0].x);

    tap(std::string(kMap) + "button/Button_10");  // to the hub, cutting the drift short
    EXPECT_EQ(map->getParent(), nullptr);
    // The hub is taken off and the same kept map is shown again. No new map is built, so the
    // clouds are back in place only if the entry itself resets them.
    screens()->getSelectRoleLayer()->removeFromParent();
    screens()->ShowLayer(9);
    for (std::size_t i = 0; i < clouds.size(); ++i) EXPECT_EQ(node(clouds[i])->getPosition(), places[i]) << clouds[i];
    EXPECT_EQ(calls("doAD").size(), 2u);
    driver.stepSeconds(20.5f);  // the middle layer's whole pass and its pause, then the jump back
    // Compared within 30 points because the cloud may already be drifting again after the jump.
    EXPECT_NEAR(node(clouds[0])->getPosition().x, places[0].x, 30.f);
}

TEST_F(ChapterSelectTest, TheEnergyButtonSlidesTheTipWhenFullAndOpensThePurchaseOtherwise) {
    openMap();
    // The tip has to return to this exact place, or repeated presses would make it creep upwards.
    const engine::Vec2 tipPlace = node("ShowStrength")->getPosition();
    EXPECT_FALSE(shownAt("ShowStrength"));
    tap(std::string(kMap) + "Panel_1/StrengthBtn");
    EXPECT_EQ(child<engine::Node>("AddStrength"), nullptr);
    // At 0.25 s the tip is visible and on its way up; by 0.65 s it is hidden and back at its
    // start.
    driver.stepSeconds(0.25f);
    EXPECT_TRUE(shownAt("ShowStrength"));
    EXPECT_GT(node("ShowStrength")->getPosition().y, tipPlace.y);
    driver.stepSeconds(0.4f);
    EXPECT_FALSE(shownAt("ShowStrength"));
    EXPECT_EQ(node("ShowStrength")->getPosition(), tipPlace);

    // One below the full 20 is enough to turn the same button from the tip to the purchase screen.
    setBalance(0, 0, 19);
    tap(std::string(kMap) + "Panel_1/StrengthBtn");
    EXPECT_NE(child<engine::Node>("AddStrength"), nullptr);
    EXPECT_FALSE(shownAt("ShowStrength"));
}

TEST_F(ChapterSelectTest, NumbersFollowTheProfile) {
    setBalance(1234, 56, 7);
    openMap();
    driver.stepFrames(1);
    // The cast is unchecked, so use this only with paths that name a TextAtlas.
    auto text = [](const char* path) { return static_cast<engine::TextAtlas*>(node(path))->getString(); };
    EXPECT_EQ(text("Panel_1/AtlasLabel_2"), "1234");
    EXPECT_EQ(text("Panel_1/AtlasLabel_4"), "56");
    EXPECT_EQ(text("Panel_1/AtlasLabel_1"), "7");
    profile()->alert_coins(6, 0, 0, 0);
    profile()->alert_role_enegry(1);
    // The labels are read after a frame, which is when profile changes are expected to show: 1234
    // + 6 = 1240 and 7 + 1 = 8.
    driver.stepFrames(1);
    EXPECT_EQ(text("Panel_1/AtlasLabel_2"), "1240");
    EXPECT_EQ(text("Panel_1/AtlasLabel_1"), "8");
}

TEST_F(ChapterSelectTest, ChapterAndStartButtonsOpenTheBriefingAndHideTheFinger) {
    struct Case {
        const char* button;
        int chapter;
        const char* sound;
    };
    // A chapter button opens its own chapter, while the start button opens the highest unlocked
    // one, 7 here.
    const Case cases[] = {
        {"ScrollView_1/Button_3", 3, "audio/btn_back.mp3"},
        {"button/Button_1", 7, "audio/btn_click.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ChapterSelect* map = openMap(7);
        // With chapter 7 unlocked the map opens on the second page, so it is scrolled back to
        // bring Button_3 within reach of the tap.
        map->getm_pScrollView()->setInnerContainerPosition(engine::Vec2(0.f, 0.f));
        // Shown by hand so that the check below proves the press hid it.
        map->getm_pTeachFinger()->setVisible(true);
        audio()->clearCalls();
        tap(std::string(kMap) + c.button);
        EXPECT_EQ(profile()->m_nCurChapterId, c.chapter);
        EXPECT_FALSE(map->getm_pTeachFinger()->isVisible());
        EXPECT_EQ(shown(), (std::vector<std::string>{"ChapterSelect", "StartGame"}));
        // Only the first sound is fixed; the briefing may add others after it.
        EXPECT_EQ(effects().at(0), c.sound);
        child<engine::Node>("StartGame")->removeFromParent();
        map->removeFromParent();
        screens()->setChapterSelectLayer(nullptr);
    }
}

TEST_F(ChapterSelectTest, TheHuntAndCoinButtonsOpenTheirScreensOverTheMap) {
    openMap();
    audio()->clearCalls();
    tap(std::string(kMap) + "button/dh_xunbao/Button_3");
    EXPECT_EQ(shown(), (std::vector<std::string>{"ChapterSelect", "TreasureHunt"}));
    tap(std::string(kMap) + "Panel_1/CoinBtn");
    EXPECT_EQ(shown(), (std::vector<std::string>{"ChapterSelect", "TreasureHunt"})) << "the hunt takes the touch";
    child<engine::Node>("TreasureHunt")->removeFromParent();
    tap(std::string(kMap) + "Panel_1/CoinBtn");
    EXPECT_EQ(shown(), (std::vector<std::string>{"ChapterSelect", "Shop"}));
    // Three taps but two sounds: the coin tap made under the hunt never reached its button.
    EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3", "audio/btn_back.mp3"}));
}

TEST_F(ChapterSelectTest, TheExitGoesThroughTheBackKeyWithoutASound) {
    ChapterSelect* map = openMap();
    // Both flags start true so that the checks below can see the exit clear them.
    profile()->m_bSelectRole = true;
    profile()->m_bFromChapterSelect = true;
    audio()->clearCalls();
    tap(std::string(kMap) + "exit");
    // Copied once so that both iterators passed to the count belong to the same vector.
    const std::vector<std::string> played = effects();
    EXPECT_EQ(std::count(played.begin(), played.end(), "audio/btn_back.mp3"), 0);
    EXPECT_FALSE(profile()->m_bSelectRole);
    EXPECT_FALSE(profile()->m_bFromChapterSelect);
    EXPECT_EQ(map->getParent(), nullptr);
    EXPECT_EQ(shown().at(0), "SelectRole");
}
