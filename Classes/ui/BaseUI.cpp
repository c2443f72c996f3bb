#include "ui/BaseUI.h"

#include "ui/uiData.h"
#include "ui/uiManager.h"

BaseUI::~BaseUI() {
    // A screen destroyed without leaving the stage first (its scene torn down at once).
    if (m_pShownToken) uiManager::getInstance()->unregisterUI(this);
}

void BaseUI::onEnter() {
    engine::Layer::onEnter();
    m_pShownToken = std::make_shared<BaseUI*>(this);
    uiManager::getInstance()->registerUI(this);
    uiData::getInstance()->addUIShowTimes(m_nPageID);
}

void BaseUI::onExit() {
    uiManager::getInstance()->unregisterUI(this);
    m_pShownToken.reset();
    engine::Layer::onExit();
}

void BaseUI::setPageID(int id) {
    m_nPageID = id;
    uiData::getInstance()->addUIShowTimes(id);
}
