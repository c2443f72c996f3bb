/*
 * Shows one bear's five vehicles as a carousel where the player unlocks them and buys levels. The
 * hub says which bear and vehicle to start with and moves the models in and out, while
 * VehicleTrade does the buying. Entering resets positions and visibility, then shows the current
 * vehicle; an arrow hides the old vehicle, changes the index and shows the new one. Numbers are
 * reread from the profile every frame, so purchases need no explicit refresh of them, but
 * ownership buttons change only when a vehicle is shown or unlocked. The screen outlives closing,
 * so entry must undo whatever the last visit left.
 */
#include "ui/UpGrade.h"

#include <cstring>
#include <string>
#include <utility>

#include "shell/Tools.h"
#include "actors/VehicleLook.h"
#include "engine/app/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/FrameEvent.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TimelineAction.h"
#include "ui/ScreenParts.h"
#include "ui/SelectRole.h"
#include "ui/VehicleTrade.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"
#include "ui/uiTool.h"

namespace {

// Carousel steps: the left arrow adds 4, the right one 1; the shown vehicle is the count % 5.
constexpr int kPreviousStep = 4;
constexpr int kNextStep = 1;
constexpr int kVehicles = VehicleLook::kVehicleCount;

// Scales of the unlock price's picture.
constexpr float kDiamondScale = 1.0f;
// Applied together with the texture, because the same sprite shows either currency and would
// otherwise keep the other one's scale.
constexpr float kFragmentScale = 0.4f;

// Ends with a slash so that a sign-relative name can be appended directly, as signNode() does.
constexpr const char* kSign = "Panel_1/dian/ProjectNode_3/diaopai/";
constexpr const char* kSignFile = "upgrade_panel.csb";
constexpr const char* kSignNode = "Panel_1/dian/ProjectNode_3";
constexpr const char* kBurstNode = "Panel_1/ProjectNode_4";
constexpr const char* kBurstFile = "dh_shengji.csb";
constexpr const char* kUnlockButton = "Panel_1/button/btn_bg_1";
constexpr const char* kUnlockPrice = "Panel_1/button/btn_bg_1/AtlasLabel_1_8";
constexpr const char* kUnlockIcon = "Panel_1/button/btn_bg_1/ui_buy_yuan_1_4";
constexpr const char* kFragmentPanel = "suipian";
constexpr const char* kDots = "Panel_1/dian/";
constexpr const char* kHighlightDot = "Panel_1/dian/ui_car_dian2_2";
// On the sign.
constexpr const char* kLevelButton = "Button_2_0";
constexpr const char* kTopButton = "btn_bg";
constexpr const char* kTopMark = "pic_zi_yjj_5_65";
constexpr const char* kGoldIcon = "Button_2_0/ui_pic_gold";
constexpr const char* kDiamondIcon = "Button_2_0/ui_pic_diamond";
// The next level's bars, numbers and captions, hidden at level 20.
constexpr const char* kNextLevelGroup[] = {
    "ui_tiao_1_37_59", "ui_tiao_1_38_61", "LoadingBar_2_4", "LoadingBar_3_6", "AtlasLabel_6_8",
    "BitmapFontLabel_3_4_0_18", "Text_1_1", "Text_1_2", "BitmapFontLabel_3_2_0_14", "BitmapFontLabel_3_3_0_16",
};
// The last level paid in coins, for the price's icon.
constexpr int kLastCoinLevel = 9;

// Looping parts started at entry (node, file), in order.
struct Part {
    // A full path from the layout root, unlike the paths of Effect, which start inside a model.
    const char* node;
    const char* file;
};
constexpr Part kParts[] = {
    {"Panel_1/dian/ProjectNode_3/diaopai/LoadingBar_2_4/ProjectNode_2_0_1", "upgrade.csb"},
    {"Panel_1/dian/ProjectNode_3/diaopai/LoadingBar_3_6/ProjectNode_2_2", "upgrade.csb"},
    {"ProjectNode_1", "guangquan.csb"},
    {"Panel_1/ProjectNode_6", "button_huangjiantou.csb"},
    {"Panel_1/ProjectNode_5", "button_huangjiantou.csb"},
};

// The models, by their code (the node name of the model and of its plate), in the order
// their timelines start; each model's timeline runs on its inner node.
struct Model {
    const char* code;
    const char* timelineNode;
};
// The codes must match VehicleLook's panel names: SelectRoleAnimate finds each model's timeline
// file through that match and skips a code that has none.
constexpr Model kModels[] = {
    {"FJ", "ProjectNode_4_1_1_9"},   {"JJ", "ProjectNode_7_2_2_7"},    {"PKC", "ProjectNode_8_3_3_10"},
    {"TK", "ProjectNode_9_4_4_8"},   {"TTJ", "ProjectNode_11_5_5_5"},  {"WL", "ProjectNode_16_6_6_6"},
    {"XJ", "ProjectNode_17_7_7_4"},  {"ZC", "ProjectNode_18_8_8_3"},   {"ZCJ", "ProjectNode_19_9_9_2"},
    {"ZDJ", "ProjectNode_20_10_10_1"},
};
// The models' looping effects (path inside the model's timeline node), in start order.
struct Effect {
    const char* code;
    const char* path;
    const char* file;
};
// Each code here must also appear in kModels, because SelectRoleAnimate uses the result of
// modelOf() without a null check.
constexpr Effect kEffects[] = {
    {"FJ", "Panel_1/ProjectNode_1", "weiyan.csb"},
    {"WL", "weilai_2/ProjectNode_1", "weiyan.csb"},
    {"WL", "weilai_2/ProjectNode_2", "weiyan.csb"},
    {"XJ", "xingji_2/ProjectNode_1", "weiyan.csb"},
    {"ZCJ", "zhenchaji_2/ProjectNode_1", "qn_zcj_lxj.csb"},
    {"ZDJ", "Panel_1/ProjectNode_2", "weiyan.csb"},
    {"ZDJ", "Panel_1/ProjectNode_3", "weiyan.csb"},
};

constexpr RoleType kBears[2] = {Role_QN, Role_VB};

// Row of m_ModelHome for the bear; it follows the order of kBears.
int bearSlot(RoleType bear) { return bear == Role_QN ? 0 : 1; }

const Model* modelOf(const char* code) {
    for (const Model& m : kModels)
        if (std::strcmp(m.code, code) == 0) return &m;
    return nullptr;
}

// The look whose code is `code`: looks follow the vehicle keys.
const VehicleLook* lookOf(const char* code) {
    // Compares the text of the codes, not their addresses, over both bears' five vehicles.
    for (RoleType bear : kBears)
        for (int i = 0; i < kVehicles; ++i)
            if (std::strcmp(VehicleLook::get(bear, i)->panel, code) == 0) return VehicleLook::get(bear, i);
    return nullptr;
}

void setNumber(engine::TextAtlas* label, int value) {
    if (label) label->setString(Tools::stringWithFormat("%d", value));
}

void setNumber(engine::Text* label, int value) {
    if (label) label->setString(Tools::stringWithFormat("%d", value));
}

// The present and next bars are both measured against the level 20 value, so their lengths can be
// compared directly.
void setBar(engine::LoadingBar* bar, int value, int top) {
    if (bar) bar->setPercent(static_cast<float>(VehicleTrade::percentOf(value, top)));
}

}  // namespace

