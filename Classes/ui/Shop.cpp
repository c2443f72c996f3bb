/*
 * Builds the modal shop and turns diamonds into coins through the player's profile. The buttons
 * are wired from the trade table before SetPanel acts on the tab flag. A later press finds its
 * trade again by button name, spends the diamonds and adds the coins only if that spend succeeds.
 * Nothing here hides the list again once it is shown.
 */
#include "ui/Shop.h"

#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "ui/ScreenParts.h"
#include "profile/uiData.h"
#include "shell/ConsumeInfo.h"
#include "ui/uiManager.h"

namespace {

struct Trade {
    // Both the node's name below kTradePath and the key CoinBuyBtnEvent searches by, so two rows
    // must not share one.
    const char* button;
    int diamonds;  // spent
    int coins;     // gained
};

constexpr Trade kTrades[] = {
    {"3", 20, 6000},
    {"4", 50, 18000},
};

constexpr int kCoinTab = 1;
// The spend's goods id in the consume log.
constexpr int kTradeGoodsId = 2;
constexpr const char* kTradePath = "ScrollView_4/button/";

}  // namespace

Shop* Shop::create(int tab) { return engine::createAutoreleased<Shop>(tab); }

bool Shop::init(int tab) {
    if (!BaseUI::init()) return false;
    setName("Shop");
    ScreenParts::addModalBackdrop(this, true);
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    ScreenParts::onButtonEnded(m_pRootNode, "Node_1/CoinBtn", [this] { CoinPanelBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, "exit", [this] { BackBtnEvent(); });
    for (const Trade& trade : kTrades) {
        // Each handler keeps its own copy of the name, because it runs long after this loop has
        // ended.
        const std::string name = trade.button;
        if (engine::Button* b = ScreenParts::onButtonEnded(m_pRootNode, kTradePath + name,
                                                           [this, name] { CoinBuyBtnEvent(name); }))
            b->setScaleChildrenOnPress(true);
    }
    m_bCoinPanel = tab == kCoinTab;
    SetPanel();
    return true;
}

void Shop::SetPanel() {
    if (!m_bCoinPanel) return;
    ScreenParts::setShown(m_pRootNode, "Node_1/Image_2_0", true);
    ScreenParts::setShown(m_pRootNode, "Node_1/Image_3_0", false);
    ScreenParts::setShown(m_pRootNode, "ScrollView_4", true);
}

void Shop::CoinPanelBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    if (m_bCoinPanel) return;
    m_bCoinPanel = true;
    SetPanel();
}

void Shop::CoinBuyBtnEvent(const std::string& button) {
    ScreenParts::playSound(ScreenParts::kBackSound);
    for (const Trade& trade : kTrades) {
        if (button != trade.button) continue;
        uiData* profile = uiData::getInstance();
        // The minus sign makes it a spend: button "3" asks for -20 diamonds, and the 6000 coins
        // follow only when that returns true.
        if (profile->alert_diamonds(-trade.diamonds, kTradeGoodsId, page::kShop, ConsumeInfo::kSpend))
            profile->alert_coins(trade.coins, 0, 0, 0);
        else
            uiManager::getInstance()->ShowLayer(page::kShowCastView, prompt::kDiamondsShort);
        return;
    }
}

void Shop::BackBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    removeFromParent();  // may release the shop
}
