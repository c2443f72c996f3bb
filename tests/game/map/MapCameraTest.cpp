/*
 * Checks how the level map moves its layer under the window: following the hero, held by locks,
 * panning to a camera object and back, and pulsing in scale. The tests build a small map with
 * mapOf(), set the camera through the map's own calls and compare the layer's position with worked
 * numbers. Those rest on a window of 854 by 480, whose middle is at x 427. Timed moves are driven
 * with stepFrames(), sixty frames to the second, and looked at shortly before and after they
 * should end.
 */
#include <gtest/gtest.h>

#include <string>

#include "map/HTMXTiledMap.h"
#include "game/support/MapFixture.h"
#include "level/StageScene.h"
#include "engine/base/Log.h"

using engine::Rect;
using engine::Vec2;
using maptest::Group;
using maptest::Object;

namespace {

class MapCameraTest : public maptest::MapFixture {
protected:
    // `columns` × 15 tiles of 32 points, with the camera points the pans go to.
    HTMXTiledMap* mapOf(int columns) {
        // Fifteen rows of 32 points make 480, the window's height, so the layer has no room to
        // move up or down; 100 columns make a width of 3200. The object without a delay is there
        // to be turned down.
        writeMap("camera.tmx", columns, 15, 32.f,
                 {Group("camera", {Object("far", 2000, 0, 0, 0, {{"delay", "1.5"}}),
                                   Object("near", 1000, 300, 0, 0, {{"delay", "0"}}),
                                   Object("no_delay", 500, 100)})});
        return loadMap("camera.tmx");
    }
};

}  // namespace

TEST_F(MapCameraTest, FollowCameraLayerOffsets) {
    // The numbers below all follow from this size, so the test stops at once if it differs.
    ASSERT_EQ(StageScene::winSize, engine::Size(854, 480));
    // The layer's x is 427 minus the hero's x and the look-ahead, held between 854 minus the map's
    // width and 0. A hero at 100 with 150 ahead would give 177 and is held at 0. On the narrow map
    // 427 - 450 is -23, and the right-edge bound of 214 has the last word.
    struct Case {
        const char* name;
        int columns;
        float heroX;
        float lookAhead;
        float layerX;
    } cases[] = {
        // 427 - (1000 + 150)
        {"hero at 1000", 100, 1000, 150, -723},
        {"no look-ahead", 100, 1000, 0, -573},
        {"near the left edge", 100, 100, 150, 0},
        // 854 - 3200
        {"near the right edge", 100, 3150, 150, -2346},
        // 854 - 640: the map hugs the window's right edge
        {"map narrower than the window", 20, 300, 150, 214},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HTMXTiledMap* map = mapOf(c.columns);
        ASSERT_NE(map, nullptr);
        map->setm_fDisToScreenBridge(c.lookAhead);
        map->setViewpointCenter(Vec2(c.heroX, 112));
        // The map is as high as the window: y stays at 0.
        EXPECT_EQ(map->getPosition(), Vec2(c.layerX, 0));
        EXPECT_EQ(map->getm_pViewPoint(), map->getPosition());
        EXPECT_EQ(map->getViewpointCenter(), map->getPosition());
        // Each case loads its own map, so the last one is taken off the stage and its pointer is
        // not used again.
        stage->removeChild(map);
    }
}

TEST_F(MapCameraTest, TheScreenLockKeepsTheLayerWhereItIs) {
    HTMXTiledMap* map = mapOf(100);
    // The look-ahead is not set here and stands at 150: 427 - (1000 + 150) is -723.
    map->setViewpointCenter(Vec2(1000, 112));
    map->setm_bScrennLocked(true);
    map->setViewpointCenter(Vec2(2000, 112));
    EXPECT_EQ(map->getPosition(), Vec2(-723, 0));
    EXPECT_EQ(map->getm_pViewPoint(), Vec2(-723, 0));
    map->setm_bScrennLocked(false);
    // Unlocking does not move the layer by itself; it takes a new call, which gives 427 - (2000 +
    // 150).
    map->setViewpointCenter(Vec2(2000, 112));
    EXPECT_EQ(map->getPosition(), Vec2(-1723, 0));
}

