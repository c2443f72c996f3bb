#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "map/ENPoint.h"
#include "shell/GameDefine.h"
#include "actors/Hero.h"
#include "engine/base/Geometry.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Node.h"

namespace engine {
class DrawNode;
class Sprite;
struct FrameEvent;
}  // namespace engine
namespace engine::skel {
class SkeletonNode;
struct SkeletonEvent;
}  // namespace engine::skel
class Enemy;

// What the wingman is doing, as its states set it.
enum ActionState : int {
    SecAction_Move = 0,        // walking with the hero
    SecAction_BackToHero = 1,  // returning to the hero
    SecAction_Fire = 2,        // firing at its target
    SecAction_Idle = 3,        // standing, looking for a target
};

// The wingman: the second bear in one of his five aircraft, flown by the program beside the
// player's vehicle. One a level: the level loader creates it, puts it on the flying line at the
// hero's x and adds it to the map at z 400; the stage calls update once a frame while the level
// runs, right after the hero's.
//
// It moves only along x: it follows the hero's walking, flies back to the hero when it drifts
// off screen, picks the first enemy on screen and shoots it from its skeleton's events, backs
// away from a boss that comes close, builds rage with hits that follow each other within 2 s
// and then fires a triple-damage special, and is destroyed, revived or swapped for a trial
// aircraft.
//
// States (ActionState_Hero): the state's animation starts when changeAction enters it, and
// update runs the state's step (see SecHero.cpp for the table). Facing is the skeleton's x
// scale (1 right, -1 left), left alone while the map's direction lock is on.
class SecHero : public engine::Node {
public:
    // Horizontal speed of every movement, points per second.
    static constexpr float kWalkSpeed = 300.f;
    // The wingman counts as on screen between these screen x, edges included.
    static constexpr float kScreenMinX = 50.f;
    static constexpr float kScreenMaxX = 804.f;
    // A return stops once the wingman is closer than this to the hero's x, points.
    static constexpr float kReturnStopDistance = 30.f;
    // Steps that would come within this band of the map's ends are dropped, points.
    static constexpr float kMapEdgeBand = 20.f;
    // A boss closer than this ahead (or anywhere behind) makes the wingman back away, points.
    static constexpr float kBossBackOffDistance = 300.f;
    // Shots (shot::kWingman, shot::kWingmanSpecial): speeds, points per second.
    static constexpr float kNormalShotSpeed = 1000.f;
    static constexpr float kSpecialShotSpeed = 500.f;
    static constexpr float kSpecialDamageFactor = 3.f;
    // The special is aimed from this far below the muzzle, points.
    static constexpr float kSpecialAimDrop = 55.f;
    // Hits closer together than this add rage, milliseconds.
    static constexpr double kRageWindowMs = 2000.0;
    // Seconds of red tint after a hit.
    static constexpr float kRedTintSeconds = 0.1f;
    // Tag of the HP bar's batch node.
    static constexpr int kHPBarTag = 100;

    // The wingman of aircraft `key` (a row of the hero table and a skeleton name); autoreleased,
    // or null when the node cannot initialise.
    static SecHero* create(std::string key);
    SecHero() = default;
    // Stops the skeleton's tracks and drops the reference on it.
    ~SecHero() override;

    // The per-frame driver, called by the stage while the level runs (not scheduled): the hit
    // box, then at most one of the wait stop, the off-screen return and the boss back-off, else
    // the red tint and the state's step.
    void update(float dt) override;

