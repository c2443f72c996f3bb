/*
 * Builds small scenes and checks which controls LiveButtons::find reports as reachable by a tap,
 * and with which centre and path. A typical test places one plain control next to others that each
 * fail for a single reason, then compares the names found, in order, with the expected list. The
 * order in which nodes are added matters, since later ones lie in front and may block earlier
 * ones. The last test also goes the other way, from a path back to its node through
 * LiveButtons::nodeAt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LiveButtons.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "support/SceneFixture.h"

namespace {

// Helpers that add controls to the fixture's scene. They return the new node, so a test can switch
// off one property and leave the rest able to take a tap.
class LiveButtonsTest : public testsupport::SceneFixture {
protected:
    // Without a parent the control goes straight into the scene. The position is the middle of the
    // 40 by 40 square, as the centre checked in the first test shows.
    engine::ImageView* control(const std::string& name, float x, float y, engine::Node* parent = nullptr) {
        engine::ImageView* image = engine::ImageView::create();
        image->setName(name);
        image->setContentSize(engine::Size(40, 40));
        image->setPosition(engine::Vec2(x, y));
        image->setTouchEnabled(true);
        (parent ? parent : scene)->addChild(image);
        return image;
    }
    // Each item gets a menu of its own, and its position counts from that menu's origin. An item
    // that is never moved therefore sits at the middle of the screen, (427, 240).
    engine::MenuItem* item(const std::string& name, float width, float height) {
        engine::MenuItem* entry = engine::MenuItem::create();
        entry->setName(name);
        entry->setContentSize(engine::Size(width, height));
        scene->addChild(engine::Menu::createWithItem(entry));
        return entry;
    }
    // Searches again on every call, so a test can change the scene or the listeners between two
    // calls and see the effect.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const LiveButton& b : LiveButtons::find(scene)) out.push_back(b.name);
        return out;
    }
};

}  // namespace

TEST_F(LiveButtonsTest, OnlyControlsATapWouldReachAreLive) {
    control("plain", 100, 100);
    control("hidden", 200, 100)->setVisible(false);
    control("disabled", 300, 100)->setEnabled(false);
    // The screen is 854 wide and this control spans x 880 to 920, so no part of it is on screen.
    control("off screen", 900, 100);
    control("no touch", 400, 100)->setTouchEnabled(false);
    engine::Node* hiddenBranch = engine::Node::create();
    hiddenBranch->setVisible(false);
    scene->addChild(hiddenBranch);
    control("under a hidden parent", 500, 100, hiddenBranch);
    item("menu item", 60, 30)->setPosition(engine::Vec2(0, 100));  // the menu's origin is the centre
    // Left at the middle of the screen, in plain view, so being disabled is the only thing that
    // keeps it off the list.
    engine::MenuItem* off = item("disabled item", 60, 30);
    off->setEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"plain", "menu item"}));
    const std::vector<LiveButton> live = LiveButtons::find(scene);
    EXPECT_EQ(live[0].centre, engine::Vec2(100, 100));
    // The item's offset (0, 100) from the menu's origin (427, 240) gives (427, 340): centres are
    // in screen coordinates, not the parent's.
    EXPECT_EQ(live[1].centre, engine::Vec2(427, 340));
}

TEST_F(LiveButtonsTest, AModalCatcherInFrontHidesWhatLiesBehindButNotWhatIsDrawnOverIt) {
    control("behind", 100, 100);
    // At 854 by 480 around the middle it covers the whole screen. Added second, it lies over the
    // first control and under the third, and it is not itself listed as a button.
    item("catcher", 854, 480);
    control("on the modal screen", 600, 100);
    EXPECT_EQ(names(), (std::vector<std::string>{"on the modal screen"}));
}

TEST_F(LiveButtonsTest, ALayerThatSwallowsTouchesHidesWhatLiesBehindItButNotItsOwnControls) {
    control("behind", 100, 100);
    engine::Layer* screen = engine::Layer::create();
    screen->setTouchEnabled(true);  // swallows what it takes, as a screen reading touches does
    scene->addChild(screen);
    control("on the screen", 600, 100, screen);
    EXPECT_EQ(names(), (std::vector<std::string>{"on the screen"}));
    // The layer still listens for touches but now lets them pass on, so the control behind it is
    // live again.
    screen->setSwallowsTouches(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"behind", "on the screen"}));
}

TEST_F(LiveButtonsTest, AListenerHeardBeforeTheSceneTakesEverythingAndOneHeardAfterNothing) {
    control("plain", 100, 100);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* after = engine::EventListenerTouchOneByOne::create();
    after->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on, a claimed touch goes to no later
    // listener.
    after->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // Fixed priorities above zero are heard after the scene's own listeners and those below zero
    // before them, so this one gets a touch too late to take it from the control.
    dispatcher->addEventListenerWithFixedPriority(after, 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"plain"}));
    auto* before = engine::EventListenerTouchOneByOne::create();
    before->setSwallowTouches(true);
    before->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    dispatcher->addEventListenerWithFixedPriority(before, -1);  // a dialogue over the level
    EXPECT_TRUE(names().empty());
    // Listeners with a fixed priority belong to no node and would not go away with the scene, so
    // they are taken off the Director's dispatcher by hand.
    dispatcher->removeEventListener(before);
    dispatcher->removeEventListener(after);
}

TEST_F(LiveButtonsTest, AControlWhoseListenerIsPausedIsNotLive) {
    engine::ImageView* paused = control("paused", 100, 100);
    control("plain", 300, 100);
    // The control stays visible, enabled and on screen; only its listener is stopped, which shows
    // that find looks at the dispatcher's state as well as the node's.
    engine::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(paused);
    EXPECT_EQ(names(), (std::vector<std::string>{"plain"}));
}

TEST_F(LiveButtonsTest, EachControlHasThePathATapNamesItByWhenOneNamesItAlone) {
    engine::Node* layer = engine::Node::create();
    layer->setName("Screen");
    scene->addChild(layer);
    engine::Node* panel = engine::Node::create();
    panel->setName("panel");
    layer->addChild(panel);
    engine::ImageView* nested = control("ok", 100, 100, panel);
    control("ok", 300, 100, panel);  // the look-up finds the first of a name
    engine::Node* unnamed = engine::Node::create();
    layer->addChild(unnamed);
    // Its parent has no name, so no path can lead to it, yet a tap at its position still works: it
    // is listed with an empty path.
    control("lost", 500, 100, unnamed);
    engine::ScrollView* scroll = engine::ScrollView::create();
    scroll->setName("ScrollView_1");
    // Sized to the whole screen so that the button at (700, 100) lies within the view's area.
    scroll->setContentSize(engine::Size(854, 480));
    layer->addChild(scroll);
    engine::ImageView* inside = engine::ImageView::create();
    inside->setName("Button_1");
    inside->setContentSize(engine::Size(40, 40));
    inside->setPosition(engine::Vec2(700, 100));
    inside->setTouchEnabled(true);
    scroll->addChild(inside);

    std::vector<std::string> paths;
    for (const LiveButton& b : LiveButtons::find(scene)) paths.push_back(b.name + ": " + b.path);
    // Paths start below the scene. The second "ok" has none, because Screen/panel/ok already leads
    // to the first and a tap by that path would hit the wrong control.
    EXPECT_EQ(paths, (std::vector<std::string>{"ok: Screen/panel/ok", "ok: ", "lost: ", "Button_1: Screen/ScrollView_1/Button_1"}));
    EXPECT_EQ(LiveButtons::nodeAt(scene, "Screen/panel/ok"), nested);
    // A leading slash makes no difference to the look-up, while an unknown name or an empty path
    // gives nullptr.
    EXPECT_EQ(LiveButtons::nodeAt(scene, "/Screen/ScrollView_1/Button_1"), inside);
    EXPECT_EQ(LiveButtons::nodeAt(scene, "Screen/none"), nullptr);
    EXPECT_EQ(LiveButtons::nodeAt(scene, ""), nullptr);
}
