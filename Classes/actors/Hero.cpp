/*
 * Runs the player's vehicle as a state machine whose states start skeleton animations, and lets
 * those animations drive combat. changeAction() makes the state changes; skeleton events then fire
 * shots or strike enemies, and the completion callback picks the next state from the HUD's flags.
 * update() turns the aim, refreshes the hit rectangles, moves the hero and picks a target, in that
 * order. Level objects are fetched from RunningStage at each use and checked for null. Vehicle
 * differences come from VehicleTraits by m_sKey, so that key has to match the loaded skeleton.
 */
#include "actors/Hero.h"

#include <cmath>
#include <cstdlib>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/GameEventManager.h"
#include "shell/GameWorld.h"
#include "actors/HPBar.h"
#include "map/HTMXTiledMap.h"
#include "shell/HeroTableRow.h"
#include "level/HudLayer.h"
#include "level/MissionManager.h"
#include "shell/MusicHelper.h"
#include "level/RunningStage.h"
#include "actors/SecHero.h"
#include "actors/ShotKinds.h"
#include "shell/SoundCue.h"
#include "level/StageScene.h"
#include "level/Test.h"
#include "shell/Tools.h"
#include "actors/VehicleTraits.h"
#include "actors/WeaponManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TimelineAction.h"
#include "extension/animation/KestSpriteNode.h"
#include "profile/uiData.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = kPi / 2.f;

constexpr const char* kStreamSound = "zhanche_gun.mp3";
constexpr const char* kAimBoneName = "rbone";

// Screen band the hero keeps to, points (exclusive on both sides).
constexpr float kScreenMinX = 100.f;
constexpr float kScreenMaxX = 754.f;
// The hero keeps this far from the map's edges, points.
constexpr float kMapMargin = 20.f;

// Shot speeds, launch angles and damage factors. The factors multiply a fresh getHurt() roll: 3
// for specials, 5 for the skill.
constexpr float kNormalShotSpeed = 1000.f;
constexpr float kShellSpeed = 400.f;
// 45 degrees; the left angle is 135 degrees, its mirror image.
constexpr float kShellRightRadians = 0.785398f;
constexpr float kShellLeftRadians = 2.35619f;
constexpr float kSpecialFactor = 3.f;
constexpr float kSkillFactor = 5.f;

// Animation entered with each action (track 0). Null: the running animation goes on.
struct StateAnimation {
    const char* name;
    bool loop;
};
// Indexed directly by the state's number, so an entry must stay at its state's position and a new
// state needs a row here, or startStateAnimation() does nothing for it.
constexpr StateAnimation kStateAnimations[] = {
    {"idle", true},                  // 0 stand
    {"walk_forward", true},          // 1 walk
    {"stand_attack", true},          // 2 stand-fire
    {"walk_forward_attack", true},   // 3 walk-fire
    {"hurt", false},                 // 4 hurt
    {nullptr, false},                // 5 die
    {"stand_attack", false},         // 6 fire
    {"special_attack", false},       // 7 special (none for the pickup)
    {"skill", false},                // 8 skill (with the dash)
    {"appear", false},               // 9 appear
    {"walk_back", true},             // 10 back
    {"walk_back_attack", true},      // 11 back-fire
    {nullptr, false},                // 12
    {nullptr, false},                // 13
    {nullptr, false},                // 14
    {"idle", true},                  // 15 as stand
};

}  // namespace

Hero* Hero::create(std::string key) {
    return engine::createAutoreleased<Hero>(key);
}

Hero::Hero() = default;

Hero::~Hero() {
    // The listeners set in init() capture a bare this, so the tracks are cleared while the hero's
    // members still exist.
    if (m_pSkeleton) m_pSkeleton->clearTracks();
    engine::safeRelease(m_pSkeleton);
    engine::safeRelease(m_pInvincibleSprite);
    engine::safeRelease(m_pBodyAnim);
    engine::safeRelease(m_pGunAnim);
}

// These four setters retain, and the destructor's releases balance them. Assigning the fields
// directly would upset the reference counts.
void Hero::setm_pBodyAnim(KestSpriteNode* v) { engine::assignRetained(m_pBodyAnim, v); }
void Hero::setm_pGunAnim(KestSpriteNode* v) { engine::assignRetained(m_pGunAnim, v); }
void Hero::setm_pInvincibleSprite(engine::Sprite* v) { engine::assignRetained(m_pInvincibleSprite, v); }
void Hero::setm_pSkeleton(engine::skel::SkeletonNode* v) { engine::assignRetained(m_pSkeleton, v); }

// ------------------------------------------------------------------ creation and stats

bool Hero::init(std::string key) {
    if (!ActionSprite::init()) return false;

    float scale = 1.f;
    const auto& table = GameWorld::shared()->m_HeroInfo;
    auto row = table.find(key);
    // An unknown key does not stop the creation: the hero goes on with scale 1.
    if (row == table.end()) {
        engine::log("Hero: no hero-table row [%s]; scale 1 and zero stats", key.c_str());
    } else {
        // The table holds percent: 85 becomes 0.85.
        scale = herotable::tableValue(row->second, "scale") / 100.f;
    }

    // On a second init() the retaining setter also lets go of the skeleton held before.
    setm_pSkeleton(engine::skel::SkeletonNode::create("skeleton/" + key + ".json",
                                                "skeleton/" + key + ".atlas", scale));
    if (m_pSkeleton) {
        m_pSkeleton->setAnimation(0, "walk_forward", true);
        addChild(m_pSkeleton);
    } else {
        engine::log("Hero: no skeleton for [%s]; the hero has no look", key.c_str());
    }

    // Must come before initHPRect(), which draws the bar from the HP and maximum read here.
    initHeroProperties(key);

    // Pointers into a previous skeleton (the trial swap runs init again) must not survive it.
    m_pAimBone = nullptr;
    m_pAimBoneData = nullptr;
    m_fTargetRotation = m_fCurRotation = m_fStartRotation = 0.f;
    if (m_pSkeleton) {
        if (engine::skel::Bone* bone = m_pSkeleton->findBone(kAimBoneName)) {
            m_pAimBone = bone;
            m_pAimBoneData = bone->getData();
            // The angle the bone has at load becomes the rest angle that resetBones() returns to.
            m_fTargetRotation = m_fCurRotation = m_fStartRotation = bone->getRotation();
        }
        m_pSkeleton->setCompleteListener(
            [this](int track, int loopCount) { SkeletonAniCompleteListener(track, loopCount); });
        m_pSkeleton->setEndListener([this](int track) { SkeletonAniEndListener(track); });
        m_pSkeleton->setEventListener([this](int track, const engine::skel::SkeletonEvent& event) {
            SkeletonAniEventListener(track, event);
        });
    }

    // Gives the first hit a starting time to be measured from in bulletHitEnemyCallback().
    m_LastHitTime = engine::Clock::now();
    initHPRect();
    initAllHeroState();
    return true;
}

