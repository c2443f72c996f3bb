#pragma once

#include "ui/BaseUI.h"

namespace engine {
class Node;
}

// The seven-day sign-in board (page 29, counted as -1), modal. Once a calendar day the player
// claims the next day of a seven-claim cycle; a skipped day starts the streak again. The
// profile decides what is claimable (uiData::GetTime, by calendar day numbers, so the last day
// of a month and the first of the next are one day apart); the board lays itself out from the
// profile once, when built, and then only its two counters follow the profile.
//
// Its layout "scene_ui_denglu.csb" holds, as children of the root, the day panels "1" to "7"
// (faces "day1" unclaimed and "day2" claimed; panel "7" also the pictures
// "ui_login_seven_1_26" and "ui_login_seven_2_1"), the check marks "duigou_0" to "duigou_6",
// the glow "taiyangguang", "ProjectNode_4", "all_tips_di_1" and "Particle_1" (hidden); the
// counters "top_title"/"AtlasLabel_3" (streak) and "AtlasLabel_4" (claims left to the
// seventh); the close buttons "top_title"/"Button_2" and "Node_1"/"Button_2"; the claim button
// "Node_1"/"ProjectNode_1"/"Button_9" (captioned "LingQu") and the claimed mark
// "Node_1"/"btn_yilingqu_18".
//
// Rewards by the day of the cycle just claimed: 1 3000 coins, 2 10 diamonds, 3 10 of the
// second bear's kind-2 fragments, 4 5000 coins, 5 20 diamonds, 6 25 of them, 7 the first bear's
// vehicle 2 when not owned, else 20000 coins.
class LandingGift : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_ui_denglu.csb";
    static constexpr const char* kButtonTimeline = "dh_green_button.csb";
    static constexpr const char* kGlowTimeline = "taiyangguang.csb";
    static constexpr const char* kTickParticle = "UI/tornvale/ui_denglu/lizi_gou.plist";
    static constexpr int kCycleDays = 7;
    static constexpr float kCloseDelaySeconds = 1.f;

    static LandingGift* create();
    LandingGift() : BaseUI(page::kNotCounted) {}
    bool init() override;
    // Each frame: LandDaysShow().
    void update(float dt) override;
    // Closes the board, without a sound.
    void onBackKeyPressed() override { removeFromParent(); }

    virtual engine::Node* getm_pRootNode() const { return m_pRootNode; }
    virtual engine::Node* getm_pDaysLabel() const { return m_pDaysLabel; }
    virtual engine::Node* getm_pDaysLeftLabel() const { return m_pDaysLeftLabel; }

    // The panels, marks, glow and claim button from the profile.
    void LandAnimate();
    // The streak, and the claims left to the seventh day (0 once the streak is past seven).
    void LandDaysShow();
    // Buttons, on the touch-ended event; each plays "btn_back.mp3" first.
    // The claim: marks the day, counts it, records today as the last claim, grants the reward
    // (which saves) and closes the board a second later.
    void VipReceiveBtnEvent();
    // Both close the board (may release it).
    void BackBtnEvent();
    void ReceiveBtnEvent();
    // The reward of the day just claimed (the streak after the claim), amounts times
    // `multiplier` (the vehicle is not multiplied).
    void UpdeteGameData(int multiplier);

private:
    // The claimed mark's effect: the tick particle at the mark, on its parent, and "tick.mp3".
    void addCheckEffect(engine::Node* mark);

    engine::Node* m_pRootNode = nullptr;       // weak: our child; null without the layout
    engine::Node* m_pDaysLabel = nullptr;      // weak: in the layout
    engine::Node* m_pDaysLeftLabel = nullptr;  // weak: in the layout
};
