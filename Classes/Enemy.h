#pragma once

#include "ActionSprite.h"

// An enemy of any of the seventeen kinds (its class id is the kind). So far it carries the
// stats that GameWorld::setEnemyInfo copies from the monster table at every spawn.
class Enemy : public ActionSprite {
public:
    Enemy() = default;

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
