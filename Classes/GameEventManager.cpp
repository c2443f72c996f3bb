#include "GameEventManager.h"

#include "HTMXTiledMap.h"
#include "StageScene.h"
#include "engine/base/Log.h"
#include "engine/tilemap/TMXTiledMap.h"

GameEventManager* GameEventManager::m_pCurManager = nullptr;

GameEventManager* GameEventManager::getInstance() {
    if (!m_pCurManager) m_pCurManager = new GameEventManager();
    return m_pCurManager;
}

void GameEventManager::destroyInstance() {
    GameEventManager* manager = m_pCurManager;
    m_pCurManager = nullptr;
    if (manager) manager->release();
}

void GameEventManager::initTotalEvent() {
    HTMXTiledMap* map = StageScene::stageScene ? StageScene::stageScene->getm_pHTMXTiledMap() : nullptr;
    if (!map || !map->getm_pTileMap()) {
        engine::log("GameEventManager: no level map to read the areas from");
        return;
    }
    m_nMapWidth = map->getm_nMapWidth();
    m_nMapHeight = map->getm_nMapHeight();
    m_tileSize = map->getm_pTileMap()->getTileSize();
    map->getHeroPos();
    map->InitSingleEnemyArea();
    map->InitWaveEnemyArea();
    map->InitTeachArea();
    map->bindingEventrectToTile();
}

void GameEventManager::CameraActionOver() { engine::log("camera action back!"); }
