#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"

class Bullet;
class EnemyManager;
class HTMXTiledMap;
class Hero;
class HudLayer;
class PropManager;
class SecHero;
class WeaponManager;

// The root layer of one level. So far the part of it the level map and the heroes work with:
// the class-wide pointer every in-level object reaches the level through, the window and map
// sizes, the map, the heroes, the HUD, the enemy and weapon managers, the level state with the
// running step that drives the heroes, shots and enemies, pause and resume, the removal of
// spent shots, the pick-up manager, the screen shakes and the level's coins. The intro, the
// dialogues, the pad input, the sky and the mission clock come with the stage's own work.
class StageScene : public engine::Layer {
public:
    // The running level's stage; set by init, cleared when that stage is destroyed.
    static StageScene* stageScene;
    // The window in points (854 × 480 with the design resolution); set by init.
    static engine::Size winSize;
    // The level map's content size in points; set by the level loader once the map exists.
    static float m_FMapWidth;
    static float m_FMapHeight;

    static StageScene* create();
    StageScene() = default;
    // Level states.
    static constexpr int kStateRunning = 1;
    static constexpr int kStateComplete = 2;
    static constexpr int kStateFailed = 3;
    static constexpr int kStateIntro = 13;
    static constexpr int kStatePaused = 14;

    // Drops the map, the heroes and the HUD, deletes the enemy, weapon and pick-up managers, and ends
    // the level's mission and event manager.
    ~StageScene() override;
    // The layer's own initialisation, then winSize from the director, the per-frame step
    // scheduled, stageScene = this and the running state.
    bool init() override;

    // By state: running (1) runs do_GameRunning and then centres the map on the hero; every
    // other state does nothing here. Nothing while the frame-hold flag is set.
    void update(float dt) override;
    // The running step: game time, then the hero, the wingman, the shots, the enemies and the
    // pick-ups, in this order.
    void do_GameRunning(float dt);
    // State 14; the enemies, both skeletons and every running action pause.
    void onPause();
    // State 1 whatever it was; what onPause paused runs again.
    void onResume();
    // A spent shot: destroyed, out of the live list, off the map, back to the pool.
    void removeABullet(Bullet* bullet);
    // Unless a stage shake runs, shakes the stage's parent: 0.6 s by 3 points (the big one) or
    // 0.4 s by 2 points (the little one) in x and y.
    void doZhengPing();
    void doZhengPingLittle();
    // An enemy's death puff: "particle/die.plist" at the map point, moving with the map,
    // removing itself when done; on the map at z 400. Nothing when it does not load.
    void ShowEnemyDiePartical(const engine::Vec2& point);
    // The map's dialogue `name` (the "dialog" object whose "name" is it, lines "d1", "d2", ...):
    // false when the map has none; else a DialogLayer on the HUD (z 0) and true, and `end`
    // runs once when the box closes.
    bool ShowGameDialog(const std::string& name, std::function<void()> end);

    // Retaining setters.
    virtual Hero* getm_pHero() const { return m_pHero; }
    virtual void setm_pHero(Hero* hero);
    virtual SecHero* getm_pSecHero() const { return m_pSecHero; }
    virtual void setm_pSecHero(SecHero* wingman);
    virtual HudLayer* getm_pHud() const { return m_pHud; }
    virtual void setm_pHud(HudLayer* hud);
    // Owned, plain setters: the stage deletes them.
    virtual EnemyManager* getm_pEnemyManager() const { return m_pEnemyManager; }
    virtual void setm_pEnemyManager(EnemyManager* manager) { m_pEnemyManager = manager; }
    virtual WeaponManager* getm_pWeaponManager() const { return m_pWeaponManager; }
    virtual void setm_pWeaponManager(WeaponManager* manager) { m_pWeaponManager = manager; }
    virtual PropManager* getm_pPropManager() const { return m_pPropManager; }
    virtual void setm_pPropManager(PropManager* manager) { m_pPropManager = manager; }
    virtual int getm_nGameState() const { return m_nGameState; }
    virtual void setm_nGameState(int state) { m_nGameState = state; }
    // Seconds played in the running state.
    virtual float getm_fGameTime() const { return m_fGameTime; }
    // Coins picked up in this level (an int despite its name).
    virtual int getm_fLevelCoins() const { return m_fLevelCoins; }
    virtual void setm_fLevelCoins(int coins) { m_fLevelCoins = coins; }

    // The level map, a child of the stage at z -1. The setter takes a reference on the new map
    // and drops the old one; the same map again changes nothing.
    virtual HTMXTiledMap* getm_pHTMXTiledMap() const { return m_pHTMXTiledMap; }
    virtual void setm_pHTMXTiledMap(HTMXTiledMap* map);

    // While set the stage's frame step does nothing; false from construction, cleared by the
    // map's move-back call-back.
    virtual bool getm_bHoldFrame() const { return m_bHoldFrame; }
    virtual void setm_bHoldFrame(bool hold) { m_bHoldFrame = hold; }

private:
    void shake(float seconds, float strength);

    Hero* m_pHero = nullptr;                  // retained: released in the destructor
    SecHero* m_pSecHero = nullptr;            // retained: released in the destructor
    HTMXTiledMap* m_pHTMXTiledMap = nullptr;  // retained: released in the destructor
    HudLayer* m_pHud = nullptr;               // retained: released in the destructor
    EnemyManager* m_pEnemyManager = nullptr;  // owned: released in the destructor
    WeaponManager* m_pWeaponManager = nullptr;  // owned: released in the destructor
    PropManager* m_pPropManager = nullptr;      // owned: deleted in the destructor
    int m_nGameState = kStateRunning;
    float m_fGameTime = 0.f;
    int m_fLevelCoins = 0;
    bool m_bHoldFrame = false;
    bool m_bShaking = false;  // a stage shake runs
    std::vector<engine::RefPtr<engine::Node>> m_vPausedTargets;
};
