#pragma once

#include <functional>
#include <string>

#include "actors/ActionSprite.h"
#include "map/ENPoint.h"
#include "shell/GameDefine.h"
#include "engine/base/Geometry.h"
#include "engine/platform/Clock.h"
#include "extension/animation/KeyFrameEventProtocol.h"

namespace engine {
class Sprite;
}  // namespace engine
namespace engine::skel {
class Bone;
struct BoneData;
class SkeletonNode;
struct SkeletonEvent;
}  // namespace engine::skel
class Enemy;
class KestSpriteNode;

// Timed states of the hero beyond its action; only the shield exists.
enum HeroState : int {
    HeroState_Normal = 0,
};

// The player's vehicle on the level map: the first bear in one of his five ground vehicles,
// drawn by a skeleton. Created once a level by the level loader, a child of the map at z 400,
// stepped by the stage's running step (update) before the wingman.
//
// Actions go through changeAction only; the skeleton's completion and event listeners bring
// the automatic returns to walking or shooting and the shots. Facing is the skeleton's x scale
// (1 right, -1 left); m_eOrientation follows the direction but facing tests read the scale.
class Hero : public ActionSprite, public KeyFrameEventProtocol {
public:
    // Index of the shield in the timed hero states.
    static constexpr int kShieldState = 0;
    static constexpr int kHeroStateCount = 1;
    // Tag of the HP bar's batch node.
    static constexpr int kHPBarTag = 100;
    // Window (milliseconds) within which hits keep counting toward the rage special.
    static constexpr double kRageWindowMs = 2000.0;

    // The hero of vehicle `key`, autoreleased; null only when initialisation fails.
    static Hero* create(std::string key);
    Hero();
    // Stops the skeleton's tracks and drops the references the hero holds.
    ~Hero() override;

    // Creation: skeleton, stats, aim bone, listeners, rage clock, HP bar, shield off. Also run
    // again on the same hero by the trial swap.
    virtual bool init(std::string key);

