#pragma once

#include <string>
#include <vector>

#include "map/Entry_info.h"
#include "engine/scene/Layer.h"

namespace engine {
class Array;
}
class Enemy;

// The timed waves of one wave area: the waves of its entry name read from the level map, the
// entries of the current wave spawned one after another, each after its delay, then a wait until
// every enemy spawned for the wave has died; then the next wave at once. After the last wave it
// undoes the area's sight lock and colliders when the area asked for it, and ends by leaving the
// enemy manager's wave list (the only reference on it). A layer that is never added to the scene.
//
// A wave counts as cleared once every entry of it is processed (an entry that spawned nothing
// included) and none of its enemies is alive; a wave without entries is cleared at its first
// step, and an entry name without any wave group ends at the first step.
class WaveManager : public engine::Layer {
public:
    // Reads the waves and announces the first; autoreleased. The caller appends it to the enemy
    // manager's wave list.
    static WaveManager* create(std::string entryName);
    WaveManager();
    ~WaveManager() override;

    virtual std::string getm_sBindArea() const { return m_sBindArea; }
    virtual void setm_sBindArea(std::string v) { m_sBindArea = std::move(v); }
    virtual std::string getm_sBindCamera() const { return m_sBindCamera; }
    virtual void setm_sBindCamera(std::string v) { m_sBindCamera = std::move(v); }
    virtual std::string getm_sBindObject() const { return m_sBindObject; }
    virtual void setm_sBindObject(std::string v) { m_sBindObject = std::move(v); }
    virtual std::string getm_sBindMission() const { return m_sBindMission; }
    virtual void setm_sBindMission(std::string v) { m_sBindMission = std::move(v); }
    // The enemies of the current wave still alive; retaining setter.
    virtual engine::Array* getm_pEnemyInScene() const { return m_pEnemyInScene; }
    virtual void setm_pEnemyInScene(engine::Array* v);
    // The collider group to remove (and the sight lock to release) at the end; empty: none.
    virtual std::string getm_sNeedRemoveCollider() const { return m_sNeedRemoveCollider; }
    virtual void setm_sNeedRemoveCollider(std::string v) { m_sNeedRemoveCollider = std::move(v); }
    // Spawning is held back (mission 3 with more than 5 alive).
    virtual bool getm_bHold() const { return m_bHold; }
    virtual void setm_bHold(bool v) { m_bHold = v; }

    bool initWithEntryInfo(std::string entryName);
    // The per-frame step, called by EnemyManager::update after the enemies. May end this wave
    // manager (drop its last reference) only after it returns.
    void update(float dt) override;
    // An enemy this wave spawned has ended. May end the wave manager once it returns.
    void NotifyEnemyDie(Enemy* enemy);

    int getCurWaveIndex() const { return m_nCurWave; }
    int getCurEntryIndex() const { return m_nCurEntry; }
    const std::vector<std::vector<Entry_info>>& getWaves() const { return m_vWaves; }
    bool isAllSpawned() const { return m_bAllSpawned; }
    bool isEnded() const { return m_bEnded; }

private:
    void createEnemy();
    void initWaveData();
    void doWhenAllEnemyDie();
    // The wave is processed and none of its enemies lives: next wave or the end.
    void checkWaveCleared();

    std::string m_sBindArea;
    std::string m_sBindCamera;
    std::string m_sBindObject;
    std::string m_sBindMission;
    engine::Array* m_pEnemyInScene = nullptr;  // retained: released in the destructor
    std::string m_sNeedRemoveCollider;
    bool m_bHold = false;
    int m_nCurWave = 0;
    int m_nCurEntry = 0;
    std::vector<std::vector<Entry_info>> m_vWaves;
    std::vector<Entry_info> m_vCurEntries;
    float m_fTimer = 0.f;
    bool m_bAllSpawned = false;
    bool m_bEnded = false;
};
