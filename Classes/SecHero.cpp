/*
 * Keeps the wingman's HP, its skeleton reference and its count of revivals. Damage counts only
 * while the stage is in the running state, and reaching 0 HP fails the mission; rebirth sets the
 * level running again and refills the HP.
 */
#include "SecHero.h"

#include "MissionManager.h"
#include "StageScene.h"
#include "engine/skeleton/SkeletonNode.h"

SecHero* SecHero::create(std::string key) { return engine::createAutoreleased<SecHero>(key); }

SecHero::~SecHero() { engine::safeRelease(m_pSkeleton); }

bool SecHero::init(std::string key) {
    if (!ActionSprite::init()) return false;
    m_sKey = std::move(key);
    return true;
}

void SecHero::setm_pSkeleton(engine::SkeletonNode* skeleton) { engine::assignRetained(m_pSkeleton, skeleton); }

void SecHero::do_Hurt(float damage, bool) {
    StageScene* stage = StageScene::stageScene;
    if (!stage || stage->getm_nGameState() != 1) return;
    m_fHP -= damage;
    if (m_fHP < 0.f) m_fHP = 0.f;
    // Also catches a hit larger than what was left: 10 HP less 25 gives -15, which is raised to 0
    // above.
    if (m_fHP <= 0.f) MissionManager::getInstance()->missionfail();
}

void SecHero::rebirth() {
    if (StageScene::stageScene) {
        StageScene::stageScene->onResume();
        StageScene::stageScene->setm_nGameState(1);
    }
    m_fHP = m_fMaxHP;
    ++m_nRebirthTimes;
}
