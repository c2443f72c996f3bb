#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "map/Astar.h"
#include "map/MyAstar.h"
#include "map/AstarItem.h"
#include "map/HTMXTiledMap.h"
#include "game/support/MapFixture.h"
#include "engine/base/Array.h"
#include "engine/tilemap/TMXTiledMap.h"

using maptest::Group;
using maptest::Object;

namespace {

using Cell = std::pair<int, int>;

class AstarTest : public maptest::MapFixture {
protected:
    // A grid of `columns` × `rows` tiles of 32 points whose blocked tiles are covered by people
    // rects of exactly one tile.
    HTMXTiledMap* grid(int columns, int rows, const std::set<Cell>& blocked) {
        std::vector<Object> rects;
        for (const auto& [col, row] : blocked)
            rects.push_back(Object("b", col * 32.f, (rows - row - 1) * 32.f, 32.f, 32.f));
        writeMap("grid.tmx", columns, rows, 32.f, {Group("collide_people", rects)});
        return loadMap("grid.tmx");
    }

    static std::vector<Cell> cellsOf(const engine::Array* path) {
        std::vector<Cell> cells;
        if (!path) return cells;
        for (std::size_t i = 0; i < path->count(); ++i)
            cells.emplace_back(path->at<AstarItem>(i)->getcol(), path->at<AstarItem>(i)->getrow());
        return cells;
    }
};

}  // namespace

TEST_F(AstarTest, StraightRunOnAnOpenGrid) {
    HTMXTiledMap* map = grid(6, 5, {});
    Astar astar;
    // The search closes (3, 0), next to the aim, and appends the aim itself.
    EXPECT_EQ(cellsOf(astar.findPath(0, 0, 4, 0, map)), (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(astar.getCurCol(), 4);
    EXPECT_EQ(astar.getCurRow(), 0);
}

TEST_F(AstarTest, HandCheckedGrids) {
    struct Case {
        const char* name;
        int columns, rows;
        std::set<Cell> blocked;
        Cell start, aim;
        std::vector<Cell> path;
    } cases[] = {
        // The start opens only its four straight neighbours, down before right on a tie; the
        // diagonals follow from the second cell on.
        {"diagonal route starts straight", 5, 5, {}, {0, 0}, {3, 3}, {{0, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 3}}},
        // A wall in column 2 with its gap at the bottom: round it through the gap.
        {"round a wall",
         6,
         5,
         {{2, 0}, {2, 1}, {2, 2}, {2, 3}},
         {0, 0},
         {4, 0},
         {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 3}, {4, 2}, {4, 1}, {4, 0}}},
        // From (2, 2) to (3, 3) the diagonal passes between the blocked (3, 2) and (2, 3).
        {"diagonal between two blocked cells",
         5,
         5,
         {{3, 2}, {2, 3}, {4, 2}, {2, 4}, {3, 4}, {4, 3}},
         {0, 0},
         {4, 4},
         {{0, 0}, {0, 1}, {1, 2}, {2, 2}, {3, 3}, {4, 4}}},
        {"start on the aim", 5, 5, {}, {2, 2}, {2, 2}, {{2, 2}}},
        {"start next to the aim", 5, 5, {}, {2, 2}, {3, 3}, {{2, 2}, {3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HTMXTiledMap* map = grid(c.columns, c.rows, c.blocked);
        ASSERT_NE(map, nullptr);
        for (const Cell& b : c.blocked) ASSERT_TRUE(map->isTileInCollides_People(b.first, b.second));
        Astar astar;
        EXPECT_EQ(cellsOf(astar.findPath(c.start.first, c.start.second, c.aim.first, c.aim.second, map)), c.path);
    }
}

TEST_F(AstarTest, NoReachableCellNextToTheAimGivesNull) {
    HTMXTiledMap* map = grid(5, 5, {{3, 3}, {3, 4}, {4, 3}});
    Astar astar;
    EXPECT_EQ(astar.findPath(0, 0, 4, 4, map), nullptr);
    // A later search starts afresh.
    EXPECT_EQ(cellsOf(astar.findPath(0, 0, 1, 0, map)), (std::vector<Cell>{{0, 0}, {1, 0}}));
}

TEST_F(AstarTest, SearchStaysInsideAWideMap) {
    HTMXTiledMap* map = grid(200, 15, {});
    Astar astar;
    const std::vector<Cell> path = cellsOf(astar.findPath(195, 14, 199, 14, map));
    EXPECT_EQ(path, (std::vector<Cell>{{195, 14}, {196, 14}, {197, 14}, {198, 14}, {199, 14}}));
    // An aim past the last column is reached from column 199 and appended untested.
    const std::vector<Cell> beyond = cellsOf(astar.findPath(196, 0, 200, 0, map));
    ASSERT_FALSE(beyond.empty());
    EXPECT_EQ(beyond.back(), (Cell{200, 0}));
    for (std::size_t i = 0; i + 1 < beyond.size(); ++i) EXPECT_LE(beyond[i].first, 199);
}

TEST_F(AstarTest, TheTileMapSearchReadsMetaTilesAndGivesNoPath) {
    // Tile 1 is "Collidable" "true", tile 2 "false"; the "Meta" layer blocks (2, 2) and (4, 3).
    sandbox->addResource("map/meta.tmx", R"(<?xml version="1.0"?>
<map orientation="orthogonal" width="5" height="5" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="meta" tilewidth="32" tileheight="32" tilecount="2" columns="2">
  <image source="tiles.png" width="64" height="32"/>
  <tile id="0"><properties><property name="Collidable" value="true"/></properties></tile>
  <tile id="1"><properties><property name="Collidable" value="false"/></properties></tile>
 </tileset>
 <layer name="Meta" width="5" height="5"><data encoding="csv">
0,0,0,0,0,
0,0,0,0,0,
0,0,1,0,0,
0,0,0,2,1,
0,0,0,0,0</data></layer>
</map>)");
    engine::TMXTiledMap* tiles = engine::TMXTiledMap::create("map/meta.tmx");
    ASSERT_NE(tiles, nullptr);
    MyAstar search;
    EXPECT_EQ(search.findPath(0, 0, 4, 4, tiles), nullptr);
    // It ran until it closed a cell next to the aim.
    EXPECT_GT(search.getClosedCount(), 1);
    EXPECT_EQ(search.checkmap(2, 2), 0);
    EXPECT_EQ(search.checkmap(1, 1), 1);
    EXPECT_EQ(search.checkmap(3, 3), 1);
    // Next to the aim even a blocked tile counts as walkable.
    EXPECT_EQ(search.checkmap(4, 3), 1);
    EXPECT_EQ(search.getH(0, 0), 80);
    EXPECT_EQ(search.findPath(0, 0, 4, 4, nullptr), nullptr);
}
