#pragma once

#include "ui/BaseUI.h"

namespace engine {
class Node;
class Ref;
}

// The title screen (page 25, counted as -1): the title animation, the start, settings,
// sign-in and exit buttons, the sign-in board opening by itself once per run when a reward is
// waiting, and the back key that quits. The screen manager keeps it as the retained title.
//
// Its layout "UI/scene_ui_fengmian.csb" holds, as children of the root, the buttons
// "Button_8" (start), "Button_10" (settings), "Button_4" (sign-in), "Button_2" (exit),
// "Button_6", "Button_5", "Button_9" (no use), the decoration "Panel_1", the hidden check box
// "UnLockAllChapterBtn" (the chapter lock) and "UnlockChapterSprite", and the animated nodes
// "tuolaji", "mossel", "xiaoniao", "laoshu", "yumi" and "ziti".
//
// Timing, from the title's entry into the scene: the entrance animations at once; at 0.5 s
// the title text, "logo.mp3" and the three loops; at 3 s the sign-in check. A title removed
// before 3 s (its actions cleaned up) never checks.
class MainCover : public BaseUI {
public:
    static constexpr const char* kLayout = "UI/scene_ui_fengmian.csb";
    static constexpr float kWordDelaySeconds = 0.5f;
    static constexpr float kLandGiftDelaySeconds = 3.f;

    static MainCover* create();
    MainCover() : BaseUI(page::kNotCounted) {}
    ~MainCover() override;

    // BaseUI's entry, then the profile's user-id flag is set when it is not.
    void onEnter() override;
    bool init() override;
    // GameWorld::ExitGame(): the Java side quits.
    void onBackKeyPressed() override;

    // Buttons, on the touch-ended event.
    // "btn_click.mp3"; m_bSelectRole := true; page 5; the title removes itself with clean-up.
    // Releases the title unless the manager keeps it.
    void StartBtnEvent();
    void SettingBtnEvent();      // "btn_back.mp3"; page 27
    void LandingGiftBtnEvent();  // "btn_back.mp3"; page 29
    void onExitPressed();        // GameWorld::ExitGame(), without a sound
    void OnMailPressed() {}
    void OnActivityPressed() {}
    void OnRequestPressed() {}
    // "selected" sets the profile's m_bChapterLock, "unselected" clears it.
    void UnLockAllChapterBtnEvent(engine::Ref* sender, bool selected);

    // The two steps of the title animation.
    void BackAnimateBegin();
    void WordPlay();
    // uiData::GetTime() every time; when a reward can be claimed and m_bAutoShowLandGift
    // holds: m_bAutoShowLandGift := false, then, unless a sign-in board is shown already,
    // page 29 with "Panel_1" hidden.
    void ShowLandGift();

    engine::Node* getRootNode() const { return m_pRootNode; }

private:
    engine::Node* m_pRootNode = nullptr;  // weak: our child; null without the layout
};
