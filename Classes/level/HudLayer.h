#pragma once

#include <functional>
#include <vector>

#include "shell/GameDefine.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Array;
class Button;
class LoadingBar;
class ProgressTimer;
class Sprite;
class TextAtlas;
class TimelineAction;
struct FrameEvent;
}  // namespace engine

class SimpleDPadDelegate;

// The level's head-up display: the move stick (lower left), the fire button (lower right), the
// two heroes' skill buttons with their cool-downs, the pause button, the idle "go" hint, the
// lessons of the first-run tutorial and, for the fight, the combo counter and the boss bar. It
// turns touches and keys into calls of the stage's pad interface (SimpleDPadDelegate).
//
// Life: made by the level loader (layout bound, per-frame step scheduled, touch lists made,
// keyboard on); the loader gives it the stage as its delegate. Scene entry starts the level
// music and the mission; the end of the entry transition switches the layer's touch listener
// on, the scene exit off. Whether touches count is the separate switch m_bTouchEnable
// (TouchEnable, HoldTouch, ReleaseTouch), off through the intro, so a claimed touch always
// gets its end. Its per-frame step runs after the stage's and is paused with the stage.
//
// Banners and effects are layout timelines played once from frame 0; their frame events go
// to onFrameEvent (an event whose name holds ".mp3" plays that sound) and their last frame
// carries the flow on.
class HudLayer : public engine::Layer {
public:
    // Stick and fire button, design points; a touch counts within 100 points of a centre.
    static constexpr float kStickX = 110.f;
    static constexpr float kStickY = 80.f;
    static constexpr float kFireX = 770.f;
    static constexpr float kFireY = 70.f;
    static constexpr float kTouchRadiusSq = 10000.f;
    // The knob follows the finger up to 60 points from the stick centre.
    static constexpr float kKnobRadius = 60.f;
    // Seconds of idling before the "go" hint; seconds of a skill's cool-down.
    static constexpr float kIdleHintSeconds = 8.f;
    static constexpr float kSkillCoolSeconds = 30.f;
    // The cool-down overlay on its button: place in the button's space and z-order.
    static constexpr float kCoolOverlayX = 34.5f;
    static constexpr float kCoolOverlayY = 36.5f;
    static constexpr int kCoolOverlayZ = 100;

    // The stick or a move key is held; the fire button or the fire key is held. The hero and
    // the stage's pad calls read them. Reset when a HUD is made and when it leaves the scene,
    // so a finger or key held as one level ends does not walk or fire the next level's hero.
    static bool m_bIsHeld;
    static bool m_bIsShooting;

    static HudLayer* create();
    HudLayer() = default;
    ~HudLayer() override;
    // The layer, the per-frame step, the layout (initUI), the touch lists, the keys.
    bool init() override;
    // "scene_game.csb" bound as the Part's table says; a widget missing from it is logged
    // once and done without.
    void initUI();

    // Engine hooks: scene entry (level music, then the mission's set-up); end of the entry
    // transition (touch listener on); scene exit (listener off, held flags cleared).
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Per frame: combo window, idle hint, the two cool-downs.
    void update(float dt) override;

    // Touches (stick and fire button) and keys: A/D walk, J fires, space the special attack,
    // O and P the skills.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode code, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) override;

    // Whether touches count (m_bTouchEnable); the layer's own listener is left alone.
    void TouchEnable(bool on) { m_bTouchEnable = on; }
    bool isTouchEnable() const { return m_bTouchEnable; }
    // Input frozen: touches off, both touch lists emptied, the knob back to the centre, both
    // flags cleared, and the pad told it was released. stopShooting is not called and the fire
    // image keeps its tint.
    void HoldTouch();
    // Input back on, then the hero's tile cell goes to the level's trigger areas.
    void ReleaseTouch();

    // Timeline events of the HUD's effects: the two skill strikes' damage and sound cues.
    void onFrameEvent(const engine::FrameEvent& frame);

    // The buttons (sender, touch event; only touch-ended acts). The skills: nothing unless
    // input is on and the skill's overlay is at 0 %; then the cool-down starts. Quarn's: the
    // mech enters its skill unless hurt or in its special; other vehicles play
    // "qn_skill_word.mp3" and strike five times 0.25 s apart; at step 4 the skill lesson
    // ends. Velbo's: one strike. Then the ready marker moves to the other button when that
    // skill is ready, else it hides.
    void OnQNSkillPressed(engine::Ref* sender, engine::Widget::TouchEventType type);
    void OnVBSkillPressed(engine::Ref* sender, engine::Widget::TouchEventType type);
    // The pause overlay, when input is on.
    void PauseGame(engine::Ref* sender, engine::Widget::TouchEventType type);

