#pragma once

#include <functional>
#include <string>

#include "shell/GameDefine.h"
#include "engine/ui/Widget.h"
#include "ui/BaseUI.h"

namespace engine {
class LoadingBar;
class Node;
class TextAtlas;
struct FrameEvent;
}

// The quick upgrade popup (page 19), modal, opened over the briefing, result, failure and
// revival screens at the top z-order (uiManager::CreateChapterUpgrade). It acts on the given
// bear's current vehicle in the profile (m_nCurRoleIndex or m_nCurPetIndex): one level for
// coins (levels 1-9) or diamonds (10-19), level 20 for 200 diamonds, and once in the menu guide
// a free level. It shows the vehicle's name, level, attack, HP and power now and after the
// next level and the next level's price, redrawn every frame; the screen beneath is not told.
// It stays open after each purchase and closes with its exit button or the back key.
//
// The guide's free level is given once a run: its grant clears m_bTeachFreeUpgrade and sets
// the profile's m_bFreeLevelGiven, after which no popup offers it again. Once granted, the
// exit button and the back key close as the guide's close does (the callback runs once).
class ChapterUpGrade : public BaseUI {
public:
    static constexpr const char* kLayout = "scene_ui_kaishi_shengji.csb";

    // `free` has no effect on the popup (its callers pass true from the revival prompt's
    // guide); `callback` runs when the guide's close closes it. Null when init fails.
    static ChapterUpGrade* create(bool free, RoleType bear, std::function<void()> callback);
    ChapterUpGrade() : BaseUI(page::kChapterUpGrade) {}
    ~ChapterUpGrade() override;
    // BuyRoleBtnShow, then ShowCurData; dt unused.
    void update(float dt) override;
    // Saves and closes, without the exit button's sound.
    void onBackKeyPressed() override;
    // Backdrop, layout, buttons, widgets, the first drawing, the frame step and the guide.
    // False only when BaseUI's initialisation fails.
    bool init(bool free, RoleType bear, std::function<void()> callback);

    // --- drawing ---
    // Numbers and bars of now and the next level, the price (below level 20) and the level.
    void ShowCurData();
    // At level 20 both purchase buttons and the next level's panel go and the top-level mark
    // shows; below it the reverse.
    void BuyRoleBtnShow();
    // The vehicle's name image and the price's coin or diamond icon.
    void ShowRoleName();
    // The guide's free step, while the guide runs, its step is due and it was not given yet.
    void ShowTeachPlayer();
    // The burst, then level 20 (fully repaired), then the numbers.
    void UpGradeAni();

    // --- handlers: each acts on the touch-ended event only ---
    void CoinsUpGradeBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void MoneyUpGradeBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    // May take the popup off the stage.
    void BackBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void FreeUpGradeBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    // May take the popup off the stage.
    void TeachbackBtnEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    // "upgrade.mp3" on the burst's "upgrade".
    void onFrameEvent(const engine::FrameEvent& event);

    // Plain functions: the popup's virtual table is BaseUI's.
    bool isFree() const { return m_bFree; }
    RoleType getRoleType() const { return m_eRoleType; }
    // What the guide's close runs (empty once it ran).
    std::function<void()> getm_tCallback() const { return m_tTeachBackCallback; }
    engine::Node* getm_pRootNode() const { return m_pRootNode; }

private:
    using BaseUI::init;
    int vehicleIndex() const;
    int level() const;
    engine::Node* node(const std::string& path) const;
    void playBurst(bool withSound);
    // The guide's close: clears the guide's step, runs the callback once, removes the popup.
    void closeGuide();
    void close();

    engine::Node* m_pRootNode = nullptr;  // weak: our child; null without the layout
    RoleType m_eRoleType = Role_QN;
    std::function<void()> m_tTeachBackCallback;
    bool m_bFree = false;  // as opened; changes nothing on the popup
    // Weak: these point into the layout, found once; null when missing.
    engine::LoadingBar* m_pAttackBar = nullptr;
    engine::TextAtlas* m_pAttackLabel = nullptr;
    engine::LoadingBar* m_pHpBar = nullptr;
    engine::TextAtlas* m_pHpLabel = nullptr;
    engine::LoadingBar* m_pNextAttackBar = nullptr;
    engine::TextAtlas* m_pNextAttackLabel = nullptr;
    engine::LoadingBar* m_pNextHpBar = nullptr;
    engine::TextAtlas* m_pNextHpLabel = nullptr;
    engine::TextAtlas* m_pPriceLabel = nullptr;
    engine::TextAtlas* m_pLevelLabel = nullptr;
    engine::TextAtlas* m_pPowerLabel = nullptr;
    engine::TextAtlas* m_pNextPowerLabel = nullptr;
    // This popup gave the guide's free level: its way out is the guide's close.
    bool m_bGaveFreeLevel = false;
};
