/*
 * Runs the hub where the player looks through five vehicles for each of two bears, buys, upgrades
 * or repairs them and starts toward the chapter map. init() binds the buttons, notes the models'
 * home positions and registers the profile callbacks; each onEnter() takes the selection from the
 * profile and resets the view. The flag m_bShowRole and the index of the side in view steer what
 * is shown and traded, while update() keeps the power, level and energy labels current. Prices
 * come from VehicleTrade and looks from VehicleLook. The screen is removed on leaving but kept by
 * the manager, so an entry must undo slides that were cut short. The selection goes back to the
 * profile only in goToChapterMap().
 */
#include "ui/SelectRole.h"

#include <cstdlib>

#include "shell/GameWorld.h"
#include "shell/MusicHelper.h"
#include "shell/Tools.h"
#include "actors/VehicleLook.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/app/Director.h"
#include "engine/app/Touch.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/TextAtlas.h"
#include "ui/ScreenParts.h"
#include "ui/VehicleTrade.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"
#include "ui/uiTool.h"

namespace {

// The share of returns from a level that see the forced coin video offer.
constexpr double kCoinOfferChance = 0.3;

// Caption indices of uiTool::SetShowButton.
constexpr int kCaptionUpgrade = 3;
constexpr int kCaptionBuy = 4;

// The power label moves toward its target by at most this much a frame.
constexpr int kPowerStep = 111;

// The carousel's slides (points, seconds).
constexpr float kLeaveDistance = 445.f;
constexpr float kLeaveSeconds = 0.3f;
// The newcomer waits 0.2 s and slides for 0.3 s, so it sets off 0.1 s before the old model is gone
// and a whole step lasts about 0.5 s.
constexpr float kComeDelaySeconds = 0.2f;
constexpr float kComeDistance = 407.f;
constexpr float kComeSeconds = 0.3f;
// Running counters: previous adds 4, next adds 1; the shown vehicle is the counter % 5.
constexpr int kPreviousStep = 4;
constexpr int kNextStep = 1;

// A touch that ends more than this far across (points) is a swipe.
constexpr float kSwipePoints = 10.f;

// The slides' action tag: a side switch stops them and leaves the models' timelines.
constexpr int kSlideTag = 0x51DE;

// The tag sits on the whole sequence, so stopping by tag also drops the steps that have not run
// yet, such as a delayed show.
void runSlide(engine::Node* model, engine::Action* slide) {
    slide->setTag(kSlideTag);
    model->runAction(slide);
}

// The full-energy tip's rise (points, seconds).
constexpr float kTipRise = 115.f;
constexpr float kTipSeconds = 0.5f;

// The free-diamond video's reward.
constexpr int kVideoDiamonds = 10;

// Diamond spends log page 5 for the first bear's vehicles, 6 for the second's, kind 1.
constexpr int kSpendPage[2] = {page::kSelectRole, page::kSelectRoleSecondSide};

// Icon scales of a fragment price: the buy panel's, the strip's.
constexpr float kPanelFragmentScale = 0.5f;
constexpr float kStripFragmentScale = 0.4f;

// The two buy strips, by bear.
struct Strip {
    const char* strip;
    const char* confirm;
    // The label and both pictures are looked up under the confirm button, which itself is a child
    // of the strip.
    const char* priceLabel;
    const char* priceIcon;
    const char* diamondPicture;
    const char* cancel;
    bool onPriceIcon[5];  // by vehicle: the price sits on the price icon, else the diamond picture
};
// The order must match bearSlot(). The flags differ for vehicle 2: the first bear's price sits on
// the price icon, the second's on the diamond picture.
constexpr Strip kStrips[2] = {
    {"qn_tiao", "Button_7", "AtlasLabel_25", "ui_buy_yuan_80", "ui_pic_diamond0_82", "btn_suanle_51",
     {false, false, true, true, true}},
    {"vk_tiao", "Button_7_9", "AtlasLabel_25_27", "ui_buy_yuan_80_90", "ui_pic_diamond0_82_94", "btn_suanle_51_88",
     {false, false, false, true, true}},
};

// The button area.
constexpr const char* kBuyPanel = "ProjectNode_2";
constexpr const char* kBuyPriceLabel = "ProjectNode_2/Button_9/goumai/AtlasLabel_64";
constexpr const char* kBuyPriceIcon = "ProjectNode_2/Button_9/goumai/ui_buy_yuan_383";
constexpr const char* kUpgradeGroup = "button/ProjectNode_1";
constexpr const char* kRepairButton = "button/Button_2_0";
constexpr const char* kFragmentCounter = "button/suipian";

// Looping timelines besides the models' (node, file).
struct Timeline {
    const char* node;
    const char* file;
};
constexpr Timeline kTimelines[] = {
    {"ProjectNode_2", "dh_green_button.csb"},
    {"guangquan", "guangquan.csb"},
    {"donghua/xunbao", "dh_button_xunbao.csb"},
    {"donghua/jiantou2", "button_huangjiantou.csb"},
    {"donghua/jiantou1", "button_huangjiantou.csb"},
    {"juese/ProjectNode_4_1_1/Panel_1/ProjectNode_1", "weiyan.csb"},
    {"juese/ProjectNode_16_6_6/weilai_2/ProjectNode_1", "weiyan.csb"},
    {"juese/ProjectNode_16_6_6/weilai_2/ProjectNode_2", "weiyan.csb"},
    {"juese/ProjectNode_17_7_7/xingji_2/ProjectNode_1", "weiyan.csb"},
    {"juese/ProjectNode_19_9_9/zhenchaji_2/ProjectNode_1", "qn_zcj_lxj.csb"},
    {"juese/ProjectNode_20_10_10/Panel_1/ProjectNode_2", "weiyan.csb"},
    {"juese/ProjectNode_20_10_10/Panel_1/ProjectNode_3", "weiyan.csb"},
    {"button/ProjectNode_1", "dh_green_button.csb"},
};

// Played by ShowRole() when the vehicle coming in has more power than the label shows.
constexpr const char* kRedArrow = "zhanli/ProjectNode_20";
constexpr const char* kRedArrowFile = "dh_red_jiantou.csb";
constexpr const char* kFingerFile = "teach_shouzhi.csb";
constexpr const char* kVideoButtonFile = "btn_freeD.csb";

constexpr RoleType kBearsInOrder[2] = {Role_QN, Role_VB};

// Gives the index for the tables kept by bear (kStrips, kSpendPage, m_ModelHome, m_nStripIndex); a
// role other than Role_QN falls in slot 1.
int bearSlot(RoleType bear) { return bear == Role_QN ? 0 : 1; }

// Gives the first of the bear's records inside the profile itself. There is no index check here,
// so callers must stay within 0-4.
RoleData* records(RoleType bear) {
    uiData* profile = uiData::getInstance();
    return bear == Role_QN ? profile->m_RoleInfo : profile->m_PetInfo;
}

// The range is tested before the record is read, so an index of -1 simply counts as not owned.
bool isOwned(RoleType bear, int index) {
    return index >= 0 && index < VehicleLook::kVehicleCount && records(bear)[index].m_bHave;
}

// Labels come from lookups that may fail, so a null one is skipped here instead of at each call.
void setNumber(engine::TextAtlas* label, int value) {
    if (label) label->setString(Tools::stringWithFormat("%d", value));
}

void setPicture(engine::Sprite* sprite, const char* picture, float scale) {
    if (!sprite) return;
    sprite->setTexture(picture);
    sprite->setScale(scale);
}

// The decimal number a label shows; 0 for none.
int shownNumber(const engine::TextAtlas* label) {
    // strtol stops at the first character that is no digit, and an empty text gives 0.
    return label ? static_cast<int>(std::strtol(label->getString().c_str(), nullptr, 10)) : 0;
}

}  // namespace

