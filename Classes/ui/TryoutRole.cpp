#include "ui/TryoutRole.h"

#include "MusicHelper.h"
#include "StageScene.h"

TryoutRole* TryoutRole::create(RoleType bear, int vehicle, std::function<void()> onTry) {
    auto* offer = new TryoutRole();
    if (offer->init(bear, vehicle, std::move(onTry))) {
        offer->autorelease();
        return offer;
    }
    delete offer;
    return nullptr;
}

bool TryoutRole::init(RoleType bear, int vehicle, std::function<void()> onTry) {
    if (!BaseUI::init()) return false;
    setPageID(kPageId);
    m_eRoleType = bear;
    m_nVehicle = vehicle;
    m_tTryCallback = std::move(onTry);
    return true;
}

void TryoutRole::TryBtnEvent() {
    if (m_bClosed) return;
    MusicHelper::shared()->playEffect("btn_back.mp3", false);
    retain();  // the callback or the removal may drop the last other reference
    std::function<void()> onTry = std::move(m_tTryCallback);
    m_tTryCallback = nullptr;
    if (onTry) onTry();
    resumeAndClose();
    release();
}

void TryoutRole::onBackKeyPressed() {
    if (m_bClosed) return;
    retain();
    m_tTryCallback = nullptr;
    resumeAndClose();
    release();
}

void TryoutRole::resumeAndClose() {
    m_bClosed = true;
    if (StageScene::stageScene) StageScene::stageScene->onResume();
    removeFromParentAndCleanup(true);
}