    // --- accessor pairs, in member order ---
    virtual ActionState_Hero getm_ePreActionState() const { return m_ePreActionState; }
    virtual void setm_ePreActionState(ActionState_Hero v) { m_ePreActionState = v; }
    virtual ActionState_Hero getm_eCurActionState() const { return m_eCurActionState; }
    virtual void setm_eCurActionState(ActionState_Hero v) { m_eCurActionState = v; }
    virtual ActionState_Hero getm_eNextActionState() const { return m_eNextActionState; }
    virtual void setm_eNextActionState(ActionState_Hero v) { m_eNextActionState = v; }
    // 1 until the first turn; the wingman's own logic then only turns it left (2) or right (3).
    virtual EightDirection getm_eDirection() const { return m_eDirection; }
    virtual void setm_eDirection(EightDirection v) { m_eDirection = v; }
    virtual Orientations_Hero getm_eOrientation() const { return m_eOrientation; }
    virtual void setm_eOrientation(Orientations_Hero v) { m_eOrientation = v; }
    virtual HeroState getm_eCurState() const { return m_eCurState; }
    virtual void setm_eCurState(HeroState v) { m_eCurState = v; }
    virtual ActionState getm_eCurAction() const { return m_eCurAction; }
    virtual void setm_eCurAction(ActionState v) { m_eCurAction = v; }
    // Points per second.
    virtual float getm_fWalkSpeed() const { return m_fWalkSpeed; }
    virtual void setm_fWalkSpeed(float v) { m_fWalkSpeed = v; }
    // Radians, counter-clockwise from +x.
    virtual float getm_fRadians() const { return m_fRadians; }
    virtual void setm_fRadians(float v) { m_fRadians = v; }
    virtual float getm_fAimRadians() const { return m_fAimRadians; }
    virtual void setm_fAimRadians(float v) { m_fAimRadians = v; }
    virtual engine::Rect getm_rBodyRedRect() const { return m_rBodyRedRect; }
    virtual void setm_rBodyRedRect(engine::Rect v) { m_rBodyRedRect = v; }
    // Body hit box in map coordinates, refreshed at the start of every update; enemy shots
    // test it.
    virtual engine::Rect getm_rBodyGreenRect() const { return m_rBodyGreenRect; }
    virtual void setm_rBodyGreenRect(engine::Rect v) { m_rBodyGreenRect = v; }
    virtual engine::Rect getm_rGunRedRect() const { return m_rGunRedRect; }
    virtual void setm_rGunRedRect(engine::Rect v) { m_rGunRedRect = v; }
    virtual float getm_fHP() const { return m_fHP; }
    virtual void setm_fHP(float v) { m_fHP = v; }
    virtual float getm_fMaxHP() const { return m_fMaxHP; }
    virtual void setm_fMaxHP(float v) { m_fMaxHP = v; }
    // The aircraft's skeleton, a child of the wingman; null when its files do not load.
    // Retaining setter.
    virtual engine::skel::SkeletonNode* getm_pSkeleton() const { return m_pSkeleton; }
    virtual void setm_pSkeleton(engine::skel::SkeletonNode* v);
    virtual engine::Vec2 getm_vTatgetPosition() const { return m_vTatgetPosition; }
    virtual void setm_vTatgetPosition(engine::Vec2 v) { m_vTatgetPosition = v; }
    virtual std::string getm_sKey() const { return m_sKey; }
    virtual void setm_sKey(std::string v) { m_sKey = std::move(v); }
    // The enemy being shot at; may be null. Weak: the enemy manager clears it when it removes
    // that enemy.
    virtual Enemy* getm_pCurTarget() const { return m_pCurTarget; }
    virtual void setm_pCurTarget(Enemy* v) { m_pCurTarget = v; }
    virtual int getm_nCurAngry() const { return m_nCurAngry; }
    virtual void setm_nCurAngry(int v) { m_nCurAngry = v; }
    // Seconds of red tint left.
    virtual float getm_fChangeRedTime() const { return m_fChangeRedTime; }
    virtual void setm_fChangeRedTime(float v) { m_fChangeRedTime = v; }
    virtual bool getm_bInvincible() const { return m_bInvincible; }
    virtual void setm_bInvincible(bool v) { m_bInvincible = v; }
    // A trial aircraft has been swapped in.
    virtual bool getm_bIsTry() const { return m_bIsTry; }
    virtual void setm_bIsTry(bool v) { m_bIsTry = v; }
    // HP of the player's own aircraft at the trial swap.
    virtual int getm_SavedHP() const { return m_SavedHP; }
    virtual void setm_SavedHP(int v) { m_SavedHP = v; }

    // Creation: the node, the stats, the skeleton ("walk_forward" looping), its listeners, the
    // HP bar, the rage clock and the draw node. Run again by the trial swap. False only when
    // the node cannot initialise.
    virtual bool init(std::string key);

