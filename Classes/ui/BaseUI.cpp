/*
 * Ties a menu screen's time on the stage to its uiManager registration, its handle token and the
 * profile's show count, and sends back-key releases to the manager.
 */
#include "ui/BaseUI.h"

#include "profile/uiData.h"
#include "ui/uiManager.h"

BaseUI::~BaseUI() {
    // A screen destroyed without leaving the stage first (its scene torn down at once).
    if (m_pShownToken) uiManager::getInstance()->removeLayerFromManager(this);
}

bool BaseUI::init() {
    if (!engine::Layer::init()) return false;
    setKeyboardEnabled(true);
    return true;
}

void BaseUI::onEnter() {
    engine::Layer::onEnter();
    // A new token for each showing, so a handle from an earlier showing stays empty.
    m_pShownToken = std::make_shared<BaseUI*>(this);
    uiManager::getInstance()->registerLayerToManager(this);
    uiData::getInstance()->addUIShowTimes(m_nPageID);
}

void BaseUI::onExit() {
    engine::Layer::onExit();
    uiManager::getInstance()->removeLayerFromManager(this);
    m_pShownToken.reset();
}

void BaseUI::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

void BaseUI::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*) {
    if (code == engine::EventKeyboard::KeyCode::KEY_BACK) uiManager::getInstance()->do_backKeyRequest();
}

void BaseUI::setPageID(int id) {
    m_nPageID = id;
    // Counts at once, in addition to the count onEnter makes for the same showing.
    uiData::getInstance()->addUIShowTimes(id);
}
