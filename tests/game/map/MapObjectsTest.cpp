/*
 * Turns object groups of a Tiled map into areas, grid cells, enemy waves, rects and dialogue keys,
 * and compares the results with known values. A test first loads a map, either the ready-made
 * every_group.tmx or a small one put together with writeMap, and then asks the event manager or
 * the map itself. The manager is a singleton that fills its lists in initTotalEvent, so that call
 * comes after loadMap and before its getters. Rects and points count y upward from the bottom of
 * the map, while cell rows count downward from the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/GameEventManager.h"
#include "map/HTMXTiledMap.h"
#include "game/support/MapFixture.h"
#include "engine/base/Log.h"

using engine::Rect;
using engine::Vec2;
using maptest::Group;
using maptest::Object;

namespace {

class MapObjectsTest : public maptest::MapFixture {
protected:
    // The singleton outlives a single call, so a test that reads its lists runs initTotalEvent on
    // its own map first.
    GameEventManager* events() { return GameEventManager::getInstance(); }

    // An area's name sits in its property map under "name". The result keeps the list's order and
    // repeats, so one comparison with a literal list checks membership, order and count together.
    static std::vector<std::string> namesOf(const std::vector<GameAreaInfo>& areas) {
        std::vector<std::string> names;
        for (const GameAreaInfo& area : areas) names.push_back(engine::valueForKey(area.props, "name").asString());
        return names;
    }
};

// A wave entry with its five values.
Object entry(int n, float x, const char* monster, const char* point, const char* delay) {
    // The height 112 and the zero size are shared, so entries differ by number, x and values. The
    // values stay text, as in a map file, which lets a caller pass text that is no number.
    return Object("entry_time" + std::to_string(n), x, 112, 0, 0,
                  {{"monster", monster}, {"point", point}, {"delay", delay}});
}

}  // namespace

// The order of the area list matters here, because the checks below go by index: 0 is the single
// enemy, 1 the wave, 2 the lesson.
TEST_F(MapObjectsTest, InitTotalEventReadsTheAreasSinglesThenWavesThenTheLesson) {
    ASSERT_NE(loadMap("every_group.tmx"), nullptr);
    events()->initTotalEvent();
    // 40 × 15 tiles of 32 make 1280 × 480 points, so an area rect of height 480 spans the map from
    // bottom to top.
    EXPECT_EQ(events()->getMapWidth(), 40);
    EXPECT_EQ(events()->getMapHeight(), 15);
    EXPECT_EQ(events()->getTileSize(), engine::Size(32.f, 32.f));

    const std::vector<GameAreaInfo>& areas = events()->getAreaInfos();
    // A fatal check, since the lines below index areas[0] to areas[2] and would read past a
    // shorter list.
    ASSERT_EQ(namesOf(areas), (std::vector<std::string>{"single_enemy1", "event_enemy1", "teach"}));
    // The kind number depends on the group an area comes from: 5 for the single enemy here, 4 for
    // the wave and 6 for the lesson.
    EXPECT_EQ(areas[0].kind, 5);
    EXPECT_EQ(areas[0].rect, Rect(800, 0, 32, 480));
    EXPECT_EQ(engine::valueForKey(areas[0].props, "monster").asString(), "LandMonster");
    EXPECT_EQ(engine::valueForKey(areas[0].props, "camera").asString(), "view1");
    EXPECT_EQ(areas[1].kind, 4);
    EXPECT_EQ(areas[1].rect, Rect(960, 0, 64, 480));
    // Presence is enough for these wave properties; count gives 1 for a key that is there, and the
    // message names the key that is not.
    for (const char* key : {"entryname", "bindsight", "collider", "png", "ani", "boss", "release"})
        EXPECT_EQ(areas[1].props.count(key), 1u) << key;
    EXPECT_EQ(areas[2].kind, 6);
    EXPECT_EQ(areas[2].rect, Rect(800, 0, 64, 480));

    // Entry points "out1" and "out2"; "out4" follows the missing 3.
    const auto& entries = events()->getHeroEntryPoints();
    // The entry points are keyed by the number in their name, so they start at 1, not 0. Numbering
    // ends at the first gap, which leaves "out4" out.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at(1), Vec2(480, 112));
    EXPECT_EQ(entries.at(2), Vec2(640, 112));
}

// The index is compared with a slow recomputation in both directions: the content of each cell of
// the map, then the total number of cells.
TEST_F(MapObjectsTest, CellIndexListsEveryAreaInEveryCellItTouches) {
    ASSERT_NE(loadMap("every_group.tmx"), nullptr);
    events()->initTotalEvent();
    const auto& cells = events()->getAreaCells();
    const std::vector<GameAreaInfo>& areas = events()->getAreaInfos();
    // Brute force over the cells of the map: a cell lists the areas whose rect meets its own,
    // edges included, in area-list order, and a cell without any has no entry.
    std::size_t listed = 0;
    // The bounds are the map's 40 columns and 15 rows.
    for (int column = 0; column < 40; ++column) {
        for (int row = 0; row < 15; ++row) {
            // Rows count from the top but a rect's y from the bottom, so row 0 starts at 480 - 32
            // = 448 and row 14 at 480 - 480 = 0.
            const Rect cell(column * 32.f, 480.f - (row + 1) * 32.f, 32.f, 32.f);
            std::vector<std::string> expected;
            for (const GameAreaInfo& area : areas)
                if (area.rect.intersectsRect(cell)) expected.push_back(engine::valueForKey(area.props, "name").asString());
            auto it = cells.find(ENPoint(float(column), float(row)));
            // A cell that no area touches must have no key at all; an empty list stored under it
            // would fail here.
            if (expected.empty()) {
                EXPECT_EQ(it, cells.end()) << column << "," << row;
                continue;
            }
            // Fatal, because the next line dereferences the iterator.
            ASSERT_NE(it, cells.end()) << column << "," << row;
            EXPECT_EQ(namesOf(it->second), expected) << column << "," << row;
            ++listed;
        }
    }
    // The loops look up cells inside the map only. Equal totals show that the index holds no
    // further key, such as a column 40 or a row -1.
    EXPECT_EQ(cells.size(), listed);
    // The wave area's right edge x = 1024 lies on the border of columns 31 and 32.
    EXPECT_EQ(namesOf(cells.at(ENPoint(32, 7))), (std::vector<std::string>{"event_enemy1"}));
    // Column 25 covers x 800 to 832, where both areas begin. The single enemy comes first because
    // it comes first in the area list.
    EXPECT_EQ(namesOf(cells.at(ENPoint(25, 0))), (std::vector<std::string>{"single_enemy1", "teach"}));
    // The area list is left as it was.
    EXPECT_EQ(areas.size(), 3u);
}

// The map is taller than wide, so a mix-up of columns and rows, or of width and height, gives
// other cells than the expected ones.
TEST_F(MapObjectsTest, CellIndexOnSmallMaps) {
    // 10 × 20 tiles of 32: the top-left cell (0, 0) is the rect (0, 608, 32, 32), the
    // bottom-left (0, 19) is (0, 0, 32, 32).
    writeMap("cells.tmx", 10, 20, 32.f,
             {Group("single_enemy", {Object("top_left", 2, 610, 10, 10), Object("bottom_left", 2, 2, 10, 10),
                                     Object("three_by_two", 33, 33, 94, 62)}),
              Group("event_enemy", {Object("edge", 100, 40, 28, 10)})});
    ASSERT_NE(loadMap("cells.tmx"), nullptr);
    events()->initTotalEvent();
    const auto& cells = events()->getAreaCells();
    // "top_left" spans x 2 to 12 and y 610 to 620, clear of the borders of its cell, so no
    // neighbour shares it.
    EXPECT_EQ(namesOf(cells.at(ENPoint(0, 0))), (std::vector<std::string>{"top_left"}));
    EXPECT_EQ(namesOf(cells.at(ENPoint(0, 19))), (std::vector<std::string>{"bottom_left"}));
    // Columns 1-3, rows 17-18: six cells. "edge" ends at x = 128, the border of columns 3 and 4.
    int copies = 0;
    // The comparison yields a bool that adds 1 for a match. The object spans x 33 to 127 and y 33
    // to 95, which is 3 columns by 2 rows; a copy stored twice in one cell would push the sum
    // above 6.
    for (const auto& [cell, list] : cells)
        for (const GameAreaInfo& area : list) copies += engine::valueForKey(area.props, "name").asString() == "three_by_two";
    EXPECT_EQ(copies, 6);
    // Cell (3, 18) is the rect (96, 32, 32, 32), which both objects meet. The single enemy's group
    // is read before the wave's, hence the order.
    EXPECT_EQ(namesOf(cells.at(ENPoint(3, 18))), (std::vector<std::string>{"three_by_two", "edge"}));
    // Column 4 starts at x = 128. "edge" reaches exactly that far and counts as touching;
    // "three_by_two" stops at 127 and does not.
    EXPECT_EQ(namesOf(cells.at(ENPoint(4, 18))), (std::vector<std::string>{"edge"}));
}

// The teach group is there, but its one object is not named "teach", so it gives no area. The
// missing enemy groups are no error either.
TEST_F(MapObjectsTest, AMapWithoutAreaGroupsHasNoAreas) {
    writeMap("plain.tmx", 10, 5, 32.f, {Group("teach", {Object("not_teach", 0, 0, 32, 32)})});
    ASSERT_NE(loadMap("plain.tmx"), nullptr);
    // Started after loadMap, so the empty log at the end speaks for initTotalEvent alone.
    engine::LogCapture capture;
    events()->initTotalEvent();
    EXPECT_TRUE(events()->getAreaInfos().empty());
    EXPECT_TRUE(events()->getAreaCells().empty());
    EXPECT_TRUE(events()->getHeroEntryPoints().empty());
    EXPECT_TRUE(capture.lines().empty());
}

// Two levels of numbering are at work: the prefix plus a number names a group, which is a wave,
// and "entry_time" plus a number names an entry in it.
TEST_F(MapObjectsTest, WavesAreReadGroupByGroupAndEntryByEntryInNumberOrder) {
    HTMXTiledMap* map = loadMap("every_group.tmx");
    ASSERT_NE(map, nullptr);
    // "arena1_wave1" lists its entries 2, 1, 3 in the file; "arena1_wave4" follows the missing 3.
    const auto waves = map->getEventWaveInfo("arena1_wave");
    // Reading stops at the first missing group, so wave 4 is not moved up to the place of wave 3.
    ASSERT_EQ(waves.size(), 2u);
    ASSERT_EQ(waves[0].size(), 3u);
    EXPECT_EQ(waves[0][0].name, "LandMonster");
    EXPECT_EQ(waves[0][0].position, Vec2(1100, 112));
    EXPECT_FLOAT_EQ(waves[0][0].point, 2.5f);
    EXPECT_FLOAT_EQ(waves[0][0].delay, 1.f);
    EXPECT_EQ(waves[0][1].name, "Monster7_bianfu");
    EXPECT_EQ(waves[0][1].position, Vec2(1124, 288));
    EXPECT_FLOAT_EQ(waves[0][1].delay, 0.5f);
    EXPECT_EQ(waves[0][2].name, "LandMonster_jump");
    EXPECT_FLOAT_EQ(waves[0][2].point, -2.f);
    ASSERT_EQ(waves[1].size(), 1u);
    EXPECT_EQ(waves[1][0].name, "boss_0");

    // The positions come in the same wave and entry order as the infos above, so one pair of
    // indexes serves both lists.
    const auto positions = map->getEventWavePos("arena1_wave");
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0], (std::vector<Vec2>{Vec2(1100, 112), Vec2(1124, 288), Vec2(1148, 112)}));
    EXPECT_EQ(positions[1], (std::vector<Vec2>{Vec2(1000, 112)}));

    // A prefix without groups gives an empty list, which a caller can loop over without a special
    // case.
    EXPECT_TRUE(map->getEventWaveInfo("no_such_wave").empty());
}

// The two groups show two different rules. A missing number ends the reading, so entry 4 of "gap1"
// is lost; an entry that is there but lacks a value is passed over, and the reading goes on behind
// it.
TEST_F(MapObjectsTest, WaveEntriesStopAtAMissingNumberAndSkipIncompleteOnes) {
    writeMap("waves.tmx", 10, 15, 32.f,
             {Group("gap1", {entry(1, 10, "LandMonster", "1", "1"), entry(2, 20, "LandMonster", "2", "1"),
                             entry(4, 40, "LandMonster", "4", "1")}),
              Group("odd1", {entry(1, 10, "LandMonster", "abc", "1e400x"),
                             Object("entry_time2", 20, 112, 0, 0, {{"monster", "LandMonster"}, {"point", "1"}}),
                             entry(3, 30, "Monster3_pig", "-1.5", "0.25")})});
    HTMXTiledMap* map = loadMap("waves.tmx");
    ASSERT_NE(map, nullptr);
    const auto gap = map->getEventWaveInfo("gap");
    ASSERT_EQ(gap.size(), 1u);
    ASSERT_EQ(gap[0].size(), 2u);
    EXPECT_EQ(gap[0][1].position.x, 20.f);

    engine::LogCapture capture;
    // The first delay, "1e400x", is too large for a float and ends in a letter, so the call also
    // shows that such text does not throw.
    const auto odd = map->getEventWaveInfo("odd");
    ASSERT_EQ(odd.size(), 1u);
    // Entry 2 has no "delay" and drops out, which moves entry 3 up to index 1.
    ASSERT_EQ(odd[0].size(), 2u);
    // Text that is no number reads 0 instead of stopping the program.
    EXPECT_EQ(odd[0][0].point, 0.f);
    EXPECT_EQ(odd[0][1].name, "Monster3_pig");
    EXPECT_FLOAT_EQ(odd[0][1].point, -1.5f);
    EXPECT_TRUE(capture.contains("odd1/entry_time2 lacks"));
    // The position list leaves out the same incomplete entry; otherwise its indexes would no
    // longer match those of the infos.
    EXPECT_EQ(map->getEventWavePos("odd")[0].size(), 2u);
}

// Lookups by name answer an unknown name with a default rect, an empty map or an empty list
// instead of failing.
TEST_F(MapObjectsTest, NamedRectsValueMapsAndDialogueKeys) {
    HTMXTiledMap* map = loadMap("every_group.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getSightAreaRect("arena1_sight"), Rect(500, 120, 854, 200));
    EXPECT_EQ(map->getSightAreaRect("no_such_sight"), Rect());
    EXPECT_EQ(map->getLevelMissionRect("missiontarget"), Rect(1100, 0, 100, 480));
    EXPECT_EQ(map->getLevelMissionRect("no_such_target"), Rect());

    const engine::ValueMap start = map->getValueMapByName("dialog", "start");
    EXPECT_EQ(engine::valueForKey(start, "d2").asString(), "dialog_start_d2");
    EXPECT_TRUE(map->getValueMapByName("dialog", "nope").empty());
    EXPECT_TRUE(map->getValueMapByName("no_group", "start").empty());

    EXPECT_EQ(map->getDialogKeys("start"), (std::vector<std::string>{"dialog_start_d1", "dialog_start_d2"}));
    // d1, d2 and d4: two lines.
    EXPECT_EQ(map->getDialogKeys("try"), (std::vector<std::string>{"dialog_try_d1", "dialog_try_d2"}));
    // Names match in full: "try1" does not fall back on the keys of "try".
    EXPECT_TRUE(map->getDialogKeys("try1").empty());
}
