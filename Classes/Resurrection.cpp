/*
 * Lets the player bring a destroyed vehicle back or give up. Both revive paths end in
 * reviveAndClose, which runs the callback given at creation and removes the prompt; the back key
 * removes it without that call and opens the failure screen. Closing may free this object, so what
 * is needed afterwards is read or secured first.
 */
#include "Resurrection.h"

#include "MusicHelper.h"
#include "Hero.h"
#include "RunningStage.h"
#include "SecHero.h"
#include "ui/uiManager.h"
#include "ui/uiData.h"

Resurrection* Resurrection::create(RoleType bear, std::function<void()> revive) {
    return engine::createAutoreleased<Resurrection>(bear, std::move(revive));
}

bool Resurrection::init(RoleType bear, std::function<void()> revive) {
    if (!BaseUI::init()) return false;
    setName("Resurrection");
    m_eRoleType = bear;
    m_tRepairCallback = std::move(revive);
    return true;
}

void Resurrection::RepairBtnEvent() {
    MusicHelper::shared()->playEffect("btn_back.mp3", false);
    uiData* profile = uiData::getInstance();
    // Role_QN selects the role index, goods and records, and another type the pet ones. The same
    // index picks both the goods id and the record, so the two tables must stay in step.
    bool firstBear = m_eRoleType == Role_QN;
    int index = firstBear ? profile->m_nCurRoleIndex : profile->m_nCurPetIndex;
    int goods = firstBear ? uiData::QN_Repair_goodsID[index] : uiData::VB_Repair_goodsID[index];
    if (!profile->alert_coins(-kRepairCost, goods, kPageId, 1)) return;
    RoleData& record = firstBear ? profile->m_RoleInfo[index] : profile->m_PetInfo[index];
    record.m_nHp = record.m_nMaxHp;
    reviveAndClose();
}

void Resurrection::FreeRepairBtnEvent() {
    uiData* profile = uiData::getInstance();
    profile->m_bMenuTeach = false;
    profile->save();
    reviveAndClose();
}

void Resurrection::reviveAndClose() {
    retain();  // the callback or the removal may drop the last other reference
    // Moved out and cleared before the call, so a callback that leads back here finds nothing to
    // run a second time.
    std::function<void()> revive = std::move(m_tRepairCallback);
    m_tRepairCallback = nullptr;
    if (revive) revive();
    removeFromParentAndCleanup(true);
    release();
}

void Resurrection::onBackKeyPressed() {
    Hero* hero = RunningStage::hero();
    SecHero* wingman = RunningStage::wingman();
    const float heroHp = hero ? hero->getm_fHP() : 0.f;
    const float wingmanHp = wingman ? wingman->getm_fHP() : 0.f;
    removeFromParentAndCleanup(true);  // may release this: only the values read above are used
    uiManager::getInstance()->ShowGameFail(heroHp, wingmanHp);
}
