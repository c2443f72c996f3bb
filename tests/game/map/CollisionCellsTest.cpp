#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "map/CollisionCells.h"
#include "map/HTMXTiledMap.h"
#include "game/support/MapFixture.h"
#include "engine/base/Log.h"

using engine::Rect;
using engine::Vec2;
using maptest::Group;
using maptest::Object;

namespace {

class CollisionCellsTest : public maptest::MapFixture {
protected:
    static bool listed(const std::vector<Rect>& cell, const Rect& rect) {
        return std::find(cell.begin(), cell.end(), rect) != cell.end();
    }
};

int copiesOf(const std::vector<Rect>& cell, const Rect& rect) {
    return static_cast<int>(std::count(cell.begin(), cell.end(), rect));
}

MyPolygon square(float x, float y, float side) {
    MyPolygon polygon;
    polygon.points = {Vec2(x, y), Vec2(x + side, y), Vec2(x + side, y + side), Vec2(x, y + side)};
    polygon.rect = HTMXTiledMap::computePolygonRect(polygon.points);
    return polygon;
}

}  // namespace

TEST_F(CollisionCellsTest, ARectOnAColumnBoundaryIsListedInBothCells) {
    HTMXTiledMap* map = loadMap("every_group.tmx");
    ASSERT_NE(map, nullptr);
    // The pillar (288, 96, 32, 64) ends at x = 320, the border of columns 9 and 10.
    const Rect pillar(288, 96, 32, 64);
    EXPECT_TRUE(listed(map->getPeopleCell(ENPoint(9, 11)), pillar));
    EXPECT_TRUE(listed(map->getPeopleCell(ENPoint(10, 11)), pillar));
    EXPECT_FALSE(listed(map->getPeopleCell(ENPoint(11, 11)), pillar));
    // A point on that edge belongs to column 10 and is found there.
    EXPECT_EQ(map->tileCoordForPosition(Vec2(320, 130)), Vec2(10, 10));
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(320, 130), true));
    EXPECT_FALSE(map->isPointInCollides_People(Vec2(321, 130), true));
}

TEST_F(CollisionCellsTest, PointsOnTheMapsEdgesFallInRowsZeroAndH) {
    HTMXTiledMap* map = loadMap("every_group.tmx");
    ASSERT_NE(map, nullptr);
    // y = 0 is row 15, past the last row: no cell lists anything there, even inside the ground.
    EXPECT_EQ(map->tileCoordForPosition(Vec2(100, 0)), Vec2(3, 15));
    EXPECT_FALSE(map->isPointInCollides_People(Vec2(100, 0), true));
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(100, 0), false));
    EXPECT_FALSE(map->isPointInCollides_Bullet(Vec2(100, 0), true));
    EXPECT_TRUE(map->isPointInCollides_Bullet(Vec2(100, 0), false));
    // y = map height is row 0, where the left wall reaches.
    EXPECT_EQ(map->tileCoordForPosition(Vec2(8, 480)), Vec2(0, 0));
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(8, 480), true));
    // A little left of the map truncates to column 0.
    EXPECT_EQ(map->tileCoordForPosition(Vec2(-10, 50)), Vec2(0, 13));
    // Far outside: no entry, false.
    EXPECT_FALSE(map->isPointInCollides_People(Vec2(5000, 50), true));
    EXPECT_FALSE(map->isPointInCollides_People(Vec2(100, -500), true));
}

