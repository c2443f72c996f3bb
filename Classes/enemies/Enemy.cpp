/*
 * Runs one enemy as a state machine driven by its skeleton. changeAction enters a state and starts
 * its animation; the end of that animation picks the next state, and events inside it deal hits,
 * fire shots and start effects. Between those, update moves the enemy each frame, tests its reach
 * and may change the state itself. init builds the node once, while rebirth must run for each
 * spawn to reset state, target and stats. Damage enters through changeToHurt, and a death ends in
 * removeFromScene, which raises the removal flag and tells the HUD and the wave.
 */
#include "enemies/Enemy.h"

#include <cmath>
#include <cstdlib>

#include "enemies/EnemyManager.h"
#include "shell/GameWorld.h"
#include "actors/HPBar.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/HudLayer.h"
#include "level/MissionManager.h"
#include "actors/PropManager.h"
#include "level/RunningStage.h"
#include "actors/SecHero.h"
#include "actors/ShotKinds.h"
#include "shell/SoundCue.h"
#include "level/StageScene.h"
#include "shell/Tools.h"
#include "actors/VehicleTraits.h"
#include "enemies/WaveManager.h"
#include "actors/WeaponManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/FrameEvent.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TimelineAction.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

namespace {

constexpr float kPi = 3.14159274f;
constexpr float kRadiansPerDegree = kPi / 180.f;
// Spawn offsets are in tenths of the 854-point design width.
constexpr float kTenthOfScreen = 85.4f;
// Reach test: the target's line may differ by this much, points.
constexpr float kReachDy = 5.f;
// A boss stops walking this close to its stop point, points.
constexpr float kStopDistance = 5.f;
// A boss's stop point lies this far left of its spawn: spawned at x 1000, it heads for 700.
constexpr float kBossStopBack = 300.f;
constexpr float kHitTintSeconds = 0.1f;
constexpr float kShowBarSeconds = 2.f;
// Measured along x to either side of the blast; height plays no part.
constexpr float kMelonBlastReach = 150.f;
// Names of the effects that live on the enemy itself, taken off as it leaves the map.
constexpr const char* kCountdownName = "zibao_time";
constexpr const char* kSparksName = "bomb_sparks";
// Map z-orders. Shots fly at 320 (WeaponManager::kBulletZ), so 160 draws under them and 400 and
// 480 draw over them.
constexpr int kZEffectsBehind = 160;
constexpr int kZEffectsFront = 400;
constexpr int kZBlast = 480;
constexpr engine::Color3B kHitTint(255, 123, 123);

// The stats row the first boss reads when it changes form; its kind number stays the same.
constexpr const char* kBossSecondFormRow = "boss_1";
// The index on the trial screen of the first bear's vehicle the first boss's second form offers
// (VehicleTraits::bossTrialKey).
constexpr int kBossTrialVehicle = 4;

// Which animation prefix a state uses.
enum PrefixKind { kNoPrefix, kBodyPrefix, kBalloonPrefix, kAppearPrefix };

// Per kind: skeleton base, spawn state, whether it aims at the wingman, and its prefixes.
struct KindInfo {
    // File name without extension under skeleton/; not loaded when init is handed ready skeleton
    // data.
    const char* base;
    // The state rebirth starts in. For a kind in the table it wins over the state passed to
    // rebirth.
    ActionState_Enemy spawn;
    bool atWingman;
    // Put before walk, attack, die, hitback, down and up.
    const char* body;
    // Put before ready and fly, the two states of a balloon ride.
    const char* balloon;
    // Put before appear. Kind 5 thus plays shangsheng_ready, shangsheng_fly, shangsheng_appear and
    // then yanshu_walk.
    const char* appear;
};
// Indexed by kind, so a row's place is its kind number: a row added in the middle would shift the
// kinds after it, and the code below tests several of them by number.
constexpr KindInfo kKinds[Enemy::kKindCount] = {
    {"monster3", EnemyState_Walk, false, "yanshu_", "", ""},                       // 0
    {"monster3", EnemyState_Appear, false, "yanshu_", "", "jump_"},                // 1
    {"monster3", EnemyState_Walk, false, "qizhi_", "", ""},                        // 2
    {"monster3", EnemyState_Walk, false, "meiyouqizi_", "", ""},                   // 3
    {"monster3", EnemyState_Appear, false, "yanshu_", "", "jls_"},                 // 4
    {"monster3", EnemyState_Ready, false, "yanshu_", "shangsheng_", "shangsheng_"},  // 5
    {"monster3", EnemyState_Ready, false, "yanshu_", "xiajiang_", "xiajiang_"},    // 6
    {"monster2", EnemyState_Walk, false, "", "", ""},                              // 7
    {"pig", EnemyState_Ready, false, "", "", ""},                                  // 8
    {"monster4", EnemyState_Walk, false, "", "", ""},                              // 9
    {"monster1", EnemyState_Ready, false, "", "", ""},                             // 10
    {"monster7", EnemyState_Walk, true, "", "", ""},                               // 11
    {"monster8", EnemyState_Walk, true, "", "", ""},                               // 12
    {"monster9", EnemyState_Appear, true, "", "", ""},                             // 13
    {"boss1", EnemyState_Walk, false, "", "", ""},                                 // 14
    {"pig", EnemyState_Walk, false, "", "", ""},                                   // 15
    {"monster3", EnemyState_Walk, false, "yanshu_", "", ""},                       // 16
};
constexpr const char* kSecondFormBase = "boss2";

// The enemy shots: kind, bullet kind, name.
struct ShotInfo {
    int kind;
    int bullet;
    const char* name;
};
// Searched by kind; a kind without a row, other than the first boss, fires nothing on a "bullet"
// event.
constexpr ShotInfo kShots[] = {
    {9, shot::kEnemy9, "bullet_monster_4xinxin"},
    {11, shot::kEnemy11, "bullet_monster_7bianfu"},
    {12, shot::kEnemy12, "bullet_monster_8feiji"},
    {13, shot::kEnemy13, "bullet_monster_9spider"},
};
// Pi from the +x axis is straight left, the way a boss walks in.
constexpr float kBossShotRadians = 3.14159274f;

// "texiao" effects: kind, layout, x offset in front (0: on the enemy).
struct EffectInfo {
    int kind;
    const char* layout;
    float offset;
};
// The offset is mirrored by facing: kind 15 at x 1000 shows its effect at 616 facing left and at
// 1384 facing right.
constexpr EffectInfo kEffects[] = {
    {15, "new_pigda.csb", 384.f},
    {8, "new_pigxiao.csb", 320.f},
    {14, "new_robot.csb", 196.f},
    {7, "new_zibao.csb", 0.f},
};

// The bounds check for kKinds; callers must handle null for a kind outside the table.
const KindInfo* kindInfo(int kind) {
    return kind >= 0 && kind < Enemy::kKindCount ? &kKinds[kind] : nullptr;
}

Orientations_Hero orientationOf(EightDirection direction) {
    return direction == 4 || direction == 5 ? Orient_Left : Orient_Right;
}

// Seeds lrand48 from the clock's seconds plus microseconds, as a fresh draw wants.
void seedFromClock() {
    engine::WallTime now = engine::Clock::now();
    srand48(long(now.seconds + now.microseconds));
}

}  // namespace