void Hero::initHeroProperties(std::string key) {
    herotable::readHeroProperties(*this, key, Test::QN, uiData::getInstance()->m_RoleInfo);
}

void Hero::initHPRect() {
    // The tag is how ChangeHeroSkeleton() finds this bar again to take it down before a new one is
    // built.
    HPBar::attach(*this, "hp.png", 1, kHPBarTag, "Hero");
    refreshHPBar();
}

void Hero::refreshHPBar() { HPBar::refresh(m_pHP_green, m_fHP, m_fMaxHP); }

void Hero::initAllHeroState() {
    // A negative time marks a state as not running; updateHeroState() leaves such entries alone.
    for (float& t : m_fHeroStateTime) t = -1.f;
}

void Hero::addOneHeroState(int index, float seconds) {
    // Only the shield is timed here. The test also keeps any other index away from the array.
    if (index != kShieldState) return;
    m_fHeroStateTime[index] += seconds;
}

void Hero::updateHeroState(float dt) {
    for (float& t : m_fHeroStateTime) {
        // Counting stops after the first step below zero, so an expired state does not drift
        // further down.
        if (t >= 0.f) t -= dt;
    }
}

bool Hero::isHeroHasAHeroState(int index) const {
    if (index < 0 || index >= kHeroStateCount) return false;
    return m_fHeroStateTime[index] > 0.f;
}

float Hero::getSavedHP() const {
    // During a trial m_fHP belongs to the trial vehicle, so the hero's own HP is the figure put
    // aside by ChangeHeroSkeleton().
    return m_bIsTry ? float(m_SavedHP) : m_fHP;
}

bool Hero::isFacingLeft() const {
    // The skeleton's x scale is the only record of the facing, and it is compared with exactly -1.
    // Without a skeleton the hero counts as facing right.
    return m_pSkeleton && m_pSkeleton->getScaleX() == -1.f;
}

// The slot's box is relative to the skeleton, so the hero's position is added to get map
// coordinates. Without a skeleton the result is an empty rectangle at the hero's position, which
// leaves the callers with a usable point.
engine::Rect Hero::slotRectInMap(const char* slot) {
    if (!m_pSkeleton) return engine::Rect(getPosition(), engine::Size());
    engine::Rect r = m_pSkeleton->getSlotBoundingBox(slot, isFacingLeft());
    r.origin += getPosition();
    return r;
}

engine::Rect Hero::GetGreenRect() { return slotRectInMap("green"); }

engine::Rect Hero::GetRedRect() { return slotRectInMap("red"); }

// The muzzle is the origin corner of the "shoot" slot's box, not its centre.
engine::Vec2 Hero::GetShootPoint() { return slotRectInMap("shoot").origin; }

void Hero::updateBodyTwoBoundingBox() {
    setm_rBodyGreenRect(GetGreenRect());
    setm_rBodyRedRect(GetRedRect());
}

// ------------------------------------------------------------------ actions

bool Hero::isATKAction(ActionState_Hero state) {
    // HeroState_StandFire is not counted, so leaving it neither stops the stream nor resets the
    // aim bone.
    return state == HeroState_WalkFire || state == HeroState_Fire || state == HeroState_BackFire;
}

bool Hero::bCanChangeAction(ActionState_Hero, EightDirection) const {
    // Both arguments are ignored; only the running state decides. Hurt, die, special and skill can
    // therefore be left only by a forced changeAction().
    switch (m_eCurActionState) {
    case HeroState_Hurt:
    case HeroState_Die:
    case HeroState_Special:
    case HeroState_Skill:
        return false;
    default:
        return true;
    }
}

void Hero::removeWaterStream() {
    // Lets callers ask for removal without knowing whether a stream is running. The pointer is
    // cleared at the end, which allows do_createNormalBullet() to start a new one.
    if (!m_pBulletNode) return;
    MusicHelper::shared()->stopEffect(std::string(kStreamSound));
    m_pBulletNode->removeFromParentAndCleanup(true);
    m_pBulletNode = nullptr;
}

void Hero::changeCurGun(GunType gun) {
    GameWorld* world = GameWorld::shared();
    // A gun that already sits in one of the two slots only brings ammunition: 30 bullets with a
    // magazine of 12 become 42, and the gun in hand does not change.
    if (gun == world->getGun(0) || gun == world->getGun(1)) {
        world->setGunAttributeCache(gun, GameWorld::kGunBulletCountEntry,
                                    world->getGunAttributeCache(gun, GameWorld::kGunBulletCountEntry) +
                                        world->getGunAttributeCache(gun, GameWorld::kGunMagazineEntry));
        return;
    }
    world->setTempGun(gun);
    world->setTempGunAttribute();
    setcurGunType(gun);
    // Entering the same state again, by force, restarts its animation with the new gun in hand.
    changeAction(getm_eCurActionState(), getm_eDirection(), true);
}

