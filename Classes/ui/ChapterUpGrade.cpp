/*
 * Shows the quick upgrade popup for one bear's current vehicle and turns its button presses into
 * level-ups. init binds the buttons and looks up the widgets; the frame step then redraws the
 * numbers and the purchase buttons from the profile, so a changed level needs no message to the
 * drawing code. Payment and level changes go through VehicleTrade. The name image and the price
 * icon are outside the frame step and are redrawn after a press of the level button. Closing takes
 * one of two routes, chosen by m_bGaveFreeLevel: a plain removal, or the guide's close with its
 * callback.
 */
#include "ui/ChapterUpGrade.h"

#include "shell/Tools.h"
#include "engine/app/Director.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/FrameEvent.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TimelineAction.h"
#include "ui/ScreenParts.h"
#include "ui/VehicleTrade.h"
#include "profile/uiData.h"
#include "ui/uiTool.h"

namespace {

// The last level paid in coins, for the price's icon.
constexpr int kLastCoinLevel = 9;
// Caption of the green level-20 button (uiTool::SetShowButton).
constexpr int kCaptionTopLevel = 0;

// Paths run from the layout's root with slashes between child names. The two price icons and the
// price label sit inside this button, so hiding it hides them too.
constexpr const char* kLevelButton = "button/Button_2_0";
constexpr const char* kTopButtonHolder = "ProjectNode_1";
constexpr const char* kNextPanel = "Panel_1";
constexpr const char* kTopMark = "wenzi/Image_3";
constexpr const char* kGoldIcon = "button/Button_2_0/Node_1/ui_pic_gold0_6";
constexpr const char* kDiamondIcon = "button/Button_2_0/Node_1/ui_pic_diamond0_6";
constexpr const char* kBurst = "ProjectNode_4";
constexpr const char* kBurstFile = "dh_shengji.csb";
constexpr const char* kGreenButtonFile = "dh_green_button.csb";
constexpr const char* kFreeStep = "teach_upgrade";
constexpr const char* kCloseStep = "teach_back";
constexpr const char* kFingerFile = "teach_shouzhi.csb";

void setNumber(engine::TextAtlas* label, int value) {
    if (label) label->setString(Tools::stringWithFormat("%d", value));
}

// Callers pass the vehicle's level-20 value as top, so a full bar means the top level.
void setBar(engine::LoadingBar* bar, int value, int top) {
    if (bar) bar->setPercent(static_cast<float>(VehicleTrade::percentOf(value, top)));
}

}  // namespace

ChapterUpGrade* ChapterUpGrade::create(bool free, RoleType bear, std::function<void()> callback) {
    return engine::createAutoreleased<ChapterUpGrade>(free, bear, std::move(callback));
}

ChapterUpGrade::~ChapterUpGrade() {
    // Skipped without a director instance, which may already be gone when the popup is destroyed
    // at shutdown.
    if (engine::Director::peekInstance()) unscheduleUpdate();
}

engine::Node* ChapterUpGrade::node(const std::string& path) const {
    return m_pRootNode ? engine::findChildByPath(m_pRootNode, path) : nullptr;
}

// Zero-based, which is why ShowRoleName adds 1 to reach the image names. Read from the profile at
// each call, so a purchase acts on the vehicle that is current at the press.
int ChapterUpGrade::vehicleIndex() const {
    const uiData* profile = uiData::getInstance();
    return m_eRoleType == Role_QN ? profile->m_nCurRoleIndex : profile->m_nCurPetIndex;
}

int ChapterUpGrade::level() const { return VehicleTrade::record(m_eRoleType, vehicleIndex()).m_nLevel; }

