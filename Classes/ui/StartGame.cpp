/*
 * Builds the briefing shown before a level: the goal, the possible award, and the current vehicle
 * of one of the two bears. The flag m_bShowRole says which bear is on view, and the vehicle index,
 * level label and repair or upgrade button all follow from it. The two check boxes flip that flag,
 * then hide the vehicle left behind and show the new one. update reads the profile again every
 * frame, so changes made in panels opened from here appear without a callback.
 */
#include "ui/StartGame.h"

#include <string>

#include "shell/GameWorld.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/TextAtlas.h"
#include "shell/Tools.h"
#include "ui/ChapterSelect.h"
#include "profile/LevelRow.h"
#include "ui/ScreenParts.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"
#include "ui/uiTool.h"

namespace {

constexpr int kCaptionUpgrade = 3;
// Vehicles per bear; bounds the node table as well as the index checks in vehicleNode and
// setShowRepairBtn.
constexpr int kVehicles = 5;
constexpr float kIconScale = 1.f;

struct VehicleNode {
    const char* node;
    // Path below `node`, not below the layout's root.
    const char* holder;  // plays the model timeline
};
// By bear and vehicle; looks follow the vehicle key (the second bear's 3 is "XJ", 4 "WL").
constexpr VehicleNode kVehicleNodes[2][kVehicles] = {
    {{"PKC", "ProjectNode_8_3_3_10"}, {"TK", "ProjectNode_9_4_4_8"}, {"TTJ", "ProjectNode_11_5_5_5"},
     {"ZC", "ProjectNode_18_8_8_3"}, {"JJ", "ProjectNode_7_2_2_7"}},
    {{"FJ", "ProjectNode_4_1_1_9"}, {"ZDJ", "ProjectNode_20_10_10_1"}, {"ZCJ", "ProjectNode_19_9_9_2"},
     {"XJ", "ProjectNode_17_7_7_4"}, {"WL", "ProjectNode_16_6_6_6"}},
};
// The goal panels' number labels, by goal kind (none for 1, 2 and 5).
constexpr const char* kGoalLabels[LevelRow::kGoalKinds + 1] = {
    nullptr, nullptr, nullptr, "AtlasLabel_47_0", "AtlasLabel_47", nullptr, "AtlasLabel_47_0_0",
};
constexpr const char* kGoalPanels = "Panel_68/";
constexpr const char* kCoinIcon = "UI/tornvale/ui_denglu/ui_pic_gold0.png";
constexpr const char* kDiamondIcon = "UI/tornvale/ui_denglu/ui_pic_diamond0.png";


bool broken(RoleType bear) {
    return ScreenParts::currentVehicle(bear).isBroken();
}

// Leaves the layout as it is when no sprite is found at the path; otherwise the layout's own scale
// is replaced too.
void setIcon(engine::Node* root, const std::string& path, const char* file) {
    if (auto* icon = engine::findChildAs<engine::Sprite>(root, path)) {
        icon->setTexture(file);
        icon->setScale(kIconScale);
    }
}

}  // namespace

StartGame* StartGame::create() { return engine::createAutoreleased<StartGame>(); }

// The registered listener captures this object, so it must be gone from the profile before the
// briefing is.
StartGame::~StartGame() { uiData::getInstance()->removeCallback(m_nCallbackId); }

bool StartGame::init() {
    if (!BaseUI::init()) return false;
    setName("StartGame");
    ScreenParts::addModalBackdrop(this, true);
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    ScreenParts::onButtonEnded(m_pRootNode, "button/Button_2", [this] { BackBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, "button/Button_1", [this] { StartGameBtnEvent(); });
    m_pUpgradeBtn = ScreenParts::onButtonEnded(m_pRootNode, "Node_1/ProjectNode_1/Button_9", [this] { UpGradeBtnEvent(); });
    if (engine::Node* holder = engine::findChildByPath(m_pRootNode, "Node_1/ProjectNode_1")) {
        uiTool::getInstance()->SetShowButton(holder, kCaptionUpgrade);
        uiTool::getInstance()->playTimeLineAni(holder, "dh_green_button.csb");
    }
    m_pRepairBtn = ScreenParts::onButtonEnded(m_pRootNode, "Node_1/btn_gift_blu_27", [this] { RepairBtnEvent(); });
    m_pQuarnCheckBox = engine::findChildAs<engine::CheckBox>(m_pRootNode, "Quarn");
    m_pVelboCheckBox = engine::findChildAs<engine::CheckBox>(m_pRootNode, "Velbo");
    if (m_pQuarnCheckBox)
        m_pQuarnCheckBox->addEventListener([this](engine::Ref* sender, engine::CheckBox::EventType type) {
            QuarnBtnEvent(sender, type == engine::CheckBox::EventType::SELECTED);
        });
    if (m_pVelboCheckBox)
        m_pVelboCheckBox->addEventListener([this](engine::Ref* sender, engine::CheckBox::EventType type) {
            VelboBtnEvent(sender, type == engine::CheckBox::EventType::SELECTED);
        });

    if (auto* chapter = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "Panel_69/AtlasLabel_12"))
        chapter->setString(Tools::stringWithFormat("%d", uiData::getInstance()->m_nCurChapterId));
    // Order matters: HideRole clears all ten vehicles, then the flag and the boxes are set to the
    // first bear, and only then does ShowSelectRole reveal the one vehicle that the flag picks.
    HideRole();
    m_bShowRole = true;
    if (m_pQuarnCheckBox) m_pQuarnCheckBox->setSelected(true);
    if (m_pVelboCheckBox) m_pVelboCheckBox->setSelected(false);
    ShowSelectRole();
    setChapterTarget();
    setShowRepairBtn(uiData::getInstance()->m_nCurRoleIndex);

    std::function<void()> listener = [this] { ChangeCoinsAndDiamond(); };
    // Run once by hand so that the display does not wait for the first change in the profile.
    listener();
    m_nCallbackId = uiData::getInstance()->addCallback(listener);
    // Without this, update would not run and the level label would never be written.
    scheduleUpdate();
    return true;
}

