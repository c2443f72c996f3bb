#include "ui/UIForceAD.h"

UIForceAD* UIForceAD::create(int type) { return engine::createAutoreleased<UIForceAD>(type); }

bool UIForceAD::init(int type) {
    if (!BaseUI::init()) return false;
    setName("UIForceAD");
    m_nType = type;
    return true;
}
