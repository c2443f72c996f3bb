#include "ui/TreasureHunt.h"

#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "ui/ScreenParts.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"
#include "ui/uiTool.h"

namespace {

struct Draw {
    bool diamonds;    // the price's currency
    int price;
    int drawArgument;  // page 12's argument
    int promptType;    // page 30's, when short
};

constexpr Draw kDiamondDraw = {true, 50, draw::kDiamonds, prompt::kDiamondsShort};
constexpr Draw kCoinDraw = {false, 1000, draw::kCoins, prompt::kCoinsShort};
constexpr int kCaptionXunbao = 2;

// Whether the price is held, asked of the profile the way a spend would be: taken, then given
// back at once (both saved and heard by the listeners, neither logged as a consumption).
bool holdsPrice(const Draw& draw) {
    uiData* profile = uiData::getInstance();
    if (draw.diamonds) {
        if (!profile->alert_diamonds(-draw.price, 0, 0, 0)) return false;
        profile->alert_diamonds(draw.price, 0, 0, 0);
    } else {
        if (!profile->alert_coins(-draw.price, 0, 0, 0)) return false;
        profile->alert_coins(draw.price, 0, 0, 0);
    }
    return true;
}

void openDraw(const Draw& draw) {
    ScreenParts::playSound(ScreenParts::kBackSound);
    if (holdsPrice(draw))
        uiManager::getInstance()->ShowLayer(page::kCongratulationGet, draw.drawArgument);
    else
        uiManager::getInstance()->ShowLayer(page::kShowCastView, draw.promptType);
}

}  // namespace

TreasureHunt* TreasureHunt::create() { return engine::createAutoreleased<TreasureHunt>(); }

bool TreasureHunt::init() {
    if (!BaseUI::init()) return false;
    setName("TreasureHunt");
    ScreenParts::addModalBackdrop(this, true);
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    ScreenParts::onButtonEnded(m_pRootNode, "button/ProjectNode_1/Button_9", [this] { TreasureHuntBtnEvent(); });
    if (engine::Node* caption = engine::findChildByPath(m_pRootNode, "button/ProjectNode_1")) {
        uiTool::getInstance()->SetShowButton(caption, kCaptionXunbao);
        uiTool::getInstance()->playTimeLineAni(caption, kButtonTimeline);
    }
    if (engine::Button* b = ScreenParts::onButtonEnded(m_pRootNode, "button/Button_2", [this] { TreasureCoinBtnEvent(); }))
        b->setScaleChildrenOnPress(true);
    ScreenParts::onButtonEnded(m_pRootNode, "exit", [this] { BackBtnEvent(); });
    return true;
}

void TreasureHunt::TreasureHuntBtnEvent() { openDraw(kDiamondDraw); }

void TreasureHunt::TreasureCoinBtnEvent() { openDraw(kCoinDraw); }

void TreasureHunt::BackBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    removeFromParent();  // may release the screen
}