engine::Node* StartGame::vehicleNode(RoleType bear, int vehicle) const {
    // Both values index kVehicleNodes directly, so this check keeps the lookup inside the table:
    // vehicle 4 is the last valid one, 5 gives null.
    if ((bear != Role_QN && bear != Role_VB) || vehicle < 0 || vehicle >= kVehicles) return nullptr;
    return engine::findChildByPath(m_pRootNode, kVehicleNodes[bear][vehicle].node);
}

int StartGame::shownVehicle() const {
    uiData* profile = uiData::getInstance();
    // The two bears keep separate current indexes; the flag picks the one that belongs to the bear
    // on view.
    return m_bShowRole ? profile->m_nCurRoleIndex : profile->m_nCurPetIndex;
}

void StartGame::HideRole() {
    for (int bear = Role_QN; bear <= Role_VB; ++bear)
        for (int v = 0; v < kVehicles; ++v) {
            engine::Node* node = vehicleNode(RoleType(bear), v);
            if (!node) continue;
            node->setVisible(false);
            // Timelines are started here for hidden vehicles as well, because ShowSelectRole only
            // changes visibility and starts none.
            uiTool::getInstance()->playTimeLineAni(engine::findChildByPath(node, kVehicleNodes[bear][v].holder),
                                                   ScreenParts::modelTimeline(RoleType(bear), v));
        }
    uiTool::getInstance()->playTimeLineAni(engine::findChildByPath(m_pRootNode, "teach_finger"), "teach_shouzhi.csb");
}

void StartGame::ShowSelectRole() {
    m_eShownRole = m_bShowRole ? Role_QN : Role_VB;
    // Done before the node lookup, so the buttons match the bear even when its vehicle has no node
    // in the layout.
    setShowRepairBtn(shownVehicle());
    engine::Node* node = vehicleNode(m_eShownRole, shownVehicle());
    if (!node) return;
    node->setVisible(true);
    // Each vehicle node has its own label; update writes only to the one kept here.
    m_pLevelLabel = engine::findChildAs<engine::TextAtlas>(node, "AtlasLabel");
}

// Hides the vehicle of the bear that is not selected, so m_bShowRole must already hold the new
// choice. Called before the flip, it would hide the wrong bear and leave two vehicles on view.
void StartGame::HideSelectRole() {
    uiData* profile = uiData::getInstance();
    engine::Node* node = m_bShowRole ? vehicleNode(Role_VB, profile->m_nCurPetIndex)
                                     : vehicleNode(Role_QN, profile->m_nCurRoleIndex);
    if (node) node->setVisible(false);
}

void StartGame::QuarnBtnEvent(engine::Ref*, bool selected) {
    // The other box takes the opposite state, so unticking this one ticks "Velbo" and switches
    // bears instead of leaving none chosen.
    if (m_pVelboCheckBox) m_pVelboCheckBox->setSelected(!selected);
    m_bShowRole = selected;
    HideSelectRole();
    ShowSelectRole();
}

void StartGame::VelboBtnEvent(engine::Ref*, bool selected) {
    if (m_pQuarnCheckBox) m_pQuarnCheckBox->setSelected(!selected);
    // Inverted, since the flag stands for the first bear: ticking "Velbo" makes it false.
    m_bShowRole = !selected;
    HideSelectRole();
    ShowSelectRole();
}

