#pragma once

#include "extension/advance/BasePool.h"

class Bullet;

// The shots of one level: a BasePool of Bullet (80 at the start, doubling when all are in use).
// A bullet is free exactly when it has no parent. The level's WeaponManager makes the pool and
// deletes it with purgeData, so each level starts with a fresh one.
class BulletPool : public BasePool {
public:
    // The pool; made and filled (80 bullets) on first use.
    static BulletPool* shared();
    // Deletes the pool, if any; the next shared() builds a new one.
    static void purgeData();
    // Whether a pool exists right now (tests and the level's end).
    static bool exists() { return m_pSingle != nullptr; }
    // The level's weapon manager that uses the pool now; weak, only compared. A level that
    // starts loading while the last one still stands takes the pool over, so that the old
    // manager's end leaves it alone.
    void setm_pOwner(const void* owner) { m_pOwner = owner; }
    const void* getm_pOwner() const { return m_pOwner; }

    ~BulletPool() override;

    // A free bullet. One that still has a parent fails the assertion "error!" and is handed
    // out all the same.
    Bullet* getBullet();
    // Returns a bullet: null fails "bullet is null!" and does nothing; one that still has a
    // parent fails "bullet cannot have parent!" and is returned all the same.
    void freeBullet(Bullet* bullet);
    // Destroys every bullet of the pool and takes each one still on the map off it.
    void clear();
    // Bullets in the pool, free or not.
    int size() const;

protected:
    engine::Ref* createNewObject(int index) override;
    bool isObjectFree(engine::Ref* object) override;
    int indexOfObject(engine::Ref* object) override;

private:
    BulletPool() = default;
    static BulletPool* m_pSingle;  // owned: deleted by purgeData
    const void* m_pOwner = nullptr;  // weak: only compared
};
