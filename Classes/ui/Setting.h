#pragma once

#include "ui/BaseUI.h"

namespace engine {
class Node;
class Text;
}

// The settings screen (page 27, counted as -1), modal over the title: one sound switch,
// saved in the profile and applied to the music and the effects at once, and two text pages,
// help and about, that replace the options panel until the player goes back.
//
// Pages: 0 the options panel "set", 1 "help", 2 "about". The buttons "set"/"xuanxiang"/
// "Button_4" (sound), "Button_2" (help) and "Button_3" (about) open them; "sure" and the back
// key go back to the panel from a text page and close the screen from the panel. The sound
// captions "btn_sound_on_17" and "btn_sound_off_16" show the switch.
class Setting : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_shezhi.csb";
    static constexpr int kPageOptions = 0;
    static constexpr int kPageHelp = 1;
    static constexpr int kPageAbout = 2;

    static Setting* create();
    Setting() : BaseUI(page::kNotCounted) {}
    ~Setting() override;
    // Backdrop, layout, buttons; applies the profile's saved switch to music and effects.
    bool init() override;
    // As "sure", without the sound. May release the screen.
    void onBackKeyPressed() override;

    // Buttons, on the touch-ended event; each plays "btn_back.mp3" first.
    // Back to the options panel, or closes the screen (with clean-up) from it.
    void BackBtnEvent();
    // Flips the switch, applies it (music off runs on at volume 0; effects off stops every
    // effect, this press's click too) and saves the profile at once.
    void VoiceBtnEvent();
    void HelpBtnEvent();
    void AboutBtnEvent();

    int getm_nShowPage() const { return m_nShowPage; }

private:
    void goBack();
    void showSwitch(bool on);
    void openPage(int page);

    engine::Node* m_pRootNode = nullptr;   // weak: our child; null without the layout
    engine::Text* m_pAboutText = nullptr;  // weak: in the layout
    engine::Text* m_pHelpText = nullptr;   // weak: in the layout
    int m_nShowPage = kPageOptions;
};