SelectRole* SelectRole::create() { return engine::createAutoreleased<SelectRole>(); }

SelectRole::~SelectRole() {
    // Asking for the director would make a new one when the run's is gone already.
    if (engine::Director::peekInstance()) unscheduleUpdate();
    // Both callbacks capture this screen, so they must leave the profile before the screen is
    // gone; otherwise the next change of coins or fragments would call into a dead object.
    uiData* profile = uiData::getInstance();
    profile->removeCallback(m_nCoinCallbackID);
    profile->removeFragmentCallback(m_nFragmentCallbackID);
}

// Stays null when the layout did not load, which lets callers test one result instead of root and
// node apart.
engine::Node* SelectRole::node(const std::string& path) const {
    return m_pRootNode ? engine::findChildByPath(m_pRootNode, path) : nullptr;
}

engine::Button* SelectRole::bindButton(const std::string& path,
                                       void (SelectRole::*handler)(engine::Ref*, engine::Widget::TouchEventType)) {
    if (!m_pRootNode) return nullptr;
    auto* button = engine::findChildAs<engine::Button>(m_pRootNode, path);
    if (!button) return nullptr;
    // Every event type is passed on, so each handler has to pick out ENDED itself.
    button->addTouchEventListener(
        [this, handler](engine::Ref* sender, engine::Widget::TouchEventType type) { (this->*handler)(sender, type); });
    return button;
}

