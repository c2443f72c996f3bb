/*
 * Runs one treasure draw for coins or diamonds and shows what was won. JudgeTreasureType is the
 * centre: it takes the price, rolls and grants the prizes, fills the icons and starts the reveal.
 * init makes the first draw itself, and the again button repeats it in the same currency. Prizes
 * reach the profile before the reveal starts, so the animation is display only. The buttons are
 * blocked during a draw and come back after a fixed delay for coins, or on the reveal's last frame
 * for diamonds.
 */
#include "ui/CongratulationGet.h"

#include <cstdlib>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/FrameEvent.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TimelineAction.h"
#include "ui/ScreenParts.h"
#include "profile/uiData.h"
#include "shell/ConsumeInfo.h"
#include "ui/uiManager.h"
#include "ui/uiTool.h"

namespace {

// Prize kinds 0-3 are fragments and index kFragmentCounters; all six kinds index kIcons. A new
// kind needs an icon row and its own way through grant.
constexpr int kKindCoins = 4;
constexpr int kKindDiamonds = 5;

// Rolled by lrand48() modulo the table's size.
constexpr Award kCoinPrizes[] = {
    {kKindCoins, 500}, {kKindCoins, 800}, {kKindCoins, 1500}, {kKindCoins, 2000},
    {kKindDiamonds, 1}, {kKindDiamonds, 5}, {0, 3}, {2, 3},
};
// Each row is one outcome, so a prize's chance grows with the rows it has: three of nine here are
// coins. A random 14 gives 14 % 9 = 5, the row {0, 5}: five fragments of kind 0.
constexpr Award kDiamondPrizes[] = {
    {kKindCoins, 1000}, {kKindCoins, 1500}, {kKindCoins, 3000}, {kKindDiamonds, 5}, {kKindDiamonds, 10},
    {0, 5}, {1, 50}, {2, 5}, {3, 50},
};

// Fragment kinds 0-3 as the profile's bear and counter.
struct FragmentCounter {
    RoleType bear;
    int kind;
};
// The position is the prize kind, so the order matters: kind 2 adds to Role_VB's counter 2.
constexpr FragmentCounter kFragmentCounters[] = {{Role_QN, 2}, {Role_QN, 3}, {Role_VB, 2}, {Role_VB, 3}};

struct Icon {
    const char* file;
    float scale;
};
// By prize kind 0-5.
constexpr Icon kIcons[] = {
    {"UI/tornvale/ui_denglu/tank_small_sp.png", 0.57f},  {"UI/tornvale/ui_denglu/tank_big_sp.png", 0.57f},
    {"UI/tornvale/ui_denglu/plane_small_sp.png", 0.57f}, {"UI/tornvale/ui_denglu/plane_big_sp.png", 0.57f},
    {"UI/tornvale/ui_denglu/ui_pic_gold0.png", 1.0f},    {"UI/tornvale/ui_denglu/ui_pic_diamond0.png", 1.0f},
};

// The payments' goods ids in the consume log.
constexpr int kCoinDrawGoodsId = 29;
constexpr int kDiamondDrawGoodsId = 30;
constexpr int kRevealTag = 0x5245;  // the reveal timeline on the layout
constexpr const char* kCoinPanel = "ui_get_di";
constexpr const char* kRevealSound = "find_item.mp3";

// One row of a prize table: lrand48() modulo the table's size.
template <std::size_t N>
long roll(const Award (&)[N]) {
    // N comes from the array itself, so an added row is in the draw at once. lrand48() is
    // non-negative, which keeps the result within 0 to N - 1.
    return lrand48() % static_cast<long>(N);
}

// Whatever is not coins or diamonds is taken as a fragment, so the kind must be 0-3 there to stay
// inside the table.
void grant(const Award& award) {
    uiData* profile = uiData::getInstance();
    if (award.m_nKind == kKindCoins)
        profile->alert_coins(award.m_nCount, 0, 0, 0);
    else if (award.m_nKind == kKindDiamonds)
        profile->alert_diamonds(award.m_nCount, 0, 0, 0);
    else
        profile->SetFragment(kFragmentCounters[award.m_nKind].bear, kFragmentCounters[award.m_nKind].kind,
                             award.m_nCount);
}

// The name serves twice, for the row and for the holder inside it: row 3's holder is
// "ui_get_di1_3/ui_get_di1_3".
std::string rowName(int n) { return "ui_get_di1_" + std::to_string(n); }

}  // namespace

