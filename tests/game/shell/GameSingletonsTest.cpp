/*
 * Dirties the game's process-wide state and checks that GameSingletons::resetAll() puts it back to
 * its start values. The test notes the number of live engine objects, makes the singletons and
 * pools, sets the static values, resets, and compares both the count and the values. The engine's
 * caches and the autorelease pool hold references of their own, so they are emptied before the
 * count is compared.
 */
#include <gtest/gtest.h>

#include "actors/BulletPool.h"
#include "enemies/EnemyHurtFSPool.h"
#include "enemies/GameEventManager.h"
#include "game/support/GameFixture.h"
#include "shell/GameSingletons.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "level/HudLayer.h"
#include "level/MissionManager.h"
#include "shell/MusicHelper.h"
#include "level/StageScene.h"
#include "shell/TimeSchdule.h"
#include "shell/Tools.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "extension/advance/UserRecord.h"
#include "extension/animation/AnimationCacheRecords.h"
#include "extension/animation/KestAnimationCache.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

namespace {

class GameSingletonsTest : public GameFixture {};

}  // namespace

TEST_F(GameSingletonsTest, ResetAllLeavesTheGameAsAFreshProcessHasIt) {
    // Objects still waiting in the autorelease pool would raise the baseline, and a later drain
    // would then push the count below it.
    engine::AutoreleasePool::shared().drain();
    const int liveBefore = engine::Ref::liveObjectCount();

    // Every singleton made and changed, every class-wide value set.
    startGame();
    uiData::getInstance()->m_nCoins = 77;
    GameWorld::shared()->setm_nCurLevelID(9);
    TimeSchdule::create(600.f);
    MusicHelper::shared();
    uiManager::getInstance();
    UserRecord::shared();
    // With a record in the cache, the object count also shows whether the reset makes the cache
    // give up what it holds.
    AnimationCache2* record = AnimationCache2::create();
    record->xmlName = "anim/x.dat";
    KestAnimationCache::getShared()->addAnimationCache(record);
    BulletPool::shared();
    EnemyHurtFSPool::shared();
    MissionManager::getInstance();
    GameEventManager::getInstance();
    HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = true;
    HTMXTiledMap::m_FMapWidth = HTMXTiledMap::m_FMapHeight = HTMXTiledMap::HERO_Y = HTMXTiledMap::HERO_Y1 = 5.f;
    StageScene::winSize = engine::Size(854, 480);
    StageScene::m_FMapWidth = StageScene::m_FMapHeight = 5.f;
    Tools::m_fRadians = Tools::m_fRadians1 = Tools::m_fRadians2 = 1.f;
    // After this drain, what is still alive is held by the game's own state or the engine's
    // caches, not by the pool.
    engine::AutoreleasePool::shared().drain();

    GameSingletons::resetAll();
    GameSingletons::resetAll();  // twice is as good as once
    // The pictures the pools' nodes used stay in the engine's caches, which are not the game's.
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(engine::Ref::liveObjectCount(), liveBefore) << "pools, timer and cached records are gone";
    EXPECT_EQ(TimeSchdule::m_pSchedule, nullptr);
    // exists() is asked because shared(), used above to make the pool, could make it again.
    EXPECT_FALSE(BulletPool::exists());
    EXPECT_FALSE(HudLayer::m_bIsHeld);
    EXPECT_FALSE(HudLayer::m_bIsShooting);
    // Each of these was set to 5 or 1 above, so a value the reset misses shows up as nonzero.
    for (float value : {HTMXTiledMap::m_FMapWidth, HTMXTiledMap::m_FMapHeight, HTMXTiledMap::HERO_Y,
                        HTMXTiledMap::HERO_Y1, StageScene::m_FMapWidth, StageScene::m_FMapHeight, Tools::m_fRadians,
                        Tools::m_fRadians1, Tools::m_fRadians2})
        EXPECT_EQ(value, 0.f);
    EXPECT_EQ(StageScene::winSize, engine::Size());
    EXPECT_EQ(KestAnimationCache::getShared()->getCacheCount(), 0u);
    // These getters may build their singletons anew, which is why the object count is compared
    // before them.
    EXPECT_EQ(GameWorld::shared()->getm_nCurLevelID(), 0);
    EXPECT_EQ(uiData::getInstance()->m_nCoins, 0);
}
