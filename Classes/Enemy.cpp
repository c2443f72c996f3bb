/*
 * Lets an enemy report its distance to the manager at each step and take damage until its HP runs
 * out. bCanNotHurt guards changeToHurt, which at 0 HP has createProp drop the coins and then sets
 * the dying state. Hero, map, props and manager are looked up when needed and may be null, so each
 * use is tested first.
 */
#include "Enemy.h"

#include <cstdlib>

#include "EnemyManager.h"
#include "HTMXTiledMap.h"
#include "Hero.h"
#include "PropManager.h"
#include "RunningStage.h"
#include "StageScene.h"

Enemy* Enemy::create() { return engine::createAutoreleased<Enemy>(); }

void Enemy::update(float) {
    if (getm_bPauseUpdate()) return;
    if (m_eCurActionState == EnemyState_Die || m_bRemove) return;
    StageScene* stage = StageScene::stageScene;
    if (stage && stage->getm_pEnemyManager())
        stage->getm_pEnemyManager()->UpdateEnemyInfoToMgr(getpositionXToHero(), 0.f, this);
}

bool Enemy::bCanNotHurt() const {
    switch (m_eCurActionState) {
    case EnemyState_Ready:
    case EnemyState_Appear:
    case EnemyState_Die:
    case EnemyState_HitBack:
    case EnemyState_Up:
    case EnemyState_SelfDestruct:
        return true;
    default:
        break;
    }
    if (m_bRemove) return true;
    const engine::Vec2& p = getPosition();
    return p.x < kEdgeMargin || p.x > StageScene::m_FMapWidth - kEdgeMargin || p.y < kEdgeMargin ||
           p.y > StageScene::m_FMapHeight - kEdgeMargin;
}

engine::Vec2 Enemy::getAimPoint() const {
    return engine::Vec2(m_rGreenRect.getMidX(), m_rGreenRect.getMidY());
}

bool Enemy::isThisInScreen() const {
    HTMXTiledMap* map = RunningStage::map();
    if (!map) return true;
    engine::Vec2 s = map->getScreenPosFromMapPos(getPosition());
    return s.x < -50.f || s.x > 904.f || s.y < -50.f || s.y > 530.f;
}

float Enemy::getpositionXToHero() const {
    Hero* hero = RunningStage::hero();
    return hero ? getPositionX() - hero->getPositionX() : 0.f;
}

void Enemy::changeToHurt(int damage, int showType, bool) {
    if (bCanNotHurt()) return;
    if (m_eCurActionState == EnemyState_Fly) {
        // Appear is one of the states in which bCanNotHurt is true, so further hits do nothing
        // until the state changes again.
        setm_eCurActionState(EnemyState_Appear);
        return;
    }
    m_nHP -= damage;
    if (m_nHP < 0) m_nHP = 0;
    // With 10 HP and a damage of 15, HP goes to -5, is raised to 0 and the enemy dies. Die blocks
    // later hits at the top of this method, so the coins are not dropped a second time.
    if (m_nHP < 1) {
        createProp();
        setm_eCurActionState(EnemyState_Die);
    }
    showPromptOnBody(showType, damage);
}

void Enemy::createProp() {
    const int fewest = m_nGoldMin;
    const int most = m_nGoldMax > m_nGoldMin ? m_nGoldMax : m_nGoldMin;
    // Both ends are possible: 2 to 5 gives 2 + (random % 4). A maximum below the minimum was
    // replaced by the minimum, which makes the divisor 1 and the count the minimum.
    const int count = fewest + static_cast<int>(lrand48() % (most - fewest + 1));
    PropManager* props = RunningStage::props();
    if (count <= 0 || !props) return;
    const engine::Vec2& p = getPosition();
    props->createCoins(engine::Vec2(p.x, p.y + getm_fHPHeight() / 2.f), engine::Vec2(p.x, HTMXTiledMap::HERO_Y), count);
}