CongratulationGet* CongratulationGet::create(bool coinDraw) {
    return engine::createAutoreleased<CongratulationGet>(coinDraw);
}

bool CongratulationGet::init(bool coinDraw) {
    if (!BaseUI::init()) return false;
    setName("CongratulationGet");
    ScreenParts::addModalBackdrop(this, true);
    m_bCoinDraw = coinDraw;
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    // Seeds before JudgeTreasureType rolls; draws made with the again button continue the same
    // sequence.
    srand48(static_cast<long>(engine::Clock::now().seconds));
    m_pCloseBtn = ScreenParts::onButtonEnded(m_pRootNode, "button/Button_1", [this] { BackBtnEvent(); });
    m_pAgainBtn = ScreenParts::onButtonEnded(m_pRootNode, "button/Button_2", [this] { TreasureHuntAgainEvent(); });
    if (m_pAgainBtn) m_pAgainBtn->setScaleChildrenOnPress(true);
    // Comes after the button lookup, since the draw blocks and frees those buttons. A refused
    // payment doesn't fail init: the popup stays, with the prompt shown.
    JudgeTreasureType();
    return true;
}

void CongratulationGet::setButtonsTouchable(bool touchable) {
    if (m_pCloseBtn) m_pCloseBtn->setTouchEnabled(touchable);
    if (m_pAgainBtn) m_pAgainBtn->setTouchEnabled(touchable);
}

void CongratulationGet::JudgeTreasureType() {
    uiData* profile = uiData::getInstance();
    if (m_bCoinDraw) {
        for (int n = 1; n <= kDiamondDrawPrizes; ++n) ScreenParts::setShown(m_pRootNode, rowName(n), false);
        // The negative amount is the payment. A refusal returns before anything is rolled or
        // blocked, so the buttons stay usable.
        if (!profile->alert_coins(-kCoinDrawPrice, kCoinDrawGoodsId, page::kCongratulationGet, ConsumeInfo::kSpend)) {
            uiManager::getInstance()->ShowLayer(page::kShowCastView, prompt::kCoinsShort);
            return;
        }
        setButtonsTouchable(false);
        GetCoinAwardData();
        ShowCoinAward();
        ScreenParts::setShown(m_pRootNode, kCoinPanel, true);
        playReveal(true);
        // Runs on the popup, not on the layout, so the buttons come back even when no reveal could
        // be built. That is why playReveal frees them for the diamond draw alone.
        runAction(engine::Sequence::create(engine::DelayTime::create(kCoinRevealSeconds),
                                           engine::CallFunc::create([this] { setButtonsTouchable(true); })));
        return;
    }
    if (!profile->alert_diamonds(-kDiamondDrawPrice, kDiamondDrawGoodsId, page::kCongratulationGet, ConsumeInfo::kSpend)) {
        uiManager::getInstance()->ShowLayer(page::kShowCastView, prompt::kDiamondsShort);
        return;
    }
    ScreenParts::setShown(m_pRootNode, kCoinPanel, false);
    setButtonsTouchable(false);
    GetDiamondAwardData();
    ShowDiamondAward();
    for (int n = 1; n <= kDiamondDrawPrizes; ++n) ScreenParts::setShown(m_pRootNode, rowName(n), true);
    playReveal(false);
}

