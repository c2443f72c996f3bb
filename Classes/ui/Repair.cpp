/*
 * Sells a full repair of one vehicle and shows its durability as a number and bar that climb frame
 * by frame. init reads the vehicle's record and starts the update, which raises the shown value to
 * a target and then stops itself; a paid repair raises record and target together and starts it
 * again. The price is not stored but worked out from the record whenever it is needed, so a press
 * charges for the durability the profile holds at that moment.
 */
#include "ui/Repair.h"

#include <algorithm>

#include "shell/GameWorld.h"
#include "shell/HeroTableRow.h"
#include "level/Test.h"
#include "shell/Tools.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "ui/ScreenParts.h"
#include "ui/VehicleTrade.h"
#include "profile/uiData.h"
#include "shell/ConsumeInfo.h"
#include "ui/uiManager.h"

namespace {

// Price of a destroyed vehicle, then of each band up to that many fifths of the maximum; below
// the maximum after the last band, the last price.
constexpr int kDestroyedPrice = 3000;
// One price step: fifths is its upper edge, inclusive, and price is in coins.
struct Band {
    int fifths;
    int price;
};
// Must stay in rising order, because priceOf takes the first band that fits. With a maximum of
// 1000, a durability of 200 costs 2500, 201 costs 2000, 800 costs 1000, and 801 to 999 fit no band
// and cost kWornPrice.
constexpr Band kBands[] = {{1, 2500}, {2, 2000}, {3, 1500}, {4, 1000}};
constexpr int kWornPrice = 500;

// The count-up moves a hundredth of the full value a frame, at least one.
constexpr float kStepShare = 0.01f;
// Where the bar stands until the first count step overwrites it.
constexpr float kBuiltPercent = 1.f;

// The full-durability tip: its home and where it rises to (points, in its parent), seconds.
constexpr float kTipX = 432.f, kTipHomeY = 257.f, kTipTopY = 330.f;
constexpr float kTipRiseSeconds = 0.5f, kTipHoldSeconds = 0.5f;

constexpr const char* kPriceWidgets[] = {"wenzi/BitmapFontLabel_3_1", "wenzi/AtlasLabel_3", "wenzi/BitmapFontLabel_3_1_0"};
constexpr const char* kFullMark = "wenzi/bloodfull";
constexpr const char* kTip = "all_tips_di_1";

// The price by durability c against the maximum m.
int priceOf(long long c, long long m) {
    // Tested first, because 0 would also fit the first band and cost 2500 instead of 3000.
    if (c == 0) return kDestroyedPrice;
    // Multiplying the durability by 5 avoids the rounding of a divided maximum, and long long
    // gives the product room. With a maximum of 101, 20 gives 100 and fits the first band, while
    // 21 gives 105 and falls into the second.
    for (const Band& b : kBands)
        if (5 * c <= b.fifths * m) return b.price;
    // A durability at or above the maximum costs 0, which RepairBtnEvent takes as nothing to
    // repair.
    return c < m ? kWornPrice : 0;
}

// The vehicle the bear has selected now, which need not be the one this screen repairs. It feeds
// only the log lines in GetRepairCast, not the price.
RoleData& currentRecord(RoleType bear) {
    const uiData* profile = uiData::getInstance();
    return VehicleTrade::record(bear, bear == Role_QN ? profile->m_nCurRoleIndex : profile->m_nCurPetIndex);
}

}  // namespace

Repair* Repair::create(RoleType bear, int vehicle) { return engine::createAutoreleased<Repair>(bear, vehicle); }

Repair::~Repair() {
    // The update is dropped only while a director still exists, so a screen destroyed after it
    // does not reach for the scheduler.
    if (engine::Director::peekInstance()) unscheduleUpdate();
}

engine::Node* Repair::node(const char* path) const {
    return m_pRootNode ? engine::findChildByPath(m_pRootNode, path) : nullptr;
}

bool Repair::init(RoleType bear, int vehicle) {
    if (!BaseUI::init()) return false;
    setName("Repair");
    m_eRoleType = bear;
    // The records hold five vehicles: another index is the caller's fault, kept in range.
    m_nVehicleIndex = std::clamp(vehicle, 0, uiData::kVehicleCount - 1);
    if (vehicle != m_nVehicleIndex) engine::log("Repair: vehicle %d out of range 0-4, using %d", vehicle, m_nVehicleIndex);
    ScreenParts::addModalBackdrop(this, true);
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    ScreenParts::setShown(m_pRootNode, kTip, false);
    if (engine::Button* repair = ScreenParts::bindTouch(m_pRootNode, "button/Button_2", this, &Repair::RepairBtnEvent))
        repair->setScaleChildrenOnPress(true);
    ScreenParts::bindTouch(m_pRootNode, "button/Button_1", this, &Repair::BackBtnEvent);
    if (m_pRootNode) {
        m_pDurableBar = engine::findChildAs<engine::LoadingBar>(m_pRootNode, "wenzi/LoadingBar_1");
        m_pDurableLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "wenzi/AtlasLabel_1");
    }
    if (m_pDurableBar) m_pDurableBar->setPercent(kBuiltPercent);
    ScreenParts::setShown(m_pRootNode, kFullMark, false);
    // Has to run before the first count step: with the target still 0, that step would end the
    // count at once.
    initHeroProperties();
    ShowCaseNum();
    scheduleUpdate();
    // Called for what it does to the widgets; the returned price is not needed here.
    GetRepairCast();
    return true;
}