TEST_F(CollisionCellsTest, CellQueriesAgreeWithABruteForceScan) {
    // Rects of every kind of placement: on tile borders, inside one tile, across many, thin,
    // zero-sized and reaching past the map's sides.
    std::vector<Object> people, bullet;
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) % range);
    };
    for (int i = 0; i < 60; ++i) {
        const float x = next(22) * 16.f - 16.f, y = next(12) * 16.f - 16.f;
        const float w = (i % 7 == 0) ? 0.f : next(9) * 8.f + (i % 3), h = (i % 11 == 0) ? 0.f : next(7) * 12.f;
        (i % 2 ? bullet : people).push_back(Object("r" + std::to_string(i), x, y, w, h));
    }
    writeMap("many.tmx", 20, 10, 16.f, {Group("collide_people", people), Group("collide_bullet", bullet)});
    HTMXTiledMap* map = loadMap("many.tmx");
    ASSERT_NE(map, nullptr);
    const std::vector<Rect>& flatPeople = map->getCollidesPeople();
    const std::vector<Rect>& flatBullet = map->getCollidesBullet();
    ASSERT_EQ(flatPeople.size(), 30u);
    ASSERT_EQ(flatBullet.size(), 30u);

    auto brute = [](const std::vector<Rect>& rects, const Vec2& p) {
        return std::any_of(rects.begin(), rects.end(), [&p](const Rect& r) { return r.containsPoint(p); });
    };
    int hits = 0;
    // Every point whose cell lies on the map (0 <= x < 320, 0 < y <= 160), on and between borders.
    for (float x = 0.f; x < 320.f; x += 4.f) {
        for (float y = 4.f; y <= 160.f; y += 4.f) {
            const Vec2 p(x, y);
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const bool people = brute(flatPeople, p);
            ASSERT_EQ(map->isPointInCollides_People(p, true), people);
            ASSERT_EQ(map->isPointInCollides_People(p, false), people);
            ASSERT_EQ(map->isPointInColideRect(p), people);
            ASSERT_EQ(map->isPointInCollides_Bullet(p, true), brute(flatBullet, p));
            hits += people;
        }
    }
    EXPECT_GT(hits, 100);

    // Along a segment: the distinct rects of every cell of the box between the two cells.
    const Vec2 a(20, 150), b(250, 30);
    const Vec2 ca = map->tileCoordForPosition(a), cb = map->tileCoordForPosition(b);
    const Rect box(std::min(ca.x, cb.x) * 16.f, 160.f - (std::max(ca.y, cb.y) + 1) * 16.f,
                   (std::abs(ca.x - cb.x) + 1) * 16.f, (std::abs(ca.y - cb.y) + 1) * 16.f);
    std::vector<Rect> expected;
    for (const Rect& r : flatPeople)
        if (r.intersectsRect(box) && std::find(expected.begin(), expected.end(), r) == expected.end())
            expected.push_back(r);
    std::vector<Rect> found = map->getFromPointToPointCollides_People(a, b);
    auto byOrigin = [](const Rect& l, const Rect& r) {
        return std::tie(l.origin.x, l.origin.y, l.size.width, l.size.height) <
               std::tie(r.origin.x, r.origin.y, r.size.width, r.size.height);
    };
    std::sort(found.begin(), found.end(), byOrigin);
    std::sort(expected.begin(), expected.end(), byOrigin);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(map->getFromPointToPointCollides_People(b, a).size(), expected.size());
}

TEST_F(CollisionCellsTest, TakingAWavesCollidersBackLeavesTheLevelsOwnWalls) {
    const Rect wall(96, 0, 32, 160);      // the level's own, in columns 3 and 4
    const Rect barrier(100, 40, 20, 80);  // the wave's, in the same cells
    writeMap("arena.tmx", 10, 5, 32.f,
             {Group("collide_people", {Object("wall", 96, 0, 32, 160)}),
              Group("arena_barrier", {Object("barrier", 100, 40, 20, 80), Object("twin", 96, 0, 32, 160)})});
    HTMXTiledMap* map = loadMap("arena.tmx");
    ASSERT_NE(map, nullptr);
    const ENPoint cell(3, 2);
    ASSERT_EQ(map->getPeopleCell(cell), std::vector<Rect>{wall});
    const Vec2 inWallOnly(126, 10), inBarrier(110, 100);
    // (110, 100) lies in the wall as well; (126, 10) in the wall only.
    ASSERT_TRUE(wall.containsPoint(inBarrier));

    map->addOrRemoveCollidersInMap("arena_barrier", false);
    map->addOrRemoveCollidersInMap("arena_barrier", false);
    EXPECT_EQ(copiesOf(map->getPeopleCell(cell), barrier), 2);
    EXPECT_EQ(copiesOf(map->getPeopleCell(cell), wall), 3);  // its own and the group's "twin" twice

    map->addOrRemoveCollidersInMap("arena_barrier", true);
    EXPECT_EQ(copiesOf(map->getPeopleCell(cell), barrier), 1);
    EXPECT_EQ(copiesOf(map->getPeopleCell(cell), wall), 2);

    map->addOrRemoveCollidersInMap("arena_barrier", true);
    EXPECT_EQ(map->getPeopleCell(cell), std::vector<Rect>{wall});
    EXPECT_TRUE(map->isPointInCollides_People(inWallOnly, true));
    EXPECT_TRUE(map->isPointInCollides_People(inBarrier, true));

    // A third removal has nothing of the group's left to take.
    map->addOrRemoveCollidersInMap("arena_barrier", true);
    EXPECT_EQ(map->getPeopleCell(cell), std::vector<Rect>{wall});
    EXPECT_EQ(map->getCollidesPeople(), std::vector<Rect>{wall});
}

