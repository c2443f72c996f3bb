#include "ui/RepairPrompt.h"

#include "GameWorld.h"
#include "engine/ui/ChildLookup.h"
#include "ui/ScreenParts.h"
#include "ui/uiData.h"

namespace {

constexpr const char* kFirstText = "wenzi/BitmapFontLabel_3";
constexpr const char* kSecondText = "wenzi/BitmapFontLabel_3_1";
constexpr double kBrokenShare = 0.01;

bool firstBroken() {
    const uiData* p = uiData::getInstance();
    const RoleData& r = p->m_RoleInfo[p->m_nCurRoleIndex];
    return RepairPrompt::isBroken(r.m_nHp, r.m_nMaxHp);
}

bool secondBroken() {
    const uiData* p = uiData::getInstance();
    const RoleData& r = p->m_PetInfo[p->m_nCurPetIndex];
    return RepairPrompt::isBroken(r.m_nHp, r.m_nMaxHp);
}

}  // namespace

RepairPrompt* RepairPrompt::create() { return engine::createAutoreleased<RepairPrompt>(); }

bool RepairPrompt::isBroken(int hp, int maxHp) {
    return static_cast<float>(hp) <= static_cast<float>(static_cast<double>(maxHp) * kBrokenShare);
}

bool RepairPrompt::init() {
    if (!BaseUI::init()) return false;
    setName("RepairPrompt");
    ScreenParts::addModalBackdrop(this, true);
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    ScreenParts::onButtonEnded(m_pRootNode, "Node_1/Button_1_6", [this] { AbandonRepairBtnEvent(); });
    SetPromptContent();
    return true;
}

void RepairPrompt::SetPromptContent() {
    const bool first = firstBroken();
    ScreenParts::setShown(m_pRootNode, kFirstText, first);
    ScreenParts::setShown(m_pRootNode, kSecondText, !first);
}

void RepairPrompt::AbandonRepairBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    giveUp();
}

void RepairPrompt::giveUp() {
    engine::Node* first = engine::findChildByPath(m_pRootNode, kFirstText);
    if (secondBroken() && first && first->isVisible()) {
        first->setVisible(false);
        ScreenParts::setShown(m_pRootNode, kSecondText, true);
        return;
    }
    GameWorld::shared()->replaceToLoading();
}
