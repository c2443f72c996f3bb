#include "ui/UpGrade.h"

#include "ui/ScreenParts.h"
#include "ui/SelectRole.h"
#include "ui/uiData.h"
#include "ui/uiManager.h"

UpGrade* UpGrade::create() { return engine::createAutoreleased<UpGrade>(); }

bool UpGrade::init() {
    if (!BaseUI::init()) return false;
    setName("UpGrade");
    engine::Node* root = ScreenParts::addLayout(this, kLayout);
    ScreenParts::onButtonEnded(root, "Button_2", [this] {
        ScreenParts::playSound(ScreenParts::kBackSound);
        close();
    });
    return true;
}

void UpGrade::onBackKeyPressed() { close(); }

void UpGrade::close() {
    uiData::getInstance()->save();
    // The hub hid its guide finger when it opened us.
    SelectRole* hub = uiManager::getInstance()->getSelectRoleLayer();
    if (uiData::getInstance()->m_bMenuTeach && hub && hub->getm_pTeachFinger()) hub->getm_pTeachFinger()->setVisible(true);
    removeFromParent();
}