UpGrade* UpGrade::create() { return engine::createAutoreleased<UpGrade>(); }

UpGrade::~UpGrade() {
    // Asking for the director would make a new one when the run's is gone already.
    if (engine::Director::peekInstance()) unscheduleUpdate();
}

SelectRole* UpGrade::hub() { return uiManager::getInstance()->getSelectRoleLayer(); }

// Asked of the hub on each call and not stored, so the screen follows the hub's choice. Without a
// hub the first bear is assumed; the condition groups as (no hub or first bear shown), then the
// choice.
RoleType UpGrade::shownBear() {
    SelectRole* selectRole = hub();
    return !selectRole || selectRole->getm_bShowRole() ? Role_QN : Role_VB;
}

// Null when the layout or the node is missing, so callers test the result before use.
engine::Node* UpGrade::node(const std::string& path) const {
    return m_pRootNode ? engine::findChildByPath(m_pRootNode, path) : nullptr;
}

engine::Node* UpGrade::signNode(const std::string& path) const { return node(kSign + path); }

engine::Node* UpGrade::model(RoleType bear, int index) const {
    const VehicleLook* look = VehicleLook::get(bear, index);
    return look ? node(look->panel) : nullptr;
}

// The plate has the same name as the model but lies under the sign, while the model lies directly
// under the root.
engine::Node* UpGrade::plate(RoleType bear, int index) const {
    const VehicleLook* look = VehicleLook::get(bear, index);
    return look ? signNode(look->panel) : nullptr;
}

