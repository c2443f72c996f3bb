#pragma once

#include "GameDefine.h"
#include "ui/BaseUI.h"

// The repair screen of one vehicle (page 17), modal. So far: the bear and vehicle, its layout
// "scene_xiufu.csb" and its way out, "button"/"Button_1" and the back key. The repair itself
// comes with the repair screen's own work.
class Repair : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_xiufu.csb";

    // vehicle 0-4.
    static Repair* create(RoleType bear, int vehicle);
    Repair() : BaseUI(17) {}
    void onBackKeyPressed() override { removeFromParent(); }
    virtual bool init(RoleType bear, int vehicle);

    RoleType getRoleType() const { return m_eRoleType; }
    int getVehicle() const { return m_nVehicle; }

private:
    using BaseUI::init;
    RoleType m_eRoleType = Role_QN;
    int m_nVehicle = 0;
};
