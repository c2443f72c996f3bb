#pragma once

#include <functional>

#include "GameDefine.h"
#include "ui/BaseUI.h"

// The in-level offer to try a vehicle the player does not own (page 20), in its smallest shape:
// taking the trial runs the callback once, resumes the stage and closes; the back key resumes
// and closes without the trial. Its layout and the vehicle shown come with the result screens'
// own work.
class TryoutRole : public BaseUI {
public:
    static constexpr int kPageId = 20;

    // `onTry` runs when the player takes the trial. Autoreleased.
    static TryoutRole* create(RoleType bear, int vehicle, std::function<void()> onTry);
    bool init(RoleType bear, int vehicle, std::function<void()> onTry);

    RoleType getm_eRoleType() const { return m_eRoleType; }
    int getm_nVehicle() const { return m_nVehicle; }

    // Takes the trial. May release this screen.
    void TryBtnEvent();
    // Declines. May release this screen.
    void onBackKeyPressed() override;

private:
    void resumeAndClose();

    RoleType m_eRoleType = Role_QN;
    int m_nVehicle = 0;
    bool m_bClosed = false;
    std::function<void()> m_tTryCallback;
};
