/*
 * Turns the hero's movement into level events. initTotalEvent stores the map's sizes and has the
 * map fill the area stores, so it must run before updateHeroPosition can find anything. From then
 * on updateHeroPosition looks up the hero's cell, tests the hero's position against the areas
 * listed there, passes a hit to the handler for its kind and has eraserAGameAreaInfo take it out
 * of the index. The handlers act on the running stage's map, enemies and HUD.
 */
#include "enemies/GameEventManager.h"

#include "enemies/EnemyManager.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/HudLayer.h"
#include "level/RunningStage.h"
#include "level/StageScene.h"
#include "shell/Tools.h"
#include "enemies/WaveManager.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/tilemap/TMXTiledMap.h"

GameEventManager* GameEventManager::m_pCurManager = nullptr;

GameEventManager* GameEventManager::getInstance() {
    if (!m_pCurManager) m_pCurManager = new GameEventManager();
    return m_pCurManager;
}

void GameEventManager::destroyInstance() {
    GameEventManager* manager = m_pCurManager;
    // Cleared before the release, so a getInstance call made during destruction builds a new
    // manager instead of returning the dying one.
    m_pCurManager = nullptr;
    if (manager) manager->release();
}

void GameEventManager::destroyInstanceOwnedBy(const void* owner) {
    // An unmarked manager has a null owner, so a null argument is turned away first; otherwise the
    // two would match.
    if (m_pCurManager && owner && m_pCurManager->m_pOwner == owner) destroyInstance();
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
    // Runs last because the cell index holds copies of the listed areas, and the readers above
    // append to that list.
    map->bindingEventrectToTile();
}

void GameEventManager::CameraActionOver() { engine::log("camera action back!"); }

void GameEventManager::updateHeroPosition(const ENPoint& cell) {
    // Looked up with find, since operator[] would insert an empty list for every plain cell the
    // hero crosses.
    auto found = m_mAreaCells.find(cell);
    if (found == m_mAreaCells.end() || found->second.empty()) return;
    Hero* hero = RunningStage::hero();
    if (!hero) return;
    const engine::Vec2 at = hero->getPosition();
    const std::vector<GameAreaInfo> areas = found->second;  // erasing must not disturb the walk
    for (const GameAreaInfo& area : areas) {
        // Sharing a cell only means the area touches that tile; the hero may still stand outside
        // its rect.
        if (!area.rect.containsPoint(at)) continue;
        switch (area.kind) {
        case GameAreaInfo::kSingleEnemyArea:
            CreateSingleEnemy(area);
            // Erased whatever the handler did, so an area that lacked a property and spawned
            // nothing is used up too.
            eraserAGameAreaInfo(area);
            break;
        case GameAreaInfo::kFireLessonArea:
            ChangeToTeachFire();
            eraserAGameAreaInfo(area);
            break;
        case GameAreaInfo::kWaveArea:
            CreateWaveEnemy(area);
            eraserAGameAreaInfo(area);
            break;
        default:
            break;  // other kinds stay
        }
    }
}

namespace {

constexpr float kTenthOfScreen = 85.4f;
constexpr float kLockHeight = 480.f;

bool hasKey(const engine::ValueMap& props, const char* key) { return props.find(key) != props.end(); }

std::string textOf(const engine::ValueMap& props, const char* key) {
    auto it = props.find(key);
    return it == props.end() ? "" : it->second.asString();
}

}  // namespace

void GameEventManager::CreateSingleEnemy(GameAreaInfo area) {
    HTMXTiledMap* map = RunningStage::map();
    EnemyManager* enemies = RunningStage::enemies();
    if (!map || !enemies) return;
    // Handled before the spawn properties are checked, so an area with only "camera" still locks
    // the screen and pans.
    if (hasKey(area.props, "camera")) {
        map->setm_bScrennLocked(true);
        map->doCameraAction(textOf(area.props, "camera"));
    }
    if (!hasKey(area.props, "monster") || !hasKey(area.props, "point")) {
        engine::log("GameEventManager: single-enemy area lacks \"monster\" or \"point\"; nothing spawned");
        return;
    }
    const std::string monster = textOf(area.props, "monster");
    engine::Vec2 at = map->getScreenMidInMap();
    // The cast drops the fraction: a "point" of 2.7 counts as 2 and moves the spawn 170.8 to the
    // right, while -1.5 counts as -1 and moves it 85.4 to the left.
    at.x += float(int(area.props.at("point").asFloat())) * kTenthOfScreen;
    const int kind = Tools::getEnemyTypeByName(monster);
    // Replaces the height of the screen's middle: kinds 11 to 13 get HERO_Y1, all others HERO_Y.
    at.y = kind >= 11 && kind <= 13 ? HTMXTiledMap::HERO_Y1 : HTMXTiledMap::HERO_Y;
    enemies->createAEnemy(0.f, monster.c_str(), 0, at, EnemyState_Walk, 0.f, false);
}

