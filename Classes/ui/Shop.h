#pragma once

#include "ui/BaseUI.h"

// The shop (page 4), modal. So far: its tab, its layout "scene_shop.csb" and its way out,
// "exit" and the back key. The exchanges come with the shop's own work.
class Shop : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_shop.csb";

    // tab 1: the coin exchange.
    static Shop* create(int tab);
    Shop() : BaseUI(4) {}
    void onBackKeyPressed() override { removeFromParent(); }
    virtual bool init(int tab);

    int getTab() const { return m_nTab; }

private:
    using BaseUI::init;
    int m_nTab = 0;
};