// The first boss's first form plays this in order and starts over.
const int Enemy::bossAttackSequenece[3] = {EnemyState_Skill1, EnemyState_Attack, EnemyState_Attack};
// The second form does not walk through this in order: bossNextAction draws the next index at
// random, never the same one twice running.
const int Enemy::bossChangedSequence[4] = {EnemyState_Attack, EnemyState_Skill1, EnemyState_Skill2,
                                           EnemyState_Skill3};
// The second boss's round, played in order and started over.
const int Enemy::pigAttackSequence[4] = {EnemyState_Attack, EnemyState_Attack, EnemyState_Skill1,
                                         EnemyState_Skill2};
// The kinds the second boss can call in. do_CallEnemy draws among these nine and has a spawn
// offset for each of them.
const int Enemy::boss_call_enemy[9] = {4, 5, 6, 1, 9, 10, 11, 12, 13};

// The result is autoreleased, so a caller that keeps it must retain it. A failed init deletes the
// object and gives null.
Enemy* Enemy::create(int classId, float delay, engine::skel::SkeletonData* data) {
    auto* enemy = new Enemy();
    if (enemy->init(classId, delay, data)) {
        enemy->autorelease();
        return enemy;
    }
    delete enemy;
    return nullptr;
}

// m_pSecSkeleton may be the same object as m_pSkeleton after a change of form; each member holds
// its own reference, so both are released.
Enemy::~Enemy() {
    // Listeners capture this enemy; a skeleton outliving it must not call back.
    for (engine::skel::SkeletonNode* s : {m_pSkeleton, m_pSecSkeleton}) {
        if (!s) continue;
        s->setCompleteListener(nullptr);
        s->setEventListener(nullptr);
    }
    engine::safeRelease(m_pSkeleton);
    engine::safeRelease(m_pSecSkeleton);
    engine::safeRelease(m_pHP_red);
    engine::safeRelease(m_pHP_green);
    engine::safeRelease(m_pLightCircle);
}

void Enemy::setm_pSkeleton(engine::skel::SkeletonNode* v) { engine::assignRetained(m_pSkeleton, v); }
void Enemy::setm_pSecSkeleton(engine::skel::SkeletonNode* v) { engine::assignRetained(m_pSecSkeleton, v); }
void Enemy::setm_pHP_red(engine::Sprite* v) { engine::assignRetained(m_pHP_red, v); }
void Enemy::setm_pHP_green(engine::Sprite* v) { engine::assignRetained(m_pHP_green, v); }
void Enemy::setm_pLightCircle(engine::Sprite* v) { engine::assignRetained(m_pLightCircle, v); }

// ------------------------------------------------------------------ construction

bool Enemy::init(int classId, float delay, engine::skel::SkeletonData* data) {
    if (!ActionSprite::init()) return false;
    const KindInfo* info = kindInfo(classId);
    if (!info) {
        engine::log("Enemy: kind %d is no enemy kind (0 to %d); not built", classId, kKindCount - 1);
        return false;
    }
    // A delayed enemy starts with its update switched off; the action on the node itself switches
    // it on again when the delay is over.
    if (delay > 0.f) {
        setm_bPauseUpdate(true);
        runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::CallFunc::create([this] { continueUpdate(); })));
    }
    // Must come before init_normal, which reads the kind back to choose the skeleton.
    setm_nClass_Id(classId);
    float scale = 1.f;
    const auto& table = GameWorld::shared()->m_EnemyInfo;
    auto row = table.find(Tools::MonsterID2String[classId]);
    if (row == table.end()) {
        engine::log("Enemy: no monster row [%s]; scale 1, bar at 0", Tools::MonsterID2String[classId]);
    } else {
        // A key the row lacks reads as 0, which leaves the scale at 1 and the bar height at 0.
        auto value = [&row](const char* key) {
            auto it = row->second.find(key);
            return it == row->second.end() ? 0 : it->second;
        };
        // The table holds percent: 80 gives 0.8. Zero or less is ignored.
        if (value("scale") > 0) scale = float(value("scale")) / 100.f;
        m_fHPHeight = float(value("hpheight"));
    }
    // The skeleton is built first and the bar last, once the height has been read from the row.
    if (!init_normal(scale, data)) return false;
    initHPRect();
    return true;
}

bool Enemy::init_normal(float scale, engine::skel::SkeletonData* data) {
    const int kind = getm_nClass_Id();
    const std::string base = kKinds[kind].base;
    auto skeletonOf = [scale](const std::string& name) {
        return engine::skel::SkeletonNode::create("skeleton/" + name + ".json", "skeleton/" + name + ".atlas",
                                                  scale);
    };
    // The second form is built along with the first, so a boss that lacks it is refused here and
    // not found stuck when its first form dies.
    if (kind == kFirstBossKind) {
        setm_pSecSkeleton(skeletonOf(kSecondFormBase));
        if (!m_pSecSkeleton) {
            engine::log("Enemy: boss_0 has no second form (skeleton/%s); not built", kSecondFormBase);
            return false;
        }
    }
    // Ready data is used as it is; the scale goes only to skeletons loaded from file here.
    setm_pSkeleton(data ? engine::skel::SkeletonNode::createWithData(data) : skeletonOf(base));
    if (!m_pSkeleton) {
        engine::log("Enemy: kind %d has no skeleton (skeleton/%s); not built", kind, base.c_str());
        return false;
    }
    // The second skeleton gets neither listeners nor a parent yet; changeForm gives it both.
    bindListeners(m_pSkeleton);
    addChild(m_pSkeleton);
    return true;
}

void Enemy::bindListeners(engine::skel::SkeletonNode* skeleton) {
    skeleton->setCompleteListener([this](int track, int loops) { SkeletonAniCompleteListener(track, loops); });
    skeleton->setEventListener(
        [this](int track, const engine::skel::SkeletonEvent& event) { SkeletonAniEventListener(track, event); });
}

void Enemy::initHPRect() { HPBar::attach(*this, "hp1.png", 0, engine::Node::kInvalidTag, "Enemy"); }

void Enemy::setBarVisible(bool visible) {
    if (m_pHP_red) m_pHP_red->setVisible(visible);
    if (m_pHP_green) m_pHP_green->setVisible(visible);
}

// ------------------------------------------------------------------ spawn