    // The lessons: 0 move, 1 fire (stage paused), 4 skill (stage paused, Velbo's button off);
    // the pause button takes no touch while one shows. Every step turns input on. Widgets the
    // HUD did not bind (a level begun after the tutorial's lessons) are skipped.
    void ShowTeachLayer(TeachIndex step);
    // The lesson ends: 0 move, 1 fire (stage resumed, step 2), 4 skill (stage resumed, step 5,
    // profile saved); other steps nothing.
    void HideTeachLayer(TeachIndex step);

    // --- the mission's display, banners and intro ---
    // The task node of `mission` under the root's "task_name" shown, its counter label bound
    // (missions 1 to 3) and the mission's display function set to SetMissionNum. Mission 0
    // has no task node: nothing shows and the display stays empty.
    void ShowMission(MissionType mission);
    // The counter label shows n; without one nothing happens.
    void SetMissionNum(int n);
    // The heroes have driven in: the wingman's intro timeline and voice, then the hero's; at
    // its last frame the move lesson (step 3 or less) or the mission banner, and state 1.
    // Input stays off throughout. A missing timeline goes on at once.
    void HeroIntroduce();
    // The intro voice of the mission for the hero (true) or the wingman (false).
    void ShowNoise(bool hero);
    // The mission banner "dh_mubiao.csb" on "mission" with the task and its counter; at its
    // last frame chapter 3 offers Quarn's vehicle 2, chapter 5 Velbo's vehicle 4 (input
    // comes back with the swap), every other chapter gives input back.
    void ShowLevelMission();
    // The completion banner "gongxiguoguan.csb" at (427, 240) on top, the task hidden, input
    // held, the chapter's voice; at its last frame the mission's closing.
    void ShowMissionComplete();
    // After the first kill of the tutorial: 1 s, then the map's "try" dialogue; its end (or
    // at once, without one) sets step 3 and shows the mission banner.
    void ShowFireTeachOverDialog();

    // --- combat feedback ---
    // An enemy left the map after its death: the combo goes on (within 5 s) or starts at 1,
    // and thresholds 5, 8, 12, 16, 20, 24, ... praise it unless the praise still plays.
    void NotifyEnemyDie();
    // The praise level of combo n: 5 gives 1, 8 gives 2, 12 gives 3, 16 gives 4; above 16 a
    // multiple of 4 gives 4 when (n - 16) / 4 is odd, else 3; other n 0.
    static int praiseLevel(int n);
    // Strike i (0 to 4) of Quarn's skill at screen x i × 213 on HERO_Y; Velbo's strike at the
    // screen centre. Each is a timeline on the map (z 400) that removes itself at its end.
    void do_skillQN(int i);
    void do_skillVB();
    // The boss bar: shown or hidden; when shown, ShowBossHP with the values.
    void ShowBossHPNode(bool show, float hp, float maxHp, int kind);
    // Every 4000 HP one layer drawn by the six bars in turn, the partly filled one over a full
    // one; "num" the layers, "num2" the percent (0 for a maximum of 0), the name by kind.
    void ShowBossHP(float hp, float maxHp, int kind);
    // A wave area with "boss": music off and input held, "dh_weixian.csb" on "warning"; at
    // its end "bgm_boss.mp3" looped and input back.
    void ShowBossWarning();
    // The wave banner: "boci7.csb" for the final wave (-1), else "boci1.csb" with the number;
    // at (427, 240); it removes itself at its end.
    void ShowWavesComing(int wave);

    // Where the diamond icon flies to (the diamond counter's place, top right), screen
    // points; its flight, seconds; its z-order on the HUD.
    static constexpr float kDiamondCounterX = 760.f;
    static constexpr float kDiamondCounterY = 450.f;
    static constexpr float kDiamondFlySeconds = 0.6f;
    static constexpr int kDiamondIconZ = 100;
    // A diamond icon ("zuanshi01.png") flies from a map point, as the player sees it, to the
    // diamond counter and goes. Nothing shows, after the engine's log line, while the
    // diamond's frames are not in the sprite-frame cache.
    void showHasGotAZuanShi(engine::Vec2 mapPoint);
    // The drop box's hint as it opens. This HUD has no drop-hint widget, so nothing shows; the
    // box still asks, so that a HUD with one only needs this operation.
    void showDropGoodsTishi();
    // The gun counters: the bullets left and the total (entries 12 and 13 of the gun's
    // attribute cache) as "%d" in m_pNBCurBulletResidue and m_pNBCurBulletAll. A label not
    // set is skipped.
    void updateGunCapacityValue(GunType gun);