bool UpGrade::init() {
    if (!BaseUI::init()) return false;
    setName("UpGrade");
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    // A missing layout still counts as success: the screen exists but is empty, and the node
    // lookups return null from then on.
    if (!m_pRootNode) return true;
    // The full-screen panel keeps touches from the hub beneath, a second finger's too.
    if (engine::Node* panel = engine::findChildByPath(m_pRootNode, "Panel_touch")) ScreenParts::catchEveryTouch(panel);

    ScreenParts::bindTouch(m_pRootNode, "Button_2", this, &UpGrade::BackBtnEvent);
    ScreenParts::bindTouch(m_pRootNode, "Panel_1/ProjectNode_5/Button_1", this, &UpGrade::LeftBtnEvent);
    ScreenParts::bindTouch(m_pRootNode, "Panel_1/ProjectNode_6/Button_1", this, &UpGrade::RightBtnEvent);
    const std::string sign = kSign;
    // These three buttons carry a price or caption as children, which must shrink with the button
    // when pressed.
    for (auto [path, handler] : {
             std::pair{std::string(kUnlockButton), &UpGrade::BuyRoleBtnEvent},
             std::pair{sign + kLevelButton, &UpGrade::UpGradeLevelBtnEvent},
             std::pair{sign + kTopButton, &UpGrade::UpGradeBestLVBtnEvent},
         })
        if (engine::Button* button = ScreenParts::bindTouch(m_pRootNode, path, this, handler))
            button->setScaleChildrenOnPress(true);

    // The labels and bars are looked up once here because update() writes them every frame. One
    // that the layout lacks stays null and is skipped by setNumber and setBar.
    m_pAttackBar = engine::findChildAs<engine::LoadingBar>(m_pRootNode, sign + "LoadingBar_1_2");
    m_pAttackText = engine::findChildAs<engine::Text>(m_pRootNode, sign + "Text_1");
    m_pHpBar = engine::findChildAs<engine::LoadingBar>(m_pRootNode, sign + "LoadingBar_4_8");
    m_pHpText = engine::findChildAs<engine::Text>(m_pRootNode, sign + "Text_1_0");
    m_pNextAttackBar = engine::findChildAs<engine::LoadingBar>(m_pRootNode, sign + "LoadingBar_3_6");
    m_pNextAttackText = engine::findChildAs<engine::Text>(m_pRootNode, sign + "Text_1_1");
    m_pNextHpBar = engine::findChildAs<engine::LoadingBar>(m_pRootNode, sign + "LoadingBar_2_4");
    m_pNextHpText = engine::findChildAs<engine::Text>(m_pRootNode, sign + "Text_1_2");
    m_pPriceLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, sign + "Button_2_0/AtlasLabel_2_12");
    m_pLevelLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, sign + "AtlasLabel_3_2");
    m_pPowerLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, sign + "AtlasLabel_5_6");
    m_pNextPowerLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, sign + "AtlasLabel_6_8");
    m_pFragmentLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "suipian/AtlasLabel_5_26");
    m_pFragmentIcon = engine::findChildAs<engine::Sprite>(m_pRootNode, "suipian/plane_small_sp_17_95");

    // Home positions are recorded once, before the carousel has handed any model to the hub to
    // move. Recording them later could save a position from the middle of a slide.
    for (RoleType bear : kBears)
        for (int i = 0; i < kVehicles; ++i)
            if (engine::Node* m = model(bear, i)) m_ModelHome[bearSlot(bear)][i] = m->getPosition();
    showFragment();
    return true;
}