void Enemy::rebirth(float, const char* name, ActionState_Enemy state) {
    m_tDieCallBack = nullptr;
    m_fShowHp = 0.f;
    // Writes the row's values into this enemy and tells whether it found them; applyStats needs
    // that answer.
    const bool rowRead = GameWorld::shared()->setEnemyInfo(name, this);
    const int kind = getm_nClass_Id();
    const KindInfo* info = kindInfo(kind);
    // The passed state counts only for a kind outside the table.
    ActionState_Enemy spawn = info ? info->spawn : state;
    if (kind == 2) SoundCue::play("flagMonster_out.mp3");
    if (info && info->atWingman)
        m_pTarget = RunningStage::wingman();
    else
        m_pTarget = RunningStage::hero();
    m_pCreater = nullptr;
    applyStats(rowRead);
    m_eCurActionState = spawn;
    // Comes before changeAction, which turns the skeleton by the direction worked out here.
    // Without a target the last direction stays.
    UpdateDirection();
    // Forced, because the state was set to the same value just above and an unforced change to it
    // could be dropped as a repeat.
    changeAction(spawn, m_eDirection, true);
    // Lowered for the new spawn; while it is up, removeFromScene returns at once and bCanNotHurt
    // refuses hits.
    m_bRemove = false;
    m_pPrePosition = engine::Vec2();
    m_bStopMoveTemp = false;
    m_nEnemyPauseCount = 0.f;
    if (m_pHP_green) m_pHP_green->setScaleX(1.f);
    if (isBoss()) {
        // Taken from the position at this moment, so the enemy must be placed before rebirth is
        // called.
        m_pStopPoint = engine::Vec2(getPositionX() - kBossStopBack, getPositionY());
        if (HudLayer* hud = RunningStage::hud()) hud->ShowBossHPNode(true, float(m_nHP), float(m_nBlood), kind);
        if (SecHero* wingman = RunningStage::wingman()) wingman->changeActionToBackToHero();
    }
    // Both bar sprites stay hidden until a hit sets m_fShowHp.
    setBarVisible(false);
}

// Used at each spawn and again when the first boss changes form, in both cases ending with full
// HP.
void Enemy::applyStats(bool rowRead) {
    // Stats not read this time are last spawn's, already scaled: scaling them again would add
    // the level at every spawn. Full HP of them all the same.
    if (rowRead)
        initEnemyProperties();
    else
        m_nHP = m_nBlood;
}

// Adds the level's share onto the row's base values, so it must run once per read. With blood 100,
// 20 a level and level 3, blood and HP become 160.
void Enemy::initEnemyProperties() {
    const int level = MissionManager::getInstance()->getm_nCurLevel();
    m_nBlood += level * m_nBloodAdd;
    m_fHurt += float(level) * m_fHurtAdd;
    m_nHP = m_nBlood;
}

// ------------------------------------------------------------------ boxes and place

engine::Rect Enemy::slotRect(const char* slot) {
    const engine::Vec2& p = getPosition();
    if (!m_pSkeleton) return engine::Rect(p.x, p.y, 0.f, 0.f);
    // The art faces left; scaleX -1 means it is turned right, and the box has to be mirrored with
    // it.
    engine::Rect box = m_pSkeleton->getSlotBoundingBox(slot, m_pSkeleton->getScaleX() == -1.f);
    box.origin.x += p.x;
    box.origin.y += p.y;
    return box;
}

// Green is the body, whose centre is aimed at; red is the attack box, tested against the hero's
// green one. Both follow the current animation pose.
engine::Rect Enemy::GetGreenRect() { return slotRect("green"); }
engine::Rect Enemy::GetRedRect() { return slotRect("red"); }
engine::Rect Enemy::GetCollider() { return slotRect("collide"); }

// Stores the two boxes once per unpaused frame. The red box is not stored here: the attack code
// asks for it afresh when it needs it.
void Enemy::updateTwoBoundingBox() {
    m_rGreenRect = GetGreenRect();
    m_rColliderRect = GetCollider();
}

engine::Vec2 Enemy::GetShootPoint() {
    // The box comes mirrored when the enemy faces right, so its origin, added once, is the
    // muzzle in front of the enemy either way (subtracting it would put it behind).
    return slotRect("shoot").origin;
}

// Uses the stored green box, so while the enemy is paused this is the point from its last active
// frame.
engine::Vec2 Enemy::getAimPoint() const { return engine::Vec2(m_rGreenRect.getMidX(), m_rGreenRect.getMidY()); }

// Returns true when the enemy is outside the screen bounds, and also when there is no map; false
// means it is visible. bHurtHero relies on this sense.
bool Enemy::isThisInScreen() const {
    HTMXTiledMap* map = RunningStage::map();
    if (!map) return true;
    engine::Vec2 s = map->getScreenPosFromMapPos(getPosition());
    return s.x < kScreenMinX || s.x > kScreenMaxX || s.y < kScreenMinY || s.y > kScreenMaxY;
}

// Signed: positive when the enemy is to the right of the hero. Without a hero it is 0, as if they
// stood together.
float Enemy::getpositionXToHero() const {
    Hero* hero = RunningStage::hero();
    return hero ? getPositionX() - hero->getPositionX() : 0.f;
}

float Enemy::getPositionXToSecHero() const {
    SecHero* wingman = RunningStage::wingman();
    return wingman ? getPositionX() - wingman->getPositionX() : 0.f;
}

// Stops three things that run separately: the update flag, the skeleton's animation and the node's
// own actions. resumeAEnemy must undo the same three.
void Enemy::pauseAEnemy(Enemy* enemy) {
    if (!enemy) return;
    enemy->setm_bPauseUpdate(true);
    if (enemy->getm_pSkeleton()) enemy->getm_pSkeleton()->pause();
    enemy->pause();
}

void Enemy::resumeAEnemy(Enemy* enemy) {
    if (!enemy) return;
    enemy->setm_bPauseUpdate(false);
    if (enemy->getm_pSkeleton()) enemy->getm_pSkeleton()->resume();
    enemy->resume();
}

bool Enemy::facingRight() const { return m_pSkeleton && m_pSkeleton->getScaleX() == -1.f; }

bool Enemy::isBoss() const {
    return getm_nClass_Id() == kFirstBossKind || getm_nClass_Id() == kSecondBossKind;
}

// ------------------------------------------------------------------ actions

