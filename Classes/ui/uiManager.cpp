#include "ui/uiManager.h"

#include <algorithm>

#include "GameWorld.h"
#include "HudLayer.h"
#include "StageScene.h"
#include "ui/BaseUI.h"
#include "ui/TryoutRole.h"

uiManager* uiManager::s_pInstance = nullptr;

uiManager* uiManager::getInstance() {
    if (!s_pInstance) s_pInstance = new uiManager();
    return s_pInstance;
}

void uiManager::destroyInstance() {
    delete s_pInstance;
    s_pInstance = nullptr;
}

void uiManager::onBackKeyPressed() {
    for (auto it = m_vShownUIs.rbegin(); it != m_vShownUIs.rend(); ++it) {
        BaseUI* ui = *it;
        if (!ui->isVisible()) continue;
        // The handler may close the screen and so change the list: nothing of it is used after.
        ui->onBackKeyPressed();
        return;
    }
}

void uiManager::ShowUITip(int amount, int currency) { GameWorld::ShowTip(amount, currency); }

void uiManager::ShowTryLayer(RoleType bear, int vehicle, std::function<void()> onTry) {
    StageScene* stage = StageScene::stageScene;
    HudLayer* hud = stage ? stage->getm_pHud() : nullptr;
    if (!hud) return;
    if (TryoutRole* offer = TryoutRole::create(bear, vehicle, std::move(onTry))) hud->addChild(offer, 2147483647);
}

void uiManager::registerUI(BaseUI* ui) {
    if (!ui || std::find(m_vShownUIs.begin(), m_vShownUIs.end(), ui) != m_vShownUIs.end()) return;
    m_vShownUIs.push_back(ui);
}

void uiManager::unregisterUI(BaseUI* ui) {
    m_vShownUIs.erase(std::remove(m_vShownUIs.begin(), m_vShownUIs.end(), ui), m_vShownUIs.end());
}