// The order matters: the index comes from the hub first, setPanelShow then hides everything and
// records the dot positions, and initRole shows the one vehicle and places the highlight using
// those positions.
void UpGrade::onEnter() {
    BaseUI::onEnter();
    ScreenParts::cancelPressesBelow();  // the hub's buttons are beneath, its own not yet pressed
    SelectRole* selectRole = hub();
    // The hub keeps a separate index for each bear, so the flag that picks the bear also picks the
    // index.
    if (selectRole)
        m_nShowIndex = selectRole->getm_bShowRole() ? selectRole->getm_nRoleIndex() : selectRole->getm_nPetIndex();
    // The count restarts at the index so that count % 5 agrees with what is shown. Starting at 3,
    // two steps right give 4 and then 5 % 5 = 0.
    m_nSlideCount = m_nShowIndex;
    // Models may have been moved during the previous visit, and initRole makes the chosen one
    // visible without placing it.
    for (RoleType bear : kBears)
        for (int i = 0; i < kVehicles; ++i)
            if (engine::Node* m = model(bear, i)) m->setPosition(m_ModelHome[bearSlot(bear)][i]);
    SelectRoleAnimate();
    setPanelShow();
    initRole(m_pRootNode, m_nShowIndex);
    scheduleUpdate();
}

void UpGrade::onExit() { BaseUI::onExit(); }

// --- entry and carousel ---

void UpGrade::SelectRoleAnimate() {
    // Stays hidden until a purchase calls playBurst().
    ScreenParts::setShown(m_pRootNode, kBurstNode, false);
    if (engine::Node* signHolder = node(kSignNode)) {
        if (engine::TimelineAction* drop = engine::LayoutReader::createTimeline(kSignFile)) {
            // Plays once from frame 0; its frame events drive the sound in onFrameEventBrand.
            drop->play(0, false);
            drop->setFrameEventCallback([this](const engine::FrameEvent& event) { onFrameEventBrand(event); });
            signHolder->runAction(drop);
        }
    }
    uiTool::getInstance();
    for (const Part& p : kParts) uiTool::playTimeLineAni(node(p.node), p.file);
    for (const Model& m : kModels)
        if (const VehicleLook* look = lookOf(m.code))
            uiTool::playTimeLineAni(node(std::string(m.code) + "/" + m.timelineNode), look->modelTimeline);
    for (const Effect& e : kEffects)
        uiTool::playTimeLineAni(node(std::string(e.code) + "/" + modelOf(e.code)->timelineNode + "/" + e.path), e.file);
}

// Clears all ten models and plates so that initRole can reveal exactly one of each. It also
// records where the five dots stand, as targets for the highlight.
void UpGrade::setPanelShow() {
    for (RoleType bear : kBears)
        for (int i = 0; i < kVehicles; ++i) {
            if (engine::Node* m = model(bear, i)) m->setVisible(false);
            if (engine::Node* p = plate(bear, i)) p->setVisible(false);
        }
    // Dots are numbered from 1 and vehicles from 0, so vehicle 2 uses "ui_car_dian3".
    for (int i = 0; i < kVehicles; ++i)
        if (engine::Node* dot = node(Tools::stringWithFormat("%sui_car_dian%d", kDots, i + 1)))
            m_vPanelPoint[i] = dot->getPosition();
    m_pCurPoint = node(kHighlightDot);
}

// Shows the first vehicle in place, without the slide that ShowRole asks of the hub.
// BuyRoleBtnShow reads m_nShowIndex and not the argument, so the two must already be equal.
void UpGrade::initRole(engine::Node*, int index) {
    setPageID(shownBear() == Role_QN ? page::kUpGrade : page::kUpGradeSecondBear);
    BuyRoleBtnShow();
    const VehicleLook* look = VehicleLook::get(shownBear(), index);
    if (!look) return;
    if (engine::Node* p = plate(shownBear(), index)) p->setVisible(true);
    if (engine::Node* m = model(shownBear(), index)) m->setVisible(true);
    if (SelectRole* selectRole = hub()) selectRole->playRoleEffect(look->voice);
    setPanelPoint(index);
}

