#pragma once

#include <functional>
#include <string>

#include "shell/GameDefine.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
class Sprite;
class TextAtlas;
class Touch;
}

// The vehicle hub (page 5; 6 once it has shown the second bear's side), kept by the screen
// manager from the boot loading screen's frame 10 until a level has loaded. It shows one
// vehicle of one bear: its model, name panel and level, its power, the player's coins,
// diamonds and energy, and below it the button area (upgrade and repair when owned, the buy
// panel when not). Choosing takes two starts: the first bear's vehicle, then the second's, then
// the chapter map; opened from the map, one start goes back to it.
//
// Every entry into the scene takes the selection and the side from the profile, hides every
// panel, model, strip and the tip, puts the models and the tip home, turns the exit, arrow and
// start buttons on, shows the vehicle without a slide and opens the forced video offer: always
// the diamond one when page 5 opened the hub, the coin one on 30 % of the returns from a level.
//
// The carousel: a step (arrows, swipe) slides the old model out (0.3 s) and the new one in
// (0.2 s to 0.5 s); meanwhile the exit and arrow buttons take no touches, the start button
// none until 0.3 s, and the back key reads the exit button's flag. The slides only move by
// amounts that add up to zero, so two quick steps still leave every model home. A side switch
// (start, back key) ends every slide at once, so no delayed show reveals a model of the side
// left.
//
// The hub keeps its currency and fragment listeners from initialisation to destruction, so
// its labels and button area follow changes made on any screen, also while it is not shown.
// Its virtual table is the screen's: the accessors below are plain functions.
class SelectRole : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_ui_zhujiemian.csb";

    // Autoreleased; null when BaseUI's initialisation fails.
    static SelectRole* create();
    SelectRole() : BaseUI(page::kSelectRole) {}
    // Stops the frame step and removes both listeners from the profile.
    ~SelectRole() override;
    // BaseUI's entry (registers, counts), then the entry steps above. May add the video offer.
    void onEnter() override;
    void onExit() override;
    // The power label counts toward the shown vehicle's power by at most 111; the level and
    // energy labels follow the profile. The frame time is not used.
    void update(float dt) override;
    // Loads the layout, binds the buttons, turns on the non-swallowing touch listener and
    // registers the listeners; false only when BaseUI's initialisation fails.
    bool init() override;
    // Every touch is taken (true) so that its end reaches onTouchEnded.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // A swipe of more than 10 points across steps the carousel: to the left the next vehicle,
    // to the right the previous one, also while a step runs or a strip is open.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Refused while the exit button takes no touches (a carousel step). Logs "SelectRole_1".
    // First bear's side: back to the chapter map when opened from it ("SelectRole_2", page 9),
    // else to the title ("SelectRole_3", page 25); the hub removes itself. Second bear's side:
    // to the map the same way ("SelectRole_4"), else ("SelectRole_5") the first bear's side;
    // the hub stays. May take the hub off the stage: returns at once after that.
    void onBackKeyPressed() override;
    // The page the hub was opened from: 25 by page 5, 26 by the loading screen after a level.
    virtual int getpreLayer() const { return m_nPreLayer; }
    virtual void setpreLayer(int page) { m_nPreLayer = page; }

    // --- the scene entry's steps ---
    // Starts the layout's looping timelines.
    void SelectRoleAnimate();
    // Hides the panels, models, strips and the tip; keeps the dots' places and the fragment
    // counter's nodes.
    void setPanelNodeShow();
    // The power label, set at once to the shown vehicle's power.
    void initShowData();
    // The fragment counter of the shown vehicle 2 or 3, then the button area.
    void ShowFragmentNum();
    // The coin and diamond labels.
    void SelectChangeCoinsAndDiamond();

    // --- the carousel (also the upgrade screen's, on its own nodes) ---
    // Vehicle `index` of the shown side in with a slide, out with a slide, shown at once (with
    // the side's title image; the second side sets page id 6), hidden at once.
    void ShowRole(engine::Node* root, int index);
    void HideRole(engine::Node* root, int index);
    void initShowRole(engine::Node* root, int index);
    void initHideRole(engine::Node* root, int index);
    // Slide-in: after 0.2 s shown 407 points to the side (right for next), back over 0.3 s,
    // then the hub's exit, arrow and start buttons take touches again.
    void NextCome(engine::Node* node);
    // Slide-out: 445 points over 0.3 s (left for next), hidden, the hub's start button on
    // again, back home at once.
    void LastLeave(engine::Node* node);
    // Stops the last vehicle voice (when there was one) and plays `voice` once.
    void playRoleEffect(const std::string& voice);

    // --- the button area and the buy strips ---
    // Dresses the button area for the shown vehicle.
    void setBuyRoleBtnShow();
    // True when the shown vehicle is owned; otherwise opens its bear's strip for it, hides the
    // finger and returns false.
    bool JudgeRoleIsAready();

    // --- dots, finger ---
    void setPanelPoint(int index);
    // Shows and animates the finger while the menu guide runs, else hides it.
    void ShowTeachPlayer();

    // --- button handlers: each acts on the touch-ended event only ---
    void BackBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void LeftBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void RightBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    // May take the hub off the stage.
    void StartBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void UpLvBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void RepairBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void TreasureHuntBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void ShopBtn1Event(engine::Ref* sender, engine::Widget::TouchEventType type);
    void ShopBtn2Event(engine::Ref* sender, engine::Widget::TouchEventType type);
    void BuyRoleBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void GiveUpBuyVBBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void BuyVBNextStartBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void GiveUpBuyQNBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void BuyQNNextStartBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void OnADPressed(engine::Ref* sender, engine::Widget::TouchEventType type);

    // --- what the upgrade screen and the tests read ---
    // The side shown: true the first bear's vehicles, false the second's.
    bool getm_bShowRole() const { return m_bShowRole; }
    void setm_bShowRole(bool v) { m_bShowRole = v; }
    int getm_nRoleIndex() const { return m_nRoleIndex; }
    int getm_nRoleCounter() const { return m_nRoleCounter; }
    int getm_nPetIndex() const { return m_nPetIndex; }
    int getm_nPetCounter() const { return m_nPetCounter; }
    bool getm_bSlideNext() const { return m_bSlideNext; }
    void setm_bSlideNext(bool v) { m_bSlideNext = v; }
    int getm_nRoleEffectID() const { return m_nRoleEffectID; }
    engine::Node* getm_pRootNode() const { return m_pRootNode; }
    engine::Node* getm_pTeachFinger() const { return m_pTeachFinger; }
    engine::TextAtlas* getm_pFightLabel() const { return m_pFightLabel; }
    engine::TextAtlas* getm_pLevelLabel() const { return m_pLevelLabel; }

