#pragma once

#include <functional>

#include "ui/BaseUI.h"

// The short-of-currency prompt (page 30, counted as -1), modal. So far: its type and
// callback, its layout "scene_zhunbeitishi.csb" and its way out, "Node_1"/"Button_1",
// "Button_5" and the back key. The rewarded videos come with the prompt's own work.
class ShowCastView : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_zhunbeitishi.csb";

    // type 0 coins short, 1 diamonds short, 2 and 3 after a declined video offer.
    static ShowCastView* create(int type, std::function<void()> callback);
    ShowCastView() : BaseUI(-1) {}
    bool init(int type, std::function<void()> callback);
    void onBackKeyPressed() override { removeFromParent(); }

    int getType() const { return m_nType; }

private:
    using BaseUI::init;
    int m_nType = 0;
    std::function<void()> m_tCallback;
};
