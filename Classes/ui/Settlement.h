#pragma once

#include "shell/GameDefine.h"
#include "ui/BaseUI.h"

class LevelRow;

namespace engine {
class Button;
class Node;
class TextAtlas;
}

// The level-cleared screen (page 13), over the won level's stage and HUD. While it is built it
// does the level's bookkeeping at once: one to three stars by the clear time (the chapter's
// best only ever rises), both vehicles' remaining durability, the award (fragments, coins with
// the level's picked-up coins, a chance of diamonds; each grant saved), the next chapter's
// unlock, the death log and a forced advert. It shows one bear's current vehicle (the second
// bear's on chapters divisible by 3), the goal and star limits, the award and the stars, which
// land 0.3 s apart; the repair and upgrade buttons answer once the last star has landed.
// Every way out leaves the level (GameWorld::replaceToBigLevelUI). Layout
// "scene_ui_chenggong.csb", with its own timeline.
//
// Random numbers: lrand48, seeded (srand48) with the game clock's whole seconds when built; the
// award draws fragments, coins and the diamond roll in this order.
class Settlement : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_ui_chenggong.csb";
    static constexpr float kStarStepSeconds = 0.3f;
    static constexpr float kGoalDelaySeconds = 1.f;

    // Null when building fails.
    static Settlement* create(int clearSeconds, float heroHp, float wingmanHp, int levelCoins);
    Settlement() : BaseUI(page::kSettlement) {}
    ~Settlement() override;
    // The shown vehicle's level label ("%d / 20").
    void update(float dt) override;
    // As the next button, without its sound.
    void onBackKeyPressed() override;
    // Builds the screen and does the bookkeeping; false when the layer cannot be built.
    virtual bool init(int clearSeconds, float heroHp, float wingmanHp, int levelCoins);

    // Build steps, in the order init runs them.
    void SetStarsNum(int clearSeconds);
    // Both current vehicles' durability := the HP, fractions dropped; saved. `levelCoins` is
    // not used here.
    void UpdataGameData(float heroHp, float wingmanHp, int levelCoins);
    void setHideRole();
    void setShowRole();
    void ShowChapterInfomation();
    void SetShowStars();
    // Level 20: the repair button; below: the upgrade button. Chosen once, when built.
    void SetShowRepairOrUpGrade(RoleType bear, int vehicle);
    void setUnlockChapter();
    void setDeathLog(int clearSeconds, int levelCoins);

    // Buttons, on the touch-ended event.
    void NextChapterBtnEvent();
    void RepairBtnEvent();
    void UpGradeBtnEvent();
    // No sound: a rewarded video at place -7 paying 10 diamonds; the screen stays.
    void OnADPressed();

    virtual engine::Node* getm_pRootNode() const { return m_pRootNode; }
    virtual int getm_nLevelCoins() const { return m_nLevelCoins; }
    virtual RoleType getm_eShownRole() const { return m_eShownRole; }
    virtual engine::Button* getm_pRepairBtn() const { return m_pRepairBtn; }
    virtual engine::Button* getm_pUpgradeBtn() const { return m_pUpgradeBtn; }
    virtual engine::TextAtlas* getm_pLevelLabel() const { return m_pLevelLabel; }

private:
    using BaseUI::init;
    // The award of the row: draws, shows and grants.
    void ChapterAward(const LevelRow& row);
    void setButtonsTouchable(bool touchable);
    void landStar(int star);

    engine::Node* m_pRootNode = nullptr;  // weak: our child; null without the layout
    int m_nLevelCoins = 0;
    RoleType m_eShownRole = Role_QN;
    engine::Button* m_pRepairBtn = nullptr;      // weak: in the layout
    engine::Button* m_pUpgradeBtn = nullptr;     // weak: in the layout
    engine::TextAtlas* m_pLevelLabel = nullptr;  // weak: in the layout
};
