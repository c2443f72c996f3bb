#pragma once

#include "ui/BaseUI.h"

// The vehicle upgrade screen (page 7; 8 while it shows the second bear's vehicles), kept by the
// screen manager. So far: its layout "scene_shengji.csb" and its way out, "Button_2" and the
// back key, which save the profile, show the hub's guide finger again while the menu guide
// runs, and close it. The vehicles, prices and purchases come with
// the upgrade screen's own work.
class UpGrade : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_shengji.csb";

    static UpGrade* create();
    UpGrade() : BaseUI(7) {}
    bool init() override;
    // Saves and closes; the manager keeps the screen.
    void onBackKeyPressed() override;

private:
    void close();
};
