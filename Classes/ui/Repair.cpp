#include "ui/Repair.h"

#include "ui/ScreenParts.h"

Repair* Repair::create(RoleType bear, int vehicle) { return engine::createAutoreleased<Repair>(bear, vehicle); }

bool Repair::init(RoleType bear, int vehicle) {
    if (!BaseUI::init()) return false;
    setName("Repair");
    m_eRoleType = bear;
    m_nVehicle = vehicle;
    ScreenParts::addModalBackdrop(this, true);
    ScreenParts::closeOnButtons(this, ScreenParts::addLayout(this, kLayout), {"button/Button_1"});
    return true;
}