    virtual float getm_fBaseHp() const { return m_fBaseHp; }
    virtual void setm_fBaseHp(float v) { m_fBaseHp = v; }
    virtual float getm_fHpAdd() const { return m_fHpAdd; }
    virtual void setm_fHpAdd(float v) { m_fHpAdd = v; }
    // The damage of a shot at the aircraft's level, before the spread.
    virtual float getm_fBaseDamage() const { return m_fBaseDamage; }
    virtual void setm_fBaseDamage(float v) { m_fBaseDamage = v; }
    virtual float getm_fDamageAdd() const { return m_fDamageAdd; }
    virtual void setm_fDamageAdd(float v) { m_fDamageAdd = v; }
    virtual float getm_fMinPercent() const { return m_fMinPercent; }
    virtual void setm_fMinPercent(float v) { m_fMinPercent = v; }
    virtual float getm_fMaxPercent() const { return m_fMaxPercent; }
    virtual void setm_fMaxPercent(float v) { m_fMaxPercent = v; }
    // Rage needed for the special, and rage a counted hit adds.
    virtual float getm_fMaxAngry() const { return m_fMaxAngry; }
    virtual void setm_fMaxAngry(float v) { m_fMaxAngry = v; }
    virtual float getm_fAngryAdd() const { return m_fAngryAdd; }
    virtual void setm_fAngryAdd(float v) { m_fAngryAdd = v; }
    virtual float getm_fBSpeed() const { return m_fBSpeed; }
    virtual void setm_fBSpeed(float v) { m_fBSpeed = v; }
    virtual float getm_fSSpeed() const { return m_fSSpeed; }
    virtual void setm_fSSpeed(float v) { m_fSSpeed = v; }
    // Height of the HP bar over the wingman's origin, points.
    virtual float getm_fHPHeight() const { return m_fHPHeight; }
    virtual void setm_fHPHeight(float v) { m_fHPHeight = v; }
    // HP bar sprites; weak: the bar's batch node (a child of the wingman) owns them.
    virtual engine::Sprite* getm_pHP_red() const { return m_pHP_red; }
    virtual void setm_pHP_red(engine::Sprite* v) { m_pHP_red = v; }
    virtual engine::Sprite* getm_pHP_green() const { return m_pHP_green; }
    virtual void setm_pHP_green(engine::Sprite* v) { m_pHP_green = v; }
    virtual float getm_fGreenRectWidth() const { return m_fGreenRectWidth; }
    virtual void setm_fGreenRectWidth(float v) { m_fGreenRectWidth = v; }
    virtual int getRebirthTimes() const { return RebirthTimes; }
    virtual void setRebirthTimes(int v) { RebirthTimes = v; }

    // --- record, creation, states ---
    // Stats from the hero-table row of `key` (a missing value reads 0) and the level and
    // current HP of the profile's record of that aircraft (0 and 0 for a key not among the
    // five). Does not write the profile.
    void initHeroProperties(std::string key);
    // The HP bar: background and fill at the HP height, in a batch on the in-level sheet.
    void initHPRect();
    // Enters a state: state, direction and facing; the skeleton's flip for left and right
    // unless the direction lock is on; the state's animation; what the wingman is doing. Never
    // refuses; `force` is not looked at.
    void changeAction(ActionState_Hero state, EightDirection dir, bool force);
    // The hero's accepted change of state: a moving wingman stops when the hero stands or
    // backs, an idle one walks when the hero walks; nothing else, and nothing while waiting.
    void NotifyMainHeroStateChanged(ActionState_Hero heroState);
    // Back toward the hero: state 13 when the wingman is right of the hero, else 12.
    void changeActionToBackToHero();
    // Screen x (through the map's camera) from 50 to 804.
    bool isThisInScreen() const;
    // Wingman x minus hero x; 0 without a hero.
    float DisWithMainHero() const;
    // One horizontal step: the HUD's move sign x speed x dt (toHero false), or toward the hero
    // (toHero true; within 30 points of it the wingman stands instead).
    void changeHeroPos(float dt, bool toHero);
    // Takes the step on each axis that stays inside the map's 20-point end bands, then the cell.
    void checkCollidesToAddPos(engine::Vec2 step);
    void setCurENP();
    const ENPoint& getCurENP() const { return m_CurENP; }
    const engine::Vec2& getMoveDelta() const { return m_vMoveDelta; }
    // The skeleton's box of slot "green" ("red") moved by the wingman's position; a zero rect at
    // the position without a skeleton.
    engine::Rect GetGreenRect();
    engine::Rect GetRedRect();
    // 0 and 1 keep the facing; 2 and 8-13 face left; everything else right.
    Orientations_Hero getOrientationsByDirection(EightDirection dir) const;
    // Whether `value` is one of `states`.
    static bool isActionMatch(int value, std::initializer_list<int> states);

    // --- state steps ---
    void do_ActionStand(float dt);
    void do_ActionMove(float dt);
    void do_ActionStandFire(float dt);
    void do_ActionBackToHero(float dt);
    void do_ActionMoveFire(float dt) { (void)dt; }
    void do_ActionHurt(float dt) { (void)dt; }
    void do_ActionDie(float dt) { (void)dt; }