void Enemy::changeAction(ActionState_Enemy state, EightDirection direction, bool force) {
    // A bad state or a direction other than left or right is logged and changes nothing, even when
    // forced.
    if (state < EnemyState_Idle || state > EnemyState_SelfDestruct || (direction != Dir_Left && direction != Dir_Right)) {
        engine::log("Enemy: refused change to state %d, direction %d (states 0 to 14, directions 2 and 3)",
                    int(state), int(direction));
        return;
    }
    // An unforced change cannot break off an attack or a death. The calls in Enemy.cpp itself all
    // pass true and so skip these tests.
    if (!force) {
        if (m_eCurActionState == EnemyState_Die || m_eCurActionState == EnemyState_Attack) return;
        if (state == m_eCurActionState && m_eOrientation == orientationOf(direction)) return;
    }
    m_eCurActionState = state;
    m_eDirection = direction;
    m_eOrientation = orientationOf(direction);
    Tools::setFlipByDirection(m_pSkeleton, direction, true);
    // Undoes the mirroring done on the line above, so kind 7 dies unmirrored whichever way it
    // faced; facingRight is false from then on.
    if (getm_nClass_Id() == 7 && state == EnemyState_Die && m_pSkeleton) m_pSkeleton->setScale(1.f);
    switch (state) {
    case EnemyState_Idle: changeTo_idle(); break;
    case EnemyState_Ready: changeTo_ready(); break;
    case EnemyState_Appear: changeTo_appear(); break;
    case EnemyState_Walk: changeTo_walk(); break;
    case EnemyState_Attack: changeTo_atack(); break;
    case EnemyState_Die: changeTo_Die(); break;
    case EnemyState_HitBack: changeTo_HitBack(); break;
    case EnemyState_Down: changeTo_down(); break;
    case EnemyState_Up: changeTo_up(); break;
    case EnemyState_Skill1: changeTo_skill1(); break;
    case EnemyState_Skill2: changeTo_skill2(); break;
    case EnemyState_Skill3: changeTo_skill3(); break;
    case EnemyState_Fly: changeTo_fly(); break;
    case EnemyState_AttackBack: changeTo_attack_back(); break;
    case EnemyState_SelfDestruct: changeTo_baozha(); break;
    default: break;
    }
}

// Builds the animation name from the kind's prefix and the base name: kind 1 entering appear plays
// jump_appear. With kNoPrefix, or for a kind outside the table, the base name is used bare.
void Enemy::playState(const char* baseName, int prefixKind, bool loop, int track) {
    if (!m_pSkeleton) return;
    const KindInfo* info = kindInfo(getm_nClass_Id());
    std::string name;
    if (info) {
        if (prefixKind == kBodyPrefix) name = info->body;
        if (prefixKind == kBalloonPrefix) name = info->balloon;
        if (prefixKind == kAppearPrefix) name = info->appear;
    }
    name += baseName;
    m_pSkeleton->setAnimation(track, name, loop);
}

// Not looped, since a boss chooses its next attack when idle ends.
void Enemy::changeTo_idle() { playState("idle", kNoPrefix, false); }
void Enemy::changeTo_ready() { playState("ready", kBalloonPrefix, false); }
void Enemy::changeTo_appear() {
    // The second form plays appear on track 1 and the others use 0. The complete listener ignores
    // the track number, so the end counts either way.
    const bool secondForm = getm_nClass_Id() == kFirstBossKind && m_bSecondForm;
    playState("appear", kAppearPrefix, false, secondForm ? 1 : 0);
}
// Looped: a walk is left through the AI or a hit, not through the end of the animation.
void Enemy::changeTo_walk() { playState("walk", kBodyPrefix, true); }
void Enemy::changeTo_atack() { playState("attack", kBodyPrefix, false); }
void Enemy::changeTo_Die() {
    if (m_tDieCallBack) {
        // Runs a copy, so the callback may clear or replace m_tDieCallBack without destroying the
        // function being run.
        std::function<void()> callback = m_tDieCallBack;
        callback();
    }
    playState("die", kBodyPrefix, false);
    const int kind = getm_nClass_Id();
    // The boss bar goes with the final death only. The first boss's first form takes the other
    // branch and keeps the bar for its second form.
    if ((kind == kFirstBossKind && m_bSecondForm) || kind == kSecondBossKind) {
        if (HudLayer* hud = RunningStage::hud()) hud->ShowBossHPNode(false, 0.f, 0.f, 0);
    } else {
        m_fShowHp = 0.f;
    }
}
void Enemy::changeTo_HitBack() { playState("hitback", kBodyPrefix, false); }
void Enemy::changeTo_down() { playState("down", kBodyPrefix, false); }
void Enemy::changeTo_up() { playState("up", kBodyPrefix, false); }
void Enemy::changeTo_skill1() { playState("skill1", kNoPrefix, false); }
void Enemy::changeTo_skill2() { playState("skill2", kNoPrefix, false); }
void Enemy::changeTo_skill3() { playState("skill3", kNoPrefix, false); }
void Enemy::changeTo_fly() { playState("fly", kBalloonPrefix, true); }
void Enemy::changeTo_attack_back() { playState("attack_back", kNoPrefix, false); }
void Enemy::changeTo_baozha() { playState("baozha", kNoPrefix, false); }

// Chooses what follows when an animation ends. Each follow-up is forced, because an unforced
// change would be refused out of attack and die.
void Enemy::SkeletonAniCompleteListener(int, int loopCount) {
    // Looped animations report each round; just the first end is acted on.
    if (loopCount != 1) return;
    const int kind = getm_nClass_Id();
    const bool boss = isBoss();
    auto next = [this](ActionState_Enemy state) { changeAction(state, m_eDirection, true); };
    switch (m_eCurActionState) {
    case EnemyState_Idle:
        if (boss) bossNextAction();
        break;
    case EnemyState_Ready:
        // Kinds 5 and 6 go up into fly and stay there until hit. Kinds 8 and 10 restart ready,
        // which serves as their run while ai_pig or ai_cavy moves them and decides when it ends.
        if (kind == 5 || kind == 6) next(EnemyState_Fly);
        else if (kind == 8 || kind == 10) next(EnemyState_Ready);
        else next(EnemyState_Appear);
        break;
    case EnemyState_Appear:
        // The first boss strikes as soon as it has appeared, in both forms; the rest start
        // walking.
        next(kind == kFirstBossKind ? EnemyState_Attack : EnemyState_Walk);
        break;
    case EnemyState_Attack:
        // For kind 7 the attack is the bomb going off. Kind 10 repeats its attack until ai_cavy
        // lands the hit, bosses rest in idle, and the others attack again only while the target is
        // still in reach.
        if (kind == 7) RunBombEnemyDieAnimation();
        else if (kind == 10) next(EnemyState_Attack);
        else if (boss) next(EnemyState_Idle);
        else next(bHurtHero() ? EnemyState_Attack : EnemyState_Walk);
        break;
    case EnemyState_Die:
        // The first form's death leads to the second form instead of removal. Kind 7 goes through
        // its explosion first, and the end of that removes it.
        if (kind == kFirstBossKind && !m_bSecondForm) changeForm();
        else if (kind == 7) RunBombEnemyDieAnimation();
        else removeFromScene();
        break;
    // Knocked back, then getting up, then walking; bCanNotHurt covers the first two, so a hit
    // cannot restart the chain.
    case EnemyState_HitBack: next(EnemyState_Up); break;
    case EnemyState_Up: next(EnemyState_Walk); break;
    case EnemyState_Skill1:
    case EnemyState_Skill2:
    case EnemyState_Skill3: next(EnemyState_Idle); break;
    case EnemyState_AttackBack: next(EnemyState_Walk); break;
    case EnemyState_SelfDestruct: removeFromScene(); break;
    default: break;  // walk, down, fly
    }
}