bool SelectRole::init() {
    if (!BaseUI::init()) return false;
    setName("SelectRole");
    // The root may be null when the layout cannot be read. init() still succeeds then, and the
    // later steps check the root or the nodes they get.
    m_pRootNode = ScreenParts::addLayout(this, kLayout);

    m_pExitBtn = bindButton("exit", &SelectRole::BackBtnEvent);
    m_pLeftBtn = bindButton("donghua/jiantou1/Button_1", &SelectRole::LeftBtnEvent);
    m_pRightBtn = bindButton("donghua/jiantou2/Button_1", &SelectRole::RightBtnEvent);
    m_pStartBtn = bindButton("kaishi", &SelectRole::StartBtnEvent);
    bindButton("button/ProjectNode_1/Button_9", &SelectRole::UpLvBtnEvent);
    uiTool::getInstance();
    uiTool::SetShowButton(node(kUpgradeGroup), kCaptionUpgrade);
    if (engine::Button* repair = bindButton(kRepairButton, &SelectRole::RepairBtnEvent))
        repair->setScaleChildrenOnPress(true);
    bindButton("donghua/xunbao/Button_3", &SelectRole::TreasureHuntBtnEvent);
    bindButton("Panel_1/CoinBtn", &SelectRole::ShopBtn2Event);
    bindButton("Panel_1/StrengthBtn", &SelectRole::ShopBtn1Event);
    bindButton("ProjectNode_2/Button_9", &SelectRole::BuyRoleBtnEvent);
    uiTool::getInstance();
    uiTool::SetShowButton(node(kBuyPanel), kCaptionBuy);
    bindButton("vk_tiao/btn_suanle_51_88", &SelectRole::GiveUpBuyVBBtnEvent);
    bindButton("vk_tiao/Button_7_9", &SelectRole::BuyVBNextStartBtnEvent);
    bindButton("qn_tiao/btn_suanle_51", &SelectRole::GiveUpBuyQNBtnEvent);
    bindButton("qn_tiao/Button_7", &SelectRole::BuyQNNextStartBtnEvent);
    if (engine::Button* video = bindButton("ProjectNode_4/Button_1", &SelectRole::OnADPressed)) {
        uiTool::getInstance();
        uiTool::playTimeLineAni(video, kVideoButtonFile);
    }

    // Swipes: every touch no widget above takes, and it goes on to what lies below.
    setSwallowsTouches(false);
    // Touches on the screen itself reach onTouchBegan() and onTouchEnded(), where a swipe steps
    // the carousel.
    setTouchEnabled(true);

    if (m_pRootNode) {
        m_pCoinLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "Panel_1/AtlasLabel_2");
        m_pDiamondLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "Panel_1/AtlasLabel_4");
        m_pEnergyLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "Panel_1/AtlasLabel_1");
        m_pTeachFinger = engine::findChildByPath(m_pRootNode, "teach_finger");
    }
    if (m_pTeachFinger) m_pTeachFinger->setVisible(true);
    // Home positions are noted once, before the first slide can move a model. Noted later, a model
    // caught halfway would get a wrong home, and settleModels() would put it there.
    for (RoleType bear : kBearsInOrder)
        for (int i = 0; i < VehicleLook::kVehicleCount; ++i)
            if (engine::Node* model = node(std::string("juese/") + VehicleLook::get(bear, i)->model))
                m_ModelHome[bearSlot(bear)][i] = model->getPosition();
    if (engine::Node* tip = node("ShowStrength")) m_TipHome = tip->getPosition();

    uiData* profile = uiData::getInstance();
    SelectChangeCoinsAndDiamond();
    // The labels are filled by hand first, since the callback only reports later changes. The id
    // is kept for the destructor.
    m_nCoinCallbackID = profile->addCallback([this] { SelectChangeCoinsAndDiamond(); });
    ShowFragmentNum();
    m_nFragmentCallbackID = profile->addFragmentCallback([this] { ShowFragmentNum(); });
    engine::log("%d", m_nCoinCallbackID);
    return true;
}

void SelectRole::onEnter() {
    BaseUI::onEnter();
    uiData* profile = uiData::getInstance();
    // Index and counter start equal; the counter then only grows until the next entry. The
    // selection must be 0-4, because shownLevel() reads the record without a range check.
    m_nRoleIndex = m_nRoleCounter = profile->m_nCurRoleIndex;
    m_nPetIndex = m_nPetCounter = profile->m_nCurPetIndex;
    m_bShowRole = profile->m_bSelectRole;

    // A slide cut short by leaving (start late in a step) stopped where it was: its end step,
    // which turns the exit and arrow buttons back on, never ran. Every entry starts clean, the
    // models' timelines too (started again below).
    forEachModel([](engine::Node* model, const engine::Vec2&) { model->stopAllActions(); });
    // Puts the models back home, hides them and turns the four step buttons on again, which the
    // stopped slides can no longer do.
    settleModels();

    // The order matters: the timelines restart after the stop above, setPanelNodeShow() hides
    // everything and reads the dot positions, and only then does initShowRole() reveal one vehicle
    // and move the marker. initShowData() sets the power at once, so update() has nothing to count
    // up on entry.
    SelectRoleAnimate();
    setPanelNodeShow();
    initShowRole(m_pRootNode, profile->m_bSelectRole ? m_nRoleIndex : m_nPetIndex);
    initShowData();
    setTouchEnabled(true);
    ShowTeachPlayer();
    scheduleUpdate();

    // Coming from this page brings the diamond offer each time; any other way in leaves the coin
    // offer to chance and uses up one random number.
    if (m_nPreLayer == page::kHubFromPage5) {
        uiManager::getInstance()->ShowLayer(page::kUIForceAD, offer::kDiamonds, "", nullptr);
    } else {
        // The game's random source, which the host's seed fixes.
        const double draw = static_cast<double>(lrand48()) / 2147483648.0;
        // lrand48() gives 0 to 2147483647, so the draw is at least 0 and below 1. A raw 429496730
        // gives about 0.2 and shows the offer; 1073741824 gives 0.5 and does not.
        if (draw < kCoinOfferChance) uiManager::getInstance()->ShowLayer(page::kUIForceAD, offer::kCoins, "", nullptr);
    }
}

void SelectRole::onExit() { BaseUI::onExit(); }

// The label's own text is the state of the count: each frame reads it back, moves it toward the
// target and writes it again.
void SelectRole::update(float) {
    const int target = shownPower();
    const int shown = shownNumber(m_pFightLabel);
    if (target < shown)
        setNumber(m_pFightLabel, target + kPowerStep < shown ? shown - kPowerStep : target);
    else if (target > shown)
        setNumber(m_pFightLabel, target - kPowerStep > shown ? shown + kPowerStep : target);
    // Written again each frame, so a level gained on another screen appears without any message to
    // this one.
    if (m_pLevelLabel) m_pLevelLabel->setString(Tools::stringWithFormat("%d / 20", shownLevel()));
    setNumber(m_pEnergyLabel, uiData::getInstance()->getm_nCurEnergy());
}

