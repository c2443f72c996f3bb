/*
 * Checks the level maps level1 to level25 against the game's own readers and against the goals set
 * in the level table. The fixture builds a fresh world and stage, and load() swaps in one map at a
 * time and drops the event manager, so the areas have to be read again with initTotalEvent() after
 * a load. One test looks at the loaded scenery and the road, another puts the area, wave, camera
 * and dialogue queries to the maps. The goal check runs in two steps: offerOf() sums up what a map
 * holds as a MapOffer, and goalMisfit() compares that with a table row and answers in words. The
 * last test feeds goalMisfit() made-up rows and offers, so it needs no map at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "enemies/GameEventManager.h"
#include "shell/GameWorld.h"
#include "level/MissionManager.h"
#include "map/HTMXTiledMap.h"
#include "level/StageScene.h"
#include "shell/Tools.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "support/SceneFixture.h"
#include "support/TestPaths.h"

using engine::Rect;
using engine::Vec2;

namespace {

// Chapters run from 1 to this number, and the same "level" plus number names both the map file and
// the row in the level table.
constexpr int kChapters = 25;
// The order matters: goalMisfit() pairs the first entry with Mission_KillBoss14 and the second
// with Mission_KillBoss15, while offerOf() only asks whether a kind is among them.
constexpr int kBossKinds[] = {14, 15};

using LevelRow = std::map<std::string, std::string>;

// What a level's map offers its mission: the waves its wave areas start, the enemies it spawns
// (one a single-enemy area, one a wave entry), the boss kinds among the wave entries, the target
// rect (zero when the map has none) and the stretch of the ground line the hero can drive.
struct MapOffer {
    int waves = 0;
    int enemies = 0;
    // Being a set, it holds a boss kind once however many wave entries bring it; a boss goal only
    // asks whether the kind is there.
    std::set<int> bosses;
    Rect target;
    float groundY = 0.f;
    float driveFrom = 0.f;
    float driveTo = 0.f;
};

// The mission of a level-table row, read as the mission set-up reads it.
int missionOfRow(const LevelRow& row) {
    // A row without a Type ends up as an empty text, which must come out as no mission; the "no
    // row" case below relies on that.
    auto type = row.find("Type");
    std::string text = type == row.end() ? std::string() : type->second;
    // Rescue_Boss is both a value of Type and the name of a column. The value alone does not tell
    // which boss is meant, so the column's text takes its place: Type "Rescue_Boss" with
    // Rescue_Boss "boss_2" looks up "boss_2", the mission for kind 15.
    if (text == "Rescue_Boss") {
        auto boss = row.find("Rescue_Boss");
        text = boss == row.end() ? std::string() : boss->second;
    }
    return Tools::getMissionByString(text);
}

// A missing column, an empty text and a text that does not start with a number all give 0, so the
// "less than 1" tests in goalMisfit() catch them together with a real zero.
int numberOf(const LevelRow& row, const char* key) {
    auto it = row.find(key);
    return it == row.end() ? 0 : std::atoi(it->second.c_str());
}

// Empty when the row's goal can be met on the map; otherwise what does not fit. Mission 1 counts
// every wave and shows the final-wave banner at the last of its count, so the count must be the
// map's waves exactly; a kill goal must not ask for more enemies than the map spawns; a target
// must lie across the ground line where the hero drives; a boss mission needs its boss.
std::string goalMisfit(const LevelRow& row, const MapOffer& map) {
    switch (missionOfRow(row)) {
        // The test for less than 1 is needed beside the comparison: with a count of 0 on a map
        // without waves the two numbers would agree and the row would pass.
        case Mission_SurviveWaves: {
            const int waves = numberOf(row, "Rescue_Animal_Mode");
            if (waves < 1 || waves != map.waves)
                return "the table asks for " + std::to_string(waves) + " waves, the map starts " +
                       std::to_string(map.waves);
            return "";
        }
        case Mission_KillCount: {
            // Unlike the waves, the kills need not match exactly. With 20 enemies on the map a
            // goal of 1 to 20 fits, and 21 can't be reached.
            const int kills = numberOf(row, "Rescue_Animal");
            if (kills < 1 || kills > map.enemies)
                return "the table asks for " + std::to_string(kills) + " kills, the map spawns " +
                       std::to_string(map.enemies) + " enemies";
            return "";
        }
        case Mission_HoldOut:
            // Only the table is asked here; nothing in the map's offer bears on a hold-out.
            if (numberOf(row, "Limit_Time") < 1) return "a hold-out of no time";
            return "";
        case Mission_ReachEnd: {
            const Rect& t = map.target;
            // This comes before the road test because a zero rect would fail that one too, and the
            // answer would then speak of a misplaced target instead of a missing one.
            if (t.size.width <= 0.f || t.size.height <= 0.f) return "no mission target on the map";
            // The edges count as inside, so a target that just touches the ground line or an end
            // of the road still fits. With the ground at 112 and a road from 80 to 3400, a target
            // at x 3000 to 3200 and y 0 to 480 passes; moved to x 3500 it starts past the road,
            // and with its bottom at y 200 it hangs above the line.
            if (map.groundY < t.getMinY() || map.groundY > t.getMaxY() || t.getMaxX() < map.driveFrom ||
                t.getMinX() > map.driveTo)
                return "the mission target lies off the hero's road";
            return "";
        }
        case Mission_KillBoss14:
        case Mission_KillBoss15: {
            // Both boss missions share this branch, so the mission is looked up once more to pick
            // the kind that must be among the map's bosses.
            const int boss = missionOfRow(row) == Mission_KillBoss14 ? kBossKinds[0] : kBossKinds[1];
            if (map.bosses.count(boss) == 0) return "no wave brings the boss of kind " + std::to_string(boss);
            return "";
        }
        // Rows whose text stands for none of the missions above land here, such as a Rescue_Boss
        // of "none" or a row with no Type.
        default:
            return "the row names no mission";
    }
}

// Each shipped level loads through the level map and answers what the level logic asks of it:
// the loader, the event manager, the waves, the camera, the mission and the dialogues.
class LevelMapsTest : public testsupport::SceneFixture {
protected:
    // The order counts: the file root is set before the shared world is purged and made anew, so
    // the new world comes up with the test resources in place, and the stage is created only once
    // that world exists.
    void SetUp() override {
        SceneFixture::SetUp();
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoot(testsupport::resourcePath(""));
        GameWorld::purgeShared();
        world = GameWorld::shared();
        stage = StageScene::create();
        scene->addChild(stage);
    }
    void TearDown() override {
        // The stage goes first, while the managers and the world still exist. The scene owns it,
        // so the pointer must not be used after this.
        stage->removeFromParent();
        // The stage ends only the managers handed to it; these the test made itself.
        GameEventManager::destroyInstance();
        MissionManager::destroyInstance();
        GameWorld::purgeShared();
        engine::FileUtils::destroyInstance();
        SceneFixture::TearDown();
    }

    // Puts a chapter's map on the stage in place of the last one. The event manager is destroyed
    // first, so that the next getInstance() starts without the areas of the previous map; callers
    // that need areas call initTotalEvent() afterwards. Returns null when the map can't be
    // created, and the stage then holds no map.
    HTMXTiledMap* load(int chapter) {
        GameEventManager::destroyInstance();
        if (HTMXTiledMap* old = stage->getm_pHTMXTiledMap()) {
            stage->removeChild(old);
            // Removing the child does not clear the stage's own pointer to the map, and without
            // this line a failed create below would leave the stage pointing at the old one.
            stage->setm_pHTMXTiledMap(nullptr);
        }
        HTMXTiledMap* map = HTMXTiledMap::create(("map/level" + std::to_string(chapter) + ".tmx").c_str());
        if (!map) return nullptr;
        stage->addChild(map, -1);
        stage->setm_pHTMXTiledMap(map);
        // The stage keeps its own static copy of the map size, which has to be renewed with each
        // map or it would still give the size of the one before.
        StageScene::m_FMapWidth = HTMXTiledMap::m_FMapWidth;
        StageScene::m_FMapHeight = HTMXTiledMap::m_FMapHeight;
        map->addParallaxNode();
        return map;
    }

    int missionOf(int chapter) { return missionOfRow(world->m_LevelInfo["level" + std::to_string(chapter)]); }

    // Reads the map's offer the way the level reads it: the event manager's areas and the
    // waves of each wave area.
    MapOffer offerOf(HTMXTiledMap* map) {
        // Call this only after load(), which has put the map on the stage and dropped the old
        // event manager. The areas are there to read once initTotalEvent() has run.
        MapOffer offer;
        GameEventManager* events = GameEventManager::getInstance();
        events->initTotalEvent();
        for (const GameAreaInfo& area : events->getAreaInfos()) {
            if (area.kind == GameAreaInfo::kSingleEnemyArea) ++offer.enemies;
            // Areas of other kinds add no waves, and a single-enemy area has already been counted
            // above.
            if (area.kind != GameAreaInfo::kWaveArea) continue;
            for (const auto& wave : map->getEventWaveInfo(prop(area, "entryname"))) {
                ++offer.waves;
                // A wave adds as many enemies as it has entries: an area with waves of 3 and 4
                // entries adds 2 to the waves and 7 to the enemies.
                offer.enemies += static_cast<int>(wave.size());
                for (const Entry_info& entry : wave) {
                    const int kind = Tools::getEnemyTypeByName(entry.name);
                    if (std::find(std::begin(kBossKinds), std::end(kBossKinds), kind) != std::end(kBossKinds))
                        offer.bosses.insert(kind);
                }
            }
        }
        // A map without this object is expected to give a rect of no size, which goalMisfit()
        // reports as a missing target.
        offer.target = map->getLevelMissionRect("missiontarget");
        offer.groundY = HTMXTiledMap::HERO_Y;
        // The road starts 400 points left of the entry point and ends 100 short of the map's right
        // edge, the same stretch the loading test walks for obstacles. An entry at x 480 gives a
        // start of 80.
        offer.driveFrom = map->GetHeroEntry().x - 400.f;
        offer.driveTo = HTMXTiledMap::m_FMapWidth - 100.f;
        return offer;
    }

    bool knownText(const std::string& key) const { return world->m_pTextDictionary->count(key) == 1; }

    // The tests take an empty text to mean that the area does not carry the property, and skip the
    // checks that hang on it.
    static std::string prop(const GameAreaInfo& area, const char* key) {
        return engine::valueForKey(area.props, key).asString();
    }

    // Borrowed from GameWorld and valid only between SetUp() and TearDown(), which purges it.
    GameWorld* world = nullptr;
    StageScene* stage = nullptr;  // weak: the scene owns it
};

}  // namespace

TEST_F(LevelMapsTest, EveryLevelLoadsWithItsDecorationLinesAndFarBackground) {
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        SCOPED_TRACE("level" + std::to_string(chapter));
        // The capture starts before the map loads, so a single line logged on the way fails the
        // level. The message below may call front() because gtest evaluates it only when the check
        // has failed, and then there is at least one line.
        engine::LogCapture capture;
        HTMXTiledMap* map = load(chapter);
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
        EXPECT_EQ(map->getm_nMapHeight(), 15);
        EXPECT_GE(HTMXTiledMap::m_FMapWidth, 3200.f);
        ASSERT_NE(map->getm_pBackground(), nullptr);

        // The ground line above the floor, the air line above it, the entry on the ground.
        EXPECT_GT(HTMXTiledMap::HERO_Y, 96.f);
        EXPECT_GT(HTMXTiledMap::HERO_Y1, HTMXTiledMap::HERO_Y);
        const Vec2 entry = map->GetHeroEntry();
        EXPECT_GT(entry.x - 400.f, 16.f);

        int front = 0, middle = 0, parallax = 0, animations = 0;
        float farWidth = 0.f;
        for (engine::Node* child : map->getChildren()) {
            // The comparison adds 0 or 1. Searching with rfind from position 0 tests for a prefix
            // only, so this counts children whose name begins with "map_" and that run exactly one
            // action.
            animations += child->getName().rfind("map_", 0) == 0 && child->getNumberOfRunningActions() == 1;
            if (dynamic_cast<engine::Sprite*>(child)) {
                front += child->getLocalZOrder() == HTMXTiledMap::kZInFrontOfActors;
                middle += child->getLocalZOrder() == HTMXTiledMap::kZBehindActors;
            }
            // The far background is a parallax node with copies of one picture side by side. The
            // first copy's width is kept to work out below how many the map's width calls for.
            if (auto* far = dynamic_cast<engine::ParallaxNode*>(child)) {
                parallax = int(far->getChildrenCount());
                if (parallax > 0) farWidth = far->getChildren()[0]->getContentSize().width;
            }
        }
        // The rearmost decorations are children of the tile map itself and not of the level map,
        // so they need a loop of their own.
        int back = 0;
        for (engine::Node* child : map->getm_pTileMap()->getChildren())
            back += dynamic_cast<engine::Sprite*>(child) != nullptr;
        EXPECT_GT(front, 0);
        EXPECT_GT(middle, 0);
        EXPECT_GT(back, 0);
        EXPECT_GT(animations, 0);
        EXPECT_GT(parallax, 0);
        EXPECT_EQ(parallax, HTMXTiledMap::parallaxCount(HTMXTiledMap::m_FMapWidth, farWidth));

        // The hero can drive the whole ground line from its start to the far end.
        for (float x = entry.x - 400.f; x < HTMXTiledMap::m_FMapWidth - 100.f; x += 8.f)
            ASSERT_FALSE(map->isPointInCollides_People(Vec2(x, HTMXTiledMap::HERO_Y), true)) << x;
        // Shots stop on the floor below it.
        EXPECT_TRUE(map->isPointInCollides_Bullet(Vec2(entry.x, HTMXTiledMap::HERO_Y - 20.f), true));
    }
}

TEST_F(LevelMapsTest, EveryLevelAnswersTheAreaWaveCameraAndMissionQueries) {
    // Gathers the missions of all chapters; the check after the loop wants each of 1 to 6 to turn
    // up, so changing the type of the only level with some mission fails here.
    std::set<int> missionsSeen;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        SCOPED_TRACE("level" + std::to_string(chapter));
        HTMXTiledMap* map = load(chapter);
        ASSERT_NE(map, nullptr);
        GameEventManager* events = GameEventManager::getInstance();
        events->initTotalEvent();
        const std::vector<GameAreaInfo>& areas = events->getAreaInfos();
        ASSERT_FALSE(areas.empty());
        EXPECT_FALSE(events->getAreaCells().empty());
        const int mission = missionOf(chapter);
        missionsSeen.insert(mission);
        std::set<std::string> bosses;

        // Started after the load and the event set-up, so that only what the queries below log
        // counts against the level.
        engine::LogCapture capture;
        for (const GameAreaInfo& area : areas) {
            SCOPED_TRACE(prop(area, "name"));
            // Every area lies across the ground line, so the hero's cell finds it.
            const Vec2 onLine(area.rect.getMidX(), HTMXTiledMap::HERO_Y);
            ASSERT_TRUE(area.rect.containsPoint(onLine));
            // The lookup throws when the tile has no entry. Areas may overlap, so a cell can list
            // several, and the right one is recognised by its rect and kind.
            const auto& cell = events->getAreaCells().at(ENPoint(map->tileCoordForPosition(onLine)));
            EXPECT_TRUE(std::any_of(cell.begin(), cell.end(),
                                    [&area](const GameAreaInfo& a) { return a.rect == area.rect && a.kind == area.kind; }));

            if (area.kind == GameAreaInfo::kSingleEnemyArea) {
                EXPECT_GE(Tools::getEnemyTypeByName(prop(area, "monster")), 0);
                EXPECT_EQ(area.props.count("point"), 1u);
            }
            // The camera is optional, but an object that is named must carry a delay:
            // doCameraAction() turns down one without it, and the pan would never run.
            if (!prop(area, "camera").empty()) {
                const engine::ValueMap camera = map->getValueMapByName("camera", prop(area, "camera"));
                EXPECT_EQ(camera.count("delay"), 1u);
            }
            if (area.kind != GameAreaInfo::kWaveArea) continue;

            if (!prop(area, "bindsight").empty()) {
                const Rect sight = map->getSightAreaRect(prop(area, "bindsight"));
                // 854 is the window's width. The camera centre is held between the left edge plus
                // 427 and the right edge minus 427, and in a narrower rect those two bounds would
                // cross.
                EXPECT_GE(sight.size.width, 854.f);
            }
            const auto waves = map->getEventWaveInfo(prop(area, "entryname"));
            ASSERT_FALSE(waves.empty());
            for (const auto& wave : waves) {
                ASSERT_FALSE(wave.empty());
                for (const Entry_info& e : wave) {
                    const int kind = Tools::getEnemyTypeByName(e.name);
                    EXPECT_GE(kind, 0) << e.name;
                    // An entry's name has to be known twice, as an enemy type and as a row of the
                    // enemy table.
                    EXPECT_EQ(world->m_EnemyInfo.count(e.name), 1u) << e.name;
                    if (kind == 14 || kind == 15) bosses.insert(e.name);
                    EXPECT_GE(e.delay, 0.f);
                }
            }
            // Positions and waves are read by separate calls, so their counts have to agree for
            // each wave to have its own.
            EXPECT_EQ(map->getEventWavePos(prop(area, "entryname")).size(), waves.size());

            // A wave's colliders go up when it starts and come down when it is cleared, with
            // the level's own floor untouched.
            const std::string collider = prop(area, "collider");
            if (!collider.empty()) {
                engine::TMXObjectGroup* group = map->getm_pTileMap()->getObjectGroup(collider);
                ASSERT_NE(group, nullptr);
                // Only the first object of the group is probed, at its middle.
                const Rect bar = Tools::getRectInValueMap(group->getObjects().at(0).asValueMap());
                const Vec2 inBar(bar.getMidX(), bar.getMidY());
                EXPECT_FALSE(map->isPointInCollides_People(inBar, true));
                // The flag means removal: false puts the colliders up and true takes them down.
                // The point must be free, then blocked, then free again.
                map->addOrRemoveCollidersInMap(collider, false);
                EXPECT_TRUE(map->isPointInCollides_People(inBar, true));
                map->addOrRemoveCollidersInMap(collider, true);
                EXPECT_FALSE(map->isPointInCollides_People(inBar, true));
                // Same x but down at y 50, in the floor: taking the bar away must not open the
                // ground beneath it.
                EXPECT_TRUE(map->isPointInCollides_People(Vec2(bar.getMidX(), 50.f), true));
            }
            if (!prop(area, "ani").empty()) {
                // Counted just before the call, since earlier areas of the same map may already
                // have added children.
                const std::size_t before = map->getChildrenCount();
                map->addAni(prop(area, "ani"));
                EXPECT_GT(map->getChildrenCount(), before);
            }
            if (!prop(area, "png").empty()) {
                const std::size_t before = map->getChildrenCount();
                map->addPNGInMap(prop(area, "png"));
                EXPECT_GT(map->getChildrenCount(), before);
            }
        }
        EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;

        // A mission to reach a place needs a target with a width that crosses the hero's line and
        // begins before the road ends.
        if (mission == 4) {
            const Rect target = map->getLevelMissionRect("missiontarget");
            EXPECT_GT(target.size.width, 0.f);
            EXPECT_TRUE(target.containsPoint(Vec2(target.getMidX(), HTMXTiledMap::HERO_Y)));
            EXPECT_LT(target.getMinX(), HTMXTiledMap::m_FMapWidth - 100.f);
        }
        // The names go with the kinds: boss_0 is kind 14 and boss_2, wanted by mission 6, is kind
        // 15.
        if (mission == 5) {
            EXPECT_EQ(bosses.count("boss_0"), 1u);
        }
        if (mission == 6) {
            EXPECT_EQ(bosses.count("boss_2"), 1u);
        }

        // The dialogues the stage asks for, with lines the text dictionary knows.
        std::vector<std::string> keys = {"start", "end"};
        // The first chapter has two more dialogues than the others.
        if (chapter == 1) keys.insert(keys.end(), {"try", "try1"});
        for (const std::string& key : keys) {
            SCOPED_TRACE(key);
            const std::vector<std::string> lines = map->getDialogKeys(key);
            ASSERT_FALSE(lines.empty());
            for (const std::string& line : lines) EXPECT_TRUE(knownText(line)) << line;
        }

        // The mission's camera start on the entry point.
        map->setm_fDisToScreenBridge((mission == 1 || mission == 3) ? 0.f : 150.f);
        // Unless the map's edge stops it, the layer goes to 427 minus the hero's x and the
        // look-ahead, which shows the hero at 427 without look-ahead and at 277 with 150. Near the
        // left edge the layer stays at 0 and the hero stands at his own x.
        map->setViewpointCenter(Vec2(map->GetHeroEntry().x, HTMXTiledMap::HERO_Y));
        const float heroOnScreen = map->getScreenPosFromMapPos(map->GetHeroEntry()).x;
        // Leaves at least 100 points between the hero and either side of the window, 754 being 854
        // minus 100.
        EXPECT_GT(heroOnScreen, 100.f);
        EXPECT_LT(heroOnScreen, 754.f);
    }
    EXPECT_EQ(missionsSeen, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(LevelMapsTest, EveryLevelsGoalInTheTableFitsItsMap) {
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        SCOPED_TRACE("level" + std::to_string(chapter));
        HTMXTiledMap* map = load(chapter);
        ASSERT_NE(map, nullptr);
        // The row is only referred to, which holds as long as the world is not purged; load()
        // leaves the world alone.
        const LevelRow& row = world->m_LevelInfo["level" + std::to_string(chapter)];
        EXPECT_EQ(goalMisfit(row, offerOf(map)), "");
    }
}

// Works on plain values without the fixture, so a failure here lies in the goal rules and not in a
// map or the table.
TEST(LevelGoals, AGoalThatDoesNotFitItsMapIsTold) {
    MapOffer map;
    map.waves = 5;
    map.enemies = 20;
    map.bosses = {14};
    map.target = Rect(3000, 0, 200, 480);
    map.groundY = 112.f;
    map.driveFrom = 80.f;
    map.driveTo = 3400.f;
    // The variants are copied after the base offer is filled in, so they differ from it in the
    // target alone.
    MapOffer farTarget = map;
    farTarget.target = Rect(3500, 0, 200, 480);
    MapOffer highTarget = map;
    highTarget.target = Rect(3000, 200, 200, 280);
    MapOffer noTarget = map;
    noTarget.target = Rect();

    struct Case {
        const char* name;
        LevelRow row;
        // Points at the offers above, which outlive the table of cases.
        const MapOffer* offer;
        const char* misfit;  // "" when it fits
    };
    const Case cases[] = {
        {"all the waves", {{"Type", "Rescue_Animal_Mode"}, {"Rescue_Animal_Mode", "5"}}, &map, ""},
        {"a wave more", {{"Type", "Rescue_Animal_Mode"}, {"Rescue_Animal_Mode", "6"}}, &map,
         "the table asks for 6 waves, the map starts 5"},
        {"a wave fewer", {{"Type", "Rescue_Animal_Mode"}, {"Rescue_Animal_Mode", "4"}}, &map,
         "the table asks for 4 waves, the map starts 5"},
        {"every enemy", {{"Type", "Rescue_Animal"}, {"Rescue_Animal", "20"}}, &map, ""},
        {"more kills than enemies", {{"Type", "Rescue_Animal"}, {"Rescue_Animal", "21"}}, &map,
         "the table asks for 21 kills, the map spawns 20 enemies"},
        {"no kills", {{"Type", "Rescue_Animal"}, {"Rescue_Animal", "0"}}, &map,
         "the table asks for 0 kills, the map spawns 20 enemies"},
        {"a hold-out", {{"Type", "Limit_Time"}, {"Limit_Time", "60"}}, &map, ""},
        {"no time", {{"Type", "Limit_Time"}, {"Limit_Time", ""}}, &map, "a hold-out of no time"},
        {"a target on the road", {{"Type", "Reach_End"}}, &map, ""},
        {"no target", {{"Type", "Reach_End"}}, &noTarget, "no mission target on the map"},
        {"a target past the road", {{"Type", "Reach_End"}}, &farTarget, "the mission target lies off the hero's road"},
        {"a target above the line", {{"Type", "Reach_End"}}, &highTarget,
         "the mission target lies off the hero's road"},
        {"its boss", {{"Type", "Rescue_Boss"}, {"Rescue_Boss", "boss_0"}}, &map, ""},
        {"another boss", {{"Type", "Rescue_Boss"}, {"Rescue_Boss", "boss_2"}}, &map,
         "no wave brings the boss of kind 15"},
        {"no mission", {{"Type", "Rescue_Boss"}, {"Rescue_Boss", "none"}}, &map, "the row names no mission"},
        {"no row", {}, &map, "the row names no mission"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The left side is a std::string, so the texts are compared and not the pointers.
        EXPECT_EQ(goalMisfit(c.row, *c.offer), c.misfit);
    }
}
