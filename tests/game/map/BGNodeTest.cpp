#include <gtest/gtest.h>

#include "map/BGNode.h"
#include "map/HTMXTiledMap.h"
#include "game/support/MapFixture.h"
#include "level/StageScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace {

// The fixture's sky picture is 512 points wide: each copy is drawn 1024 wide.
class BGNodeTest : public maptest::MapFixture {
protected:
    BGNode* makeSky() {
        HTMXTiledMap::m_FMapHeight = 480.f;
        BGNode* sky = BGNode::create();
        if (sky) stage->addChild(sky, -9999);
        return sky;
    }
};

}  // namespace

TEST_F(BGNodeTest, TwoCopiesHangFromTheMapsTopSideBySide) {
    BGNode* sky = makeSky();
    ASSERT_NE(sky, nullptr);
    ASSERT_EQ(sky->getChildrenCount(), 2u);
    EXPECT_EQ(sky->getFirstSky()->getTextureFile(), "map/skyBG.png");
    EXPECT_EQ(sky->getFirstSky()->getAnchorPoint(), engine::Vec2(0.f, 1.f));
    EXPECT_EQ(sky->getFirstSky()->getScale(), 2.f);
    EXPECT_EQ(sky->getFirstSky()->getPosition(), engine::Vec2(0.f, 480.f));
    EXPECT_EQ(sky->getSecondSky()->getPosition(), engine::Vec2(-1024.f, 480.f));
    EXPECT_EQ(sky->getWrapWidth(), 2048.f);
}

TEST_F(BGNodeTest, TheForwardCopyWrapsByTheWrapWidthAt854) {
    BGNode* sky = makeSky();
    ASSERT_NE(sky, nullptr);
    // 14 s at 60 points a second: the first copy reaches 840, not yet 854.
    for (int i = 0; i < 14; ++i) sky->update(1.f);
    EXPECT_FLOAT_EQ(sky->getFirstSky()->getPositionX(), 840.f);
    EXPECT_EQ(sky->GetForwardSprite(), sky->getFirstSky());
    // One more second takes it to 900, and it jumps to 900 - 2048, left of the other copy.
    sky->update(1.f);
    EXPECT_FLOAT_EQ(sky->getFirstSky()->getPositionX(), -1148.f);
    EXPECT_FLOAT_EQ(sky->getSecondSky()->getPositionX(), -124.f);
    EXPECT_EQ(sky->GetForwardSprite(), sky->getSecondSky());
}

TEST_F(BGNodeTest, FrameTimesOfZeroAndVeryLongFrames) {
    BGNode* sky = makeSky();
    ASSERT_NE(sky, nullptr);
    sky->update(0.f);
    EXPECT_EQ(sky->getFirstSky()->getPositionX(), 0.f);
    // A copy that already stands at 854 wraps even without moving.
    sky->getFirstSky()->setPositionX(854.f);
    sky->update(0.f);
    EXPECT_FLOAT_EQ(sky->getFirstSky()->getPositionX(), 854.f - 2048.f);
    // A frame of 100 s carries the forward copy far past 854; it wraps once, by 2048.
    sky->getFirstSky()->setPositionX(0.f);
    sky->getSecondSky()->setPositionX(-1024.f);
    sky->update(100.f);
    EXPECT_FLOAT_EQ(sky->getFirstSky()->getPositionX(), 6000.f - 2048.f);
    EXPECT_FLOAT_EQ(sky->getSecondSky()->getPositionX(), 4976.f);
}

TEST_F(BGNodeTest, NoSkyPictureMeansNoNode) {
    sandbox->addResource("map/skyBG.png", "not a picture");
    engine::LogCapture capture;
    EXPECT_EQ(BGNode::create(), nullptr);
    EXPECT_TRUE(capture.contains("BGNode: no sky picture"));
}