    // The stick's cool-down overlays and bound widgets, for what the HUD shows.
    engine::ProgressTimer* getQNSkillTimer() const { return m_pQNSkillTimer; }
    engine::ProgressTimer* getVBSkillTimer() const { return m_pVBSkillTimer; }
    const std::vector<engine::LoadingBar*>& getBossHpBars() const { return m_vBossHpBars; }
    const std::vector<engine::Node*>& getBossHpLabels() const { return m_vBossHpLabels; }
    engine::Node* getBossHpNode() const { return m_pBossHpNode; }

    // --- properties, in member order ---
    virtual float getm_fGreenRectWidth() const { return m_fGreenRectWidth; }
    virtual void setm_fGreenRectWidth(float v) { m_fGreenRectWidth = v; }
    virtual float getm_fMoveRadians() const { return m_fMoveRadians; }
    virtual void setm_fMoveRadians(float v) { m_fMoveRadians = v; }
    virtual float getm_fMoveRadiansCos() const { return m_fMoveRadiansCos; }
    virtual void setm_fMoveRadiansCos(float v) { m_fMoveRadiansCos = v; }
    virtual float getm_fMoveRadiansSin() const { return m_fMoveRadiansSin; }
    virtual void setm_fMoveRadiansSin(float v) { m_fMoveRadiansSin = v; }
    virtual float getm_fShootRadians() const { return m_fShootRadians; }
    virtual void setm_fShootRadians(float v) { m_fShootRadians = v; }
    virtual float getm_fShootRadiansCos() const { return m_fShootRadiansCos; }
    virtual void setm_fShootRadiansCos(float v) { m_fShootRadiansCos = v; }
    virtual float getm_fShootRadiansSin() const { return m_fShootRadiansSin; }
    virtual void setm_fShootRadiansSin(float v) { m_fShootRadiansSin = v; }
    virtual long getm_lStartShootTime() const { return m_lStartShootTime; }
    virtual void setm_lStartShootTime(long v) { m_lStartShootTime = v; }
    virtual EightDirection getm_eDir() const { return m_eDir; }
    virtual void setm_eDir(EightDirection v) { m_eDir = v; }
    // Weak: the stage is the HUD's parent's sibling and outlives its input.
    virtual SimpleDPadDelegate* getm_pDelegate() const { return m_pDelegate; }
    virtual void setm_pDelegate(SimpleDPadDelegate* v) { m_pDelegate = v; }
    virtual engine::Array* getm_pDirTouch() const { return m_pDirTouch; }
    virtual void setm_pDirTouch(engine::Array* v);
    virtual engine::Array* getm_pFireTouch() const { return m_pFireTouch; }
    virtual void setm_pFireTouch(engine::Array* v);
    virtual engine::Sprite* getm_pLeftTouchSprite() const { return m_pLeftTouchSprite; }
    virtual void setm_pLeftTouchSprite(engine::Sprite* v);
    virtual engine::Sprite* getm_pRightTouchSprite() const { return m_pRightTouchSprite; }
    virtual void setm_pRightTouchSprite(engine::Sprite* v);
    virtual engine::Array* getm_pAutoSkillIcons() const { return m_pAutoSkillIcons; }
    virtual void setm_pAutoSkillIcons(engine::Array* v);
    virtual bool getm_bNextPressGunIsReplace() const { return m_bNextPressGunIsReplace; }
    virtual void setm_bNextPressGunIsReplace(bool v) { m_bNextPressGunIsReplace = v; }
    virtual GunType getm_eWillReplaceGunType() const { return m_eWillReplaceGunType; }
    virtual void setm_eWillReplaceGunType(GunType v) { m_eWillReplaceGunType = v; }
    virtual bool getm_bThrowPressed() const { return m_bThrowPressed; }
    virtual void setm_bThrowPressed(bool v) { m_bThrowPressed = v; }
    virtual bool getm_bFightPressed() const { return m_bFightPressed; }
    virtual void setm_bFightPressed(bool v) { m_bFightPressed = v; }
    virtual engine::LoadingBar* getm_pBulletNumProgress() const { return m_pBulletNumProgress; }
    virtual void setm_pBulletNumProgress(engine::LoadingBar* v);
    virtual engine::LoadingBar* getm_pHeroHp() const { return m_pHeroHp; }
    virtual void setm_pHeroHp(engine::LoadingBar* v);
    // +1 after the last move to the right, -1 after the last move to the left; +1 at creation.
    virtual int getm_nMoveRight() const { return m_nMoveRight; }
    virtual void setm_nMoveRight(int v) { m_nMoveRight = v; }
    virtual engine::Button* getm_pQNSkill() const { return m_pQNSkill; }
    virtual void setm_pQNSkill(engine::Button* v) { m_pQNSkill = v; }
    virtual engine::Button* getm_pVBSkill() const { return m_pVBSkill; }
    virtual void setm_pVBSkill(engine::Button* v) { m_pVBSkill = v; }
    virtual engine::Button* getm_pPause() const { return m_pPause; }
    virtual void setm_pPause(engine::Button* v) { m_pPause = v; }
    virtual engine::Node* getm_pDHGO() const { return m_pDHGO; }
    virtual void setm_pDHGO(engine::Node* v) { m_pDHGO = v; }
    virtual engine::Node* getm_pSkillCD() const { return m_pSkillCD; }
    virtual void setm_pSkillCD(engine::Node* v) { m_pSkillCD = v; }
    virtual engine::TimelineAction* getm_pQNconversion() const { return m_pQNconversion; }
    virtual void setm_pQNconversion(engine::TimelineAction* v) { m_pQNconversion = v; }
    virtual engine::TimelineAction* getm_pVBconversion() const { return m_pVBconversion; }
    virtual void setm_pVBconversion(engine::TimelineAction* v) { m_pVBconversion = v; }
    virtual float getm_fTimeCount() const { return m_fTimeCount; }
    virtual void setm_fTimeCount(float v) { m_fTimeCount = v; }
    virtual engine::Node* getm_pComboNode() const { return m_pComboNode; }
    virtual void setm_pComboNode(engine::Node* v) { m_pComboNode = v; }
    virtual engine::TimelineAction* getm_pComboAction() const { return m_pComboAction; }
    virtual void setm_pComboAction(engine::TimelineAction* v) { m_pComboAction = v; }
    virtual engine::TextAtlas* getm_pComboAtlas() const { return m_pComboAtlas; }
    virtual void setm_pComboAtlas(engine::TextAtlas* v) { m_pComboAtlas = v; }
    virtual EightDirection getm_ePreDir() const { return m_ePreDir; }
    virtual void setm_ePreDir(EightDirection v) { m_ePreDir = v; }
    virtual engine::Node* getm_pTeachMoveNode() const { return m_pTeachMoveNode; }
    virtual void setm_pTeachMoveNode(engine::Node* v) { m_pTeachMoveNode = v; }
    virtual engine::Node* getm_pTeachFireNode() const { return m_pTeachFireNode; }
    virtual void setm_pTeachFireNode(engine::Node* v) { m_pTeachFireNode = v; }
    virtual engine::Node* getm_pTeachSkillNode() const { return m_pTeachSkillNode; }
    virtual void setm_pTeachSkillNode(engine::Node* v) { m_pTeachSkillNode = v; }
    virtual engine::Node* getm_pFingerMove() const { return m_pFingerMove; }
    virtual void setm_pFingerMove(engine::Node* v) { m_pFingerMove = v; }
    virtual engine::Node* getm_pFingerFire() const { return m_pFingerFire; }
    virtual void setm_pFingerFire(engine::Node* v) { m_pFingerFire = v; }
    virtual engine::Node* getm_pFingerSkill() const { return m_pFingerSkill; }
    virtual void setm_pFingerSkill(engine::Node* v) { m_pFingerSkill = v; }
    virtual engine::Sprite* getm_pAndBulletProgressSprite() const { return m_pAndBulletProgressSprite; }
    virtual void setm_pAndBulletProgressSprite(engine::Sprite* v);
    virtual float getm_fAndBulletProgressSpriteHeight() const { return m_fAndBulletProgressSpriteHeight; }
    virtual void setm_fAndBulletProgressSpriteHeight(float v) { m_fAndBulletProgressSpriteHeight = v; }
    virtual engine::TextAtlas* getm_pNBCurBulletResidue() const { return m_pNBCurBulletResidue; }
    virtual void setm_pNBCurBulletResidue(engine::TextAtlas* v);
    virtual engine::TextAtlas* getm_pNBCurBulletAll() const { return m_pNBCurBulletAll; }
    virtual void setm_pNBCurBulletAll(engine::TextAtlas* v);
    virtual engine::TextAtlas* getm_pNBCurCoinsNum() const { return m_pNBCurCoinsNum; }
    virtual void setm_pNBCurCoinsNum(engine::TextAtlas* v);
    virtual engine::TextAtlas* getm_pNBCurZuanNum() const { return m_pNBCurZuanNum; }
    virtual void setm_pNBCurZuanNum(engine::TextAtlas* v);
    // The skill-button members of the older HUD stay null: this HUD makes no SkillButton.
    virtual engine::Node* getm_pFirstSkillButton() const { return nullptr; }
    virtual engine::Node* getm_pSecondSkillButton() const { return nullptr; }
    virtual engine::Node* getm_pThirdSkillButton() const { return nullptr; }
    virtual engine::Node* getm_pFourthSkillButton() const { return nullptr; }
    virtual engine::Node* getaddHp() const { return nullptr; }
    // The layout's root; weak: a child of the HUD.
    virtual engine::Node* get_rootNode() const { return m_pRootNode; }
    virtual void set_rootNode(engine::Node* v) { m_pRootNode = v; }
    // The mission counter label and task node of the mission display; weak, null until set.
    virtual engine::TextAtlas* get_atlas() const { return m_pAtlas; }
    virtual void set_atlas(engine::TextAtlas* v) { m_pAtlas = v; }
    virtual engine::Node* get_taskNode() const { return m_pTaskNode; }
    virtual void set_taskNode(engine::Node* v) { m_pTaskNode = v; }
    virtual float getm_fTimeCount1() const { return m_fTimeCount1; }
    virtual void setm_fTimeCount1(float v) { m_fTimeCount1 = v; }
    virtual engine::Node* getm_pEffectNode() const { return m_pEffectNode; }
    virtual void setm_pEffectNode(engine::Node* v) { m_pEffectNode = v; }
    virtual engine::TimelineAction* getm_pEffectAction() const { return m_pEffectAction; }
    virtual void setm_pEffectAction(engine::TimelineAction* v) { m_pEffectAction = v; }

private:
    // Plays `timeline` once from frame 0 with the HUD's event handler; its last frame runs
    // atEnd once. False (nothing played) for a null timeline.
    bool playOnce(engine::TimelineAction* timeline, std::function<void()> atEnd);
    // A banner node of `file` with its timeline playing once; atEnd gets the node at the last
    // frame. Null, after a log line and atEnd(null) at once, when the file does not load.
    // The caller places and adds the node.
    engine::Node* playBanner(const char* file, std::function<void(engine::Node*)> atEnd);
    // A skill's strike of `file` on the map under `screenPoint`.
    void strike(const char* file, engine::Vec2 screenPoint);
    // Stick: the angle of p from the centre with its cosine and sine, and the side.
    void setMoveRadians(const engine::Vec2& p);
    // The angle, the hero's aim, and m_ePreDir/m_eDir from the side.
    void updateDirectionForTouchLocation(const engine::Vec2& p);
    // The knob at p, or 60 points out along the stick angle.
    void setLeftTouchSpritePos(engine::Vec2 p);
    // A touch's point, with the move lesson's rule (step 0: left of the centre counts as 111).
    engine::Vec2 lessonPoint(const engine::Vec2& location) const;
    // The end (or cancel) of a touch: the stick's or the fire button's.
    void doCancelTouch(engine::Touch* touch);
    // Firing ends: flag cleared, stopShooting, the fire image white again.
    void cancelTouchCallBack();
    // One cool-down overlay lowered by a frame; the ready marker shown at `button` when it ends.
    void coolDown(engine::ProgressTimer* timer, engine::Button* button, float dt);
    // The ready marker at the other skill's button when that skill is ready, else hidden.
    void placeSkillMarker(engine::ProgressTimer* timer, engine::Button* button);
    // Binding helpers: the widget at `path` of the layout, or null after one log line.
    template <class T>
    T* bind(engine::Node* parent, const std::string& path);
    engine::ProgressTimer* makeCoolOverlay(engine::Button* button);
    void clearHeldFlags();