// Expects m_nShowIndex to hold the new index already, because both button methods read the member
// and not the argument.
void UpGrade::ShowRole(engine::Node*, int index) {
    BtnShow();
    BuyRoleBtnShow();
    const VehicleLook* look = VehicleLook::get(shownBear(), index);
    if (!look) return;
    if (engine::Node* p = plate(shownBear(), index)) p->setVisible(true);
    SelectRole* selectRole = hub();
    if (engine::Node* m = model(shownBear(), index)) {
        // With a hub, NextCome takes charge of bringing the model in; without one the model simply
        // appears.
        if (selectRole)
            selectRole->NextCome(m);
        else
            m->setVisible(true);
    }
    if (selectRole) selectRole->playRoleEffect(look->voice);
    setPanelPoint(index);
}

// Must run before m_nShowIndex changes to the new vehicle. The plate disappears at once, while the
// model is handed to the hub to leave.
void UpGrade::HideRole(engine::Node*, int index) {
    if (engine::Node* p = plate(shownBear(), index)) p->setVisible(false);
    engine::Node* m = model(shownBear(), index);
    if (!m) return;
    if (SelectRole* selectRole = hub())
        selectRole->LastLeave(m);
    else
        m->setVisible(false);
}

void UpGrade::setPanelPoint(int index) {
    // The range check guards the array of five positions; an index outside it leaves the highlight
    // where it was.
    if (m_pCurPoint && index >= 0 && index < kVehicles) m_pCurPoint->setPosition(m_vPanelPoint[index]);
}

// --- display ---

void UpGrade::update(float) {
    const RoleType bear = shownBear();
    const int v = m_nShowIndex;
    const int level = VehicleTrade::record(bear, v).m_nLevel;
    uiData* profile = uiData::getInstance();
    const int attack = profile->getRoleAttack(bear, v, level);
    const int hp = profile->getRoleHp(bear, v, level);
    // At level 20 this asks for level 21, but the fields filled from it belong to kNextLevelGroup
    // and are hidden below.
    const int nextAttack = profile->getRoleAttack(bear, v, level + 1);
    const int nextHp = profile->getRoleHp(bear, v, level + 1);
    const int topAttack = profile->getRoleAttack(bear, v, uiData::kMaxLevel);
    const int topHp = profile->getRoleHp(bear, v, uiData::kMaxLevel);

    setBar(m_pAttackBar, attack, topAttack);
    setNumber(m_pAttackText, attack);
    setBar(m_pHpBar, hp, topHp);
    setNumber(m_pHpText, hp);
    setBar(m_pNextAttackBar, nextAttack, topAttack);
    setNumber(m_pNextAttackText, nextAttack);
    setBar(m_pNextHpBar, nextHp, topHp);
    setNumber(m_pNextHpText, nextHp);
    // The table starts with the price of leaving level 1, so level 9 reads entry 8 and level 19
    // reads entry 18. At level 20 the label keeps its old text, unseen because its button is
    // hidden.
    if (level >= 1 && level < uiData::kMaxLevel) setNumber(m_pPriceLabel, uiData::UpGradeCost[level - 1]);
    setNumber(m_pLevelLabel, level);
    setNumber(m_pPowerLabel, profile->getRoleFight(bear, v, level));
    setNumber(m_pNextPowerLabel, profile->getRoleFight(bear, v, level + 1));

    // The icon follows the level being left: 9 still shows gold, 10 shows the diamond.
    const bool diamonds = level > kLastCoinLevel;
    if (engine::Node* icon = signNode(kDiamondIcon)) icon->setVisible(diamonds);
    if (engine::Node* icon = signNode(kGoldIcon)) icon->setVisible(!diamonds);

    const bool top = level >= uiData::kMaxLevel;
    for (const char* name : kNextLevelGroup)
        if (engine::Node* n = signNode(name)) n->setVisible(!top);
    if (engine::Node* mark = signNode(kTopMark)) mark->setVisible(top);
    // Hides the buttons once level 20 is reached, even by a purchase made since the last frame.
    // Below 20 nothing is shown from here, because that also depends on ownership, which BtnShow
    // and BuyRoleBtnShow check.
    if (top) {
        if (engine::Node* b = signNode(kTopButton)) b->setVisible(false);
        if (engine::Node* b = signNode(kLevelButton)) b->setVisible(false);
    }
}

