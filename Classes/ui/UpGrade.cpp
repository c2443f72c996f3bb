#include "ui/UpGrade.h"

#include "ui/ScreenParts.h"
#include "ui/uiData.h"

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
    removeFromParent();
}
