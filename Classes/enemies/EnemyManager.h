#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/GameDefine.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace engine {
class Array;
}
class EBAGroup;
class Enemy;
class EnemyPool;
class RayAlgorithm;

// The level's enemies. While the level loads it pre-builds a ring of enemies for every kind
// (initEnemys, initEnemysPool), so that no enemy and no skeleton file is made in play. While the
// level runs it hands out pooled enemies at map points (createAEnemy), steps every live enemy
// and then every active wave once a frame, takes finished enemies off the map and reports each
// kill to the mission, and pauses or resumes all enemies with the stage. It also answers the
// heroes', shots' and HUD's questions about the live enemies and deals area damage.
//
// Made with new by the level loader and handed to the stage (its one reference), which
// releases it with the level.
class EnemyManager : public engine::Ref {
public:
    EnemyManager();
    ~EnemyManager() override;

    // --- members with accessor pairs, in declaration order ---
    // The obstacle ray tester on the level map; built by initEnemys, else null. Owned: the
    // setter deletes the one it replaces.
    virtual RayAlgorithm* getm_pRayAlgorithm() const { return m_pRayAlgorithm.get(); }
    virtual void setm_pRayAlgorithm(std::unique_ptr<RayAlgorithm> v);
    // The live enemies in spawn order; retaining setter.
    virtual engine::Array* getm_pEnemys() const { return m_pEnemys; }
    virtual void setm_pEnemys(engine::Array* v);
    virtual engine::Array* getm_pEnemyBattleArray() const { return m_pEnemyBattleArray; }
    virtual void setm_pEnemyBattleArray(engine::Array* v) { m_pEnemyBattleArray = v; }
    virtual int getm_nWaveNum() const { return m_nWaveNum; }
    virtual void setm_nWaveNum(int v) { m_nWaveNum = v; }
    virtual engine::Ref* getm_pEnemyWaveManager() const { return m_pEnemyWaveManager; }
    virtual void setm_pEnemyWaveManager(engine::Ref* v) { m_pEnemyWaveManager = v; }
    virtual float getm_nGamePauseTime() const { return m_nGamePauseTime; }
    virtual void setm_nGamePauseTime(float v) { m_nGamePauseTime = v; }
    // The active WaveManagers; the array's reference is the only one on each. Retaining setter.
    virtual engine::Array* getm_pTempWaveManager() const { return m_pTempWaveManager; }
    virtual void setm_pTempWaveManager(engine::Array* v);
    // The nearest live enemy on each side of the hero this frame; null when none. Weak.
    virtual Enemy* getm_pNearestLeft() const { return m_pNearestLeft; }
    virtual void setm_pNearestLeft(Enemy* v) { m_pNearestLeft = v; }
    virtual Enemy* getm_pNearestRight() const { return m_pNearestRight; }
    virtual void setm_pNearestRight(Enemy* v) { m_pNearestRight = v; }
    virtual Enemy* getm_pNearestLeftSec() const { return m_pNearestLeftSec; }
    virtual void setm_pNearestLeftSec(Enemy* v) { m_pNearestLeftSec = v; }
    virtual Enemy* getm_pNearestRightSec() const { return m_pNearestRightSec; }
    virtual void setm_pNearestRightSec(Enemy* v) { m_pNearestRightSec = v; }
    virtual void groupActive(EBAGroup*) { ++m_nWaveNum; }
    virtual void generateEnemy(const char*, int) {}

