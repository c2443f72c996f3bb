/*
 * Offers one payment that repairs the broken current vehicles, or lets the player go on without
 * it; both ways end in the change to the level. The visible text is also the state: giveUp reads
 * it to tell whether the first bear's vehicle has been dealt with. Durability is read from the
 * shared profile each time, so the screen holds no copy that could go stale.
 */
#include "ui/RepairPrompt.h"

#include "shell/GameWorld.h"
#include "engine/ui/ChildLookup.h"
#include "ui/ScreenParts.h"
#include "profile/uiData.h"
#include "shell/ConsumeInfo.h"
#include "ui/uiManager.h"

namespace {

constexpr const char* kFirstText = "wenzi/BitmapFontLabel_3";
constexpr const char* kSecondText = "wenzi/BitmapFontLabel_3_1";

// One payment repairs every broken current vehicle. The goods id only feeds the consume log.
constexpr int kRepairCoins = 3000;
constexpr int kRepairGoodsId = 47;

// Returns a reference to the profile's own record, so filling it changes the profile directly.
RoleData& firstVehicle() {
    uiData* p = uiData::getInstance();
    return p->m_RoleInfo[p->m_nCurRoleIndex];
}

RoleData& secondVehicle() {
    uiData* p = uiData::getInstance();
    return p->m_PetInfo[p->m_nCurPetIndex];
}

}  // namespace

RepairPrompt* RepairPrompt::create() { return engine::createAutoreleased<RepairPrompt>(); }

bool RepairPrompt::init() {
    if (!BaseUI::init()) return false;
    setName("RepairPrompt");
    ScreenParts::addModalBackdrop(this, true);
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    ScreenParts::bindTouch(m_pRootNode, "Node_1/Button_1_6", this, &RepairPrompt::AbandonRepairBtnEvent);
    ScreenParts::bindTouch(m_pRootNode, "Node_1/Button_2_8", this, &RepairPrompt::CastCoinRepairBtnEvent);
    SetPromptContent();
    return true;
}

void RepairPrompt::SetPromptContent() {
    // Only the first vehicle is tested; the second text relies on the prompt being opened only
    // when one of the two is broken.
    const bool first = firstVehicle().isBroken();
    ScreenParts::setShown(m_pRootNode, kFirstText, first);
    ScreenParts::setShown(m_pRootNode, kSecondText, !first);
}

void RepairPrompt::AbandonRepairBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    giveUp();
}

void RepairPrompt::giveUp() {
    engine::Node* first = m_pRootNode ? engine::findChildByPath(m_pRootNode, kFirstText) : nullptr;
    // With both vehicles broken, the first call swaps the texts and returns; the first text is
    // then hidden, so the next call goes on to the level. Without the layout the first call does.
    if (secondVehicle().isBroken() && first && first->isVisible()) {
        first->setVisible(false);
        ScreenParts::setShown(m_pRootNode, kSecondText, true);
        return;
    }
    GameWorld::shared()->replaceToLoading();
}

void RepairPrompt::CastCoinRepairBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    uiData* profile = uiData::getInstance();
    // A refusal returns before either record is touched, so the prompt stays up and can be used
    // again.
    if (!profile->alert_coins(-kRepairCoins, kRepairGoodsId, page::kRepairPrompt, ConsumeInfo::kSpend)) {
        uiManager::getInstance()->ShowLayer(page::kShowCastView, prompt::kCoinsShort, "", nullptr);
        return;
    }
    RoleData& first = firstVehicle();
    if (first.isBroken()) {
        first.m_nHp = first.m_nMaxHp;
        ScreenParts::setShown(m_pRootNode, kFirstText, false);
        ScreenParts::setShown(m_pRootNode, kSecondText, true);
        profile->save();
    }
    RoleData& second = secondVehicle();
    // Tested on its own and not as an alternative, because both vehicles may be broken and the one
    // payment covers both.
    if (second.isBroken()) {
        second.m_nHp = second.m_nMaxHp;
        profile->save();
    }
    GameWorld::shared()->replaceToLoading();
}
