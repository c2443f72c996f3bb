#pragma once

#include "ui/BaseUI.h"

// The treasure hunt (page 11), modal. So far: its layout "scene_xunbao.csb" and its way out,
// "exit" and the back key. The two draws come with the treasure hunt's own work.
class TreasureHunt : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_xunbao.csb";

    static TreasureHunt* create();
    TreasureHunt() : BaseUI(11) {}
    bool init() override;
    void onBackKeyPressed() override { removeFromParent(); }
};