// Timing of hits, shots and effects comes from the animation data: each event name is matched
// here. Sound cues are tested first, so a name that is a cue does nothing else.
void Enemy::SkeletonAniEventListener(int, const engine::skel::SkeletonEvent& event) {
    const std::string& name = event.name;
    const int kind = getm_nClass_Id();
    if (SoundCue::isSoundCue(name)) {
        SoundCue::play(name);
    } else if (name == "attack") {
        // Always the hero, also for the kinds that aim at the wingman.
        Hero* hero = RunningStage::hero();
        // The attack box must touch the hero's body at the instant of the event. The event's
        // integer, when not zero, sets the flag passed on to do_Hurt.
        if (hero && GetRedRect().intersectsRect(hero->getm_rBodyGreenRect()))
            hero->do_Hurt(m_fHurt * m_fSkill1, event.intValue != 0);
    } else if (name == "time") {
        showCountdown();
    } else if (name == "bullet") {
        fireShot();
    } else if ((name == "yezhu_zhen" && kind == kSecondBossKind) || name == "zhen") {
        // The kind test belongs to "yezhu_zhen" alone; "zhen" shakes the screen for every kind.
        if (StageScene* stage = RunningStage::stage()) stage->doZhengPing();
    } else if (name == "xiaozhen") {
        if (StageScene* stage = RunningStage::stage()) stage->doZhengPingLittle();
    } else if (name == "zhaohuan" && kind == kSecondBossKind) {
        do_CallEnemy();
    } else if (name == "texiao") {
        showEffect();
    }
}

// Chooses the shot from kind, form and current state. The first boss is handled apart, since one
// kind fires different shots by state.
void Enemy::fireShot() {
    WeaponManager* weapons = RunningStage::weapons();
    if (!weapons) return;
    const int kind = getm_nClass_Id();
    const engine::Vec2 from = GetShootPoint();
    if (kind == kFirstBossKind) {
        const bool second = m_bSecondForm;
        // The first form shoots in skill 1 only; the second uses the same shot for its attack and
        // skill 1.
        if ((!second && m_eCurActionState == EnemyState_Skill1) ||
            (second && (m_eCurActionState == EnemyState_Attack || m_eCurActionState == EnemyState_Skill1))) {
            weapons->createABullet(shot::kBoss, from, m_fBulletSpeed, m_fHurt, kBossShotRadians, "bullet_boss", 0, 0.f, nullptr);
        } else if (second && m_eCurActionState == EnemyState_Skill2) {
            // Skill damage is the base hurt times the skill's factor: 10 with a factor of 1.5 hits
            // for 15.
            weapons->createABullet(shot::kBossSpecial, from, m_fBulletSpeed, m_fHurt * m_fSkill2, kBossShotRadians,
                                   "bullet_teshu_1yumi", 0, 0.f, nullptr);
        } else if (second && m_eCurActionState == EnemyState_Skill3) {
            // No bullet here: the damage comes later, from the "boom" event of the dropped layout.
            dropMelon();
        }
        return;
    }
    for (const ShotInfo& shot : kShots) {
        if (shot.kind != kind) continue;
        float rotation = 0.f;
        if (kind == 9) {
            // Kind 9 shoots level in the direction it faces: scaleX 1 faces left, so pi; turned
            // right, 0.
            rotation = (m_pSkeleton && m_pSkeleton->getScaleX() == 1.f ? 180.f : 0.f) * kRadiansPerDegree;
        } else if (SecHero* wingman = RunningStage::wingman()) {
            // Aims from the muzzle, not from the enemy's position. A wingman 100 left and 100 up
            // gives about 2.36 radians. Without a wingman the shot leaves at 0, to the right.
            const engine::Vec2 to = wingman->getPosition() - from;
            rotation = std::atan2(to.y, to.x);
        }
        weapons->createABullet(shot.bullet, from, m_fBulletSpeed, m_fHurt, rotation, shot.name, 0, 0.f, nullptr);
        return;
    }
}

// Returns the node already running its timeline but without a parent; the caller places and adds
// it. Null if either the node or its timeline fails to load.
engine::Node* Enemy::playLayout(const std::string& file, const char* animation, bool removeAtEnd) {
    engine::Node* node = engine::LayoutReader::createNode(file);
    engine::TimelineAction* timeline = node ? engine::LayoutReader::createTimeline(file) : nullptr;
    if (!node || !timeline) {
        engine::log("Enemy: effect %s did not load; skipped", file.c_str());
        return nullptr;
    }
    timeline->setFrameEventCallback([this](const engine::FrameEvent& event) { onFrameEvent(event); });
    if (removeAtEnd) {
        // Weak: the action belongs to the node, so it cannot outlive it.
        timeline->setLastFrameCallback([node] { node->removeFromParentAndCleanup(true); });
    }
    node->runAction(timeline);
    // Without a name, or when the named animation cannot be played, the timeline runs once from
    // frame 0.
    if (!animation || !timeline->play(animation, false)) timeline->play(0, false);
    return node;
}

void Enemy::showCountdown() {
    // Removed at its last frame: a pooled bomber would otherwise carry frozen copies along.
    if (engine::Node* node = playLayout("zibao_time.csb", nullptr, true)) {
        // The name lets clearSpawnLeftovers find it. As a child of the enemy it moves along with
        // it.
        node->setName(kCountdownName);
        addChild(node);
    }
}

void Enemy::showEffect() {
    HTMXTiledMap* map = RunningStage::map();
    if (!map) return;
    const int kind = getm_nClass_Id();
    // The second form keeps the first form's kind and would match its row in kEffects.
    if (kind == kFirstBossKind && m_bSecondForm) return;
    for (const EffectInfo& effect : kEffects) {
        if (effect.kind != kind) continue;
        engine::Node* node = playLayout(effect.layout, nullptr, true);
        if (!node) return;
        // The effect goes on the map, not on the enemy, so facing has to be worked in here and the
        // effect stays where it started.
        const float dx = facingRight() ? effect.offset : -effect.offset;
        node->setPosition(getPositionX() + dx, getPositionY());
        map->addChild(node, kZEffectsFront);
        return;
    }
}

