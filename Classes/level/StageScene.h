#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/SimpleDPadDelegate.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class BGNode;
class Bullet;
class GameEventManager;
class MissionManager;
class EnemyManager;
class HTMXTiledMap;
class Hero;
class HudLayer;
class PropManager;
class SecHero;
class WeaponManager;

// The root layer of one level: it holds the map (with the heroes), the sky, the HUD's reference
// and the level's managers, keeps the level's state, drives the level's frame, brings the
// heroes in, shows the map's dialogues, pauses and resumes the level, turns the HUD's pad calls
// into the hero's actions and offers the shakes and the death puffs.
//
// Life: made by the loader at its frame 10 and filled through frame 99; at frame 100 it goes
// into the level's scene at z -1, under the HUD, in state 13. Scene entry: the map's "start"
// dialogue, then the heroes' 2 s drive-in, then the HUD's intro, which sets state 1. It lives
// until the level's scene is released.
//
// States: 13 intro (only the sky moves), 1 running, 14 paused, 2 mission complete, 3 failed.
// The stage's own step is never paused; the heroes, managers, mission and sky have no step of
// their own, so the state alone decides whether anything moves.
//
// Pauses nest: each onPause records only what it newly paused and each onResume undoes the
// latest record; the enemies, the skeletons, the HUD's step and state 1 come back with the
// last. No flow nests pauses; the depth only keeps an accidental second pause from leaving
// the first one's nodes paused for good.
class StageScene : public engine::Layer, public SimpleDPadDelegate {
public:
    // The running level's stage; set by init, cleared when that stage is destroyed.
    static StageScene* stageScene;
    // The window in points (854 × 480 with the design resolution); set by init.
    static engine::Size winSize;
    // The level map's content size in points; set by the level loader once the map exists.
    static float m_FMapWidth;
    static float m_FMapHeight;
    // The level's ground line (the map's HERO_Y); set by the level loader with the heroes.
    static float YLine;

    static StageScene* create();
    StageScene() = default;
    // Level states.
    static constexpr int kStateRunning = 1;
    static constexpr int kStateComplete = 2;
    static constexpr int kStateFailed = 3;
    static constexpr int kStateIntro = 13;
    static constexpr int kStatePaused = 14;

    // Drops the map, the heroes and the HUD, deletes the enemy, pick-up and weapon managers,
    // and ends the level's mission and event manager while they are this stage's own (a next
    // level already loading keeps its own).
    ~StageScene() override;
    // The layer's own initialisation, then winSize from the director, the per-frame step
    // scheduled, stageScene = this and the running state.
    bool init() override;
    // Scene entry: the children enter, then the map's "start" dialogue, whose end brings the
    // heroes in; without one they come in at once (before the HUD has entered).
    void onEnter() override;
    // Scene exit: the pause records go. They hold the nodes a pause stopped, the level's own
    // scene among them (a shake runs on it), so a level left paused (given up at the revival
    // prompt) kept itself alive for good.
    void onExit() override;
    // The heroes drive 400 points right in 2 s; the wingman's end calls OnGamePrepareFinished.
    void HeroComein();
    // Both heroes stand; the HUD's intro.
    void OnGamePrepareFinished();

    // By state: running (1) runs do_GameRunning and then centres the map on the hero; intro
    // (13) only scrolls the sky; every other state does nothing. Nothing while the frame-hold
    // flag is set.
    void update(float dt) override;
    // The running step: game time, then the hero, the wingman, the shots, the enemies (and
    // their waves), the mission, the pick-ups and the sky, in this order.
    void do_GameRunning(float dt);
    // State 14; the enemies, both skeletons, every running action and the HUD's step pause.
    void onPause();
    // Undoes the latest pause; with it the last one (or with nothing paused), state 1.
    void onResume();
    // How many pauses are in force.
    int getPauseDepth() const { return static_cast<int>(m_vPausedTargets.size()); }
    // The sky: a BGNode at (0, 0), z -9999 on the stage (the camera moves the map, not it).
    void AddStateBG();
    // The hooks of a won and a lost level; the missions set the states themselves.
    void do_GameWin() {}
    void do_GameFailed() { m_nGameState = kStateFailed; }

    // --- SimpleDPadDelegate: the HUD's pad calls become the hero's actions ---
    void didChangeDirectionTo(HudLayer* hud, EightDirection dir, float radians) override;
    void isHoldingDirection(HudLayer* hud, EightDirection dir, float radians) override;
    void simpleDPadTouchEnded(HudLayer* hud) override;
    void didChangeShootingDir(HudLayer* hud, engine::Vec2 point) override;
    void isHoldingShooting(HudLayer* hud, engine::Vec2 point) override;
    void stopShooting(HudLayer* hud) override;
    void didChangeShootingDir(HudLayer* hud, float radians) override;
    void isHoldingShooting(HudLayer* hud, float radians) override;
    void didTouchShooting() override;
    // A spent shot: destroyed, out of the live list, off the map, back to the pool.
    void removeABullet(Bullet* bullet);
    // The second full-screen bomb, from the hero to the map point under the screen's centre.
    // Kept for the pick-up system; no play path calls it.
    void playOneFullBomb();
    // The pick-ups' part of a level revival (PropManager::rebirth). No play path calls it.
    void rebirth();
    // A floating prompt of `type` over the hero, value 0 (ActionSprite::showPromptOnBody).
    void showPromptOnHero(int type);
    // Unless a stage shake runs, shakes the stage's parent: 0.6 s by 3 points (the big one) or
    // 0.4 s by 2 points (the little one) in x and y.
    void doZhengPing();
    void doZhengPingLittle();
    // The end of either shake: the next request is served.
    void zhengpingCallBack();
    // An enemy's death puff: "particle/die.plist" at the map point, moving with the map,
    // removing itself when done; on the map at z 400. Nothing when it does not load.
    void ShowEnemyDiePartical(const engine::Vec2& point);
    // The map's dialogue `name` (the "dialog" object whose "name" is it, lines "d1", "d2", ...):
    // false when the map has none, or when that dialogue has no first line ("d1"); else a
    // DialogLayer on the HUD (z 0) and true, and `end` runs once when the box closes.
    bool ShowGameDialog(const std::string& name, std::function<void()> end);

