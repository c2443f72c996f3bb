/*
 * Builds the level-failed screen in one pass and then keeps only its level label current. init()
 * lays out the backdrop and the buttons, hides every vehicle panel, reveals the one that failed,
 * fills in the goal and star limits, stores the remaining durability and sends the death log. The
 * bear picked in setShowFailRole() is kept in m_eFailRole, which the level label and the upgrade
 * button both use afterwards. Leaving goes through GameWorld, while the upgrade popup and the
 * video are opened from here.
 */
#include "ui/FailGame.h"

#include <string>

#include "shell/GameWorld.h"
#include "shell/Tools.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/TextAtlas.h"
#include "profile/LevelRow.h"
#include "ui/ScreenParts.h"
#include "ui/VideoReward.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"
#include "ui/uiTool.h"

namespace {

constexpr int kVehicles = 5;
constexpr const char* kGoalLabel = "AtlasLabel_43_1";

// Vehicles count from 0 in the profile but from 1 in the layout: Role_QN with vehicle 0 gives
// "Panel_1/Role_1", the other bear with vehicle 4 gives "Panel_1/Pet_5".
std::string vehiclePanel(RoleType bear, int vehicle) {
    return std::string("Panel_1/") + (bear == Role_QN ? "Role_" : "Pet_") + std::to_string(vehicle + 1);
}

void setText(engine::Node* root, const std::string& path, const std::string& text) {
    if (auto* label = engine::findChildAs<engine::TextAtlas>(root, path)) label->setString(text);
}

}  // namespace

FailGame* FailGame::create(float heroHp, float wingmanHp) { return engine::createAutoreleased<FailGame>(heroHp, wingmanHp); }

// The node's own destructor stops the frame step.
FailGame::~FailGame() = default;

bool FailGame::init(float heroHp, float wingmanHp) {
    if (!BaseUI::init()) return false;
    setName("FailGame");
    ScreenParts::addModalBackdrop(this, true);
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    if (engine::Button* again = ScreenParts::onButtonEnded(m_pRootNode, "button/Button_2_0", [this] { PlayGameAgainBtnEvent(); }))
        again->setScaleChildrenOnPress(true);
    if (engine::Button* upgrade = ScreenParts::onButtonEnded(m_pRootNode, "Button_9", [this] { UpGradeBtnEvent(); }))
        upgrade->setScaleChildrenOnPress(true);
    engine::Button* video = ScreenParts::onButtonEnded(m_pRootNode, "ProjectNode_1/Button_1", [this] { OnADPressed(); });
    uiTool::getInstance()->playTimeLineAni(video, "btn_freeD.csb");

    // Hiding comes first: it covers all panels, so run after setShowFailRole() it would hide the
    // chosen one again.
    setHideFailRole();
    setShowFailRole();
    ShowChapterInfomation();
    UpdateGameData(heroHp, wingmanHp);
    setDeathLog();
    scheduleUpdate();
    GameWorld::shared()->do_AD_QX(advertPlace::kLevelEnd);
    return true;
}

// Model timelines are started on hidden panels too, so whichever panel setShowFailRole() reveals
// is already animated. A panel absent from the layout is skipped.
void FailGame::setHideFailRole() {
    for (int bear = Role_QN; bear <= Role_VB; ++bear)
        for (int v = 0; v < kVehicles; ++v) {
            engine::Node* panel = engine::findChildByPath(m_pRootNode, vehiclePanel(RoleType(bear), v));
            if (!panel) continue;
            panel->setVisible(false);
            uiTool::getInstance()->playTimeLineAni(engine::findChildByPath(panel, "ProjectNode"),
                                                   ScreenParts::modelTimeline(RoleType(bear), v));
        }
}

void FailGame::setShowFailRole() {
    uiData* profile = uiData::getInstance();
    m_eFailRole = ScreenParts::bearShownAfterLevel(profile->m_nCurChapterId);
    const int vehicle = m_eFailRole == Role_QN ? profile->m_nCurRoleIndex : profile->m_nCurPetIndex;
    // Without the panel the label pointer stays null and showLevel() does nothing.
    if (engine::Node* panel = engine::findChildByPath(m_pRootNode, vehiclePanel(m_eFailRole, vehicle))) {
        panel->setVisible(true);
        m_pLevelLabel = engine::findChildAs<engine::TextAtlas>(panel, "AtlasLabel");
    }
    showLevel();
}

void FailGame::showLevel() {
    if (m_pLevelLabel) m_pLevelLabel->setString(Tools::stringWithFormat(".%d/20", ScreenParts::currentVehicle(m_eFailRole).m_nLevel));
}

// All goal lines are hidden first, then the one numbered by the chapter's goal kind is shown: kind
// 2 shows "wenzi/textOne2" and writes its number into "wenzi/textOne2/AtlasLabel_43_1". An empty
// goal text leaves the label as the layout has it, and kGoalNone shows no line at all.
void FailGame::ShowChapterInfomation() {
    const LevelRow row(uiData::getInstance()->m_nCurChapterId);
    for (int k = 1; k <= LevelRow::kGoalKinds; ++k) ScreenParts::setShown(m_pRootNode, "wenzi/textOne" + std::to_string(k), false);
    const int kind = row.goalKind();
    if (kind != LevelRow::kGoalNone) {
        const std::string line = "wenzi/textOne" + std::to_string(kind);
        ScreenParts::setShown(m_pRootNode, line, true);
        const std::string goal = row.goalText();
        if (!goal.empty()) setText(m_pRootNode, line + "/" + kGoalLabel, goal);
    }
    setText(m_pRootNode, "wenzi/AtlasLabel_43", Tools::stringWithFormat("%d", row.number("Stars_Two")));
    setText(m_pRootNode, "wenzi/AtlasLabel_43_0", Tools::stringWithFormat("%d", row.number("Stars_Three")));
}

void FailGame::UpdateGameData(float heroHp, float wingmanHp) {
    // The cast cuts toward zero, so 37.9 is stored as 37 and 0.6 as 0. Both vehicles are written
    // before the single save.
    ScreenParts::currentVehicle(Role_QN).m_nHp = static_cast<int>(heroHp);
    ScreenParts::currentVehicle(Role_VB).m_nHp = static_cast<int>(wingmanHp);
    uiData::getInstance()->save();
}

void FailGame::setDeathLog() { ScreenParts::sendDeathLog(0, 0, 0); }

void FailGame::update(float) { showLevel(); }

void FailGame::PlayGameAgainBtnEvent() { GameWorld::shared()->replaceToBigLevelUI(); }

void FailGame::UpGradeBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    // The callback handed over is empty; a level changed in the profile reaches the label through
    // update(), which reads it again on each step.
    uiManager::getInstance()->CreateChapterUpgrade(false, m_eFailRole, std::function<void()>());
}

void FailGame::OnADPressed() { VideoReward::askDiamondVideo(videoPlace::kFailGame); }

void FailGame::onBackKeyPressed() { GameWorld::shared()->replaceToBigLevelUI(); }