void Hero::changeAction(ActionState_Hero state, EightDirection dir, bool force) {
    if (!bCanChangeAction(state, dir) && !force) return;

    ActionState_Hero current = m_eCurActionState;
    // Taken from the old state before it is overwritten below. Going from one firing state to
    // another, such as walk-fire to back-fire, keeps the stream and the aim.
    bool leavesAttack = isATKAction(current) && !isATKAction(state);
    const VehicleTraits& traits = VehicleTraits::getTraitsByKey(m_sKey);
    if (traits.stream && leavesAttack) removeWaterStream();
    if (traits.aimBone != VehicleTraits::kAimNone && leavesAttack) resetBones();
    // The skill locks the screen; whatever ends the skill (its completion, a special, the end
    // of the mission, a trial swap) must give the camera back.
    if (current == HeroState_Skill && state != HeroState_Skill) {
        if (HTMXTiledMap* map = RunningStage::map()) map->setm_bScrennLocked(false);
    }

    setm_eCurActionState(state);
    setm_eDirection(dir);
    setm_eOrientation(getOrientationsByDirection(dir));

    // With the direction locked the look is not flipped; moving the other way is shown by the back
    // states instead.
    if (!RunningStage::directionLocked()) Tools::setFlipByDirection(m_pSkeleton, dir);

    startStateAnimation(state);

    // Told last, so the wingman finds the hero's state, direction and animation already updated.
    if (SecHero* wingman = RunningStage::wingman()) wingman->NotifyMainHeroStateChanged(state);
}

void Hero::startStateAnimation(ActionState_Hero state) {
    if (state < 0 || state >= int(sizeof(kStateAnimations) / sizeof(kStateAnimations[0]))) return;
    // The skill starts its own animation along with the dash and the camera lock, so the table row
    // is not read for it here.
    if (state == HeroState_Skill) {
        changeHeroTo_skill();
        return;
    }
    if (state == HeroState_Special && !VehicleTraits::getTraitsByKey(m_sKey).specialAnimation)
        return;  // the running animation goes on
    const StateAnimation& a = kStateAnimations[state];
    if (a.name && m_pSkeleton) m_pSkeleton->setAnimation(0, a.name, a.loop);
}

void Hero::SkeletonAniCompleteListener(int, int) {
    // Handles the states whose animations run once. Fire comes back here after each pass, so
    // holding the fire button starts the next pass through AnimationDoneChangeToWalkOrShoot().
    switch (m_eCurActionState) {
    case HeroState_Hurt:
    case HeroState_Fire:
    case HeroState_Special:
        AnimationDoneChangeToWalkOrShoot();
        break;
    case HeroState_Skill:
        if (HTMXTiledMap* map = RunningStage::map()) map->setm_bScrennLocked(false);
        AnimationDoneChangeToWalkOrShoot();
        break;
    default:
        break;  // looping animations report every loop; nothing changes
    }
}

void Hero::AnimationDoneChangeToWalkOrShoot() {
    bool held = HudLayer::m_bIsHeld;
    bool shooting = HudLayer::m_bIsShooting;
    // Backing only exists while the direction is locked, and there anything but a move to the
    // right counts as backing. Locked, held to the left and shooting gives HeroState_BackFire.
    bool back = RunningStage::directionLocked() && RunningStage::hudMoveRight() != 1;
    ActionState_Hero next;
    if (held) {
        if (shooting) next = back ? HeroState_BackFire : HeroState_WalkFire;
        else next = back ? HeroState_Back : HeroState_Walk;
    } else {
        next = shooting ? HeroState_Fire : HeroState_Stand;
    }
    // Forced because hurt, special and skill refuse an ordinary change, and the hero would stay in
    // them.
    changeAction(next, m_eDirection, true);
}

void Hero::doChangeDir(EightDirection dir) {
    if (m_eCurActionState == HeroState_Skill && VehicleTraits::getTraitsByKey(m_sKey).skillHoldsDirection)
        return;
    // Unlocked, a turn changes only direction and flip; the action and its animation run on
    // without a restart.
    if (!RunningStage::directionLocked()) {
        setm_eDirection(dir);
        Tools::setFlipByDirection(m_pSkeleton, dir);
        return;
    }
    // Locked, a turn swaps the forward and backward form of the same walk. Standing and the other
    // states ignore it.
    switch (m_eCurActionState) {
    case HeroState_Walk: changeAction(HeroState_Back, dir, false); break;
    case HeroState_WalkFire: changeAction(HeroState_BackFire, dir, false); break;
    case HeroState_Back: changeAction(HeroState_Walk, dir, false); break;
    case HeroState_BackFire: changeAction(HeroState_WalkFire, dir, false); break;
    default: break;
    }
}

EightDirection Hero::getDir_From_To_Point(float radians) { return Tools::getDirByRadians(radians); }

EightDirection Hero::getDir_From_To_Point(const engine::Vec2& from, const engine::Vec2& to) {
    // The angle is also kept in m_fRadians, so this overload changes the hero while the one taking
    // radians does not.
    setm_fRadians((to - from).getAngle());
    return getDir_From_To_Point(m_fRadians);
}

Orientations_Hero Hero::getOrientationsByDirection(EightDirection dir) const {
    return Tools::getOrientationsByDirection(dir, m_eOrientation);
}

