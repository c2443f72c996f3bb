#pragma once

#include <string>

#include "ui/BaseUI.h"

namespace engine {
class Node;
}

// The shop (page 4), modal: diamonds for coins. Its layout "scene_shop.csb" holds the coin tab
// "Node_1"/"CoinBtn" with its two looks "Image_2_0" (selected) and "Image_3_0", the close
// button "exit", and the list "ScrollView_4" whose "button" holds the trades "3" (20 diamonds
// for 6000 coins) and "4" (50 diamonds for 18000 coins). A trade spends first and grants
// second; a refused spend opens the diamond prompt (page 30, type 1) above the shop.
class Shop : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_shop.csb";

    // tab 1: the coin exchange selected; any other: no panel until the coin tab is pressed.
    static Shop* create(int tab);
    Shop() : BaseUI(page::kShop) {}
    // Removes the shop, without a sound.
    void onBackKeyPressed() override { removeFromParent(); }
    virtual bool init(int tab);

    virtual bool getm_bCoinPanel() const { return m_bCoinPanel; }
    virtual void setm_bCoinPanel(bool v) { m_bCoinPanel = v; }

    // With the coin exchange selected: its selected look and the list; otherwise nothing.
    void SetPanel();
    // Buttons, on the touch-ended event; each plays "btn_back.mp3" first.
    // Selects the coin exchange unless it is selected already.
    void CoinPanelBtnEvent();
    // The trade of the button named `button` ("3" or "4"; any other name does nothing more).
    void CoinBuyBtnEvent(const std::string& button);
    // Removes the shop.
    void BackBtnEvent();

private:
    using BaseUI::init;

    engine::Node* m_pRootNode = nullptr;  // weak: our child; null without the layout
    bool m_bCoinPanel = false;
};
