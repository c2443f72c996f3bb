#pragma once

#include "ui/BaseUI.h"

// The forced rewarded-video offer (page 31, counted as -1), a child of the vehicle hub. So
// far only its type; it ignores the back key. The offer itself comes with its own work.
class UIForceAD : public BaseUI {
public:
    // type 0 coins, 1 diamonds.
    static UIForceAD* create(int type);
    UIForceAD() : BaseUI(-1) {}
    void onBackKeyPressed() override {}
    virtual bool init(int type);

    int getType() const { return m_nType; }

private:
    using BaseUI::init;
    int m_nType = 0;
};