void UpGrade::BtnShow() {
    const RoleData& r = VehicleTrade::record(shownBear(), m_nShowIndex);
    // For a vehicle not owned the buttons are left alone; BuyRoleBtnShow hides them.
    if (!r.m_bHave) return;
    const bool below = r.m_nLevel < uiData::kMaxLevel;
    if (engine::Node* b = signNode(kLevelButton)) b->setVisible(below);
    if (engine::Node* b = signNode(kTopButton)) b->setVisible(below);
}

// Chooses between the unlock button and the two level buttons by ownership. It has to run again
// after an unlock, since update() does not look at ownership.
void UpGrade::BuyRoleBtnShow() {
    const RoleType bear = shownBear();
    const int v = m_nShowIndex;
    const RoleData& r = VehicleTrade::record(bear, v);
    ScreenParts::setShown(m_pRootNode, kFragmentPanel, false);
    if (r.m_bHave) {
        ScreenParts::setShown(m_pRootNode, kUnlockButton, false);
        const bool below = r.m_nLevel < uiData::kMaxLevel;
        if (engine::Node* b = signNode(kLevelButton)) b->setVisible(below);
        if (engine::Node* b = signNode(kTopButton)) b->setVisible(below);
    } else {
        ScreenParts::setShown(m_pRootNode, kUnlockButton, true);
        if (engine::Node* b = signNode(kLevelButton)) b->setVisible(false);
        if (engine::Node* b = signNode(kTopButton)) b->setVisible(false);
        // Vehicle 0 gets no price or picture here, so both nodes keep what they last showed.
        if (m_pRootNode && v > 0) {
            auto* price = engine::findChildAs<engine::TextAtlas>(m_pRootNode, kUnlockPrice);
            auto* icon = engine::findChildAs<engine::Sprite>(m_pRootNode, kUnlockIcon);
            const VehicleTrade::FragmentPrice* fragments = VehicleTrade::fragmentPrice(v);
            const char* fragmentPicture = fragments ? VehicleTrade::fragmentPicture(bear, fragments->kind) : nullptr;
            if (fragmentPicture && m_pFragmentIcon) m_pFragmentIcon->setTexture(fragmentPicture);
            // Must be true only when a fragment price and its picture exist, because both are used
            // below without another null check.
            const bool byFragments = VehicleTrade::fragmentsEnough(bear, v);
            // Enough fragments make the fragment count the displayed price; otherwise the diamond
            // price is shown, even if some fragments are held.
            setNumber(price, byFragments ? fragments->count : VehicleTrade::diamondPrice(bear, v));
            if (icon) {
                icon->setTexture(byFragments ? fragmentPicture : VehicleTrade::kDiamondPicture);
                icon->setScale(byFragments ? kFragmentScale : kDiamondScale);
            }
        }
    }
    showFragment();
}

// Writes held over needed: 7 held with 30 needed would read "7/30". A vehicle without a fragment
// price leaves the previous text in place.
void UpGrade::showFragment() {
    const VehicleTrade::FragmentPrice* fragments = VehicleTrade::fragmentPrice(m_nShowIndex);
    if (!fragments || !m_pFragmentLabel) return;
    m_pFragmentLabel->setString(Tools::stringWithFormat(
        "%d/%d", uiData::getInstance()->getFragment(shownBear(), fragments->kind), fragments->count));
}

// --- purchases ---

void UpGrade::playBurst() {
    engine::Node* burst = node(kBurstNode);
    if (!burst) return;
    // Nothing here hides the node again when the timeline ends; the next entry does, in
    // SelectRoleAnimate.
    burst->setVisible(true);
    engine::TimelineAction* timeline = engine::LayoutReader::createTimeline(kBurstFile);
    if (!timeline) return;
    timeline->play(0, false);
    timeline->setFrameEventCallback([this](const engine::FrameEvent& event) { onFrameEvent(event); });
    burst->runAction(timeline);
}

