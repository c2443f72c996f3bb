/*
 * Reads one fixture map, readers.tmx, through the level map's getters and compares the typed
 * results, from named rects to single wave entries. SetUp loads the map afresh before a test, so
 * tests that change the collide lists or the sight rects do not disturb one another. The later
 * tests go to MapObjectReader directly, which gives the same answers from a bare tile map and
 * empty ones from none. Where a skipped object or a missing group has to be reported, a LogCapture
 * is set up before the call it watches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "map/HTMXTiledMap.h"
#include "game/support/MapFixture.h"
#include "map/MapObjectReader.h"
#include "engine/base/Log.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "support/FileSandbox.h"
#include "support/TestPaths.h"

using engine::Rect;
using engine::ValueMap;
using engine::Vec2;

namespace {

// The fixture map of the further object groups, loaded as the stage's map.
class MapReadersTest : public maptest::MapFixture {
protected:
    // The order counts: the base fixture is set up before its sandbox is used, and the file has to
    // be in the sandbox before loadMap opens it.
    void SetUp() override {
        MapFixture::SetUp();
        sandbox->addResource("map/readers.tmx",
                             testsupport::FileSandbox::readFile(testsupport::fixturePath("game/wing/readers.tmx")));
        map = loadMap("readers.tmx");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use map
        // without a check of their own.
        ASSERT_NE(map, nullptr);
    }

    // Keeps order and repeats, so a comparison with a literal list also checks the sorting by
    // number.
    static std::vector<std::string> namesOf(const std::vector<StringRect>& areas) {
        std::vector<std::string> names;
        for (const StringRect& area : areas) names.push_back(area.name);
        return names;
    }

    HTMXTiledMap* map = nullptr;  // weak: the stage owns it
};

}  // namespace

TEST_F(MapReadersTest, NamedAreasComeInNumberOrderWithTheirRects) {
    // The file lists "npcget2" first; the numbers set the order.
    const std::vector<StringRect> npcs = map->getNpcGot();
    ASSERT_EQ(namesOf(npcs), (std::vector<std::string>{"bear_a", "bear_b", "bear_c"}));
    // The rect must move together with its name when the objects are put in number order.
    EXPECT_EQ(npcs[0].rect, Rect(100, 32, 32, 32));
    EXPECT_EQ(namesOf(map->getTipArea()), (std::vector<std::string>{"right"}));
    EXPECT_EQ(map->getTipArea()[0].rect, Rect(400, 200, 32, 32));
    EXPECT_EQ(namesOf(map->getCameraEventArea()), (std::vector<std::string>{"pan1"}));
    // Water and binding-sight areas come back as bare rects, so position in the list is what tells
    // them apart.
    EXPECT_EQ(map->getWaterArea(), (std::vector<Rect>{Rect(700, 0, 128, 32), Rect(900, 0, 64, 32)}));
    EXPECT_EQ(map->getBindingSightArea(), (std::vector<Rect>{Rect(0, 0, 854, 480)}));

    // Next to the rect, a switch brings a gate name and need as an int, and a lock brings the name
    // of a collide.
    const std::vector<Gateswitch_area> switches = map->getGateSwitchArea();
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].gatename, "gate_a");
    EXPECT_EQ(switches[0].rect, Rect(320, 64, 32, 32));
    EXPECT_EQ(switches[0].need, 3);
    const std::vector<Lockkey_area> locks = map->getLockArea();
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0].colidename, "wall_a");
    EXPECT_EQ(locks[0].rect, Rect(1000, 0, 32, 32));
}

// These readers try the numbers from 1 up to the group's object count and step over a gap, unlike
// the wave readers, which stop there. One capture serves the three calls, since the messages carry
// the group and object name.
TEST_F(MapReadersTest, AMissingNumberOrValueIsSkippedWithALogLine) {
    engine::LogCapture capture;
    // Two objects: "boomarea1" and "boomarea3". Number 2 is missing and 3 lies past the count.
    EXPECT_EQ(namesOf(map->getBoomArea()), (std::vector<std::string>{"blast_a"}));
    EXPECT_TRUE(capture.contains("boomarea/boomarea2 is missing"));
    // "trapkey1" has no "trapname".
    EXPECT_EQ(namesOf(map->getTrapArea()), (std::vector<std::string>{"spikes"}));
    EXPECT_TRUE(capture.contains("trapkey/trapkey1 lacks \"trapname\""));
    // "event_enemy2" has no "binddirection".
    const std::vector<Event_create_area> creators = map->getCreateEnemy();
    // Fatal, as creators[0] is used below. The object with the missing direction is left out whole
    // rather than returned half filled.
    ASSERT_EQ(creators.size(), 1u);
    // The result carries a state of its own besides the values read: a trigger starts out as not
    // fired.
    EXPECT_FALSE(creators[0].fired);
    // The names are links into other groups of the map: "lock_a" is what LockArea takes, and
    // "pan1" is a camera event that getCurCameraEvent finds.
    EXPECT_EQ(creators[0].entryname, "arena");
    EXPECT_EQ(creators[0].bindcolide, "lock_a");
    EXPECT_EQ(creators[0].bindgate, "gate_a");
    EXPECT_EQ(creators[0].bindcamera, "pan1");
    EXPECT_EQ(creators[0].binddirection, "left");
    EXPECT_EQ(creators[0].rect, Rect(1212, 0, 64, 480));
    EXPECT_TRUE(capture.contains("event_enemy/event_enemy2 lacks \"binddirection\""));
}

// Both getters read a single object but wrap its rect in a list, so a map without the group can
// answer with an empty one.
TEST_F(MapReadersTest, TheTeachGroupGivesOneRectForTheGateAndOneForTheTarget) {
    EXPECT_EQ(map->getTeachArea(), (std::vector<Rect>{Rect(600, 0, 32, 480)}));
    EXPECT_EQ(map->getMoveTarget(), (std::vector<Rect>{Rect(800, 0, 64, 480)}));
}

TEST_F(MapReadersTest, NamedObjectsOfRequiredGroups) {
    // The argument is the name of the door object, and the answer is the gate name stored with it.
    EXPECT_EQ(map->getCurGateName("door1"), "gate_a");
    EXPECT_EQ(engine::valueForKey(map->getCurCameraEvent("pan1"), "delay").asString(), "1.5");
    EXPECT_TRUE(map->getCurCameraEvent("pan9").empty());
    // The flag picks one of two award objects, told apart here by their 300 and 100 coins.
    EXPECT_EQ(engine::valueForKey(map->getAwardValueMap(true), "coins").asInt(), 300);
    EXPECT_EQ(engine::valueForKey(map->getAwardValueMap(false), "coins").asInt(), 100);
    EXPECT_EQ(map->getTouchHeroPosition("zone"), Rect(420, 96, 120, 60));
    // An unknown name gives a default rect, with no separate sign of failure.
    EXPECT_EQ(map->getTouchHeroPosition("nowhere"), Rect());
    EXPECT_EQ(map->getEndLessPos(), (std::vector<Vec2>{Vec2(100, 96), Vec2(1180, 96)}));
    const std::vector<ValueMap> tasks = map->getLevelMission();
    // Fatal because of the two indexed reads below, which also pin the order of the tasks.
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(engine::valueForKey(tasks[0], "kind").asString(), "kill");
    EXPECT_EQ(engine::valueForKey(tasks[1], "kind").asString(), "time");
}

// Wave and entry numbers are 1-based and go straight into the names, so (1, 2) means the object
// "entry_time2" in the group "entry_enemy1".
TEST_F(MapReadersTest, EntryWavesCountWhilePresentAndReadOneEntryAtATime) {
    // "entry_enemy4" follows the missing 3.
    EXPECT_EQ(map->getTotalWaves(), 2);
    EXPECT_EQ(map->getCurWaveNum(1), 2);
    EXPECT_EQ(map->getCurWaveNum(2), 1);
    const Entry_info second = map->getCurEntryInfo(1, 2);
    EXPECT_EQ(second.name, "Monster7_bianfu");
    EXPECT_EQ(second.position, Vec2(1100, 96));
    EXPECT_FLOAT_EQ(second.point, -3.f);
    EXPECT_FLOAT_EQ(second.delay, 0.5f);
    EXPECT_EQ(map->getCurEntryInfo(1, 1).name, "LandMonster");

    // Set up after the successful reads, so the messages checked below belong to the failing
    // lookups.
    engine::LogCapture capture;
    // No "point"; no such entry; no such wave: a default entry each time.
    EXPECT_EQ(map->getCurEntryInfo(2, 1).name, "");
    // A caller recognises a failed lookup by the empty name of the entry it gets. Wave 1 has two
    // entries, so 3 is one past the end.
    EXPECT_EQ(map->getCurEntryInfo(1, 3).name, "");
    EXPECT_EQ(map->getCurEntryInfo(3, 1).name, "");
    // A wave that does not exist counts as one with no entries.
    EXPECT_EQ(map->getCurWaveNum(3), 0);
    EXPECT_TRUE(capture.contains("entry_enemy2/entry_time1 lacks \"point\""));
    EXPECT_TRUE(capture.contains("entry_enemy1/entry_time3 is missing"));
    EXPECT_TRUE(capture.contains("no group \"entry_enemy3\""));
}

// The sizes are compared with the one before the call, because initSightRect adds to the list
// instead of replacing it.
TEST_F(MapReadersTest, SightRectsAreAppendedInGroupOrder) {
    const std::size_t before = map->getSightRects().size();
    map->initSightRect();
    ASSERT_EQ(map->getSightRects().size(), before + 2);
    EXPECT_EQ(map->getSightRects()[before], Rect(900, 0, 380, 480));
    EXPECT_EQ(map->getSightRects()[before + 1], Rect(0, 0, 854, 480));
}

TEST_F(MapReadersTest, ErasingAnEntrysBoundAreaRemovesOnlyItsFirstCopy) {
    // "collide_people" holds the rect of "bind_a1" twice.
    const Rect wall(256, 32, 64, 64);
    // The list is fetched anew on each call. begin and end come from two separate getter calls, so
    // getCollidesPeople has to return a reference to one list; with copies the iterators would
    // belong to different vectors.
    auto copies = [&] {
        return std::count(map->getCollidesPeople().begin(), map->getCollidesPeople().end(), wall);
    };
    ASSERT_EQ(copies(), 2);
    // One call takes away one copy, so the count goes from 2 to 1 and, with the second call below,
    // to 0.
    map->eraseEntryBindArea("bind_a");
    EXPECT_EQ(copies(), 1);
    // The people cells are rebuilt from the list: one copy in each cell the wall covers.
    const Vec2 cell = map->tileCoordForPosition(Vec2(260, 40));
    // Looked at before the second erase, which rebuilds the cells and could leave this reference
    // stale.
    const std::vector<Rect>& rects = map->getPeopleCell(ENPoint(cell.x, cell.y));
    EXPECT_EQ(std::count(rects.begin(), rects.end(), wall), 1);
    // The point (260, 40) lies inside the wall, which covers x 256 to 320 and y 32 to 96. One
    // remaining copy is enough to block it.
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(260, 40), true));
    map->eraseEntryBindArea("bind_a");
    EXPECT_EQ(copies(), 0);
    EXPECT_FALSE(map->isPointInCollides_People(Vec2(260, 40), true));
    // Another wall still blocks after the rebuild, so the cells were not simply emptied.
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(650, 40), true));
}

TEST_F(MapReadersTest, LockAreaAddsItsRectsToTheMovementCells) {
    // The point is free at first, which proves that the hit after LockArea comes from the locked
    // group.
    EXPECT_FALSE(map->isPointInCollides_People(Vec2(1220, 40), true));
    map->LockArea("lock_a");
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(1220, 40), true));
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(40, 40), true));
    // The level's own walls are rebuilt with them; shots still pass the new rects.
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(260, 40), true));
    // The bullet cells are kept apart from the people cells, and locking an area changes the
    // latter alone.
    EXPECT_FALSE(map->isPointInCollides_Bullet(Vec2(1220, 40), true));
}

// The cells take in the box rects during initMbox, so the points are tested after it. Both points
// have y = 40, and the free one shows that the blocking is limited to the bound box.
TEST_F(MapReadersTest, BoxesBoundToACollidePutTheirRectIntoTheMovementCells) {
    map->initMbox();
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(170, 40), true));
    EXPECT_FALSE(map->isPointInCollides_People(Vec2(230, 40), true));
}

TEST_F(MapReadersTest, MissingGroupsGiveEmptyResults) {
    writeMap("bare.tmx", 10, 5, 32.f, {});
    // Created directly rather than through loadMap, so the map from SetUp stays in place as the
    // stage's map.
    HTMXTiledMap* bare = HTMXTiledMap::create("map/bare.tmx");
    ASSERT_NE(bare, nullptr);
    engine::LogCapture capture;
    EXPECT_TRUE(bare->getNpcGot().empty());
    EXPECT_TRUE(bare->getCreateEnemy().empty());
    EXPECT_TRUE(bare->getTeachArea().empty());
    EXPECT_TRUE(bare->getGateSwitchArea().empty());
    EXPECT_EQ(bare->getTotalWaves(), 0);
    // Optional groups are quiet; the required ones say what is missing.
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(bare->getCurGateName("door1"), "");
    EXPECT_TRUE(bare->getEndLessPos().empty());
    EXPECT_TRUE(bare->getLevelMission().empty());
    EXPECT_TRUE(bare->getAwardValueMap(true).empty());
    // These three return nothing, so without their groups the log line is the visible sign that
    // they did no work.
    bare->LockArea("lock_a");
    bare->eraseEntryBindArea("bind_a");
    bare->initSightRect();
    EXPECT_TRUE(bare->getSightRects().empty());
    // The list pairs with the calls above: each required group that was asked for must be named in
    // the log.
    for (const char* group : {"colidegate", "endless", "task", "award", "lock_a", "bind_a", "sightarea"})
        EXPECT_TRUE(capture.contains(std::string("no group \"") + group + "\"")) << group;
}

// The level map and the reader must agree, so a change to one reading path that misses the other
// shows up here.
TEST_F(MapReadersTest, TheReaderReadsABareTileMapAsTheLevelMapDoes) {
    // The same file that SetUp put into the sandbox, opened as a plain tile map without the
    // level's own data.
    engine::TMXTiledMap* tileMap = engine::TMXTiledMap::create("map/readers.tmx");
    ASSERT_NE(tileMap, nullptr);
    const MapObjectReader reader(tileMap);
    EXPECT_EQ(namesOf(reader.getNpcGot()), namesOf(map->getNpcGot()));
    EXPECT_EQ(reader.getWaterArea(), map->getWaterArea());
    EXPECT_EQ(reader.getEndLessPos(), map->getEndLessPos());
    EXPECT_EQ(reader.getTotalWaves(), 2);
    EXPECT_EQ(reader.getCurEntryInfo(1, 2).name, "Monster7_bianfu");
    EXPECT_EQ(reader.getCurGateName("door1"), "gate_a");

    // Without a tile map every reader answers as for a map without groups.
    engine::LogCapture capture;
    // A null tile map is allowed: the reader has to check for it before it looks up a group.
    const MapObjectReader none(nullptr);
    EXPECT_TRUE(none.getNpcGot().empty());
    EXPECT_TRUE(none.getCreateEnemy().empty());
    EXPECT_EQ(none.getTotalWaves(), 0);
    EXPECT_EQ(none.getCurGateName("door1"), "");
    EXPECT_TRUE(capture.contains("no group \"colidegate\""));
}

// The same four objects go through both ways of reading. One builds names from numbers and checks
// them against the group; the other walks the group as it stands.
TEST_F(MapReadersTest, NumberedReadingTrustsNoObjectCountWhileEveryObjectKeepsGroupOrder) {
    engine::TMXObjectGroup* group = engine::TMXObjectGroup::create();
    group->setGroupName("spots");
    // A null mark leaves the key out altogether, which is what the check for required keys looks
    // for.
    auto object = [](const char* name, const char* mark) {
        engine::ValueMap values{{"name", engine::Value(name)}};
        if (mark) values["mark"] = engine::Value(mark);
        return engine::Value(values);
    };
    // Four objects listed out of order: numbers 2 and 4 are missing, 5 lies past the count.
    group->getObjects() = {object("spot3", "c"), object("spot1", "a"), object("spot5", "e"), object("odd", nullptr)};

    engine::LogCapture capture;
    std::vector<std::string> numbered;
    // With four objects the numbers 1 to 4 are tried: 1 and 3 are found, 2 and 4 are logged.
    // Number 5 is not tried, so it is neither returned nor logged.
    for (const MapObjectReader::NamedObject& entry : MapObjectReader::numberedObjects(group, "spot", {"mark"}))
        numbered.push_back(entry.first);
    // The first part of an entry is the "group/object" path, the same form that the log messages
    // use.
    EXPECT_EQ(numbered, (std::vector<std::string>{"spots/spot1", "spots/spot3"}));
    EXPECT_TRUE(capture.contains("spots/spot2 is missing; skipped"));
    EXPECT_TRUE(capture.contains("spots/spot4 is missing; skipped"));
    EXPECT_FALSE(capture.contains("spot5"));

    capture.clear();
    std::vector<std::string> every;
    // Names play no part here: the result follows the group's order, c, a, e. The object without a
    // mark is left out and logged by its position, 4, counted from 1.
    for (const engine::ValueMap& value : MapObjectReader::everyObject(group, {"mark"}))
        every.push_back(engine::valueForKey(value, "mark").asString());
    EXPECT_EQ(every, (std::vector<std::string>{"c", "a", "e"}));
    EXPECT_TRUE(capture.contains("spots object 4 lacks \"mark\"; left out"));
    // A null group stands for one the map does not have, and both functions answer with an empty
    // list.
    EXPECT_TRUE(MapObjectReader::numberedObjects(nullptr, "spot", {}).empty());
    EXPECT_TRUE(MapObjectReader::everyObject(nullptr, {}).empty());
}
