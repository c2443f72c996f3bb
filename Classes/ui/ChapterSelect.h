#pragma once

#include "ui/BaseUI.h"

// The chapter map (page 9), kept by the screen manager. So far: its layout
// "scene_dadiyun.csb" and its ways back to the vehicle hub: "exit" (through
// GameWorld::onKeyBackPressed), the two vehicle-panel buttons "button"/"Button_10" (first
// bear) and "button"/"Button_36" (second bear), and the back key. The chapters, stars and the
// other buttons come with the chapter map's own work.
class ChapterSelect : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_dadiyun.csb";

    static ChapterSelect* create();
    ChapterSelect() : BaseUI(9) {}
    bool init() override;
    // m_bSelectRole and m_bFromChapterSelect false; the hub (page 5); the map removes itself.
    void onBackKeyPressed() override;

    // "btn_back.mp3"; m_bFromChapterSelect true and m_bSelectRole true (first bear) or false;
    // the hub; the map removes itself.
    void GoTankPanelBtnEvent() { goToHub(true); }
    void GoPlanePanelBtnEvent() { goToHub(false); }

private:
    void goToHub(bool firstBear);
};
