#pragma once

#include <functional>
#include <string>

#include "actors/ActionSprite.h"
#include "engine/base/Geometry.h"

namespace engine {
class TimelineAction;
}

// State of a shot.
enum ActionState_Bullet : int {
    BulletState_Fly = 0,
    BulletState_HitWall = 2,
    BulletState_HitTarget = 3,
    BulletState_Explode = 4,
    BulletState_OutFlash = 5,
    BulletState_BossExplode = 7,
    BulletState_Wait = 8,
};

// Every shot of a level: an actor on the map (z 320 while it flies, 480 after an impact) that
// the weapon manager takes from the bullet pool, sets up with init and steps once per frame;
// it raises its remove flag when it is spent, and the stage then takes it off the map and gives
// it back to the pool. Its kind (m_nClass_Id, 51-66) decides its look, motion and targets.
// The rockets and the turret shell have motions of their own (Dormant: no running path
// reaches them); their bursts (states 4 and 7) and the exit flash (state 5) spend the shot
// when they end.
//
// Positions are map coordinates; headings are radians counter-clockwise from +x; the node's
// rotation is degrees clockwise (-(heading x 57.29578)).
class Bullet : public ActionSprite {
public:
    // Gravity on the lobbed shell, points per second squared.
    static constexpr float kShellGravity = 600.f;
    // The window with its margin, screen points: inside while -50 <= x <= 904, -50 <= y <= 530.
    static constexpr float kOutMinX = -50.f;
    static constexpr float kOutMaxX = 904.f;
    static constexpr float kOutMinY = -50.f;
    static constexpr float kOutMaxY = 530.f;
    // Map z-orders of a flying shot and of one that hit something.
    static constexpr int kFlyingZ = 320;
    static constexpr int kImpactZ = 480;
    // The rockets: at most this turn a frame, degrees; a goal this near on both axes is
    // replaced, points; the range of a new goal, points.
    static constexpr float kRocketTurnDegrees = 11.f;
    static constexpr float kRocketGoalReach = 30.f;
    static constexpr float kRocketSearchRange = 600.f;
    // The boss rocket bursts within this square around its goal, points; the hero within this
    // distance of the burst is hurt (EnemyManager::hurtHero_from_rpg).
    static constexpr float kBossGoalSquare = 20.f;
    static constexpr float kBossBurstRadius = 100.f;
    // The turret shell speeds up by this much a frame up to kShellTopSpeed.
    static constexpr float kShellSpeedUp = 0.1f;
    static constexpr float kShellTopSpeed = 8.f;

    // Dormant: no running path reaches it (shots come from the pool); for completeness of the
    // shot's API.
    static Bullet* create(int kind, engine::Vec2 pos, float rotate, float sleeptime, float speed,
                          float damage, std::string name, int showHurtType,
                          std::function<void()> onHit);
    // Actor construction, then initData.
    Bullet();
    // Clears the hit callback.
    ~Bullet() override;

    void onExit() override;
    // The per-frame step by kind. Not scheduled by the engine: the weapon manager calls it.
    void update(float dt) override;