bool ChapterUpGrade::init(bool free, RoleType bear, std::function<void()> callback) {
    if (!BaseUI::init()) return false;
    setName("ChapterUpGrade");
    m_bFree = free;
    m_tTeachBackCallback = std::move(callback);
    // Needed before the drawing calls below: vehicleIndex picks the profile field by it, and with
    // the default Role_QN a Role_VB popup would draw the other bear's vehicle.
    m_eRoleType = bear;
    ScreenParts::addModalBackdrop(this, true);
    m_pRootNode = ScreenParts::addLayout(this, kLayout);

    if (engine::Button* levelUp = ScreenParts::bindTouch(m_pRootNode, kLevelButton, this, &ChapterUpGrade::CoinsUpGradeBtnEvent))
        levelUp->setScaleChildrenOnPress(true);
    ScreenParts::bindTouch(m_pRootNode, "ProjectNode_1/Button_9", this, &ChapterUpGrade::MoneyUpGradeBtnEvent);
    ScreenParts::bindTouch(m_pRootNode, "exit", this, &ChapterUpGrade::BackBtnEvent);
    ScreenParts::bindTouch(m_pRootNode, "teach_upgrade/Button_2_0_0", this, &ChapterUpGrade::FreeUpGradeBtnEvent);
    ScreenParts::bindTouch(m_pRootNode, "teach_back/exit_0", this, &ChapterUpGrade::TeachbackBtnEvent);
    uiTool::getInstance();
    uiTool::playTimeLineAni(node(kTopButtonHolder), kGreenButtonFile);
    uiTool::SetShowButton(node(kTopButtonHolder), kCaptionTopLevel);

    if (m_pRootNode) {
        m_pAttackBar = engine::findChildAs<engine::LoadingBar>(m_pRootNode, "Panel_2/LoadingBar_1");
        m_pAttackLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "Panel_2/Text_1");
        m_pHpBar = engine::findChildAs<engine::LoadingBar>(m_pRootNode, "Panel_2/LoadingBar_2_1");
        m_pHpLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "Panel_2/Text_1_0");
        m_pNextAttackBar = engine::findChildAs<engine::LoadingBar>(m_pRootNode, "Panel_1/LoadingBar_2");
        m_pNextAttackLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "Panel_1/Text_1_1");
        m_pNextHpBar = engine::findChildAs<engine::LoadingBar>(m_pRootNode, "Panel_1/LoadingBar_2_0");
        m_pNextHpLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "Panel_1/Text_1_2");
        m_pPriceLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "button/Button_2_0/Node_1/AtlasLabel_3");
        m_pLevelLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "S/AtlasLabel_3_0");
        m_pPowerLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "Panel_2/AtlasLabel_4");
        m_pNextPowerLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "Panel_1/AtlasLabel_4_0");
    }
    // Both guide steps start hidden. ShowTeachPlayer below shows the free step if it is due; the
    // close step waits for FreeUpGradeBtnEvent.
    ScreenParts::setShown(m_pRootNode, kCloseStep, false);
    ScreenParts::setShown(m_pRootNode, kFreeStep, false);

    ShowCurData();
    ShowRoleName();
    scheduleUpdate();
    ShowTeachPlayer();
    ScreenParts::setShown(m_pRootNode, kBurst, false);
    return true;
}

// FreeUpGradeBtnEvent relies on this step: it raises the level without redrawing the numbers
// itself.
void ChapterUpGrade::update(float) {
    BuyRoleBtnShow();
    ShowCurData();
}

// --- drawing ---

void ChapterUpGrade::ShowCurData() {
    const int v = vehicleIndex();
    const int l = level();
    uiData* profile = uiData::getInstance();
    // The level-20 values scale both the current and the next level's bars, so the two can be
    // compared by length.
    const int topAttack = profile->getRoleAttack(m_eRoleType, v, uiData::kMaxLevel);
    const int topHp = profile->getRoleHp(m_eRoleType, v, uiData::kMaxLevel);
    const int attack = profile->getRoleAttack(m_eRoleType, v, l);
    const int hp = profile->getRoleHp(m_eRoleType, v, l);
    const int nextAttack = profile->getRoleAttack(m_eRoleType, v, l + 1);
    const int nextHp = profile->getRoleHp(m_eRoleType, v, l + 1);
    setNumber(m_pAttackLabel, attack);
    setBar(m_pAttackBar, attack, topAttack);
    setNumber(m_pHpLabel, hp);
    setBar(m_pHpBar, hp, topHp);
    setNumber(m_pNextAttackLabel, nextAttack);
    setBar(m_pNextAttackBar, nextAttack, topAttack);
    setNumber(m_pNextHpLabel, nextHp);
    setBar(m_pNextHpBar, nextHp, topHp);
    // The table starts with the step from level 1 to 2: level 1 reads entry 0 and level 19 entry
    // 18. Outside 1-19 there is no entry to read, and the label keeps its last text.
    if (l >= 1 && l < uiData::kMaxLevel) setNumber(m_pPriceLabel, uiData::UpGradeCost[l - 1]);
    setNumber(m_pLevelLabel, l);
    setNumber(m_pPowerLabel, profile->getRoleFight(m_eRoleType, v, l));
    setNumber(m_pNextPowerLabel, profile->getRoleFight(m_eRoleType, v, l + 1));
}

void ChapterUpGrade::BuyRoleBtnShow() {
    const bool top = level() >= uiData::kMaxLevel;
    ScreenParts::setShown(m_pRootNode, kLevelButton, !top);
    ScreenParts::setShown(m_pRootNode, kTopButtonHolder, !top);
    ScreenParts::setShown(m_pRootNode, kNextPanel, !top);
    ScreenParts::setShown(m_pRootNode, kTopMark, top);
}

void ChapterUpGrade::ShowRoleName() {
    const int v = vehicleIndex();
    // Goes through both bears' images and sets each one, so the layout's own visibility doesn't
    // matter. Role_QN with index 0 shows "abs/qn_1" and hides the other qn images and the whole vb
    // set.
    for (int i = 1; i <= uiData::kVehicleCount; ++i) {
        ScreenParts::setShown(m_pRootNode, Tools::stringWithFormat("abs/qn_%d", i), m_eRoleType == Role_QN && i == v + 1);
        ScreenParts::setShown(m_pRootNode, Tools::stringWithFormat("abs/vb_%d", i), m_eRoleType == Role_VB && i == v + 1);
    }
    // Judged by the level being left: at level 9 the step to 10 still shows the coin icon, at
    // level 10 the diamond icon appears.
    const bool diamonds = level() > kLastCoinLevel;
    ScreenParts::setShown(m_pRootNode, kDiamondIcon, diamonds);
    ScreenParts::setShown(m_pRootNode, kGoldIcon, !diamonds);
}

