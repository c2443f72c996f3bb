/*
 * Runs the prompt shown when a vehicle is destroyed, offering repair, upgrade or giving up. Set-up
 * hides the vehicle models, reveals the destroyed one and, during the teaching, opens one of two
 * guide panels. The paid and the free repair both end in reviveAndClose, which runs the callback
 * given at creation and removes the prompt; giving up drops that callback and opens the fail
 * screen instead. The role type stored in init decides which profile record, index and goods table
 * the later steps use.
 */
#include "level/Resurrection.h"

#include <string>

#include "enemies/EnemyManager.h"
#include "actors/Hero.h"
#include "level/RunningStage.h"
#include "actors/SecHero.h"
#include "engine/ui/ChildLookup.h"
#include "ui/ScreenParts.h"
#include "profile/uiData.h"
#include "shell/ConsumeInfo.h"
#include "ui/uiManager.h"
#include "ui/uiTool.h"

namespace {

constexpr int kVehicles = 5;
constexpr const char* kFinger = "teach_shouzhi.csb";

std::string vehicleNode(RoleType bear, int vehicle) {
    // Indices start at 0 but node names at 1: Role_QN with vehicle 0 gives "Panel_2/Role_1", and
    // Role_VB with vehicle 4 gives "Panel_2/Pet_5".
    return std::string("Panel_2/") + (bear == Role_QN ? "Role_" : "Pet_") + std::to_string(vehicle + 1);
}

}  // namespace

Resurrection* Resurrection::create(RoleType bear, std::function<void()> revive) {
    return engine::createAutoreleased<Resurrection>(bear, std::move(revive));
}

Resurrection::~Resurrection() = default;