    // --- accessors, members 1 to 27 ---
    virtual ActionState_Hero getm_ePreActionState() const { return m_ePreActionState; }
    virtual void setm_ePreActionState(ActionState_Hero v) { m_ePreActionState = v; }
    virtual ActionState_Hero getm_eCurActionState() const { return m_eCurActionState; }
    virtual void setm_eCurActionState(ActionState_Hero v) { m_eCurActionState = v; }
    virtual ActionState_Hero getm_eNextActionState() const { return m_eNextActionState; }
    virtual void setm_eNextActionState(ActionState_Hero v) { m_eNextActionState = v; }
    virtual EightDirection getm_eDirection() const { return m_eDirection; }
    virtual void setm_eDirection(EightDirection v) { m_eDirection = v; }
    virtual Orientations_Hero getm_eOrientation() const { return m_eOrientation; }
    virtual void setm_eOrientation(Orientations_Hero v) { m_eOrientation = v; }
    virtual HeroState getm_eCurState() const { return m_eCurState; }
    virtual void setm_eCurState(HeroState v) { m_eCurState = v; }
    // Points per second.
    virtual float getm_fWalkSpeed() const { return m_fWalkSpeed; }
    virtual void setm_fWalkSpeed(float v) { m_fWalkSpeed = v; }
    // Aim angle, radians counter-clockwise from +x.
    virtual float getm_fRadians() const { return m_fRadians; }
    virtual void setm_fRadians(float v) { m_fRadians = v; }
    virtual float getm_fAimRadians() const { return m_fAimRadians; }
    virtual void setm_fAimRadians(float v) { m_fAimRadians = v; }
    // Melee and body hit boxes in map coordinates, refreshed every frame.
    virtual engine::Rect getm_rBodyRedRect() const { return m_rBodyRedRect; }
    virtual void setm_rBodyRedRect(engine::Rect v) { m_rBodyRedRect = v; }
    virtual engine::Rect getm_rBodyGreenRect() const { return m_rBodyGreenRect; }
    virtual void setm_rBodyGreenRect(engine::Rect v) { m_rBodyGreenRect = v; }
    virtual engine::Rect getm_rGunRedRect() const { return m_rGunRedRect; }
    virtual void setm_rGunRedRect(engine::Rect v) { m_rGunRedRect = v; }
    virtual float getm_fHP() const { return m_fHP; }
    virtual void setm_fHP(float v) { m_fHP = v; }
    virtual float getm_fMaxHP() const { return m_fMaxHP; }
    virtual void setm_fMaxHP(float v) { m_fMaxHP = v; }
    // Retaining setters; never set in play.
    virtual KestSpriteNode* getm_pBodyAnim() const { return m_pBodyAnim; }
    virtual void setm_pBodyAnim(KestSpriteNode* v);
    virtual KestSpriteNode* getm_pGunAnim() const { return m_pGunAnim; }
    virtual void setm_pGunAnim(KestSpriteNode* v);
    virtual engine::Sprite* getm_pInvincibleSprite() const { return m_pInvincibleSprite; }
    virtual void setm_pInvincibleSprite(engine::Sprite* v);
    // The vehicle's skeleton; retaining setter. Null only between the trial swap's removal of
    // the old skeleton and the creation of the new one.
    virtual engine::skel::SkeletonNode* getm_pSkeleton() const { return m_pSkeleton; }
    virtual void setm_pSkeleton(engine::skel::SkeletonNode* v);
    virtual int getm_nHasGetHurtNum() const { return m_nHasGetHurtNum; }
    virtual void setm_nHasGetHurtNum(int v) { m_nHasGetHurtNum = v; }
    virtual engine::Vec2 getm_vTatgetPosition() const { return m_vTatgetPosition; }
    virtual void setm_vTatgetPosition(engine::Vec2 v) { m_vTatgetPosition = v; }
    virtual bool getm_bGotNpc() const { return m_bGotNpc; }
    virtual void setm_bGotNpc(bool v) { m_bGotNpc = v; }
    virtual std::string getm_sKey() const { return m_sKey; }
    virtual void setm_sKey(std::string v) { m_sKey = v; }
    virtual int getm_nAngryNum() const { return m_nAngryNum; }
    virtual void setm_nAngryNum(int v) { m_nAngryNum = v; }
    // Seconds of red tint left.
    virtual float getm_fChangeRedTime() const { return m_fChangeRedTime; }
    virtual void setm_fChangeRedTime(float v) { m_fChangeRedTime = v; }
    virtual bool getm_bInvincible() const { return m_bInvincible; }
    virtual void setm_bInvincible(bool v) { m_bInvincible = v; }
    virtual bool getm_bIsTry() const { return m_bIsTry; }
    virtual void setm_bIsTry(bool v) { m_bIsTry = v; }
    virtual int getm_SavedHP() const { return m_SavedHP; }
    virtual void setm_SavedHP(int v) { m_SavedHP = v; }

    // --- frame-animation callbacks (the hero registers with no frame-animation node) ---
    void KeyFrameEvent(const KestSpriteNode* node, const KeyFrameEventParameter& parameter) override;
    void animationDone(const KestSpriteNode* node) override;

