#pragma once

#include "shell/GameDefine.h"
#include "ui/BaseUI.h"

class LevelRow;

namespace engine {
class Button;
class CheckBox;
class Node;
class Ref;
class TextAtlas;
}

// The level briefing (page 18), modal, over the chapter map: the chosen chapter's number, its
// goal and award preview, and one bear's current vehicle with its level, the two check boxes
// "Quarn" and "Velbo" choosing the bear. Its start button spends one energy, sends a broken
// current vehicle of either bear to the repair prompt, and otherwise loads the level; its
// upgrade and repair buttons open the quick upgrade popup and the repair screen for the shown
// vehicle. Every frame the level label and the repair/upgrade choice follow the shown vehicle,
// so a level bought in a popup shows on the next frame. Its layout is "scene_ui_kaishi.csb".
class StartGame : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_ui_kaishi.csb";

    // Null when building fails.
    static StartGame* create();
    StartGame() : BaseUI(page::kStartGame) {}
    // Removes the profile listener.
    ~StartGame() override;
    bool init() override;
    // The shown vehicle's level label (".%d / 20") and the repair/upgrade choice.
    void update(float dt) override;
    // The back button without its sound.
    void onBackKeyPressed() override;

    // Buttons, on the touch-ended event.
    // "btn_back.mp3"; the chapter map's finger again while the menu guide runs; the briefing
    // closes (may release it).
    void BackBtnEvent();
    // "btn_click.mp3"; one energy (none: the energy purchase, and nothing else); a broken
    // current vehicle of either bear: the repair prompt; else the level loads.
    void StartGameBtnEvent();
    void UpGradeBtnEvent();
    void RepairBtnEvent();
    // The check boxes' selection events; each sets the other box opposite, then the display.
    void QuarnBtnEvent(engine::Ref* sender, bool selected);
    void VelboBtnEvent(engine::Ref* sender, bool selected);

    // All ten vehicles hidden, their models and the finger playing.
    void HideRole();
    // The current vehicle of the bear m_bShowRole names, and its level label.
    void ShowSelectRole();
    // The current vehicle of the other bear hidden.
    void HideSelectRole();
    // The goal panel of the level row, after the award preview.
    void setChapterTarget();
    // Level 20: the repair button; below: the upgrade button; for the shown bear's `vehicle`.
    void setShowRepairBtn(int vehicle);
    // The profile listener: nothing to show.
    void ChangeCoinsAndDiamond() {}

    virtual engine::Node* getm_pRootNode() const { return m_pRootNode; }
    virtual bool getm_bShowRole() const { return m_bShowRole; }
    virtual RoleType getm_eShownRole() const { return m_eShownRole; }
    virtual engine::CheckBox* getm_pQuarnCheckBox() const { return m_pQuarnCheckBox; }
    virtual engine::CheckBox* getm_pVelboCheckBox() const { return m_pVelboCheckBox; }
    virtual engine::TextAtlas* getm_pLevelLabel() const { return m_pLevelLabel; }
    virtual engine::Button* getm_pUpgradeBtn() const { return m_pUpgradeBtn; }
    virtual engine::Button* getm_pRepairBtn() const { return m_pRepairBtn; }
    virtual int getm_nCallbackId() const { return m_nCallbackId; }

private:
    // The award preview of the row: fragment, coin and diamond icons.
    void ChapterAward(const LevelRow& row);
    engine::Node* vehicleNode(RoleType bear, int vehicle) const;
    int shownVehicle() const;

    engine::Node* m_pRootNode = nullptr;  // weak: our child; null without the layout
    bool m_bShowRole = true;
    RoleType m_eShownRole = Role_QN;
    engine::CheckBox* m_pQuarnCheckBox = nullptr;  // weak: in the layout
    engine::CheckBox* m_pVelboCheckBox = nullptr;  // weak: in the layout
    engine::TextAtlas* m_pLevelLabel = nullptr;    // weak: in the layout; null before the first show
    engine::Button* m_pUpgradeBtn = nullptr;       // weak: in the layout
    engine::Button* m_pRepairBtn = nullptr;        // weak: in the layout
    int m_nCallbackId = 0;
};
