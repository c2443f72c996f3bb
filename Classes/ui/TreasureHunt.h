#pragma once

#include "ui/BaseUI.h"

namespace engine {
class Node;
}

// The treasure hunt (page 11), modal: the entry to the two draws. A press only checks that the
// price is held (a trial spend, refunded at once, through the profile) and opens the draw
// result (page 12), which takes the price; short of it, the short-of-currency prompt. The
// screen stays open beneath both.
//
// Its layout "scene_xunbao.csb" holds "exit" and, under "button", the diamond draw's nested
// green button "ProjectNode_1" (its "Button_9" captioned "xunbao", looping
// "dh_green_button.csb") and the coin draw's "Button_2".
class TreasureHunt : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_xunbao.csb";
    static constexpr const char* kButtonTimeline = "dh_green_button.csb";

    static TreasureHunt* create();
    TreasureHunt() : BaseUI(page::kTreasureHunt) {}
    bool init() override;
    // Closes the screen, without a sound.
    void onBackKeyPressed() override { removeFromParent(); }

    virtual engine::Node* getm_pRootNode() const { return m_pRootNode; }

    // Buttons, on the touch-ended event; each plays "btn_back.mp3" first.
    // 50 diamonds held: the diamond draw (page 12 with 0); else the prompt of type 1.
    void TreasureHuntBtnEvent();
    // 1000 coins held: the coin draw (page 12 with 1); else the prompt of type 0.
    void TreasureCoinBtnEvent();
    // Closes the screen.
    void BackBtnEvent();

private:
    engine::Node* m_pRootNode = nullptr;  // weak: our child; null without the layout
};