    // --- pools ---
    // The ray tester, the arrays and the pools of kinds 0 to 16, then initEnemysPool(1).
    void initEnemys();
    // count + 10 more enemies into each pool, kinds 0 to 16 in order.
    void initEnemysPool(int count);
    // One more enemy of the kind: the first reads the kind's skeleton files, the others share
    // the first one's skeleton data. An enemy that cannot be built is left out (logged).
    void addAEnemyToPool(int kind);
    // The kind's next pooled enemy at `pos` (y on the ground or mid line, bosses 400 right,
    // balloons clamped into a bound sight lock), reborn, resumed, on the map at z 240 and in
    // the live list. Null when the name is no kind (logged), the ring is empty, or the ring's
    // next enemy is still live. The int, float and bool arguments are not read.
    Enemy* createAEnemy(float delay, const char* name, int wave, engine::Vec2 pos, ActionState_Enemy state,
                        float unused, bool unusedFlag);
    // One more `count` in the kind's recorded pool size; with `build` that many are also built
    // into the kind's ring. A name that is no enemy kind is logged and changes nothing.
    void putEnemyToPool(const std::string& name, int count, bool build);
    // The recorded pool size and the enemies built into the ring of an enemy kind.
    int getPoolSize(int kind) const;
    int getPooledCount(int kind) const;
    EnemyPool* getPool(int kind) const;
    // An enemy placed in the map by its object: does nothing.
    void createAEnemyInMap(const engine::ValueMap& object) { (void)object; }

    // --- frame ---
    // Nothing once the mission is complete. Else clears the nearest pointers, steps every
    // live enemy once (over a snapshot), reports and removes those that finished, stopping
    // the moment a report completes the mission; then steps the active waves over a snapshot.
    void update(float dt);
    // Out of the live list and off the map (kept by its ring); the nearest pointers and the
    // heroes' targets let go of it.
    void remvoeAEnemy(Enemy* enemy);
    // Heroes to state 15, every active wave emptied and ended, every live enemy removed
    // (logging "m_pEnemys->count = %d"); no kill is reported.
    void removeAllEnemyInMap();
    void pauseAEnemy(Enemy* enemy);
    void resumeAEnemy(Enemy* enemy);
    void pauseAllEnemy();
    void resumeAllEnemy();

    // --- queries and area damage ---
    // An enemy's report during its step: dxHero = its x minus the hero's x (> 0 right, <= 0
    // left); dxWingman is not read.
    void UpdateEnemyInfoToMgr(float dxHero, float dxWingman, Enemy* enemy);
    // The nearest hurtable enemy strictly right of x (strictly left when toLeft); the first
    // in list order on ties; null when none.
    Enemy* findAEnemyNearThisPoint(float x, bool toLeft);
    // The first hurtable enemy on screen, in list order.
    Enemy* findAEnemyInScreen();
    // Every enemy on screen, hurtable or not, in list order.
    std::vector<Enemy*> getEnemiesInScreen();
    // The hurtable enemy nearest to `point` closer than maxDistance (the later one on ties):
    // its position into `found` ((0, 0) when none), false into `blocked`; whether one was
    // found.
    bool getNearestEnemyOfPoint(engine::Vec2 point, engine::Vec2& found, float maxDistance, bool& blocked);
    // Area damage, each enemy tested right before it is hit, in list order.
    void checkEnemyInsertHeroRedRect(engine::Rect rect, int damage, int showType, bool hitBack);
    void hurtEnemy_from_rpg(engine::Vec2 point, int radius, int damage, int showType);
    void hurtEnemy_InScreen(int damage, int showType);
    // The hero takes 10 without knock when `point` is closer than `radius` to it.
    void hurtHero_from_rpg(engine::Vec2 point, int radius);

private:
    EnemyPool* poolFor(int kind);

    std::unique_ptr<RayAlgorithm> m_pRayAlgorithm;  // owned: deleted when replaced and in the destructor
    engine::Array* m_pEnemys = nullptr;           // retained: released in the destructor
    engine::Array* m_pEnemyBattleArray = nullptr;  // weak; stays null
    int m_nWaveNum = 0;
    engine::Ref* m_pEnemyWaveManager = nullptr;   // weak; stays null: the time-line record is never driven
    float m_nGamePauseTime = 0.f;
    std::map<int, EnemyPool*> m_mPools;           // retained: released in the destructor
    engine::Array* m_pTempWaveManager = nullptr;  // retained: released in the destructor
    Enemy* m_pNearestLeft = nullptr;              // weak
    Enemy* m_pNearestRight = nullptr;             // weak
    Enemy* m_pNearestLeftSec = nullptr;           // weak; stays null
    Enemy* m_pNearestRightSec = nullptr;          // weak; stays null
    std::map<int, int> m_mPoolSize;               // enemy kind -> recorded pool size
};
