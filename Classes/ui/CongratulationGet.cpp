#include "ui/CongratulationGet.h"

#include "ui/ScreenParts.h"

CongratulationGet* CongratulationGet::create(bool coinDraw) {
    return engine::createAutoreleased<CongratulationGet>(coinDraw);
}

bool CongratulationGet::init(bool coinDraw) {
    if (!BaseUI::init()) return false;
    setName("CongratulationGet");
    m_bCoinDraw = coinDraw;
    ScreenParts::addModalBackdrop(this, false);
    ScreenParts::closeOnButtons(this, ScreenParts::addLayout(this, kLayout), {"button/Button_1"});
    return true;
}
