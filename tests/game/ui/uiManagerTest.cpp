/*
 * Checks how back presses and page numbers turn into screens on the stage. Probe screens write the
 * presses they handle into a log owned by the fixture, so a test shows screens, presses the key
 * and compares the log. One group calls the game world directly, where no guard applies; the next
 * sends engine key events, where a guard drops presses closer than 0.3 s. The page tests call the
 * openers and search the running scene for the screen and its arguments, and some also check
 * reference counts of retained screens and show counts per page id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LayerPause.h"
#include "game/support/ProbeScreen.h"
#include "level/Resurrection.h"
#include "game/ui/ScreenFixture.h"
#include "game/support/ShellFixture.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "ui/ChapterSelect.h"
#include "ui/ChapterUpGrade.h"
#include "ui/CongratulationGet.h"
#include "ui/FailGame.h"
#include "ui/MainCover.h"
#include "ui/Repair.h"
#include "ui/SelectRole.h"
#include "ui/Setting.h"
#include "ui/Settlement.h"
#include "ui/Shop.h"
#include "ui/ShowCastView.h"
#include "ui/UIForceAD.h"
#include "ui/UpGrade.h"

using gametest::ShellFixture;
using gametest::ProbeScreen;

namespace {

class BackKeyTest : public ShellFixture {
protected:
    // The screen is already on the stage when it is returned, so a change made through the result,
    // such as hiding it, comes after it was registered and its page id counted. The default id of
    // -1 counts nothing.
    ProbeScreen* show(const std::string& name, int pageId = -1) {
        auto* screen = ProbeScreen::create(name, &log, pageId);
        scene->addChild(screen);
        return screen;
    }
    // One log serves all probes of a test, so its entries stand in the order the screens handled
    // the key.
    std::vector<std::string> log;
};

}  // namespace

// The hidden "tip" was added last and is passed over, which leaves "map" on top. No frame runs
// between the two presses, so a guard on this path would swallow the second.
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

// The closing screen still handles its own press and is logged first; a frame later only the hub
// is registered, so the second press lands there.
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

    BaseUI::Handle handle = hub->getHandle();
    // The extra reference keeps the screen alive after it leaves its parent, so the null handles
    // below come from leaving the stage and not from destruction.
    hub->retain();
    hub->removeFromParent();
    EXPECT_TRUE(uiManager::getInstance()->getm_Layer_In_Show().empty());
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(hub->getHandle().get(), nullptr) << "no handle on a screen that is not shown";
    hub->release();
}

// Slot 5 gets one count from entering; slot 9 gets one from entering and one from setPageID, even
// though the id is unchanged. Ids -1 and 25 lie just outside the counted range.
TEST_F(BackKeyTest, EachShowingCountsItsPageId) {
    show("hub", 5);
    show("map", 9)->setPageID(9);
    show("none", -1);
    show("beyond", 25);
    const auto* profile = uiData::getInstance();
    EXPECT_EQ(profile->m_nUIShowTimes[5], 1);
    EXPECT_EQ(profile->m_nUIShowTimes[9], 2) << "on enter and on setPageID";
    // The sum catches a count that went to some other slot: 1 + 2 = 3 leaves no room for one.
    int total = 0;
    for (int count : profile->m_nUIShowTimes) total += count;
    EXPECT_EQ(total, 3) << "ids outside 0 to 24 count nothing";
}

// --- the guarded back key, through the engine's key events ---

namespace {

class BackKeyGuardTest : public gametest::ScreenFixture {
protected:
    // Adds to whichever scene is running at the time of the call, so after a scene change the new
    // scene must be running first.
    ProbeScreen* show(const std::string& name) {
        auto* screen = ProbeScreen::create(name, &log);
        running()->addChild(screen);
        return screen;
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(BackKeyGuardTest, OnePressWithTwoScreensShownRunsOneHandlerOnTheLastEntered) {
    show("hub");
    show("offer");
    backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"back:offer"})) << "both screens asked; one acted";
}

TEST_F(BackKeyGuardTest, AHiddenScreenOnTopHandsTheKeyToTheNextVisibleOne) {
    show("hub");
    show("tip")->setVisible(false);
    backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"back:hub"}));
}

// At 60 frames a second, 17 frames are about 0.283 s and the second press is dropped; 18 frames
// are exactly 0.3 s and it acts. The limit itself therefore counts as far enough apart.
TEST_F(BackKeyGuardTest, PressesCloserThanThreeTenthsOfASecondActOnce) {
    struct Case {
        const char* name;
        int framesBetween;
        int handled;
    };
    const Case cases[] = {
        {"0.2 s apart", 12, 1},
        {"17 frames apart", 17, 1},
        {"18 frames apart (0.3 s)", 18, 2},
        {"0.5 s apart", 30, 2},
    };
    show("hub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.stepSeconds(1.f);  // past any earlier guard
        log.clear();
        backKey();
        driver.stepFrames(c.framesBetween);
        backKey();
        EXPECT_EQ(static_cast<int>(log.size()), c.handled);
    }
}

// One guarded press and two direct calls, all without a frame between them, give three entries:
// the direct calls neither wait for the guard nor are stopped by it.
TEST_F(BackKeyGuardTest, TheJavaSideKeyActsEveryTime) {
    show("hub");
    backKey();
    GameWorld::shared()->onKeyBackPressed();
    GameWorld::shared()->onKeyBackPressed();
    EXPECT_EQ(log.size(), 3u);
}

// The first press runs no handler but starts the guard, so the press 12 frames later is dropped
// although the hub is visible by then. The third comes 18 frames after the first and acts. It is
// only 6 frames after the dropped one, so a dropped press does not start the guard anew.
TEST_F(BackKeyGuardTest, ARequestThatFindsNoVisibleScreenStillArmsTheGuard) {
    show("hidden")->setVisible(false);
    backKey();
    show("hub");
    driver.stepFrames(12);
    backKey();
    EXPECT_TRUE(log.empty());
    driver.stepFrames(6);
    backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"back:hub"}));
}

// The guard is started in a scene that then goes away, and it must still run out: 1 + 18 frames
// later the key works in the new scene. A guard whose end depended on the old scene would leave
// the key dead.
TEST_F(BackKeyGuardTest, TheKeyStaysAliveWhenItsSceneIsReplacedWithinTheGuard) {
    show("hub");
    backKey();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The replacement takes effect with this frame; before it, show() would still add to the old
    // scene.
    driver.stepFrames(1);
    show("title");
    driver.stepFrames(18);
    backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"back:hub", "back:title"}));
}

TEST_F(BackKeyGuardTest, OtherKeysDoNothing) {
    show("hub");
    for (auto code : {engine::EventKeyboard::KeyCode::KEY_SPACE, engine::EventKeyboard::KeyCode::KEY_MENU,
                      engine::EventKeyboard::KeyCode::KEY_ENTER})
        driver.key(code);
    // The single check below covers the three other keys and this press without its release.
    driver.pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(log.empty()) << "the back key acts on its release";
    driver.releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(log.size(), 1u);
}

// --- pages ---

namespace {

class PagesTest : public gametest::ScreenFixture {
protected:
    // Looks at direct children of the running scene only, so a screen placed on another screen is
    // not found. Subclasses match too.
    template <class T>
    static std::vector<T*> inScene() {
        std::vector<T*> found;
        for (engine::Node* child : running()->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }
    // Null means none or more than one, so a non-null result also proves that the screen was
    // opened exactly once.
    template <class T>
    static T* onlyInScene() {
        auto found = inScene<T>();
        return found.size() == 1 ? found[0] : nullptr;
    }
};

// Records the previous-page value the hub has when it enters the scene.
class HubProbe : public SelectRole {
public:
    static HubProbe* create() {
        auto* hub = new HubProbe();
        hub->init();
        hub->autorelease();
        return hub;
    }
    void onEnter() override {
        SelectRole::onEnter();
        // Read on entering, because a value set after the hub was added would come too late to be
        // seen here.
        seenOnEnter = getpreLayer();
    }
    int seenOnEnter = -1;
};

}  // namespace

// Argument 2 shows that the choice is "equals 1" and not "non-zero". Each draw is removed before
// the next round, since onlyInScene() would return null with two in the scene.
TEST_F(PagesTest, PageTwelveMakesACoinDrawOnlyForArgumentOne) {
    struct Case {
        int argument;
        bool coinDraw;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.argument);
        screens()->ShowLayer(12, c.argument);
        auto* draw = onlyInScene<CongratulationGet>();
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->getm_bCoinDraw(), c.coinDraw);
        draw->removeFromParent();
    }
}

TEST_F(PagesTest, PagesOpenedByTheirOwnOperationsAndUnknownPagesDoNothing) {
    // The scene may hold children of its own, so the count is compared with this one rather than
    // with zero.
    const std::size_t before = running()->getChildrenCount();
    for (int page : {4, 6, 13, 14, 15, 17, 19, 20, 26, 28, 32, -1, 1000}) screens()->ShowLayer(page);
    EXPECT_EQ(running()->getChildrenCount(), before);
}

TEST_F(PagesTest, EachPageOpensItsScreen) {
    struct Case {
        int page;
        const char* name;
        int zOrder;
    };
    const Case cases[] = {
        {10, "AddStrength", 0}, {11, "TreasureHunt", 0}, {16, "RepairPrompt", 0}, {18, "StartGame", 0},
        {27, "Setting", 0}, {29, "LandingGift", 0}, {30, "ShowCastView", uiManager::kTopZOrder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screens()->ShowLayer(c.page, 1);
        engine::Node* screen = running()->getChildByName(c.name);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getLocalZOrder(), c.zOrder);
        screen->removeFromParent();
    }
    // The loop removed its own prompt, so page 30 is opened again to check that the argument
    // arrives as the prompt's type.
    screens()->ShowLayer(30, 1);
    EXPECT_EQ(onlyInScene<ShowCastView>()->getm_nType(), 1);
}

TEST_F(PagesTest, TheTitleTwiceDropsTheFirstTitle) {
    screens()->ShowLayer(25);
    MainCover* first = screens()->getCoverLayer();
    ASSERT_NE(first, nullptr);
    // Taken while both the scene and the manager's slot hold the first title. The second showing
    // fills the slot with a new one and gives up one reference, but does not take the first out of
    // the scene, hence two titles at the end.
    const unsigned refs = first->getReferenceCount();
    screens()->ShowLayer(25);
    EXPECT_NE(screens()->getCoverLayer(), first);
    EXPECT_EQ(first->getReferenceCount(), refs - 1) << "the scene alone keeps the first title";
    EXPECT_EQ(inScene<MainCover>().size(), 2u);
}

TEST_F(PagesTest, PageFiveGivesTheHubItsPreviousPageBeforeAddingIt) {
    HubProbe* hub = HubProbe::create();
    // Starts at a value other than the expected 25, so the 25 seen on entering must have been set
    // by ShowLayer.
    hub->setpreLayer(26);
    screens()->setSelectRoleLayer(hub);
    screens()->ShowLayer(5);
    EXPECT_EQ(hub->getParent(), running());
    EXPECT_EQ(hub->seenOnEnter, 25);
}

// With empty slots, pages 7, 9 and 5 only log. Once the map is retained, the first request adds it
// and the second finds it shown and leaves one copy.
TEST_F(PagesTest, ARetainedScreenIsAddedOnlyWhenKeptAndNotShown) {
    engine::LogCapture log;
    screens()->ShowLayer(7);
    screens()->ShowLayer(9);
    screens()->ShowLayer(5);
    EXPECT_TRUE(log.contains("no retained upgrade screen"));
    EXPECT_TRUE(log.contains("no retained chapter map"));
    EXPECT_TRUE(log.contains("no retained vehicle hub"));

    screens()->setChapterSelectLayer(ChapterSelect::create());
    screens()->ShowLayer(9);
    // Cleared so that "shown already" can only come from the second request.
    log.clear();
    screens()->ShowLayer(9);
    EXPECT_EQ(inScene<ChapterSelect>().size(), 1u);
    EXPECT_TRUE(log.contains("shown already"));
}

// The hub is retained but never added to the scene here; the offer still becomes its child.
TEST_F(PagesTest, TheVideoOfferGoesOnTheRetainedHubOrNowhere) {
    engine::LogCapture log;
    screens()->ShowLayer(31, 1);
    EXPECT_TRUE(log.contains("no retained vehicle hub"));

    SelectRole* hub = SelectRole::create();
    screens()->setSelectRoleLayer(hub);
    screens()->ShowLayer(31, 1);
    auto* offer = hub->getChildByName<UIForceAD>("UIForceAD");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getm_nType(), 1);
}

TEST_F(PagesTest, TypedOpenersAddTheirScreenWithItsArguments) {
    // Counts calls of both callbacks handed over below; it must stay 0, as opening a screen is not
    // yet a choice made on it.
    int runs = 0;
    screens()->CreateShop(1);
    screens()->CreateRepair(Role_VB, 3);
    screens()->CreateChapterUpgrade(true, Role_VB, [&runs] { ++runs; });
    screens()->CreateResurrection(Role_QN, [&runs] { ++runs; });
    screens()->ShowGameWin(75, 500.f, 300.f, 120);
    // Opened after the win screen, so the HP read below is this 250 and not the 300 passed there.
    screens()->ShowGameFail(0.f, 250.f);
    screens()->do_Pause();

    EXPECT_TRUE(onlyInScene<Shop>()->getm_bCoinPanel());
    EXPECT_EQ(onlyInScene<Repair>()->getRoleType(), Role_VB);
    EXPECT_EQ(onlyInScene<Repair>()->getVehicle(), 3);
    auto* upgrade = onlyInScene<ChapterUpGrade>();
    EXPECT_TRUE(upgrade->isFree());
    EXPECT_EQ(upgrade->getLocalZOrder(), uiManager::kTopZOrder);
    EXPECT_EQ(onlyInScene<Resurrection>()->getm_eRoleType(), Role_QN);
    EXPECT_EQ(onlyInScene<Settlement>()->getm_nLevelCoins(), 120);
    EXPECT_NE(onlyInScene<FailGame>(), nullptr);
    EXPECT_EQ(profile()->m_PetInfo[0].m_nHp, 250) << "the failure screen wrote the wingman's HP last";
    EXPECT_NE(onlyInScene<LayerPause>(), nullptr);
    EXPECT_EQ(runs, 0);
}

TEST_F(PagesTest, AScreenOpenedDuringAFadeGoesToTheSceneFadingIn) {
    // The back key reaches a screen of the scene fading in while the fade runs; what it opens
    // must not go with the fade's own scene when the fade ends.
    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, next));
    // One frame makes the fade the running scene, which the assertion confirms before anything is
    // opened.
    driver.stepFrames(1);
    ASSERT_TRUE(running()->isTransition());
    screens()->ShowLayer(27);
    screens()->CreateShop(1);
    screens()->do_Pause();
    // Longer than the 0.5 s fade, so the next scene is the running one when the screens are looked
    // for.
    driver.stepSeconds(1.f);
    ASSERT_EQ(running(), next);
    EXPECT_NE(onlyInScene<Setting>(), nullptr);
    EXPECT_NE(onlyInScene<Shop>(), nullptr);
    EXPECT_NE(onlyInScene<LayerPause>(), nullptr);
    // The pause layer is in the scene but does not appear in this list.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Setting", "Shop"}));
}

TEST_F(PagesTest, TheTrialOfferNeedsALevel) {
    engine::LogCapture log;
    screens()->ShowTryLayer(Role_QN, 2, [] {});
    EXPECT_TRUE(log.contains("no level HUD"));
}

// --- retained slots ---

TEST_F(PagesTest, ASetterGivenThePointerItHoldsChangesNothing) {
    SelectRole* hub = SelectRole::create();
    screens()->setSelectRoleLayer(hub);
    // Taken after the first call, so it includes the slot's own reference; a second retain or a
    // stray release would change it.
    const unsigned refs = hub->getReferenceCount();
    screens()->setSelectRoleLayer(hub);
    EXPECT_EQ(hub->getReferenceCount(), refs);
    EXPECT_EQ(screens()->getSelectRoleLayer(), hub);
}

TEST_F(PagesTest, DestroyingThePoolEmptiesAllFourSlots) {
    screens()->setCoverLayer(MainCover::create());
    screens()->setSelectRoleLayer(SelectRole::create());
    screens()->setUpGradeLayer(UpGrade::create());
    screens()->setChapterSelectLayer(ChapterSelect::create());
    screens()->destroyLayerPool();
    EXPECT_EQ(screens()->getCoverLayer(), nullptr);
    EXPECT_EQ(screens()->getSelectRoleLayer(), nullptr);
    EXPECT_EQ(screens()->getUpGradeLayer(), nullptr);
    EXPECT_EQ(screens()->getChapterSelectLayer(), nullptr);
    driver.stepFrames(1);  // the autoreleased screens go: nothing else kept them
}

// --- counting ---

TEST_F(PagesTest, EveryShowingCountsUnderThePageIdItHasThen) {
    profile()->m_bSelectRole = true;  // the first bear's side, which sets no page id
    SelectRole* hub = SelectRole::create();
    screens()->setSelectRoleLayer(hub);
    screens()->ShowLayer(5);
    hub->removeFromParent();
    // The slot kept the hub alive after its removal, so the same object enters twice and slot 5
    // reaches 2.
    screens()->ShowLayer(5);
    EXPECT_EQ(profile()->m_nUIShowTimes[5], 2) << "a retained screen added again counts again";

    hub->setPageID(6);
    EXPECT_EQ(profile()->m_nUIShowTimes[6], 1) << "at once, without entering again";

    screens()->ShowLayer(25);
    screens()->ShowLayer(27);
    int total = 0;
    for (int count : profile()->m_nUIShowTimes) total += count;
    EXPECT_EQ(total, 3) << "the title and the settings count nothing";

    engine::LogCapture log;
    GameWorld::shared()->sendPageLog();
    // Each id with a count is written as id:count and a comma, the last one included; ids without
    // counts are left out.
    EXPECT_EQ(log.engineTexts(), (std::vector<std::string>{"5:2,6:1,"}));
}
