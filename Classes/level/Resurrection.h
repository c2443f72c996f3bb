#pragma once

#include <functional>

#include "shell/GameDefine.h"
#include "ui/BaseUI.h"

struct RoleData;

namespace engine {
class Node;
}

// The revival prompt of a destroyed vehicle (page 15), over the paused stage and the HUD:
// it shows the destroyed bear's current vehicle and offers the paid repair (3000 coins,
// whatever the damage: the record back to full durability, saved, and the vehicle revived),
// the quick upgrade popup for it, or giving up (the map cleared of enemies, then the failed
// screen with both vehicles' HP as they are). While the menu guide runs, a guide panel lays a
// free upgrade ("teach_upgrade") or a free revive ("teach_repair", which ends the guide) over
// the prompt. Layout "scene_fuhuojiemian.csb".
//
// The guide's free level is given once: once the profile's m_bFreeLevelGiven is set the guide
// starts at "teach_repair", as for a vehicle at level 20, and the free-upgrade button no longer
// arms the free step (m_bTeachFreeUpgrade).
class Resurrection : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_fuhuojiemian.csb";
    static constexpr int kRepairCost = 3000;

    // `revive` is the destroyed vehicle's rebirth; run at most once, just before closing.
    static Resurrection* create(RoleType bear, std::function<void()> revive);
    Resurrection() : BaseUI(page::kResurrection) {}
    ~Resurrection() override;
    virtual bool init(RoleType bear, std::function<void()> revive);

    // Gives up, as the give-up button without its sound. Releases this prompt.
    void onBackKeyPressed() override;

    virtual std::function<void()> getm_tRepairCallback() const { return m_tRepairCallback; }
    virtual void setm_tRepairCallback(std::function<void()> callback) { m_tRepairCallback = std::move(callback); }
    virtual engine::Node* getm_pRootNode() const { return m_pRootNode; }
    virtual RoleType getm_eRoleType() const { return m_eRoleType; }
    virtual engine::Node* getm_pTeachUpgradePanel() const { return m_pTeachUpgradePanel; }
    virtual engine::Node* getm_pTeachRepairPanel() const { return m_pTeachRepairPanel; }

    // Build steps.
    void setHideFailRole();
    void ShowCurRole(RoleType bear);
    void TeachPanelView(RoleType bear);

    // Buttons, on the touch-ended event.
    // "btn_back.mp3"; 3000 coins: refused, the coin prompt and nothing else; accepted, the
    // record's durability full and saved, the revive, the prompt closes (may release it).
    void RepairBtnEvent();
    // "btn_back.mp3"; the quick upgrade popup for the destroyed bear; the prompt stays.
    void UpGradeBtnEvent();
    // The enemies leave the map, "btn_back.mp3", the prompt closes, the failed screen opens
    // with both vehicles' current HP. Releases this prompt.
    void BackBtnEvent();
    // No sound: the popup with its free step; its guide's close switches to the free revive.
    void FreeUpGradeEvent();
    // No sound: the guide ends (saved), the revive without a spend, the prompt closes.
    void FreeRepairBtnEvent();

private:
    using BaseUI::init;
    void reviveAndClose();
    void giveUp(bool sound);
    RoleData& destroyedRecord() const;

    engine::Node* m_pRootNode = nullptr;           // weak: our child; null without the layout
    RoleType m_eRoleType = Role_QN;
    engine::Node* m_pTeachUpgradePanel = nullptr;  // weak: in the layout
    engine::Node* m_pTeachRepairPanel = nullptr;   // weak: in the layout
    std::function<void()> m_tRepairCallback;
};