int SelectRole::shownLevel() const { return records(shownBear())[shownIndex()].m_nLevel; }

// Worked out anew from bear, vehicle and level at each call, so a step, a side switch or an
// upgrade moves the target by itself.
int SelectRole::shownPower() const {
    return uiData::getInstance()->getRoleFight(shownBear(), shownIndex(), shownLevel());
}

// --- the scene entry's steps ---

void SelectRole::SelectRoleAnimate() {
    uiTool::getInstance();
    // onEnter() has just stopped all actions on the models, so their timelines must be started
    // again on each entry.
    for (const Timeline& t : kTimelines) uiTool::playTimeLineAni(node(t.node), t.file);
    for (RoleType bear : kBearsInOrder)
        for (int i = 0; i < VehicleLook::kVehicleCount; ++i) {
            const VehicleLook* look = VehicleLook::get(bear, i);
            uiTool::playTimeLineAni(node(std::string("juese/") + look->model), look->modelTimeline);
        }
}

// Brings the layout to a blank state in which no panel, model or strip shows; initShowRole() then
// reveals the one vehicle in view.
void SelectRole::setPanelNodeShow() {
    for (RoleType bear : kBearsInOrder)
        for (int i = 0; i < VehicleLook::kVehicleCount; ++i) {
            const VehicleLook* look = VehicleLook::get(bear, i);
            ScreenParts::setShown(m_pRootNode, std::string("abs/") + look->panel, false);
            ScreenParts::setShown(m_pRootNode, std::string("juese/") + look->model, false);
        }
    for (const Strip& s : kStrips) ScreenParts::setShown(m_pRootNode, s.strip, false);
    // -1 means that no strip is waiting for an answer.
    m_nStripIndex[0] = m_nStripIndex[1] = -1;
    // Leaving during the tip's rise stopped it up there, before its step back down.
    if (engine::Node* tip = node("ShowStrength")) {
        // The actions stop before the position is set. A rise still running would otherwise go on
        // from home, and its last step would take off another 115 points.
        tip->stopAllActions();
        tip->setPosition(m_TipHome);
        tip->setVisible(false);
    }
    // The dots are named 1 to 5 and the array runs 0 to 4, so vehicle 0 belongs to "ui_car_dian1".
    // The marker that moves between them is a node of its own.
    for (int i = 0; i < 5; ++i)
        if (engine::Node* dot = node(Tools::stringWithFormat("dian/ui_car_dian%d", i + 1)))
            m_pPanelPointPos[i] = dot->getPosition();
    m_pPanelPoint = node("dian/ui_car_dian2_5");
    if (!m_pRootNode) return;
    m_pFragmentIcon = engine::findChildAs<engine::Sprite>(m_pRootNode, "button/suipian/plane_small_sp_17");
    m_pFragmentLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "button/suipian/AtlasLabel_5");
}

void SelectRole::initShowData() {
    if (m_pRootNode) m_pFightLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "zhanli/AtlasLabel_3");
    // Jumps straight to the power of the vehicle in view, without the count.
    setNumber(m_pFightLabel, shownPower());
}

// Runs at init and whenever the profile reports a change of fragments. A vehicle without a
// fragment price leaves the counter's text alone.
void SelectRole::ShowFragmentNum() {
    const RoleType bear = shownBear();
    if (const VehicleTrade::FragmentPrice* price = VehicleTrade::fragmentPrice(shownIndex()))
        if (m_pFragmentLabel)
            m_pFragmentLabel->setString(Tools::stringWithFormat(
                "%d/%d", uiData::getInstance()->getFragment(bear, price->kind), price->count));
    // A new count can reach the price, which turns the buy panel from diamonds to fragments, so
    // the button area is worked out again.
    setBuyRoleBtnShow();
}

void SelectRole::SelectChangeCoinsAndDiamond() {
    setNumber(m_pCoinLabel, uiData::getInstance()->getCoins());
    setNumber(m_pDiamondLabel, uiData::getInstance()->getDiamond());
}

// --- the carousel ---

void SelectRole::stepCarousel(bool next) {
    // The exit, arrow and start buttons stay off during the slide; the end of NextCome() turns
    // them on again.
    setStepButtonsEnabled(false);
    // Must be set before HideRole() and ShowRole(), since both slides take their direction from
    // it.
    m_bSlideNext = next;
    // Adding 4 is one step back modulo 5 and keeps the counter from going negative: from 0,
    // previous gives 4 and then 8 % 5 = 3, while next gives 1.
    const int step = next ? kNextStep : kPreviousStep;
    if (m_bShowRole) {
        // The old vehicle is hidden before the index changes. ShowRole() comes after the change,
        // because the button area and the power read the current index.
        HideRole(m_pRootNode, m_nRoleIndex);
        m_nRoleCounter += step;
        m_nRoleIndex = m_nRoleCounter % VehicleLook::kVehicleCount;
        ShowRole(m_pRootNode, m_nRoleIndex);
    } else {
        HideRole(m_pRootNode, m_nPetIndex);
        m_nPetCounter += step;
        m_nPetIndex = m_nPetCounter % VehicleLook::kVehicleCount;
        ShowRole(m_pRootNode, m_nPetIndex);
    }
}