void Hero::update(float dt) {
    // Turns towards the target angle that the end of the previous update() set, and only while
    // firing.
    if (m_pAimBone && isATKAction(m_eCurActionState)) rightRotateAbleBone(dt);

    // Measured before the move below, so this frame's blocking test in changeHeroPos() uses the
    // body rectangle at the position before the step.
    updateBodyTwoBoundingBox();
    // Follows the bone turn above, so the stream points along the new angle in the same frame.
    if (m_pBulletNode) rightGunAndBodyPosition();

    updateHeroState(dt);

    // do_Hurt() sets 0.1 seconds for a hit without knock-back, which tints the hero for about six
    // frames at 60 a second.
    if (m_fChangeRedTime > 0.f) {
        if (m_pSkeleton) m_pSkeleton->setColor(engine::Color3B(255, 123, 123));
        m_fChangeRedTime -= dt;
    } else {
        if (m_pSkeleton) m_pSkeleton->setColor(engine::Color3B(255, 255, 255));
        m_fChangeRedTime = 0.f;
    }

    switch (m_eCurActionState) {
    case HeroState_Walk:
    case HeroState_WalkFire:
    case HeroState_Back:
    case HeroState_BackFire:
        changeHeroPos(dt);
        break;
    default:
        break;
    }

    EnemyManager* enemies = RunningStage::enemies();
    // Chosen anew every frame after the move and set to null when there is no enemy manager, so an
    // old target is not carried over.
    setm_pTargetEnemy(enemies ? enemies->findAEnemyNearThisPoint(getPositionX(), isFacingLeft())
                              : nullptr);

    if (VehicleTraits::getTraitsByKey(m_sKey).aimBone != VehicleTraits::kAimNone) {
        if (m_pTargetEnemy) {
            // Angles outside the front quarter are levelled: facing right, 120 becomes 0; facing
            // left, 60 becomes 180. computeRotation() then mirrors the left side, so an enemy at
            // 150 gives the bone a target of 30.
            float a = (m_pTargetEnemy->getAimPoint() - GetShootPoint()).getAngle() * kDegreesPerRadian;
            if (!isFacingLeft()) {
                if (a < 0.f || a > 90.f) a = 0.f;
            } else {
                if (a < 0.f || a < 90.f) a = 180.f;
            }
            setm_fTargetRotation(computeRotation(a));
        } else {
            // With nobody to aim at the bone goes straight back to its rest angle instead of
            // turning there step by step.
            resetBones();
        }
    }
}

void Hero::changeHeroPos(float dt) {
    // Cleared first, so a blocked step leaves a zero delta behind and not that of the frame
    // before.
    m_vMoveDelta = engine::Vec2();
    if (RunningStage::directionLocked()) {
        if (EnemyManager* enemies = RunningStage::enemies()) {
            // Only the nearest enemy on the side being walked to can block, so the hero can still
            // back away from one he touches on the other side.
            Enemy* blocker = RunningStage::hudMoveRight() == 1 ? enemies->getm_pNearestRight()
                                                 : enemies->getm_pNearestLeft();
            if (blocker && blocker->getm_rColliderRect().intersectsRect(m_rBodyGreenRect)) return;
        }
    }
    // hudMoveRight() gives the sign: with 1, a speed of 100 and a frame of 0.02 seconds the step
    // is 2 points to the right.
    m_vMoveDelta.x += float(RunningStage::hudMoveRight()) * m_fWalkSpeed * dt;
    checkCollidesToAddPos(m_vMoveDelta);
}

void Hero::checkCollidesToAddPos(engine::Vec2 delta) {
    // The map limits are tested for each axis alone, so a step refused in x keeps the old x and
    // may still change y. On a map 2000 wide x may reach 1980. The screen band and the collision
    // test after that accept or refuse the point as a whole.
    engine::Vec2 candidate = getPosition();
    float x = candidate.x + delta.x;
    float y = candidate.y + delta.y;
    if (x > kMapMargin && x <= StageScene::m_FMapWidth - kMapMargin) candidate.x = x;
    if (y > kMapMargin && y <= StageScene::m_FMapHeight - kMapMargin) candidate.y = y;

    HTMXTiledMap* map = RunningStage::map();
    if (!map) return;
    if (!isThisInScreen(candidate)) return;
    if (map->isPointInCollides_People(candidate, true)) return;
    setPosition(candidate);
    // Reads the position back from the node, so it has to follow setPosition().
    setCurENP();
}

bool Hero::isThisInScreen(const engine::Vec2& p) const {
    HTMXTiledMap* map = RunningStage::map();
    // No map means no, which keeps the hero where he is.
    if (!map) return false;
    float sx = map->getScreenPosFromMapPos(p).x;
    return sx > kScreenMinX && sx < kScreenMaxX;
}

void Hero::setCurENP() {
    HTMXTiledMap* map = RunningStage::map();
    if (!map) return;
    // The mission manager gets the position in points, the event manager the tile it falls in.
    m_CurENP = ENPoint(map->tileCoordForPosition(getPosition()));
    MissionManager::getInstance()->sendHeroPosition(getPosition());
    GameEventManager::getInstance()->updateHeroPosition(m_CurENP);
}

// ------------------------------------------------------------------ aiming

float Hero::computeRotation(float degrees) const {
    // Mirrors an angle about the vertical when facing left: 150 becomes 30. Applied twice it gives
    // the first angle back, so the same call converts in both directions.
    return isFacingLeft() ? 180.f - degrees : degrees;
}

// Writes the angle in the way the vehicle's traits name and then stores what the bone reports, so
// m_fCurRotation may differ from the number passed in. Vehicles without an aim keep their bone
// untouched.
void Hero::setAimRotation(float degrees) {
    if (!m_pAimBone) return;
    const int aim = VehicleTraits::getTraitsByKey(m_sKey).aimBone;
    if (aim == VehicleTraits::kAimSetupRotation) {
        // The water truck turns through the bone's setup rotation (its animations key the bone
        // relative to setup) and reads back where the pose puts it.
        m_pAimBoneData->rotation = degrees;
        m_fCurRotation = m_pAimBone->getWorldRotation();
    } else if (aim == VehicleTraits::kAimBoneRotation) {
        m_pAimBone->setRotation(degrees);
        m_fCurRotation = m_pAimBone->getRotation();
    }
}

