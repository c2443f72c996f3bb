#include "ui/ShowCastView.h"

#include "ui/ScreenParts.h"

ShowCastView* ShowCastView::create(int type, std::function<void()> callback) {
    return engine::createAutoreleased<ShowCastView>(type, std::move(callback));
}

bool ShowCastView::init(int type, std::function<void()> callback) {
    if (!BaseUI::init()) return false;
    setName("ShowCastView");
    m_nType = type;
    m_tCallback = std::move(callback);
    ScreenParts::addModalBackdrop(this, true);
    ScreenParts::closeOnButtons(this, ScreenParts::addLayout(this, kLayout), {"Node_1/Button_1", "Button_5"});
    return true;
}
