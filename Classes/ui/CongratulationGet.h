#pragma once

#include "ui/BaseUI.h"

// The treasure draw result (page 12), over a dark colour layer that swallows nothing of its
// own. So far: the kind of draw, its layout "scene_gongxihuode.csb" and its way out,
// "button"/"Button_1" and the back key. Paying for, rolling and revealing the draw come with
// the draw result's own work.
class CongratulationGet : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_gongxihuode.csb";

    // true: the coin draw; false: the diamond draw.
    static CongratulationGet* create(bool coinDraw);
    CongratulationGet() : BaseUI(12) {}
    void onBackKeyPressed() override { removeFromParent(); }
    virtual bool init(bool coinDraw);

    bool isCoinDraw() const { return m_bCoinDraw; }

private:
    using BaseUI::init;
    bool m_bCoinDraw = false;
};