// `vehicle` must be an index of the bear on view, because the flag decides which record array is
// read. At kMaxLevel the repair button shows, one level below it the upgrade button; an index out
// of range leaves both as they were.
void StartGame::setShowRepairBtn(int vehicle) {
    if (vehicle < 0 || vehicle >= kVehicles) return;
    uiData* profile = uiData::getInstance();
    const RoleData& record = m_bShowRole ? profile->m_RoleInfo[vehicle] : profile->m_PetInfo[vehicle];
    const bool top = record.m_nLevel >= uiData::kMaxLevel;
    if (m_pRepairBtn) m_pRepairBtn->setVisible(top);
    if (m_pUpgradeBtn) m_pUpgradeBtn->setVisible(!top);
}

void StartGame::update(float) {
    const RoleData& record = ScreenParts::currentVehicle(m_bShowRole ? Role_QN : Role_VB);
    if (m_pLevelLabel) m_pLevelLabel->setString(Tools::stringWithFormat(".%d / 20", record.m_nLevel));
    // Repeated every frame so that the buttons swap as soon as an upgrade reaches the top level.
    setShowRepairBtn(shownVehicle());
}

void StartGame::setChapterTarget() {
    const LevelRow row(uiData::getInstance()->m_nCurChapterId);
    ChapterAward(row);
    const std::string panels = kGoalPanels;
    // Panels are numbered from 1. All are hidden first, so a row without a goal ends with none on
    // view.
    for (int k = 1; k <= LevelRow::kGoalKinds; ++k)
        ScreenParts::setShown(m_pRootNode, panels + "LevelType" + std::to_string(k), false);
    const int kind = row.goalKind();
    if (kind == LevelRow::kGoalNone) return;
    const std::string panel = panels + "LevelType" + std::to_string(kind);
    ScreenParts::setShown(m_pRootNode, panel, true);
    // Kind 3 opens "LevelType3" and writes the goal into its "AtlasLabel_47_0"; kind 5 has a null
    // entry, so its panel opens without a number.
    if (kGoalLabels[kind])
        if (auto* label = engine::findChildAs<engine::TextAtlas>(m_pRootNode, panel + "/" + kGoalLabels[kind]))
            label->setString(row.goalText());
}

// Only a preview: it sets icons from the row and grants nothing. A row without debris keeps the
// picture already in the layout.
void StartGame::ChapterAward(const LevelRow& row) {
    const std::string panels = kGoalPanels;
    if (const LevelRow::Debris* debris = row.debris())
        if (auto* icon = engine::findChildAs<engine::Sprite>(m_pRootNode, panels + "ui_level_1/tank_small_sp"))
            icon->setTexture(debris->icon);
    setIcon(m_pRootNode, panels + "ui_level_2/tank_big_sp", kCoinIcon);
    engine::log("this is diamond percent:%s", row.text("Diamonds").c_str());
    // A zero entry means the level cannot pay diamonds, so the whole panel goes, not just its
    // icon.
    if (row.number("Diamonds") != 0)
        setIcon(m_pRootNode, panels + "ui_level_3/plane_small_sp", kDiamondIcon);
    else
        ScreenParts::setShown(m_pRootNode, panels + "ui_level_3", false);
}

void StartGame::StartGameBtnEvent() {
    ScreenParts::playSound(ScreenParts::kClickSound);
    if (!uiData::getInstance()->alert_role_enegry(-1)) {
        uiManager::getInstance()->ShowLayer(page::kAddStrength);
        return;
    }
    // Both bears' current vehicles count, not only the one on view, so the prompt can appear while
    // the shown vehicle is intact.
    if (broken(Role_QN) || broken(Role_VB)) {
        uiManager::getInstance()->ShowLayer(page::kRepairPrompt);
        return;
    }
    GameWorld::shared()->replaceToLoading();
}

void StartGame::UpGradeBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    // The callback is empty because update picks up the new level by itself.
    uiManager::getInstance()->CreateChapterUpgrade(false, m_eShownRole, std::function<void()>());
}

void StartGame::RepairBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    uiData* profile = uiData::getInstance();
    // The index has to come from the same bear as m_eShownRole, since each bear numbers its
    // vehicles from 0.
    uiManager::getInstance()->CreateRepair(m_eShownRole,
                                           m_eShownRole == Role_QN ? profile->m_nCurRoleIndex : profile->m_nCurPetIndex);
}

void StartGame::BackBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    // Shares the back key's path, so the finger on the map is restored either way.
    onBackKeyPressed();
}

void StartGame::onBackKeyPressed() {
    // During the menu lesson the finger on the chapter map is made visible again; the map may be
    // absent, hence the null checks. Removal comes last because no member may be touched after it.
    if (uiData::getInstance()->m_bMenuTeach)
        if (ChapterSelect* map = uiManager::getInstance()->getChapterSelectLayer())
            if (engine::Node* finger = map->getm_pTeachFinger()) finger->setVisible(true);
    removeFromParentAndCleanup(true);  // may release the briefing
}
