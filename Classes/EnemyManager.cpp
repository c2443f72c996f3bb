/*
 * Owns the live enemies, steps them once per frame and answers searches and area hits over the
 * same list. During update each enemy reports back through UpdateEnemyInfoToMgr, which builds up
 * the nearest enemy on either side of the hero. An enemy that finishes leaves through
 * remvoeAEnemy, which also clears the weak pointers held here, by the hero and by the wingman.
 * Built enemies in the pools are kept apart from the live list. The on-screen searches negate
 * isThisInScreen, because it returns true for an enemy off the screen.
 */
#include "EnemyManager.h"

#include <cmath>

#include "Enemy.h"
#include "HTMXTiledMap.h"
#include "Hero.h"
#include "GameWorld.h"
#include "MissionManager.h"
#include "RunningStage.h"
#include "SecHero.h"
#include "StageScene.h"
#include "Tools.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"

EnemyManager::EnemyManager() : m_pEnemys(engine::Array::createRetained()) {}

EnemyManager::~EnemyManager() { engine::safeRelease(m_pEnemys); }

void EnemyManager::update(float dt) {
    if (MissionManager::getInstance()->getm_bMissonComplete()) return;
    // The enemies' reports below fill these again, so they must be empty before the first step.
    // Once the mission is complete the method has already returned, and the last values stay.
    m_pNearestLeft = nullptr;
    m_pNearestRight = nullptr;
    // Each enemy gets its step; a removal shifts the next one into this slot.
    std::size_t i = 0;
    while (i < m_pEnemys->count()) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        enemy->update(dt);
        if (enemy->getm_bRemove()) {
            remvoeAEnemy(enemy);
            continue;
        }
        ++i;
    }
}

void EnemyManager::UpdateEnemyInfoToMgr(float dxHero, float, Enemy* enemy) {
    Hero* hero = RunningStage::hero();
    float heroX = hero ? hero->getPositionX() : 0.f;
    // An enemy exactly at the hero's x counts as left. The comparison is strict, so of two enemies
    // at the same distance the one that reported first stays; a stored one 40 away gives way to
    // one 25 away.
    Enemy*& nearest = dxHero > 0.f ? m_pNearestRight : m_pNearestLeft;
    if (!nearest || std::fabs(nearest->getPositionX() - heroX) > std::fabs(dxHero)) nearest = enemy;
}

void EnemyManager::remvoeAEnemy(Enemy* enemy) {
    if (!enemy) return;
    // The list may hold the last reference. This one keeps the enemy alive while it leaves its
    // parent and the pointers to it are cleared.
    enemy->retain();
    m_pEnemys->removeObject(enemy);
    if (enemy->getParent()) enemy->removeFromParentAndCleanup(true);
    if (enemy == m_pNearestLeft) m_pNearestLeft = nullptr;
    if (enemy == m_pNearestRight) m_pNearestRight = nullptr;
    SecHero* wingman = RunningStage::wingman();
    if (wingman && wingman->getm_pCurTarget() == enemy) wingman->setm_pCurTarget(nullptr);
    // The hero's target is refreshed only in its own update; its skeleton may fire before
    // that, and must not aim at an enemy that is gone.
    Hero* hero = RunningStage::hero();
    if (hero && hero->getm_pTargetEnemy() == enemy) hero->setm_pTargetEnemy(nullptr);
    enemy->release();
}

void EnemyManager::putEnemyToPool(const std::string& name, int count, bool build) {
    const int kind = Tools::getEnemyTypeByName(name);
    if (kind < 0) {
        engine::log("EnemyManager: \"%s\" is no enemy kind; no pool", name.c_str());
        return;
    }
    // The size counts planned enemies too: 3 without build and then 2 with build give a pool size
    // of 5 and a pooled count of 2.
    m_mPoolSize[kind] += count;
    if (!build) return;
    for (int i = 0; i < count; ++i) {
        Enemy* enemy = Enemy::create();
        if (!enemy) continue;
        enemy->setm_nClass_Id(kind);
        GameWorld::shared()->setEnemyInfo(name.c_str(), enemy);
        m_mPools[kind].emplace_back(enemy);
    }
}

int EnemyManager::getPoolSize(int kind) const {
    auto it = m_mPoolSize.find(kind);
    return it == m_mPoolSize.end() ? 0 : it->second;
}

int EnemyManager::getPooledCount(int kind) const {
    auto it = m_mPools.find(kind);
    return it == m_mPools.end() ? 0 : static_cast<int>(it->second.size());
}

void EnemyManager::pauseAllEnemy() {
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        // The manager calls Enemy::update directly, so pausing the node would not stop that step;
        // the flag does.
        enemy->setm_bPauseUpdate(true);
        enemy->pause();
    }
}

void EnemyManager::resumeAllEnemy() {
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        enemy->setm_bPauseUpdate(false);
        enemy->resume();
    }
}

Enemy* EnemyManager::findAEnemyNearThisPoint(float x, bool facingLeft) {
    // Starts at 2 to the 31st, beyond any distance on a level, so the first enemy ahead wins. From
    // x = 100 facing left, enemies at 40, 80 and 130 give -60, -20 and 30: the one at 80 is
    // returned.
    float best = 2147483648.f;
    Enemy* result = nullptr;
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        if (enemy->bCanNotHurt()) continue;
        float d = enemy->getPositionX() - x;
        bool ahead = facingLeft ? d < 0.f : d > 0.f;
        if (ahead && std::fabs(d) < std::fabs(best)) {
            result = enemy;
            best = d;
        }
    }
    return result;
}

Enemy* EnemyManager::findAEnemyInScreen() {
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        if (!enemy->isThisInScreen() && !enemy->bCanNotHurt()) return enemy;
    }
    return nullptr;
}

std::vector<Enemy*> EnemyManager::getEnemiesInScreen() {
    std::vector<Enemy*> out;
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        if (!enemy->isThisInScreen()) out.push_back(enemy);
    }
    return out;
}

void EnemyManager::checkEnemyInsertHeroRedRect(engine::Rect rect, int damage, int showType,
                                               bool hitBack) {
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        if (!enemy->bCanNotHurt() && enemy->getm_rGreenRect().intersectsRect(rect))
            enemy->changeToHurt(damage, showType, hitBack);
    }
}

void EnemyManager::hurtEnemy_from_rpg(engine::Vec2 point, int radius, int damage, int showType) {
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        // The distance runs to the enemy's position, not to its body box, and an enemy exactly at
        // the radius is hit.
        if (!enemy->bCanNotHurt() && enemy->getPosition().distance(point) <= float(radius))
            enemy->changeToHurt(damage, showType, false);
    }
}

void EnemyManager::hurtEnemy_InScreen(int damage, int showType) {
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        if (!enemy->isThisInScreen() && !enemy->bCanNotHurt())
            enemy->changeToHurt(damage, showType, false);
    }
}