    // --- combat ---
    // The first enemy on screen, in the enemy list's order, that can be hurt; true when found.
    bool findTarget();
    // Direction 3 when the target is right of the wingman, else 2 (no flip).
    void changeDirToEnemy();
    // The muzzle: the origin of the skeleton's box of slot "shoot" (flipped with the
    // skeleton) plus the wingman's position; the position without a skeleton.
    engine::Vec2 GetShootPoint();
    // Sound cues play; any other event fires one shot while the state is 6.
    void SkeletonAniEventListener(int track, const engine::skel::SkeletonEvent& event);
    void do_createNormalBullet();
    // base damage x (90 to 110) / 100, whole percent.
    float getHurt();
    // A normal shot hit: hits within 2000 ms add rage (an int, so steps below 1 add nothing),
    // a longer gap restarts it at 1; full rage fires the special at the target.
    void BulletHitEnemyCallBack();
    void do_createSpecialBullet();
    // Damage while the level runs and the wingman is not invincible: HP falls (not below 0); at
    // 0 the wingman is destroyed and the mission fails, else it turns red for 0.1 s (or plays
    // "hurt" with `hurtAction`). Then the HP bar.
    void do_Hurt(float damage, bool hurtAction);
    // HP + delta, clamped to 0 .. max.
    void alter_m_nHP(float delta);
    // Revival from the revive screen: the level runs again, full HP, standing, invincible until
    // the end of "alive.csb"; the stats come back from the record.
    void rebirth();
    // Timeline events of "alive.csb" and "chuchang.csb": sound cues only.
    void onFrameEvent(const engine::FrameEvent& frame);
    // The trial swap to aircraft `key`: the player's HP is kept for the result, the skeleton,
    // stats and HP bar become the trial aircraft's, and the HUD takes input again at the end of
    // "chuchang.csb".
    void ChangeHeroSkeleton(std::string key);
    // What the result reports as the wingman's HP: the HP kept at a trial swap, else the HP.
    float getSavedHP() const;

    // --- operations ---
    // Dormant: no running path reaches them.
    void do_ActionBack(float dt) { changeHeroPos(dt, false); }
    void do_ActionBackFire(float dt) { (void)dt; }
    // Off screen starts the return; returns whether it was off screen.
    bool do_detectMYPointInScreen();
    void updateBodyTwoBoundingBox();
    void NotifyMainWalk();
    void NotifyMainBack();
    void NotifyMainStand();
    // The sector of (to - from), whose angle is stored in m_fRadians.
    EightDirection getDir_From_To_Point(const engine::Vec2& from, const engine::Vec2& to);
    // The sector of an angle in radians (counter-clockwise); exact sector boundaries give 0.
    EightDirection getDir_From_To_Point(float radians);

private:
    void SkeletonAniCpmpleteListener(int track, int loopCount);
    void SkeletonAniEndListener(int track) { (void)track; }
    void startStateAnimation(ActionState_Hero state);
    void refreshHPBar();
    // Plays a layout's timeline once from frame 0 on a node added to the wingman; false after
    // a log line when the layout does not load.
    bool playEffectLayout(const std::string& file, std::function<void()> onLastFrame);

    ActionState_Hero m_ePreActionState = HeroState_Stand;
    ActionState_Hero m_eCurActionState = HeroState_Stand;
    ActionState_Hero m_eNextActionState = HeroState_Stand;
    EightDirection m_eDirection = Dir_Down;
    Orientations_Hero m_eOrientation = Orient_Right;
    HeroState m_eCurState = HeroState_Normal;
    ActionState m_eCurAction = SecAction_Idle;
    float m_fWalkSpeed = kWalkSpeed;
    float m_fRadians = 0.f;
    float m_fAimRadians = 0.f;
    engine::Rect m_rBodyRedRect;
    engine::Rect m_rBodyGreenRect;
    engine::Rect m_rGunRedRect;
    float m_fHP = 1.f;
    float m_fMaxHP = 1.f;
    engine::skel::SkeletonNode* m_pSkeleton = nullptr;  // retained: released in the destructor
    engine::Vec2 m_vTatgetPosition;
    std::string m_sKey;
    Enemy* m_pCurTarget = nullptr;  // weak
    int m_nCurAngry = 0;
    float m_fChangeRedTime = 0.f;
    bool m_bInvincible = false;
    bool m_bIsTry = false;
    int m_SavedHP = 0;
    engine::Vec2 m_vMoveDelta;
    ENPoint m_CurENP;
    float m_fBaseHp = 0.f;
    float m_fHpAdd = 0.f;
    float m_fBaseDamage = 0.f;
    float m_fDamageAdd = 0.f;
    float m_fMinPercent = 0.f;
    float m_fMaxPercent = 0.f;
    float m_fMaxAngry = 0.f;
    float m_fAngryAdd = 0.f;
    float m_fBSpeed = 0.f;
    float m_fSSpeed = 0.f;
    float m_fHPHeight = 0.f;
    engine::Sprite* m_pHP_red = nullptr;    // weak: the HP bar owns it
    engine::Sprite* m_pHP_green = nullptr;  // weak: the HP bar owns it
    float m_fGreenRectWidth = 0.f;
    int RebirthTimes = 0;
    engine::WallTime m_ThisHitTime;
    engine::WallTime m_LastHitTime;
    engine::DrawNode* m_pDrawNode = nullptr;  // weak: a child of the wingman
};
