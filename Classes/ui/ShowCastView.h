#pragma once

#include <functional>

#include "engine/ui/Widget.h"
#include "ui/BaseUI.h"

namespace engine {
class Node;
class Ref;
}

// The short-of-currency prompt (page 30 at the top z-order, counted as -1), modal: says which
// currency is short and offers a rewarded video for 2000 coins (types 0 and 2) or 10 diamonds
// (types 1 and 3). Types 0 and 1 come from a refused spend, 2 and 3 from a skipped video offer.
//
// Its layout "scene_zhunbeitishi.csb" holds one picture a type, "wenzi"/"Image_0" to
// "Image_3", and under "Node_1" the buttons "Button_4" (video at place -4) and "Button_5"
// (close), shown for types 0 and 1 (and any other type), and "Button_1" (close) and "Button_2"
// (video at place -5), shown for types 2 and 3. No button plays a sound. A watched video pays,
// tips and closes the prompt; a failed one leaves it open (VideoReward::askRewardedVideo).
class ShowCastView : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_zhunbeitishi.csb";

    // type 0 coins short, 1 diamonds short, 2 and 3 after a skipped video offer. The callback
    // is kept and never called.
    static ShowCastView* create(int type, std::function<void()> callback);
    ShowCastView() : BaseUI(page::kNotCounted) {}
    bool init(int type, std::function<void()> callback);
    // Closes the prompt without a reward.
    void onBackKeyPressed() override { removeFromParent(); }

    virtual int getm_nType() const { return m_nType; }
    virtual void setm_nType(int type) { m_nType = type; }

    // The type's picture, and its two buttons.
    void ShowCastInfomation();
    // Every button's touch handler, by the sender's tag on touch ended: 1 and 2 close, 0 asks
    // for the video at -4 and 4 at -5; other tags and events do nothing. May release the prompt.
    void OnBtnPressed(engine::Ref* sender, engine::Widget::TouchEventType type);

private:
    using BaseUI::init;

    engine::Node* m_pRootNode = nullptr;  // weak: our child; null without the layout
    int m_nType = 0;
    std::function<void()> m_tCallback;
};
