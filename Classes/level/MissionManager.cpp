#include "level/MissionManager.h"

#include <cstdlib>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/HudLayer.h"
#include "level/RunningStage.h"
#include "actors/SecHero.h"
#include "level/StageScene.h"
#include "shell/Tools.h"
#include "ui/uiManager.h"

namespace {

// The missions' row keys of their counters.
constexpr const char* kWavesKey = "Rescue_Animal_Mode";
constexpr const char* kKillsKey = "Rescue_Animal";
constexpr const char* kSecondsKey = "Limit_Time";
constexpr const char* kTargetObject = "missiontarget";

}  // namespace

MissionManager* MissionManager::m_pCurInstance = nullptr;

MissionManager* MissionManager::getInstance() {
    if (!m_pCurInstance) {
        m_pCurInstance = new MissionManager();
        m_pCurInstance->init();
    }
    return m_pCurInstance;
}

void MissionManager::destroyInstance() {
    MissionManager* gone = m_pCurInstance;
    m_pCurInstance = nullptr;
    if (gone) gone->release();
}

void MissionManager::destroyInstanceOwnedBy(const void* owner) {
    if (m_pCurInstance && owner && m_pCurInstance->m_pOwner == owner) destroyInstance();
}

void MissionManager::showNumber(int n) const {
    if (m_tSetMissionNum) m_tSetMissionNum(n);
}

void MissionManager::initLevelMission() {
    GameWorld* world = GameWorld::shared();
    auto row = world->m_LevelInfo.find(Tools::stringWithFormat("level%d", world->getm_nCurLevelID()));
    m_LevelRow = row == world->m_LevelInfo.end() ? std::map<std::string, std::string>() : row->second;
    auto text = [this](const char* key) -> std::string {
        auto it = m_LevelRow.find(key);
        return it == m_LevelRow.end() ? "" : it->second;
    };
    m_nCurLevel = std::atoi(text("Lv").c_str());
    std::string mission = text("Type");
    if (mission == "Rescue_Boss") mission = text("Rescue_Boss");
    m_eCurMissionType = MissionType(Tools::getMissionByString(mission));
    initMissionInfomation();

    if (HudLayer* hud = RunningStage::hud()) hud->ShowMission(m_eCurMissionType);
    showNumber(int(m_fNumAboutMission));

    // The wave and time missions look nowhere ahead and leave the lock alone; every other
    // mission locks the direction and looks 150 points ahead. Then the view opens on the
    // hero's entry.
    HTMXTiledMap* map = RunningStage::map();
    if (!map) return;
    if (m_eCurMissionType == Mission_SurviveWaves || m_eCurMissionType == Mission_HoldOut) {
        map->setm_fDisToScreenBridge(0.f);
    } else {
        map->setm_bIsDirectionLock(true);
        map->setm_fDisToScreenBridge(kLookAhead);
    }
    map->setViewpointCenter(engine::Vec2(map->GetHeroEntry().x, HTMXTiledMap::HERO_Y));
}

void MissionManager::initMissionInfomation() {
    auto number = [this](const char* key) {
        auto it = m_LevelRow.find(key);
        return it == m_LevelRow.end() ? 0 : std::atoi(it->second.c_str());
    };
    switch (m_eCurMissionType) {
        case Mission_SurviveWaves:
            m_fNumAboutMission = float(number(kWavesKey));
            m_nWaveCount = number(kWavesKey);
            break;
        case Mission_KillCount: m_fNumAboutMission = float(number(kKillsKey)); break;
        case Mission_HoldOut: m_fNumAboutMission = float(number(kSecondsKey)); break;
        case Mission_ReachEnd:
            if (HTMXTiledMap* map = RunningStage::map()) m_rMissionRect = map->getLevelMissionRect(kTargetObject);
            break;
        default: break;
    }
}

void MissionManager::update(float dt) {
    // The revival has resumed the level: the win that came with the loss is played now.
    if (m_bWinWaiting && !m_bMissionFailed) {
        m_bWinWaiting = false;
        missonComplete();
        return;
    }
    if (m_eCurMissionType != Mission_HoldOut) return;
    m_fNumAboutMission -= dt;
    if (m_fNumAboutMission <= 0.f && !m_bMissonComplete) {
        showNumber(0);
        missonComplete();
    } else {
        showNumber(int(m_fNumAboutMission));
    }
}

void MissionManager::reduceMissionNum() {
    if (m_fNumAboutMission > 1.f) {
        m_fNumAboutMission -= 1.f;
        showNumber(int(m_fNumAboutMission));
    } else {
        missonComplete();
    }
}

