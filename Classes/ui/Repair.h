#pragma once

#include "shell/GameDefine.h"
#include "engine/ui/Widget.h"
#include "ui/BaseUI.h"

namespace engine {
class LoadingBar;
class Node;
class TextAtlas;
}

// The repair screen of one vehicle (page 17), modal, opened by uiManager::CreateRepair from
// the hub, the briefing and the result screen. It restores the vehicle's durability to its
// maximum for coins by how worn it is: 3000 when destroyed, then 2500, 2000, 1500, 1000 and 500
// in bands of a fifth of the maximum, nothing when full ("bloodfull" in place of the price).
// The durability bar and number count up from 0 to the durability by a hundredth of the full
// value a frame (at least 1), and after a paid repair on to the maximum. It changes only the
// profile and closes with its close button or the back key, neither of which saves.
//
// The count-up is retargeted only after the coins were taken: a refused repair leaves the
// bar and number at the durability the record holds. A repair fills to the record's maximum
// (uiData::getRoleHp), not to the single-precision full value shown beside it, which tables
// with fractional values put one above it.
class Repair : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_xiufu.csb";

    // vehicle 0-4. Null when init fails.
    static Repair* create(RoleType bear, int vehicle);
    Repair() : BaseUI(page::kRepair) {}
    ~Repair() override;
    // One count-up step; the step stops itself at its target. dt unused.
    void update(float dt) override;
    // Closes without a sound; saves nothing. Takes the screen off the stage.
    void onBackKeyPressed() override;
    // Backdrop, layout, buttons, the full value and the price; starts the count-up. False only
    // when BaseUI's initialisation fails.
    virtual bool init(RoleType bear, int vehicle);

    // The vehicle's repair price in coins from the profile; shows the price widgets, or
    // "bloodfull" in their place for a full vehicle.
    int GetRepairCast();
    // The count-up's target (the durability) and the full value, written to "AtlasLabel_2".
    void initHeroProperties();
    // The price into "wenzi"/"AtlasLabel_3".
    void ShowCaseNum();
    // The full-durability tip shown; hidden and put back home.
    void ShowFullDurable();
    void HideFullDurable();

    // --- handlers: each acts on the touch-ended event only ---
    void RepairBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    // Takes the screen off the stage.
    void BackBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

    // Plain functions: the screen's virtual table is BaseUI's and init's.
    RoleType getRoleType() const { return m_eRoleType; }
    int getVehicle() const { return m_nVehicleIndex; }
    int getm_nTargetHp() const { return m_nTargetHp; }
    int getm_nFullHp() const { return m_nFullHp; }
    int getm_nShownHp() const { return m_nShownHp; }
    engine::Node* getm_pRootNode() const { return m_pRootNode; }

private:
    using BaseUI::init;
    engine::Node* node(const char* path) const;

    engine::Node* m_pRootNode = nullptr;  // weak: our child; null without the layout
    RoleType m_eRoleType = Role_QN;
    int m_nVehicleIndex = 0;
    engine::LoadingBar* m_pDurableBar = nullptr;     // weak: "wenzi"/"LoadingBar_1"
    engine::TextAtlas* m_pDurableLabel = nullptr;    // weak: "wenzi"/"AtlasLabel_1"
    int m_nTargetHp = 0;
    int m_nFullHp = 0;   // int(base_hp + level × hp_add) in single precision
    int m_nShownHp = 0;
};
