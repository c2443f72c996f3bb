/*
 * Runs a shot from its set-up to the flag that says it is spent. init stores the shot's values and
 * builds the look that the kKinds table gives its kind; update takes the motion from the same
 * table. A motion step tests bounds, walls or targets and reports either through changeState,
 * which starts an impact sequence, or through do_Die, which skips it. Both ways lead to m_bRemove,
 * and nothing here takes the shot off the map. A reused shot needs destroy and initData before
 * init, because init itself resets neither the children nor the remove flag.
 */
#include "actors/Bullet.h"

#include <cmath>

#include <climits>
#include <cstdlib>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "actors/FrameSequence.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "map/RayAlgorithm.h"
#include "level/RunningStage.h"
#include "actors/SecHero.h"
#include "actors/ShotKinds.h"
#include "shell/SoundCue.h"
#include "level/StageScene.h"
#include "shell/Tools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Animate.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TimelineAction.h"
#include "extension/advance/RemoveSelfAndClean.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kPi = 3.14159265f;

// Look, motion and impact particles of each kind (51-66).
enum class Motion { None, Normal, Tank, Pineapple, Arrow, Enemy };
enum class Look { None, ByName, Stream, Shell, Pineapple, Arrow };

// One row of the table below. Keeping look, motion and particles together means that a new kind
// needs a row here, and new code only if its look or motion is new.
struct KindInfo {
    int kind;
    Look look;
    Motion motion;
    const char* wallParticle;    // null: none
    const char* targetParticle;  // null: none
};

constexpr const char* kApple = "particle/apple.plist";
constexpr const char* kStars = "particle/stars.plist";
constexpr const char* kSpark = "particle/bullet.plist";

// The stream row has Motion::None, so update neither moves nor ends such a shot and never tests it
// against a target. The plain row is the reverse: it flies and hits but shows nothing.
constexpr KindInfo kKinds[] = {
    {shot::kPlain, Look::None, Motion::Normal, nullptr, nullptr},
    {shot::kPenshuiche, Look::Stream, Motion::None, nullptr, nullptr},
    {shot::kPikache, Look::ByName, Motion::Normal, nullptr, nullptr},
    {shot::kTanke, Look::ByName, Motion::Normal, nullptr, nullptr},
    {shot::kTuituche, Look::ByName, Motion::Normal, nullptr, nullptr},
    {shot::kJijia, Look::ByName, Motion::Normal, nullptr, nullptr},
    {shot::kTankeSpecial, Look::Shell, Motion::Tank, kApple, kApple},
    {shot::kPenshuicheSpecial, Look::Pineapple, Motion::Pineapple, nullptr, kStars},
    {shot::kWingman, Look::ByName, Motion::Normal, kSpark, kSpark},
    {shot::kWingmanSpecial, Look::Arrow, Motion::Arrow, kStars, kStars},
    {shot::kEnemy9, Look::ByName, Motion::Enemy, kStars, kStars},
    {shot::kEnemy11, Look::ByName, Motion::Enemy, kApple, kApple},
    {shot::kEnemy12, Look::ByName, Motion::Enemy, kStars, kStars},
    {shot::kBoss, Look::ByName, Motion::Enemy, nullptr, nullptr},
    {shot::kBossSpecial, Look::ByName, Motion::Enemy, kStars, kStars},
    {shot::kEnemy13, Look::ByName, Motion::Enemy, nullptr, nullptr},
};

// Returns null for a kind that is not in the table. The callers then fall back to no look, no
// motion and no particles, so an unknown kind stays where init put it.
const KindInfo* kindInfo(int kind) {
    for (const KindInfo& k : kKinds) {
        if (k.kind == kind) return &k;
    }
    return nullptr;
}

// x scale of a player's skeleton, 1 when there is none.
float facingScale(engine::skel::SkeletonNode* skeleton) {
    return skeleton ? skeleton->getScaleX() : 1.f;
}

