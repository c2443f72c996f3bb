#pragma once

#include <functional>
#include <string>

#include "actors/ActionSprite.h"
#include "shell/GameDefine.h"
#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
struct FrameEvent;
}  // namespace engine
namespace engine::skel {
class SkeletonData;
class SkeletonNode;
struct SkeletonEvent;
}  // namespace engine::skel

// The one actor behind all seventeen enemy kinds (its class id is the kind, the index of its
// name in Tools::MonsterID2String). EnemyManager builds every enemy of a level into per-kind
// rings while the level loads; a spawn re-initialises a pooled enemy through rebirth, and the
// manager calls update once a frame until the enemy flags itself for removal.
//
// Behaviour is a state machine over ActionState_Enemy whose states are skeleton animations:
// changeAction enters a state and starts its animation; the skeleton's completion listener
// picks the next state, its event listener hits, shoots, shakes, summons and shows effects;
// update runs the per-kind AI (walk at the target, attack in reach, drift back when hit; the
// pig's charge, the guinea pig's lunge; the bosses' walk-in and action sequences).
//
// The skeleton art faces left: x scale 1 faces left (direction 2), -1 right (direction 3).
class Enemy : public ActionSprite {
public:
    static constexpr int kKindCount = 17;
    // Kinds 14 and 15 are the bosses; kinds 11 to 13 fly and aim at the wingman.
    static constexpr int kFirstBossKind = 14;
    static constexpr int kSecondBossKind = 15;
    // An enemy this close to the map's edges, points, cannot be hurt.
    static constexpr float kEdgeMargin = 5.f;
    // The screen band outside which an enemy counts as off screen, points.
    static constexpr float kScreenMinX = -50.f;
    static constexpr float kScreenMaxX = 904.f;
    static constexpr float kScreenMinY = -50.f;
    static constexpr float kScreenMaxY = 530.f;

    // The boss sequences and boss_2's summons (states of ActionState_Enemy, enemy kinds).
    static const int bossAttackSequenece[3];
    static const int bossChangedSequence[4];
    static const int pigAttackSequence[4];
    static const int boss_call_enemy[9];

    // Builds an enemy of the kind and runs init; autoreleased, or null when init fails (also
    // for a kind outside 0 to 16 or a skeleton that does not load, logged). `data`: the
    // skeleton data another enemy of the kind uses, or null to read the kind's files.
    static Enemy* create(int classId, float delay, engine::skel::SkeletonData* data);
    Enemy() = default;
    // Drops the two skeletons and the three bar sprites.
    ~Enemy() override;

    // The per-frame step (hit tint, own bar, stun, boxes, facing, the manager's nearest-enemy
    // report, the kind's AI). Never scheduled: EnemyManager::update calls it.
    void update(float dt) override;
    bool init() override { return ActionSprite::init(); }