TEST_F(CollisionCellsTest, AddedCollidersStopPeopleOnTheCellPathOnly) {
    writeMap("arena.tmx", 10, 5, 32.f, {Group("gate", {Object("bar", 200, 20, 16, 100)})});
    HTMXTiledMap* map = loadMap("arena.tmx");
    ASSERT_NE(map, nullptr);
    const Vec2 p(208, 60);
    EXPECT_FALSE(map->isPointInCollides_People(p, true));
    map->addOrRemoveCollidersInMap("gate", false);
    EXPECT_TRUE(map->isPointInCollides_People(p, true));
    EXPECT_FALSE(map->isPointInCollides_People(p, false));
    EXPECT_FALSE(map->isPointInCollides_Bullet(p, true));
    // Both points in one cell that lists the bar twice: the bar once.
    map->addOrRemoveCollidersInMap("gate", false);
    EXPECT_EQ(map->getFromPointToPointCollides_People(Vec2(201, 40), Vec2(210, 50)), std::vector<Rect>{Rect(200, 20, 16, 100)});

    engine::LogCapture capture;
    map->addOrRemoveCollidersInMap("no_such_group", false);
    EXPECT_TRUE(capture.contains("no collider group \"no_such_group\""));
}

TEST_F(CollisionCellsTest, HugeAndNaNCollidersStayWithinTheMapsCells) {
    writeMap("arena.tmx", 10, 5, 32.f,
             {Group("wild", {Object("huge", -1e30f, -1e30f, 3e30f, 3e30f)})});
    HTMXTiledMap* map = loadMap("arena.tmx");
    ASSERT_NE(map, nullptr);
    map->addOrRemoveColliderToMap(Rect(std::nanf(""), 10, 20, 20), false);
    map->addOrRemoveCollidersInMap("wild", false);
    // The huge rect covers every cell of the map, and no more than those.
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(5, 5), true));
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(319, 159), true));
    map->addOrRemoveCollidersInMap("wild", true);
    EXPECT_FALSE(map->isPointInCollides_People(Vec2(5, 5), true));
}

TEST_F(CollisionCellsTest, TileAndRectQueries) {
    HTMXTiledMap* map = loadMap("every_group.tmx");
    ASSERT_NE(map, nullptr);
    // The tile (9, 11) has its centre (304, 112) in the pillar; (12, 11) is open.
    EXPECT_TRUE(map->isTileInCollides_People(9, 11));
    EXPECT_FALSE(map->isTileInCollides_People(12, 11));
    EXPECT_TRUE(map->isTileInCollides_Bullet(5, 13));
    EXPECT_FALSE(map->isTileInCollides_Bullet(12, 11));
    EXPECT_TRUE(map->isRectInCollides_People(Rect(320, 160, 10, 10)));  // touches the pillar's corner
    EXPECT_FALSE(map->isRectInCollides_People(Rect(330, 170, 10, 10)));
    EXPECT_TRUE(map->isRectInCollides_Bullet(Rect(500, 90, 10, 10)));
    EXPECT_FALSE(map->isRectInCollides_Bullet(Rect(500, 100, 10, 10)));
}