    // --- accessors, members 30 to 32 and 38 to 56 ---
    virtual GunType getcurGunType() const { return curGunType; }
    virtual void setcurGunType(GunType v) { curGunType = v; }
    virtual WeaponType getcurWeaponType() const { return curWeaponType; }
    virtual void setcurWeaponType(WeaponType v) { curWeaponType = v; }
    virtual float getm_fStruggleCount() const { return m_fStruggleCount; }
    virtual void setm_fStruggleCount(float v) { m_fStruggleCount = v; }
    virtual float getm_fBaseHp() const { return m_fBaseHp; }
    virtual void setm_fBaseHp(float v) { m_fBaseHp = v; }
    virtual float getm_fHpAdd() const { return m_fHpAdd; }
    virtual void setm_fHpAdd(float v) { m_fHpAdd = v; }
    // Level-scaled damage of one normal shot before the 90-110 % roll.
    virtual float getm_fBaseDamage() const { return m_fBaseDamage; }
    virtual void setm_fBaseDamage(float v) { m_fBaseDamage = v; }
    virtual float getm_fDamageAdd() const { return m_fDamageAdd; }
    virtual void setm_fDamageAdd(float v) { m_fDamageAdd = v; }
    virtual float getm_fMinPercent() const { return m_fMinPercent; }
    virtual void setm_fMinPercent(float v) { m_fMinPercent = v; }
    virtual float getm_fMaxPercent() const { return m_fMaxPercent; }
    virtual void setm_fMaxPercent(float v) { m_fMaxPercent = v; }
    virtual float getm_fMaxAngry() const { return m_fMaxAngry; }
    virtual void setm_fMaxAngry(float v) { m_fMaxAngry = v; }
    virtual float getm_fAngryAdd() const { return m_fAngryAdd; }
    virtual void setm_fAngryAdd(float v) { m_fAngryAdd = v; }
    virtual float getm_fBSpeed() const { return m_fBSpeed; }
    virtual void setm_fBSpeed(float v) { m_fBSpeed = v; }
    virtual float getm_fSSpeed() const { return m_fSSpeed; }
    virtual void setm_fSSpeed(float v) { m_fSSpeed = v; }
    // Height of the HP bar above the hero's origin, points.
    virtual float getm_fHPHeight() const { return m_fHPHeight; }
    virtual void setm_fHPHeight(float v) { m_fHPHeight = v; }
    // Nearest hurtable enemy ahead, refreshed every frame; may be null. Weak.
    virtual Enemy* getm_pTargetEnemy() const { return m_pTargetEnemy; }
    virtual void setm_pTargetEnemy(Enemy* v) { m_pTargetEnemy = v; }
    // The water truck's stream while it sprays; null otherwise. Weak: the hero is its parent.
    virtual engine::Node* getm_pBulletNode() const { return m_pBulletNode; }
    virtual void setm_pBulletNode(engine::Node* v) { m_pBulletNode = v; }
    // Aim bone angles, degrees.
    virtual float getm_fCurRotation() const { return m_fCurRotation; }
    virtual void setm_fCurRotation(float v) { m_fCurRotation = v; }
    virtual float getm_fTargetRotation() const { return m_fTargetRotation; }
    virtual void setm_fTargetRotation(float v) { m_fTargetRotation = v; }
    virtual float getm_fStartRotation() const { return m_fStartRotation; }
    virtual void setm_fStartRotation(float v) { m_fStartRotation = v; }
    // HP bar sprites; weak: the bar's batch node (a child of the hero) owns them.
    virtual engine::Sprite* getm_pHP_red() const { return m_pHP_red; }
    virtual void setm_pHP_red(engine::Sprite* v) { m_pHP_red = v; }
    virtual engine::Sprite* getm_pHP_green() const { return m_pHP_green; }
    virtual void setm_pHP_green(engine::Sprite* v) { m_pHP_green = v; }
    virtual float getm_fGreenRectWidth() const { return m_fGreenRectWidth; }
    virtual void setm_fGreenRectWidth(float v) { m_fGreenRectWidth = v; }
    // Revives in this level.
    virtual int getRebirthTimes() const { return RebirthTimes; }
    virtual void setRebirthTimes(int v) { RebirthTimes = v; }

    // --- record, stats, hit boxes ---
    // Stats from the hero table and the profile record of `key` (level and current HP).
    void initHeroProperties(std::string key);
    void initHPRect();
    void initAllHeroState();
    // Hit boxes of the skeleton's slots "green" and "red" in map coordinates; the muzzle
    // (origin of slot "shoot") in map coordinates. Zero rects and the hero's position without
    // a skeleton or a slot.
    engine::Rect GetGreenRect();
    engine::Rect GetRedRect();
    engine::Vec2 GetShootPoint();
    void updateBodyTwoBoundingBox();
    void updateGunBoundingBox() {}
    // Sets the HP bar's fill to HP / max HP; an empty bar when the maximum is not positive.
    void refreshHPBar();
    // Timed states: index 0 (the shield) in seconds; other indexes are ignored.
    void addOneHeroState(int index, float seconds);
    void updateHeroState(float dt);
    bool isHeroHasAHeroState(int index) const;
    // The player's own HP for the result: the HP kept at the trial swap, else the current HP.
    float getSavedHP() const;

