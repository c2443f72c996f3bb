/*
 * Puts a hero, a wingman and a pick-up manager on a level built by the hero fixture, then lets a
 * test fill enemy rings, spawn from them and drive one enemy's skeleton by hand. startEnemyLevel
 * comes first, because pool and spawn go through the enemies pointer that startLevel sets.
 */
#include "game/support/EnemyFixture.h"

#include <memory>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/MissionManager.h"
#include "actors/PropManager.h"
#include "actors/SecHero.h"
#include "level/StageScene.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/TrackEntry.h"

namespace enemytest {

void EnemyFixture::SetUp() {
    HeroFixture::SetUp();
    GameWorld::shared()->setm_CurTeachIndex(Teach_Over);
}

void EnemyFixture::startEnemyLevel(int columns, const std::vector<maptest::Group>& extra) {
    // A failed ASSERT leaves only this function; the calling test runs on unless it checks for
    // fatal failures itself.
    ASSERT_NE(startLevel(columns, extra), nullptr);
    stage->setm_pPropManager(std::make_unique<PropManager>());
    props = stage->getm_pPropManager();
    hero = addHero("qn_pikache", engine::Vec2(480, HTMXTiledMap::HERO_Y));
    ASSERT_NE(hero, nullptr);
    wingman = addWingman(engine::Rect(430, HTMXTiledMap::HERO_Y1, 100, 40));
    wingman->setPosition(engine::Vec2(480, HTMXTiledMap::HERO_Y1));
    MissionManager::getInstance()->setm_nCurLevel(0);
    map->setViewpointCenter(hero->getPosition());
}

void EnemyFixture::pool(const std::string& name, int count) { enemies->putEnemyToPool(name, count, true); }

Enemy* EnemyFixture::spawn(const std::string& name, float x) {
    return enemies->createAEnemy(0.f, name.c_str(), 0, engine::Vec2(x, 0.f), EnemyState_Walk, 0.f, false);
}

std::string EnemyFixture::animationOf(Enemy* enemy, int track) {
    if (!enemy || !enemy->getm_pSkeleton()) return "";
    engine::skel::TrackEntry* entry = enemy->getm_pSkeleton()->getCurrent(track);
    return entry ? entry->getAnimationName() : "";
}

void EnemyFixture::finishAnimation(Enemy* enemy, int maxFrames) {
    const ActionState_Enemy state = enemy->getm_eCurActionState();
    // Stops as soon as the state differs from the one at entry, the enemy is marked for removal,
    // or the frames run out; 240 frames are 4 seconds. Only the skeleton is stepped, not the
    // enemy's own update.
    for (int i = 0; i < maxFrames && enemy->getm_eCurActionState() == state && !enemy->getm_bRemove(); ++i)
        enemy->getm_pSkeleton()->update(1.f / 60.f);
}

}  // namespace enemytest
