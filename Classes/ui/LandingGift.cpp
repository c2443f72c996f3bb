#include "ui/LandingGift.h"

#include "ui/ScreenParts.h"

LandingGift* LandingGift::create() { return engine::createAutoreleased<LandingGift>(); }

bool LandingGift::init() {
    if (!BaseUI::init()) return false;
    setName("LandingGift");
    ScreenParts::addModalBackdrop(this, true);
    ScreenParts::closeOnButtons(this, ScreenParts::addLayout(this, kLayout), {"top_title/Button_2", "Node_1/Button_2"});
    return true;
}
