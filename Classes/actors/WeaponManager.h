#pragma once

#include <functional>
#include <string>

#include "shell/GameDefine.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/Clock.h"

namespace engine {
class Array;
class Node;
}  // namespace engine
class Bullet;
class BulletPool;
class Hero;
class HTMXTiledMap;

// The shots of one level: the live list, firing from the bullet pool and the per-frame step.
// Made with new by the level loader (after the map, before the heroes) and deleted by the
// stage's destructor; its constructor makes the level's bullet pool and its destructor deletes
// it, so each level starts with 80 fresh bullets.
//
// Also carries a fire-cadence and ammunition model for gun ids (Dormant: no running path
// reaches it).
class WeaponManager : public engine::Ref {
public:
    // Seconds between shots of the fire cadence below.
    static constexpr float kDefaultBulletInterval = 0.05f;
    // Map z-order of a flying shot.
    static constexpr int kBulletZ = 320;

    WeaponManager();
    // Releases the live list, destroys every pooled bullet (taking those on the map off it) and
    // deletes the pool.
    ~WeaponManager() override;

    // The live bullets in firing order; retaining setter.
    virtual engine::Array* getm_pBullets() const { return m_pBullets; }
    virtual void setm_pBullets(engine::Array* v);
    virtual int getm_nPreGun() const { return m_nPreGun; }
    virtual void setm_nPreGun(int v) { m_nPreGun = v; }
    virtual int getm_nCurHasShootNum() const { return m_nCurHasShootNum; }
    virtual void setm_nCurHasShootNum(int v) { m_nCurHasShootNum = v; }
    virtual int getm_nHeroHitsNum() const { return m_nHeroHitsNum; }
    virtual void setm_nHeroHitsNum(int v) { m_nHeroHitsNum = v; }
    virtual int getm_nSecHeroHitsNum() const { return m_nSecHeroHitsNum; }
    virtual void setm_nSecHeroHitsNum(int v) { m_nSecHeroHitsNum = v; }
    virtual float getm_fTimeBulletInterval() const { return m_fTimeBulletInterval; }
    virtual void setm_fTimeBulletInterval(float v) { m_fTimeBulletInterval = v; }
    // Unused array; retaining setter.
    virtual engine::Array* getm_pBulletPool() const { return m_pBulletPool; }
    virtual void setm_pBulletPool(engine::Array* v);
    virtual int getm_nGetIndex() const { return m_nGetIndex; }
    virtual void setm_nGetIndex(int v) { m_nGetIndex = v; }

    BulletPool* createBulletPool();
    // A free bullet from the pool, reset for reuse.
    Bullet* getABulletFromBulletPool();
    // Fires one shot: a pooled bullet set up with these values (rotate in radians
    // counter-clockwise from +x, sleeptime in seconds), added to the map at z 320 and to the
    // live list. Without a level map the bullet is not added anywhere and null is returned.
    Bullet* createABullet(int kind, engine::Vec2 pos, float speed, float damage, float rotate,
                          std::string name, int showHurtType, float sleeptime,
                          std::function<void()> onHit);
    // Steps every live bullet once, in order, and removes those that raised their flag right
    // after their step (through StageScene::removeABullet).
    void update(float dt);
    // Removes every live bullet, last to first.
    void rebirth();

    // --- fire cadence and ammunition model ---
    // Dormant: no running path reaches them.
    void bulletLogic(float dt);
    // A muzzle flash on the map at the corner of the hero's melee box, then the gun class's
    // shot factory.
    void createABullet(GunType gun, Hero* hero, HTMXTiledMap* map);
    // The end of a muzzle flash: off the map, with cleanup (static: the flash may outlive
    // the manager).
    static void juJiDanDaoCallBack(engine::Node* flash);
    // The shot factories of the gun classes, the turret and the bosses' guns: this model
    // makes no shot of its own, the flash is all there is.
    void createAShouQiangB() {}
    void createAJuJiQiangB() {}
    void createABigSanDanQiangB() {}
    void createASanDanQiangB() {}
    void createAJiaTeLingB() {}
    void createAHuoJianB() {}
    void createAJiQiangB() {}
    void createAPaoTaB() {}
    void createBossHuoJian() {}
    void createBossShoulei() {}
    void createBossJiqiang() {}
    void createATestBullet() {}
    static int getGunCLass(GunType gun);
    GunType getCurGunType() const;
    float getAttributeOfCurGunByID(GunType gun, int index) const;
    int getCurGunBulletNum() const;
    bool isCurIdBulletIsNULL() const;
    // One bullet less in the current gun's count.
    void reduceCurGunBulletNum();
    // The current gun's count back to its magazine ("bulletnum"), shown on the HUD.
    void topUpCurGunBullet();
    void minusCurGunBulletOnce() {}
    void changeCurGunShootAttribute();

private:
    engine::Array* m_pBullets = nullptr;  // retained: released in the destructor
    int m_nPreGun = 0;
    int m_nCurHasShootNum = 0;
    int m_nHeroHitsNum = 0;
    int m_nSecHeroHitsNum = 0;
    bool m_bShotBurst = false;
    int m_nBurstCount = 0;
    float m_fShotTimer = 0.f;  // seconds since the last shot of the fire cadence
    engine::WallTime m_LastShotTime;
    engine::WallTime m_CurTime;
    float m_fTimeBulletInterval = kDefaultBulletInterval;
    engine::Array* m_pBulletPool = nullptr;  // retained; never set
    int m_nGetIndex = -1;
};
