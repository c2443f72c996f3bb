#include "shell/GameSingletons.h"

// A new singleton or static of the game goes into resetAll below (see GameSingletons.h).

#include "actors/BulletPool.h"
#include "enemies/EnemyHurtFSPool.h"
#include "enemies/GameEventManager.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "level/HudLayer.h"
#include "level/MissionManager.h"
#include "shell/MusicHelper.h"
#include "level/StageScene.h"
#include "shell/TimeSchdule.h"
#include "shell/Tools.h"
#include "extension/advance/UserRecord.h"
#include "extension/animation/KestAnimationCache.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"
#include "ui/uiTool.h"

void GameSingletons::resetAll() {
    // The level's: pools, missions, events.
    EnemyHurtFSPool::purgeShared();
    BulletPool::purgeData();
    MissionManager::destroyInstance();
    GameEventManager::destroyInstance();

    // The run's: screens, the energy timer (it feeds the profile), the profile, the tables
    // (the profile reads them), sound and the stores.
    uiManager::destroyInstance();
    uiTool::destroyInstance();
    TimeSchdule::destroyInstance();
    uiData::destroyInstance();
    GameWorld::purgeShared();
    MusicHelper::purgeShared();
    UserRecord::purge();
    KestAnimationCache::purgeAll();

    // Class-wide values.
    HudLayer::m_bIsHeld = false;
    HudLayer::m_bIsShooting = false;
    HTMXTiledMap::m_FMapWidth = 0.f;
    HTMXTiledMap::m_FMapHeight = 0.f;
    HTMXTiledMap::HERO_Y = 0.f;
    HTMXTiledMap::HERO_Y1 = 0.f;
    StageScene::winSize = engine::Size();
    StageScene::m_FMapWidth = 0.f;
    StageScene::m_FMapHeight = 0.f;
    StageScene::YLine = 0.f;
    Tools::m_fRadians = 0.f;
    Tools::m_fRadians1 = 0.f;
    Tools::m_fRadians2 = 0.f;
}