void GameEventManager::CreateWaveEnemy(GameAreaInfo area) {
    HTMXTiledMap* map = RunningStage::map();
    EnemyManager* enemies = RunningStage::enemies();
    if (!map || !enemies) return;
    const engine::ValueMap& p = area.props;
    if (hasKey(p, "bindsight")) {
        engine::Rect lock = map->getSightAreaRect(textOf(p, "bindsight"));
        // Only the horizontal extent of the named area is kept; vertically the lock always spans 0
        // to 480.
        lock.origin.y = 0.f;
        lock.size.height = kLockHeight;
        map->setBindingLockSight(lock);
    }
    if (hasKey(p, "camera")) {
        map->setm_bScrennLocked(true);
        map->doCameraAction(textOf(p, "camera"));
    }
    // False adds the group; the wave passes true for the same name at its end to remove it.
    if (hasKey(p, "collider")) map->addOrRemoveCollidersInMap(textOf(p, "collider"), false);
    if (hasKey(p, "png")) map->addPNGInMap(textOf(p, "png"));
    if (hasKey(p, "ani")) map->addAni(textOf(p, "ani"));
    if (hasKey(p, "boss")) {
        if (HudLayer* hud = RunningStage::hud()) hud->ShowBossWarning();
    }
    if (hasKey(p, "lockscreen")) map->setm_bScrennLocked(true);
    // Checked after the map changes, so they stay applied even when no wave starts.
    if (!hasKey(p, "entryname")) {
        engine::log("GameEventManager: wave area lacks \"entryname\"; no wave");
        return;
    }
    WaveManager* wave = WaveManager::create(textOf(p, "entryname"));
    // "release" undoes the sight lock and the added colliders at the end; without "collider"
    // there is nothing to name, so the wave keeps them.
    if (hasKey(p, "release")) wave->setm_sNeedRemoveCollider(textOf(p, "collider"));
    enemies->getm_pTempWaveManager()->addObject(wave);
}

void GameEventManager::ChangeToTeachFire() {
    GameWorld* world = GameWorld::shared();
    if (world->getm_CurTeachIndex() == Teach_Over) return;
    world->setm_CurTeachIndex(Teach_Fire);
    if (HudLayer* hud = RunningStage::hud()) {
        hud->HoldTouch();
        hud->ShowTeachLayer(Teach_Fire);
    }
}

void GameEventManager::eraserAGameAreaInfo(const GameAreaInfo& area) {
    const float tw = m_tileSize.width;
    const float th = m_tileSize.height;
    if (tw <= 0.f || th <= 0.f) return;
    // Rows count down from the map's top while y grows upward, so the rect's top edge gives the
    // first row. With a map height of 480 and tiles of 32, a rect from y 64 to 160 covers rows 10
    // to 13; both ends are included.
    const float h = StageScene::m_FMapHeight;
    const int c0 = int(area.rect.getMinX() / tw);
    const int c1 = int(area.rect.getMaxX() / tw);
    const int r0 = int((h - area.rect.getMaxY()) / th);
    const int r1 = int((h - area.rect.getMinY()) / th);
    for (int c = c0; c <= c1; ++c) {
        for (int r = r0; r <= r1; ++r) {
            // May create an empty list for a cell that had none; updateHeroPosition treats that
            // like a missing cell.
            std::vector<GameAreaInfo>& list = m_mAreaCells[ENPoint(float(c), float(r))];
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->rect == area.rect && it->kind == area.kind) {
                    list.erase(it);
                    // The erase invalidates the iterator, so the walk must stop here; an identical
                    // second copy in this cell would remain.
                    break;
                }
            }
        }
    }
}
