#pragma once

#include <functional>

#include "shell/GameDefine.h"
#include "ui/BaseUI.h"

namespace engine {
class Node;
}

// The in-level trial-vehicle offer (page 20), modal, a child of the level's HUD at the top
// z-order: the panel of the offered vehicle with its gift, finger and try button. The try
// buttons ("btn_back.mp3") and the back key (no sound) run the vehicle swap handed in, resume
// the stage and close the offer. Pairs of bear and vehicle: (0, 2) "tuituji_shiyong",
// (0, 3) "zhanche_shiyong", (0, 4) "tvqn_shiyong", (1, 3) "xingji_shiyong" (vb_xinji),
// (1, 4) "weilai_shiyong" (vb_weilai); any other pair shows no panel. Layout "scene_shiyong.csb".
class TryoutRole : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_shiyong.csb";

    // vehicle 0-4; the callback runs when the player takes the trial. Null when building fails.
    static TryoutRole* create(RoleType bear, int vehicle, std::function<void()> callback);
    TryoutRole() : BaseUI(page::kTryoutRole) {}
    virtual bool init(RoleType bear, int vehicle, std::function<void()> callback);
    // The trial without the sound. Releases the offer.
    void onBackKeyPressed() override;
    virtual std::function<void()> getm_tRepairCallback() const { return m_tRepairCallback; }
    virtual void setm_tRepairCallback(std::function<void()> callback) { m_tRepairCallback = std::move(callback); }

    // Hides the five panels and shows the pair's, with its animations.
    void ShowRoleType(RoleType bear, int vehicle);
    // The try buttons, on the touch-ended event: "btn_back.mp3", then as the back key.
    void TryoutTTJBtnEvent() { tryOut(true); }
    void TryoutZCBtnEvent() { tryOut(true); }
    void TryoutJJBtnEvent() { tryOut(true); }
    void TryoutWLBtnEvent() { tryOut(true); }
    void TryoutXJBtnEvent() { tryOut(true); }

    virtual engine::Node* getm_pRootNode() const { return m_pRootNode; }

private:
    using BaseUI::init;
    // The callback, the stage resumes, the offer closes. Releases the offer.
    void tryOut(bool sound);

    std::function<void()> m_tRepairCallback;
    engine::Node* m_pRootNode = nullptr;  // weak: our child; null without the layout
};
