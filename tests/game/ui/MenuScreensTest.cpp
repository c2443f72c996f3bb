/*
 * Drives the menu screens by button taps and back-key presses, then checks which screens are up,
 * which sounds played and which log lines were written. A typical test opens a screen through
 * screens(), finds it by name under the running scene, closes it with tap() or freshBackKey(), and
 * compares shown() or child() with the expected names. Tables of cases run one body over several
 * screens, and SCOPED_TRACE names the row in a failure. The rows of a test share the scene, the
 * profile and the layers set on screens(), so a row has to clear away what it opened or set afresh
 * the state it depends on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "level/Resurrection.h"
#include "game/ui/ScreenFixture.h"
#include "level/Test.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/ui/Widget.h"
#include "ui/ChapterSelect.h"
#include "ui/FailGame.h"
#include "ui/Loading.h"
#include "ui/MainCover.h"
#include "ui/RepairPrompt.h"
#include "ui/SelectRole.h"
#include "ui/TryoutRole.h"
#include "ui/UpGrade.h"

using gametest::ScreenFixture;

namespace {

class MenuScreensTest : public ScreenFixture {
protected:
    // Looks under whatever scene is running at the moment of the call. A null result is how the
    // tests see that a screen has closed, so look it up again after a close instead of keeping the
    // pointer.
    template <class T>
    static T* child(const char* name) {
        return running()->getChildByName<T>(name);
    }
    // Past the back key's guard, then one press.
    void freshBackKey() {
        // The second of game time also runs timers and actions, so state that matters right after
        // opening has to be checked before this call.
        driver.stepSeconds(1.f);
        backKey();
    }
    // Tests direct children only and stops at the first match. A node deeper in the layout does
    // not count, and a node without children gives false.
    static bool hasChild(engine::Node* node, const std::function<bool(engine::Node*)>& test) {
        for (engine::Node* c : node->getChildren())
            if (test(c)) return true;
        return false;
    }
    // The video offer the hub opens on entering by page 5, gone.
    static void closeHubOffer() {
        // The lookup is repeated after each removal, so several offers of the same name would all
        // go. The hub has to be set on screens() beforehand, as its pointer is used unchecked.
        SelectRole* hub = screens()->getSelectRoleLayer();
        while (engine::Node* offer = hub->getChildByName("UIForceAD")) offer->removeFromParent();
    }
    // Keeps the lines that begin with "SelectRole_", in log order: rfind with position 0 matches
    // at the start of the text only. Other engine lines therefore cannot upset an exact comparison
    // of the hub's path.
    std::vector<std::string> logged(const engine::LogCapture& log) const {
        std::vector<std::string> lines;
        for (const std::string& text : log.engineTexts())
            if (text.rfind("SelectRole_", 0) == 0) lines.push_back(text);
        return lines;
    }
};

// One screen that opens over another. Name, layout and a closer join into the tap path, as in
// "Shop/scene_shop/exit", and the name alone finds the screen under the running scene. The tests
// call open several times per row, so it has to work again after the screen has closed.
struct ModalCase {
    const char* name;
    const char* layout;  // the layout root's name
    std::function<void()> open;
    std::vector<const char*> closers;
};

}  // namespace

// Every closer gets an opening of its own, and one more opening follows for the back key, so
// LandingGift with its two buttons is opened three times.
TEST_F(MenuScreensTest, ModalScreensCloseByTheirButtonsWithTheBackSoundAndByTheBackKey) {
    const ModalCase cases[] = {
        {"LandingGift", "scene_ui_denglu", [] { screens()->ShowLayer(29); }, {"top_title/Button_2", "Node_1/Button_2"}},
        {"Shop", "scene_shop", [] { screens()->CreateShop(1); }, {"exit"}},
        {"AddStrength", "scene_buchongtili", [] { screens()->ShowLayer(10); }, {"button/btn_suanle_1"}},
        {"TreasureHunt", "scene_xunbao", [] { screens()->ShowLayer(11); }, {"exit"}},
        {"Repair", "scene_xiufu", [] { screens()->CreateRepair(Role_VB, 2); }, {"button/Button_1"}},
    };
    for (const ModalCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* closer : c.closers) {
            SCOPED_TRACE(closer);
            c.open();
            engine::Node* screen = child<engine::Node>(c.name);
            ASSERT_NE(screen, nullptr);
            // The dimming backdrop has to be a direct child of the screen: a black colour layer at
            // opacity 200 of 255.
            EXPECT_TRUE(hasChild(screen, [](engine::Node* n) {
                auto* layer = dynamic_cast<engine::LayerColor*>(n);
                return layer && layer->getOpacity() == 200 && layer->getColor() == engine::Color3B::BLACK;
            }));
            // The menu next to the backdrop is what catches touches, so that they do not fall
            // through to the screen below.
            EXPECT_TRUE(hasChild(screen, [](engine::Node* n) { return dynamic_cast<engine::Menu*>(n) != nullptr; }));
            // Cleared after opening, so that the list compared below holds only what the close
            // itself plays.
            audio()->clearCalls();
            tap(std::string(c.name) + "/" + c.layout + "/" + closer);
            EXPECT_EQ(child<engine::Node>(c.name), nullptr);
            EXPECT_EQ(effects(), (std::vector<std::string>{"audio/btn_back.mp3"}));
        }
        // The buttons have left no screen behind, so this opening starts from an empty scene, and
        // the empty shown() at the end proves that the key closed this screen and opened no other.
        c.open();
        freshBackKey();
        EXPECT_EQ(child<engine::Node>(c.name), nullptr);
        EXPECT_TRUE(shown().empty());
    }
}

// Each modal is tried in two ways: a second finger tapping while the first rests on the modal, and
// a finger that was already down on the control when the modal opened. Neither may click the
// control below.
TEST_F(MenuScreensTest, ModalScreensKeepASecondFingerAndAHeldOneFromTheScreenBelow) {
    // A control of the screen below, where a second finger lands while the first rests on the
    // backdrop (one finger holds the catcher's menu, which takes one touch at a time).
    int clicks = 0;
    engine::Widget* below = engine::Widget::create();
    // Centred at (427, 240), the control spans (0, 0) to (854, 480), so the touches at (2, 2) and
    // (3, 3) both land on it when nothing lies above.
    below->setContentSize(engine::Size(854, 480));
    below->setPosition(engine::Vec2(427, 240));
    below->setTouchEnabled(true);
    // The count is never reset between modals, so it has to stay 0 until the last tap of the test.
    below->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });
    running()->addChild(below);
    const std::vector<std::pair<const char*, std::function<void()>>> modals = {
        {"Setting", [] { screens()->ShowLayer(27); }},
        {"Repair", [] { screens()->CreateRepair(Role_QN, 1); }},
        {"TreasureHunt", [] { screens()->ShowLayer(11); }},
        {"Shop", [] { screens()->CreateShop(1); }},
        {"UpGrade", [] {  // no backdrop: a full-screen touch panel
             // ShowLayer(7) shows the layer that screens() holds, so one has to be set first. As
             // open runs twice per modal, each opening gets a new instance.
             screens()->setUpGradeLayer(UpGrade::create());
             screens()->ShowLayer(7);
         }},
    };
    for (const auto& [name, open] : modals) {
        SCOPED_TRACE(name);
        open();
        driver.touchDown(1, engine::Vec2(2, 2));
        driver.tap(engine::Vec2(3, 3));
        driver.touchUp(1, engine::Vec2(2, 2));
        EXPECT_EQ(clicks, 0);
        // Removed directly, not through its closer, as only the touches are under test here. The
        // scene must be free of the modal before the next finger goes down on the control.
        child<engine::Node>(name)->removeFromParent();
        // A finger resting on the control as the screen opens lifts with no effect.
        driver.touchDown(1, engine::Vec2(2, 2));
        open();
        driver.touchUp(1, engine::Vec2(2, 2));
        EXPECT_EQ(clicks, 0) << "held from before";
        child<engine::Node>(name)->removeFromParent();
    }
    // The counter-check: without a click here, the zeros above would also pass with a control that
    // never reacts to touches.
    driver.tap(engine::Vec2(3, 3));
    EXPECT_EQ(clicks, 1) << "with no modal screen the control takes the tap";
}

// Three screens in turn on one scene. The first two have to be gone before the hub opens, because
// the last check compares the full list of what is shown.
TEST_F(MenuScreensTest, TheBackKeyClosesTheBriefingAndTheQuickUpgradeButNotTheVideoOffer) {
    screens()->ShowLayer(18);
    freshBackKey();
    EXPECT_EQ(child<engine::Node>("StartGame"), nullptr);
    screens()->CreateChapterUpgrade(false, Role_QN, nullptr);
    freshBackKey();
    EXPECT_EQ(child<engine::Node>("ChapterUpGrade"), nullptr);

    // The hub layer has to exist before ShowLayer(5) can show it, and opening it this way also
    // brings up the offer.
    screens()->setSelectRoleLayer(SelectRole::create());
    screens()->ShowLayer(5);  // with its video offer
    freshBackKey();
    // Both names remaining means that the key neither closed the offer nor got through to the hub
    // underneath.
    EXPECT_EQ(shown(), (std::vector<std::string>{"SelectRole", "UIForceAD"})) << "the offer ignores the key";
}

// One UpGrade instance serves both rounds. Closing takes it out of the scene while screens() keeps
// it, which is why the check reads its parent instead of looking for a missing child.
TEST_F(MenuScreensTest, TheUpgradeScreenSavesAndClosesByItsButtonAndTheBackKey) {
    screens()->setUpGradeLayer(UpGrade::create());
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        screens()->ShowLayer(7);
        // The capture starts after the opening, so a save line found in it comes from the close.
        engine::LogCapture log;
        if (byButton)
            tap("UpGrade/scene_shengji/Button_2");
        else
            freshBackKey();
        // The frame has to end before the log is read, as the save line is expected by then and
        // not necessarily at the tap.
        endFrame();
        EXPECT_TRUE(log.contains("file is OK"));
        EXPECT_EQ(screens()->getUpGradeLayer()->getParent(), nullptr);
    }
}

// Each row goes from the map to the hub and back. The button decides the side, which shows in
// m_bSelectRole and in the second log line on the way back: Button_10 gives true and
// "SelectRole_2", Button_36 gives false and "SelectRole_4".
TEST_F(MenuScreensTest, TheChapterMapsPanelButtonsOpenTheHubThatGoesBackToTheMap) {
    struct Case {
        const char* button;
        bool firstBear;
        const char* hubLog;
    };
    screens()->setSelectRoleLayer(SelectRole::create());
    screens()->setChapterSelectLayer(ChapterSelect::create());
    for (const Case c : {Case{"Button_10", true, "SelectRole_2"}, Case{"Button_36", false, "SelectRole_4"}}) {
        SCOPED_TRACE(c.button);
        screens()->ShowLayer(9);
        audio()->clearCalls();
        tap(std::string("ChapterSelect/scene_dadiyun/button/") + c.button);
        EXPECT_EQ(effects().front(), "audio/btn_back.mp3") << "then the shown vehicle's voice";
        EXPECT_TRUE(profile()->m_bFromChapterSelect);
        EXPECT_EQ(profile()->m_bSelectRole, c.firstBear);
        EXPECT_EQ(shown(), (std::vector<std::string>{"SelectRole", "UIForceAD"}));
        // The hub keeps the layer to go back to. With 25 here, the back key below ends on
        // ChapterSelect.
        EXPECT_EQ(screens()->getSelectRoleLayer()->getpreLayer(), 25);
        // The offer takes no notice of the back key and keeps it from the hub, so it has to go
        // before the key is pressed.
        closeHubOffer();

        engine::LogCapture log;
        freshBackKey();
        EXPECT_EQ(logged(log), (std::vector<std::string>{"SelectRole_1", c.hubLog}));
        EXPECT_EQ(shown(), (std::vector<std::string>{"ChapterSelect"}));
        // The map is taken down so that the next row's ShowLayer(9) starts from an empty scene.
        // The layer itself stays with screens() and is shown again.
        screens()->getChapterSelectLayer()->removeFromParent();
    }
}

// Follows the hub through two steps back: the first key only flips it to the other side, and from
// there its exit leads to the main cover.
TEST_F(MenuScreensTest, TheChapterMapsBackKeyOpensTheHubOnTheSecondSideWhoseKeyComesBackToTheFirst) {
    screens()->setSelectRoleLayer(SelectRole::create());
    screens()->setChapterSelectLayer(ChapterSelect::create());
    screens()->ShowLayer(9);
    // Set to true first, so that the false read below has to come from the map's exit.
    profile()->m_bFromChapterSelect = true;
    tap("ChapterSelect/scene_dadiyun/exit");  // the same path as the back key
    EXPECT_FALSE(profile()->m_bSelectRole);
    EXPECT_FALSE(profile()->m_bFromChapterSelect);
    SelectRole* hub = screens()->getSelectRoleLayer();
    EXPECT_EQ(shown(), (std::vector<std::string>{"SelectRole", "UIForceAD"}));
    EXPECT_FALSE(hub->getm_bShowRole());
    closeHubOffer();

    engine::LogCapture log;
    freshBackKey();
    // The hub opened with m_bShowRole false, so this press turns it to true and leaves the hub up.
    // The log line "SelectRole_5" marks that branch.
    EXPECT_EQ(logged(log), (std::vector<std::string>{"SelectRole_1", "SelectRole_5"}));
    EXPECT_TRUE(hub->getm_bShowRole());
    EXPECT_EQ(shown(), (std::vector<std::string>{"SelectRole"}));

    // Emptied so that the exit's lines are compared alone, without those of the key press before.
    log.clear();
    audio()->clearCalls();
    tap("SelectRole/scene_ui_zhujiemian/exit");
    EXPECT_EQ(logged(log), (std::vector<std::string>{"SelectRole_1", "SelectRole_3"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"MainCover"}));
    // The hub is out of the scene but its pointer is still read, which relies on screens() holding
    // the layer.
    EXPECT_EQ(hub->getParent(), nullptr);
    EXPECT_TRUE(effects().empty()) << "the hub's exit plays nothing";
}

// Giving up is done with the back key here. A prompt for two broken vehicles takes two presses:
// the first switches the text to the second vehicle, the next starts the level.
TEST_F(MenuScreensTest, TheRepairPromptsGiveUpAsksForEachBrokenVehicleThenStartsTheLevel) {
    struct Case {
        const char* name;
        bool firstBroken, secondBroken;
        int giveUps;  // until the level starts
    };
    const Case cases[] = {
        {"first only", true, false, 1},
        {"second only", false, true, 1},
        {"both", true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoleData& first = profile()->m_RoleInfo[profile()->m_nCurRoleIndex];
        RoleData& second = profile()->m_PetInfo[profile()->m_nCurPetIndex];
        // The whole-number division gives the highest durability that still counts as broken: with
        // a maximum of 1050 it is 10, and 11 would already pass as usable.
        first.m_nHp = c.firstBroken ? first.m_nMaxHp / 100 : first.m_nMaxHp;
        second.m_nHp = c.secondBroken ? 0 : second.m_nMaxHp;
        // The row before left the level's transition running, so each row begins on a new empty
        // scene. The replacement takes effect with the next frame, hence the step before the
        // prompt opens.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        driver.stepFrames(1);
        screens()->ShowLayer(16);
        ASSERT_NE(child<RepairPrompt>("RepairPrompt"), nullptr);
        const std::string texts = "RepairPrompt/scene_xiufutishi/wenzi/";
        // Reads the running scene on every call and uses the found node unchecked, so it may only
        // be called while the prompt is up.
        auto visible = [&](const char* name) { return engine::findChildByPath(running(), texts + name)->isVisible(); };
        EXPECT_EQ(visible("BitmapFontLabel_3"), c.firstBroken);
        EXPECT_EQ(visible("BitmapFontLabel_3_1"), !c.firstBroken);
        // Makes all presses but the last: none when giveUps is 1, one when it is 2. The last press
        // follows on its own because it changes the scene.
        for (int i = 1; i < c.giveUps; ++i) {
            freshBackKey();
            EXPECT_TRUE(visible("BitmapFontLabel_3_1"));
            EXPECT_FALSE(visible("BitmapFontLabel_3"));
        }
        freshBackKey();
        driver.stepFrames(1);
        // While the fade runs, the running scene is the transition, and the level has to be looked
        // for in its incoming scene.
        auto* fade = dynamic_cast<engine::TransitionFade*>(running());
        ASSERT_NE(fade, nullptr) << "the level starts";
        ASSERT_EQ(fade->getInScene()->getChildrenCount(), 1u);
        // The leading :: is needed: inside a TEST_F body, plain Test means the googletest base
        // class, not the level's layer.
        EXPECT_NE(dynamic_cast<::Test*>(fade->getInScene()->getChildren()[0]), nullptr);
        driver.stepFrames(30);
    }
    // The edge itself: 10 of 1000 is exactly one hundredth and is broken, 11 is not.
    RoleData edge;
    edge.m_nMaxHp = 1000;
    edge.m_nHp = 10;
    EXPECT_TRUE(edge.isBroken());
    edge.m_nHp = 11;
    EXPECT_FALSE(edge.isBroken());
}

// A win and a failure leave the same way. The scene change shows after one more frame, and the
// Loading node is then in the transition's incoming scene, not directly under running().
TEST_F(MenuScreensTest, TheResultScreensBackKeyLeavesTheLevelThroughTheLoadingScreen) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        if (won)
            screens()->ShowGameWin(30, 100.f, 100.f, 10);
        else
            screens()->ShowGameFail(0.f, 100.f);
        freshBackKey();
        driver.stepFrames(1);
        auto* fade = dynamic_cast<engine::TransitionFade*>(running());
        ASSERT_NE(fade, nullptr);
        EXPECT_NE(fade->getInScene()->getChildByName("Loading"), nullptr);
        driver.stepFrames(30);
    }
}

// The back key acts as acceptance here: the callback has to run exactly once, and the offer
// closes.
TEST_F(MenuScreensTest, TheTrialOffersBackKeyTakesTheTrialAndCloses) {
    int trials = 0;
    running()->addChild(TryoutRole::create(Role_VB, 4, [&trials] { ++trials; }));
    freshBackKey();
    EXPECT_EQ(trials, 1);
    EXPECT_EQ(child<TryoutRole>("TryoutRole"), nullptr);
}

// The opposite of the trial offer: the callback must not run, and FailGame takes the prompt's
// place.
TEST_F(MenuScreensTest, TheRevivalPromptsBackKeyGivesUpForTheFailureScreen) {
    int revives = 0;
    screens()->CreateResurrection(Role_QN, [&revives] { ++revives; });
    freshBackKey();
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(child<Resurrection>("Resurrection"), nullptr);
    EXPECT_EQ(shown(), (std::vector<std::string>{"FailGame"}));
}

// Runs every pairing of three level screens with three screens on top, closing each by tap and by
// key. The level screen stays open for all three and has to be the only one shown after each key
// press.
TEST_F(MenuScreensTest, AScreenOpenedOverALevelScreenTakesItsTapsAndTheBackKey) {
    const std::vector<std::pair<const char*, std::function<void()>>> levelScreens = {
        {"Settlement", [] { screens()->ShowGameWin(30, 100.f, 100.f, 10); }},
        {"FailGame", [] { screens()->ShowGameFail(0.f, 100.f); }},
        {"Resurrection", [] { screens()->CreateResurrection(Role_QN, nullptr); }},
    };
    // What opens over them: the result's repair, the popup of all three, the prompt of a
    // refused spend in either.
    const ModalCase over[] = {
        {"Repair", "scene_xiufu", [] { screens()->CreateRepair(Role_QN, 0); }, {"button/Button_1"}},
        {"ChapterUpGrade", "scene_ui_kaishi_shengji", [] { screens()->CreateChapterUpgrade(false, Role_QN, nullptr); },
         {"exit"}},
        {"ShowCastView", "scene_zhunbeitishi", [] { screens()->ShowLayer(30, 0); }, {"Node_1/Button_5"}},
    };
    for (const auto& [levelScreen, openLevelScreen] : levelScreens) {
        SCOPED_TRACE(levelScreen);
        openLevelScreen();
        for (const ModalCase& c : over) {
            SCOPED_TRACE(c.name);
            c.open();
            ASSERT_NE(child<engine::Node>(c.name), nullptr);
            // Uses the first closer only, as each row here has just one.
            tap(std::string(c.name) + "/" + c.layout + "/" + c.closers[0]);
            EXPECT_EQ(child<engine::Node>(c.name), nullptr) << "the tap reached the screen on top";
            c.open();
            freshBackKey();
            EXPECT_EQ(child<engine::Node>(c.name), nullptr);
            EXPECT_EQ(shown(), (std::vector<std::string>{levelScreen}));
        }
        child<engine::Node>(levelScreen)->removeFromParent();
    }
}

// Reads the folder itself without its subfolders and skips files that do not end in .csb.
TEST_F(MenuScreensTest, EveryMenuLayoutLoadsWithoutALogLine) {
    namespace fs = std::filesystem;
    int layouts = 0;
    for (const auto& entry : fs::directory_iterator(testsupport::resourcePath("UI"))) {
        if (entry.path().extension() != ".csb") continue;
        SCOPED_TRACE(entry.path().filename().string());
        // A new capture per layout, so a line is blamed on the file that caused it.
        engine::LogCapture log;
        engine::Node* root = engine::LayoutReader::createNode("UI/" + entry.path().filename().string());
        ASSERT_NE(root, nullptr);
        // The message after << is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        ++layouts;
    }
    // An empty folder would otherwise pass without having loaded anything.
    EXPECT_GT(layouts, 0);
}
