#pragma once

#include "ui/BaseUI.h"

// The level briefing (page 18). So far only its way out: the back key closes it. The briefing
// itself comes with its own work.
class StartGame : public BaseUI {
public:
    static StartGame* create();
    StartGame() : BaseUI(18) {}
    bool init() override;
    void onBackKeyPressed() override { removeFromParent(); }
};
