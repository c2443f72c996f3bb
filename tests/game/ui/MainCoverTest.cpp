/*
 * Shows the title screen as page 25 and checks its entrance animation, its buttons, the back key
 * and the sign-in board it opens by itself after three seconds. The screen manager keeps the title
 * and the hub, and SetUp supplies a hub for the start button to show. Time is counted in frames,
 * and the profile's m_bAutoShowLandGift carries over from one title to the next whether the board
 * may still open by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/ui/ScreenFixture.h"
#include "engine/ui/CheckBox.h"
#include "ui/LandingGift.h"
#include "ui/MainCover.h"
#include "ui/SelectRole.h"

using gametest::ScreenFixture;

namespace {

// Frame counts at 60 frames a second.
constexpr int kHalfSecond = 30;
constexpr int kThreeSeconds = 180;

class MainCoverTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        screens()->setSelectRoleLayer(SelectRole::create());
    }
    // A new retained title on the running scene, as page 25 shows it.
    MainCover* showTitle() {
        screens()->ShowLayer(25);
        return screens()->getCoverLayer();
    }
    static engine::Node* node(MainCover* title, const std::string& path) {
        // Searches below the title's own root, so it also works for a title not yet in a scene,
        // while tap() paths name the title first.
        return engine::findChildByPath(title->getRootNode(), path);
    }
    static float bodyScale(MainCover* title, const char* name) {
        return node(title, std::string(name) + "/body")->getScaleX();
    }
    static bool played(const std::string& file) {
        auto all = effects();
        return std::find(all.begin(), all.end(), "audio/" + file) != all.end();
    }
    // Counts over the whole test and is not reset, so the second way to quit is expected to read
    // 2.
    int exits() const { return static_cast<int>(std::count(activity.calls.begin(), activity.calls.end(), "ExitGame")); }
};

}  // namespace

TEST_F(MainCoverTest, TheEntranceThenAtHalfASecondTheWordsTheLogoAndTheLoops) {
    MainCover* title = showTitle();
    ASSERT_NE(title->getRootNode(), nullptr);
    EXPECT_EQ(title->getName(), "MainCover");
    EXPECT_EQ(title->getRootNode()->getName(), "scene_ui_fengmian");
    driver.stepFrames(1);
    for (const char* name : {"tuolaji", "mossel", "xiaoniao", "laoshu", "yumi"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(node(title, name)->getNumberOfRunningActions(), 1u);
    }
    EXPECT_EQ(node(title, "ziti")->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(played("logo.mp3"));

    driver.stepFrames(kHalfSecond);
    EXPECT_EQ(node(title, "ziti")->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(played("logo.mp3"));
    // The action count tells the groups apart: the three that loop now run two, while the two that
    // stop at a frame run one.
    for (const char* name : {"tuolaji", "mossel", "xiaoniao"}) EXPECT_EQ(node(title, name)->getNumberOfRunningActions(), 2u);
    for (const char* name : {"laoshu", "yumi"}) EXPECT_EQ(node(title, name)->getNumberOfRunningActions(), 1u);

    driver.stepFrames(60);
    // The two played over frames 0 to 30 hold their frame 30; their files run on to 40.
    EXPECT_FLOAT_EQ(bodyScale(title, "laoshu"), 1.f);
    EXPECT_FLOAT_EQ(bodyScale(title, "yumi"), 1.f);
    // Two samples 15 frames apart: a body holding its last frame would give the same scale twice.
    const float looping = bodyScale(title, "tuolaji");
    driver.stepFrames(15);
    EXPECT_NE(bodyScale(title, "tuolaji"), looping) << "the loop runs on";
}

TEST_F(MainCoverTest, StartOpensTheHubOnTheFirstBearsSideAndTheTitleLeaves) {
    MainCover* title = showTitle();
    driver.stepFrames(1);
    // Set to the opposite, so that the true below has to come from the button.
    profile()->m_bSelectRole = false;
    tap("MainCover/scene_ui_fengmian/Button_8");
    EXPECT_TRUE(played("btn_click.mp3"));
    EXPECT_TRUE(profile()->m_bSelectRole);
    EXPECT_EQ(title->getParent(), nullptr);
    // The pointer can still be used after the title leaves the scene because the manager keeps it.
    EXPECT_EQ(screens()->getCoverLayer(), title) << "still the retained title";
    SelectRole* hub = screens()->getSelectRoleLayer();
    EXPECT_EQ(hub->getParent(), running());
    EXPECT_EQ(hub->getpreLayer(), 25);
    EXPECT_TRUE(hub->getm_bShowRole());
    EXPECT_EQ(shown(), (std::vector<std::string>{"SelectRole", "UIForceAD"})) << "with the diamond offer";
}

TEST_F(MainCoverTest, TheSignInBoardOpensByItselfOncePerRun) {
    MainCover* title = showTitle();
    // 179 frames without a board and 2 more with one, around the 180 of the wait.
    driver.stepFrames(kThreeSeconds - 1);
    EXPECT_EQ(running()->getChildByName("LandingGift"), nullptr);
    EXPECT_TRUE(node(title, "Panel_1")->isVisible());
    driver.stepFrames(2);
    EXPECT_NE(running()->getChildByName("LandingGift"), nullptr);
    EXPECT_FALSE(node(title, "Panel_1")->isVisible());
    EXPECT_FALSE(profile()->m_bAutoShowLandGift);
    EXPECT_EQ(shown(), (std::vector<std::string>{"MainCover", "LandingGift"}));

    // Closed, and a second title of the run: no board by itself, though one can still be claimed.
    running()->getChildByName("LandingGift")->removeFromParent();
    title->removeFromParent();
    MainCover* second = showTitle();
    driver.stepFrames(kThreeSeconds + 10);
    EXPECT_EQ(running()->getChildByName("LandingGift"), nullptr);
    EXPECT_TRUE(node(second, "Panel_1")->isVisible());
    // A reward is still open today, so the missing board is the work of the flag cleared by the
    // first title and not of an already claimed gift.
    EXPECT_TRUE(profile()->GetTime());
}

TEST_F(MainCoverTest, ATitleLeftBeforeThreeSecondsNeverChecksAndTheNextOneDoes) {
    MainCover* title = showTitle();
    // Half the wait, 90 frames, then the start button removes the title. The 180 frames after it
    // pass the moment of the check, and the flag stays set because the wait ended with the title,
    // so a later title runs its own 180.
    driver.stepFrames(kThreeSeconds / 2);
    tap("MainCover/scene_ui_fengmian/Button_8");
    driver.stepFrames(kThreeSeconds);
    EXPECT_EQ(running()->getChildByName("LandingGift"), nullptr);
    EXPECT_TRUE(profile()->m_bAutoShowLandGift);
    EXPECT_EQ(title->getNumberOfRunningActions(), 0u) << "removed with clean-up";

    screens()->getSelectRoleLayer()->removeFromParent();
    showTitle();
    driver.stepFrames(kThreeSeconds + 1);
    EXPECT_NE(running()->getChildByName("LandingGift"), nullptr);
}

TEST_F(MainCoverTest, NoBoardWhenTodaysRewardIsClaimed) {
    profile()->GetTime();
    profile()->SetGetGiftTime();
    showTitle();
    driver.stepFrames(kThreeSeconds + 1);
    EXPECT_EQ(running()->getChildByName("LandingGift"), nullptr);
    EXPECT_TRUE(profile()->m_bAutoShowLandGift) << "kept for a later title";
}

// Each press goes to the screen on top: the first closes the settings, the second goes to the
// sign-in board, and with the title alone the third quits. The title's own quit button then adds a
// second exit.
TEST_F(MainCoverTest, TheBackKeyQuitsUnlessAScreenOnTopTakesIt) {
    showTitle();
    driver.stepFrames(1);
    tap("MainCover/scene_ui_fengmian/Button_10");
    EXPECT_EQ(shown(), (std::vector<std::string>{"MainCover", "Setting"}));
    backKey();
    EXPECT_EQ(exits(), 0);
    EXPECT_EQ(shown(), (std::vector<std::string>{"MainCover"}));

    tap("MainCover/scene_ui_fengmian/Button_4");
    EXPECT_EQ(shown(), (std::vector<std::string>{"MainCover", "LandingGift"}));
    driver.stepFrames(18);
    backKey();
    EXPECT_EQ(exits(), 0);

    driver.stepFrames(18);
    backKey();
    EXPECT_EQ(exits(), 1);
    tap("MainCover/scene_ui_fengmian/Button_2");
    EXPECT_EQ(exits(), 2);
}

TEST_F(MainCoverTest, TheHiddenChapterLockFollowsTheProfile) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        // Set before create(), since the box must show the lock as soon as the title is built.
        profile()->m_bChapterLock = locked;
        MainCover* title = MainCover::create();
        auto* box = engine::findChildAs<engine::CheckBox>(title->getRootNode(), "UnLockAllChapterBtn");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isSelected(), locked);
        EXPECT_FALSE(box->isVisible());
        EXPECT_FALSE(node(title, "UnlockChapterSprite")->isVisible());
        // Through the box's own binding: shown for the test, tapped on the stage.
        running()->addChild(title);
        box->setVisible(true);
        const engine::Size& size = box->getContentSize();
        // The tap needs stage coordinates, so the centre of the box is converted from the box's
        // own space.
        driver.tap(box->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        EXPECT_EQ(box->isSelected(), !locked);
        EXPECT_EQ(profile()->m_bChapterLock, !locked);
        title->removeFromParent();
    }
}

TEST_F(MainCoverTest, EnteringSetsTheUserIdFlag) {
    EXPECT_FALSE(profile()->getm_bHasGetUID());
    showTitle();
    EXPECT_TRUE(profile()->getm_bHasGetUID());
}
