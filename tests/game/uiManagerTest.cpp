/*
 * Checks which screen gets a back press sent straight to the game world, and what uiManager and
 * uiData record as screens come and go. Probe screens added to the fixture's scene log the presses
 * they handle, and the tests compare that log, the list of shown screens and the show counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "ProbeScreen.h"
#include "engine/scene/Scene.h"

using gametest::ShellFixture;
using gametest::ProbeScreen;

namespace {

class BackKeyTest : public ShellFixture {
protected:
    // Adding the screen registers it and counts its page id at once, before the caller can change
    // it.
    ProbeScreen* show(const std::string& name, int pageId = -1) {
        auto* screen = ProbeScreen::create(name, &log, pageId);
        scene->addChild(screen);
        return screen;
    }
    std::vector<std::string> log;
};

}  // namespace

// Two presses in the same frame both reach "map", the highest screen that is visible.
TEST_F(BackKeyTest, ReachesTheTopmostVisibleScreenEveryTimeWithoutAGuard) {
    show("hub");
    show("map");
    show("tip")->setVisible(false);

    GameWorld::shared()->onKeyBackPressed();
    GameWorld::shared()->onKeyBackPressed();
    EXPECT_EQ(log, (std::vector<std::string>{"back:map", "back:map"}));
}

TEST_F(BackKeyTest, WithNoVisibleScreenNothingHappens) {
    show("hub")->setVisible(false);
    GameWorld::shared()->onKeyBackPressed();
    uiManager::getInstance()->onBackKeyPressed();
    EXPECT_TRUE(log.empty());
}

TEST_F(BackKeyTest, AScreenThatClosesOnTheKeyHandsTheNextOneToTheScreenBelow) {
    show("hub");
    show("offer")->closeOnBack = true;
    GameWorld::shared()->onKeyBackPressed();
    stepFrames(1);
    GameWorld::shared()->onKeyBackPressed();
    EXPECT_EQ(log, (std::vector<std::string>{"back:offer", "back:hub"}));
    EXPECT_EQ(uiManager::getInstance()->getm_Layer_In_Show().size(), 1u);
}

TEST_F(BackKeyTest, ScreensAreRegisteredExactlyWhileOnTheStage) {
    ProbeScreen* hub = show("hub");
    EXPECT_EQ(uiManager::getInstance()->getm_Layer_In_Show(), std::vector<BaseUI*>{hub});
    EXPECT_NE(hub->getHandle().get(), nullptr);

    // Copied while the screen is shown, to see that a handle already given out goes null too.
    BaseUI::Handle handle = hub->getHandle();
    hub->retain();
    hub->removeFromParent();
    EXPECT_TRUE(uiManager::getInstance()->getm_Layer_In_Show().empty());
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(hub->getHandle().get(), nullptr) << "no handle on a screen that is not shown";
    hub->release();
}

// Expected counts are 1 for id 5 and 2 for id 9; with -1 and 25 ignored the total is 3.
TEST_F(BackKeyTest, EachShowingCountsItsPageId) {
    show("hub", 5);
    show("map", 9)->setPageID(9);
    show("none", -1);
    show("beyond", 25);
    const auto* profile = uiData::getInstance();
    EXPECT_EQ(profile->m_nUIShowTimes[5], 1);
    EXPECT_EQ(profile->m_nUIShowTimes[9], 2) << "on enter and on setPageID";
    int total = 0;
    for (int count : profile->m_nUIShowTimes) total += count;
    EXPECT_EQ(total, 3) << "ids outside 0 to 24 count nothing";
}