TEST_F(CollisionCellsTest, AddAndEraseARectInEveryCellItTouches) {
    writeMap("plain.tmx", 10, 5, 32.f, {});
    HTMXTiledMap* map = loadMap("plain.tmx");
    const Rect rect(40, 40, 30, 30);
    map->addThisRect(rect, true);
    map->addThisRect(rect, false);
    EXPECT_EQ(copiesOf(map->getPeopleCell(ENPoint(1, 3)), rect), 2);
    EXPECT_EQ(copiesOf(map->getBulletCell(ENPoint(2, 2)), rect), 1);
    EXPECT_TRUE(map->isPointInCollides_Bullet(Vec2(50, 50), true));
    map->eraseThisRect(rect, true);
    EXPECT_EQ(copiesOf(map->getPeopleCell(ENPoint(1, 3)), rect), 1);
    EXPECT_FALSE(map->isPointInCollides_Bullet(Vec2(50, 50), true));
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(50, 50), true));
}

// The index on its own: a grid of 10 × 5 tiles of 32 points (content height 160), no map.
TEST(CollisionCellsIndex, ListsEachRectInEveryCellItIntersectsAndAnswersFromThePointsCell) {
    CollisionCells cells;
    cells.setGrid(10, 5, engine::Size(32, 32), 160.f);
    const Rect pillar(40, 0, 24, 100);  // columns 1 and 2, rows 1 to 4 (counted from the top)
    const Rect beam(0, 110, 320, 8);    // row 1 across the map
    const Rect shield(200, 30, 10, 10);
    cells.setCollidesPeople({pillar, beam});
    cells.setCollidesBullet({shield});
    cells.addCollidesToCell();

    EXPECT_EQ(cells.cellRect(0, 0), Rect(0, 128, 32, 32));
    EXPECT_EQ(cells.cellRect(0, 4), Rect(0, 0, 32, 32));
    EXPECT_EQ(cells.tileCoordForPosition(Vec2(50, 10)), Vec2(1, 4));
    EXPECT_EQ(cells.getPeopleCell(ENPoint(1, 4)), std::vector<Rect>{pillar});
    EXPECT_EQ(cells.getPeopleCell(ENPoint(1, 1)), (std::vector<Rect>{pillar, beam}));
    EXPECT_EQ(cells.getPeopleCell(ENPoint(9, 1)), std::vector<Rect>{beam});
    // The pillar's top (y 100) lies in row 1; row 0 (y 128 to 160) lists nothing.
    EXPECT_TRUE(cells.getPeopleCell(ENPoint(1, 0)).empty());
    EXPECT_EQ(cells.getBulletCell(ENPoint(6, 3)), std::vector<Rect>{shield});

    EXPECT_TRUE(cells.isPointInCollides_People(Vec2(50, 10), true));
    EXPECT_FALSE(cells.isPointInCollides_People(Vec2(100, 10), true));
    EXPECT_TRUE(cells.isTileInCollides_People(1, 3));
    EXPECT_FALSE(cells.isTileInCollides_People(5, 3));
    EXPECT_TRUE(cells.isPointInCollides_Bullet(Vec2(205, 35), true));
    EXPECT_FALSE(cells.isPointInCollides_Bullet(Vec2(50, 10), true));
    // Column by column: the beam is first seen in column 0.
    EXPECT_EQ(cells.getFromPointToPointCollides_People(Vec2(10, 10), Vec2(70, 140)),
              (std::vector<Rect>{beam, pillar}));
}