// Visits the models of both bears with their noted homes; a model that the layout lacks is
// skipped.
void SelectRole::forEachModel(const std::function<void(engine::Node*, const engine::Vec2&)>& visit) {
    for (RoleType bear : kBearsInOrder)
        for (int i = 0; i < VehicleLook::kVehicleCount; ++i)
            if (engine::Node* model = node(std::string("juese/") + VehicleLook::get(bear, i)->model))
                visit(model, m_ModelHome[bearSlot(bear)][i]);
}

// A model can carry more than one slide after quick steps, hence the loop over the tag. Stopping a
// slide also drops its last step, so the buttons are turned on here.
void SelectRole::settleModels() {
    forEachModel([](engine::Node* model, const engine::Vec2& home) {
        while (model->getActionByTag(kSlideTag)) model->stopActionByTag(kSlideTag);
        model->setPosition(home);
        model->setVisible(false);
    });
    setStepButtonsEnabled(true);
}

void SelectRole::switchSide(bool firstBear) {
    // Two quick steps leave a delayed show pending: it would reveal a model of the side left.
    settleModels();
    // Must run while m_bShowRole still names the old side, or the wrong bear's panel would be
    // hidden and the old one would stay on screen.
    initHideRole(m_pRootNode, shownIndex());
    m_bShowRole = firstBear;
    initShowRole(m_pRootNode, shownIndex());
}

// The panel goes at once, while the model slides out and is hidden by the end of LastLeave(). An
// unknown vehicle changes nothing.
void SelectRole::HideRole(engine::Node* root, int index) {
    const VehicleLook* look = VehicleLook::get(shownBear(), index);
    if (!look || !root) return;
    ScreenParts::setShown(root, std::string("abs/") + look->panel, false);
    if (engine::Node* model = engine::findChildByPath(root, std::string("juese/") + look->model)) LastLeave(model);
}

// Brings a vehicle in after a carousel step: its panel appears at once and its model slides in
// after a delay. The entry and a side switch use initShowRole(), which has no slide.
void SelectRole::ShowRole(engine::Node* root, int index) {
    const VehicleLook* look = VehicleLook::get(shownBear(), index);
    if (!look || !root) return;
    setBuyRoleBtnShow();
    const std::string panel = std::string("abs/") + look->panel;
    ScreenParts::setShown(root, panel, true);
    if (engine::Node* model = engine::findChildByPath(root, std::string("juese/") + look->model)) NextCome(model);
    // Each panel has its own level label, and update() writes to this pointer every frame, so it
    // must follow the vehicle in view.
    m_pLevelLabel = engine::findChildAs<engine::TextAtlas>(root, panel + "/AtlasLabel");
    playRoleEffect(look->voice);
    if (m_pLevelLabel) m_pLevelLabel->setString(Tools::stringWithFormat("%d / 20", records(shownBear())[index].m_nLevel));
    setPanelPoint(index);
    // The label still holds the number of the previous vehicle. With 900 there and a new power of
    // 1200 the arrow plays while update() counts up; with 1500 it does not.
    if (shownNumber(m_pFightLabel) < shownPower()) {
        uiTool::getInstance();
        uiTool::RolePlayAni(engine::findChildByPath(root, kRedArrow), kRedArrowFile);
    }
}

void SelectRole::initShowRole(engine::Node* root, int index) {
    const VehicleLook* look = VehicleLook::get(shownBear(), index);
    if (!look || !root) return;
    if (!m_bShowRole) setPageID(page::kSelectRoleSecondSide);
    // The two title pictures exclude each other, one for each bear.
    ScreenParts::setShown(root, "top/ui_car_qn_3", m_bShowRole);
    ScreenParts::setShown(root, "top/ui_car_vb_1", !m_bShowRole);
    setBuyRoleBtnShow();
    const std::string panel = std::string("abs/") + look->panel;
    ScreenParts::setShown(root, panel, true);
    ScreenParts::setShown(root, std::string("juese/") + look->model, true);
    m_pLevelLabel = engine::findChildAs<engine::TextAtlas>(root, panel + "/AtlasLabel");
    playRoleEffect(look->voice);
    if (m_pLevelLabel) m_pLevelLabel->setString(Tools::stringWithFormat("%d / 20", records(shownBear())[index].m_nLevel));
    setPanelPoint(index);
}

// Hides without a slide, since on a side switch the next model is shown in place at once.
void SelectRole::initHideRole(engine::Node* root, int index) {
    const VehicleLook* look = VehicleLook::get(shownBear(), index);
    if (!look || !root) return;
    ScreenParts::setShown(root, std::string("abs/") + look->panel, false);
    ScreenParts::setShown(root, std::string("juese/") + look->model, false);
}

void SelectRole::NextCome(engine::Node* model) {
    if (!model) return;
    const float side = m_bSlideNext ? 1.f : -1.f;
    // The moves add up to zero: for next, the model jumps 407 points right of home and slides 407
    // back left. Both are relative, so the model must be at home when this starts.
    runSlide(model, engine::Sequence::create(
        engine::DelayTime::create(kComeDelaySeconds),
        engine::CallFunc::create([model] { model->setVisible(true); }),
        engine::MoveBy::create(0.f, engine::Vec2(side * kComeDistance, 0.f)),
        engine::MoveBy::create(kComeSeconds, engine::Vec2(-side * kComeDistance, 0.f)),
        engine::CallFunc::create([this] { setStepButtonsEnabled(true); })));
}