private:
    enum class Unlock { Nothing, Bought, Refused };
    // Unlocks vehicle `index` of `bear` by the unlock rule: fragments for 2 and 3 when enough
    // are held, else diamonds. Nothing for vehicle 0, an index outside 1-4 or one owned.
    Unlock unlockVehicle(RoleType bear, int index);
    // The strip confirm of `bear`: buys the vehicle the strip was opened for.
    void confirmStrip(RoleType bear);
    void cancelStrip(RoleType bear);
    // The previous (next false) or next vehicle of the shown side, with slides.
    void stepCarousel(bool next);
    // Leaves the side shown for the other one, without a slide; the slides of both sides end.
    void switchSide(bool firstBear);
    // Stops every slide, puts every model home and hidden, and turns the step buttons on.
    void settleModels();
    // `visit` with each of the ten model nodes and its home position.
    void forEachModel(const std::function<void(engine::Node*, const engine::Vec2&)>& visit);
    // Stores both selections, opens the chapter map, leaves (with clean-up) and saves. Releases
    // nothing: the manager keeps the hub.
    void goToChapterMap();
    void setStepButtonsEnabled(bool enabled);
    RoleType shownBear() const { return m_bShowRole ? Role_QN : Role_VB; }
    int shownIndex() const { return m_bShowRole ? m_nRoleIndex : m_nPetIndex; }
    int shownLevel() const;
    int shownPower() const;
    engine::Node* node(const std::string& path) const;
    engine::Button* bindButton(const std::string& path,
                               void (SelectRole::*handler)(engine::Ref*, engine::Widget::TouchEventType));

    engine::Node* m_pRootNode = nullptr;           // weak: our child; null without the layout
    int m_nPreLayer = 0;                           // 25 or 26, set before every showing
    bool m_bShowRole = true;
    int m_nRoleIndex = 0;                          // = m_nRoleCounter % 5
    int m_nRoleCounter = 0;                        // only grows
    int m_nPetIndex = 0;
    int m_nPetCounter = 0;
    bool m_bSlideNext = false;
    int m_nRoleEffectID = -1;                      // -1: no voice to stop
    engine::TextAtlas* m_pCoinLabel = nullptr;     // weak: these point into the layout
    engine::TextAtlas* m_pDiamondLabel = nullptr;
    engine::TextAtlas* m_pFightLabel = nullptr;
    engine::TextAtlas* m_pLevelLabel = nullptr;
    engine::Node* m_pTeachFinger = nullptr;
    engine::Vec2 m_pTouchBeganPos;                 // view points
    engine::Vec2 m_pPanelPointPos[5];
    engine::Node* m_pPanelPoint = nullptr;
    engine::Sprite* m_pFragmentIcon = nullptr;
    engine::TextAtlas* m_pFragmentLabel = nullptr;
    engine::TextAtlas* m_pEnergyLabel = nullptr;
    engine::Button* m_pStartBtn = nullptr;
    engine::Button* m_pLeftBtn = nullptr;
    engine::Button* m_pRightBtn = nullptr;
    engine::Button* m_pExitBtn = nullptr;
    int m_nCoinCallbackID = 0;
    int m_nFragmentCallbackID = 0;
    // The vehicle each bear's strip was opened for, -1 while closed: its confirm buys that one,
    // not whatever the carousel shows by then.
    int m_nStripIndex[2] = {-1, -1};
    // Where each model node stands in the layout (first bear, second bear), restored on entry:
    // leaving mid-slide stops the slide where it is.
    engine::Vec2 m_ModelHome[2][5];
    // Where the full-energy tip stands in the layout, restored on entry.
    engine::Vec2 m_TipHome;
};
