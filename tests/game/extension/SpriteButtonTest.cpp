/*
 * Checks a button that takes touches, calls a handler for each stage of a press and changes its
 * look while pressed or disabled. A driver feeds in touches and frames, a recording target lists
 * the handler calls in order, and a full-window layer beneath counts the touches that the button
 * lets through. The pictures come from a shared sprite sheet loaded before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/extension/ExtFilesFixture.h"
#include "engine/base/Log.h"
#include "engine/app/FrameDriver.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "extension/advance/SpriteButton.h"

namespace {

// The handlers' target: records each call.
class Screen : public engine::Ref {
public:
    Screen() = default;
    void down(SpriteButton*) { calls.push_back("down"); }
    void up(SpriteButton*) { calls.push_back("up"); }
    void inside(SpriteButton*) { calls.push_back("inside"); }
    void outside(SpriteButton*) { calls.push_back("outside"); }
    std::vector<std::string> calls;
};

// A full-window layer under the button that notes whether a touch reached it.
class Floor : public engine::Layer {
public:
    Floor() = default;
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        // Claims the touch, so one that gets past the button ends here.
        return true;
    }
    int touches = 0;
};

class SpriteButtonTest : public ExtFilesFixture {
protected:
    void SetUp() override {
        ExtFilesFixture::SetUp();
        auto* frames = engine::SpriteFrameCache::getInstance();
        ASSERT_TRUE(frames->addSpriteFramesWithFile("anim/parts.plist"));
        normal = frames->getSpriteFrameByName("body.png");
        highlight = frames->getSpriteFrameByName("head.png");
        disabled = frames->getSpriteFrameByName("leg.png");
        // Added before any button, so the buttons lie above it and are offered a touch first.
        floor = engine::createAutoreleased<Floor>();
        floor->setTouchEnabled(true);
        scene->addChild(floor);
        // The fixture owns this reference and gives it back in TearDown.
        screen = new Screen();
    }
    void TearDown() override {
        screen->release();
        ExtFilesFixture::TearDown();
    }
    // A 20 x 10 button centred on (100, 100), handlers on `screen`.
    SpriteButton* make(engine::SpriteFrame* disable = nullptr, engine::Node* parent = nullptr) {
        SpriteButton* button = SpriteButton::createWithFrame(normal, highlight, disable);
        button->setPosition(100.f, 100.f);
        button->setPressedDownHandler(screen, spritebutton_selector(Screen::down));
        button->setPressedUpHandler(screen, spritebutton_selector(Screen::up));
        button->setPressedMoveInsideHandler(screen, spritebutton_selector(Screen::inside));
        button->setPressedMoveOutsideHandler(screen, spritebutton_selector(Screen::outside));
        (parent ? parent : scene)->addChild(button);
        return button;
    }

    engine::SpriteFrame* normal = nullptr;
    engine::SpriteFrame* highlight = nullptr;
    engine::SpriteFrame* disabled = nullptr;
    Floor* floor = nullptr;
    Screen* screen = nullptr;
    engine::FrameDriver driver;
};

TEST_F(SpriteButtonTest, PressMoveOutsideAndReleaseCallsTheUpHandlerOnce) {
    SpriteButton* button = make();
    EXPECT_EQ(button->getContentSize(), engine::Size(20.f, 10.f));
    // The button covers x 90 to 110 and y 95 to 105, so this touch and the first move are inside,
    // and the moves to 300 and 301 are outside.
    driver.touchDown(0, {105.f, 102.f});
    EXPECT_EQ(button->getSprite()->getSpriteFrameName(), "head.png");
    driver.touchMove(0, {108.f, 98.f});
    driver.touchMove(0, {300.f, 300.f});
    // A second move outside is reported again: the handler is called for each move, not only when
    // the edge is crossed.
    driver.touchMove(0, {301.f, 300.f});
    // Released far from the button, yet the up handler is called, because the button took the
    // touch when it began.
    driver.touchUp(0, {301.f, 300.f});
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"down", "inside", "outside", "outside", "up"}));
    EXPECT_EQ(button->getSprite()->getSpriteFrameName(), "body.png");
    EXPECT_EQ(floor->touches, 0) << "the button swallows the touch it takes";
    driver.touchDown(1, {200.f, 200.f});
    EXPECT_EQ(floor->touches, 1) << "a touch outside goes on";
    driver.touchUp(1, {200.f, 200.f});
}

TEST_F(SpriteButtonTest, ZoomsWhilePressed) {
    SpriteButton* button = make();
    button->setZoomInOnHighlight(true);
    driver.touchDown(0, {100.f, 100.f});
    // Six frames, or 0.1 s, are enough for the whole zoom, and the same again for the way back.
    driver.stepFrames(6);
    EXPECT_NEAR(button->getScale(), 1.1f, 1e-4f);
    driver.touchUp(0, {100.f, 100.f});
    driver.stepFrames(6);
    EXPECT_NEAR(button->getScale(), 1.f, 1e-4f);

    // Without zoom, a release still scales a grown button back.
    button->setZoomInOnHighlight(false);
    button->setScale(1.3f);
    // A full press and release at the button's centre; the release alone starts the scaling back
    // to 1.
    driver.tap({100.f, 100.f});
    driver.stepFrames(6);
    EXPECT_NEAR(button->getScale(), 1.f, 1e-4f);
}

TEST_F(SpriteButtonTest, CancelResetsWithoutAHandler) {
    SpriteButton* button = make();
    button->setZoomInOnHighlight(true);
    driver.touchDown(0, {100.f, 100.f});
    // Stops halfway through the zoom, so the cancel has a running action to deal with.
    driver.stepFrames(3);
    driver.touchCancel(0);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->getScale(), 1.f);
    // Had the zoom still been running, these frames would have moved the scale away from 1 again.
    driver.stepFrames(6);
    EXPECT_EQ(button->getScale(), 1.f);
    EXPECT_EQ(button->getSprite()->getSpriteFrameName(), "body.png");
    // A cancelled touch does not count as a release, so "up" is missing.
    EXPECT_EQ(screen->calls, std::vector<std::string>{"down"});
}

TEST_F(SpriteButtonTest, HiddenParentOrDisabledButtonLetsTheTouchThrough) {
    engine::Node* panel = engine::Node::create();
    scene->addChild(panel);
    SpriteButton* button = make(nullptr, panel);
    // Only the parent is hidden. The button's own visible flag is untouched, so it must look
    // further up the tree before it takes a touch.
    panel->setVisible(false);
    driver.tap({100.f, 100.f});
    EXPECT_EQ(floor->touches, 1);
    panel->setVisible(true);
    button->setEnable(false);
    driver.tap({100.f, 100.f});
    EXPECT_EQ(floor->touches, 2);
    EXPECT_TRUE(screen->calls.empty());
}

TEST_F(SpriteButtonTest, DisabledLook) {
    SpriteButton* plain = make();
    // With no picture for the disabled state, the button is coloured black instead, and its sprite
    // must show that colour too. Enabling it brings back white.
    plain->setEnable(false);
    EXPECT_EQ(plain->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(plain->getSprite()->getDisplayedColor(), engine::Color3B(0, 0, 0));
    plain->setEnable(true);
    EXPECT_EQ(plain->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(plain->getSprite()->getSpriteFrameName(), "body.png");

    SpriteButton* framed = make(disabled);
    // With a picture of its own for the disabled state, the button swaps the frame and keeps its
    // colour.
    framed->setEnable(false);
    EXPECT_EQ(framed->getSprite()->getSpriteFrameName(), "leg.png");
    EXPECT_EQ(framed->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(framed->getUnableColor(), engine::Color3B(128, 128, 128));
}

TEST_F(SpriteButtonTest, SpriteModeAndBadArguments) {
    engine::LogCapture log;
    // Both creators refuse a null picture: they log the message and return null.
    EXPECT_EQ(SpriteButton::createWithSprite(nullptr), nullptr);
    EXPECT_TRUE(log.contains("Assert failed: SpriteButton::createWithSprite(sprite)-sprite cannot be null!"));
    EXPECT_EQ(SpriteButton::createWithFrame(nullptr, highlight, nullptr), nullptr);
    EXPECT_TRUE(log.contains("Assert failed: normal frame cannot be null!"));

    engine::Sprite* picture = engine::Sprite::createWithSpriteFrame(highlight);
    SpriteButton* wrapped = SpriteButton::createWithSprite(picture);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_TRUE(wrapped->isSpriteMode());
    EXPECT_EQ(wrapped->getSprite(), picture);
    // The wrapped button takes its size from the 10 x 10 sprite and places the sprite at its own
    // centre, (5, 5).
    EXPECT_EQ(wrapped->getContentSize(), engine::Size(10.f, 10.f));
    EXPECT_EQ(picture->getPosition(), engine::Vec2(5.f, 5.f));
    // A handler without a target is skipped.
    wrapped->setPressedDownHandler(nullptr, spritebutton_selector(Screen::down));
    wrapped->setPosition(50.f, 50.f);
    scene->addChild(wrapped);
    driver.tap({50.f, 50.f});
    EXPECT_TRUE(screen->calls.empty());
    // The button swallows the touch even though it has no handler to call.
    EXPECT_EQ(floor->touches, 0);
}

}  // namespace