// Wraps degrees into (-180, 180].
float wrapDegrees(float d) {
    // fmod keeps the sign of its input, which is why both ends need a correction. For a goal of
    // -170 and a rotation of 180 the difference is -350, which becomes 10: a short turn forward
    // instead of almost a full circle back.
    d = std::fmod(d, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

// The frame-by-frame bursts of the in-level sheet: the rocket's explosion, the exit flash, the
// coin burst and the blood.
constexpr FrameSequence::Pattern kRocketBurst = {"RPGBAO0%i.png", 1, 5, 0.1f};
constexpr FrameSequence::Pattern kExitFlash = {"fireout_0%i.png", 1, 5, 0.1f};
constexpr FrameSequence::Pattern kCoinBurst = {"jinbi_zdz0%i.png", 1, 4, 0.15f};
constexpr FrameSequence::Pattern kBlood = {"blood2_0%i.png", 1, 4, 0.15f};
constexpr float kRocketBurstScale = 1.4f;
const engine::Vec2 kRocketBurstPos(0.f, 20.f);
constexpr const char* kRocketRing = "HUAN.png";
constexpr float kRocketHurtDelay = 0.1f;  // seconds from the burst to its damage
constexpr const char* kExitFlashFirst = "fireout_04.png";

// The flight step both kinds of shot share: leaving the window ends the shot, else it moves and
// a wall stops it. True while the shot still flies and may hit something this frame.
bool flyStep(Bullet& shot, float dt) {
    // This test reads the position the last step left, so a shot that crosses the margin ends one
    // step later. do_Die only raises the flag: there is no "die" animation and no particle.
    if (shot.isGoOut()) {
        shot.do_Die();
        return false;
    }
    shot.addChangePos(dt);
    if (shot.isHitWall()) {
        shot.changeState(BulletState_HitWall);
        return false;
    }
    return true;
}

}  // namespace

Bullet* Bullet::create(int kind, engine::Vec2 pos, float rotate, float sleeptime, float speed,
                       float damage, std::string name, int showHurtType,
                       std::function<void()> onHit) {
    Bullet* b = new Bullet();
    if (b->init(kind, pos, rotate, sleeptime, speed, damage, std::move(name), showHurtType,
                std::move(onHit))) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

Bullet::Bullet() { initData(); }

Bullet::~Bullet() { m_tHitCallBack = nullptr; }

void Bullet::onExit() { ActionSprite::onExit(); }

void Bullet::initData() {
    // The exit flash mirrors the shot; a pooled shot starts upright again.
    setScale(1.f);
    // The look pointers are only forgotten here; the child nodes and running actions stay. destroy
    // has to run first on a used shot, or its old look would remain a child that no member points
    // to. m_nIndex is left alone, so the shot keeps its place in the pool.
    m_pBulletAni = nullptr;
    m_pBulletAction = nullptr;
    m_pBulletSprite = nullptr;
    m_pStreak = nullptr;
    m_bRemove = false;
    m_eCurActionState = BulletState_Fly;
    m_fSleeptime = 0.f;
    m_nLifeLength = 0;
    m_fHasMoveLengthToUseStreak = 0.f;
    m_fRadiansSin = 0.f;
    m_fRadiansCos = 0.f;
    m_tHitCallBack = nullptr;
}

bool Bullet::init(int kind, engine::Vec2 pos, float rotate, float sleeptime, float speed,
                  float damage, std::string name, int showHurtType, std::function<void()> onHit) {
    if (!ActionSprite::init()) return false;

    m_pInitPos = pos;
    setm_nClass_Id(kind);
    m_fRotate = rotate;
    m_fRadiansSin = std::sin(rotate);
    m_fRadiansCos = std::cos(rotate);
    m_fSleeptime = sleeptime;
    m_fSpeed = speed;
    m_fHurtToHero = damage;
    m_nShowHurtType = showHurtType;
    m_tHitCallBack = std::move(onHit);
    // Velocity at launch, in points per second. Only the lobbed shell moves by these two, changing
    // the vertical one as it falls; the straight motions use m_fSpeed with the stored sine and
    // cosine.
    m_fSpeedX = std::cos(rotate) * speed;
    m_fSpeedY = std::sin(rotate) * speed;

    // The look comes after the fields above, and it may change more than the picture: the
    // pineapple and the arrow also set the waiting state, their own rotation and a launch action.
    const KindInfo* info = kindInfo(kind);
    switch (info ? info->look : Look::None) {
    case Look::ByName: initNormalBullet(name); break;
    case Look::Stream: InitBulletPenshuiche(); break;
    case Look::Shell: initTankeSpecial(); break;
    case Look::Pineapple: initPenshuicheSpecial(); break;
    case Look::Arrow: initFeijiSpecial(); break;
    case Look::None: break;
    }
    // A kind without a look (51, or one outside 51-66) flies without one.
    if (m_pBulletAni) {
        addChild(m_pBulletAni);
    } else {
        engine::log("Bullet: kind %d has no look", kind);
    }

    // Headings count counter-clockwise in radians and node rotation clockwise in degrees, hence
    // the minus: straight up, a heading of pi/2, gives about -90.
    m_fRotateDegree = -(m_fRotate * kDegreesPerRadian);
    // These two kinds have just been turned to their launch pose by their look function. They
    // reach m_fRotateDegree later, the pineapple by an action and the arrow in aiSpecialFeiji.
    if (kind != shot::kPenshuicheSpecial && kind != shot::kWingmanSpecial) setRotation(m_fRotateDegree);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(m_pInitPos);
    return true;
}

// ------------------------------------------------------------------ looks

bool Bullet::initLayoutLook(const std::string& file, bool withTimeline) {
    engine::Node* node = engine::LayoutReader::createNode(file);
    if (!node) {
        engine::log("Bullet: layout %s did not load", file.c_str());
        return false;
    }
    m_pBulletAni = node;
    if (!withTimeline) return true;
    engine::TimelineAction* timeline = engine::LayoutReader::createTimeline(file);
    // A look without a timeline still counts as loaded. Such a shot has no frame events, and its
    // impacts end at once because there is no "die" to wait for.
    if (!timeline) {
        engine::log("Bullet: layout %s has no timeline", file.c_str());
        return true;
    }
    m_pBulletAction = timeline;
    // The callback holds a plain `this`. That works because the timeline runs on the look, which
    // is a child of the shot and is removed with cleanup in destroy.
    timeline->setFrameEventCallback(
        [this](const engine::FrameEvent& event) { onFrameEvent(event.name); });
    // "fly" repeats until an impact plays "die" on the same timeline.
    timeline->play("fly", true);
    node->runAction(timeline);
    return true;
}

void Bullet::initNormalBullet(const std::string& name) {
    initLayoutLook("bullets/" + name + ".csb", true);
}

// With the free position type, particles already emitted stay where they are while the shot flies
// on, which leaves a trail. A look without a "Particle_1" child, or with another node type under
// that name, is left unchanged because the cast gives null.
void Bullet::setFreeParticle() {
    if (!m_pBulletAni) return;
    if (auto* p = dynamic_cast<engine::ParticleSystem*>(m_pBulletAni->getChildByName("Particle_1")))
        p->setPositionType(engine::ParticleSystem::PositionType::Free);
}

void Bullet::initTankeSpecial() {
    initLayoutLook("bullets/bullet_teshu_3apple.csb", true);
    setFreeParticle();
}

void Bullet::initPenshuicheSpecial() {
    // aiBullet_normal steps a shot only in the flying state, so until the launch ends the actions
    // alone move this one. Without the waiting state both would change its position in the same
    // frame.
    setm_eCurActionState(BulletState_Wait);
    initLayoutLook("bullets/bullet_teshu_2boluo.csb", true);
    setFreeParticle();
    Hero* hero = RunningStage::hero();
    bool facingRight = facingScale(hero ? hero->getm_pSkeleton() : nullptr) == 1.f;
    // The picture points along the hop: -45 is up and to the right, matching the move by (60, 60),
    // and -135 is up and to the left, matching (-60, 60). With no hero or no skeleton the scale
    // counts as 1, so the shot goes right.
    setRotation(facingRight ? -45.f : -135.f);
    runAction(engine::Sequence::create(
        engine::MoveBy::create(0.5f, engine::Vec2(facingRight ? 60.f : -60.f, 60.f)),
        engine::CallFunc::create([this]() { PenshuicheSpecial(); })));
}

// Second half of the launch: wait, turn to the heading, then fly. With a sleep time of 0.2 s the
// flight begins 0.5 + 0.2 + 0.5 = 1.2 s after the launch starts. m_fRotateDegree is set by init
// after the look is built, but this runs only when the hop is over, so the value is ready.
void Bullet::PenshuicheSpecial() {
    runAction(engine::Sequence::create(
        engine::DelayTime::create(m_fSleeptime), engine::RotateTo::create(0.5f, m_fRotateDegree),
        engine::CallFunc::create([this]() { setm_eCurActionState(BulletState_Fly); })));
}

void Bullet::initFeijiSpecial() {
    setm_eCurActionState(BulletState_Wait);
    initLayoutLook("bullets/bullet_teshu_1yumi.csb", true);
    setFreeParticle();
    SecHero* wingman = RunningStage::wingman();
    // The arrow starts level, pointing the way the second hero faces, and keeps that pose during
    // its drop of 55 points. It turns toward its heading only once it flies.
    setRotation(facingScale(wingman ? wingman->getm_pSkeleton() : nullptr) != 1.f ? 180.f : 0.f);
    runAction(engine::Sequence::create(
        engine::MoveBy::create(0.5f, engine::Vec2(0.f, -55.f)),
        engine::CallFunc::create([this]() { setm_eCurActionState(BulletState_Fly); })));
}

void Bullet::InitBulletPenshuiche() {
    initLayoutLook("bullets/bullet_qn_penshuiche.csb", false);
}

// ------------------------------------------------------------------ motion

void Bullet::update(float dt) {
    const KindInfo* info = kindInfo(m_nClass_Id);
    // The pineapple shares the normal step because its difference lies entirely in the launch,
    // which the waiting state holds back.
    switch (info ? info->motion : Motion::None) {
    case Motion::Normal:
    case Motion::Pineapple:
        aiBullet_normal(dt);
        break;
    case Motion::Tank: aiSpecialTanke(dt); break;
    case Motion::Arrow: aiSpecialFeiji(dt); break;
    case Motion::Enemy: aiBullet_enemy(dt); break;
    case Motion::None: break;
    }
}

// Uses the sine and cosine stored earlier, so changing m_fRotate alone does not bend the path.
// With heading 0, speed 600 and a frame of 1/60 s the shot moves 10 points to the right.
void Bullet::addChangePos(float dt) {
    setPosition(getPositionX() + m_fRadiansCos * m_fSpeed * dt,
                getPositionY() + m_fRadiansSin * m_fSpeed * dt);
}

bool Bullet::isGoOut() {
    HTMXTiledMap* map = RunningStage::map();
    // Without a map there is nothing to fly over, so the shot counts as outside and its step ends
    // it. With one, the map position is first turned into a screen position, because the limits
    // belong to the window and not to the map.
    if (!map) return true;
    engine::Vec2 s = map->getScreenPosFromMapPos(getPosition());
    return s.x < kOutMinX || s.x > kOutMaxX || s.y < kOutMinY || s.y > kOutMaxY;
}

bool Bullet::isHitWall() {
    HTMXTiledMap* map = RunningStage::map();
    return map && map->isPointInCollides_Bullet(getPosition(), true);
}

void Bullet::aiBullet_normal(float dt) {
    if (m_eCurActionState == BulletState_Fly) doBullet_normal(dt);
}

void Bullet::aiBullet_enemy(float dt) {
    if (m_eCurActionState == BulletState_Fly) doBullet_enemy(dt);
}

void Bullet::doBullet_normal(float dt) {
    if (!flyStep(*this, dt)) return;
    EnemyManager* enemies = RunningStage::enemies();
    engine::Array* list = enemies ? enemies->getm_pEnemys() : nullptr;
    if (!list) return;
    // Index walk re-reading the count: a hit may kill and remove the enemy.
    for (std::size_t i = 0; i < list->count(); ++i) {
        auto* enemy = list->at<Enemy>(i);
        // The state test limits a shot to one enemy: after the first hit the state is
        // BulletState_HitTarget and the remaining enemies are passed over, even where their
        // rectangles overlap.
        if (enemy->bCanNotHurt() || m_eCurActionState == BulletState_HitTarget) continue;
        if (!enemy->getm_rGreenRect().containsPoint(getPosition())) continue;
        // The cast drops the fraction, so a damage of 12.9 hurts by 12.
        enemy->changeToHurt(int(m_fHurtToHero), m_nShowHurtType, false);
        changeState(BulletState_HitTarget);
        // Calling an empty std::function throws, so shots fired without a callback need this test.
        if (m_tHitCallBack) m_tHitCallBack();
    }
}

void Bullet::doBullet_enemy(float dt) {
    if (!flyStep(*this, dt)) return;
    Hero* hero = RunningStage::hero();
    SecHero* wingman = RunningStage::wingman();
    // The hero is tested first and the second hero only if he was missed, so a shot that lies
    // inside both bodies hurts just one of them.
    if (hero && hero->getm_rBodyGreenRect().containsPoint(getPosition())) {
        hero->do_Hurt(m_fHurtToHero, false);
    } else if (wingman && wingman->getm_rBodyGreenRect().containsPoint(getPosition())) {
        wingman->do_Hurt(m_fHurtToHero, false);
    } else {
        return;
    }
    changeState(BulletState_HitTarget);
}

void Bullet::aiSpecialTanke(float dt) {
    // Once the shell has struck a wall it must rest while its impact plays. Otherwise gravity
    // would go on pulling it, and each further frame inside the wall would start the impact again.
    if (m_eCurActionState == BulletState_HitWall) return;
    // Gravity changes the velocity first, then the velocity moves the shell. A shell launched with
    // a vertical speed of 300 stops rising after 300 / 600 = 0.5 s. The picture is turned along
    // the new velocity, so its nose dips as it falls. This step tests no enemies; see "hurt_200"
    // in onFrameEvent for area damage.
    m_fSpeedY -= kShellGravity * dt;
    m_fRotate = std::atan2(m_fSpeedY, m_fSpeedX);
    setRotation(-(m_fRotate * kDegreesPerRadian));
    setPosition(getPositionX() + m_fSpeedX * dt, getPositionY() + m_fSpeedY * dt);
    if (isHitWall()) {
        changeState(BulletState_HitWall);
        return;
    }
    // No collider stops a shell that falls below the map or leaves it sideways: it is spent
    // there instead of falling for the rest of the level.
    if (getPositionY() < 0.f || getPositionX() < 0.f || getPositionX() > StageScene::m_FMapWidth)
        do_Die();
}

void Bullet::aiSpecialFeiji(float dt) {
    if (m_eCurActionState != BulletState_Fly) return;
    float a = getRotation();
    // The short way round: a raw difference beyond 180 degrees would turn the arrow the long way.
    float d = wrapDegrees(m_fRotateDegree - a);
    // The arrow turns at 120 degrees a second, which is 2 degrees a frame at 60 frames a second,
    // so a half turn takes about 1.5 s. With less than 3 degrees left it takes the goal angle
    // directly instead of swinging past it, and within 1 degree it counts as aligned.
    if (std::fabs(d) > 1.f) {
        if (std::fabs(d) < 3.f) a = m_fRotateDegree;
        else a = a + (d > 0.f ? 1.f : -1.f) * 120.f * dt;
        setRotation(a);
        m_fRadiansSin = std::sin(m_fRotate);
        m_fRadiansCos = std::cos(m_fRotate);
        m_fRotate = -(a * kPi / 180.f);
    }
    // The arrow flies and can hit while it is still turning.
    doBullet_normal(dt);
}

// ------------------------------------------------------------------ rockets and the turret shell

void Bullet::steerToGoal() {
    const engine::Vec2 d = m_pWillGoToPos - getPosition();
    // For a goal straight above, atan2 gives 90 degrees and the wanted rotation is -90. At 11
    // degrees a frame a rocket that points right needs nine frames to get there.
    const float wanted = -(std::atan2(d.y, d.x) * kDegreesPerRadian);
    const float rotation = Tools::getNextTendDegreesCurToWill_180(getRotation(), wanted, kRocketTurnDegrees);
    setRotation(rotation);
    // The move follows the rotation just reached and not the direction to the goal, which is what
    // makes the rocket fly in a curve.
    const float heading = -rotation * kPi / 180.f;
    // Points a frame: the rockets' speed is not scaled by dt.
    setPosition(getPositionX() + std::cos(heading) * m_fSpeed, getPositionY() + std::sin(heading) * m_fSpeed);
}

void Bullet::aiBullet_huojianTong(float /*dt*/) {
    if (m_eCurActionState == BulletState_Fly) doBullet_huojiantong2();
}

bool Bullet::steerAndFly() {
    steerToGoal();
    // Here the move comes before the window test, so a rocket that leaves ends in the same frame,
    // without a burst.
    if (isGoOut()) {
        do_Die();
        return false;
    }
    if (isHitWall()) {
        changeState(BulletState_Explode);
        return false;
    }
    return true;
}

void Bullet::doBullet_huojiantong2() {
    if (!steerAndFly()) return;
    EnemyManager* enemies = RunningStage::enemies();
    engine::Array* list = enemies ? enemies->getm_pEnemys() : nullptr;
    // The loop ends as soon as the rocket explodes, since a second changeState would clear the
    // children again and start another burst.
    for (std::size_t i = 0; list && i < list->count() && m_eCurActionState != BulletState_Explode; ++i) {
        auto* enemy = list->at<Enemy>(i);
        if (!enemy->bCanNotHurt() && enemy->getm_rGreenRect().containsPoint(getPosition()))
            changeState(BulletState_Explode);
    }
    if (m_eCurActionState != BulletState_Fly) return;
    // A goal that has been reached must be replaced, or the rocket would keep turning back to it.
    // The random draw also refreshes a goal still far away, on average every 30 frames, so the
    // rocket can follow enemies that move.
    const engine::Vec2 d = m_pWillGoToPos - getPosition();
    if (std::fabs(d.x) <= kRocketGoalReach && std::fabs(d.y) <= kRocketGoalReach)
        findEnemy();
    else if (lrand48() % 30 == 0)
        findEnemy();
}

void Bullet::findEnemy() {
    engine::Vec2 enemy;
    bool blocked = false;
    EnemyManager* enemies = RunningStage::enemies();
    if (enemies && enemies->getNearestEnemyOfPoint(getPosition(), enemy, kRocketSearchRange, blocked)) {
        RayAlgorithm ray(RunningStage::map());
        ray.findPath(getPosition(), enemy, m_pWillGoToPos, 1, 60);
        return;
    }
    // With no enemy in range the goal is put about two billion points ahead along the present
    // rotation. The rocket therefore flies straight on, and only the random draw in
    // doBullet_huojiantong2 leads to another search.
    const float heading = -getRotation() * kPi / 180.f;
    const float far = static_cast<float>(INT_MAX);
    m_pWillGoToPos = getPosition() + engine::Vec2(std::cos(heading) * far, std::sin(heading) * far);
}

void Bullet::doBullet_huojiantong() {
    if (isGoOut()) {
        do_Die();
        return;
    }
    // An x of 0 stands for "no earlier position", so the first call only records where the rocket
    // is. Later calls take the direction from the last move: a move of (10, 10) gives 45 degrees,
    // so the rocket is turned to -45 and its tagged child to 45, and the two cancel out.
    if (m_pPrePos.x != 0.f) {
        const engine::Vec2 move = getPosition() - m_pPrePos;
        const float degrees = std::atan2(move.y, move.x) * kDegreesPerRadian;
        setRotation(-degrees);
        if (engine::Node* level = getChildByTag(100)) level->setRotation(degrees);
    }
    m_pPrePos = getPosition();
    if (isHitWall()) {
        changeState(BulletState_Explode);
        return;
    }
    EnemyManager* enemies = RunningStage::enemies();
    engine::Array* list = enemies ? enemies->getm_pEnemys() : nullptr;
    for (std::size_t i = 0; list && i < list->count(); ++i) {
        if (list->at<Enemy>(i)->getm_rGreenRect().containsPoint(getPosition())) {
            changeState(BulletState_Explode);
            return;
        }
    }
}

void Bullet::aiBullet_bosshuojian(float /*dt*/) {
    if (m_eCurActionState == BulletState_Fly) doBullet_bosshuojian();
}

void Bullet::doBullet_bosshuojian() {
    if (!steerAndFly()) return;
    // The goal lies in the middle of the square: for a goal at (100, 50) the burst starts between
    // 90 and 110 across and between 40 and 60 up.
    const float half = kBossGoalSquare / 2.f;
    const engine::Rect goal(m_pWillGoToPos.x - half, m_pWillGoToPos.y - half, kBossGoalSquare, kBossGoalSquare);
    if (goal.containsPoint(getPosition())) changeState(BulletState_BossExplode);
}

// Reads m_fRotate and m_pInitPos, so both must be set before the call. A null picture is allowed
// and leaves the shell without one.
void Bullet::initBullet_paota() {
    if (m_pBulletSprite) addChild(m_pBulletSprite);
    m_fRotateDegree = -(m_fRotate * kDegreesPerRadian);
    setRotation(m_fRotateDegree);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(m_pInitPos);
}

void Bullet::aiBullet_paota(float /*dt*/) {
    if (m_eCurActionState == BulletState_Fly) doPtBullet_normal();
}

void Bullet::doPtBullet_normal() {
    // The gain is per call and not scaled by time: from 5 to 8 takes about 30 frames. Only the
    // stored speed changes here; the position does not.
    if (m_fSpeed < kShellTopSpeed) m_fSpeed += kShellSpeedUp;
    if (isGoOut()) {
        do_Die();
        return;
    }
    if (isHitWall()) {
        changeState(BulletState_HitWall);
        return;
    }
    Hero* hero = RunningStage::hero();
    if (hero && hero->getm_rBodyGreenRect().containsPoint(getPosition())) {
        hero->do_Hurt(m_fHurtToHero, false);
        changeState(BulletState_HitTarget);
    }
}

void Bullet::do_bulletPijiupingCallback() {
    // This stops the actions of the shot node only. The timeline runs on the look, so "die" can
    // still play in the state change below.
    stopAllActions();
    if (m_pBulletSprite) m_pBulletSprite->setVisible(false);
    changeState(BulletState_HitTarget);
}

// ------------------------------------------------------------------ impacts

void Bullet::changeState(ActionState_Bullet state) {
    // The state is stored before the sequence starts, so the motion steps that test for the flying
    // state stop from the next frame on.
    setm_eCurActionState(state);
    switch (state) {
    case BulletState_HitWall:
        runBulletAction_HitWallNormal();
        break;
    case BulletState_HitTarget:
        runBulletAction_die();
        break;
    case BulletState_Explode:
        // The look and its timeline go away with the children, so both pointers must be cleared.
        // The burst adds new children and has to come after the removal, or it would be removed as
        // well.
        removeAllChildrenWithCleanup(true);
        m_pBulletAni = nullptr;
        m_pBulletAction = nullptr;
        runBulletAction_baozha();
        break;
    case BulletState_OutFlash:
    case BulletState_BossExplode:
        if (state == BulletState_OutFlash)
            runBulletAction_outNormal();
        else
            runBulletAction_Bosshuojian();
        if (m_pBulletSprite) m_pBulletSprite->setVisible(false);
        if (m_pStreak) m_pStreak->setVisible(false);
        break;
    default:
        break;
    }
}

void Bullet::raiseOnMap() {
    if (engine::Node* parent = getParent()) parent->reorderChild(this, kImpactZ);
}

void Bullet::runBulletAction_HitWallNormal() {
    setRotation(0.f);
    // A shot that hit a wall is spent as one that hit a target: removed when its "die" ends,
    // instead of staying in the live list, hidden, to the end of the level.
    auto spent = [this]() {
        if (m_pBulletAni) m_pBulletAni->setVisible(false);
        BulletDieCallBack();
    };
    // The callback is set before play, and play reports whether "die" could start. If it could
    // not, the shot is spent at once.
    if (m_pBulletAction) m_pBulletAction->setLastFrameCallback(spent);
    // A look without a "die" animation has nothing to wait for.
    if (!m_pBulletAction || !m_pBulletAction->play("die", false)) spent();
    // `spent` only hides the look and raises a flag, so the shot still exists here even when it
    // has already run.
    raiseOnMap();
    if (const char* p = wallParticle()) addPartical(p);
}

void Bullet::runBulletAction_die() {
    // Unlike a wall hit, this keeps the shot's rotation and does not hide the look at the end.
    if (m_pBulletAction) m_pBulletAction->setLastFrameCallback([this]() { BulletDieCallBack(); });
    if (!m_pBulletAction || !m_pBulletAction->play("die", false)) BulletDieCallBack();
    raiseOnMap();
    if (const char* p = targetParticle()) addPartical(p);
}

void Bullet::BulletDieCallBack() { setm_bRemove(true); }

// The bursts below end with the shot spent, as an impact does: left in the live list, an
// exploded rocket or a flash would stay on the map to the end of the level.

void Bullet::addRocketBurst(std::function<void()> onBurst) {
    if (engine::Sprite* burst =
            FrameSequence::createPlaying(kRocketBurst, false)) {
        burst->setScale(kRocketBurstScale);
        burst->setPosition(kRocketBurstPos);
        addChild(burst);
    }
    if (engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName(kRocketRing)) {
        ring->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, 2.f),
            engine::Spawn::create(engine::ScaleTo::create(0.1f, 1.95f), engine::FadeOut::create(0.1f))));
        addChild(ring, -1);
    }
    // The timing runs on the shot itself and not on the pictures, so the damage and the end come
    // even if a sprite could not be made. If the burst lasts 0.5 s, onBurst runs at 0.1 s and the
    // shot is spent 0.4 s later.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRocketHurtDelay), engine::CallFunc::create(onBurst),
                                       engine::DelayTime::create(kRocketBurst.seconds() - kRocketHurtDelay),
                                       engine::CallFunc::create([this]() { BulletDieCallBack(); })));
}

