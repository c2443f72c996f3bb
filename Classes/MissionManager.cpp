/*
 * Tracks one level's mission from set-up to its end. The set-up reads the level row and picks the
 * mission kind, which decides whether hero positions or boss kills can complete it. Completion and
 * failure act on the stage found through StageScene::stageScene, and the result report can be
 * filled only after completion. The singleton is made on first use and keeps its state until
 * destroyed, so a new level needs a fresh one.
 */
#include "MissionManager.h"

#include <cstdlib>

#include "EnemyManager.h"
#include "GameWorld.h"
#include "HTMXTiledMap.h"
#include "Hero.h"
#include "SecHero.h"
#include "StageScene.h"
#include "Tools.h"
#include "ui/uiManager.h"

MissionManager* MissionManager::m_pInstance = nullptr;

MissionManager* MissionManager::getInstance() {
    if (!m_pInstance) m_pInstance = new MissionManager();
    return m_pInstance;
}

void MissionManager::destroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

// A mission with no owner set holds null, so the owner test keeps a null argument from matching
// and deleting it.
void MissionManager::destroyInstanceOwnedBy(const void* owner) {
    if (m_pInstance && owner && m_pInstance->m_pOwner == owner) destroyInstance();
}

void MissionManager::initLevelMission() {
    GameWorld* world = GameWorld::shared();
    auto row = world->m_LevelInfo.find(Tools::stringWithFormat("level%d", world->getm_nCurLevelID()));
    // A missing row or key reads as an empty string, so the callers below need no checks of their
    // own.
    auto text = [&row, world](const char* key) -> std::string {
        if (row == world->m_LevelInfo.end()) return "";
        auto it = row->second.find(key);
        return it == row->second.end() ? "" : it->second;
    };
    m_nCurLevel = std::atoi(text("Lv").c_str());
    std::string mission = text("Type");
    // The row is read twice here: "Type" only says that the real mission name stands under the
    // "Rescue_Boss" key.
    if (mission == "Rescue_Boss") mission = text("Rescue_Boss");
    m_nMissionType = Tools::getMissionByString(mission);
    StageScene* stage = StageScene::stageScene;
    if (m_nMissionType == kMissionReachTarget && stage && stage->getm_pHTMXTiledMap())
        m_rTargetRect = stage->getm_pHTMXTiledMap()->getLevelMissionRect("missiontarget");
    // The camera: the wave and time missions look nowhere ahead and leave the lock alone;
    // every other mission locks the direction and looks 150 points ahead. Then the view
    // opens on the hero's entry.
    HTMXTiledMap* map = stage ? stage->getm_pHTMXTiledMap() : nullptr;
    // The strength level and mission kind are already set at this point; without a map only the
    // camera part is left out.
    if (!map) return;
    if (m_nMissionType == Mission_SurviveWaves || m_nMissionType == Mission_HoldOut) {
        map->setm_fDisToScreenBridge(0.f);
    } else {
        map->setm_bIsDirectionLock(true);
        map->setm_fDisToScreenBridge(kLookAhead);
    }
    // Only the entry's x counts; the height is the fixed HERO_Y.
    map->setViewpointCenter(engine::Vec2(map->GetHeroEntry().x, HTMXTiledMap::HERO_Y));
}

// Unlike initLevelMission, a missing row or "Type" leaves the current mission kind unchanged.
void MissionManager::initMissionInfomation() {
    GameWorld* world = GameWorld::shared();
    auto row = world->m_LevelInfo.find(Tools::stringWithFormat("level%d", world->getm_nCurLevelID()));
    if (row != world->m_LevelInfo.end()) {
        auto type = row->second.find("Type");
        if (type != row->second.end()) m_nMissionType = Tools::getMissionByString(type->second);
    }
    StageScene* stage = StageScene::stageScene;
    if (m_nMissionType == kMissionReachTarget && stage && stage->getm_pHTMXTiledMap())
        m_rTargetRect = stage->getm_pHTMXTiledMap()->getLevelMissionRect("missiontarget");
}

void MissionManager::sendHeroPosition(const engine::Vec2& point) {
    if (m_nMissionType != kMissionReachTarget || m_bMissonComplete) return;
    if (m_rTargetRect.containsPoint(point)) missonComplete();
}

void MissionManager::SendKillOneEnemy(int kind) {
    ++m_nKillReports;
    // The array has 32 slots, so kinds 0 to 31 are counted singly; kind 32 or -1 raises only the
    // total.
    if (kind >= 0 && kind < int(sizeof(m_nKillReportsByKind) / sizeof(int))) ++m_nKillReportsByKind[kind];
    if ((m_nMissionType == Mission_KillBoss14 && kind == 14) || (m_nMissionType == Mission_KillBoss15 && kind == 15))
        missonComplete();
}

int MissionManager::getKillReportsOfKind(int kind) const {
    if (kind < 0 || kind >= int(sizeof(m_nKillReportsByKind) / sizeof(int))) return 0;
    return m_nKillReportsByKind[kind];
}

void MissionManager::NotifyStartCreateWaveEnemy() { ++m_nWaveStarts; }

void MissionManager::SendKillWaveEnemy() { ++m_nWavesCleared; }

// The flag guards against repeats: later calls neither set the state nor clear enemies again.
// Without a stage the mission still counts as complete.
void MissionManager::missonComplete() {
    if (m_bMissonComplete) return;
    StageScene* stage = StageScene::stageScene;
    if (stage) stage->setm_nGameState(2);
    if (stage && stage->getm_pEnemyManager()) stage->getm_pEnemyManager()->removeAllEnemyInMap();
    m_bMissonComplete = true;
}

void MissionManager::missionfail() {
    StageScene* stage = StageScene::stageScene;
    if (!stage) return;
    stage->onPause();
    stage->setm_nGameState(3);
    Hero* hero = stage->getm_pHero();
    SecHero* wingman = stage->getm_pSecHero();
    // The hero comes first: with both vehicles at 0 HP, only the hero's prompt opens. The
    // wingman's HP isn't tested; it is chosen whenever the hero is absent or still has HP.
    if (hero && hero->getm_fHP() <= 0.f)
        uiManager::getInstance()->CreateResurrection(Role_QN, [hero]() { hero->rebirth(); });
    else if (wingman)
        uiManager::getInstance()->CreateResurrection(Role_VB, [wingman]() { wingman->rebirth(); });
}

bool MissionManager::ShowMissionCmpDialog() {
    StageScene* stage = StageScene::stageScene;
    if (!m_bMissonComplete || !stage) return false;
    // The cast cuts off the fraction, so 83.9 seconds are reported as 83. A vehicle that isn't on
    // the stage reports 0 HP.
    m_Report.clearSeconds = static_cast<int>(stage->getm_fGameTime());
    m_Report.heroHP = stage->getm_pHero() ? stage->getm_pHero()->getSavedHP() : 0.f;
    m_Report.wingmanHP = stage->getm_pSecHero() ? stage->getm_pSecHero()->getSavedHP() : 0.f;
    m_Report.levelCoins = stage->getm_fLevelCoins();
    return true;
}
