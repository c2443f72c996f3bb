/*
 * Lends enemies out in rotation from a retained array that init creates, so init must run before
 * putting, getting or asking the size.
 */
#include "enemies/EnemyPool.h"

#include "enemies/Enemy.h"
#include "engine/base/Array.h"

EnemyPool* EnemyPool::create() { return engine::createAutoreleased<EnemyPool>(); }

EnemyPool::~EnemyPool() { engine::safeRelease(m_pEnemys); }

void EnemyPool::setm_pEnemys(engine::Array* v) { engine::assignRetained(m_pEnemys, v); }

bool EnemyPool::init() {
    setm_pEnemys(engine::Array::create());
    return true;
}

void EnemyPool::putAEnemy(Enemy* enemy) {
    if (enemy) m_pEnemys->addObject(enemy);
}

Enemy* EnemyPool::getAEnemy() {
    if (m_pEnemys->empty()) return nullptr;
    // With three enemies the count runs 0, 1, 2; at 3 it restarts from 0, as a negative count
    // does.
    if (m_nGetCount < 0 || std::size_t(m_nGetCount) >= m_pEnemys->count()) m_nGetCount = 0;
    Enemy* enemy = m_pEnemys->at<Enemy>(std::size_t(m_nGetCount));
    ++m_nGetCount;
    return enemy;
}

std::size_t EnemyPool::size() const { return m_pEnemys->count(); }