void Hero::rightRotateAbleBone(float dt) {
    if (!m_pAimBone) return;
    float diff = m_fTargetRotation - m_fCurRotation;
    // The dead zone keeps the bone from swinging around its target: a turn of 180 degrees a second
    // makes steps of 3 degrees at 60 frames a second.
    if (std::fabs(diff) <= 3.f) return;
    float step = (diff > 0.f ? 1.f : -1.f) * 180.f * dt;
    const int aim = VehicleTraits::getTraitsByKey(m_sKey).aimBone;
    // The step is added to the value that gets written. For the setup kind that is the setup
    // rotation, while m_fCurRotation holds a world angle and would be the wrong base.
    if (aim == VehicleTraits::kAimSetupRotation) setAimRotation(m_pAimBoneData->rotation + step);
    else if (aim == VehicleTraits::kAimBoneRotation) setAimRotation(m_pAimBone->getRotation() + step);
}

void Hero::resetBones() {
    // The target is reset too, otherwise rightRotateAbleBone() would turn the bone away again.
    m_fTargetRotation = m_fStartRotation;
    if (!m_pAimBone) return;
    const int aim = VehicleTraits::getTraitsByKey(m_sKey).aimBone;
    if (aim == VehicleTraits::kAimSetupRotation) {
        setAimRotation(m_fStartRotation);
    } else if (aim == VehicleTraits::kAimBoneRotation) {
        m_pAimBone->setRotation(m_fStartRotation);
        m_fCurRotation = m_fStartRotation;
    }
}

// ------------------------------------------------------------------ combat

void Hero::SkeletonAniEventListener(int, const engine::skel::SkeletonEvent& event) {
    const std::string& name = event.name;
    // Sound cues end here, so a cue inside a firing animation does not also fire a shot.
    if (SoundCue::isSoundCue(name)) {
        SoundCue::play(name);
        return;
    }
    // For a stream vehicle the damage comes from this event and the red rectangle; the stream node
    // is its look. The switch below still runs and creates that node if it is not there yet.
    if (VehicleTraits::getTraitsByKey(m_sKey).stream && name == "attack") {
        detectEnemyByHeroRedRect(int(getHurt()), false);
    }
    // In the firing and special states any event that is not a sound cue shoots, whatever its
    // name, so the number of events in the animation sets the number of shots. The skill asks for
    // "attack".
    switch (m_eCurActionState) {
    case HeroState_WalkFire:
    case HeroState_Fire:
    case HeroState_BackFire:
        do_createNormalBullet();
        break;
    case HeroState_Special:
        do_createSpecialBullet();
        break;
    case HeroState_Skill:
        if (name == "attack") {
            if (EnemyManager* enemies = RunningStage::enemies())
                enemies->hurtEnemy_InScreen(int(getHurt() * kSkillFactor), kPromptDamageFirstBear);
        }
        break;
    default:
        break;
    }
}

float Hero::getHurt() {
    // A random 90 to 110 percent of the base damage, rolled anew at each call: a base of 200 gives
    // 180 to 220.
    return m_fBaseDamage * float(lrand48() % 21 + 90) / 100.f;
}

void Hero::do_createNormalBullet() {
    const VehicleTraits& traits = VehicleTraits::getTraitsByKey(m_sKey);
    if (traits.stream) {
        // One stream at a time: later events of the same animation find it running and leave it.
        if (m_pBulletNode || !m_pSkeleton) return;
        engine::Node* stream = engine::LayoutReader::createNode("bullets/" + m_sKey + ".csb");
        if (!stream) {
            engine::log("Hero: no stream layout bullets/%s.csb", m_sKey.c_str());
            return;
        }
        // Must be set before rightGunAndBodyPosition(), which returns early without it. Placing
        // the node before addChild() means it never shows at the wrong spot.
        setm_pBulletNode(stream);
        rightGunAndBodyPosition();
        addChild(stream);
        MusicHelper::shared()->playEffect(kStreamSound, false);
        return;
    }
    // Kind 0 stands for a vehicle without a normal shot.
    if (traits.normalShotKind != 0) createNormalBullet(traits.normalShotKind);
}

void Hero::rightGunAndBodyPosition() {
    if (!m_pBulletNode || !m_pSkeleton) return;
    // Without an aim bone the stream lies level. The world angle is turned back through
    // computeRotation(), so a bone at 30 facing left gives a node rotation of -150.
    float world = m_pAimBone ? m_pAimBone->getWorldRotation() : 0.f;
    m_pBulletNode->setRotation(-computeRotation(world));
    // The box is taken unflipped and mirrored by the x scale here: a muzzle at x 80 facing left
    // lands at -80. The stream is a child of the hero, so no map position is added.
    engine::Vec2 muzzle = m_pSkeleton->getSlotBoundingBox("shoot", false).origin;
    m_pBulletNode->setPosition(engine::Vec2(muzzle.x * m_pSkeleton->getScaleX(), muzzle.y));
}

float Hero::getRotationToNode(engine::Node* node) {
    auto* enemy = dynamic_cast<Enemy*>(node);
    // Enemies are aimed at through their aim point, other nodes through their position. A null
    // node is replaced by the muzzle itself, which leaves a zero vector to measure.
    engine::Vec2 aim = enemy ? enemy->getAimPoint() : (node ? node->getPosition() : GetShootPoint());
    return (aim - GetShootPoint()).getAngle();
}

