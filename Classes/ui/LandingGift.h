#pragma once

#include "ui/BaseUI.h"

// The seven-day sign-in board (page 29, counted as -1), modal. So far: its layout
// "scene_ui_denglu.csb" and its way out: the close buttons "top_title"/"Button_2" and
// "Node_1"/"Button_2", and the back key. The day panels and the claim come with the sign-in's
// own work.
class LandingGift : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_ui_denglu.csb";

    static LandingGift* create();
    LandingGift() : BaseUI(-1) {}
    bool init() override;
    // Closes the board.
    void onBackKeyPressed() override { removeFromParent(); }
};