TEST(CollisionCellsIndex, AppendedAndErasedPeopleRectsRebuildOnlyThePeopleCells) {
    CollisionCells cells;
    cells.setGrid(10, 5, engine::Size(32, 32), 160.f);
    const Rect wall(96, 0, 32, 64), shot(96, 0, 32, 64);
    cells.setCollidesBullet({shot});
    cells.addCollidesToCell();
    cells.addThisRect(Rect(0, 0, 8, 8), false);  // a cell-only rect goes with the rebuild

    cells.appendCollidesPeople({wall, wall});
    EXPECT_EQ(cells.getCollidesPeople(), (std::vector<Rect>{wall, wall}));
    EXPECT_EQ(copiesOf(cells.getPeopleCell(ENPoint(3, 4)), wall), 2);
    EXPECT_TRUE(cells.getPeopleCell(ENPoint(0, 4)).empty());
    cells.eraseCollidesPeople({wall});
    EXPECT_EQ(copiesOf(cells.getPeopleCell(ENPoint(3, 4)), wall), 1);
    cells.eraseCollidesPeople({wall, Rect(1, 2, 3, 4)});
    EXPECT_FALSE(cells.isPointInCollides_People(Vec2(100, 10), true));
    // The bullet cells were never touched.
    EXPECT_TRUE(cells.isPointInCollides_Bullet(Vec2(100, 10), true));
}

TEST(MapPolygon, AngleSumTellsInsideEdgeCornerAndOutside) {
    const MyPolygon box = square(0, 0, 10);
    EXPECT_EQ(box.rect, Rect(0, 0, 10, 10));
    struct Case {
        const char* name;
        Vec2 point;
        bool inside;
    } cases[] = {{"centre", {5, 5}, true},      {"edge", {5, 0}, true},     {"corner", {0, 0}, false},
                 {"outside", {15, 5}, false},   {"far", {-50, 80}, false}, {"near corner", {0.5f, 0.5f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HTMXTiledMap::detectPointAndPolygon(c.point, box), c.inside);
    }
    // A concave quad (a dart): from (3, 0.5), inside it, the angle across the dent runs the
    // other way and the sum passes 360.1; nearer the tip it is still 360.
    MyPolygon dart;
    dart.points = {Vec2(0, 0), Vec2(10, 0), Vec2(2, 2), Vec2(0, 10)};
    EXPECT_FALSE(HTMXTiledMap::detectPointAndPolygon(Vec2(3.f, 0.5f), dart));
    EXPECT_TRUE(HTMXTiledMap::detectPointAndPolygon(Vec2(1.f, 1.f), dart));
}

TEST(MapPolygon, LineSlidesAlongTheFirstEdgeItCrosses) {
    const MyPolygon box = square(400, 236, 64);  // corners (400,236) (464,236) (464,300) (400,300)
    // Crossing the bottom edge (corner 1 - corner 2) downward and to the right: the motion
    // projected on the edge.
    EXPECT_EQ(HTMXTiledMap::detectLineAndPolygon(Vec2(420, 256), Vec2(440, 216), box), Vec2(20, 0));
    EXPECT_EQ(HTMXTiledMap::detectLineAndPolygon(Vec2(300, 100), Vec2(310, 120), box), Vec2(0, 0));
}

TEST_F(CollisionCellsTest, PolygonsFromTheMapJoinTheCellQueries) {
    HTMXTiledMap* map = loadMap("every_group.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->getPolygons().empty());
    const Vec2 inSquare(432, 268);
    EXPECT_FALSE(map->isPointInCollides_People(inSquare, true));

    engine::LogCapture capture;
    map->addPolygonsInTile();
    // The triangle has too few corners for the test and is left out.
    ASSERT_EQ(map->getPolygons().size(), 1u);
    EXPECT_TRUE(capture.contains("polygon \"triangle\" has 3 points"));
    const MyPolygon& polygon = map->getPolygons()[0];
    EXPECT_EQ(polygon.points[0], Vec2(400, 300));
    EXPECT_EQ(polygon.points[2], Vec2(464, 236));
    EXPECT_EQ(polygon.rect, Rect(400, 236, 64, 64));

    // Building again adds the cells that were missing and keeps the rest.
    map->addCollidesToCell();
    EXPECT_TRUE(map->isPointInCollides_People(inSquare, true));
    EXPECT_TRUE(map->isPointInColidePolygon(inSquare));
    EXPECT_FALSE(map->isPointInColideRect(inSquare));
    EXPECT_EQ(map->getPointAndPolygon(inSquare).rect, polygon.rect);
    const MyPolygon none = map->getPointAndPolygon(Vec2(700, 400));
    EXPECT_EQ(none.rect, Rect());
    EXPECT_EQ(none.points[0], Vec2());
}
