/*
 * Finds a way round a rect: when the line from a start to a point crosses one of its sides, the
 * result is an end of that side, moved outward by a margin. findPath has to run first, because it
 * stores the start, the target and the margin that the later calls use. The rect is then given
 * directly, or looked up in the map's people or bullet cells.
 */
#include <gtest/gtest.h>

#include "map/HTMXTiledMap.h"
#include "game/support/MapFixture.h"
#include "map/RayAlgorithm.h"

using engine::Rect;
using engine::Vec2;
using maptest::Group;
using maptest::Object;

namespace {

class RayAlgorithmTest : public maptest::MapFixture {
protected:
    // The crate is in the people group alone and the post in the bullet group alone, so a hit
    // tells which of the two lists was searched.
    HTMXTiledMap* mapWithCrate() {
        writeMap("ray.tmx", 20, 10, 32.f,
                 {Group("collide_people", {Object("crate", 100, 100, 50, 40)}),
                  Group("collide_bullet", {Object("post", 300, 0, 20, 200)})});
        return loadMap("ray.tmx");
    }
};

}  // namespace

TEST_F(RayAlgorithmTest, FindPathHeadsStraightForTheEnd) {
    HTMXTiledMap* map = mapWithCrate();
    RayAlgorithm ray(map);
    EXPECT_EQ(ray.getm_pMap(), map);
    EXPECT_EQ(ray.getMargin(), 20);
    Vec2 out;
    // The way out is the end point itself, as findPath looks at no obstacles. The last argument,
    // 30, replaces the margin of 20.
    EXPECT_EQ(ray.findPath(Vec2(10, 10), Vec2(110, 110), out, 7, 30), 0);
    EXPECT_EQ(out, Vec2(110, 110));
    EXPECT_EQ(ray.getm_pCurPos(), Vec2(10, 10));
    EXPECT_EQ(ray.getm_pTempPos(), Vec2(10, 10));
    EXPECT_EQ(ray.getm_pAnimPos(), Vec2(110, 110));
    // From (10, 10) to (110, 110) both differences are 100, so the angle is π / 4 in radians.
    EXPECT_FLOAT_EQ(ray.getAngle(), 0.7853982f);
    EXPECT_EQ(ray.getMargin(), 30);
}

TEST_F(RayAlgorithmTest, DetourPassesTheCornerNearerTheTarget) {
    HTMXTiledMap* map = mapWithCrate();
    RayAlgorithm ray(map);
    const Rect crate(100, 100, 50, 40);  // TL (100, 140), BL (100, 100), TR (150, 140), BR (150, 100)
    // start and target go into findPath, from is the end of the line that is tested, and out is
    // the expected corner.
    struct Case {
        const char* name;
        Vec2 start, from, target;
        Vec2 out;
    } cases[] = {
        // Down through the top, the target nearer its left end.
        {"top, left nearer", {120, 200}, {120, 120}, {60, 120}, {80, 160}},
        {"top, right nearer", {120, 200}, {120, 120}, {200, 120}, {170, 160}},
        {"top, a tie goes to the second corner", {125, 200}, {125, 120}, {125, 0}, {170, 160}},
        {"bottom", {120, 50}, {120, 120}, {60, 50}, {80, 80}},
        {"left", {50, 120}, {120, 120}, {60, 90}, {80, 80}},
        {"right", {200, 120}, {140, 120}, {200, 160}, {170, 160}},
        // Across the top-left corner: the top side is tested first and decides.
        {"top before left", {90, 150}, {110, 130}, {200, 200}, {170, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 unused;
        // Called for what it stores; its own result is not needed.
        ray.findPath(c.start, c.target, unused, 0, 20);
        Vec2 out(-1, -1);
        // In the first case the line from y = 200 down to 120 crosses the top side. The target
        // (60, 120) is nearer to (100, 140) than to (150, 140), and a margin of 20 on both axes
        // turns that corner into (80, 160).
        EXPECT_TRUE(ray.getNextPointByRect(c.from, crate, out));
        EXPECT_EQ(out, c.out);
    }
    // A way that misses the rect leaves out alone.
    Vec2 unused, out(-1, -1);
    ray.findPath(Vec2(0, 0), Vec2(50, 50), unused, 0, 20);
    // The way ends at (50, 50), short of the crate's nearest corner at (100, 100).
    EXPECT_FALSE(ray.getNextPointByRect(Vec2(50, 50), crate, out));
    EXPECT_EQ(out, Vec2(-1, -1));
}

TEST_F(RayAlgorithmTest, NextPointLooksAtTheRectsOfTheCellsOnTheWay) {
    HTMXTiledMap* map = mapWithCrate();
    RayAlgorithm ray(map);
    Vec2 out;
    ray.findPath(Vec2(120, 250), Vec2(60, 120), out, 0, 20);
    // People rects: the crate lies across the way.
    EXPECT_TRUE(ray.getNextPoint(Vec2(120, 120), out, 0));
    EXPECT_EQ(out, Vec2(80, 160));
    // Bullet rects: the post is not in those cells.
    out = Vec2(-1, -1);
    // The last argument picks the list: 0 reads the people rects and 1 the bullet rects. With 1
    // and 2 the crate is not found.
    EXPECT_FALSE(ray.getNextPoint(Vec2(120, 120), out, 1));
    EXPECT_FALSE(ray.getNextPoint(Vec2(120, 120), out, 2));
    EXPECT_EQ(out, Vec2(-1, -1));
    // Through the post on the bullet rects.
    ray.findPath(Vec2(280, 100), Vec2(400, 150), out, 0, 20);
    EXPECT_TRUE(ray.getNextPoint(Vec2(340, 100), out, 1));
    // The line enters the post through its left side, x = 300. The target (400, 150) is nearer to
    // the top end at y = 200, so the corner (300, 200) moves out to (280, 220).
    EXPECT_EQ(out, Vec2(280, 220));
}

TEST_F(RayAlgorithmTest, HoldsAReferenceOnItsMap) {
    HTMXTiledMap* map = mapWithCrate();
    const unsigned before = map->getReferenceCount();
    {
        RayAlgorithm ray(map);
        EXPECT_EQ(map->getReferenceCount(), before + 1);
        // Setting the map it already holds must leave the count unchanged.
        ray.setm_pMap(map);
        EXPECT_EQ(map->getReferenceCount(), before + 1);
        ray.setm_pMap(nullptr);
        EXPECT_EQ(map->getReferenceCount(), before);
        // Set once more so that the destructor at the end of the block has a reference to give
        // back.
        ray.setm_pMap(map);
    }
    EXPECT_EQ(map->getReferenceCount(), before);
}