    // --- actions, direction, movement ---
    // The one way to change the action. Refused unless forced while hurt, dead, in the special
    // or in the skill. May remove the water stream.
    void changeAction(ActionState_Hero state, EightDirection dir, bool force);
    bool bCanChangeAction(ActionState_Hero state, EightDirection dir) const;
    // A direction change while the stick stays held.
    void doChangeDir(EightDirection dir);
    // The sector of an angle (radians, counter-clockwise from +x).
    EightDirection getDir_From_To_Point(float radians);
    // The sector of to - from; stores that angle in m_fRadians.
    EightDirection getDir_From_To_Point(const engine::Vec2& from, const engine::Vec2& to);
    Orientations_Hero getOrientationsByDirection(EightDirection dir) const;
    // Per-frame step, called by the stage while the level runs.
    void update(float dt) override;
    void SkeletonAniCompleteListener(int track, int loopCount);
    void SkeletonAniEndListener(int track) { (void)track; }
    void AnimationDoneChangeToWalkOrShoot();
    void changeHeroPos(float dt);
    void checkCollidesToAddPos(engine::Vec2 delta);
    // Screen x strictly between 100 and 754.
    bool isThisInScreen(const engine::Vec2& p) const;
    void setCurENP();
    const ENPoint& getCurENP() const { return m_CurENP; }
    const engine::Vec2& getMoveDelta() const { return m_vMoveDelta; }
    // Aiming of the water truck and the mech.
    float computeRotation(float degrees) const;
    void rightRotateAbleBone(float dt);
    void resetBones();
    static bool isATKAction(ActionState_Hero state);
    // Facing is the skeleton's x scale; true when it is -1.
    bool isFacingLeft() const;
    engine::skel::Bone* getAimBone() const { return m_pAimBone; }

    // --- combat ---
    void SkeletonAniEventListener(int track, const engine::skel::SkeletonEvent& event);
    // One damage roll: base damage x 90..110 %.
    float getHurt();
    void do_createNormalBullet();
    void createNormalBullet(int kind);
    float getRotationToNode(engine::Node* node);
    // Keeps shots level or rising on the facing side.
    float getFinalRotate(float radians) const;
    void do_createSpecialBullet();
    void createPenshuicheSpecial(engine::Vec2 position, float angle, float wait);
    void detectEnemyByHeroRedRect(int damage, bool hitBack);
    // The rage count, run by every normal shot that hits.
    void bulletHitEnemyCallback();
    // Per-frame placement of the water stream.
    void rightGunAndBodyPosition();
    void changeHeroTo_skill();
    void do_Hurt(float damage, bool knock);
    void alter_m_nHP(float delta);
    // Revival through the revive screen's callback.
    void rebirth();
    // Timeline frame events of the revival and trial effects: sound cues only.
    void onFrameEvent(const std::string& eventName);
    // The trial swap: replaces the skeleton with the one of `key`, keeps the player's HP.
    void ChangeHeroSkeleton(std::string key);
    // A pick-up reached the hero: kind 50 adds value to the level's coins.
    void hitProps(int kind, int value);

    // --- operations ---
    // Dormant: no running path reaches them.
    void addHpMax(float x);
    void setBaoji(float x) { m_fBaoji += x; }
    float getBaoji() const { return m_fBaoji; }
    void setDoge(float x) { m_fDoge += x; }
    void addSpeed(float x);
    void updateAndBulletProgress(float) {}
    void changeGunType(int) {}
    void changeWeapon(WeaponType weapon) { setcurWeaponType(weapon); }
    // A gun from a pick-up: one already in slot 0 or 1 gets a magazine ("bulletnum") more
    // bullets; any other goes into the temporary slot 2 with its attributes and becomes the
    // current gun, the current action restarting with it.
    void changeCurGun(GunType gun);
    void add_DropGoodsParticle(int dropGoodsType) { (void)dropGoodsType; }
    void add_propeffect() {}
    void do_fire() {}
    void add_Particle_1();
    // Marks the hero in danger and pulses the HUD's heal button (see pulseLifeDanger); this
    // HUD makes no heal button, so only the mark changes.
    void playLifeDangerEffect();
    // The danger pulse of a heal button: fade to 80 and back to 255, 0.4 s each way, for ever,
    // tagged kLifeDangerTag. Nothing for a null button or one that already pulses.
    static void pulseLifeDanger(engine::Node* healButton);
    static constexpr int kLifeDangerTag = 99768;
    bool isLifeDanger() const { return m_bLifeDanger; }