    // --- members with accessor pairs, in declaration order ---
    virtual ActionState_Enemy getm_ePreActionState() const { return m_ePreActionState; }
    virtual void setm_ePreActionState(ActionState_Enemy v) { m_ePreActionState = v; }
    virtual ActionState_Enemy getm_eCurActionState() const { return m_eCurActionState; }
    virtual void setm_eCurActionState(ActionState_Enemy v) { m_eCurActionState = v; }
    // 2 (left) or 3 (right).
    virtual EightDirection getm_eDirection() const { return m_eDirection; }
    virtual void setm_eDirection(EightDirection v) { m_eDirection = v; }
    virtual Orientations_Hero getm_eOrientation() const { return m_eOrientation; }
    virtual void setm_eOrientation(Orientations_Hero v) { m_eOrientation = v; }
    // The skeleton shown; retaining setter (also a child of the enemy).
    virtual engine::skel::SkeletonNode* getm_pSkeleton() const { return m_pSkeleton; }
    virtual void setm_pSkeleton(engine::skel::SkeletonNode* v);
    // boss_0's second-form skeleton; null for every other kind. Retaining setter.
    virtual engine::skel::SkeletonNode* getm_pSecSkeleton() const { return m_pSecSkeleton; }
    virtual void setm_pSecSkeleton(engine::skel::SkeletonNode* v);
    // Finished (death or self-destruct) and waiting for the manager to take it off the map.
    virtual bool getm_bRemove() const { return m_bRemove; }
    virtual void setm_bRemove(bool v) { m_bRemove = v; }
    // Position before the last movement step.
    virtual engine::Vec2 getm_pPrePosition() const { return m_pPrePosition; }
    virtual void setm_pPrePosition(engine::Vec2 v) { m_pPrePosition = v; }
    virtual engine::Vec2 getm_pNextPoint() const { return m_pNextPoint; }
    virtual void setm_pNextPoint(engine::Vec2 v) { m_pNextPoint = v; }
    // While set, the next movement step is skipped (and the flag cleared).
    virtual bool getm_bStopMoveTemp() const { return m_bStopMoveTemp; }
    virtual void setm_bStopMoveTemp(bool v) { m_bStopMoveTemp = v; }
    virtual float getm_fRadians() const { return m_fRadians; }
    virtual void setm_fRadians(float v) { m_fRadians = v; }
    virtual float getm_fRadiansSin() const { return m_fRadiansSin; }
    virtual void setm_fRadiansSin(float v) { m_fRadiansSin = v; }
    virtual float getm_fRadiansCos() const { return m_fRadiansCos; }
    virtual void setm_fRadiansCos(float v) { m_fRadiansCos = v; }
    // +1 while facing right (direction 3), -1 while facing left.
    virtual float getm_fMoveDir() const { return m_fMoveDir; }
    virtual void setm_fMoveDir(float v) { m_fMoveDir = v; }
    // Attack box (slot "red") and body box (slot "green") in map coordinates.
    virtual engine::Rect getm_rRedRect() const { return m_rRedRect; }
    virtual void setm_rRedRect(engine::Rect v) { m_rRedRect = v; }
    virtual engine::Rect getm_rGreenRect() const { return m_rGreenRect; }
    virtual void setm_rGreenRect(engine::Rect v) { m_rGreenRect = v; }
    // The own HP bar's background and fill; retaining setters (also in the bar's batch).
    virtual engine::Sprite* getm_pHP_red() const { return m_pHP_red; }
    virtual void setm_pHP_red(engine::Sprite* v);
    virtual engine::Sprite* getm_pHP_green() const { return m_pHP_green; }
    virtual void setm_pHP_green(engine::Sprite* v);
    virtual engine::Sprite* getm_pLightCircle() const { return m_pLightCircle; }
    virtual void setm_pLightCircle(engine::Sprite* v);
    virtual float getm_fGreenRectWidth() const { return m_fGreenRectWidth; }
    virtual void setm_fGreenRectWidth(float v) { m_fGreenRectWidth = v; }
    // Height of the HP bar over the enemy's origin, points; also places coins and the blast.
    virtual float getm_fHPHeight() const { return m_fHPHeight; }
    virtual void setm_fHPHeight(float v) { m_fHPHeight = v; }
    // Stun timer, seconds: -1 after construction, 0 at spawn; nothing in play sets it above 0.
    virtual float getm_nEnemyPauseCount() const { return m_nEnemyPauseCount; }
    virtual void setm_nEnemyPauseCount(float v) { m_nEnemyPauseCount = v; }
    virtual float getm_fEnemyStandCount() const { return m_fEnemyStandCount; }
    virtual void setm_fEnemyStandCount(float v) { m_fEnemyStandCount = v; }
    virtual bool getm_bMoveBackFromGun() const { return m_bMoveBackFromGun; }
    virtual void setm_bMoveBackFromGun(bool v) { m_bMoveBackFromGun = v; }
    virtual float getm_fMoveBackRadians() const { return m_fMoveBackRadians; }
    virtual void setm_fMoveBackRadians(float v) { m_fMoveBackRadians = v; }
    virtual int getm_fMoveBackAllCount() const { return m_fMoveBackAllCount; }
    virtual void setm_fMoveBackAllCount(int v) { m_fMoveBackAllCount = v; }
    virtual float getm_fMoveBackSpeed() const { return m_fMoveBackSpeed; }
    virtual void setm_fMoveBackSpeed(float v) { m_fMoveBackSpeed = v; }
    virtual engine::Rect getbindingRect() const { return m_rBindingRect; }
    virtual void setbindingRect(engine::Rect v) { m_rBindingRect = v; }
    virtual int getm_nLastHurtedWeapon() const { return m_nLastHurtedWeapon; }
    virtual void setm_nLastHurtedWeapon(int v) { m_nLastHurtedWeapon = v; }
    // The WaveManager that spawned the enemy, or null. Weak: the enemy manager's wave list
    // holds the wave.
    virtual engine::Node* getm_pCreater() const { return m_pCreater; }
    virtual void setm_pCreater(engine::Node* v) { m_pCreater = v; }
    // Collider box (slot "collide") in map coordinates.
    virtual engine::Rect getm_rColliderRect() const { return m_rColliderRect; }
    virtual void setm_rColliderRect(engine::Rect v) { m_rColliderRect = v; }
    // Seconds left to show the own HP bar.
    virtual float getm_fShowHp() const { return m_fShowHp; }
    virtual void setm_fShowHp(float v) { m_fShowHp = v; }
    // Construction: the pause for `delay` seconds, the kind, the row's "scale" and "hpheight",
    // the skeleton and the HP bar. False when the base init fails, the kind is outside 0 to
    // 16 or the skeleton does not load (logged).
    virtual bool init(int classId, float delay, engine::skel::SkeletonData* data);
    virtual float getm_fFloatTag() const { return m_fFloatTag; }
    virtual void setm_fFloatTag(float v) { m_fFloatTag = v; }
    virtual int getm_nVariationCount() const { return m_nVariationCount; }
    virtual void setm_nVariationCount(int v) { m_nVariationCount = v; }
    virtual int getm_nSleepWalkingCount() const { return m_nSleepWalkingCount; }
    virtual void setm_nSleepWalkingCount(int v) { m_nSleepWalkingCount = v; }
    // Run when the enemy starts dying, if set; cleared at every spawn.
    virtual std::function<void()> getm_tDieCallBack() const { return m_tDieCallBack; }
    virtual void setm_tDieCallBack(std::function<void()> v) { m_tDieCallBack = std::move(v); }
    // What it walks and aims at: the hero, or the wingman for kinds 11 to 13. Weak.
    virtual engine::Node* getm_pTarget() const { return m_pTarget; }
    virtual void setm_pTarget(engine::Node* v) { m_pTarget = v; }