void Repair::initHeroProperties() {
    const char* key = m_eRoleType == Role_QN ? Test::QN[m_nVehicleIndex] : Test::VB[m_nVehicleIndex];
    const RoleData& r = VehicleTrade::record(m_eRoleType, m_nVehicleIndex);
    m_nTargetHp = r.m_nHp;
    std::map<std::string, float> row;
    const auto& table = GameWorld::shared()->m_HeroInfo;
    // A key that is not in the table leaves the row empty instead of stopping the screen.
    if (auto it = table.find(key); it != table.end()) row = it->second;
    const float full = herotable::tableValue(row, "base_hp") + static_cast<float>(r.m_nLevel) * herotable::tableValue(row, "hp_add");
    // The cast cuts off the fraction: base_hp 500 and hp_add 20.5 at level 3 give 561.5, shown as
    // 561.
    m_nFullHp = static_cast<int>(full);
    if (auto* label = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "wenzi/AtlasLabel_2"))
        label->setString(Tools::stringWithFormat("%d", m_nFullHp));
}

int Repair::GetRepairCast() {
    engine::log("%f", 0.2 * currentRecord(Role_QN).m_nHp);
    // The price widgets are switched on first and off again below for a full vehicle, so the
    // result does not depend on what an earlier call left showing.
    for (const char* path : kPriceWidgets) ScreenParts::setShown(m_pRootNode, path, true);
    ScreenParts::setShown(m_pRootNode, kFullMark, false);
    const RoleData& r = VehicleTrade::record(m_eRoleType, m_nVehicleIndex);
    const int price = priceOf(r.m_nHp, r.m_nMaxHp);
    if (price == kBands[0].price && m_eRoleType == Role_VB) engine::log("%d", currentRecord(Role_VB).m_nMaxHp / 5);
    if (r.m_nHp == r.m_nMaxHp) {
        for (const char* path : kPriceWidgets) ScreenParts::setShown(m_pRootNode, path, false);
        ScreenParts::setShown(m_pRootNode, kFullMark, true);
    }
    return price;
}

// Called once, from init. After a paid repair the number needs no rewrite, because GetRepairCast
// hides this label for a full vehicle.
void Repair::ShowCaseNum() {
    const RoleData& r = VehicleTrade::record(m_eRoleType, m_nVehicleIndex);
    if (auto* label = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "wenzi/AtlasLabel_3"))
        label->setString(Tools::stringWithFormat("%d", priceOf(r.m_nHp, r.m_nMaxHp)));
}

void Repair::update(float) {
    // A full value below 100 would give a step of 0 and a count that never ends.
    const int step = std::max(1, static_cast<int>(static_cast<float>(m_nFullHp) * kStepShare));
    // Capped so that the last step lands on the target. With a full value of 950 the step is 9: a
    // target of 700 stands at 693 after 77 steps and is reached on the 78th.
    m_nShownHp = std::min(m_nShownHp + step, m_nTargetHp);
    if (m_pDurableLabel) m_pDurableLabel->setString(Tools::stringWithFormat("%d", m_nShownHp));
    if (m_pDurableBar) m_pDurableBar->setPercent(static_cast<float>(VehicleTrade::percentOf(m_nShownHp, m_nFullHp)));
    if (m_nShownHp >= m_nTargetHp) unscheduleUpdate();
}

void Repair::ShowFullDurable() { ScreenParts::setShown(m_pRootNode, kTip, true); }

void Repair::HideFullDurable() {
    engine::Node* tip = node(kTip);
    if (!tip) return;
    tip->setVisible(false);
    // Put back so that the next showing rises from the same place.
    tip->setPosition(engine::Vec2(kTipX, kTipHomeY));
}

void Repair::RepairBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    const int price = GetRepairCast();
    if (price > 0) {
        const int goodsId = m_eRoleType == Role_QN ? uiData::QN_Repair_goodsID[m_nVehicleIndex]
                                                   : uiData::VB_Repair_goodsID[m_nVehicleIndex];
        uiData* profile = uiData::getInstance();
        // The amount is negative because it is a spend. The record is filled only when this
        // returns true; a refusal leaves durability and target alone and opens the coin prompt.
        if (profile->alert_coins(-price, goodsId, page::kRepair, ConsumeInfo::kSpend)) {
            RoleData& r = VehicleTrade::record(m_eRoleType, m_nVehicleIndex);
            r.m_nHp = r.m_nMaxHp;
            // Counted on from where it stands, only now that the coins are taken.
            m_nTargetHp = r.m_nMaxHp;
            // The update took itself off the schedule when the last count ended, so it has to be
            // started again.
            scheduleUpdate();
        } else {
            uiManager::getInstance()->ShowLayer(page::kShowCastView, prompt::kCoinsShort, "", nullptr);
        }
        profile->save();
    } else if (engine::Node* tip = node(kTip)) {
        // Ends a tip still playing from an earlier press; otherwise its closing step would hide
        // the tip in the middle of the new run.
        tip->stopAllActions();
        tip->runAction(engine::Sequence::create(
            engine::CallFunc::create([this] { ShowFullDurable(); }),
            engine::MoveTo::create(kTipRiseSeconds, engine::Vec2(kTipX, kTipTopY)),
            engine::DelayTime::create(kTipHoldSeconds),
            engine::CallFunc::create([this] { HideFullDurable(); })));
    }
    // Done after either branch, so a vehicle just filled swaps its price for the full mark at
    // once, before the count-up arrives.
    GetRepairCast();
}

void Repair::BackBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    removeFromParent();  // may release the screen
}

void Repair::onBackKeyPressed() { removeFromParent(); }
