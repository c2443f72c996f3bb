/*
 * Checks the two-way traffic between GameWorld and the platform activity, which the fixture
 * replaces with a recorder of calls. Outgoing requests appear as text lines in activity.calls.
 * Reports come back through methods such as video_success(), which the tests call by hand in place
 * of the platform. A video request stays pending from do_video() until its first report, and that
 * report picks which of the two callbacks runs. Later tests cover screens that close while a
 * request is pending, the login report and the page log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/support/ShellFixture.h"
#include "game/support/ProbeScreen.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

using gametest::ShellFixture;
using gametest::ProbeScreen;

namespace {

class GameWorldBridgeTest : public ShellFixture {
protected:
    GameWorld* world() { return GameWorld::shared(); }
    // A request whose callbacks write "success" or "fail" to `ran`.
    void askForVideo(int place, const std::string& tag = "") {
        // The tag is captured by value because the callbacks run after this function has returned.
        // They also capture the fixture, so they must not run once the test is over.
        world()->do_video(place, [this, tag] { ran.push_back("success" + tag); },
                          [this, tag] { ran.push_back("fail" + tag); });
    }
    // Callback results in the order they ran; an empty list means no callback has run.
    std::vector<std::string> ran;
};

}  // namespace

TEST_F(GameWorldBridgeTest, AVideoRequestAsksTheActivityAtItsPlace) {
    askForVideo(-6);
    EXPECT_EQ(activity.calls, std::vector<std::string>{"doVideoQX -6"});
    EXPECT_TRUE(world()->isVideoPending());
    EXPECT_TRUE(ran.empty()) << "nothing runs before the report";
}

// A second report finds no request pending, so a reward is paid once however often the platform
// reports.
TEST_F(GameWorldBridgeTest, OnlyTheFirstReportOfARequestRunsACallback) {
    struct Case {
        const char* name;
        std::vector<bool> reports;  // true success, false failure
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"success twice pays once", {true, true}, {"success"}},
        {"failure then success", {false, true}, {"fail"}},
        {"success then failure", {true, false}, {"success"}},
        {"failure twice", {false, false}, {"fail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture, and with it this list, is shared by all cases of the loop.
        ran.clear();
        askForVideo(-4);
        for (bool success : c.reports) {
            if (success)
                world()->video_success();
            else
                world()->video_fail();
        }
        EXPECT_EQ(ran, c.expected);
        EXPECT_FALSE(world()->isVideoPending());
    }
}

TEST_F(GameWorldBridgeTest, AReportWithNoRequestPendingDoesNothing) {
    world()->video_success();
    world()->video_fail();
    EXPECT_TRUE(ran.empty());

    world()->do_video(-5, nullptr, nullptr);  // empty callbacks are allowed
    world()->video_success();
    EXPECT_FALSE(world()->isVideoPending());
}

// Request A is dropped without either of its callbacks running: two success reports give one
// "successB" and nothing for A.
TEST_F(GameWorldBridgeTest, ANewRequestReplacesThePendingOne) {
    askForVideo(-4, "A");
    askForVideo(-5, "B");
    world()->video_success();
    world()->video_success();
    EXPECT_EQ(ran, std::vector<std::string>{"successB"});
}

TEST_F(GameWorldBridgeTest, ACallbackMayAskForTheNextVideo) {
    // The first callback makes a new request while its own report is still being handled. The old
    // request must therefore be cleared before its callback runs; clearing it afterwards would
    // wipe out the new one.
    world()->do_video(-6, [this] { askForVideo(-7, "next"); }, nullptr);
    world()->video_success();
    EXPECT_TRUE(world()->isVideoPending());
    world()->video_success();
    EXPECT_EQ(ran, std::vector<std::string>{"successnext"});
    EXPECT_EQ(activity.calls, (std::vector<std::string>{"doVideoQX -6", "doVideoQX -7"}));
}

// A screen asks for a video the way the reward screens do: the reward goes through the
// profile, only the screen's own part goes through its handle.
TEST_F(GameWorldBridgeTest, AScreenThatClosedIsNotReachedButTheRewardLands) {
    struct Case {
        const char* name;
        bool close;
        bool reopen;  // a retained screen shown again before the report
        bool reached;
    };
    const Case cases[] = {
        {"still open", false, false, true},
        {"closed and gone", true, false, false},
        {"closed and shown again", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> screenLog;
        // This reference keeps the screen alive after removeFromParent(), which is what lets a
        // case show it again.
        engine::RefPtr<ProbeScreen> screen(ProbeScreen::create("offer", &screenLog));
        scene->addChild(screen.get());
        // The profile carries its diamonds from one case to the next, so each case compares with
        // its own start.
        const int diamondsBefore = uiData::getInstance()->getDiamond();
        activity.calls.clear();

        // The callback holds a handle instead of a pointer, because the screen may be closed or
        // destroyed before the report. The handle gives null in both closed cases, even when the
        // same object has been shown again.
        world()->do_video(-5,
                          [handle = screen->getHandle()] {
                              uiData::getInstance()->alert_diamonds(10, 0, 0, 0);
                              uiManager::ShowUITip(10, 1);
                              if (BaseUI* shown = handle.get()) shown->onBackKeyPressed();
                          },
                          nullptr);
        if (c.close) screen->removeFromParent();
        if (c.reopen) scene->addChild(screen.get());
        // Dropping the last outside reference makes this the case where the screen is destroyed,
        // not just hidden.
        if (!c.reopen && c.close) screen.reset();
        stepFrames(1);  // the pool lets go: a closed screen nothing keeps is gone now
        world()->video_success();

        EXPECT_EQ(uiData::getInstance()->getDiamond(), diamondsBefore + 10);
        EXPECT_EQ(activity.calls, (std::vector<std::string>{"doVideoQX -5", "ShowTip 10 1"}));
        // The screen writes to its log only when the callback reaches it, so an empty log means it
        // was not reached.
        EXPECT_EQ(screenLog.empty(), !c.reached);
        // A screen left in the scene would still be there when the next case adds its own.
        if (screen) screen->removeFromParent();
    }
}

TEST_F(GameWorldBridgeTest, TipsAdvertsAndExitReachTheActivity) {
    GameWorld::ShowTip(2000, 0);
    uiManager::ShowUITip(10, 1);
    world()->do_AD_QX(4);
    GameWorld::ExitGame();
    EXPECT_EQ(activity.calls,
              (std::vector<std::string>{"ShowTip 2000 0", "ShowTip 10 1", "doAD 4", "ExitGame"}));
}

TEST_F(GameWorldBridgeTest, LoginReportMarksTheLoginAndTheOtherReceiversChangeNothing) {
    // The texts with percent signs would do harm if a receiver used them as a format string.
    world()->getChannelIDCallBack(7);
    world()->getUIDCallBack("%s%n%s");
    world()->getAboutStrCallBack("%x%x%n");
    world()->getHelpStrCallBack("");
    EXPECT_FALSE(world()->getm_bHasLogin360());
    world()->login360SucCallback();
    EXPECT_TRUE(world()->getm_bHasLogin360());
    EXPECT_TRUE(activity.calls.empty());
}

TEST_F(GameWorldBridgeTest, PageLogListsShownPagesInIdOrderAndKeepsTheCounts) {
    engine::LogCapture log;
    world()->sendPageLog();
    ASSERT_FALSE(log.engineTexts().empty());
    EXPECT_EQ(log.engineTexts().back(), "") << "nothing shown yet";

    auto* profile = uiData::getInstance();
    // Page 9 is counted before page 5, so the expected "5:3,9:1," shows that the order comes from
    // the ids.
    profile->addUIShowTimes(9);
    for (int i = 0; i < 3; ++i) profile->addUIShowTimes(5);
    log.clear();
    world()->sendPageLog();
    // Sending twice gives the same line twice: the counts are not cleared by being sent.
    world()->sendPageLog();
    EXPECT_EQ(log.engineTexts(), (std::vector<std::string>{"5:3,9:1,", "5:3,9:1,"}));
}
