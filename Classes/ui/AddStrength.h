#pragma once

#include "ui/BaseUI.h"

// The energy purchase (page 10), modal: one energy for 5 diamonds a press, until the energy
// is full. Its layout "scene_buchongtili.csb" holds under "button" the buy button "goumai"
// and the give-up "btn_suanle_1"; the dialog shows no numbers of its own.
//
// A press with the energy already full (the energy timer may fill it while the dialog is
// open) spends nothing and closes the dialog: the profile caps a gain at 20, so a spend
// then would take 5 diamonds for nothing.
class AddStrength : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_buchongtili.csb";

    static AddStrength* create();
    AddStrength() : BaseUI(page::kAddStrength) {}
    bool init() override;
    // Closes the dialog, without a sound.
    void onBackKeyPressed() override { removeFromParent(); }

    // Buttons, on the touch-ended event; each plays "btn_back.mp3" first.
    // Full energy: the dialog closes. Else 5 diamonds for one energy, or, short of them, the
    // diamond prompt (page 30, type 1) above the dialog; the dialog closes once the energy is
    // full. May release the dialog.
    void BuyStrengthBtnEvent();
    // Closes the dialog.
    void GiveUpBtnEvent();
};