    float m_fGreenRectWidth = 0.f;
    float m_fMoveRadians = 0.f;  // radians
    float m_fMoveRadiansCos = 0.f;
    float m_fMoveRadiansSin = 0.f;
    float m_fShootRadians = 0.f;
    float m_fShootRadiansCos = 0.f;
    float m_fShootRadiansSin = 0.f;
    long m_lStartShootTime = 0;
    // Starts right: the first stick touch copies it into m_ePreDir.
    EightDirection m_eDir = Dir_Right;
    SimpleDPadDelegate* m_pDelegate = nullptr;  // weak: the level's stage
    engine::Array* m_pDirTouch = nullptr;        // retained: released in the destructor
    engine::Array* m_pFireTouch = nullptr;       // retained: released in the destructor
    engine::Sprite* m_pLeftTouchSprite = nullptr;   // retained: released in the destructor
    engine::Sprite* m_pRightTouchSprite = nullptr;  // retained: released in the destructor
    engine::Array* m_pAutoSkillIcons = nullptr;     // retained: released in the destructor
    bool m_bNextPressGunIsReplace = false;
    GunType m_eWillReplaceGunType = GunType(0);
    bool m_bThrowPressed = false;
    bool m_bFightPressed = false;
    engine::LoadingBar* m_pBulletNumProgress = nullptr;  // retained: released in the destructor
    engine::LoadingBar* m_pHeroHp = nullptr;             // retained: released in the destructor
    int m_nMoveRight = 1;
    engine::Button* m_pQNSkill = nullptr;  // weak: the layout holds the widgets below
    engine::Button* m_pVBSkill = nullptr;
    engine::Button* m_pPause = nullptr;
    engine::Node* m_pDHGO = nullptr;
    engine::Node* m_pSkillCD = nullptr;
    engine::TimelineAction* m_pQNconversion = nullptr;  // weak: runs on its node
    engine::TimelineAction* m_pVBconversion = nullptr;  // weak: runs on its node
    float m_fTimeCount = 0.f;   // seconds left of the combo window
    engine::Node* m_pComboNode = nullptr;
    engine::TimelineAction* m_pComboAction = nullptr;  // weak: runs on its node
    engine::TextAtlas* m_pComboAtlas = nullptr;
    EightDirection m_ePreDir = Dir_Right;
    engine::Node* m_pTeachMoveNode = nullptr;
    engine::Node* m_pTeachFireNode = nullptr;
    engine::Node* m_pTeachSkillNode = nullptr;
    engine::Node* m_pFingerMove = nullptr;
    engine::Node* m_pFingerFire = nullptr;
    engine::Node* m_pFingerSkill = nullptr;
    engine::Sprite* m_pAndBulletProgressSprite = nullptr;  // retained: released in the destructor
    float m_fAndBulletProgressSpriteHeight = 0.f;
    engine::TextAtlas* m_pNBCurBulletResidue = nullptr;  // retained: released in the destructor
    engine::TextAtlas* m_pNBCurBulletAll = nullptr;      // retained: released in the destructor
    engine::TextAtlas* m_pNBCurCoinsNum = nullptr;       // retained: released in the destructor
    engine::TextAtlas* m_pNBCurZuanNum = nullptr;        // retained: released in the destructor
    engine::Node* m_pRootNode = nullptr;  // weak: a child of the HUD
    engine::TextAtlas* m_pAtlas = nullptr;
    engine::Node* m_pTaskNode = nullptr;
    float m_fTimeCount1 = 0.f;  // seconds idle
    engine::Node* m_pEffectNode = nullptr;
    engine::TimelineAction* m_pEffectAction = nullptr;  // weak: runs on its node

    bool m_bTouchEnable = false;
    std::vector<engine::LoadingBar*> m_vBossHpBars;  // weak: the layout holds them
    std::vector<engine::Node*> m_vBossHpLabels;      // weak
    engine::Node* m_pBossHpNode = nullptr;           // weak
    engine::ProgressTimer* m_pQNSkillTimer = nullptr;  // weak: a child of its button
    engine::ProgressTimer* m_pVBSkillTimer = nullptr;  // weak: a child of its button

};