// Does not charge anything: the caller must have taken the payment already. The new level reaches
// the labels through the next update().
void UpGrade::UpGradeAni() {
    playBurst();
    VehicleTrade::raise(shownBear(), m_nShowIndex, uiData::kMaxLevel);
}

void UpGrade::BuyRoleBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    const RoleType bear = shownBear();
    // The page number tells the trade which bear's version of this screen it came from, matching
    // the page set in initRole.
    const VehicleTrade::Result result =
        VehicleTrade::unlock(bear, m_nShowIndex, bear == Role_QN ? page::kUpGrade : page::kUpGradeSecondBear);
    // Swaps the unlock button for the level buttons at once; a refused unlock leaves the display
    // unchanged.
    if (result == VehicleTrade::Trade_Bought) BuyRoleBtnShow();
    VehicleTrade::promptIfRefused(result);
    // Reached whether or not the trade went through.
    uiData::getInstance()->save();
}

void UpGrade::UpGradeLevelBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    const RoleType bear = shownBear();
    const VehicleTrade::Result result =
        VehicleTrade::buyOneLevel(bear, m_nShowIndex, bear == Role_QN ? page::kUpGrade : page::kUpGradeSecondBear);
    // The burst is the only display change made here, since update() rereads the level each frame
    // and hides the buttons at 20.
    if (result == VehicleTrade::Trade_Bought) playBurst();
    VehicleTrade::promptIfRefused(result);
    uiData::getInstance()->save();
}

void UpGrade::UpGradeBestLVBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    // Payment comes first, so a refusal returns before the level is raised or the profile saved.
    if (!VehicleTrade::spendTopLevel()) {
        VehicleTrade::promptIfRefused(VehicleTrade::Trade_DiamondsRefused);
        return;
    }
    // Raises the level before the save below, so that the payment and the new level are stored
    // together.
    UpGradeAni();
    uiData::getInstance()->save();
}

void UpGrade::onFrameEventBrand(const engine::FrameEvent& event) {
    // The sound is tied to a named frame of the sign's timeline, so its timing follows the
    // animation and not the code.
    if (event.name == "ui_change") ScreenParts::playSound("ui_change.mp3");
}

void UpGrade::onFrameEvent(const engine::FrameEvent& event) {
    if (event.name == "upgrade") ScreenParts::playSound("upgrade.mp3");
}

// --- the arrows and closing ---

void UpGrade::LeftBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type == engine::Widget::TouchEventType::ENDED) stepCarousel(false);
}

void UpGrade::RightBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type == engine::Widget::TouchEventType::ENDED) stepCarousel(true);
}

// The direction is set first because the hub moves both models of the step, the one leaving and
// the one arriving. HideRole still needs the old index, so the index changes between the two
// calls.
void UpGrade::stepCarousel(bool next) {
    ScreenParts::playSound(ScreenParts::kBackSound);
    if (SelectRole* selectRole = hub()) selectRole->setm_bSlideNext(next);
    HideRole(m_pRootNode, m_nShowIndex);
    // Going left adds 4 instead of subtracting 1, which gives the same vehicle modulo 5 without a
    // negative remainder: from 0, 4 % 5 = 4; from 2, 6 % 5 = 1.
    m_nSlideCount += next ? kNextStep : kPreviousStep;
    m_nShowIndex = m_nSlideCount % kVehicles;
    ShowRole(m_pRootNode, m_nShowIndex);
}

void UpGrade::BackBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    closeScreen();
}

// Same closing path as the button, but without its sound.
void UpGrade::onBackKeyPressed() { closeScreen(); }

void UpGrade::closeScreen() {
    uiData::getInstance()->save();
    // The hub hid its guide finger when it opened us.
    SelectRole* selectRole = hub();
    // The finger returns only while the menu guide is running and the hub still has one.
    if (uiData::getInstance()->m_bMenuTeach && selectRole && selectRole->getm_pTeachFinger())
        selectRole->getm_pTeachFinger()->setVisible(true);
    removeFromParent();  // the manager keeps the screen
}