    // --- stats (GameWorld::setEnemyInfo, then initEnemyProperties) ---
    virtual int getm_nGoldMax() const { return m_nGoldMax; }
    virtual void setm_nGoldMax(int v) { m_nGoldMax = v; }
    virtual int getm_nGoldMin() const { return m_nGoldMin; }
    virtual void setm_nGoldMin(int v) { m_nGoldMin = v; }
    // Maximum HP and HP per level.
    virtual int getm_nBlood() const { return m_nBlood; }
    virtual void setm_nBlood(int v) { m_nBlood = v; }
    virtual int getm_nBloodAdd() const { return m_nBloodAdd; }
    virtual void setm_nBloodAdd(int v) { m_nBloodAdd = v; }
    // Attack damage and damage per level.
    virtual float getm_fHurt() const { return m_fHurt; }
    virtual void setm_fHurt(float v) { m_fHurt = v; }
    virtual float getm_fHurtAdd() const { return m_fHurtAdd; }
    virtual void setm_fHurtAdd(float v) { m_fHurtAdd = v; }
    // Walking speed, points per second.
    virtual float getm_fSpeed() const { return m_fSpeed; }
    virtual void setm_fSpeed(float v) { m_fSpeed = v; }
    // Attack reach, points.
    virtual float getm_fCanAttackDis() const { return m_fCanAttackDis; }
    virtual void setm_fCanAttackDis(float v) { m_fCanAttackDis = v; }
    // Damage multipliers of the three skills.
    virtual float getm_fSkill1() const { return m_fSkill1; }
    virtual void setm_fSkill1(float v) { m_fSkill1 = v; }
    virtual float getm_fSkill2() const { return m_fSkill2; }
    virtual void setm_fSkill2(float v) { m_fSkill2 = v; }
    virtual float getm_fSkill3() const { return m_fSkill3; }
    virtual void setm_fSkill3(float v) { m_fSkill3 = v; }
    virtual float getm_fHitBack() const { return m_fHitBack; }
    virtual void setm_fHitBack(float v) { m_fHitBack = v; }
    // Speed of the enemy's shots.
    virtual float getm_fBulletSpeed() const { return m_fBulletSpeed; }
    virtual void setm_fBulletSpeed(float v) { m_fBulletSpeed = v; }
    // Current HP, 0 to the maximum.
    int getm_nHP() const { return m_nHP; }
    void setm_nHP(int v) { m_nHP = v; }
    // Position in a boss's sequence; kept from spawn to spawn of the node.
    int getm_nAttackIndex() const { return m_nAttackIndex; }
    void setm_nAttackIndex(int v) { m_nAttackIndex = v; }
    // Seconds of red tint left.
    float getm_fRedTime() const { return m_fRedTime; }
    // For bosses, where the walk-in ends.
    engine::Vec2 getm_pStopPoint() const { return m_pStopPoint; }
    // boss_0 has changed into its second form; kept from spawn to spawn of the node.
    bool getm_bSecondForm() const { return m_bSecondForm; }