void Bullet::runBulletAction_baozha() {
    // The burst sits 20 points above the shot's origin in the shot's own coordinates; without this
    // reset it would be tilted and shifted along with the rocket.
    setRotation(0.f);
    addRocketBurst([this]() { huojiantongHurtCallBack(); });
}

void Bullet::runBulletAction_Bosshuojian() {
    addRocketBurst([this]() {
        // The enemy manager and the position are read when the damage falls due, 0.1 s into the
        // burst, not when it starts.
        if (EnemyManager* enemies = RunningStage::enemies()) enemies->hurtHero_from_rpg(getPosition(), int(kBossBurstRadius));
    });
}

void Bullet::runBulletAction_outNormal() {
    if (engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(kExitFlashFirst)) {
        flash->setAnchorPoint(engine::Vec2(1.f, 0.5f));
        flash->setFlippedX(true);
        if (engine::Animate* frames = FrameSequence::createAnimate(kExitFlash)) flash->runAction(frames);
        addChild(flash);
    }
    // fabs makes the result negative whatever the sign was, so a second call does not flip the
    // shot back: 1 becomes -1 and -1 stays -1. initData restores the scale to 1.
    setScaleY(-std::fabs(getScaleY()));
    if (engine::Node* parent = getParent()) parent->reorderChild(this, INT_MAX);
    // The shot ends after the flash's length even when the flash sprite could not be made.
    runAction(engine::Sequence::create(engine::DelayTime::create(kExitFlash.seconds()),
                                       engine::CallFunc::create([this]() { BulletDieCallBack(); })));
}

