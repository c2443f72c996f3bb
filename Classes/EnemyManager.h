#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

namespace engine {
class Array;
}
class Enemy;

// The level's enemies. So far the live list with its frame step and the queries and area
// damage that the heroes and the shots use; spawning from per-kind pools, waves and the
// ray helper come with the enemies' own work. Made with new by the level loader and deleted
// (released) by the stage's destructor.
class EnemyManager : public engine::Ref {
public:
    EnemyManager();
    ~EnemyManager() override;

    // The live enemies in spawn order; each holds one reference from the array.
    virtual engine::Array* getm_pEnemys() const { return m_pEnemys; }
    // The nearest live enemy on each side of the hero this frame; null when there is none.
    // Weak: the live list holds them.
    virtual Enemy* getm_pNearestLeft() const { return m_pNearestLeft; }
    virtual Enemy* getm_pNearestRight() const { return m_pNearestRight; }

    // Clears the nearest pointers, steps every live enemy once in order, and takes off the map
    // those that finished.
    void update(float dt);
    // An enemy's report during its step: dx = its x minus the hero's x (> 0 right, <= 0 left).
    void UpdateEnemyInfoToMgr(float dxHero, float dxWingman, Enemy* enemy);
    // Out of the live list and off the map; the wingman lets go of it when it was its target.
    void remvoeAEnemy(Enemy* enemy);
    // Sets the pause-update flag and pauses each live enemy node (and the reverse).
    void pauseAllEnemy();
    void resumeAllEnemy();

    // The nearest hurtable enemy strictly right of x (strictly left when facingLeft); the first
    // in list order on ties; null when none.
    Enemy* findAEnemyNearThisPoint(float x, bool facingLeft);
    // The first hurtable enemy on screen, in list order.
    Enemy* findAEnemyInScreen();
    // Every enemy on screen, hurtable or not, in list order.
    std::vector<Enemy*> getEnemiesInScreen();
    // Area damage, each enemy tested right before it is hit, in list order.
    void checkEnemyInsertHeroRedRect(engine::Rect rect, int damage, int showType, bool hitBack);
    void hurtEnemy_from_rpg(engine::Vec2 point, int radius, int damage, int showType);
    void hurtEnemy_InScreen(int damage, int showType);

    // One more `count` enemies of the kind of `name` in the kind's recorded pool size; with
    // `build` that many are also made (with the monster table's stats) into the kind's pool. A
    // name that is no enemy kind is logged and changes nothing.
    void putEnemyToPool(const std::string& name, int count, bool build);
    // The recorded pool size and the enemies built into the pool of an enemy kind.
    int getPoolSize(int kind) const;
    int getPooledCount(int kind) const;
    // An enemy placed in the map by its object: does nothing.
    void createAEnemyInMap(const engine::ValueMap& object) { (void)object; }

private:
    std::map<int, int> m_mPoolSize;                       // enemy kind -> pool size
    std::map<int, std::vector<engine::RefPtr<Enemy>>> m_mPools;  // enemy kind -> built enemies
    engine::Array* m_pEnemys = nullptr;  // retained: released in the destructor
    Enemy* m_pNearestLeft = nullptr;     // weak
    Enemy* m_pNearestRight = nullptr;    // weak
};