    virtual ActionState_Bullet getm_eCurActionState() const { return m_eCurActionState; }
    virtual void setm_eCurActionState(ActionState_Bullet v) { m_eCurActionState = v; }
    virtual engine::Vec2 getm_pInitPos() const { return m_pInitPos; }
    virtual void setm_pInitPos(engine::Vec2 v) { m_pInitPos = v; }
    virtual engine::Vec2 getm_pPrePos() const { return m_pPrePos; }
    virtual void setm_pPrePos(engine::Vec2 v) { m_pPrePos = v; }
    virtual engine::Vec2 getm_pWillGoToPos() const { return m_pWillGoToPos; }
    virtual void setm_pWillGoToPos(engine::Vec2 v) { m_pWillGoToPos = v; }
    virtual float getm_fRotate() const { return m_fRotate; }
    virtual void setm_fRotate(float v) { m_fRotate = v; }
    virtual float getm_fRadiansSin() const { return m_fRadiansSin; }
    virtual void setm_fRadiansSin(float v) { m_fRadiansSin = v; }
    virtual float getm_fRadiansCos() const { return m_fRadiansCos; }
    virtual void setm_fRadiansCos(float v) { m_fRadiansCos = v; }
    // Points per second.
    virtual float getm_fSpeed() const { return m_fSpeed; }
    virtual void setm_fSpeed(float v) { m_fSpeed = v; }
    // Set when the shot is spent; the weapon manager removes it after the step that set it.
    virtual bool getm_bRemove() const { return m_bRemove; }
    virtual void setm_bRemove(bool v) { m_bRemove = v; }
    // Launch wait, seconds (the pineapples).
    virtual float getm_fSleeptime() const { return m_fSleeptime; }
    virtual void setm_fSleeptime(float v) { m_fSleeptime = v; }
    virtual int getm_nLifeLength() const { return m_nLifeLength; }
    virtual void setm_nLifeLength(int v) { m_nLifeLength = v; }
    virtual float getm_fHasMoveLengthToUseStreak() const { return m_fHasMoveLengthToUseStreak; }
    virtual void setm_fHasMoveLengthToUseStreak(float v) { m_fHasMoveLengthToUseStreak = v; }
    // Place in the bullet pool.
    virtual int getIndex() const { return m_nIndex; }
    virtual void setIndex(int v) { m_nIndex = v; }
    virtual int getm_nShowHurtType() const { return m_nShowHurtType; }
    virtual void setm_nShowHurtType(int v) { m_nShowHurtType = v; }
    virtual float getm_fHurtToHero() const { return m_fHurtToHero; }
    virtual void setm_fHurtToHero(float v) { m_fHurtToHero = v; }
    // The look and its timeline; weak (the look is our child, the timeline runs on it). Null
    // for a kind without a look.
    virtual engine::Node* getm_pBulletAni() const { return m_pBulletAni; }
    virtual void setm_pBulletAni(engine::Node* v) { m_pBulletAni = v; }
    virtual engine::TimelineAction* getm_pBulletAction() const { return m_pBulletAction; }
    virtual void setm_pBulletAction(engine::TimelineAction* v) { m_pBulletAction = v; }
    // Sets a pooled shot up for one shot; always true.
    virtual bool init(int kind, engine::Vec2 pos, float rotate, float sleeptime, float speed,
                      float damage, std::string name, int showHurtType,
                      std::function<void()> onHit);

    // Resets the per-shot members for reuse.
    void initData();
    // Stores the state and starts its impact sequence.
    void changeState(ActionState_Bullet state);
    // Removes every child with cleanup and stops the shot's actions.
    void destroy();
    void do_Die() { setm_bRemove(true); }
    bool isGoOut();
    bool isHitWall();
    void addChangePos(float dt);
    // Frame events of the look's timeline: "hurt_200" (area damage) and sound cues.
    void onFrameEvent(const std::string& eventName);
    // A particle effect on the shot (free position type, removed when done, z 3).
    void addPartical(const std::string& plist);

    float getSpeedX() const { return m_fSpeedX; }
    float getSpeedY() const { return m_fSpeedY; }
    float getRotateDegree() const { return m_fRotateDegree; }