    // Retained: each setter retains the new one and releases the one it replaces.
    virtual Hero* getm_pHero() const { return m_pHero; }
    virtual void setm_pHero(Hero* hero);
    virtual SecHero* getm_pSecHero() const { return m_pSecHero; }
    virtual void setm_pSecHero(SecHero* wingman);
    virtual HudLayer* getm_pHud() const { return m_pHud; }
    virtual void setm_pHud(HudLayer* hud);
    // Owned: the loader makes each manager with new and hands it over; a setter ends the
    // manager it replaces (not the same one again), the destructor the last one.
    virtual EnemyManager* getm_pEnemyManager() const { return m_pEnemyManager.get(); }
    virtual void setm_pEnemyManager(engine::OwnedRef<EnemyManager> manager);
    virtual WeaponManager* getm_pWeaponManager() const { return m_pWeaponManager.get(); }
    virtual void setm_pWeaponManager(engine::OwnedRef<WeaponManager> manager);
    virtual PropManager* getm_pPropManager() const { return m_pPropManager.get(); }
    virtual void setm_pPropManager(std::unique_ptr<PropManager> manager);
    virtual int getm_nDoZhengPing() const { return m_nDoZhengPing; }
    virtual void setm_nDoZhengPing(int v) { m_nDoZhengPing = v; }
    // The level's mission and map-area singletons, as the loader handed them; weak: each class
    // holds its instance.
    virtual MissionManager* getm_pMissionManager() const { return m_pMissionManager; }
    // Each setter also marks the singleton as this stage's, so that only this stage ends it.
    virtual void setm_pMissionManager(MissionManager* manager);
    virtual GameEventManager* getm_pEventManger() const { return m_pEventManger; }
    virtual void setm_pEventManger(GameEventManager* manager);
    // A stage shake runs.
    virtual bool getm_bIsZhengPing() const { return m_bIsZhengPing; }
    virtual void setm_bIsZhengPing(bool v) { m_bIsZhengPing = v; }
    virtual int getm_nGameState() const { return m_nGameState; }
    virtual void setm_nGameState(int state) { m_nGameState = state; }
    virtual bool getm_bHasTellPlayerBulletMoneyNotEnoughGoToStore() const {
        return m_bHasTellPlayerBulletMoneyNotEnoughGoToStore;
    }
    virtual void setm_bHasTellPlayerBulletMoneyNotEnoughGoToStore(bool v) {
        m_bHasTellPlayerBulletMoneyNotEnoughGoToStore = v;
    }
    // The sky; weak: a child of the stage.
    virtual BGNode* getm_pBGNode() const { return m_pBGNode; }
    virtual void setm_pBGNode(BGNode* sky) { m_pBGNode = sky; }
    // Seconds played in the running state.
    virtual float getm_fGameTime() const { return m_fGameTime; }
    virtual void setm_fGameTime(float seconds) { m_fGameTime = seconds; }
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
    // The map's direction lock is on and the hero is not heading right.
    bool backingOff(EightDirection dir) const;

    Hero* m_pHero = nullptr;                  // retained: released in the destructor
    SecHero* m_pSecHero = nullptr;            // retained: released in the destructor
    HTMXTiledMap* m_pHTMXTiledMap = nullptr;  // retained: released in the destructor
    HudLayer* m_pHud = nullptr;               // retained: released in the destructor
    engine::OwnedRef<EnemyManager> m_pEnemyManager;    // owned: released when replaced, and at the end
    std::unique_ptr<PropManager> m_pPropManager;       // owned: deleted when replaced, and at the end
    int m_nDoZhengPing = -1;                           // nothing reads it
    engine::OwnedRef<WeaponManager> m_pWeaponManager;  // owned: released when replaced, and at the end
    MissionManager* m_pMissionManager = nullptr;  // weak: the class's; the destructor ends it if ours
    GameEventManager* m_pEventManger = nullptr;   // weak: the class's; the destructor ends it if ours
    bool m_bIsZhengPing = false;
    int m_nGameState = kStateRunning;
    bool m_bHasTellPlayerBulletMoneyNotEnoughGoToStore = false;
    BGNode* m_pBGNode = nullptr;  // weak: a child of the stage
    float m_fGameTime = 0.f;      // seconds
    int m_fLevelCoins = 0;
    bool m_bHoldFrame = false;
    // One record a pause in force, the latest last: the nodes whose actions it paused.
    std::vector<std::vector<engine::RefPtr<engine::Node>>> m_vPausedTargets;
};
