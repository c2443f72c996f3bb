#include "StageScene.h"

#include "GameEventManager.h"
#include "HTMXTiledMap.h"
#include "engine/core/Director.h"

StageScene* StageScene::stageScene = nullptr;
engine::Size StageScene::winSize;
float StageScene::m_FMapWidth = 0.f;
float StageScene::m_FMapHeight = 0.f;

StageScene* StageScene::create() { return engine::createAutoreleased<StageScene>(); }

StageScene::~StageScene() {
    engine::safeRelease(m_pHTMXTiledMap);
    GameEventManager::destroyInstance();
    if (stageScene == this) stageScene = nullptr;
}

bool StageScene::init() {
    if (!engine::Layer::init()) return false;
    winSize = engine::Director::getInstance()->getWinSize();
    stageScene = this;
    return true;
}

void StageScene::setm_pHTMXTiledMap(HTMXTiledMap* map) {
    if (map == m_pHTMXTiledMap) return;
    engine::assignRetained(m_pHTMXTiledMap, map);
}
