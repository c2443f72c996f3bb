#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
class ScrollView;
class TextAtlas;
}

// The chapter map (page 9), kept by the screen manager: the 25 chapters on a horizontally
// paged map of five pages, the best stars of each, the locks beyond the highest unlocked
// chapter, coins, diamonds and energy, and the ways on: the briefing (page 18), the vehicle
// hub (page 5), the treasure hunt (page 11), the energy purchase (page 10) and the shop's coin
// exchange. The screens it opens lie over it; it removes itself (with clean-up) only on its
// way back to the hub. Its layout is "scene_dadiyun.csb".
//
// Pages: the scroll view's inner container runs from x 0 (chapters 1-5) to -3416 (21-25), a
// page being 854 points. An arrow sets a target one page from where the container stands and
// the frame step moves it 25 points a frame, snapping once within 25 points.
//
// One object a pass of the boot loading screen: a kept object keeps its scroll position between
// visits; each entry restarts the timelines and the cloud moves.
class ChapterSelect : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_dadiyun.csb";
    static constexpr int kChapters = 25;
    static constexpr float kPageWidth = 854.f;
    static constexpr float kLastPageX = -3416.f;
    static constexpr float kStepPoints = 25.f;  // a page move, per frame

    // Null when building fails.
    static ChapterSelect* create();
    ChapterSelect() : BaseUI(page::kChapterSelect) {}
    // Removes the currency listener; the node's own destructor stops the frame step.
    ~ChapterSelect() override;
    // The layout, its buttons, numbers and chapter buttons; the page of the highest unlocked
    // chapter with the marker on it; the currency listener.
    bool init() override;
    // BaseUI's entry, then the timelines, the clouds (from their layout places), a fresh page
    // target, the frame step, the stars and locks, and the forced advert of place 4.
    void onEnter() override;
    // The energy number, the page move, the arrows and the background's tilt, in this order.
    void update(float dt) override;
    // m_bSelectRole and m_bFromChapterSelect false; the hub (page 5); the map removes itself
    // with clean-up, so it may be released by the caller's next drain only (the manager keeps it).
    void onBackKeyPressed() override;

    // The coin and diamond numbers; the currency listener.
    void ChangeCoinsAndDiamond();
    // Build steps.
    void initShowData();
    void GetChapterBtn();
    // Entry steps.
    void ShowPanelAni();
    void CloudMove();
    void ShowChapterInfo();

    // Buttons, on the touch-ended event. The chapter named by the sender's name.
    void ChapterBtnEvent(engine::Node* sender);
    void LeftBtnEvent();
    void RightBtnEvent();
    // GameWorld::onKeyBackPressed, no sound.
    void BackBtnEvent();
    void TreasureHuntBtnEvent();
    void GoTankPanelBtnEvent() { goToHub(true); }
    void GoPlanePanelBtnEvent() { goToHub(false); }
    // "btn_click.mp3"; the briefing of the highest unlocked chapter.
    void StartGameBtnEvent();
    // Energy full (20): the tip slides up; otherwise the energy purchase.
    void ShopBtn1Event();
    // The shop's coin exchange.
    void ShopBtn2Event();

    virtual engine::Node* getm_pRootNode() const { return m_pRootNode; }
    virtual engine::Node* getm_pTeachFinger() const { return m_pTeachFinger; }
    virtual engine::ScrollView* getm_pScrollView() const { return m_pScrollView; }
    virtual engine::Vec2 getm_vScrollPercent() const { return m_vScrollPercent; }
    virtual engine::Button* getm_pChapterBtn(int index) const;
    virtual float getm_fTargetX() const { return m_fTargetX; }
    virtual bool getm_bMoving() const { return m_bMoving; }
    virtual int getm_nCallbackId() const { return m_nCallbackId; }

private:
    void initButton();
    // "btn_back.mp3"; m_bFromChapterSelect true and m_bSelectRole as given; the hub; the map
    // removes itself with clean-up.
    void goToHub(bool firstBear);
    void openBriefing(int chapter);
    float containerX() const;
    void setContainerX(float x);
    engine::Node* find(const char* path) const;

    engine::Node* m_pRootNode = nullptr;        // weak: our child; null without the layout
    engine::Node* m_pTeachFinger = nullptr;     // weak: in the layout
    engine::ScrollView* m_pScrollView = nullptr;  // weak: in the layout
    engine::Vec2 m_vScrollPercent;
    engine::Button* m_pChapterBtn[kChapters] = {};  // weak: in the scroll view
    float m_fTargetX = 0.f;
    bool m_bMoving = false;
    engine::TextAtlas* m_pCoinsLabel = nullptr;    // weak: in the layout
    engine::TextAtlas* m_pDiamondLabel = nullptr;  // weak: in the layout
    engine::TextAtlas* m_pEnergyLabel = nullptr;   // weak: in the layout
    int m_nCallbackId = 0;
    // The cloud layers' layout places: a move cut short by the way to the hub would otherwise
    // start the next visit's drift from where it stopped, further right each time.
    std::vector<engine::Vec2> m_vCloudPlaces;
};
