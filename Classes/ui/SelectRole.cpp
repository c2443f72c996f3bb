#include "ui/SelectRole.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "ui/ScreenParts.h"
#include "ui/uiData.h"
#include "ui/uiManager.h"

namespace {

constexpr int kPageChapterSelect = 9;
constexpr int kPageMainCover = 25;

}  // namespace

SelectRole* SelectRole::create() { return engine::createAutoreleased<SelectRole>(); }

SelectRole::~SelectRole() = default;

bool SelectRole::init() {
    if (!BaseUI::init()) return false;
    setName("SelectRole");
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    // The exit button plays nothing: the back key's own path.
    m_pExitBtn = ScreenParts::onButtonEnded(m_pRootNode, "exit", [this] { onBackKeyPressed(); });
    return true;
}

void SelectRole::onEnter() {
    BaseUI::onEnter();
    m_bShowRole = uiData::getInstance()->m_bSelectRole;
}

void SelectRole::onBackKeyPressed() {
    if (m_pExitBtn && !m_pExitBtn->isTouchEnabled()) return;
    engine::log("SelectRole_1");
    const bool fromMap = uiData::getInstance()->m_bFromChapterSelect;
    if (!fromMap && !m_bShowRole) {
        engine::log("SelectRole_5");
        m_bShowRole = true;
        return;
    }
    if (fromMap)
        engine::log(m_bShowRole ? "SelectRole_2" : "SelectRole_4");
    else
        engine::log("SelectRole_3");
    uiManager::getInstance()->ShowLayer(fromMap ? kPageChapterSelect : kPageMainCover);
    removeFromParent();  // the manager keeps the hub
}