    // --- motions of the rockets and the turret shell ---
    // Dormant: no running path reaches them (no kind's step calls them).
    // Homing rocket, flying only: turns at most 11 degrees a frame toward its goal and moves
    // its speed in points a frame; leaving the window ends it, a wall or a hurtable enemy
    // makes it explode (state 4). Near its goal, and by a 1-in-30 chance a frame, it picks a
    // new goal.
    void aiBullet_huojianTong(float dt);
    // Straight rocket: moved from outside; it turns along its last move (its child tagged 100
    // the other way, so that stays level) and explodes at a wall or any enemy's body.
    void doBullet_huojiantong();
    // Boss rocket, flying only: steers and moves as the homing rocket and explodes over its
    // goal (state 7), hurting the hero nearby.
    void aiBullet_bosshuojian(float dt);
    // The goal of the homing rocket: the nearest hurtable enemy within 600 points, else far
    // ahead along the rotation.
    void findEnemy();
    // Turret shell: its picture as its look, turned, anchored and placed as init does.
    void initBullet_paota();
    // Turret shell, flying only: speeds up by 0.1 to 8, leaves by the window, stops at a wall
    // and hits the hero's body. It has no motion of its own.
    void aiBullet_paota(float dt);
    // Turret shell shot down: stops, hides its picture and ends as after a hit (state 3).
    void do_bulletPijiupingCallback();
    // A coin burst ("jinbi_zdz") or blood ("blood2") played once on the shot.
    void runBulletAction_bood1();
    void runBulletAction_bood2();

    // Always false / 0, or nothing: the rockets' helpers. Dormant: no running path reaches them.
    bool isHitEnemy() const { return false; }
    int getHurtTypeByID() const { return 0; }
    void addStreakSprite() {}
    void doStreak() {}
    void actionDoneCallBack() {}
    void huojiantongHurtCallBack() {}

private:
    bool initLayoutLook(const std::string& file, bool withTimeline);
    void initNormalBullet(const std::string& name);
    void initTankeSpecial();
    void initPenshuicheSpecial();
    void initFeijiSpecial();
    void InitBulletPenshuiche();
    void PenshuicheSpecial();
    void setFreeParticle();

    void aiBullet_normal(float dt);
    void aiBullet_enemy(float dt);
    void aiSpecialTanke(float dt);
    void aiSpecialFeiji(float dt);
    void doBullet_normal(float dt);
    void doBullet_enemy(float dt);

    void doBullet_huojiantong2();
    void doBullet_bosshuojian();
    void doPtBullet_normal();
    // The rockets' steering: a turn of at most 11 degrees toward m_pWillGoToPos, then a move
    // of m_fSpeed points along the new rotation.
    void steerToGoal();
    // The rockets' frame: steer and move; leaving the window ends the shot, a wall makes it
    // explode. True while it still flies.
    bool steerAndFly();

    void runBulletAction_HitWallNormal();
    void runBulletAction_die();
    void runBulletAction_baozha();
    void runBulletAction_Bosshuojian();
    void runBulletAction_outNormal();
    // The rocket's burst (frames and ring) on the shot; `onBurst` runs 0.1 s in, and the shot
    // is spent when the frames end.
    void addRocketBurst(std::function<void()> onBurst);
    void BulletDieCallBack();
    void raiseOnMap();
    // Particle files of a kind's wall and target impacts; null for none.
    const char* wallParticle() const;
    const char* targetParticle() const;

    ActionState_Bullet m_eCurActionState = BulletState_Fly;
    engine::Vec2 m_pInitPos;
    engine::Vec2 m_pPrePos;
    engine::Vec2 m_pWillGoToPos;
    float m_fRotate = 0.f;
    float m_fRadiansSin = 0.f;
    float m_fRadiansCos = 0.f;
    float m_fSpeed = 0.f;
    bool m_bRemove = false;
    float m_fSleeptime = 0.f;
    engine::Node* m_pBulletSprite = nullptr;  // weak; nothing sets it (the turret shell's picture)
    engine::Node* m_pStreak = nullptr;        // weak; always null
    int m_nLifeLength = 0;
    float m_fHasMoveLengthToUseStreak = 0.f;
    int m_nIndex = 0;
    int m_nShowHurtType = 0;
    float m_fHurtToHero = 0.f;
    engine::Node* m_pBulletAni = nullptr;             // weak: our child
    engine::TimelineAction* m_pBulletAction = nullptr;  // weak: run by m_pBulletAni
    std::function<void()> m_tHitCallBack;
    float m_fSpeedX = 0.f;
    float m_fSpeedY = 0.f;
    float m_fRotateDegree = 0.f;
};