// Played once, then gone: a finished burst does not hang on its last frame.
void Bullet::runBulletAction_bood1() {
    if (engine::Sprite* coins = FrameSequence::createPlayingOnce(kCoinBurst)) addChild(coins);
}

void Bullet::runBulletAction_bood2() {
    if (engine::Sprite* blood = FrameSequence::createPlayingOnce(kBlood)) {
        blood->setAnchorPoint(engine::Vec2(0.2f, 0.5f));
        addChild(blood);
    }
}

// Null covers both a kind without a wall particle and an unknown kind; the caller then adds
// nothing.
const char* Bullet::wallParticle() const {
    const KindInfo* info = kindInfo(m_nClass_Id);
    return info ? info->wallParticle : nullptr;
}

const char* Bullet::targetParticle() const {
    const KindInfo* info = kindInfo(m_nClass_Id);
    return info ? info->targetParticle : nullptr;
}

void Bullet::addPartical(const std::string& plist) {
    engine::ParticleSystem* p = engine::ParticleSystem::create(plist);
    if (!p) return;
    p->setPosition(engine::Vec2());
    p->setPositionType(engine::ParticleSystem::PositionType::Free);
    p->setAutoRemoveOnFinish(true);
    addChild(p, 3);
}

void Bullet::onFrameEvent(const std::string& eventName) {
    // Does area damage around the shot's present position with a range of 200, cutting the damage
    // to a whole number. The number shown is fixed to the first bear's type, whatever
    // m_nShowHurtType holds. Other names are played if they are sound cues and ignored if not.
    if (eventName == "hurt_200") {
        if (EnemyManager* enemies = RunningStage::enemies())
            enemies->hurtEnemy_from_rpg(getPosition(), 200, int(m_fHurtToHero), kPromptDamageFirstBear);
    } else if (!eventName.empty() && SoundCue::isSoundCue(eventName)) {
        SoundCue::play(eventName);
    }
}

void Bullet::destroy() {
    removeAllChildrenWithCleanup(true);
    // A launch action still pending holds a callback that sets the state to flying. If it were
    // left running, it could fire after the shot had been set up again. The state, the remove flag
    // and the hit callback are not touched here; initData resets those.
    stopAllActions();
    m_pBulletAni = nullptr;
    m_pBulletAction = nullptr;
}
