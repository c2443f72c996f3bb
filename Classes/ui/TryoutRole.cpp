#include "ui/TryoutRole.h"

#include "RunningStage.h"

TryoutRole* TryoutRole::create(RoleType bear, int vehicle, std::function<void()> callback) {
    return engine::createAutoreleased<TryoutRole>(bear, vehicle, std::move(callback));
}

bool TryoutRole::init(RoleType bear, int vehicle, std::function<void()> callback) {
    if (!BaseUI::init()) return false;
    setName("TryoutRole");
    m_eRoleType = bear;
    m_nVehicle = vehicle;
    m_tRepairCallback = std::move(callback);
    return true;
}

void TryoutRole::onBackKeyPressed() {
    retain();  // the callback may reach the HUD that holds us
    if (m_tRepairCallback) m_tRepairCallback();
    if (StageScene* stage = RunningStage::stage()) stage->onResume();
    removeFromParent();
    release();
}
