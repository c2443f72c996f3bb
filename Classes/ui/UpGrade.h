#pragma once

#include "shell/GameDefine.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"
#include "ui/BaseUI.h"

namespace engine {
class LoadingBar;
class Node;
class Sprite;
class Text;
class TextAtlas;
struct FrameEvent;
}
class SelectRole;

// The vehicle upgrade screen (page 7; 8 while it shows the second bear's vehicles), made once
// by the boot loading screen and kept by the screen manager; the hub's upgrade button adds it
// above the hub. It shows one vehicle of the bear the hub shows (the hub's m_bShowRole, read
// at every step): its model and name plate, its attack, HP and power now and after the next
// level, the level-up price, and the buttons that fit: unlock when not owned, one level and
// level 20 below level 20. The arrows move round the bear's five vehicles with the hub's slides
// and voices; browsing changes neither the hub's vehicle nor the profile's selection.
//
// Every entry starts from the hub's state: the hub's vehicle, shown in place, its voice, the
// page dot, the timelines started anew and the per-frame redraw on. Closing (back button or
// back key) saves the profile, shows the hub's guide finger again while the menu guide runs
// and removes the screen with clean-up, which stops every timeline, slide and the redraw.
//
// The layout "scene_shengji.csb" has no dark backdrop: its back panel takes every touch, so
// nothing reaches the hub beneath. The sign "diaopai" is the nested "upgrade_panel.csb" under
// "Panel_1"/"dian"/"ProjectNode_3".
class UpGrade : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_shengji.csb";

    // Autoreleased; null when BaseUI's initialisation fails.
    static UpGrade* create();
    UpGrade() : BaseUI(page::kUpGrade) {}
    // Stops the per-frame redraw.
    ~UpGrade() override;
    // BaseUI's entry (registers, counts the page id it holds), then the entry steps above.
    void onEnter() override;
    // BaseUI's exit only.
    void onExit() override;
    // The redraw of the shown vehicle's numbers, bars, price and top-level state; dt unused.
    void update(float dt) override;
    // Loads the layout, binds the six buttons, keeps the sign's widgets and the models' layout
    // places, writes the fragment counter. False only when BaseUI's initialisation fails.
    bool init() override;
    // The back button without its sound. Takes the screen off the stage.
    void onBackKeyPressed() override;

    // --- entry and carousel ---
    // Hides the burst, drops the sign in (its "ui_change" sound), starts the looping parts and
    // the ten models' timelines with their effects.
    void SelectRoleAnimate();
    // Hides every model and plate, reads the page dots' places and finds the highlight dot.
    void setPanelShow();
    // Vehicle `index` of the shown bear in place: page id 7 or 8, the buttons, plate, model,
    // voice and dot. The node argument is not used (the screen's own root is). Nothing for an
    // index outside 0-4.
    void initRole(engine::Node* root, int index);
    // Vehicle `index` slides in (the hub's NextCome) with its voice; plate, buttons and dot.
    void ShowRole(engine::Node* root, int index);
    // Vehicle `index` slides out (the hub's LastLeave); its plate goes.
    void HideRole(engine::Node* root, int index);
    // The highlight dot onto page dot `index` 0-4, at once.
    void setPanelPoint(int index);

    // --- display ---
    // The level-up and level-20 buttons of an owned vehicle: shown below level 20, hidden at
    // 20; nothing for a vehicle not owned.
    void BtnShow();
    // The unlock button with its price (not owned) or the two level buttons (owned), then the
    // fragment counter.
    void BuyRoleBtnShow();
    // "%d/200" (vehicle 2) or "%d/500" (vehicle 3) of the shown bear's fragments; nothing else.
    void showFragment();

    // --- purchases ---
    // The burst, then the shown vehicle straight to level 20 (fully repaired).
    void UpGradeAni();

    // --- handlers: each acts on the touch-ended event only ---
    void BackBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void LeftBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void RightBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    // Fragments for vehicles 2 and 3 when all are held, else diamonds; ends with a save.
    void BuyRoleBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    // One level for coins (1-9) or diamonds (10-19); ends with a save.
    void UpGradeLevelBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    // Level 20 for 200 diamonds; saves only when bought.
    void UpGradeBestLVBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    // "ui_change.mp3" on the sign's "ui_change"; "upgrade.mp3" on the burst's "upgrade".
    void onFrameEventBrand(const engine::FrameEvent& event);
    void onFrameEvent(const engine::FrameEvent& event);

    // --- what tests read (plain functions: the screen's virtual table is BaseUI's) ---
    engine::Node* getm_pRootNode() const { return m_pRootNode; }
    int getm_nShowIndex() const { return m_nShowIndex; }
    int getm_nSlideCount() const { return m_nSlideCount; }
    engine::Node* getm_pCurPoint() const { return m_pCurPoint; }

private:
    // The retained hub; null only when none was made.
    static SelectRole* hub();
    // The bear the hub shows (the first without a hub).
    static RoleType shownBear();
    void closeScreen();
    // The arrows: "btn_back.mp3", the hub's slide direction, the old vehicle out, the next
    // (or previous) one in.
    void stepCarousel(bool next);
    void playBurst();
    engine::Node* node(const std::string& path) const;
    engine::Node* signNode(const std::string& path) const;
    engine::Node* model(RoleType bear, int index) const;
    engine::Node* plate(RoleType bear, int index) const;

    engine::Node* m_pRootNode = nullptr;  // weak: our child; null without the layout
    int m_nShowIndex = 0;                 // = m_nSlideCount % 5
    int m_nSlideCount = 0;                // only grows
    // Weak: these point into the layout, found once; null when missing.
    engine::LoadingBar* m_pAttackBar = nullptr;      // "LoadingBar_1_2"
    engine::Text* m_pAttackText = nullptr;           // "Text_1"
    engine::LoadingBar* m_pHpBar = nullptr;          // "LoadingBar_4_8"
    engine::Text* m_pHpText = nullptr;               // "Text_1_0"
    engine::LoadingBar* m_pNextAttackBar = nullptr;  // "LoadingBar_3_6"
    engine::Text* m_pNextAttackText = nullptr;       // "Text_1_1"
    engine::LoadingBar* m_pNextHpBar = nullptr;      // "LoadingBar_2_4"
    engine::Text* m_pNextHpText = nullptr;           // "Text_1_2"
    engine::TextAtlas* m_pPriceLabel = nullptr;      // "Button_2_0"/"AtlasLabel_2_12"
    engine::TextAtlas* m_pLevelLabel = nullptr;      // "AtlasLabel_3_2"
    engine::TextAtlas* m_pPowerLabel = nullptr;      // "AtlasLabel_5_6"
    engine::TextAtlas* m_pNextPowerLabel = nullptr;  // "AtlasLabel_6_8"
    engine::Vec2 m_vPanelPoint[5];                   // the page dots' places, read at entry
    engine::Node* m_pCurPoint = nullptr;             // the highlight dot
    engine::TextAtlas* m_pFragmentLabel = nullptr;   // "suipian"/"AtlasLabel_5_26"
    engine::Sprite* m_pFragmentIcon = nullptr;       // "suipian"/"plane_small_sp_17_95"
    // Each model's layout place (first bear, second bear), put back at every entry: closing
    // in the middle of a slide stops the slide where it stands.
    engine::Vec2 m_ModelHome[2][5];
};
