/*
 * Drives the enemy manager inside a built level: the rings it spawns from, the frame step that
 * moves and removes live enemies, the queries and area damage over them, and the map areas and
 * waves that bring them in. The fixtures build on each other: EnemyManagerTest reaches the
 * manager's lists, MapAreaTest walks the hero into areas, WaveTest starts a wave through such an
 * area, and WaveEndTest checks how a wave ends. A test starts the level first, then fills the
 * rings it needs, since an empty ring spawns nothing, and then spawns or steps. Kills and cleared
 * waves are read back from the mission manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "game/support/EnemyFixture.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyPool.h"
#include "map/GameAreaInfo.h"
#include "enemies/GameEventManager.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/HudLayer.h"
#include "level/MissionManager.h"
#include "map/RayAlgorithm.h"
#include "actors/SecHero.h"
#include "actors/WeaponManager.h"
#include "engine/skeleton/TrackEntry.h"
#include "level/StageScene.h"
#include "shell/Tools.h"
#include "enemies/WaveManager.h"
#include "profile/uiData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonNode.h"

namespace {

using engine::Rect;
using engine::Vec2;
using maptest::Group;
using maptest::Object;

class EnemyManagerTest : public enemytest::EnemyFixture {
protected:
    engine::Array* live() { return enemies->getm_pEnemys(); }
    // Holds the waves in progress; a wave that has ended is gone from it, so a count of 0 is how
    // the tests below see an end.
    engine::Array* waves() { return enemies->getm_pTempWaveManager(); }
};

// ------------------------------------------------------------------ pools

TEST_F(EnemyManagerTest, TheLoaderBuildsOneHundredThirtyOnePerKindReadingEachSkeletonOnce) {
    startEnemyLevel();
    enemies->initEnemys();
    // initEnemys and these ten calls together bring each ring to 131 enemies; only the sum is
    // checked, not what each call adds.
    for (int i = 0; i < 10; ++i) enemies->initEnemysPool(2);
    int total = 0;
    for (int kind = 0; kind < Enemy::kKindCount; ++kind) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(enemies->getPooledCount(kind), 131);
        total += enemies->getPooledCount(kind);
        // One skeleton data per file: every enemy of the kind shares the first one's.
        engine::Array* ring = enemies->getPool(kind)->getm_pEnemys();
        // A set of the data pointers keeps one entry for each distinct address, so size 1 means
        // that all 131 enemies point at the same data.
        std::set<const void*> data;
        for (std::size_t i = 0; i < ring->count(); ++i)
            data.insert(ring->at<Enemy>(i)->getm_pSkeleton()->getSkeletonData());
        EXPECT_EQ(data.size(), 1u);
    }
    // 2227 is 17 kinds times 131, so a kind added to or taken from Enemy::kKindCount changes this
    // number too.
    EXPECT_EQ(total, 2227);
    // No file is read at a spawn: with the skeleton files gone every kind still spawns.
    for (const char* base : {"monster1", "monster2", "monster3", "monster4", "monster7", "monster8", "monster9",
                             "pig", "boss1", "boss2"}) {
        // The files are deleted from the sandbox only after the rings are full; a spawn that went
        // back to disk would now find nothing to load.
        std::remove((sandbox->root() + "skeleton/" + base + ".json").c_str());
        std::remove((sandbox->root() + "skeleton/" + base + ".atlas").c_str());
    }
    for (int kind = 0; kind < Enemy::kKindCount; ++kind)
        EXPECT_NE(spawn(Tools::MonsterID2String[kind], 900.f + kind), nullptr) << kind;
}

// The ray tester keeps a reference on the map: one it replaces must let go of it.
TEST_F(EnemyManagerTest, ARayTesterHandedOverDeletesTheOneItReplaces) {
    startEnemyLevel();
    // Taken before a tester is set by hand, so each later count shows just what the testers add.
    const unsigned refs = map->getReferenceCount();
    enemies->setm_pRayAlgorithm(std::make_unique<RayAlgorithm>(map));
    // The second tester is built while the first still holds the map, so the count is two up for a
    // moment and falls back to one up when the first is deleted.
    enemies->setm_pRayAlgorithm(std::make_unique<RayAlgorithm>(map));
    EXPECT_EQ(map->getReferenceCount(), refs + 1) << "the first tester was deleted";
    enemies->initEnemys();
    EXPECT_EQ(map->getReferenceCount(), refs + 1) << "the loader's tester replaced the second";
    // Handing over null drops the last tester, and with it the last extra reference on the map.
    enemies->setm_pRayAlgorithm(nullptr);
    EXPECT_EQ(map->getReferenceCount(), refs);
}

TEST_F(EnemyManagerTest, TheRingHandsOutItsFirstEnemyAgainOnlyOnceItLeftTheMap) {
    startEnemyLevel();
    pool("LandMonster", 131);
    std::vector<Enemy*> spawned;
    for (int i = 0; i < 131; ++i) spawned.push_back(spawn("LandMonster", 900));
    EXPECT_EQ(std::set<Enemy*>(spawned.begin(), spawned.end()).size(), 131u);
    // After 131 spawns the ring is back at slot 0, whose enemy is still on the map. The spawn
    // fails rather than searching on for a free one, but the ring still moves to slot 1.
    EXPECT_EQ(spawn("LandMonster", 900), nullptr);  // the first one is still live
    enemies->remvoeAEnemy(spawned[1]);
    EXPECT_EQ(spawn("LandMonster", 900), spawned[1]);  // the ring has moved on by one
    enemies->remvoeAEnemy(spawned[0]);
    // The ring now stands at slot 2. These 129 calls pass slots 2 to 130, whose enemies are all
    // live, so each gives nothing and only moves the ring on until slot 0 comes up again.
    for (int i = 0; i < 129; ++i) spawn("LandMonster", 900);  // round the ring once more
    EXPECT_EQ(spawn("LandMonster", 900), spawned[0]);
}

TEST_F(EnemyManagerTest, ANameThatIsNoKindSpawnsNothing) {
    startEnemyLevel();
    engine::LogCapture log;
    EXPECT_EQ(spawn("NoSuchMonster", 900), nullptr);
    EXPECT_TRUE(log.contains("is no enemy kind"));
    // The name is a valid kind here, but no pool call has filled its ring; callers have to expect
    // null from a spawn in both cases.
    EXPECT_EQ(spawn("LandMonster", 900), nullptr);  // an empty ring spawns nothing either
}

// ------------------------------------------------------------------ frame step

TEST_F(EnemyManagerTest, TwoEnemiesFinishingInOneFrameBothGoAndTheRestStepOnce) {
    startEnemyLevel();
    pool("LandMonster", 4);
    Enemy* a = spawn("LandMonster", 1500);
    Enemy* b = spawn("LandMonster", 1600);
    Enemy* c = spawn("LandMonster", 1700);
    Enemy* d = spawn("LandMonster", 1800);
    // The flagged two are neighbours, at places 1 and 2 of the live list. A loop that moved its
    // index on after a removal would pass over c, or leave d without its step.
    b->setm_bRemove(true);
    c->setm_bRemove(true);
    const float ax = a->getPositionX();
    const float dx = d->getPositionX();
    enemies->update(0.5f);
    EXPECT_EQ(live()->count(), 2u);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(c->getParent(), nullptr);
    EXPECT_EQ(MissionManager::getInstance()->getKillReportsOfKind(0), 2);
    // Enemies walk left, so x falls by speed times 0.5 s. An exact single step also rules out that
    // a removal made the loop visit a or d twice.
    EXPECT_FLOAT_EQ(a->getPositionX(), ax - a->getm_fSpeed() * 0.5f);
    EXPECT_FLOAT_EQ(d->getPositionX(), dx - d->getm_fSpeed() * 0.5f);
    // A further update must not report the same two kills again.
    enemies->update(0.f);
    EXPECT_EQ(MissionManager::getInstance()->getKillReports(), 2);
}

TEST_F(EnemyManagerTest, AKillThatCompletesTheMissionStopsTheStepThere) {
    startEnemyLevel();
    // With this mission type the removal of boss_2 completes the mission in the middle of the
    // enemy loop.
    MissionManager::getInstance()->setm_nMissionType(Mission_KillBoss15);
    pool("boss_2", 1);
    pool("LandMonster", 2);
    Enemy* first = spawn("LandMonster", 1500);
    Enemy* pig = spawn("boss_2", 1500);
    Enemy* last = spawn("LandMonster", 1700);
    pig->setm_bRemove(true);
    // Also flagged, and behind the boss in the live list: it would be a second kill if the loop
    // went on after the mission was completed.
    last->setm_bRemove(true);
    enemies->update(1.f / 60.f);
    EXPECT_TRUE(MissionManager::getInstance()->getm_bMissonComplete());
    EXPECT_EQ(MissionManager::getInstance()->getKillReports(), 1);  // the boss only
    EXPECT_EQ(live()->count(), 0u);  // completion cleared the map
    EXPECT_EQ(first->getParent(), nullptr);
    // After completion nothing is stepped, removed or reported.
    Enemy* again = spawn("LandMonster", 1600);
    ASSERT_NE(again, nullptr);
    // Flagged for removal on purpose: staying on the map shows that a completed mission stops the
    // whole step, removals included.
    again->setm_bRemove(true);
    enemies->update(1.f / 60.f);
    EXPECT_EQ(again->getParent(), map);
    EXPECT_EQ(MissionManager::getInstance()->getKillReports(), 1);
}

TEST_F(EnemyManagerTest, ClearingTheMapEndsEveryWaveAndLogsTheCountDown) {
    startEnemyLevel(120, {Group("w1", {Object("entry_time1", 0, 0, 0, 0, {{"monster", "LandMonster"},
                                                                          {"point", "2"}, {"delay", "0"}})})});
    pool("LandMonster", 3);
    // All three waves read the same group, w1, found from the name "w" plus a number. Each spawns
    // its one entry, whose delay is 0, so a single frame gives three live enemies.
    for (int i = 0; i < 3; ++i) {
        WaveManager* wave = WaveManager::create("w");
        waves()->addObject(wave);
    }
    stepFrames(1);
    ASSERT_EQ(live()->count(), 3u);
    engine::LogCapture log;
    // Waves have to end along with their enemies, or a wave could take the emptied map for a
    // cleared one and go on to its next group.
    enemies->removeAllEnemyInMap();
    EXPECT_EQ(waves()->count(), 0u);
    EXPECT_EQ(live()->count(), 0u);
    std::vector<std::string> counts;
    // Starting rfind at position 0 lets it match only at the start of the text, which makes it a
    // prefix test; other log lines are left out.
    for (const std::string& text : log.engineTexts())
        if (text.rfind("m_pEnemys->count = ", 0) == 0) counts.push_back(text);
    EXPECT_EQ(counts, (std::vector<std::string>{"m_pEnemys->count = 2", "m_pEnemys->count = 1",
                                                "m_pEnemys->count = 0"}))
        << "one line a removal, counting down";
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Idle);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_Idle);
    // Enemies swept off the map count neither as kills nor as a cleared wave.
    EXPECT_EQ(MissionManager::getInstance()->getKillReports(), 0);
    EXPECT_EQ(MissionManager::getInstance()->getWavesCleared(), 0);
}

// A pooled bomber carried what its last spawn left on it into the next: the sparks of its
// blast and a countdown cut short, both played again as it came back.
TEST_F(EnemyManagerTest, LeavingTheMapTakesTheBombersEffectsAndTheCreatorAlong) {
    startEnemyLevel();
    // With a single bomber in the ring each spawn hands out the same object, so whatever one life
    // leaves on it would show in the next.
    pool("Monster2_boom", 1);
    // Counts the bomber's children that carry one of the two effect names: the countdown and the
    // blast's sparks.
    auto effects = [](Enemy* e) {
        int n = 0;
        for (const char* name : {"zibao_time", "bomb_sparks"})
            for (engine::Node* child : e->getChildren()) n += child->getName() == name ? 1 : 0;
        return n;
    };
    struct Case {
        const char* name;
        bool clearAll;  // removeAllEnemyInMap, else remvoeAEnemy
    };
    for (const Case& c : {Case{"one removed", false}, Case{"the map cleared", true}}) {
        SCOPED_TRACE(c.name);
        Enemy* bomber = spawn("Monster2_boom", 1500);
        ASSERT_NE(bomber, nullptr);
        // The child count straight after a spawn is the baseline; the bomber must return to
        // exactly this, which also catches leftovers under other names.
        const std::size_t clean = bomber->getChildrenCount();
        engine::skel::SkeletonEvent time;
        time.name = "time";
        bomber->SkeletonAniEventListener(0, time);  // the countdown starts
        bomber->RunBombEnemyDieAnimation();         // and the blast's sparks
        WaveManager* wave = WaveManager::create("w");
        waves()->addObject(wave);
        // The bomber points back at the wave that made it. The link has to be cut on removal,
        // because the wave can go before the pooled bomber is used again.
        bomber->setm_pCreater(wave);
        ASSERT_EQ(effects(bomber), 2);
        if (c.clearAll)
            enemies->removeAllEnemyInMap();
        else
            enemies->remvoeAEnemy(bomber);
        EXPECT_EQ(effects(bomber), 0);
        EXPECT_EQ(bomber->getChildrenCount(), clean);
        EXPECT_EQ(bomber->getm_pCreater(), nullptr) << "the wave may be freed";
        // Clearing the map has emptied this list already; after a single removal the wave is still
        // in it and must go before the next spawn.
        waves()->removeAllObjects();
        ASSERT_EQ(spawn("Monster2_boom", 1500), bomber) << "the ring's one bomber again";
        EXPECT_EQ(effects(bomber), 0) << "nothing plays again at the next spawn";
        // Frees the ring's only slot, without which the next case could not spawn the bomber.
        enemies->remvoeAEnemy(bomber);
    }
}

TEST_F(EnemyManagerTest, PausingAllEnemiesHoldsTheirStepsAndSkeletons) {
    startEnemyLevel();
    pool("LandMonster", 1);
    Enemy* enemy = spawn("LandMonster", 1500);
    enemies->pauseAllEnemy();
    const float x = enemy->getPositionX();
    // Half a second passes for the manager while paused, the same time that moves the enemy once
    // it is resumed below.
    enemies->update(0.5f);
    EXPECT_FLOAT_EQ(enemy->getPositionX(), x);
    enemies->resumeAllEnemy();
    enemies->update(0.5f);
    EXPECT_LT(enemy->getPositionX(), x);
}

// A skeleton that kept playing under a pause would fire its "bullet" and "attack" events
// into a level that stands still.
TEST_F(EnemyManagerTest, PausedSkeletonsStandStillAndFireNoEvents) {
    startEnemyLevel();
    pool("LandMonster", 1);
    pool("Monster4_xinxin", 1);
    Enemy* biter = spawn("LandMonster", hero->getPositionX() + 300.f);
    Enemy* shooter = spawn("Monster4_xinxin", hero->getPositionX() + 400.f);
    ASSERT_TRUE(biter && shooter);
    // What the skeletons fire, seen before the enemies act on it.
    std::vector<std::string> fired;
    for (Enemy* e : {biter, shooter}) {
        // This listener takes the place of the enemy's own, so it passes each event on; without
        // that the shooter would record "bullet" but never act on it, and the bullet count below
        // would prove nothing.
        e->getm_pSkeleton()->setEventListener([&fired, e](int track, const engine::skel::SkeletonEvent& event) {
            fired.push_back(event.name);
            e->SkeletonAniEventListener(track, event);
        });
        e->changeAction(EnemyState_Attack, Dir_Left, true);
    }
    enemies->pauseAllEnemy();
    // Read after the pause and compared exactly, without a tolerance: a paused track may not
    // advance at all.
    const double biterTime = biter->getm_pSkeleton()->getCurrent()->getTrackTime();
    const double shooterTime = shooter->getm_pSkeleton()->getCurrent()->getTrackTime();
    stepFrames(120);
    EXPECT_EQ(biter->getm_pSkeleton()->getCurrent()->getTrackTime(), biterTime);
    EXPECT_EQ(shooter->getm_pSkeleton()->getCurrent()->getTrackTime(), shooterTime);
    // The message after << is evaluated only when the check fails, that is when the list has an
    // entry, so front() is never called on an empty list.
    EXPECT_TRUE(fired.empty()) << fired.front();
    EXPECT_EQ(weapons->getm_pBullets()->count(), 0u);
    // Resumed, the same attacks fire both: the check above could see them.
    enemies->resumeAllEnemy();
    stepFrames(120);
    EXPECT_NE(std::find(fired.begin(), fired.end(), "attack"), fired.end());
    EXPECT_NE(std::find(fired.begin(), fired.end(), "bullet"), fired.end());
}

// ------------------------------------------------------------------ queries and area damage

TEST_F(EnemyManagerTest, TheNearestEnemyOnEachSideOfTheHero) {
    startEnemyLevel();
    pool("LandMonster", 3);
    const float x = hero->getPositionX();
    Enemy* exact = spawn("LandMonster", x);
    Enemy* left = spawn("LandMonster", x - 30);
    Enemy* right = spawn("LandMonster", x + 30);
    // Idle enemies and an update of 0 s keep the distances as spawned: 0 for exact and 30 on
    // either side.
    for (Enemy* e : {exact, left, right}) e->changeAction(EnemyState_Idle, Dir_Left, true);  // they stay put
    enemies->update(0.f);
    EXPECT_EQ(enemies->getm_pNearestLeft(), exact);  // at the hero's x counts as left
    EXPECT_EQ(enemies->getm_pNearestRight(), right);
    enemies->remvoeAEnemy(exact);
    // The removal itself clears the pointer, so nobody can reach a removed enemy through it before
    // the next update. That update then picks the enemy 30 points to the left.
    EXPECT_EQ(enemies->getm_pNearestLeft(), nullptr);
    enemies->update(0.f);
    EXPECT_EQ(enemies->getm_pNearestLeft(), left);
}

TEST_F(EnemyManagerTest, OnEqualDistanceTheEnemyThatReportedFirstStaysNearest) {
    startEnemyLevel();
    pool("LandMonster", 4);
    const float x = hero->getPositionX();
    // In live-list order, which is the order of the reports: each side's first one first.
    Enemy* leftFirst = spawn("LandMonster", x - 40);
    Enemy* rightFirst = spawn("LandMonster", x + 40);
    Enemy* leftSecond = spawn("LandMonster", x - 40);
    Enemy* rightSecond = spawn("LandMonster", x + 40);
    // The reports are made during update, so the order of spawning above decides who reports first
    // on each side.
    for (Enemy* e : {leftFirst, rightFirst, leftSecond, rightSecond}) e->changeAction(EnemyState_Idle, Dir_Left, true);
    enemies->update(0.f);
    // Both on a side are 40 points away: a later report has to be strictly nearer to win, which
    // keeps the choice from jumping between equal enemies.
    EXPECT_EQ(enemies->getm_pNearestLeft(), leftFirst);
    EXPECT_EQ(enemies->getm_pNearestRight(), rightFirst);
    // The first one a hair farther: the second one wins its side.
    leftFirst->setPositionX(x - 40.5f);
    rightFirst->setPositionX(x + 40.5f);
    enemies->update(0.f);
    EXPECT_EQ(enemies->getm_pNearestLeft(), leftSecond);
    EXPECT_EQ(enemies->getm_pNearestRight(), rightSecond);
}

TEST_F(EnemyManagerTest, QueriesSkipEnemiesThatCannotBeHurt) {
    startEnemyLevel();
    pool("LandMonster", 3);
    Enemy* a = spawn("LandMonster", 700);
    Enemy* b = spawn("LandMonster", 800);
    // Both are nearer to 480 than the enemy spawned next, at 700 and 800 against 900, so only
    // their states can keep them out of the answers.
    a->setm_eCurActionState(EnemyState_Die);
    b->setm_eCurActionState(EnemyState_Appear);
    EXPECT_EQ(enemies->findAEnemyNearThisPoint(480, false), nullptr);
    Enemy* c = spawn("LandMonster", 900);
    EXPECT_EQ(enemies->findAEnemyNearThisPoint(480, false), c);
    // The flag picks the side: false looks to the right of the point, true to the left, where no
    // enemy stands.
    EXPECT_EQ(enemies->findAEnemyNearThisPoint(480, true), nullptr);
    Vec2 found;
    // Starts as true so that the false expected below must have been written by the call.
    bool blocked = true;
    // The enemy at 900 is 420 points from 480: inside a reach of 500 here, and outside the reach
    // of 100 tried below.
    EXPECT_TRUE(enemies->getNearestEnemyOfPoint(Vec2(480, HTMXTiledMap::HERO_Y), found, 500.f, blocked));
    EXPECT_EQ(found, c->getPosition());
    EXPECT_FALSE(blocked);
    EXPECT_FALSE(enemies->getNearestEnemyOfPoint(Vec2(480, HTMXTiledMap::HERO_Y), found, 100.f, blocked));
    // A miss resets the output position rather than leaving the last hit in it, so callers must go
    // by the returned bool.
    EXPECT_EQ(found, Vec2());
}

TEST_F(EnemyManagerTest, AreaDamageReachesItsEdgesAndTheScreenOnly) {
    startEnemyLevel();
    pool("LandMonster", 2);
    Enemy* near = spawn("LandMonster", 600);
    Enemy* far = spawn("LandMonster", 3000);  // off screen
    const int hp = near->getm_nHP();
    // The blast is centred at 500 with radius 100 and the enemy stands at 600, so the edge itself
    // counts as hit.
    enemies->hurtEnemy_from_rpg(Vec2(500, HTMXTiledMap::HERO_Y), 100, 5, 0);
    EXPECT_EQ(near->getm_nHP(), hp - 5);  // exactly 100 away
    enemies->hurtEnemy_InScreen(5, 0);
    // 5 from the blast and 5 from the screen-wide hit make 10. The far enemy at 3000 is outside
    // both and keeps its full health.
    EXPECT_EQ(near->getm_nHP(), hp - 10);
    EXPECT_EQ(far->getm_nHP(), hp);
    EXPECT_EQ(enemies->getEnemiesInScreen(), std::vector<Enemy*>{near});
    hero->setm_fHP(100.f);
    // The blast lies 49 points beside the hero and takes 10 of its 100 health.
    enemies->hurtHero_from_rpg(hero->getPosition() + Vec2(49, 0), 50);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), 90.f);
}

// ------------------------------------------------------------------ map areas

class MapAreaTest : public EnemyManagerTest {
protected:
    // Single areas go into the group "single_enemy", and `more` adds whole groups beside it. The
    // events are set up only after the level has started, as the map with these groups must exist
    // by then.
    void startWithAreas(const std::vector<Object>& singles, const std::vector<Group>& more = {}) {
        std::vector<Group> groups = {Group("single_enemy", singles)};
        groups.insert(groups.end(), more.begin(), more.end());
        startEnemyLevel(120, groups);
        GameEventManager::getInstance()->initTotalEvent();
    }
    // Places the hero at a map x and reports the tile cell it stands in, which is what fires
    // areas. No frame is stepped, so enemies spawned by the area are still where they were put.
    void walkTo(float x) {
        hero->setPositionX(x);
        GameEventManager::getInstance()->updateHeroPosition(ENPoint(map->tileCoordForPosition(hero->getPosition())));
    }
};

TEST_F(MapAreaTest, ASingleEnemyAreaSpawnsOnceAtItsWholeTenthsOffset) {
    startWithAreas({Object("a", 600, 0, 128, 480, {{"monster", "LandMonster"}, {"point", "3"}}),
                    Object("b", 900, 0, 32, 480, {{"monster", "LandMonster"}, {"point", "2.9"}}),
                    Object("c", 1200, 0, 32, 480, {{"monster", "LandMonster"}, {"point", "-1.5"}})});
    // One more than the three areas need: an area that fired twice would find a fourth enemy and
    // show up in the count.
    pool("LandMonster", 4);
    walkTo(610);
    ASSERT_EQ(live()->count(), 1u);
    const float mid = map->getScreenMidInMap().x;
    // One unit of "point" is 85.4 map points from the middle of the screen, so "3" gives 3 x 85.4
    // = 256.2.
    EXPECT_NEAR(live()->at<Enemy>(0)->getPositionX() - mid, 256.2f, 0.01f);
    EXPECT_FLOAT_EQ(live()->at<Enemy>(0)->getPositionY(), HTMXTiledMap::HERO_Y);
    EXPECT_EQ(live()->at<Enemy>(0)->getm_eCurActionState(), EnemyState_Walk);
    for (float x : {640.f, 680.f, 720.f}) walkTo(x);  // the area covers four cells: fired once
    EXPECT_EQ(live()->count(), 1u);
    walkTo(910);
    // "2.9" is cut to 2, giving 2 x 85.4 = 170.8; rounding would have given 256.2.
    EXPECT_NEAR(live()->at<Enemy>(1)->getPositionX() - map->getScreenMidInMap().x, 170.8f, 0.01f);
    walkTo(1210);
    // "-1.5" is cut towards zero to -1, giving -85.4; rounding down to -2 would have given -170.8.
    EXPECT_NEAR(live()->at<Enemy>(2)->getPositionX() - map->getScreenMidInMap().x, -85.4f, 0.01f);
}

TEST_F(MapAreaTest, TheFireLessonAreaIsStruckSilentlyOnceTheTutorialIsOver) {
    startWithAreas({}, {Group("teach", {Object("teach", 600, 0, 64, 480)})});
    walkTo(610);
    EXPECT_EQ(stage->getPauseDepth(), 0);  // no lesson paused the level
    // This is the tutorial step at which the area would start its lesson, as the next test shows.
    // Set after the first visit, it must change nothing, since that visit has used the area up.
    GameWorld::shared()->setm_CurTeachIndex(Teach_Move);
    walkTo(620);  // struck: never again
    EXPECT_EQ(stage->getPauseDepth(), 0);
    EXPECT_EQ(GameWorld::shared()->getm_CurTeachIndex(), Teach_Move);
}

TEST_F(MapAreaTest, TheFireLessonAreaStartsTheLessonDuringTheTutorial) {
    // Set before the hero's first step into the area; from this step the area moves the tutorial
    // on to Teach_Fire.
    GameWorld::shared()->setm_CurTeachIndex(Teach_Move);
    startWithAreas({}, {Group("teach", {Object("teach", 600, 0, 64, 480)})});
    walkTo(610);
    EXPECT_EQ(GameWorld::shared()->getm_CurTeachIndex(), Teach_Fire);
    // The lesson pauses the level, shows itself and takes the touch that ends it.
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStatePaused);
    ASSERT_NE(hud->getm_pTeachFireNode(), nullptr);
    EXPECT_TRUE(hud->getm_pTeachFireNode()->isVisible());
    EXPECT_TRUE(hud->isTouchEnable());
}

TEST_F(MapAreaTest, AnAreaWithoutItsRequiredPropertiesSpawnsNothing) {
    // This area names a monster but has no "point", while the wave area below has properties but
    // no "entryname".
    startWithAreas({Object("a", 600, 0, 64, 480, {{"monster", "LandMonster"}})},
                   {Group("event_enemy", {Object("w", 900, 0, 64, 480, {{"lockscreen", "1"}})})});
    // One enemy is ready, so an empty ring cannot be the reason why nothing spawns.
    pool("LandMonster", 1);
    engine::LogCapture log;
    walkTo(610);
    walkTo(910);
    EXPECT_EQ(live()->count(), 0u);
    EXPECT_EQ(waves()->count(), 0u);
    EXPECT_TRUE(log.contains("lacks \"monster\" or \"point\""));
    EXPECT_TRUE(log.contains("lacks \"entryname\""));
}

// ------------------------------------------------------------------ waves

Object entry(int n, const char* monster, const char* point, const char* delay, float x = 0) {
    // Builds one entry of a wave group. Its number goes into the name, and the delay is in
    // seconds; x matters for an entry placed by its own position, such as the boss below.
    return Object("entry_time" + std::to_string(n), x, 0, 0, 0,
                  {{"monster", monster}, {"point", point}, {"delay", delay}});
}

// Starts waves the way a level does, by the hero stepping into an "event_enemy" area whose
// "entryname" picks the groups.
class WaveTest : public MapAreaTest {
protected:
    // The level, the rings of `pools`, then the hero walks into the wave area.
    WaveManager* startWave(const std::vector<Group>& groups, const char* entryname, Object::Props extra = {},
                           const std::vector<std::pair<const char*, int>>& pools = {}) {
        Object::Props props = {{"entryname", entryname}};
        props.insert(props.end(), extra.begin(), extra.end());
        std::vector<Group> more = groups;
        more.push_back(Group("event_enemy", {Object("area", 600, 0, 64, 480, props)}));
        startWithAreas({}, more);
        // The rings are filled before the walk, so the wave finds its enemies from its first frame
        // on.
        for (const auto& [name, count] : pools) pool(name, count);
        walkTo(610);
        // Null means that the area started no wave; tests check this before they use the result.
        return waves()->empty() ? nullptr : waves()->at<WaveManager>(0);
    }
    MissionManager* mission() { return MissionManager::getInstance(); }
};

TEST_F(WaveTest, EntriesSpawnOneAFrameAfterTheirDelays) {
    WaveManager* wave = startWave({Group("w1", {entry(1, "LandMonster", "1", "1"), entry(2, "LandMonster", "1", "0"),
                                                entry(3, "LandMonster", "1", "2")})},
                                  "w", {}, {{"LandMonster", 3}});
    ASSERT_NE(wave, nullptr);
    std::vector<int> spawnFrames;
    // The third spawn is due near frame 181, so 240 frames leave room and still end the loop if a
    // spawn never comes.
    for (int frame = 1; frame <= 240 && spawnFrames.size() < 3; ++frame) {
        const std::size_t before = live()->count();
        stepFrames(1);
        if (live()->count() > before) spawnFrames.push_back(frame);
    }
    ASSERT_EQ(spawnFrames.size(), 3u);
    // Each delay counts from the spawn before it: 1 s is about frame 60, a delay of 0 still waits
    // for the next frame, 61, and 2 s more is about frame 181.
    EXPECT_NEAR(spawnFrames[0], 60, 1);
    EXPECT_EQ(spawnFrames[1], spawnFrames[0] + 1);
    EXPECT_NEAR(spawnFrames[2], spawnFrames[1] + 120, 1);
    EXPECT_TRUE(wave->isAllSpawned());
}

TEST_F(WaveTest, HoldingOutHoldsSpawningAboveFiveAlive) {
    std::vector<Object> ten;
    for (int i = 1; i <= 10; ++i) ten.push_back(entry(i, "LandMonster", "8", "0.5"));
    // Set before the wave starts; the hold checked below belongs to this mission type.
    mission()->setm_nMissionType(Mission_HoldOut);
    WaveManager* wave = startWave({Group("w1", ten)}, "w", {}, {{"LandMonster", 10}});
    ASSERT_NE(wave, nullptr);
    // Five seconds would be time for about ten spawns at 0.5 s each, so stopping at six is the
    // work of the hold and not of the clock.
    stepFrames(60 * 5);
    // The hold sets in once more than five are alive, which the sixth spawn brings about.
    EXPECT_EQ(wave->getm_pEnemyInScene()->count(), 6u);
    EXPECT_TRUE(wave->getm_bHold());
    Enemy* one = wave->getm_pEnemyInScene()->at<Enemy>(0);
    one->removeFromScene();
    // Five left alive is no longer above the limit, so the hold ends with the removal itself,
    // without waiting for a frame.
    EXPECT_FALSE(wave->getm_bHold());
    // The delay starts afresh when the hold ends: 0.5 s is about 30 frames, so nothing has spawned
    // after 29 and the next enemy is there after 31.
    stepFrames(29);
    EXPECT_EQ(live()->count(), 5u);  // removed; the next spawn comes 0.5 s later
    stepFrames(2);
    EXPECT_EQ(live()->count(), 6u);
}

TEST_F(WaveTest, TwoWavesAreAnnouncedAndClearedAndUndoTheirLockAndColliders) {
    uiData::getInstance()->m_nCurChapterId = 2;
    WaveManager* wave = startWave(
        {Group("w1", {entry(1, "LandMonster", "-2", "0")}), Group("w2", {entry(1, "boss_0", "0", "0", 1000)}),
         Group("bar", {Object("b1", 1100, 0, 32, 384)}), Group("sightarea", {Object("s", 500, 84, 1100, 300)})},
        "w", {{"collider", "bar"}, {"release", "1"}, {"bindsight", "s"}}, {{"LandMonster", 2}, {"boss_0", 1}});
    ASSERT_NE(wave, nullptr);
    EXPECT_TRUE(map->get_isBindingLockSight());
    // The lock takes x and width from the "sightarea" object but not its y of 84 and height of
    // 300: it spans 0 to 480.
    EXPECT_EQ(map->get_bindingLockSight(), Rect(500, 0, 1100, 480));
    // The bar covers x 1100 to 1132, so 1110 lies inside it; the same point is tried again once
    // the wave has ended.
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(1110, 200), true));
    EXPECT_EQ(mission()->getWaveStarts(), 1);
    const float mid = map->getScreenMidInMap().x;  // the camera follows the hero after the spawn
    stepFrames(1);
    ASSERT_EQ(live()->count(), 1u);
    Enemy* first = live()->at<Enemy>(0);
    // "-2" puts the enemy two steps of 85.4 to the left of the middle, -170.8.
    EXPECT_NEAR(first->getPositionX() - mid, -170.8f, 0.01f);
    first->removeFromScene();
    // Removing the only enemy of w1 clears that group and announces w2 within the same call,
    // before another frame runs.
    EXPECT_EQ(mission()->getWavesCleared(), 1);
    EXPECT_EQ(mission()->getWaveStarts(), 2);
    stepFrames(2);
    Enemy* boss = nullptr;
    for (std::size_t i = 0; i < live()->count(); ++i)
        if (live()->at<Enemy>(i)->getm_nClass_Id() == 14) boss = live()->at<Enemy>(i);
    ASSERT_NE(boss, nullptr);
    // The tolerance is the way the boss covers in one frame, since it may have stepped once after
    // its spawn.
    EXPECT_NEAR(boss->getPositionX(), 1400.f, boss->getm_fSpeed() / 60.f);  // its entry's x + 400, one step in
    boss->removeFromScene();
    EXPECT_EQ(mission()->getWavesCleared(), 2);
    // No group w3 follows, so the wave leaves the list and takes back the camera lock and, as
    // "release" is set, the colliders.
    EXPECT_EQ(waves()->count(), 0u);
    EXPECT_FALSE(map->get_isBindingLockSight());
    EXPECT_FALSE(map->isPointInCollides_People(Vec2(1110, 200), true));
}

// A wave that spawns nothing still ends, undoing its lock and colliders.
class WaveEndTest : public WaveTest {
protected:
    // Runs a wave with a lock and a collider that never gets an enemy onto the map; `cleared` is
    // how many of its groups must still be reported as cleared.
    void expectEnds(std::vector<Group> groups, int cleared) {
        engine::LogCapture quiet;
        groups.push_back(Group("bar", {Object("b1", 1100, 0, 32, 384)}));
        groups.push_back(Group("sightarea", {Object("s", 500, 84, 1100, 300)}));
        WaveManager* wave = startWave(groups, "w", {{"collider", "bar"}, {"release", "1"}, {"bindsight", "s"}});
        ASSERT_NE(wave, nullptr);
        // The lock must be on first, or finding it off at the end would prove nothing.
        EXPECT_TRUE(map->get_isBindingLockSight());
        // Entries are handled one a frame, so four frames are enough for the two entries of the
        // longest case and for the end.
        stepFrames(4);
        EXPECT_EQ(waves()->count(), 0u);
        EXPECT_EQ(mission()->getWavesCleared(), cleared);
        EXPECT_FALSE(map->get_isBindingLockSight());
        EXPECT_FALSE(map->isPointInCollides_People(Vec2(1110, 200), true));
    }
};

// No group was ever started, so the wave ends without a cleared one being reported.
TEST_F(WaveEndTest, AnEntryNameWithoutGroupsEndsAtTheFirstStep) { expectEnds({}, 0); }

// The group exists but has nothing to wait for, so it counts as cleared, unlike a missing group.
TEST_F(WaveEndTest, AGroupWithoutObjectsIsClearedAtOnce) { expectEnds({Group("w1", {})}, 1); }

TEST_F(WaveEndTest, EntriesThatAllSpawnedNothingClearTheWave) {
    // Neither entry can spawn: no ring is filled for LandMonster, and NoSuch is no kind. The wave
    // must not wait for enemies that never came.
    expectEnds({Group("w1", {entry(1, "LandMonster", "1", "0"), entry(2, "NoSuch", "1", "0")})}, 1);
}

}  // namespace
