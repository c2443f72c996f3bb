#include "ui/AddStrength.h"

#include "ui/ScreenParts.h"

AddStrength* AddStrength::create() { return engine::createAutoreleased<AddStrength>(); }

bool AddStrength::init() {
    if (!BaseUI::init()) return false;
    setName("AddStrength");
    ScreenParts::addModalBackdrop(this, true);
    ScreenParts::closeOnButtons(this, ScreenParts::addLayout(this, kLayout), {"button/btn_suanle_1"});
    return true;
}
