/*
 * Builds HP bars on a node in a test scene and checks their layout, their scaling and what happens
 * when a frame is missing. The fixture points the file system at the real resources and loads the
 * blood sprite sheet, which create() needs for its frames. The sprites that create() returns are
 * then passed to refresh(), which sets the share of HP shown.
 */
#include <gtest/gtest.h>

#include "actors/HPBar.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "support/SceneFixture.h"
#include "support/TestPaths.h"

using engine::Vec2;

namespace {

class HPBarTest : public testsupport::SceneFixture {
protected:
    // FileUtils is made anew so that the resource root is set before the sheet is loaded through
    // it.
    void SetUp() override {
        SceneFixture::SetUp();
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoot(testsupport::resourcePath(""));
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pic/picInGameBlood.plist");
    }
    // Frames and textures go before the base teardown, and FileUtils goes last, so the next test
    // starts without this resource root.
    void TearDown() override {
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        SceneFixture::TearDown();
        engine::FileUtils::destroyInstance();
    }
};

}  // namespace

TEST_F(HPBarTest, BuildsBackgroundAndFillOverTheOwnerAndShowsTheShareOfHP) {
    engine::Node* owner = engine::Node::create();
    scene->addChild(owner);
    // The enemy's fill frame: the bar takes whichever fill its actor names.
    const HPBar::Sprites bar = HPBar::create(owner, "hp1.png", 70.f, 1, 100, "Test");
    ASSERT_NE(bar.background, nullptr);
    ASSERT_NE(bar.fill, nullptr);
    EXPECT_GT(bar.fillWidth, 0.f);
    EXPECT_EQ(bar.fillWidth, bar.fill->getContentSize().width);

    engine::Node* batch = owner->getChildByTag(100);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getLocalZOrder(), 1);
    EXPECT_EQ(bar.background->getParent(), batch);
    EXPECT_EQ(bar.fill->getParent(), batch);
    EXPECT_EQ(bar.background->getLocalZOrder(), 0);
    EXPECT_EQ(bar.fill->getLocalZOrder(), 1);
    for (engine::Sprite* sprite : {bar.background, bar.fill}) {
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.f, 0.5f));
        // The anchor is the left middle and x is minus half the width, so the full bar is centred
        // on its owner and shrinks from the right. A fill 80 wide spans -40 to 40, and at scale
        // 0.25 it spans -40 to -20.
        EXPECT_EQ(sprite->getPosition(), Vec2(-bar.fillWidth / 2.f, 70.f));
    }
    EXPECT_FLOAT_EQ(bar.fill->getScaleX(), 1.f);

    // 30 of 120 gives 0.25. A maximum of 0 or -1 gives 0 instead of a division.
    struct Case {
        float hp, maxHp, scale;
    } cases[] = {{30, 120, 0.25f}, {0, 120, 0.f}, {120, 120, 1.f}, {5, 0, 0.f}, {5, -1, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxHp);
        HPBar::refresh(bar.fill, c.hp, c.maxHp);
        EXPECT_FLOAT_EQ(bar.fill->getScaleX(), c.scale);
    }
    HPBar::refresh(nullptr, 1.f, 2.f);  // an actor without a bar
}

TEST_F(HPBarTest, AMissingFrameAddsNothingAfterALogLine) {
    engine::Node* owner = engine::Node::create();
    scene->addChild(owner);
    engine::LogCapture logs;
    const HPBar::Sprites bar = HPBar::create(owner, "no_such_fill.png", 70.f, 1, 100, "Test");
    EXPECT_EQ(bar.background, nullptr);
    EXPECT_EQ(bar.fill, nullptr);
    EXPECT_EQ(bar.fillWidth, 0.f);
    EXPECT_TRUE(owner->getChildren().empty());
    EXPECT_TRUE(logs.contains("Test: the HP bar (hpbg.png, no_such_fill.png on pic/picInGameBlood.png)"));
}