    // --- creation and spawn ---
    // Re-initialises a pooled enemy for a spawn at the position already set: stats of row
    // `name`, the kind's spawn state (`state` only for a kind outside the table), target,
    // level scaling, facing, boss stop point and boss bar.
    void rebirth(float delay, const char* name, ActionState_Enemy state);
    // Applies the mission's strength level to the raw row values: once after setEnemyInfo.
    void initEnemyProperties();
    // initEnemyProperties when the row was read; else the stats stay and HP is full.
    void applyStats(bool rowRead);
    void initHPRect();
    // Slot boxes in map coordinates (zero boxes at the position without a skeleton or slot).
    engine::Rect GetGreenRect();
    engine::Rect GetRedRect();
    engine::Rect GetCollider();
    void updateTwoBoundingBox();
    // The muzzle (origin of slot "shoot" as shown) in map coordinates: in front of the enemy
    // whichever way it faces.
    engine::Vec2 GetShootPoint();
    // The centre of the body box; the heroes aim at it.
    engine::Vec2 getAimPoint() const;
    // TRUE when the enemy is OFF the screen band (x -50 to 904, y -50 to 530).
    bool isThisInScreen() const;
    // x minus the hero's x, minus the wingman's x (0 without them).
    float getpositionXToHero() const;
    float getPositionXToSecHero() const;
    static void pauseAEnemy(Enemy* enemy);
    static void resumeAEnemy(Enemy* enemy);

    // --- actions and events ---
    // Enters a state: refused without force while attacking or dying or for the current
    // state; a state outside 0 to 14 or a direction other than 2 and 3 is refused and logged.
    void changeAction(ActionState_Enemy state, EightDirection direction, bool force);
    void SkeletonAniCompleteListener(int trackIndex, int loopCount);
    void SkeletonAniEventListener(int trackIndex, const engine::skel::SkeletonEvent& event);
    // Frame events of the countdown, the melon and its blast.
    void onFrameEvent(const engine::FrameEvent& event);
    void changeTo_idle();
    void changeTo_ready();
    void changeTo_appear();
    void changeTo_walk();
    void changeTo_atack();
    void changeTo_Die();
    void changeTo_HitBack();
    void changeTo_down();
    void changeTo_up();
    void changeTo_skill1();
    void changeTo_skill2();
    void changeTo_skill3();
    void changeTo_fly();
    void changeTo_attack_back();
    void changeTo_baozha();

    // --- behaviour ---
    void ai_normal(float dt);
    void ai_pig(float dt);
    void ai_cavy(float dt);
    void do_walk(float dt);
    // One step: sign 1 toward the target, -1 away; bosses walk left to their stop point.
    void moveToNext(float stepTime, float sign);
    void UpdateDirection();
    // The target is in reach: within 5 points in y, on screen, nearer than the reach.
    bool bHurtHero();
    // boss_2's summon.
    void do_CallEnemy();