void ChapterUpGrade::ShowTeachPlayer() {
    const uiData* profile = uiData::getInstance();
    const bool due = profile->m_bMenuTeach && profile->m_bTeachFreeUpgrade && !profile->m_bFreeLevelGiven;
    ScreenParts::setShown(m_pRootNode, kFreeStep, due);
    if (!due) return;
    uiTool::getInstance();
    uiTool::playTimeLineAni(node("teach_upgrade/figer"), kFingerFile);
}

// The silent way hands the animation to uiTool. The way with sound builds the timeline here,
// because the frame event callback that triggers the sound has to be attached to it.
void ChapterUpGrade::playBurst(bool withSound) {
    engine::Node* burst = node(kBurst);
    if (!burst) return;
    burst->setVisible(true);
    if (!withSound) {
        uiTool::getInstance();
        uiTool::RolePlayAni(burst, kBurstFile);
        return;
    }
    engine::TimelineAction* timeline = engine::LayoutReader::createTimeline(kBurstFile);
    if (!timeline) return;
    // Captures a bare this; the timeline runs on a node inside this popup's own layout.
    timeline->setFrameEventCallback([this](const engine::FrameEvent& event) { onFrameEvent(event); });
    burst->runAction(timeline);
    timeline->play(0, false);
}

void ChapterUpGrade::UpGradeAni() {
    playBurst(true);
    // Asks for 20 levels where the free step asks for 1, so the vehicle reaches the top from
    // whatever level it has: from level 5 it ends at 20.
    VehicleTrade::raise(m_eRoleType, vehicleIndex(), uiData::kMaxLevel);
    ShowCurData();
}

void ChapterUpGrade::onFrameEvent(const engine::FrameEvent& event) {
    if (event.name == "upgrade") ScreenParts::playSound("upgrade.mp3");
}

// --- handlers ---

void ChapterUpGrade::CoinsUpGradeBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    const VehicleTrade::Result result = VehicleTrade::buyOneLevel(m_eRoleType, vehicleIndex(), page::kChapterUpGrade);
    if (result == VehicleTrade::Trade_Bought) playBurst(true);
    VehicleTrade::promptIfRefused(result);
    // The step from level 9 to 10 changes the price icon from coins to diamonds, and the frame
    // step doesn't redraw it.
    ShowRoleName();
    ShowCurData();
    BuyRoleBtnShow();
    uiData::getInstance()->save();
}

void ChapterUpGrade::MoneyUpGradeBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    // The payment comes first; UpGradeAni raises the level without asking for a price, so it may
    // run only after this succeeds.
    if (VehicleTrade::spendTopLevel())
        UpGradeAni();
    else
        VehicleTrade::promptIfRefused(VehicleTrade::Trade_DiamondsRefused);
    uiData::getInstance()->save();
}

void ChapterUpGrade::FreeUpGradeBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    uiData* profile = uiData::getInstance();
    // Given once a run: a second press (or a popup built before the grant) gives nothing.
    if (profile->m_bFreeLevelGiven) return;
    playBurst(false);
    VehicleTrade::raise(m_eRoleType, vehicleIndex(), 1);
    profile->m_bTeachFreeUpgrade = false;
    profile->m_bFreeLevelGiven = true;
    // Remembered in the popup as well as in the profile: close() must know that this very popup
    // gave the level, not merely that it was given at some time.
    m_bGaveFreeLevel = true;
    ScreenParts::setShown(m_pRootNode, kFreeStep, false);
    ScreenParts::setShown(m_pRootNode, kCloseStep, true);
    uiTool::getInstance();
    uiTool::playTimeLineAni(node("teach_back/figer_0"), kFingerFile);
    // Saved after the raise and both flags, so the level and the mark that it was given are stored
    // together.
    profile->save();
}

void ChapterUpGrade::TeachbackBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type == engine::Widget::TouchEventType::ENDED) closeGuide();
}

void ChapterUpGrade::closeGuide() {
    uiData::getInstance()->m_bTeachFreeUpgrade = false;
    // Moved out first: the callback may close the screen beneath, and runs only once.
    std::function<void()> callback = std::move(m_tTeachBackCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; a second
    // close then finds nothing to run.
    m_tTeachBackCallback = nullptr;
    retain();  // the callback may drop the last other reference
    if (callback) callback();
    removeFromParent();
    release();
}

void ChapterUpGrade::BackBtnEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    ScreenParts::playSound(ScreenParts::kBackSound);
    // Kept last, because the popup may be released inside and its members must not be touched
    // afterwards.
    close();
}

void ChapterUpGrade::onBackKeyPressed() { close(); }

void ChapterUpGrade::close() {
    // Saved before either route, as both take the popup off the stage.
    uiData::getInstance()->save();
    // Without a grant from this popup the callback doesn't run and m_bTeachFreeUpgrade is left as
    // it is, so a free step that was due can be offered by the next popup.
    if (m_bGaveFreeLevel) {
        closeGuide();
        return;
    }
    removeFromParent();
}
