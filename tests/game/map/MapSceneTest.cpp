/*
 * Drives an isometric scene frame by frame: a walker follows a path of tiles while the map shifts
 * by the same amount the other way, which keeps the walker in place on the screen. A test creates
 * the layer, adds it to the fixture's scene, hands it a path and steps frames, 32 for one tile.
 * With diamonds of 64 × 32, a step along a row or column is 32 points across and 16 up or down.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "map/AstarItem.h"
#include "game/support/MapFixture.h"
#include "map/MapScene.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

using engine::Vec2;

namespace {

// The fixture's isometric map is 10 × 10 diamonds of 64 × 32: 640 × 320 points.
class MapSceneTest : public maptest::MapFixture {
protected:
    // A failed create is passed on as null for the test to check, and nothing is added to the
    // scene then.
    MapScene* makeScene() {
        MapScene* layer = MapScene::create();
        if (layer) scene->addChild(layer);
        return layer;
    }

    static engine::Array* pathOf(const std::vector<std::pair<int, int>>& cells) {
        engine::Array* path = engine::Array::create();
        for (const auto& [col, row] : cells) {
            // A new item starts with one reference. The release after addObject gives that one up,
            // which leaves the array as the owner; released before it was added, the item would be
            // gone.
            auto* item = new AstarItem();
            item->setpos(col, row);
            path->addObject(item);
            item->release();
        }
        return path;
    }
};

}  // namespace

TEST_F(MapSceneTest, SetsUpTheMapAndTheWalker) {
    MapScene* layer = makeScene();
    ASSERT_NE(layer, nullptr);
    // The static pointer is set by creation, so other code can reach the layer without being
    // handed it.
    EXPECT_EQ(MapScene::mapScene, layer);
    engine::TMXTiledMap* map = layer->getMap();
    EXPECT_EQ(layer->getChildByTag(1), map);
    EXPECT_EQ(map->getLocalZOrder(), 0);
    // 107 is (854 - 640) / 2, the margin that centres the 640-point map in a width of 854.
    EXPECT_EQ(map->getPosition(), Vec2(107, 0));
    engine::Sprite* walker = layer->getWalker();
    EXPECT_EQ(walker->getParent(), map);
    EXPECT_EQ(walker->getLocalZOrder(), 1);  // above the map's one layer
    EXPECT_EQ(walker->getPosition(), Vec2(320, 112));
    EXPECT_EQ(walker->getAnchorPoint(), Vec2(0.5f, 0.f));
    EXPECT_TRUE(layer->isTouchEnabled());

    // Without a path nothing moves.
    stepFrames(40);
    // The 40 frames exceed the 32 of one tile step, so a walker that moved without a path would be
    // seen.
    EXPECT_EQ(walker->getPosition(), Vec2(320, 112));
    EXPECT_EQ(map->getPosition(), Vec2(107, 0));
    EXPECT_EQ(layer->getPathIndex(), -1);
}

// The cells give directions, not places: the walker starts from where it stands, (320, 112), and
// not from the first cell.
TEST_F(MapSceneTest, WalksTileByTileAndTheMapFollows) {
    MapScene* layer = makeScene();
    ASSERT_NE(layer, nullptr);
    // Right along the row (direction 0), then up the column (direction 2).
    layer->walkPath(pathOf({{3, 3}, {4, 3}, {4, 2}}));
    // One frame is enough to fix the direction; the 31 after it complete the first step of 32.
    stepFrames(1);
    EXPECT_EQ(layer->getDirection(), 0);
    stepFrames(31);
    EXPECT_EQ(layer->getWalker()->getPosition(), Vec2(352, 96));
    // Walker +32 and -16, map -32 and +16: 107 - 32 = 75 and 0 + 16 = 16.
    EXPECT_EQ(layer->getMap()->getPosition(), Vec2(75, 16));
    EXPECT_EQ(layer->getPathIndex(), 2);
    stepFrames(32);
    EXPECT_EQ(layer->getWalker()->getPosition(), Vec2(384, 112));
    EXPECT_EQ(layer->getMap()->getPosition(), Vec2(43, 0));
    // -1 marks the end of the path, the same value as before a path was set.
    EXPECT_EQ(layer->getPathIndex(), -1);
    stepFrames(10);
    EXPECT_EQ(layer->getWalker()->getPosition(), Vec2(384, 112));
}

// The cell (4, 4) differs from (3, 3) in column and row. For such a step the walker stays put, yet
// the index moves on after the usual 32 frames.
TEST_F(MapSceneTest, ADiagonalStepWaitsItsThirtyTwoFrames) {
    MapScene* layer = makeScene();
    ASSERT_NE(layer, nullptr);
    layer->walkPath(pathOf({{3, 3}, {4, 4}, {3, 4}}));
    stepFrames(32);
    EXPECT_EQ(layer->getWalker()->getPosition(), Vec2(320, 112));
    EXPECT_EQ(layer->getPathIndex(), 2);
    // Then left along the row: direction 1.
    stepFrames(32);
    EXPECT_EQ(layer->getWalker()->getPosition(), Vec2(288, 128));
}

TEST_F(MapSceneTest, TileOfAPointOnTheLeftHalf) {
    MapScene* layer = makeScene();
    ASSERT_NE(layer, nullptr);
    // dx = -64, dy = 320 - 160 = 160: column (320 - 64) / 64 = 4, row (320 + 64) / 64 = 6.
    EXPECT_EQ(layer->convertto2d(256, 160), Vec2(4, 6));
    // The top corner of the map has dx = 0 and dy = 0, which gives tile (0, 0).
    EXPECT_EQ(layer->convertto2d(320, 320), Vec2(0, 0));
}

TEST_F(MapSceneTest, SceneHoldsTheLayer) {
    engine::Scene* holder = MapScene::scene();
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MapScene*>(holder->getChildren()[0]), nullptr);
}

TEST_F(MapSceneTest, AMissingFileGivesNull) {
    // The file exists but cannot be decoded, so creation fails at the picture. It has to be
    // replaced before create runs.
    sandbox->addResource(MapScene::kWalkerFile, "not a picture");
    engine::LogCapture capture;
    EXPECT_EQ(MapScene::create(), nullptr);
    EXPECT_TRUE(capture.contains("MapScene: the test map"));
    // After a failed create the static pointer must not refer to the discarded layer.
    EXPECT_EQ(MapScene::mapScene, nullptr);
}

TEST_F(MapSceneTest, CloseStopsTheFrameLoop) {
    MapScene* layer = makeScene();
    ASSERT_NE(layer, nullptr);
    layer->menuCloseCallback(nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
}
