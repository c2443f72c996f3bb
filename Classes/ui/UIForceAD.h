#pragma once

#include "ui/BaseUI.h"

namespace engine {
class Node;
}

// The forced rewarded-video offer (page 31, counted as -1), a child of the retained vehicle
// hub: watch a video for 2000 coins (type 0) or 10 diamonds (type 1), or skip it for the
// short-of-currency prompt of type 2 or 3. It has no backdrop of its own: a touch listener of
// its own takes every touch its two buttons do not, so nothing beneath hears any. The back key
// does nothing, and being the most recently entered screen it keeps the key from the hub.
//
// Its layout "Force_gift.csb" (its timeline played once) holds under "Panel_1" the reward
// panels "videoBox_jb_bg_3" (coins) and "videoBox_zs_bg_4" (diamonds), the skip button
// "videoBox_jump_6" and the nested "Button2" ("btn_video.csb", looping) holding the video
// button "Button_1". Neither button plays a sound.
class UIForceAD : public BaseUI {
public:
    static constexpr const char* kLayout = "Force_gift.csb";
    static constexpr const char* kVideoButtonTimeline = "btn_video.csb";

    // type 0 coins, 1 (and any other) diamonds.
    static UIForceAD* create(int type);
    UIForceAD() : BaseUI(page::kNotCounted) {}
    void onBackKeyPressed() override {}
    virtual bool init(int type);

    virtual int getm_nType() const { return m_nType; }
    virtual void setm_nType(int type) { m_nType = type; }

    // On touch ended. The video at place -5; a watched one pays, tips and closes the offer, a
    // failed one leaves it open (VideoReward::askRewardedVideo).
    void OnConfirmPressed();
    // On touch ended. The prompt of type 2 (coins) or 3, then the offer removes itself (may
    // release it).
    void OnCancelPressed();

private:
    using BaseUI::init;

    int m_nType = 0;
    engine::Node* m_pCoinPanel = nullptr;     // weak: in the layout; "videoBox_jb_bg_3"
    engine::Node* m_pDiamondPanel = nullptr;  // weak: in the layout; "videoBox_zs_bg_4"
};
