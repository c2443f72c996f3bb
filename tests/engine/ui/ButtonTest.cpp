/*
 * Drives a button with simulated touches and direct state changes, then checks the picture and the
 * scale it shows. The fixture attaches one button with a child node to the scene, and the tests
 * press it through the frame driver at a point inside it. Two ways of zooming are compared: one
 * scales the picture alone, the other scales the node and so moves its child. The remaining tests
 * cover which picture stands for which state and where the button's size comes from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/app/FrameDriver.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "UiFixture.h"

using namespace engine;

namespace {

// A button at (200, 200), 100 x 50, with a child "caption" at (10, 10).
class ButtonTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        button = Button::create("pics/btn.png", "pics/btn_on.png");
        button->setContentSize(Size(100, 50));
        button->setPosition(Vec2(200, 200));
        // A scale other than 1 shows whether the zoom multiplies the node's own scale: 0.8 * 1.1
        // is about 0.88, while overwriting it would give 1.1.
        button->setScale(0.8f);
        caption = Node::create();
        caption->setPosition(Vec2(10, 10));
        button->addChild(caption);
        scene->addChild(button);
    }

    FrameDriver driver;
    Button* button = nullptr;  // weak: the scene holds it
    Node* caption = nullptr;   // weak: the button holds it
};

TEST_F(ButtonTest, PressedZoomDrawsThePictureLarger) {
    const Vec2 captionAt = caption->convertToWorldSpace(Vec2());
    driver.touchDown(0, Vec2(200, 200));
    EXPECT_FLOAT_EQ(button->getPictureScale(), 1.1f);
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f) << "the node and its children stay as they were";
    EXPECT_EQ(caption->convertToWorldSpace(Vec2()), captionAt);
    // The finger leaves without lifting, so the zoom has to end on the move and not wait for the
    // release.
    driver.touchMove(0, Vec2(400, 200));
    EXPECT_FLOAT_EQ(button->getPictureScale(), 1.f) << "outside: back to normal";
    driver.touchUp(0, Vec2(400, 200));
    EXPECT_FLOAT_EQ(button->getPictureScale(), 1.f);
}

TEST_F(ButtonTest, ScalingChildrenZoomsTheWholeButtonAndRestoresItsScale) {
    button->setScaleChildrenOnPress(true);
    const Vec2 captionAt = caption->convertToWorldSpace(Vec2());
    driver.touchDown(0, Vec2(200, 200));
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f * 1.1f);
    EXPECT_FLOAT_EQ(button->getPictureScale(), 1.f);
    EXPECT_NE(caption->convertToWorldSpace(Vec2()), captionAt) << "the child moves out with the zoom";
    driver.touchUp(0, Vec2(200, 200));
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
    EXPECT_EQ(caption->convertToWorldSpace(Vec2()), captionAt);
}

TEST_F(ButtonTest, ZoomCanBeOffOrSetAndRefusesShrinkingToNothing) {
    button->setPressedActionEnabled(false);
    driver.touchDown(0, Vec2(200, 200));
    EXPECT_FLOAT_EQ(button->getPictureScale(), 1.f);
    driver.touchUp(0, Vec2(200, 200));

    button->setPressedActionEnabled(true);
    button->setZoomScale(-0.2f);
    LogCapture logs;
    // The picture is drawn at 1 plus the zoom scale, so -0.2 gives 0.8 and -1 would give 0.
    // Refused values leave the earlier -0.2 in place, which the press below confirms.
    button->setZoomScale(-1.f);
    button->setZoomScale(NAN);
    EXPECT_TRUE(logs.contains("zoom scale"));
    EXPECT_FLOAT_EQ(button->getZoomScale(), -0.2f);
    driver.touchDown(0, Vec2(200, 200));
    EXPECT_FLOAT_EQ(button->getPictureScale(), 0.8f);
    driver.touchUp(0, Vec2(200, 200));
}

TEST_F(ButtonTest, LookFollowsEnabledBrightAndHighlighted) {
    button->loadTextureDisabled("pics/cb.png");
    struct Case {
        const char* name;
        bool enabled, bright, highlighted;
        Button::Look look;
        const char* picture;
    };
    // Being disabled wins over a highlight, and a button that is enabled but not bright also takes
    // the Disabled look.
    const Case cases[] = {
        {"normal", true, true, false, Button::Look::Normal, "pics/btn.png"},
        {"pressed", true, true, true, Button::Look::Pressed, "pics/btn_on.png"},
        {"not bright", true, false, false, Button::Look::Disabled, "pics/cb.png"},
        {"disabled", false, true, true, Button::Look::Disabled, "pics/cb.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->setEnabled(c.enabled);
        button->setBright(c.bright);
        button->setHighlighted(c.highlighted);
        EXPECT_EQ(button->getLook(), c.look);
        EXPECT_EQ(button->getShownPicture().name, c.picture);
        EXPECT_NE(button->getShownSprite(), nullptr);
    }
    // A state without a picture shows the normal one.
    button->loadTextureDisabled("");
    // The last case left the button disabled, so its look is still Disabled here and the picture
    // comes from the fallback.
    EXPECT_EQ(button->getShownPicture().name, "pics/btn.png");
}

TEST_F(ButtonTest, PictureSizeIsTakenOnlyWithoutAGivenSize) {
    Button* fresh = Button::create("pics/btn.png");
    EXPECT_EQ(fresh->getContentSize(), Size(80, 40));
    // SetUp gave this one 100 x 50 after creating it with the same picture, and that size holds
    // over the picture's 80 x 40.
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    LogCapture logs;
    Button* missing = Button::create("pics/none.png");
    EXPECT_TRUE(logs.contains("pics/none.png"));
    EXPECT_EQ(missing->getNormalPicture().name, "pics/none.png") << "the name is kept";
    EXPECT_EQ(missing->getShownSprite(), nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
}

}  // namespace
