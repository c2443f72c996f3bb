#include "Resurrection.h"

#include "MusicHelper.h"
#include "ui/uiData.h"

Resurrection* Resurrection::create(RoleType bear, std::function<void()> revive) {
    auto* prompt = new Resurrection();
    if (prompt->init(bear, std::move(revive))) {
        prompt->autorelease();
        return prompt;
    }
    delete prompt;
    return nullptr;
}

bool Resurrection::init(RoleType bear, std::function<void()> revive) {
    if (!engine::Layer::init()) return false;
    m_eRoleType = bear;
    m_tRepairCallback = std::move(revive);
    return true;
}

void Resurrection::RepairBtnEvent() {
    MusicHelper::shared()->playEffect("btn_back.mp3", false);
    uiData* profile = uiData::getInstance();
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
    std::function<void()> revive = std::move(m_tRepairCallback);
    m_tRepairCallback = nullptr;
    if (revive) revive();
    removeFromParentAndCleanup(true);
    release();
}