float Hero::getFinalRotate(float a) const {
    // The same levelling as in update(), in radians: facing right, 2.0 becomes 0; facing left, 1.0
    // becomes pi. Angles within the front quarter pass unchanged.
    bool facingRight = !m_pSkeleton || m_pSkeleton->getScaleX() == 1.f;
    if (facingRight) {
        if (a < 0.f || a > kHalfPi) a = 0.f;
    } else {
        if (a > kPi || a < kHalfPi) a = kPi;
    }
    return a;
}

void Hero::createNormalBullet(int kind) {
    // Without a target the shot goes straight ahead, 0 facing right and pi facing left.
    float angle = m_pTargetEnemy ? getRotationToNode(m_pTargetEnemy) : getFinalRotate(0.f);
    // These vehicles shoot where the barrel points now, even if it has not reached the target yet.
    // A current angle of 30 facing left is 150 degrees, about 2.618 radians.
    if (VehicleTraits::getTraitsByKey(m_sKey).shotAlongAim) {
        angle = isFacingLeft() ? (180.f - m_fCurRotation) * kRadiansPerDegree
                               : m_fCurRotation * kRadiansPerDegree;
    }
    float rotation = getFinalRotate(angle);
    WeaponManager* weapons = RunningStage::weapons();
    if (!weapons) return;
    // Only the normal shot passes the hit callback, so specials and the skill do not fill the rage
    // count. The callback holds a bare this and does not keep the hero alive.
    weapons->createABullet(kind, GetShootPoint(), kNormalShotSpeed, getHurt(), rotation, m_sKey,
                           kPromptDamageFirstBear, 0.f, [this]() { bulletHitEnemyCallback(); });
}

void Hero::bulletHitEnemyCallback() {
    m_ThisHitTime = engine::Clock::now();
    double elapsed = Tools::timersubMs(&m_LastHitTime, &m_ThisHitTime);
    // Hits that follow each other within the window build up rage; a later one starts again at 1.
    if (elapsed < kRageWindowMs) {
        // The sum is cut to a whole number at each hit: 4 plus 1.5 is stored as 5.
        m_nAngryNum = int(float(m_nAngryNum) + m_fAngryAdd);
        if (float(m_nAngryNum) >= m_fMaxAngry) {
            // Emptied before the special starts, so the next hits count from zero. The change is
            // forced because it may come while the hero is hurt.
            m_nAngryNum = 0;
            changeAction(HeroState_Special, m_eDirection, true);
        }
    } else {
        m_nAngryNum = 1;
    }
    m_LastHitTime = engine::Clock::now();
}

void Hero::do_createSpecialBullet() {
    WeaponManager* weapons = RunningStage::weapons();
    const int special = VehicleTraits::getTraitsByKey(m_sKey).special;
    if (special == VehicleTraits::kSpecialShell) {
        if (!weapons) return;
        bool facingRight = !m_pSkeleton || m_pSkeleton->getScaleX() == 1.f;
        weapons->createABullet(shot::kTankeSpecial, GetShootPoint(), kShellSpeed, getHurt() * kSpecialFactor,
                               facingRight ? kShellRightRadians : kShellLeftRadians, m_sKey,
                               kPromptDamageFirstBear, 0.f, nullptr);
    } else if (special == VehicleTraits::kSpecialSpray) {
        std::vector<Enemy*> onScreen;
        if (EnemyManager* enemies = RunningStage::enemies()) onScreen = enemies->getEnemiesInScreen();
        engine::Vec2 p = GetShootPoint();
        // Four shots, 0.2 seconds apart, leave from alternating heights 0 and 30. The wait passed
        // on shrinks from 0.8 to 0.2, so start delay plus wait is 0.8 for each. Targets are dealt
        // in turn: with two enemies on screen the order is 0, 1, 0, 1; with none the angle stays
        // 0.
        for (int j = 0; j < 4; ++j) {
            engine::Vec2 position(p.x, p.y + float(j % 2) * 30.f);
            float angle = 0.f;
            if (!onScreen.empty()) {
                Enemy* target = onScreen[std::size_t(j) % onScreen.size()];
                angle = (target->getPosition() - p).getAngle();
            }
            float wait = 0.8f - 0.2f * float(j);
            // The lambda copies position and angle, not the enemy pointer, since the enemy may be
            // gone when a delayed shot starts. Each shot leaves from where the muzzle was at the
            // start of the special.
            runAction(engine::Sequence::create(
                engine::DelayTime::create(float(j) * 0.2f),
                engine::CallFunc::create([this, position, angle, wait]() {
                    createPenshuicheSpecial(position, angle, wait);
                })));
        }
    } else if (special == VehicleTraits::kSpecialRushKnockBack) {
        // Both rush kinds strike whatever meets the red rectangle at three times the damage; they
        // differ only in whether the enemies are pushed back.
        detectEnemyByHeroRedRect(int(getHurt() * kSpecialFactor), true);
    } else if (special == VehicleTraits::kSpecialRush) {
        detectEnemyByHeroRedRect(int(getHurt() * kSpecialFactor), false);
    }
    // The pickup has no special of its own.
}

void Hero::createPenshuicheSpecial(engine::Vec2 position, float angle, float wait) {
    // Fetched again at launch, which is up to 0.6 seconds after the special began. The damage is
    // rolled here too, so the four shots differ.
    WeaponManager* weapons = RunningStage::weapons();
    if (!weapons) return;
    weapons->createABullet(shot::kPenshuicheSpecial, position, kNormalShotSpeed, getHurt() * kSpecialFactor, angle, m_sKey,
                           kPromptDamageFirstBear, wait, nullptr);
}

// Uses the red rectangle stored by the last update(), not one measured at the moment of the event.
void Hero::detectEnemyByHeroRedRect(int damage, bool hitBack) {
    if (EnemyManager* enemies = RunningStage::enemies())
        enemies->checkEnemyInsertHeroRedRect(m_rBodyRedRect, damage, kPromptDamageFirstBear, hitBack);
}