// Falls where the hero stands now; the place is not updated afterwards, so a hero who moves away
// before the "boom" event can escape the blast.
void Enemy::dropMelon() {
    HTMXTiledMap* map = RunningStage::map();
    Hero* hero = RunningStage::hero();
    if (!map || !hero) return;
    engine::Node* node = playLayout("boss2Skill_xigua.csb", nullptr, true);
    if (!node) return;
    node->setPosition(hero->getPositionX(), HTMXTiledMap::HERO_Y);
    map->addChild(node, kZEffectsBehind);
}

// Frame events of the layouts started by playLayout. "boom" sets off the blast; other names matter
// only when they are sound cues.
void Enemy::onFrameEvent(const engine::FrameEvent& event) {
    if (event.name == "boom") {
        blast(event.node);
    } else if (!event.name.empty() && SoundCue::isSoundCue(event.name)) {
        SoundCue::play(event.name);
    }
}

void Enemy::blast(engine::Node* carrier) {
    HTMXTiledMap* map = RunningStage::map();
    // The event's node sits inside the dropped layout. Its parent's position is used as the map
    // point, so the layout must keep that nesting.
    engine::Node* stand = carrier ? carrier->getParent() : nullptr;
    if (!map || !stand) return;
    const engine::Vec2 at = stand->getPosition();
    if (engine::Node* node = playLayout("bullet_teshu_4xigua.csb", "die", true)) {
        node->setPosition(at);
        map->addChild(node, kZBlast);
    }
    if (StageScene* stage = RunningStage::stage()) stage->doZhengPingLittle();
    Hero* hero = RunningStage::hero();
    // Uses this enemy's hurt at the time of the blast. With the blast at x 1000, a hero at 1149 is
    // hit and one at 1150 is not.
    if (hero && std::fabs(hero->getPositionX() - at.x) < kMelonBlastReach) hero->do_Hurt(m_fHurt * m_fSkill3, true);
}

// ------------------------------------------------------------------ behaviour

void Enemy::update(float dt) {
    if (m_pSkeleton) {
        // A hit sets this to 0.1 s; the colour is put back in the first frame after it has run
        // out.
        if (m_fRedTime > 0.f) {
            m_fRedTime -= dt;
            m_pSkeleton->setColor(kHitTint);
        } else if (m_pSkeleton->getColor() != engine::Color3B::WHITE) {
            m_pSkeleton->setColor(engine::Color3B::WHITE);
        }
    }
    if (m_fShowHp > 0.f) {
        m_fShowHp -= dt;
        setBarVisible(true);
    } else {
        setBarVisible(false);
    }
    // A timed freeze in seconds. It pauses the enemy the first time round, skips the rest of the
    // frame, and resumes the enemy when the time is up.
    if (m_nEnemyPauseCount > 0.f) {
        m_nEnemyPauseCount -= dt;
        if (isRunning() && !getm_bPauseUpdate()) pauseAEnemy(this);
        // A dying enemy is let go at once, since its removal waits for the end of the die
        // animation, which a paused skeleton would not reach.
        if (m_eCurActionState == EnemyState_Die) {
            resumeAEnemy(this);
            m_nEnemyPauseCount = -1.f;
        }
        if (m_nEnemyPauseCount <= 0.f) resumeAEnemy(this);
        return;
    }
    if (getm_bPauseUpdate()) return;
    updateTwoBoundingBox();
    UpdateDirection();
    // A dying enemy is no longer reported, so the manager gets distances just from those still
    // fighting.
    if (m_eCurActionState != EnemyState_Die) {
        if (EnemyManager* enemies = RunningStage::enemies())
            enemies->UpdateEnemyInfoToMgr(getpositionXToHero(), getPositionXToSecHero(), this);
    }
    switch (getm_nClass_Id()) {
    case 8: ai_pig(dt); break;
    case 10: ai_cavy(dt); break;
    default: ai_normal(dt); break;
    }
}

// Level with the target counts as being left of it, so the enemy faces right. The skeleton itself
// is turned at the next changeAction.
void Enemy::UpdateDirection() {
    if (!m_pTarget) return;
    if (getPositionX() > m_pTarget->getPositionX()) {
        m_eDirection = Dir_Left;
        m_fMoveDir = -1.f;
    } else {
        m_eDirection = Dir_Right;
        m_fMoveDir = 1.f;
    }
}

// One step along x. A sign of -1 moves away from the target; callers scale stepTime to run faster.
// With speed 60, 0.1 s, facing left and sign -1 the enemy moves 6 points to the right.
void Enemy::moveToNext(float stepTime, float sign) {
    // Skips a single step and clears itself.
    if (m_bStopMoveTemp) {
        m_bStopMoveTemp = false;
        return;
    }
    // Bosses ignore target and sign: they walk left until within 5 points of the stop point, then
    // go idle, which starts their attack round. The window is 10 points wide, so a step has to
    // stay below that to be sure of landing in it.
    if (isBoss()) {
        if (std::fabs(getPositionX() - m_pStopPoint.x) < kStopDistance) {
            changeAction(EnemyState_Idle, m_eDirection, true);
            return;
        }
        m_pPrePosition = getPosition();
        setPositionX(getPositionX() - m_fSpeed * stepTime);
        return;
    }
    m_pPrePosition = getPosition();
    setPositionX(getPositionX() + m_fMoveDir * (m_fSpeed * stepTime) * sign);
}

// In reach means within 5 points of the target's height, on screen, and nearer than
// m_fCanAttackDis. The target may be the wingman, despite the name.
bool Enemy::bHurtHero() {
    if (!m_pTarget) return false;
    if (std::fabs(getPositionY() - m_pTarget->getPositionY()) > kReachDy) return false;
    if (isThisInScreen()) return false;
    return getPosition().distance(m_pTarget->getPosition()) < m_fCanAttackDis;
}

void Enemy::do_walk(float dt) {
    if (bHurtHero())
        changeAction(EnemyState_Attack, m_eDirection, true);
    else
        moveToNext(dt, 1.f);
}

// Movement for the kinds without a routine of their own. In other states, fly included, the enemy
// stays put and the animation's end or a hit moves it on.
void Enemy::ai_normal(float dt) {
    switch (m_eCurActionState) {
    case EnemyState_Walk: do_walk(dt); break;
    case EnemyState_HitBack: moveToNext(dt, -1.f); break;
    default: break;
    }
}

