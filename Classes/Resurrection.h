#pragma once

#include <functional>

#include "GameDefine.h"
#include "ui/BaseUI.h"

// The revive prompt of a destroyed vehicle (page 15). So far the two ways it revives: the paid
// repair (3000 coins, the vehicle's record back to full durability) and the free revive of the
// first-run guide, and the give-up of the back key: the prompt closes and the level-failed
// screen opens with both vehicles' HP. Its layout, the vehicles shown, the upgrade path, the
// give-up button and the guide panels come with the result screens' own work.
class Resurrection : public BaseUI {
public:
    static constexpr int kPageId = 15;
    static constexpr int kRepairCost = 3000;
    // Above the stage and the HUD in the level's scene.
    static constexpr int kZOrder = 100;

    // `revive` is the destroyed vehicle's rebirth; run at most once, just before closing.
    static Resurrection* create(RoleType bear, std::function<void()> revive);
    Resurrection() : BaseUI(kPageId) {}
    bool init(RoleType bear, std::function<void()> revive);

    // Gives up: the prompt closes without reviving and the failure screen opens with both
    // vehicles' HP as they are. Releases this prompt.
    void onBackKeyPressed() override;

    virtual std::function<void()> getm_tRepairCallback() const { return m_tRepairCallback; }
    virtual void setm_tRepairCallback(std::function<void()> callback) { m_tRepairCallback = std::move(callback); }
    RoleType getm_eRoleType() const { return m_eRoleType; }

    // Paid repair: "btn_back.mp3"; pays 3000 coins; refused, nothing else happens; accepted,
    // the vehicle's record HP becomes its maximum, the vehicle revives and the prompt closes.
    // May release this prompt.
    void RepairBtnEvent();
    // Free revive of the first-run guide: ends the guide, saves, revives without touching the
    // vehicle's record and closes. May release this prompt.
    void FreeRepairBtnEvent();

private:
    using BaseUI::init;
    void reviveAndClose();

    RoleType m_eRoleType = Role_QN;
    std::function<void()> m_tRepairCallback;
};