void MissionManager::NotifyStartCreateWaveEnemy() {
    ++m_nWaveStarts;
    if (m_eCurMissionType != Mission_SurviveWaves) return;
    ++m_nCurWaveNum;
    if (m_nCurWaveNum == m_nWaveCount) m_nCurWaveNum = -1;
    if (HudLayer* hud = RunningStage::hud()) hud->ShowWavesComing(m_nCurWaveNum);
}

void MissionManager::SendKillWaveEnemy() {
    ++m_nWavesCleared;
    if (m_eCurMissionType == Mission_SurviveWaves) reduceMissionNum();
}

void MissionManager::SendKillOneEnemy(int kind) {
    ++m_nKillReports;
    ++m_nKillReportsByKind[kind];
    if ((m_eCurMissionType == Mission_KillBoss14 && kind == Enemy::kFirstBossKind) ||
        (m_eCurMissionType == Mission_KillBoss15 && kind == Enemy::kSecondBossKind)) {
        missonComplete();
        return;
    }
    if (m_eCurMissionType == Mission_KillCount) reduceMissionNum();
}

int MissionManager::getKillReportsOfKind(int kind) const {
    auto it = m_nKillReportsByKind.find(kind);
    return it == m_nKillReportsByKind.end() ? 0 : it->second;
}

void MissionManager::sendHeroPosition(const engine::Vec2& point) {
    if (m_eCurMissionType != Mission_ReachEnd) return;
    if (m_rMissionRect.containsPoint(point)) missonComplete();
}

void MissionManager::missonComplete() {
    // Once only, and not while a destroyed vehicle waits on its revival prompt: a kill or the
    // clock later in the frame of the loss would open the result screen over the prompt. The
    // boss, wave or kill that won is gone, so the win is kept for the revived level.
    if (m_bMissonComplete) return;
    if (m_bMissionFailed) {
        m_bWinWaiting = true;
        return;
    }
    m_bMissonComplete = true;  // first: the removals below report nothing back to us
    StageScene* stage = RunningStage::stage();
    if (stage) stage->setm_nGameState(StageScene::kStateComplete);
    if (EnemyManager* enemies = RunningStage::enemies()) enemies->removeAllEnemyInMap();
    if (HudLayer* hud = RunningStage::hud()) hud->ShowMissionComplete();
}

void MissionManager::ShowMissionCmpDialog() {
    StageScene* stage = RunningStage::stage();
    if (!stage || !stage->ShowGameDialog("end", [] { showResult(); })) showResult();
}

void MissionManager::showResult() {
    StageScene* stage = RunningStage::stage();
    if (!stage) return;
    Hero* hero = stage->getm_pHero();
    SecHero* wingman = stage->getm_pSecHero();
    MissionReport report;
    report.handed = true;
    report.clearSeconds = static_cast<int>(stage->getm_fGameTime());
    report.heroHP = hero ? hero->getSavedHP() : 0.f;
    report.wingmanHP = wingman ? wingman->getSavedHP() : 0.f;
    report.levelCoins = stage->getm_fLevelCoins();
    if (m_pCurInstance) m_pCurInstance->m_Report = report;
    uiManager::getInstance()->ShowGameWin(report.clearSeconds, report.heroHP, report.wingmanHP, report.levelCoins);
}

void MissionManager::missionfail() {
    // Not after a win: the result screen is on its way. (A second loss needs a running level,
    // which only a revival gives back: a vehicle is hurt in state 1 only.)
    if (m_bMissonComplete) return;
    StageScene* stage = RunningStage::stage();
    if (!stage) return;
    m_bMissionFailed = true;
    stage->onPause();
    stage->setm_nGameState(StageScene::kStateFailed);
    const bool heroDown = !stage->getm_pHero() || stage->getm_pHero()->getm_fHP() <= 0.f;
    // The actor is looked up when the revival runs: the prompt may outlive what it saw here.
    std::function<void()> revive;
    if (heroDown) {
        revive = [] {
            if (m_pCurInstance) m_pCurInstance->m_bMissionFailed = false;
            if (Hero* hero = RunningStage::hero()) hero->rebirth();
        };
    } else {
        revive = [] {
            if (m_pCurInstance) m_pCurInstance->m_bMissionFailed = false;
            if (SecHero* wingman = RunningStage::wingman()) wingman->rebirth();
        };
    }
    uiManager::getInstance()->CreateResurrection(heroDown ? Role_QN : Role_VB, std::move(revive));
}