    // --- damage, death, drops ---
    // True while it cannot be hurt: ready, appear, die, hit back, up, self-destruct, flagged
    // for removal, or within 5 points of the map's edges.
    bool bCanNotHurt() const;
    void changeToHurt(int damage, int showType, bool hitBack);
    void alter_m_nHP(int delta);
    bool isHpFromPass(float fraction) const;
    void randomCreateProp() { createProp(); }
    // The coin drop: nothing when "Gold_max" is 0; else a count from "Gold_min" to
    // "Gold_max" (both included; the minimum when the maximum is not above it), one pick-up
    // when it is 1 or more.
    void createProp();
    // The end of an enemy: tutorial step, removal flag, HUD, wave, death puff.
    void removeFromScene();
    // Kind 7's blast: sparks, then the self-destruct.
    void RunBombEnemyDieAnimation();
    // Leaving the map: the bomber's sparks and a countdown cut short go (a pooled enemy would
    // play them again at its next spawn), and the creator, whose wave may be freed, is cleared.
    void clearSpawnLeftovers();

private:
    bool init_normal(float scale, engine::skel::SkeletonData* data);
    void bindListeners(engine::skel::SkeletonNode* skeleton);
    // The animation of a state: prefix by kind + base name, on `track`.
    void playState(const char* baseName, int prefixKind, bool loop, int track = 0);
    engine::Rect slotRect(const char* slot);
    bool facingRight() const;
    bool isBoss() const;
    void bossNextAction();
    void changeForm();
    void fireShot();
    void showEffect();
    void showCountdown();
    void dropMelon();
    void blast(engine::Node* carrier);
    // Plays a layout's timeline once; frame events come here. Null when it does not load.
    engine::Node* playLayout(const std::string& file, const char* animation, bool removeAtEnd);
    void setBarVisible(bool visible);

    ActionState_Enemy m_ePreActionState = EnemyState_None;
    ActionState_Enemy m_eCurActionState = EnemyState_None;
    EightDirection m_eDirection = Dir_Left;
    Orientations_Hero m_eOrientation = Orient_Right;
    engine::skel::SkeletonNode* m_pSkeleton = nullptr;     // retained: released in the destructor
    engine::skel::SkeletonNode* m_pSecSkeleton = nullptr;  // retained: released in the destructor
    bool m_bRemove = false;
    engine::Vec2 m_pPrePosition;
    engine::Vec2 m_pNextPoint;
    bool m_bStopMoveTemp = false;
    float m_fRadians = 0.f;
    float m_fRadiansSin = 0.1f;
    float m_fRadiansCos = 0.1f;
    float m_fMoveDir = 1.f;
    engine::Rect m_rRedRect;
    engine::Rect m_rGreenRect;
    engine::Sprite* m_pHP_red = nullptr;       // retained: released in the destructor
    engine::Sprite* m_pHP_green = nullptr;     // retained: released in the destructor
    engine::Sprite* m_pLightCircle = nullptr;  // retained: released in the destructor
    float m_fGreenRectWidth = 0.f;
    float m_fHPHeight = 0.f;
    float m_nEnemyPauseCount = -1.f;
    float m_fEnemyStandCount = 0.f;
    bool m_bMoveBackFromGun = false;
    float m_fMoveBackRadians = 0.f;
    int m_fMoveBackAllCount = 0;
    float m_fMoveBackSpeed = 0.f;
    engine::Rect m_rBindingRect;
    int m_nLastHurtedWeapon = 0;
    engine::Node* m_pCreater = nullptr;  // weak
    engine::Rect m_rColliderRect;
    float m_fShowHp = 0.f;
    float m_fHurt = 0.f;
    float m_fHurtAdd = 0.f;
    int m_nGoldMax = 0;
    int m_nGoldMin = 0;
    int m_nBlood = 0;
    int m_nBloodAdd = 0;
    float m_fCanAttackDis = 0.f;
    float m_fSpeed = 0.f;
    float m_fSkill1 = 0.f;
    float m_fSkill2 = 0.f;
    float m_fSkill3 = 0.f;
    float m_fHitBack = 0.f;
    float m_fBulletSpeed = 0.f;
    int m_nHP = 0;
    float m_fFloatTag = 0.f;
    int m_nPreHP = 0;
    int m_nVariationCount = 0;
    int m_nSleepWalkingCount = 0;
    std::function<void()> m_tDieCallBack;
    engine::Node* m_pTarget = nullptr;  // weak: the stage holds the heroes
    int m_nAttackIndex = 0;
    float m_fRedTime = 0.f;
    engine::Vec2 m_pStopPoint;
    bool m_bSecondForm = false;
};