// The mirror of NextCome(): for next, the model slides 445 points left, is hidden, and then jumps
// 445 right to stand at home, unseen, for its next turn.
void SelectRole::LastLeave(engine::Node* model) {
    if (!model) return;
    const float side = m_bSlideNext ? -1.f : 1.f;
    runSlide(model, engine::Sequence::create(
        engine::MoveBy::create(kLeaveSeconds, engine::Vec2(side * kLeaveDistance, 0.f)),
        engine::CallFunc::create([this, model] {
            // The model is hidden before the jump back, so its return is not seen. The start
            // button wakes here, 0.3 s into the step, ahead of the other three.
            model->setVisible(false);
            if (m_pStartBtn) m_pStartBtn->setTouchEnabled(true);
        }),
        engine::MoveBy::create(0.f, engine::Vec2(-side * kLeaveDistance, 0.f))));
}

// Cuts off the previous vehicle's voice, so that quick steps do not pile up sounds. An id of -1
// means nothing was played yet.
void SelectRole::playRoleEffect(const std::string& voice) {
    MusicHelper* music = MusicHelper::shared();
    if (m_nRoleEffectID != -1) music->stopEffect(m_nRoleEffectID);
    m_nRoleEffectID = music->playEffect(voice, false);
}

// The back key obeys this too, because onBackKeyPressed() checks whether the exit button takes
// touches.
void SelectRole::setStepButtonsEnabled(bool enabled) {
    for (engine::Button* button : {m_pExitBtn, m_pLeftBtn, m_pRightBtn, m_pStartBtn})
        if (button) button->setTouchEnabled(enabled);
}

// --- the button area and the buy strips ---

void SelectRole::setBuyRoleBtnShow() {
    const RoleType bear = shownBear();
    const int index = shownIndex();
    const bool owned = isOwned(bear, index);
    ScreenParts::setShown(m_pRootNode, kBuyPanel, !owned);
    ScreenParts::setShown(m_pRootNode, kUpgradeGroup, owned);
    ScreenParts::setShown(m_pRootNode, kRepairButton, owned);
    // Hidden first and shown again only further down, for a vehicle not owned that has a fragment
    // price.
    ScreenParts::setShown(m_pRootNode, kFragmentCounter, false);
    // Vehicle 0 gets no price filled in, so the lookups below serve vehicles 1 to 4.
    if (owned || !m_pRootNode || index == 0) return;

    auto* price = engine::findChildAs<engine::TextAtlas>(m_pRootNode, kBuyPriceLabel);
    auto* icon = engine::findChildAs<engine::Sprite>(m_pRootNode, kBuyPriceIcon);
    if (icon) icon->setScale(1.f);
    const VehicleTrade::FragmentPrice* fragments = VehicleTrade::fragmentPrice(index);
    if (!fragments) {
        setNumber(price, VehicleTrade::diamondPrice(bear, index));
        setPicture(icon, VehicleTrade::kDiamondPicture, 1.f);
        return;
    }
    const char* picture = VehicleTrade::fragmentPicture(bear, fragments->kind);
    ScreenParts::setShown(m_pRootNode, kFragmentCounter, true);
    if (m_pFragmentIcon) m_pFragmentIcon->setTexture(picture);
    const int held = uiData::getInstance()->getFragment(bear, fragments->kind);
    // Holding exactly the price is enough: with a price of 30, 30 held shows 30 with the fragment
    // picture, while 29 held shows the diamond price.
    if (held >= fragments->count) {
        setNumber(price, fragments->count);
        setPicture(icon, picture, kPanelFragmentScale);
    } else {
        setNumber(price, VehicleTrade::diamondPrice(bear, index));
        setPicture(icon, VehicleTrade::kDiamondPicture, 1.f);
    }
    if (m_pFragmentLabel) m_pFragmentLabel->setString(Tools::stringWithFormat("%d/%d", held, fragments->count));
}

// Answers whether the vehicle in view may start. For one not owned it opens the bear's buy strip
// and answers false, so the start waits until the player buys and presses again.
bool SelectRole::JudgeRoleIsAready() {
    const RoleType bear = shownBear();
    const int index = shownIndex();
    if (isOwned(bear, index)) return true;
    const Strip& s = kStrips[bearSlot(bear)];
    engine::Node* strip = node(s.strip);
    if (!strip) return false;
    strip->setVisible(true);
    // The strip remembers its own vehicle, so confirmStrip() buys the one it asked about even if
    // the carousel has moved on since.
    m_nStripIndex[bearSlot(bear)] = index;
    if (m_pTeachFinger) m_pTeachFinger->setVisible(false);
    // The strip has one group for each of the vehicles 1 to 4, and only the matching one shows.
    for (int g = 1; g <= 4; ++g) ScreenParts::setShown(strip, Tools::stringWithFormat("%d", g), g == index);

    const std::string confirm = std::string(s.confirm) + "/";
    auto* price = engine::findChildAs<engine::TextAtlas>(strip, confirm + s.priceLabel);
    // The diamond price is written first; the fragment branch below overwrites it when the player
    // holds enough.
    setNumber(price, VehicleTrade::diamondPrice(bear, index));
    auto* priceIcon = engine::findChildAs<engine::Sprite>(strip, confirm + s.priceIcon);
    auto* diamond = engine::findChildAs<engine::Sprite>(strip, confirm + s.diamondPicture);
    const bool onPriceIcon = s.onPriceIcon[index];
    if (priceIcon) priceIcon->setVisible(onPriceIcon);
    if (diamond) diamond->setVisible(!onPriceIcon);
    // Only the picture left visible gets the texture and scale. For vehicle 2 that is the price
    // icon with the first bear and the diamond picture with the second.
    engine::Sprite* dressed = onPriceIcon ? priceIcon : diamond;
    // The first bear's vehicle 1 is done here: it shows its diamond price, and its picture stays
    // as the layout has it.
    if (bear == Role_QN && index == 1) return false;

    engine::Node* group = engine::findChildByName(strip, Tools::stringWithFormat("%d", index));
    const VehicleTrade::FragmentPrice* fragments = VehicleTrade::fragmentPrice(index);
    const bool fragmentMode = VehicleTrade::fragmentsEnough(bear, index);
    if (fragmentMode) {
        // Relies on fragmentsEnough() being true only for a vehicle that has a fragment price,
        // since `fragments` is read here without a null check.
        setPicture(dressed, VehicleTrade::fragmentPicture(bear, fragments->kind), kStripFragmentScale);
        setNumber(price, fragments->count);
    } else {
        setPicture(dressed, VehicleTrade::kDiamondPicture, 1.f);
    }
    if (group && fragments) {
        // The group holds a node for each way to pay, and exactly one of the two is shown.
        ScreenParts::setShown(group, "RMBCast", !fragmentMode);
        ScreenParts::setShown(group, "FragmentCast", fragmentMode);
    }
    return false;
}