    // The frame-animation look (the hero registers none in play; without the node these do
    // nothing). The body plays the clip of its state in the current direction endlessly; the
    // gun plays the current gun's clip once and falls back to its default clip.
    void changeBodyTo_Stand() { playBodyClip(HeroState_Stand); }
    void changeBodyTo_Stand_fire() { playBodyClip(HeroState_StandFire); }
    void changeBodyTo_Walk() { playBodyClip(HeroState_Walk); }
    void changeBodyTo_Walk_fire() { playBodyClip(HeroState_WalkFire); }
    void changeBodyTo_Die() {}
    void changeBodyTo_Hurt() {}
    void changeGunTo_Stand() {}
    void changeGunTo_Stand_fire() { playGunClip(HeroState_StandFire); }
    void changeGunTo_Walk() {}
    void changeGunTo_Walk_fire() { playGunClip(HeroState_WalkFire); }
    void changeGunTo_Die() {}
    void changeGunTo_Hurt() {}
    // As doChangeDir without the mech's test; without the lock the flip of the previously
    // stored direction applies before the new one is stored. True when no state swap happened.
    bool NotifyChangeDirectionInSameState(EightDirection dir);
    // Position and cell, reported to the event manager only.
    void setHeroPosition(const engine::Vec2& position);

private:
    void startStateAnimation(ActionState_Hero state);
    void playBodyClip(ActionState_Hero state);
    void playGunClip(ActionState_Hero state);
    void removeWaterStream();
    engine::Rect slotRectInMap(const char* slot);
    void setAimRotation(float degrees);
    // Plays a layout's timeline once from frame 0 on a node added to the hero; false after a
    // log line when the layout or its timeline does not load.
    bool playEffectLayout(const std::string& file, float scale, std::function<void()> onLastFrame);

    ActionState_Hero m_ePreActionState = HeroState_Walk;
    // Starts as walk, matching the "walk_forward" loop that init plays, so the first unforced
    // change (the end of the level intro) is accepted.
    ActionState_Hero m_eCurActionState = HeroState_Walk;
    ActionState_Hero m_eNextActionState = HeroState_Walk;
    EightDirection m_eDirection = Dir_Down;
    Orientations_Hero m_eOrientation = Orient_Right;
    HeroState m_eCurState = HeroState_Normal;
    float m_fWalkSpeed = 150.f;
    float m_fRadians = 0.f;
    float m_fAimRadians = 0.f;
    engine::Rect m_rBodyRedRect;
    engine::Rect m_rBodyGreenRect;
    engine::Rect m_rGunRedRect;
    float m_fHP = 0.f;
    float m_fMaxHP = 0.f;
    KestSpriteNode* m_pBodyAnim = nullptr;          // retained
    KestSpriteNode* m_pGunAnim = nullptr;           // retained
    engine::Sprite* m_pInvincibleSprite = nullptr;  // retained
    engine::skel::SkeletonNode* m_pSkeleton = nullptr;    // retained; also the hero's child
    int m_nHasGetHurtNum = 0;
    engine::Vec2 m_vTatgetPosition;
    bool m_bGotNpc = false;
    std::string m_sKey;
    int m_nAngryNum = 0;
    float m_fChangeRedTime = 0.f;
    bool m_bInvincible = false;
    bool m_bIsTry = false;
    int m_SavedHP = 0;
    float m_fHeroStateTime[kHeroStateCount] = {-1.f};
    ENPoint m_CurENP;
    GunType curGunType = Gun_Default;
    WeaponType curWeaponType = Weapon_deng;
    float m_fStruggleCount = 0.f;
    engine::Vec2 m_vMoveDelta;
    float m_fBaoji = 5.f;
    float m_fDoge = 5.f;
    float m_fBonusSpeed = 200.f;
    bool m_bLifeDanger = false;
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
    Enemy* m_pTargetEnemy = nullptr;         // weak: the enemy manager owns enemies
    engine::Node* m_pBulletNode = nullptr;   // weak: a child of the hero
    float m_fCurRotation = 0.f;
    float m_fTargetRotation = 0.f;
    float m_fStartRotation = 0.f;
    engine::Sprite* m_pHP_red = nullptr;    // weak: child of the bar batch
    engine::Sprite* m_pHP_green = nullptr;  // weak: child of the bar batch
    float m_fGreenRectWidth = 0.f;
    int RebirthTimes = 0;
    engine::skel::Bone* m_pAimBone = nullptr;          // weak: owned by the skeleton node
    engine::skel::BoneData* m_pAimBoneData = nullptr;  // weak: owned by the skeleton's data
    engine::WallTime m_LastHitTime;
    engine::WallTime m_ThisHitTime;
};
