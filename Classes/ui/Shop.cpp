#include "ui/Shop.h"

#include "ui/ScreenParts.h"

Shop* Shop::create(int tab) { return engine::createAutoreleased<Shop>(tab); }

bool Shop::init(int tab) {
    if (!BaseUI::init()) return false;
    setName("Shop");
    m_nTab = tab;
    ScreenParts::addModalBackdrop(this, true);
    ScreenParts::closeOnButtons(this, ScreenParts::addLayout(this, kLayout), {"exit"});
    return true;
}
