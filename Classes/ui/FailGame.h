#pragma once

#include "shell/GameDefine.h"
#include "ui/BaseUI.h"

namespace engine {
class Node;
class TextAtlas;
}

// The level-failed screen (page 14), over the lost level, opened when the player gives up
// reviving. While it is built it writes both vehicles' remaining durability back and saves,
// sends the death log and asks for a forced advert. It shows one bear's current vehicle (the
// second bear's on chapters divisible by 3) with its level, the goal and the star limits; from
// it the player goes back to the hub (again button, back key), opens the quick upgrade popup
// for the shown vehicle, or watches rewarded videos for 10 diamonds each. Layout
// "scene_ui_shibai.csb".
class FailGame : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_ui_shibai.csb";

    // Null when building fails.
    static FailGame* create(float heroHp, float wingmanHp);
    FailGame() : BaseUI(page::kFailGame) {}
    ~FailGame() override;
    // The shown vehicle's level label (".%d/20").
    void update(float dt) override;
    // As the again button.
    void onBackKeyPressed() override;
    virtual bool init(float heroHp, float wingmanHp);

    // Build steps, in this order.
    void setHideFailRole();
    void setShowFailRole();
    void ShowChapterInfomation();
    // Both current vehicles' durability := the HP, fractions dropped; saved.
    void UpdateGameData(float heroHp, float wingmanHp);
    void setDeathLog();

    // Buttons, on the touch-ended event. No sound: back to the hub through the loading screen.
    void PlayGameAgainBtnEvent();
    // "btn_back.mp3": the quick upgrade popup for the shown bear.
    void UpGradeBtnEvent();
    // No sound: a rewarded video at place -8 paying 10 diamonds; the screen stays.
    void OnADPressed();

    virtual engine::Node* getm_pRootNode() const { return m_pRootNode; }
    virtual RoleType getm_eFailRole() const { return m_eFailRole; }
    virtual engine::TextAtlas* getm_pLevelLabel() const { return m_pLevelLabel; }

private:
    using BaseUI::init;
    void showLevel();

    engine::Node* m_pRootNode = nullptr;  // weak: our child; null without the layout
    RoleType m_eFailRole = Role_QN;
    engine::TextAtlas* m_pLevelLabel = nullptr;  // weak: in the layout
};
