/*
 * Runs a wave area's enemy groups from first spawn to clean-up. Creation loads the groups, update
 * counts down to each entry and has createEnemy spawn it, and NotifyEnemyDie takes the dead off
 * the living list. Both paths meet in checkWaveCleared, which starts the next group or ends the
 * manager. Ending can drop the last reference to the object, so update and NotifyEnemyDie hold one
 * of their own while they run.
 */
#include "enemies/WaveManager.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "map/HTMXTiledMap.h"
#include "level/MissionManager.h"
#include "level/RunningStage.h"
#include "shell/Tools.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace {

constexpr float kTenthOfScreen = 85.4f;
// Mission 3 holds spawning while more than this many of the wave are alive.
constexpr std::size_t kHoldAbove = 5;

}  // namespace

WaveManager* WaveManager::create(std::string entryName) {
    auto* wave = new WaveManager();
    wave->autorelease();
    wave->initWithEntryInfo(std::move(entryName));
    return wave;
}

WaveManager::WaveManager() = default;

WaveManager::~WaveManager() { engine::safeRelease(m_pEnemyInScene); }

void WaveManager::setm_pEnemyInScene(engine::Array* v) { engine::assignRetained(m_pEnemyInScene, v); }

bool WaveManager::initWithEntryInfo(std::string entryName) {
    setm_pEnemyInScene(engine::Array::create());
    if (HTMXTiledMap* map = RunningStage::map()) m_vWaves = map->getEventWaveInfo(entryName);
    if (m_vWaves.empty()) engine::log("WaveManager: no wave groups for [%s]; it ends at once", entryName.c_str());
    m_vCurEntries = m_vWaves.empty() ? std::vector<Entry_info>() : m_vWaves[0];
    MissionManager::getInstance()->NotifyStartCreateWaveEnemy();
    return true;
}

void WaveManager::update(float dt) {
    if (m_bEnded) return;
    engine::RefPtr<WaveManager> keep(this);  // ending, or a spawn that ends the mission, drops it
    // The end waits for this first step because during creation the manager is not yet in the list
    // it has to leave.
    if (m_vWaves.empty()) {
        doWhenAllEnemyDie();
        return;
    }
    if (!m_bAllSpawned && m_vCurEntries.empty()) {
        // A wave group without objects has nothing to spawn: it is processed at once.
        m_bAllSpawned = true;
        checkWaveCleared();
        return;
    }
    // Returning before the timer advances freezes the current delay during a hold; it resumes
    // where it stopped.
    if (m_bAllSpawned || m_bHold) return;
    m_fTimer += dt;
    if (m_fTimer < m_vCurEntries[std::size_t(m_nCurEntry)].delay) return;
    // Overshoot is discarded and one call spawns at most one entry: with a delay of 1.0 and steps
    // of 0.4, the spawn comes at 1.2 and the next delay counts from zero.
    m_fTimer = 0.f;
    createEnemy();
    if (m_bEnded) return;
    ++m_nCurEntry;
    if (m_nCurEntry >= int(m_vCurEntries.size())) {
        m_bAllSpawned = true;
        // Entries that all spawned nothing leave no enemy to report the wave's end.
        checkWaveCleared();
    }
}

void WaveManager::createEnemy() {
    const Entry_info& entry = m_vCurEntries[std::size_t(m_nCurEntry)];
    const int kind = Tools::getEnemyTypeByName(entry.name);
    HTMXTiledMap* map = RunningStage::map();
    EnemyManager* enemies = RunningStage::enemies();
    if (!map || !enemies) return;
    engine::Vec2 at;
    // The two boss kinds use their fixed map position; others are placed relative to the screen's
    // middle at spawn time, so a point of 2 means 170.8 to its right.
    if (kind == Enemy::kFirstBossKind || kind == Enemy::kSecondBossKind) {
        at = entry.position;
    } else {
        at = map->getScreenMidInMap();
        at.x += entry.point * kTenthOfScreen;
    }
    Enemy* enemy = enemies->createAEnemy(0.f, entry.name.c_str(), m_nCurWave, at, EnemyState_Walk, 0.f, false);
    if (!enemy) return;
    enemy->setm_pCreater(this);
    m_pEnemyInScene->addObject(enemy);
    // The sixth living enemy starts the hold; NotifyEnemyDie lifts it once five are left.
    if (MissionManager::getInstance()->get_curMissionType() == Mission_HoldOut &&
        m_pEnemyInScene->count() > kHoldAbove)
        m_bHold = true;
}

void WaveManager::NotifyEnemyDie(Enemy* enemy) {
    if (m_bEnded) return;
    engine::RefPtr<WaveManager> keep(this);  // ending takes the list's reference
    m_pEnemyInScene->removeObject(enemy);
    checkWaveCleared();
    if (m_bHold && MissionManager::getInstance()->get_curMissionType() == Mission_HoldOut &&
        m_pEnemyInScene->count() <= kHoldAbove)
        m_bHold = false;
}

void WaveManager::checkWaveCleared() {
    // An empty living list is not enough: early enemies may all be dead while later entries still
    // wait for their delay.
    if (m_bEnded || !m_bAllSpawned || !m_pEnemyInScene->empty()) return;
    // With two groups, index 0 leads on to the second and index 1 ends the manager.
    if (m_nCurWave + 1 >= int(m_vWaves.size())) {
        doWhenAllEnemyDie();
    } else {
        initWaveData();
        // initWaveData leaves this flag alone; still true, it would make update return before
        // spawning anything.
        m_bAllSpawned = false;
    }
    MissionManager::getInstance()->SendKillWaveEnemy();
}

void WaveManager::initWaveData() {
    ++m_nCurWave;
    m_nCurEntry = 0;
    m_fTimer = 0.f;
    m_vCurEntries = m_vWaves[std::size_t(m_nCurWave)];
    MissionManager::getInstance()->NotifyStartCreateWaveEnemy();
}

void WaveManager::doWhenAllEnemyDie() {
    // Set first, so a call that comes back in during the clean-up returns at once and cannot end
    // the wave twice.
    m_bEnded = true;
    HTMXTiledMap* map = RunningStage::map();
    if (!m_sNeedRemoveCollider.empty() && map) {
        map->releaseBindingSight();
        map->addOrRemoveCollidersInMap(m_sNeedRemoveCollider, true);
    }
    if (EnemyManager* enemies = RunningStage::enemies()) enemies->getm_pTempWaveManager()->removeObject(this);
}