void Hero::changeHeroTo_skill() {
    HTMXTiledMap* map = RunningStage::map();
    // Locked before the screen point is converted, so that the target stays valid while the hero
    // dashes.
    if (map) map->setm_bScrennLocked(true);
    if (m_pSkeleton) m_pSkeleton->setAnimation(0, "skill", false);
    // Without a map the animation still plays, but there is no dash because the target cannot be
    // worked out.
    if (!map) return;
    bool facingRight = !m_pSkeleton || m_pSkeleton->getScaleX() == 1.f;
    engine::Vec2 target =
        map->getMapPosFromScreenPos(facingRight ? engine::Vec2(100.f, 140.f) : engine::Vec2(754.f, 140.f));
    engine::Vec2 start = getPosition();
    // Out, hold and back take 0.5 + 3.43 + 0.24 = 4.17 seconds. The moves set the position
    // directly and do not pass through the limits of checkCollidesToAddPos(); the hero ends where
    // he began.
    runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, target),
                                       engine::DelayTime::create(3.43f),
                                       engine::MoveTo::create(0.24f, start)));
}

void Hero::alter_m_nHP(float delta) {
    // Kept between 0 and the maximum: 20 HP with -50 gives 0, and with +90 and a maximum of 100
    // gives 100.
    float hp = m_fHP + delta;
    if (hp < 0.f) hp = 0.f;
    else if (hp > m_fMaxHP) hp = m_fMaxHP;
    setm_fHP(hp);
}

void Hero::do_Hurt(float damage, bool knock) {
    // Damage is dropped entirely during invincibility, the skill, the shield, and whenever the
    // stage is not in game state 1.
    if (m_bInvincible || m_eCurActionState == HeroState_Skill) return;
    if (!RunningStage::stage() || RunningStage::stage()->getm_nGameState() != 1) return;
    if (isHeroHasAHeroState(kShieldState)) return;

    alter_m_nHP(-damage);
    // Tested before the knock, so the last hit leads to the end of the mission even when it would
    // also have pushed the hero.
    if (m_fHP <= 0.f) {
        changeAction(HeroState_Die, m_eDirection, false);
        MissionManager::getInstance()->missionfail();
        MusicHelper::shared()->playEffect("qn_die_word.mp3", false);
    } else if (knock) {
        changeAction(HeroState_Hurt, m_eDirection, false);
    } else {
        m_fChangeRedTime = 0.1f;
    }
    // After all three branches, so the bar also shows the empty state at death.
    refreshHPBar();
}

void Hero::rebirth() {
    if (RunningStage::stage()) RunningStage::stage()->onResume();
    setm_fHP(m_fMaxHP);
    if (m_pHP_green) m_pHP_green->setScaleX(1.f);
    // Forced, because the die state refuses an ordinary change.
    changeAction(HeroState_Stand, m_eDirection, true);
    if (RunningStage::stage()) RunningStage::stage()->setm_nGameState(1);
    // Lasts until the last frame of the revival effect, so the hero cannot be hit while it plays
    // even though the stage is back in state 1.
    setm_bInvincible(true);
    initHeroProperties(m_sKey);
    // HP came back from the vehicle record, which after the free repair is below the maximum:
    // the bar shows what the hero really has.
    refreshHPBar();

    bool played = playEffectLayout("alive.csb", VehicleTraits::getTraitsByKey(m_sKey).reviveEffectScale,
                                   [this]() { setm_bInvincible(false); });
    if (!played) setm_bInvincible(false);  // without its effect the invincibility could never end
    setRebirthTimes(getRebirthTimes() + 1);
}

void Hero::onFrameEvent(const std::string& eventName) {
    if (!eventName.empty() && SoundCue::isSoundCue(eventName)) SoundCue::play(eventName);
}

void Hero::ChangeHeroSkeleton(std::string key) {
    // The stream and the aim bone belong to the old skeleton: take them down before it goes.
    removeWaterStream();
    // This and the stream's removal come before the new key is set, because the traits that say
    // how to reset the bone are looked up by the old one.
    resetBones();

    removeChildByTag(kHPBarTag, true);
    // The bar's batch owned both sprites, so the weak pointers must go with it. init() builds a
    // new bar.
    m_pHP_red = m_pHP_green = nullptr;

    setm_bIsTry(true);
    // Saved before init() reads the trial vehicle's HP over it. The fraction is lost: 87.6 is kept
    // as 87.
    setm_SavedHP(int(m_fHP));
    setm_sKey(key);

    if (engine::skel::SkeletonNode* old = m_pSkeleton) {
        Tools::removeSkeleton(old);
        setm_pSkeleton(nullptr);
    }

    init(key);
    // init() leaves the walking animation running; entering the stand state by force starts "idle"
    // instead.
    changeAction(HeroState_Stand, m_eDirection, true);

    // Captures only the key, so it does not depend on the hero when the effect ends.
    auto onEnd = [key]() {
        if (HudLayer* h = RunningStage::hud()) h->ReleaseTouch();
        if (const char* music = VehicleTraits::getTraitsByKey(key).trialMusic)
            MusicHelper::shared()->playMusic(music, true);
    };
    // Without the effect the HUD's input would stay off: finish at once.
    if (!playEffectLayout("chuchang.csb", 1.f, onEnd)) onEnd();
}