bool Resurrection::init(RoleType bear, std::function<void()> revive) {
    if (!BaseUI::init()) return false;
    setName("Resurrection");
    m_tRepairCallback = std::move(revive);
    // Must be set before TeachPanelView below, which reaches the record through this member.
    m_eRoleType = bear;
    ScreenParts::addModalBackdrop(this, true);
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    ScreenParts::onButtonEnded(m_pRootNode, "Node_1/Button_2", [this] { RepairBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, "shengji", [this] { UpGradeBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, "Button_2", [this] { BackBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, "teach_upgrade/shengji_0", [this] { FreeUpGradeEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, "teach_repair/Button_2_0", [this] { FreeRepairBtnEvent(); });
    m_pTeachUpgradePanel = engine::findChildByPath(m_pRootNode, "teach_upgrade");
    m_pTeachRepairPanel = engine::findChildByPath(m_pRootNode, "teach_repair");
    // Both guide panels start hidden because TeachPanelView returns early outside the teaching and
    // would leave them as the layout has them.
    if (m_pTeachUpgradePanel) m_pTeachUpgradePanel->setVisible(false);
    if (m_pTeachRepairPanel) m_pTeachRepairPanel->setVisible(false);
    // Hide first, then show: in the reverse order the destroyed vehicle would be hidden with the
    // rest.
    setHideFailRole();
    ShowCurRole(bear);
    TeachPanelView(bear);
    return true;
}

// Returns a reference into the profile, so a write through it changes the stored record. The index
// is read at each call and follows the profile's current selection.
RoleData& Resurrection::destroyedRecord() const {
    uiData* profile = uiData::getInstance();
    return m_eRoleType == Role_QN ? profile->m_RoleInfo[profile->m_nCurRoleIndex]
                                  : profile->m_PetInfo[profile->m_nCurPetIndex];
}

void Resurrection::setHideFailRole() {
    // Both loops step through the enum from Role_QN to Role_VB and rely on that order of its
    // values.
    for (int bear = Role_QN; bear <= Role_VB; ++bear)
        for (int v = 0; v < kVehicles; ++v)
            uiTool::getInstance()->playTimeLineAni(engine::findChildByPath(m_pRootNode, vehicleNode(RoleType(bear), v)),
                                                   ScreenParts::modelTimeline(RoleType(bear), v));
    for (int bear = Role_QN; bear <= Role_VB; ++bear)
        for (int v = 0; v < kVehicles; ++v) ScreenParts::setShown(m_pRootNode, vehicleNode(RoleType(bear), v), false);
}

void Resurrection::ShowCurRole(RoleType bear) {
    uiData* profile = uiData::getInstance();
    ScreenParts::setShown(m_pRootNode, vehicleNode(bear, bear == Role_QN ? profile->m_nCurRoleIndex : profile->m_nCurPetIndex),
                          true);
}

// The argument goes unused; the record comes from m_eRoleType, which init sets to the same value.
void Resurrection::TeachPanelView(RoleType) {
    uiData* profile = uiData::getInstance();
    if (!profile->m_bMenuTeach) return;
    // The upgrade step comes first, unless the vehicle is already at kMaxLevel or the free level
    // has been given; either one alone moves the guide on to the repair.
    const bool repairStep = destroyedRecord().m_nLevel >= uiData::kMaxLevel || profile->m_bFreeLevelGiven;
    if (m_pTeachUpgradePanel) m_pTeachUpgradePanel->setVisible(!repairStep);
    if (m_pTeachRepairPanel) m_pTeachRepairPanel->setVisible(repairStep);
    uiTool::getInstance()->playTimeLineAni(
        engine::findChildByPath(m_pRootNode, repairStep ? "teach_repair/ProjectNode_1_0" : "teach_upgrade/ProjectNode_1"),
        kFinger);
}

void Resurrection::RepairBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    uiData* profile = uiData::getInstance();
    const bool firstBear = m_eRoleType == Role_QN;
    const int index = firstBear ? profile->m_nCurRoleIndex : profile->m_nCurPetIndex;
    const int goods = firstBear ? uiData::QN_Repair_goodsID[index] : uiData::VB_Repair_goodsID[index];
    // The cost is passed negated, as a change in coins. On refusal the prompt stays open with its
    // callback unused, so the player can try again.
    if (!profile->alert_coins(-kRepairCost, goods, page::kResurrection, ConsumeInfo::kSpend)) {
        uiManager::getInstance()->ShowLayer(page::kShowCastView, prompt::kCoinsShort);
        return;
    }
    RoleData& record = destroyedRecord();
    record.m_nHp = record.m_nMaxHp;
    // Saved at once: the coins are saved by the spend, and a run that ends before the next
    // save would keep the paid-for repair out of the record.
    profile->save();
    reviveAndClose();
}

void Resurrection::UpGradeBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    // The empty callback means this prompt is not told of the outcome; it keeps its own revive
    // callback meanwhile.
    uiManager::getInstance()->CreateChapterUpgrade(false, m_eRoleType, std::function<void()>());
}

void Resurrection::FreeUpGradeEvent() {
    uiData* profile = uiData::getInstance();
    // The flag is raised only while the free level is still to be given.
    if (!profile->m_bFreeLevelGiven) profile->m_bTeachFreeUpgrade = true;
    // The popup may close after the prompt has gone (the back key gives up meanwhile).
    const BaseUI::Handle handle = getHandle();
    uiManager::getInstance()->CreateChapterUpgrade(true, m_eRoleType, [handle] {
        // The cast is sound because the handle was taken from this very object; null means the
        // prompt has gone and there is nothing to switch.
        auto* prompt = static_cast<Resurrection*>(handle.get());
        if (!prompt) return;
        if (prompt->m_pTeachUpgradePanel) prompt->m_pTeachUpgradePanel->setVisible(false);
        if (prompt->m_pTeachRepairPanel) prompt->m_pTeachRepairPanel->setVisible(true);
    });
}

void Resurrection::FreeRepairBtnEvent() {
    uiData* profile = uiData::getInstance();
    // Ends the teaching: while this stays false, TeachPanelView returns early and later prompts
    // keep both guide panels hidden.
    profile->m_bMenuTeach = false;
    profile->save();
    reviveAndClose();
}

void Resurrection::reviveAndClose() {
    retain();  // the callback or the removal may drop the last other reference
    std::function<void()> revive = std::move(m_tRepairCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a repeated
    // call would then find no callback and revive nothing.
    m_tRepairCallback = nullptr;
    if (revive) revive();
    removeFromParentAndCleanup(true);
    release();
}

void Resurrection::BackBtnEvent() { giveUp(true); }

void Resurrection::onBackKeyPressed() { giveUp(false); }

// The button passes true and the back key false, which differ only in the sound. The revive
// callback is never run here, so the failure that MissionManager marked stays pending and a win it
// kept is not played.
void Resurrection::giveUp(bool sound) {
    if (EnemyManager* enemies = RunningStage::enemies()) enemies->removeAllEnemyInMap();
    if (sound) ScreenParts::playSound(ScreenParts::kBackSound);
    Hero* hero = RunningStage::hero();
    SecHero* wingman = RunningStage::wingman();
    // An actor that is not there counts as 0 HP for the fail screen.
    const float heroHp = hero ? hero->getm_fHP() : 0.f;
    const float wingmanHp = wingman ? wingman->getm_fHP() : 0.f;
    removeFromParentAndCleanup(true);  // may release this: only the values read above are used
    uiManager::getInstance()->ShowGameFail(heroHp, wingmanHp);
}
