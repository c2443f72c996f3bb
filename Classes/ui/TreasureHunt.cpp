#include "ui/TreasureHunt.h"

#include "ui/ScreenParts.h"

TreasureHunt* TreasureHunt::create() { return engine::createAutoreleased<TreasureHunt>(); }

bool TreasureHunt::init() {
    if (!BaseUI::init()) return false;
    setName("TreasureHunt");
    ScreenParts::addModalBackdrop(this, true);
    ScreenParts::closeOnButtons(this, ScreenParts::addLayout(this, kLayout), {"exit"});
    return true;
}
