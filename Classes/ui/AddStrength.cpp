/*
 * Sells energy in a modal dialog: the layout's two buttons are bound in init, and each buy press
 * charges the profile first and grants energy only if the charge goes through. A failed charge
 * opens the diamond prompt over the dialog instead. Fullness is read from the profile at every
 * check, so the dialog keeps no state of its own.
 */
#include "ui/AddStrength.h"

#include "engine/ui/Button.h"
#include "ui/ScreenParts.h"
#include "profile/uiData.h"
#include "shell/ConsumeInfo.h"
#include "ui/uiManager.h"

namespace {

constexpr int kEnergyPriceDiamonds = 5;
// The spend's goods id in the consume log.
constexpr int kEnergyGoodsId = 33;

bool energyFull() { return uiData::getInstance()->getm_nCurEnergy() >= uiData::kMaxEnergy; }

}  // namespace

AddStrength* AddStrength::create() { return engine::createAutoreleased<AddStrength>(); }

bool AddStrength::init() {
    if (!BaseUI::init()) return false;
    setName("AddStrength");
    ScreenParts::addModalBackdrop(this, true);
    engine::Node* root = ScreenParts::addLayout(this, kLayout);
    if (engine::Button* b = ScreenParts::onButtonEnded(root, "button/btn_suanle_1", [this] { GiveUpBtnEvent(); }))
        b->setScaleChildrenOnPress(true);
    if (engine::Button* b = ScreenParts::onButtonEnded(root, "button/goumai", [this] { BuyStrengthBtnEvent(); }))
        b->setScaleChildrenOnPress(true);
    return true;
}

void AddStrength::BuyStrengthBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    uiData* profile = uiData::getInstance();
    if (!energyFull()) {
        if (profile->alert_diamonds(-kEnergyPriceDiamonds, kEnergyGoodsId, page::kAddStrength, ConsumeInfo::kSpend))
            profile->alert_role_enegry(1);
        else
            uiManager::getInstance()->ShowLayer(page::kShowCastView, prompt::kDiamondsShort);
    }
    // Read again after the purchase: at one below uiData::kMaxEnergy, the press that fills the
    // energy also closes the dialog.
    if (energyFull()) removeFromParent();  // may release the dialog
}

void AddStrength::GiveUpBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    removeFromParent();  // may release the dialog
}
