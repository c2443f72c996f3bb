#pragma once

#include "ActionSprite.h"
#include "GameDefine.h"
#include "engine/base/Geometry.h"

// An enemy of any of the seventeen kinds (its class id is the kind). So far it carries the
// stats that GameWorld::setEnemyInfo copies from the monster table at every spawn, and what
// shots, the heroes and the enemy manager ask of it: its state, body and collider boxes, HP,
// whether it can be hurt, and taking a hit. Its skeleton, behaviour by kind, death sequence and
// coin drop come with the enemies' own work.
class Enemy : public ActionSprite {
public:
    // Kinds 14 and 15 are the bosses.
    static constexpr int kFirstBossKind = 14;
    // An enemy this close to the map's edges, points, cannot be hurt.
    static constexpr float kEdgeMargin = 5.f;

    static Enemy* create();
    Enemy() = default;

    // Reports itself to the enemy manager as the hero's nearest enemy on its side (unless it
    // is dying); does nothing while the pause-update flag is set.
    void update(float dt) override;

    virtual ActionState_Enemy getm_eCurActionState() const { return m_eCurActionState; }
    virtual void setm_eCurActionState(ActionState_Enemy v) { m_eCurActionState = v; }
    // Finished (dead) and waiting for the manager to take it off the map.
    virtual bool getm_bRemove() const { return m_bRemove; }
    virtual void setm_bRemove(bool v) { m_bRemove = v; }
    // Body box in map coordinates; shots and melee boxes test it.
    virtual engine::Rect getm_rGreenRect() const { return m_rGreenRect; }
    virtual void setm_rGreenRect(engine::Rect v) { m_rGreenRect = v; }
    // Collider box in map coordinates; it blocks the hero's walk.
    virtual engine::Rect getm_rColliderRect() const { return m_rColliderRect; }
    virtual void setm_rColliderRect(engine::Rect v) { m_rColliderRect = v; }
    // Current HP, 0 to the maximum.
    int getm_nHP() const { return m_nHP; }
    void setm_nHP(int v) { m_nHP = v; }

    // True while it is readying, appearing, dying, hit back, getting up or self-destructing,
    // once flagged for removal, or within 5 points of the map's edges: shots pass through it.
    bool bCanNotHurt() const;
    // The centre of the body box; the heroes aim at it.
    engine::Vec2 getAimPoint() const;
    // True when the enemy is OFF the screen band (x -50 to 904, y -50 to 530).
    bool isThisInScreen() const;
    // The enemy's x minus the hero's x (0 without a hero).
    float getpositionXToHero() const;
    // A hit: nothing while it cannot be hurt; a flying enemy lands (appear) unhurt; otherwise
    // HP falls by damage (not below 0) and at 0 the enemy drops its coins and starts dying;
    // then the floating number of the show type.
    void changeToHurt(int damage, int showType, bool hitBack);
    // The coin drop at death: a count from fewest to most coins; above 0 it becomes one coin
    // pick-up at (x, y + half the HP-bar height) that lands on the hero's ground line.
    void createProp();
    // Height of the enemy's HP bar over its origin, points.
    virtual float getm_fHPHeight() const { return m_fHPHeight; }
    virtual void setm_fHPHeight(float v) { m_fHPHeight = v; }

    // Coins dropped at death: a count from fewest to most.
    virtual int getm_nGoldMax() const { return m_nGoldMax; }
    virtual void setm_nGoldMax(int v) { m_nGoldMax = v; }
    virtual int getm_nGoldMin() const { return m_nGoldMin; }
    virtual void setm_nGoldMin(int v) { m_nGoldMin = v; }
    // HP before and per level.
    virtual int getm_nBlood() const { return m_nBlood; }
    virtual void setm_nBlood(int v) { m_nBlood = v; }
    virtual int getm_nBloodAdd() const { return m_nBloodAdd; }
    virtual void setm_nBloodAdd(int v) { m_nBloodAdd = v; }
    // Attack damage before and per level.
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

protected:
    ActionState_Enemy m_eCurActionState = EnemyState_None;
    bool m_bRemove = false;
    engine::Rect m_rGreenRect;
    engine::Rect m_rColliderRect;
    int m_nHP = 0;
    float m_fHPHeight = 0.f;
    int m_nGoldMax = 0;
    int m_nGoldMin = 0;
    int m_nBlood = 0;
    int m_nBloodAdd = 0;
    float m_fHurt = 0.f;
    float m_fHurtAdd = 0.f;
    float m_fSpeed = 0.f;
    float m_fCanAttackDis = 0.f;
    float m_fSkill1 = 0.f;
    float m_fSkill2 = 0.f;
    float m_fSkill3 = 0.f;
    float m_fHitBack = 0.f;
    float m_fBulletSpeed = 0.f;
};