bool Hero::playEffectLayout(const std::string& file, float scale, std::function<void()> onLastFrame) {
    engine::Node* node = engine::LayoutReader::createNode(file);
    engine::TimelineAction* timeline = engine::LayoutReader::createTimeline(file);
    // On false onLastFrame has not been called and will not be, so a caller that relies on it has
    // to do that work itself, as both callers here do.
    if (!node || !timeline) {
        engine::log("Hero: effect layout %s did not load", file.c_str());
        return false;
    }
    node->setScale(scale);
    timeline->setFrameEventCallback(
        [this](const engine::FrameEvent& event) { onFrameEvent(event.name); });
    timeline->setLastFrameCallback(std::move(onLastFrame));
    node->runAction(timeline);
    timeline->play(0, false);
    addChild(node);
    return true;
}

void Hero::hitProps(int kind, int value) {
    // Any other kind is ignored without a sound.
    if (kind != 50) return;
    MusicHelper::shared()->playEffect("coin.mp3", false);
    if (RunningStage::stage()) RunningStage::stage()->setm_fLevelCoins(RunningStage::stage()->getm_fLevelCoins() + value);
}

// ------------------------------------------------------------------ operations
// Dormant: no running path reaches them.

void Hero::KeyFrameEvent(const KestSpriteNode*, const KeyFrameEventParameter&) {}

void Hero::animationDone(const KestSpriteNode*) {
    // The counterpart of AnimationDoneChangeToWalkOrShoot() for sprite clips, deciding from the
    // same two flags.
    bool held = HudLayer::m_bIsHeld;
    bool shooting = HudLayer::m_bIsShooting;
    switch (m_eCurActionState) {
    case HeroState_StandFire:
    case HeroState_WalkFire:
        changeAction(held ? HeroState_Walk : HeroState_Stand, m_eDirection, true);
        break;
    case HeroState_Hurt:
        if (held) changeAction(shooting ? HeroState_WalkFire : HeroState_Walk, m_eDirection, false);
        else changeAction(shooting ? HeroState_StandFire : HeroState_Stand, m_eDirection, false);
        break;
    case HeroState_Fire:
        if (held && !shooting) {
            // Walk on the way the stick points now, which the shot may not have faced.
            HudLayer* hud = RunningStage::hud();
            changeAction(HeroState_Walk, hud ? hud->getm_eDir() : m_eDirection, true);
        } else if (!held && !shooting) {
            changeAction(HeroState_Stand, m_eDirection, true);
        } else {
            // Still shooting, so the shot is entered again by force and its animation restarts,
            // moving or not.
            changeAction(HeroState_Fire, m_eDirection, true);
        }
        break;
    case HeroState_Skill:
        changeAction(HeroState_Stand, m_eDirection, true);
        break;
    default:
        break;
    }
}

// Returns false when the turn was carried out as a swap between forward and backward walk, and
// true when the hero stays in his state.
bool Hero::NotifyChangeDirectionInSameState(EightDirection dir) {
    if (!RunningStage::directionLocked()) {
        Tools::setFlipByDirection(m_pSkeleton, m_eDirection);
        setm_eDirection(dir);
        return true;
    }
    switch (m_eCurActionState) {
    case HeroState_Walk: changeAction(HeroState_Back, dir, false); return false;
    case HeroState_WalkFire: changeAction(HeroState_BackFire, dir, false); return false;
    case HeroState_Back: changeAction(HeroState_Walk, dir, false); return false;
    case HeroState_BackFire: changeAction(HeroState_WalkFire, dir, false); return false;
    default: return true;
    }
}

void Hero::setHeroPosition(const engine::Vec2& position) {
    // Places the hero without the map, screen and collision tests of checkCollidesToAddPos(). The
    // event manager hears of the new tile; the mission manager is not told.
    setPosition(position);
    HTMXTiledMap* map = RunningStage::map();
    if (!map) return;
    m_CurENP = ENPoint(map->tileCoordForPosition(position));
    GameEventManager::getInstance()->updateHeroPosition(m_CurENP);
}

void Hero::addHpMax(float x) {
    // Current HP rises by the same amount: 80 of 100 with 20 more becomes 100 of 120.
    m_fMaxHP += x;
    m_fHP += x;
}

void Hero::addSpeed(float x) {
    // The bonus is recorded on its own and also added to the walk speed that changeHeroPos() uses.
    m_fBonusSpeed += x;
    m_fWalkSpeed += x;
}

void Hero::playLifeDangerEffect() {
    m_bLifeDanger = true;
    // The pulse belongs on the HUD's heal button, which the HUD does not make.
}

void Hero::pulseLifeDanger(engine::Node* healButton) {
    // The tag lets this be called repeatedly: a button that already pulses does not get a second
    // action.
    if (!healButton || healButton->getActionByTag(kLifeDangerTag)) return;
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(0.4f, 80), engine::FadeTo::create(0.4f, 255)));
    pulse->setTag(kLifeDangerTag);
    healButton->runAction(pulse);
}

void Hero::playBodyClip(ActionState_Hero state) {
    if (!m_pBodyAnim) return;
    m_pBodyAnim->runAnimation(Tools::getHeroAnimNameFromStateADir(state, m_eDirection).c_str(), 0, true);
}

void Hero::playGunClip(ActionState_Hero state) {
    if (!m_pGunAnim) return;
    WeaponManager* weapons = RunningStage::weapons();
    // The weapon manager's gun goes first; the hero's own field serves only when there is no
    // manager.
    const GunType gun = weapons ? weapons->getCurGunType() : curGunType;
    m_pGunAnim->runAnimation(Tools::getGunAnimName(gun, state, m_eDirection).c_str(), 1, true);
}

void Hero::add_Particle_1() {
    engine::ParticleSystem* p = engine::ParticleSystem::create("particle/jiaxue.plist");
    if (!p) return;
    p->setPositionType(engine::ParticleSystem::PositionType::Relative);
    p->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The particle node leaves the hero by itself once it has finished, so no pointer to it is
    // kept.
    p->setAutoRemoveOnFinish(true);
    p->setPosition(engine::Vec2(0.f, 20.f));
    addChild(p, 1);
}
