#pragma once

#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
}

// The vehicle hub (page 5; 6 once it has shown the second bear's side), kept by the screen
// manager. So far: its layout "scene_ui_zhujiemian.csb", the previous-page value, the side
// shown and the way out through "exit" and the back key. The vehicles, the carousel, the
// purchases and the hub's other buttons come with the hub's own work; until then it opens no
// offer when it enters.
class SelectRole : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_ui_zhujiemian.csb";

    static SelectRole* create();
    SelectRole() : BaseUI(5) {}
    ~SelectRole() override;
    bool init() override;
    // BaseUI's entry; then the side shown follows the profile's m_bSelectRole.
    void onEnter() override;
    // Refused while the exit button takes no touches (a carousel step). First bear's side:
    // back to the chapter map when opened from it ("SelectRole_2", page 9), else to the title
    // ("SelectRole_3", page 25); the hub removes itself. Second bear's side: to the map the
    // same way ("SelectRole_4"), else ("SelectRole_5") the first bear's side; the hub stays.
    // Logs "SelectRole_1" first. May take the hub off the stage.
    void onBackKeyPressed() override;
    // The page the hub was opened from: 25 by page 5, 26 by the loading screen after a level.
    virtual int getpreLayer() const { return m_nPreLayer; }
    virtual void setpreLayer(int page) { m_nPreLayer = page; }

    // The side shown: true the first bear's vehicles, false the second's.
    virtual bool getm_bShowRole() const { return m_bShowRole; }
    virtual void setm_bShowRole(bool v) { m_bShowRole = v; }

private:
    engine::Node* m_pRootNode = nullptr;   // weak: our child; null without the layout
    engine::Button* m_pExitBtn = nullptr;  // weak: in the layout
    int m_nPreLayer = 0;
    bool m_bShowRole = true;
};