void CongratulationGet::playReveal(bool coinDraw) {
    if (!m_pRootNode) {
        // Without the layout there is no reveal to wait for.
        if (!coinDraw) setButtonsTouchable(true);
        return;
    }
    engine::TimelineAction* reveal = engine::LayoutReader::createTimeline(kLayout);
    if (!reveal) {
        if (!coinDraw) setButtonsTouchable(true);
        return;
    }
    // A reveal still running (a coin draw again within its second) would fight the new one.
    m_pRootNode->stopActionByTag(kRevealTag);
    // Lets the next draw find this timeline and stop it.
    reveal->setTag(kRevealTag);
    if (coinDraw) {
        reveal->setFrameEventCallback([this](const engine::FrameEvent& e) { onFrameEventCoin(e); });
    } else {
        reveal->setFrameEventCallback([this](const engine::FrameEvent& e) { onFrameEventDiamond(e); });
        reveal->setLastFrameCallback([this] { setButtonsTouchable(true); });
    }
    reveal->play(0, false);
    m_pRootNode->runAction(reveal);
}

void CongratulationGet::GetCoinAwardData() {
    m_CoinAward = kCoinPrizes[roll(kCoinPrizes)];
    grant(m_CoinAward);
}

void CongratulationGet::GetDiamondAwardData() {
    // Emptied first because ShowDiamondAward reads from the front: leftovers would put the
    // previous draw's prizes on the rows.
    m_vAwards.clear();
    for (int i = 0; i < kDiamondDrawPrizes; ++i) {
        const long index = roll(kDiamondPrizes);
        engine::log("This is award : %d", static_cast<int>(index));
        grant(kDiamondPrizes[index]);
        m_vAwards.push_back(kDiamondPrizes[index]);
    }
}

void CongratulationGet::showIcon(engine::Node* holder, const Award& award, const std::string& spritePath,
                                 const std::string& labelPath) {
    m_pAwardSprite = engine::findChildAs<engine::Sprite>(holder, spritePath);
    const Icon& icon = kIcons[award.m_nKind];
    if (m_pAwardSprite) {
        m_pAwardSprite->setTexture(icon.file);
        // Set on each draw, as the sprite is reused: a fragment at 0.57 may be followed by coins
        // at 1.0.
        m_pAwardSprite->setScale(icon.scale);
    }
    if (engine::Node* label = engine::findChildByPath(holder, labelPath)) uiTool::getInstance()->ShowTextAtlas(label, award.m_nCount);
}

void CongratulationGet::ShowCoinAward() {
    engine::Node* holder = engine::findChildByPath(m_pRootNode, "ui_get_di/ui_get_di1_1_4");
    if (holder) showIcon(holder, m_CoinAward, "Sprite_3", "AtlasLabel_1_3");
}

void CongratulationGet::ShowDiamondAward() {
    // Rows count from 1 and prizes from 0, so row 1 shows m_vAwards[0]. The label's name carries
    // the row number, the sprite's doesn't.
    for (int n = 1; n <= kDiamondDrawPrizes && n <= static_cast<int>(m_vAwards.size()); ++n) {
        const std::string row = rowName(n);
        engine::Node* holder = engine::findChildByPath(m_pRootNode, row + "/" + row);
        if (holder) showIcon(holder, m_vAwards[n - 1], "sprite", "AtlasLabel_" + std::to_string(n));
    }
}

// Both draws play the same layout's timeline, so the event name tells them apart: "effect2" sounds
// for coins, "effect" for diamonds.
void CongratulationGet::onFrameEventCoin(const engine::FrameEvent& frame) {
    if (frame.name == "effect2") ScreenParts::playSound(kRevealSound);
}

void CongratulationGet::onFrameEventDiamond(const engine::FrameEvent& frame) {
    if (frame.name == "effect") ScreenParts::playSound(kRevealSound);
}

void CongratulationGet::BackBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    removeFromParent();  // may release the screen
}

// Charges the price again, through the same path as the first draw.
void CongratulationGet::TreasureHuntAgainEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    JudgeTreasureType();
}