// Turns the trade's result into the three outcomes the handlers act on. Any result besides bought
// and nothing counts as refused, which the callers answer with the prompt about missing diamonds.
SelectRole::Unlock SelectRole::unlockVehicle(RoleType bear, int index) {
    switch (VehicleTrade::unlock(bear, index, kSpendPage[bearSlot(bear)])) {
        case VehicleTrade::Trade_Bought: return Unlock::Bought;
        case VehicleTrade::Trade_Nothing: return Unlock::Nothing;
        default: return Unlock::Refused;
    }
}

void SelectRole::confirmStrip(RoleType bear) {
    ScreenParts::playSound(ScreenParts::kBackSound);
    // The strip closes whatever the trade brings, so after a refusal the player has to press start
    // again to reopen it.
    ScreenParts::setShown(m_pRootNode, kStrips[bearSlot(bear)].strip, false);
    // JudgeRoleIsAready() hid the finger when it opened the strip; it comes back only while the
    // menu tutorial is on.
    if (uiData::getInstance()->m_bMenuTeach && m_pTeachFinger) m_pTeachFinger->setVisible(true);
    const int index = m_nStripIndex[bearSlot(bear)];
    // Cleared before the trade, so the remembered vehicle serves for one confirm only.
    m_nStripIndex[bearSlot(bear)] = -1;
    switch (unlockVehicle(bear, index)) {
        // Saves only after a purchase, since the other outcomes are not treated as a change to
        // keep.
        case Unlock::Bought: uiData::getInstance()->save(); break;
        case Unlock::Refused: uiManager::getInstance()->ShowLayer(page::kShowCastView, prompt::kDiamondsShort, "", nullptr); break;
        case Unlock::Nothing: break;
    }
    // A vehicle just bought must swap its buy panel for the upgrade and repair buttons.
    setBuyRoleBtnShow();
}

// Closes the strip as confirmStrip() does, but without a trade, and so leaves the button area as
// it is.
void SelectRole::cancelStrip(RoleType bear) {
    ScreenParts::playSound(ScreenParts::kBackSound);
    ScreenParts::setShown(m_pRootNode, kStrips[bearSlot(bear)].strip, false);
    m_nStripIndex[bearSlot(bear)] = -1;
    if (uiData::getInstance()->m_bMenuTeach && m_pTeachFinger) m_pTeachFinger->setVisible(true);
}

// --- dots, finger, swipe, back key ---

void SelectRole::setPanelPoint(int index) {
    // The range test guards the array of five positions.
    if (m_pPanelPoint && index >= 0 && index < 5) m_pPanelPoint->setPosition(m_pPanelPointPos[index]);
}

void SelectRole::ShowTeachPlayer() {
    if (!m_pTeachFinger) return;
    if (uiData::getInstance()->m_bMenuTeach) {
        // Shown again on each entry during the tutorial, because opening the upgrade, repair or
        // treasure screen hides the finger.
        m_pTeachFinger->setVisible(true);
        uiTool::getInstance();
        uiTool::playTimeLineAni(m_pTeachFinger, kFingerFile);
    } else {
        m_pTeachFinger->setVisible(false);
    }
}

bool SelectRole::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Only the starting point is kept; returning true claims the touch, so that its end is
    // reported to onTouchEnded().
    m_pTouchBeganPos = touch->getLocation();
    return true;
}

void SelectRole::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Positive when the finger moved left. From x 300 to 250 gives 50 and the next vehicle; from
    // 300 to 320 gives -20 and the previous one. A difference of 10 or less either way is no
    // swipe.
    const float dx = m_pTouchBeganPos.x - touch->getLocation().x;
    if (dx < -kSwipePoints)
        stepCarousel(false);
    else if (dx > kSwipePoints)
        stepCarousel(true);
}

