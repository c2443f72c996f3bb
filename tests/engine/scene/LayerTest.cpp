/*
 * Drives layers with simulated touches and keys and checks who hears them and in what order.
 * ProbeLayer writes each callback to a log shared by the fixture, so one comparison covers both
 * the receivers and their sequence. FrameDriver sends the input, and a layer with higher z hears
 * it first. Touch tests vary whether a layer listens, claims the touch and swallows it; the others
 * cover layer defaults, colour layers, key delivery and the numeric key codes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

using namespace engine;
using testsupport::SceneFixture;
using Key = EventKeyboard::KeyCode;
using Log = std::vector<std::string>;

namespace {

// Records its touch and key callbacks as "began:A", "released:A:6".
class ProbeLayer : public Layer {
public:
    // The log is set before the layer is handed out, because note writes through the pointer
    // unchecked. The layer is autoreleased, so it must get a parent before the pool is next
    // drained.
    static ProbeLayer* create(const std::string& name, Log* log) {
        auto* layer = new ProbeLayer();
        layer->init();
        layer->setName(name);
        layer->m_log = log;
        layer->autorelease();
        return layer;
    }

    bool onTouchBegan(Touch*, Event*) override {
        note("began");
        // A layer that returns false here gets no moved, ended or cancelled call for that touch.
        return claims;
    }
    void onTouchMoved(Touch*, Event*) override { note("moved"); }
    void onTouchEnded(Touch*, Event*) override {
        note("ended");
        if (onEnded) onEnded();  // may remove this layer: nothing after it
    }
    void onTouchCancelled(Touch*, Event*) override { note("cancelled"); }
    void onKeyPressed(Key code, Event*) override { note("pressed:" + std::to_string(static_cast<int>(code))); }
    void onKeyReleased(Key code, Event*) override { note("released:" + std::to_string(static_cast<int>(code))); }

    // Tests change this between touches to make the layer refuse one.
    bool claims = true;
    std::function<void()> onEnded;

private:
    void note(const std::string& what) { m_log->push_back(what + ":" + getName()); }
    Log* m_log = nullptr;
};

class LayerTest : public SceneFixture {
protected:
    ProbeLayer* addProbe(const std::string& name, int z) {
        ProbeLayer* layer = ProbeLayer::create(name, &log);
        scene->addChild(layer, z);
        return layer;
    }

    // Outlives the layers that write to it: the fixture tears the scene down after the body.
    Log log;
    FrameDriver driver;
};

// Half of the 854 × 480 window, a point that a full-window layer covers.
const Vec2 kCentre(427.f, 240.f);

}  // namespace

TEST_F(LayerTest, ALayerFillsTheWindowAndIsPlacedByItsCorner) {
    Layer* layer = Layer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), Size(854.f, 480.f));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(layer->isTouchEnabled());
    // Input is off by default, so a new layer hears nothing until a test enables it.
    EXPECT_FALSE(layer->isKeyboardEnabled());
    EXPECT_TRUE(layer->isSwallowsTouches());
}

TEST_F(LayerTest, AColourLayerTakesItsColourOpacityAndSize) {
    struct Case {
        const char* name;
        LayerColor* layer;
        Color3B color;
        uint8_t opacity;
        Size size;
    };
    // The fourth part of the colour becomes the opacity, and the form without a colour is fully
    // transparent black. Without a size the layer fills the window. No frame is stepped here, so
    // the pool still holds these parentless layers.
    const Case cases[] = {
        {"default", LayerColor::create(), Color3B(0, 0, 0), 0, Size(854.f, 480.f)},
        {"modal shade", LayerColor::create(Color4B(0, 0, 0, 200)), Color3B(0, 0, 0), 200, Size(854.f, 480.f)},
        {"bar", LayerColor::create(Color4B(255, 0, 0, 128), 120.f, 8.f), Color3B(255, 0, 0), 128, Size(120.f, 8.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.layer, nullptr);
        EXPECT_EQ(c.layer->getColor(), c.color);
        EXPECT_EQ(c.layer->getOpacity(), c.opacity);
        EXPECT_EQ(c.layer->getContentSize(), c.size);
    }
}

TEST_F(LayerTest, TouchEnabledLayersSwallowWhatTheyClaim) {
    ProbeLayer* bottom = addProbe("bottom", 0);
    ProbeLayer* top = addProbe("top", 1);
    bottom->setTouchEnabled(true);
    top->setTouchEnabled(true);

    driver.touchDown(0, kCentre);
    driver.touchMove(0, kCentre + Vec2(3.f, 0.f));
    driver.touchUp(0, kCentre);
    // The bottom layer is missing from the log: the top one claimed the touch while swallowing,
    // and that settles its later phases as well.
    EXPECT_EQ(log, (Log{"began:top", "moved:top", "ended:top"}));

    log.clear();
    top->setSwallowsTouches(false);
    driver.tap(kCentre);
    // Without swallowing, both layers claim the touch, and each phase goes through both before the
    // next begins. A tap has no move between down and up.
    EXPECT_EQ(log, (Log{"began:top", "began:bottom", "ended:top", "ended:bottom"}));

    log.clear();
    top->setSwallowsTouches(true);
    top->claims = false;
    driver.tap(kCentre);
    // Swallowing is on again, but it counts only for a layer that claims the touch. The top layer
    // is asked and then left out of the end.
    EXPECT_EQ(log, (Log{"began:top", "began:bottom", "ended:bottom"})) << "a refused touch goes below";

    log.clear();
    top->setTouchEnabled(false);
    driver.tap(kCentre);
    // With touch turned off, the top layer is not even asked.
    EXPECT_EQ(log, (Log{"began:bottom", "ended:bottom"}));
}

TEST_F(LayerTest, AScreenMayCloseItselfOnTouchEnded) {
    ProbeLayer* bottom = addProbe("bottom", 0);
    bottom->setTouchEnabled(true);
    bottom->setSwallowsTouches(false);
    // A modal screen with a child layer: its close button removes the whole screen, child and
    // all, from the child's own handler.
    Layer* screen = Layer::create();
    scene->addChild(screen, 1);
    ProbeLayer* button = ProbeLayer::create("button", &log);
    screen->addChild(button);
    button->setTouchEnabled(true);
    button->setSwallowsTouches(false);
    // The raw pointer is good for one call only: the handler runs once, since the button goes away
    // together with the screen.
    button->onEnded = [screen] { screen->removeFromParent(); };
    stepFrames(1);  // drains the pool: the removal destroys the screen inside the handler

    driver.tap(kCentre);
    // The layer below still gets its end, although the one before it was destroyed while the touch
    // was being delivered.
    EXPECT_EQ(log, (Log{"began:button", "began:bottom", "ended:button", "ended:bottom"}));
    // Just the bottom layer is left, and the second tap confirms that the button no longer
    // listens.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    log.clear();
    driver.tap(kCentre);
    EXPECT_EQ(log, (Log{"began:bottom", "ended:bottom"}));
}

TEST_F(LayerTest, TheBackKeyReachesEveryKeyboardLayerInTheScene) {
    addProbe("behind", 0)->setKeyboardEnabled(true);
    ProbeLayer* front = addProbe("front", 1);
    front->setKeyboardEnabled(true);
    addProbe("deaf", 2);

    driver.key(Key::KEY_BACK);
    // Keys are not swallowed: both enabled layers hear the press, front first, and then both hear
    // the release. The layer that never enabled its keyboard stays silent in spite of its higher
    // z.
    EXPECT_EQ(log, (Log{"pressed:6:front", "pressed:6:behind", "released:6:front", "released:6:behind"}));

    log.clear();
    front->setKeyboardEnabled(false);
    // Escape and back share the value 6, so the log reads the same for either. Only a release is
    // sent, hence no "pressed" entry.
    driver.releaseKey(Key::KEY_ESCAPE);
    EXPECT_EQ(log, (Log{"released:6:behind"}));
}

// Layers receive the code as an enum, but code that casts it to int depends on these numbers, so
// reordering the enum would break it.
TEST(KeyCode, CodesTheGameComparesAsIntsKeepTheirValues) {
    struct Case {
        const char* name;
        Key code;
        int value;
    };
    const Case cases[] = {
        {"back", Key::KEY_BACK, 6},  {"escape", Key::KEY_ESCAPE, 6}, {"space", Key::KEY_SPACE, 59},
        {"A", Key::KEY_A, 124},      {"D", Key::KEY_D, 127},         {"J", Key::KEY_J, 133},
        {"O", Key::KEY_O, 138},      {"P", Key::KEY_P, 139},         {"Z", Key::KEY_Z, 149},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.code), c.value);
    }
}