// Kind 8 opens with a charge at three times its speed. Touching the hero hurts him and changes to
// appear, so the charge hits just once; from there it walks and attacks like the others.
void Enemy::ai_pig(float dt) {
    switch (m_eCurActionState) {
    case EnemyState_Ready: {
        m_rRedRect = GetRedRect();
        Hero* hero = RunningStage::hero();
        if (hero && m_rRedRect.intersectsRect(hero->getm_rBodyGreenRect())) {
            if (StageScene* stage = RunningStage::stage()) stage->doZhengPingLittle();
            hero->do_Hurt(m_fHurt, true);
            changeAction(EnemyState_Appear, m_eDirection, true);
        } else {
            moveToNext(3.f * dt, 1.f);
        }
        break;
    }
    case EnemyState_Walk:
        if (bHurtHero())
            changeAction(EnemyState_Attack, m_eDirection, true);
        else
            moveToNext(dt, 1.f);
        break;
    case EnemyState_HitBack: moveToNext(dt, -1.f); break;
    default: break;
    }
}

void Enemy::ai_cavy(float dt) {
    switch (m_eCurActionState) {
    case EnemyState_Ready:
        if (bHurtHero())
            changeAction(EnemyState_Appear, m_eDirection, true);
        else
            moveToNext(2.f * dt, 1.f);
        break;
    case EnemyState_Walk: do_walk(dt); break;
    case EnemyState_Attack: {
        m_rRedRect = GetRedRect();
        Hero* hero = RunningStage::hero();
        if (hero && m_rRedRect.intersectsRect(hero->getm_rBodyGreenRect())) {
            hero->do_Hurt(m_fHurt, false);
            changeAction(EnemyState_AttackBack, m_eDirection, true);
        } else {
            moveToNext(1.5f * dt, 1.f);
        }
        break;
    }
    case EnemyState_HitBack: moveToNext(dt, -1.f); break;
    case EnemyState_AttackBack: moveToNext(1.5f * dt, -1.f); break;
    default: break;
    }
}

// Called at the end of idle, so each attack of a boss is followed by one idle before the next is
// chosen.
void Enemy::bossNextAction() {
    const int kind = getm_nClass_Id();
    int state = EnemyState_Idle;
    if (kind == kFirstBossKind && !m_bSecondForm) {
        // Brings any index into 0 to 2 before it is used, a negative one too: -1 becomes 2, and 7
        // becomes 1.
        m_nAttackIndex = (m_nAttackIndex % 3 + 3) % 3;
        state = bossAttackSequenece[m_nAttackIndex];
        m_nAttackIndex = (m_nAttackIndex + 1) % 3;
    } else if (kind == kFirstBossKind) {
        m_nAttackIndex = (m_nAttackIndex % 4 + 4) % 4;
        state = bossChangedSequence[m_nAttackIndex];
        seedFromClock();
        // Draws until the index differs from the one just used, so the second form does not repeat
        // an entry.
        int draw = int(lrand48() % 4);
        while (draw == m_nAttackIndex) draw = int(lrand48() % 4);
        m_nAttackIndex = draw;
    } else {
        m_nAttackIndex = (m_nAttackIndex % 4 + 4) % 4;
        state = pigAttackSequence[m_nAttackIndex];
        m_nAttackIndex = (m_nAttackIndex + 1) % 4;
    }
    changeAction(ActionState_Enemy(state), m_eDirection, true);
}

// Swaps the first boss to its second skeleton when the first death animation ends. It stays the
// same enemy with the same kind; m_bSecondForm is what tells the forms apart.
void Enemy::changeForm() {
    if (!m_pSecSkeleton) return;
    // Set before changeAction, because changeTo_appear picks its track by it.
    m_bSecondForm = true;
    m_pSkeleton->pause();
    m_pSkeleton->clearTracks();
    // The old skeleton remains a child, and its callbacks would otherwise go on driving the state
    // of the new one.
    m_pSkeleton->setCompleteListener(nullptr);
    m_pSkeleton->setEventListener(nullptr);
    // The first form stays a child of the enemy; the enemy keeps it through the second-form
    // member's old value until the swap below, so hold it here.
    engine::skel::SkeletonNode* first = m_pSkeleton;
    first->retain();
    setm_pSkeleton(m_pSecSkeleton);
    first->release();
    bindListeners(m_pSkeleton);
    if (!m_pSkeleton->getParent()) addChild(m_pSkeleton);
    m_pSkeleton->resume();
    changeAction(EnemyState_Appear, m_eDirection, true);
    // Reads the second form's own row and fills its HP, so the bar drawn next shows it full.
    applyStats(GameWorld::shared()->setEnemyInfo(kBossSecondFormRow, this));
    if (HudLayer* hud = RunningStage::hud()) hud->ShowBossHP(float(m_nHP), float(m_nBlood), kFirstBossKind);
}

// Brings in one random enemy, placed from the middle of the visible screen.
void Enemy::do_CallEnemy() {
    HTMXTiledMap* map = RunningStage::map();
    EnemyManager* enemies = RunningStage::enemies();
    if (!map || !enemies) return;
    seedFromClock();
    const int kind = boss_call_enemy[lrand48() % 9];
    // In tenths of the screen width, to the right. Six tenths is 512.4 points, past the half width
    // of 427, so those kinds start off screen; four tenths, 341.6, is still inside.
    float offset = 0.f;
    switch (kind) {
    case 1: case 4: case 5: case 13: offset = 4.f; break;
    case 6: offset = 3.f; break;
    case 9: case 10: case 11: case 12: offset = 6.f; break;
    default: break;
    }
    engine::Vec2 at = map->getScreenMidInMap();
    at.x += offset * kTenthOfScreen;
    // Kinds 11 to 13, the ones that aim at the wingman, start on the other height line.
    at.y = kind >= 11 && kind <= 13 ? HTMXTiledMap::HERO_Y1 : HTMXTiledMap::HERO_Y;
    enemies->createAEnemy(0.f, Tools::MonsterID2String[kind], 0, at, EnemyState_Walk, 0.f, false);
}

// ------------------------------------------------------------------ damage, death, drops

bool Enemy::bCanNotHurt() const {
    switch (m_eCurActionState) {
    case EnemyState_Ready:
    case EnemyState_Appear:
    case EnemyState_Die:
    case EnemyState_HitBack:
    case EnemyState_Up:
    case EnemyState_SelfDestruct:
        return true;
    default:
        break;
    }
    if (m_bRemove) return true;
    const engine::Vec2& p = getPosition();
    return p.x < kEdgeMargin || p.x > StageScene::m_FMapWidth - kEdgeMargin || p.y > StageScene::m_FMapHeight - kEdgeMargin ||
           p.y < kEdgeMargin;
}

void Enemy::alter_m_nHP(int delta) {
    // Summed in 64 bits so a huge delta cannot wrap round, then held between 0 and full blood: 30
    // HP less 50 is 0.
    long long hp = (long long)m_nHP + delta;
    if (hp < 0) hp = 0;
    if (hp > m_nBlood) hp = m_nBlood;
    m_nHP = int(hp);
}

