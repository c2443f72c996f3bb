#pragma once

#include <functional>

#include "GameDefine.h"
#include "ui/BaseUI.h"

// The in-level trial-vehicle offer (page 20), a child of the level's HUD. So far its
// arguments and the back key, which takes the trial: the callback, then the stage resumes and
// the offer closes. The offer's panel and buttons come with its own work.
class TryoutRole : public BaseUI {
public:
    // vehicle 0-4; the callback runs when the player takes the trial.
    static TryoutRole* create(RoleType bear, int vehicle, std::function<void()> callback);
    TryoutRole() : BaseUI(20) {}
    bool init(RoleType bear, int vehicle, std::function<void()> callback);
    // Releases the offer.
    void onBackKeyPressed() override;
    virtual std::function<void()> getm_tRepairCallback() const { return m_tRepairCallback; }
    virtual void setm_tRepairCallback(std::function<void()> callback) { m_tRepairCallback = std::move(callback); }

    RoleType getRoleType() const { return m_eRoleType; }
    int getVehicle() const { return m_nVehicle; }

private:
    using BaseUI::init;
    RoleType m_eRoleType = Role_QN;
    int m_nVehicle = 0;
    std::function<void()> m_tRepairCallback;
};
