#pragma once

#include "ui/BaseUI.h"

// The energy purchase (page 10), modal. So far: its layout "scene_buchongtili.csb" and its way
// out, "button"/"btn_suanle_1" and the back key. The purchase comes with its own work.
class AddStrength : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_buchongtili.csb";

    static AddStrength* create();
    AddStrength() : BaseUI(10) {}
    bool init() override;
    void onBackKeyPressed() override { removeFromParent(); }
};