bool Enemy::isHpFromPass(float fraction) const {
    const float line = float(m_nBlood) * fraction;
    return float(m_nPreHP) > line && line >= float(m_nHP);
}

// The entry for damage. It may end in a refusal, a fall from fly, or lost HP with its effects on
// teaching, death, tint and bars.
void Enemy::changeToHurt(int damage, int showType, bool hitBack) {
    if (bCanNotHurt()) return;
    // Has to be saved before alter_m_nHP, or isHpFromPass would see no crossing.
    m_nPreHP = m_nHP;
    // The hit costs no HP here; it ends the flight and starts the appear animation.
    if (m_eCurActionState == EnemyState_Fly) {
        changeAction(EnemyState_Appear, m_eDirection, true);
        return;
    }
    alter_m_nHP(-damage);
    const int kind = getm_nClass_Id();
    if (kind == kFirstBossKind && m_bSecondForm && uiData::getInstance()->getCurChapterId() == 1) {
        Hero* hero = RunningStage::hero();
        // Offered at three quarters of the second form's HP in chapter 1, unless the hero already
        // drives the vehicle on offer. Since a line is crossed once per descent, it does not come
        // up with each hit.
        if (isHpFromPass(0.75f) && hero && !VehicleTraits::getTraitsByKey(hero->getm_sKey()).bossTrial) {
            StageScene* stage = RunningStage::stage();
            // Touches are held and the stage is paused before the dialogue opens, so the fight
            // stands still behind it.
            if (HudLayer* hud = RunningStage::hud()) hud->HoldTouch();
            if (stage) {
                stage->onPause();
                auto offer = [] {
                    uiManager::getInstance()->ShowTryLayer(Role_QN, kBossTrialVehicle, [] {
                        // The hero is looked up again because this runs after the trial screen,
                        // not at the moment of the hit.
                        if (Hero* h = RunningStage::hero()) h->ChangeHeroSkeleton(VehicleTraits::bossTrialKey());
                    });
                };
                // A map without the dialogue must not leave the stage paused: offer at once.
                if (!stage->ShowGameDialog("try1", offer)) offer();
            }
        } else if (isHpFromPass(0.25f) && GameWorld::shared()->getm_CurTeachIndex() == Teach_FirstKill) {
            GameWorld::shared()->setm_CurTeachIndex(Teach_Skill);
            if (HudLayer* hud = RunningStage::hud()) hud->ShowTeachLayer(Teach_Skill);
        }
    }
    // The coins are made before the state changes. From then on bCanNotHurt refuses hits, so a
    // death pays out once.
    if (m_nHP < 1) {
        setBarVisible(false);
        createProp();
        changeAction(EnemyState_Die, m_eDirection, true);
    } else if (!isBoss()) {
        // Bosses get neither tint nor knock-back, which would break off their attack round.
        m_fRedTime = kHitTintSeconds;
        if (hitBack) changeAction(EnemyState_HitBack, m_eDirection, true);
    }
    if (isBoss()) {
        if (HudLayer* hud = RunningStage::hud()) hud->ShowBossHP(float(m_nHP), float(m_nBlood), kind);
    } else if (m_eCurActionState != EnemyState_Die) {
        // Each hit restarts the two seconds; a dying enemy's bar stays hidden.
        m_fShowHp = kShowBarSeconds;
    }
    HPBar::refresh(m_pHP_green, float(m_nHP), float(m_nBlood));
    showPromptOnBody(showType, damage);
}

// A maximum of 0 means no coins at all, whatever the minimum says.
void Enemy::createProp() {
    if (m_nGoldMax == 0) return;
    const int fewest = m_nGoldMin;
    // A maximum below the minimum is lifted to it, so the divisor below is at least 1. With 2 to 5
    // the draw adds 0 to 3 to 2.
    const int most = m_nGoldMax > m_nGoldMin ? m_nGoldMax : m_nGoldMin;
    const int count = fewest + int(lrand48() % (long(most) - fewest + 1));
    PropManager* props = RunningStage::props();
    if (count < 1 || !props) return;
    const engine::Vec2& p = getPosition();
    // The coins start at half the bar's height above the enemy and are given the ground line at
    // the same x as their second point.
    props->createCoins(engine::Vec2(p.x, p.y + m_fHPHeight / 2.f), engine::Vec2(p.x, HTMXTiledMap::HERO_Y), count);
}

void Enemy::removeFromScene() {
    if (m_bRemove) return;  // one end per spawn
    // The first enemy to go after the firing lesson closes that lesson and moves teaching on one
    // step.
    if (GameWorld::shared()->getm_CurTeachIndex() == Teach_FireTaught) {
        if (HudLayer* hud = RunningStage::hud()) hud->ShowFireTeachOverDialog();
        GameWorld::shared()->setm_CurTeachIndex(Teach_FirstKill);
    }
    m_bRemove = true;
    if (HudLayer* hud = RunningStage::hud()) hud->NotifyEnemyDie();
    // The cast lets other creators, and none, pass without a notice. The pointer is still set here
    // because rebirth and clearSpawnLeftovers are what clear it.
    if (auto* wave = dynamic_cast<WaveManager*>(m_pCreater)) wave->NotifyEnemyDie(this);
    const int kind = getm_nClass_Id();
    // Kind 7 has its own sparks and explosion; kind 8 and the bosses leave without the burst. It
    // is placed by the stored green box, from the last active frame.
    if (kind != 7 && kind != 8 && kind != kFirstBossKind && kind != kSecondBossKind) {
        if (StageScene* stage = RunningStage::stage())
            stage->ShowEnemyDiePartical(engine::Vec2(m_rGreenRect.getMidX(), m_rGreenRect.getMidY()));
    }
}

// Missing sparks do not hold up the explosion: the state change below must happen, as the end of
// that animation removes the enemy.
void Enemy::RunBombEnemyDieAnimation() {
    if (engine::ParticleSystem* sparks = engine::ParticleSystem::create("particle/stars.plist")) {
        sparks->setPosition(0.f, m_fHPHeight / 2.f);
        // Free keeps particles already thrown where they are when the enemy moves.
        sparks->setPositionType(engine::ParticleSystem::PositionType::Free);
        sparks->setAutoRemoveOnFinish(true);
        sparks->setName(kSparksName);
        addChild(sparks);
    }
    changeAction(EnemyState_SelfDestruct, m_eDirection, true);
}

// For an enemy that goes back for reuse: drops the effects hanging on it by name.
void Enemy::clearSpawnLeftovers() {
    // Repeats per name until none is found, as several countdowns can hang on one enemy.
    for (const char* name : {kCountdownName, kSparksName})
        while (engine::Node* effect = getChildByName(name)) effect->removeFromParentAndCleanup(true);
    m_pCreater = nullptr;
}
