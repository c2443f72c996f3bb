/*
 * Keeps the level's event areas filed by map cell and takes an area out once the hero stands in
 * it. initTotalEvent has the map read the areas and bind them to cells; updateHeroPosition then
 * looks only at the cell it is given, and eraserAGameAreaInfo takes the area out of the cells its
 * rect spans. The single instance is made on first use and lasts until destroyInstance.
 */
#include "GameEventManager.h"

#include "HTMXTiledMap.h"
#include "Hero.h"
#include "RunningStage.h"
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
    // Cleared before the release, so a getInstance call made during destruction does not hand out
    // the dying manager.
    m_pCurManager = nullptr;
    if (manager) manager->release();
}

void GameEventManager::initTotalEvent() {
    HTMXTiledMap* map = RunningStage::map();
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
    // Comes last, because it files the areas that the three calls before it have appended.
    map->bindingEventrectToTile();
}

void GameEventManager::CameraActionOver() { engine::log("camera action back!"); }

void GameEventManager::updateHeroPosition(const ENPoint& cell) {
    auto found = m_mAreaCells.find(cell);
    if (found == m_mAreaCells.end() || found->second.empty()) return;
    StageScene* stage = StageScene::stageScene;
    if (!stage || !stage->getm_pHero()) return;
    const engine::Vec2 hero = stage->getm_pHero()->getPosition();
    const std::vector<GameAreaInfo> areas = found->second;  // erasing must not disturb the walk
    for (const GameAreaInfo& area : areas) {
        // The cell only narrows the search: an area can touch the cell without holding the hero.
        if (!area.rect.containsPoint(hero)) continue;
        switch (area.kind) {
        case GameAreaInfo::kSingleEnemyArea:
        case GameAreaInfo::kFireLessonArea:
        case GameAreaInfo::kWaveArea:
            eraserAGameAreaInfo(area);
            break;
        default:
            break;  // other kinds stay
        }
    }
}

void GameEventManager::eraserAGameAreaInfo(const GameAreaInfo& area) {
    const float tw = m_tileSize.width;
    const float th = m_tileSize.height;
    if (tw <= 0.f || th <= 0.f) return;
    const float h = StageScene::m_FMapHeight;
    // Rows count down from the map's top while y runs up. With 32-point tiles and a height of 480,
    // a rect from (64, 32) to (128, 96) covers columns 2 to 4 and rows 12 to 14.
    const int c0 = int(area.rect.getMinX() / tw);
    const int c1 = int(area.rect.getMaxX() / tw);
    const int r0 = int((h - area.rect.getMaxY()) / th);
    const int r1 = int((h - area.rect.getMinY()) / th);
    for (int c = c0; c <= c1; ++c) {
        for (int r = r0; r <= r1; ++r) {
            std::vector<GameAreaInfo>& list = m_mAreaCells[ENPoint(float(c), float(r))];
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->rect == area.rect && it->kind == area.kind) {
                    list.erase(it);
                    break;
                }
            }
        }
    }
}