TEST_F(MapCameraTest, ABoundSightLockClampsTheCentreLowerTestFirst) {
    HTMXTiledMap* map = mapOf(100);
    // A lock rect of 600 points, narrower than the window: the lower clamp wins.
    map->setBindingLockSight(Rect(500, 0, 600, 480));
    EXPECT_TRUE(map->get_isBindingLockSight());
    // The centre would be 700 + 150 = 850. The lower bound is 500 + 427 = 927 and the upper 1100 -
    // 427 = 673; 850 lies below the lower one, so it becomes 927 and the upper bound is not looked
    // at.
    map->setViewpointCenter(Vec2(700, 112));
    EXPECT_EQ(map->getPosition().x, 427 - 927);
    // Only past the lower bound does the upper clamp apply: 1100 - 427.
    map->setViewpointCenter(Vec2(2000, 112));
    EXPECT_EQ(map->getPosition().x, 427 - 673);

    // The sight rect as the wave areas bind it.
    map->setBindingLockSight(Rect(1000, 0, 1100, 480));
    // In this rect the bounds are 1427 and 1673, in their proper order: a centre of 1350 is raised
    // to the first, and one of 3150 is lowered to the second.
    map->setViewpointCenter(Vec2(1200, 112));
    EXPECT_EQ(map->getPosition().x, 427 - 1427);
    map->setViewpointCenter(Vec2(3000, 112));
    EXPECT_EQ(map->getPosition().x, 427 - 1673);

    map->releaseBindingSight();
    EXPECT_FALSE(map->get_isBindingLockSight());
    EXPECT_EQ(map->get_bindingLockSight(), Rect());
    map->setViewpointCenter(Vec2(1200, 112));
    EXPECT_EQ(map->getPosition().x, 427 - 1350);
    // Centring without moving: no look-ahead, no lock test.
    map->setm_bScrennLocked(true);
    // This only works out a position: it answers -773 even under the screen lock, and the layer
    // stays where it was.
    EXPECT_EQ(map->heroPosToMapPos(Vec2(1200, 112)), Vec2(427 - 1200, 0));
    EXPECT_EQ(map->getPosition().x, 427 - 1350);
}

TEST_F(MapCameraTest, PanDurationsFollowTheSquaredDistance) {
    // First pan of a level: measured from (0, 0).
    EXPECT_FLOAT_EQ(HTMXTiledMap::cameraPanDuration(Vec2(), Vec2(2000, 0)), 1.01f);
    // The squared distance is divided by 4,000,000. Here that is 1,090,000 / 4,000,000, about
    // 0.27, and anything below half a second becomes 0.5. From there on 0.01 is added, as with
    // 2000 points above: 1 + 0.01.
    EXPECT_FLOAT_EQ(HTMXTiledMap::cameraPanDuration(Vec2(), Vec2(1000, 300)), 0.5f);
    EXPECT_FLOAT_EQ(HTMXTiledMap::cameraPanDuration(Vec2(), Vec2(1414, 0)), 0.5f);
    EXPECT_FLOAT_EQ(HTMXTiledMap::cameraPanDuration(Vec2(-1000, 0), Vec2(3000, 0)), 4.01f);
}

TEST_F(MapCameraTest, AScriptedPanGoesAlongXWaitsAndComesBack) {
    HTMXTiledMap* map = mapOf(100);
    map->setViewpointCenter(Vec2(400, 112));
    const Vec2 start = map->getPosition();  // (-123, 0)
    engine::LogCapture capture;
    map->doCameraAction("far");
    // 1.01 s out to the layer position that centres x = 2000, y unchanged.
    stepFrames(30);
    EXPECT_LT(map->getPositionX(), start.x);
    EXPECT_GT(map->getPositionX(), -1573.f);
    // 62 frames in all, just past the 60.6 that 1.01 s takes. The pan uses no look-ahead: 427 -
    // 2000 is -1573.
    stepFrames(32);
    EXPECT_FLOAT_EQ(map->getPositionX(), -1573.f);
    EXPECT_EQ(map->getPositionY(), 0.f);
    // 1.5 s at the camera point, then 0.5 s back.
    stepFrames(85);
    EXPECT_FLOAT_EQ(map->getPositionX(), -1573.f);
    EXPECT_FALSE(capture.contains("camera action back!"));
    // The wait ends after 2.51 s, about frame 151, and the way back after 3.01 s, about frame 181.
    // The check before stands at frame 147, this one at 187.
    stepFrames(40);
    EXPECT_EQ(map->getPosition(), start);
    EXPECT_TRUE(capture.contains("camera action back!"));

    // The second pan is timed from the layer position the first one saved to the object's own
    // point: (-123, 0) to (1000, 300) is 1,351,129 / 4,000,000, below half a second.
    map->doCameraAction("near");
    // Half a second is 30 frames, so the pan is still under way after 29 and done one frame later.
    stepFrames(29);
    EXPECT_GT(map->getPositionX(), 427.f - 1000.f);
    stepFrames(1);
    EXPECT_FLOAT_EQ(map->getPositionX(), 427.f - 1000.f);
}

