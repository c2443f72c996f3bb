/*
 * Drives menus with simulated touches and checks which item runs its callback and which touches
 * pass through to what lies below. Callbacks made by note and the Floor layer write to one log, so
 * "floor" in it means the menu let the touch go. A menu sits at the window's centre and item
 * positions are relative to that point, which is why taps are given as offsets from kCentre.
 * Further tests remove the menu during its own callback or in the middle of a touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFilesFixture.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/app/FrameDriver.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using Log = std::vector<std::string>;

namespace {

// A touch-enabled layer that claims every touch and notes it.
class Floor : public Layer {
public:
    // Touch is enabled here, so adding the layer to the scene is enough to make it listen.
    static Floor* create(Log* log) {
        auto* floor = new Floor();
        floor->init();
        floor->m_log = log;
        floor->setTouchEnabled(true);
        floor->autorelease();
        return floor;
    }
    bool onTouchBegan(Touch*, Event*) override {
        m_log->push_back("floor");
        return true;
    }

private:
    Log* m_log = nullptr;
};

class MenuTest : public SceneFilesFixture {
protected:
    // The callback keeps the fixture pointer and its own copy of the text, so a temporary string
    // may be passed in.
    MenuItem::Callback note(const std::string& what) {
        return [this, what](Ref*) { log.push_back(what); };
    }

    Log log;  // outlives the callbacks: the scene goes in TearDown
    FrameDriver driver;
};

const Vec2 kCentre(427.f, 240.f);

}  // namespace

TEST_F(MenuTest, TapOnAnItemRunsItsCallbackAndIsSwallowed) {
    scene->addChild(Floor::create(&log));
    MenuItemImage* play = MenuItemImage::create("pictures/bar.png", "pictures/photo.jpg", note("play"));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getContentSize(), Size(20, 10));
    play->setPosition(100.f, 0.f);  // menu space: the menu sits at the window's centre
    scene->addChild(Menu::createWithItem(play), 1);

    // The item is 20 × 10, so it reaches 10 sideways and 5 up from its position; an offset of 9
    // and 4 is just inside the corner.
    driver.tap(kCentre + Vec2(100.f + 9.f, 4.f));
    EXPECT_EQ(log, (Log{"play"}));

    log.clear();
    driver.tap(kCentre);  // no item there: the touch goes on to the layer below
    EXPECT_EQ(log, (Log{"floor"}));
}

TEST_F(MenuTest, ItemIsSelectedWhileTheFingerStaysOnIt) {
    MenuItemImage* play = MenuItemImage::create("pictures/bar.png", "pictures/photo.jpg", note("play"));
    scene->addChild(Menu::createWithItem(play));
    EXPECT_EQ(play->getShownImage(), play->getNormalImage());

    driver.touchDown(0, kCentre);
    EXPECT_TRUE(play->isSelected());
    // The selected image replaces the normal one instead of being drawn over it.
    EXPECT_EQ(play->getShownImage(), play->getSelectedImage());
    EXPECT_FALSE(play->getNormalImage()->isVisible());
    // Half the item's width is 10, so a shift of 50 is clearly outside. Letting go there runs no
    // callback.
    driver.touchMove(0, kCentre + Vec2(50.f, 0.f));  // off the item
    EXPECT_FALSE(play->isSelected());
    driver.touchUp(0, kCentre + Vec2(50.f, 0.f));
    EXPECT_TRUE(log.empty());

    // The same start again, but the finger returns before it lifts. The item that was pressed
    // first becomes selected again, and its callback runs.
    driver.touchDown(0, kCentre);
    driver.touchMove(0, kCentre + Vec2(50.f, 0.f));
    driver.touchMove(0, kCentre + Vec2(2.f, 2.f));  // back on it
    driver.touchUp(0, kCentre + Vec2(2.f, 2.f));
    EXPECT_EQ(log, (Log{"play"}));
    EXPECT_EQ(play->getShownImage(), play->getNormalImage());
}

TEST_F(MenuTest, ImagelessItemOfTheVisibleSizeSwallowsEveryTouch) {
    // The modal screens' catcher: a black shade, an item without pictures over the whole
    // window whose press does nothing, and nothing below hears a touch.
    scene->addChild(Floor::create(&log));
    MenuItemImage* catcher = MenuItemImage::create();
    ASSERT_NE(catcher, nullptr);
    EXPECT_EQ(catcher->getShownImage(), nullptr);
    // An item without images has no size of its own, so the size must be set before it can be hit.
    // Centred in the menu, it covers the whole window.
    catcher->setContentSize(Size(854.f, 480.f));
    scene->addChild(Menu::createWithItem(catcher), 1);
    // Points in or near the corners would fall through to the floor if the item were too small or
    // off centre.
    const Vec2 points[] = {Vec2(0.f, 0.f), kCentre, Vec2(853.f, 479.f), Vec2(10.f, 470.f)};
    for (const Vec2& p : points) driver.tap(p);
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, DisabledOrHiddenItemsAndMenusTakeNoTouches) {
    scene->addChild(Floor::create(&log));
    MenuItem* item = MenuItem::create(note("item"));
    item->setContentSize(Size(40.f, 40.f));
    Menu* menu = Menu::createWithItem(item);
    scene->addChild(menu, 1);

    struct Case {
        const char* name;
        bool itemEnabled, itemVisible, menuEnabled, menuVisible;
        Log expected;
    };
    // Each row after the first turns off one of four switches, and any one of them is enough to
    // let the touch through to the floor.
    const Case cases[] = {
        {"all on", true, true, true, true, {"item"}},
        {"item disabled", false, true, true, true, {"floor"}},
        {"item hidden", true, false, true, true, {"floor"}},
        {"menu disabled", true, true, false, true, {"floor"}},
        {"menu hidden", true, true, true, false, {"floor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four switches are set on each pass, so no row depends on what the one before it left
        // behind.
        item->setEnabled(c.itemEnabled);
        item->setVisible(c.itemVisible);
        menu->setEnabled(c.menuEnabled);
        menu->setVisible(c.menuVisible);
        log.clear();
        driver.tap(kCentre);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(MenuTest, FrontItemWinsWhereItemsOverlap) {
    MenuItem* back = MenuItem::create(note("back"));
    back->setContentSize(Size(100.f, 100.f));
    MenuItem* front = MenuItem::create(note("front"));
    front->setContentSize(Size(20.f, 20.f));
    Menu* menu = Menu::create();
    // The front item is added first, so its higher z must decide, not the order of arrival.
    menu->addChild(front, 1);
    menu->addChild(back, 0);
    scene->addChild(menu);
    driver.tap(kCentre);
    // An offset of 30 is outside the front item, which reaches 10 from the centre, but inside the
    // back one, which reaches 50.
    driver.tap(kCentre + Vec2(30.f, 30.f));
    EXPECT_EQ(log, (Log{"front", "back"}));
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuThatRanIt) {
    Layer* screen = Layer::create();
    scene->addChild(screen);
    MenuItem* close = MenuItem::create([&](Ref*) {
        log.push_back("close");
        screen->removeFromParent();
    });
    close->setContentSize(Size(30.f, 30.f));
    screen->addChild(Menu::createWithItem(close));
    // Stepping a frame drains the pool. Without it the pool's reference would keep the screen
    // alive through the callback, and the removal would destroy nothing.
    driver.stepFrames(1);  // only the scene holds the screen now

    driver.tap(kCentre);
    EXPECT_EQ(log, (Log{"close"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // One more frame runs after the menu is gone, to show that nothing still refers to it.
    driver.stepFrames(1);
}

TEST_F(MenuTest, LeavingTheSceneMidTouchDropsTheTouch) {
    // A popup closed while a finger is on its item, shown again later.
    MenuItem* ok = MenuItem::create(note("ok"));
    ok->setContentSize(Size(30.f, 30.f));
    Menu* menu = Menu::createWithItem(ok);
    // This reference keeps the menu alive between leaving the scene and being added again.
    RefPtr<Menu> keep(menu);
    scene->addChild(menu);
    driver.touchDown(0, kCentre);
    ASSERT_TRUE(ok->isSelected());
    // Leaving without cleanup still has to end the touch in progress, or the item would come back
    // selected.
    menu->removeFromParentAndCleanup(false);
    EXPECT_FALSE(ok->isSelected());
    driver.touchUp(0, kCentre);  // heard by nothing of the menu's
    scene->addChild(menu);
    driver.tap(kCentre);
    // A single entry: the release outside the scene ran nothing, and the later tap counts as a new
    // touch.
    EXPECT_EQ(log, (Log{"ok"}));
}

TEST_F(MenuTest, BadPartsAreRefused) {
    LogCapture logs;
    EXPECT_EQ(MenuItemImage::create("pictures/missing.png", ""), nullptr);
    EXPECT_TRUE(logs.contains("pictures/missing.png"));
    // The null entry is skipped and the valid item is still added, so one bad part does not cost
    // the whole menu.
    Menu* menu = Menu::createWithItems({nullptr, MenuItem::create()});
    EXPECT_EQ(menu->getChildrenCount(), 1u);
    menu->addChild(Sprite::create());
    // A sprite is not a menu item, so it is logged and left out, and the count stays at 1.
    EXPECT_EQ(menu->getChildrenCount(), 1u);
    EXPECT_TRUE(logs.contains("only menu items"));
}