void SelectRole::onBackKeyPressed() {
    // A disabled exit button means that a slide is running, and leaving has to wait for its end.
    if (m_pExitBtn && !m_pExitBtn->isTouchEnabled()) return;
    engine::log("SelectRole_1");
    const bool fromMap = uiData::getInstance()->m_bFromChapterSelect;
    // Coming from the main cover, the two bears are two steps of one path, so back on the second
    // side returns to the first before it leaves the hub.
    if (!fromMap && !m_bShowRole) {
        engine::log("SelectRole_5");
        switchSide(true);
        return;
    }
    if (fromMap)
        engine::log(m_bShowRole ? "SelectRole_2" : "SelectRole_4");
    else
        engine::log("SelectRole_3");
    // Goes back to where the player came from. The indices browsed here are not written to the
    // profile on this way out.
    uiManager::getInstance()->ShowLayer(fromMap ? page::kChapterSelect : page::kMainCover, 0, "", nullptr);
    removeFromParent();  // the manager keeps the hub
}

// --- button handlers ---

void SelectRole::goToChapterMap() {
    uiData* profile = uiData::getInstance();
    profile->m_nCurPetIndex = m_nPetIndex;
    profile->m_nCurRoleIndex = m_nRoleIndex;
    uiManager::getInstance()->ShowLayer(page::kChapterSelect, 0, "", nullptr);
    profile->save();
    removeFromParent();  // the manager keeps the hub
}

void SelectRole::BackBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    // Button and back key share one route, including the return from the second side to the first.
    if (type == engine::Widget::TouchEventType::ENDED) onBackKeyPressed();
}

void SelectRole::LeftBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    stepCarousel(false);
}

void SelectRole::RightBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    stepCarousel(true);
}

void SelectRole::StartBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kClickSound);
    // A vehicle that is not owned ends the press here, with its buy strip now open.
    if (!JudgeRoleIsAready()) return;
    // From the main cover the first press moves on from the first bear to the second, and the
    // press after that opens the map. From the chapter map one press is enough, whichever side is
    // in view.
    if (!uiData::getInstance()->m_bFromChapterSelect && m_bShowRole) {
        switchSide(false);
        return;
    }
    goToChapterMap();
}

void SelectRole::UpLvBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    uiManager::getInstance()->ShowLayer(page::kUpGrade, 0, "", nullptr);
    if (m_pTeachFinger) m_pTeachFinger->setVisible(false);
}

void SelectRole::RepairBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    if (m_pTeachFinger) m_pTeachFinger->setVisible(false);
    // Repairs the vehicle in view, which need not be the one selected in the profile.
    uiManager::getInstance()->CreateRepair(shownBear(), shownIndex());
}

void SelectRole::TreasureHuntBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    uiManager::getInstance()->ShowLayer(page::kTreasureHunt, 0, "", nullptr);
    if (m_pTeachFinger) m_pTeachFinger->setVisible(false);
}

void SelectRole::ShopBtn1Event(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    // The comparison is for equality, so the refill screen opens for any amount other than the
    // maximum; at exactly the maximum the tip rises instead.
    if (uiData::getInstance()->getm_nCurEnergy() != uiData::kMaxEnergy) {
        uiManager::getInstance()->ShowLayer(page::kAddStrength, 0, "", nullptr);
        return;
    }
    engine::Node* tip = node("ShowStrength");
    if (!tip) return;
    tip->runAction(engine::Sequence::create(
        engine::CallFunc::create([tip] { tip->setVisible(true); }),
        engine::MoveBy::create(kTipSeconds, engine::Vec2(0.f, kTipRise)),
        engine::CallFunc::create([tip] {
            tip->setVisible(false);
            // Takes off the same 115 points the rise added, so the tip starts from its home again
            // next time. An interrupted rise is put right by setPanelNodeShow().
            tip->setPosition(tip->getPosition() - engine::Vec2(0.f, kTipRise));
        })));
}

void SelectRole::ShopBtn2Event(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    // Opens the shop directly, without the energy check that the neighbouring button makes.
    uiManager::getInstance()->CreateShop(1);
}

void SelectRole::BuyRoleBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    // Buys the vehicle in view, unlike confirmStrip(), which buys the one its strip remembers.
    switch (unlockVehicle(shownBear(), shownIndex())) {
        case Unlock::Bought: setBuyRoleBtnShow(); break;
        case Unlock::Refused: uiManager::getInstance()->ShowLayer(page::kShowCastView, prompt::kDiamondsShort, "", nullptr); break;
        case Unlock::Nothing: break;
    }
    // Runs after every outcome, a refusal included, whereas the strip saves only after a purchase.
    uiData::getInstance()->save();
}

void SelectRole::GiveUpBuyVBBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type == engine::Widget::TouchEventType::ENDED) cancelStrip(Role_VB);
}

void SelectRole::BuyVBNextStartBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type == engine::Widget::TouchEventType::ENDED) confirmStrip(Role_VB);
}

void SelectRole::GiveUpBuyQNBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type == engine::Widget::TouchEventType::ENDED) cancelStrip(Role_QN);
}

void SelectRole::BuyQNNextStartBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type == engine::Widget::TouchEventType::ENDED) confirmStrip(Role_QN);
}

void SelectRole::OnADPressed(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    // The reward callback captures nothing of this screen, so it does not depend on the hub still
    // being there when the video ends. The amount paid and the amount shown come from the same
    // constant.
    GameWorld::shared()->do_video(
        videoPlace::kHubDiamonds,
        [] {
            uiData::getInstance()->alert_diamonds(kVideoDiamonds, 0, 0, 0);
            uiManager::ShowUITip(kVideoDiamonds, Item_Diamonds);
        },
        nullptr);
}