TEST_F(MapCameraTest, APanToAMissingCameraObjectDoesNothing) {
    HTMXTiledMap* map = mapOf(100);
    engine::LogCapture capture;
    map->doCameraAction("nowhere");
    // An object that exists but has no delay is treated like a missing one, with the same message
    // and no action started.
    map->doCameraAction("no_delay");
    EXPECT_EQ(map->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(capture.contains("no camera object \"nowhere\""));
    EXPECT_TRUE(capture.contains("no camera object \"no_delay\""));
}

TEST_F(MapCameraTest, ScreenAndMapPointsDifferByTheLayerPosition) {
    HTMXTiledMap* map = mapOf(100);
    map->setViewpointCenter(Vec2(1000, 112));
    // A screen point is the map point plus the layer's position: 1150 - 723 is 427.
    EXPECT_EQ(map->getScreenPosFromMapPos(Vec2(1150, 240)), Vec2(427, 240));
    EXPECT_EQ(map->getMapPosFromScreenPos(Vec2(0, 0)), Vec2(723, 0));
    EXPECT_EQ(map->getScreenMidInMap(), Vec2(1150, 240));
    // The middle of the screen must not follow this static size. It is shared by all tests, so it
    // is put back right after the check.
    StageScene::winSize = engine::Size(1000, 600);
    EXPECT_EQ(map->getScreenMidInMap(), Vec2(1150, 240));
    StageScene::winSize = engine::Size(854, 480);

    EXPECT_TRUE(map->isPointInMap(Vec2(1, 1)));
    // The borders themselves are outside: x 0, x 3200 and y 480 all fail, while half a point
    // inside the far corner passes.
    EXPECT_FALSE(map->isPointInMap(Vec2(0, 100)));
    EXPECT_FALSE(map->isPointInMap(Vec2(3200, 100)));
    EXPECT_FALSE(map->isPointInMap(Vec2(100, 480)));
    EXPECT_TRUE(map->isPointInMap(Vec2(3199.5f, 479.5f)));
    EXPECT_EQ(map->getMapSize(), engine::Size(100, 15));
}

TEST_F(MapCameraTest, MoveBackClearsTheStagesFrameHold) {
    HTMXTiledMap* map = mapOf(100);
    stage->setm_bHoldFrame(true);
    map->moveBack(Vec2(-100, 0));
    // The move takes half a second, so the hold is still on at frame 29 and is lifted once the
    // layer has arrived.
    stepFrames(29);
    EXPECT_TRUE(stage->getm_bHoldFrame());
    stepFrames(2);
    EXPECT_EQ(map->getPosition(), Vec2(-100, 0));
    EXPECT_FALSE(stage->getm_bHoldFrame());
}

TEST_F(MapCameraTest, ZoomPulseScalesAboutTheGivenAnchorAndReports) {
    HTMXTiledMap* map = mapOf(100);
    bool done = false;
    map->ScaleMapByPointInMap(0, 0, Vec2(50, 3), [&done] { done = true; });
    // The point is given in tiles and divided by the map's size in tiles: 50 / 100 and 3 / 15.
    EXPECT_EQ(map->getAnchorPoint(), Vec2(0.5f, 0.2f));
    stepFrames(60);
    EXPECT_FLOAT_EQ(map->getScale(), 1.1f);
    // The scale peaks at 1.1 after one second and is back at 1 a second later. By then the
    // callback has run and the anchor is at the corner again, which the layer positions in the
    // other tests count on.
    stepFrames(61);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(map->getScale(), 1.f);
    EXPECT_EQ(map->getAnchorPoint(), Vec2(0, 0));
}
