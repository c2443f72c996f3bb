/*
 * Drives the wingman that fights beside the hero. Each frame, update refreshes the body rectangle,
 * lets waiting, being off screen or a near boss override everything else, and then runs the
 * current state's step. Those steps look for a target and switch state through changeAction, which
 * keeps state, direction, coarse action and animation in step. Shots come from the skeleton's
 * animation events, not from update, and their hits come back through BulletHitEnemyCallBack to
 * build up rage for a special shot. The level's objects are fetched from RunningStage at each use
 * and may be absent.
 */
#include "actors/SecHero.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "shell/GameWorld.h"
#include "actors/HPBar.h"
#include "actors/ShotKinds.h"
#include "map/HTMXTiledMap.h"
#include "shell/HeroTableRow.h"
#include "level/HudLayer.h"
#include "level/MissionManager.h"
#include "shell/MusicHelper.h"
#include "level/RunningStage.h"
#include "shell/SoundCue.h"
#include "level/StageScene.h"
#include "level/Test.h"
#include "shell/Tools.h"
#include "actors/WeaponManager.h"
#include "engine/base/Log.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/FrameEvent.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TimelineAction.h"
#include "profile/uiData.h"

using engine::Rect;
using engine::Vec2;

namespace {

// The animation each state starts on entry, and whether it loops; null keeps the running one.
struct StateAnimation {
    const char* name;
    bool loop;
};
constexpr StateAnimation kStateAnimations[] = {
    {"idle", true},                 // 0 stand
    {"walk_forward", true},         // 1 walk
    {"stand_attack", true},         // 2 stand-fire (never entered)
    {"walk_forward_attack", true},  // 3 walk-fire (never entered)
    {"hurt", false},                // 4 hurt
    {nullptr, false},               // 5 die
    {"stand_attack", true},         // 6 fire
    {nullptr, false},               // 7 special (never entered)
    {nullptr, false},               // 8 skill (never entered)
    {"appear", false},              // 9 appear (never entered)
    {"walk_back", true},            // 10 back
    {"walk_back_attack", true},     // 11 back-fire (never entered)
    {"walk_forward", true},         // 12 return to a hero on the right
    {"walk_back", true},            // 13 return to a hero on the left
    {"wait", false},                // 14 wait
    {"idle", true},                 // 15 as stand (mission complete)
};
// The table is indexed by the state's value, so a new state needs its row at exactly that
// position; with 16 rows, states 0 to 15 are accepted.
constexpr int kStateCount = sizeof(kStateAnimations) / sizeof(kStateAnimations[0]);

constexpr const char* kSkeletonDir = "skeleton/";
constexpr int kDrawNodeZ = 100;
const engine::Color3B kHurtTint(255, 123, 123);
const engine::Color3B kWhite(255, 255, 255);
constexpr const char* kSpecialSound = "shoot_yumi.mp3";
constexpr const char* kDeathVoice = "vb_die_word.mp3";
constexpr const char* kReviveLayout = "alive.csb";
constexpr const char* kTrialLayout = "chuchang.csb";

// Needs a non-null enemy; update tests its target first.
bool isBoss(const Enemy* enemy) {
    const int kind = enemy->getm_nClass_Id();
    return kind == Enemy::kFirstBossKind || kind == Enemy::kSecondBossKind;
}

}  // namespace

SecHero* SecHero::create(std::string key) { return engine::createAutoreleased<SecHero>(std::move(key)); }

SecHero::~SecHero() {
    // The skeleton's listeners hold a bare pointer to this object, so the tracks are cleared while
    // the object is still whole.
    if (m_pSkeleton) m_pSkeleton->clearTracks();
    engine::safeRelease(m_pSkeleton);
}

void SecHero::setm_pSkeleton(engine::skel::SkeletonNode* v) { engine::assignRetained(m_pSkeleton, v); }

// ------------------------------------------------------------------ creation and stats

bool SecHero::init(std::string key) {
    if (!engine::Node::init()) return false;
    setm_sKey(key);
    // Comes before initHPRect, which draws the bar from the HP and maximum read here.
    initHeroProperties(key);

    float scale = 1.f;
    const auto& table = GameWorld::shared()->m_HeroInfo;
    auto row = table.find(key);
    if (row == table.end() || !row->second.count("scale"))
        engine::log("SecHero: no hero-table scale for [%s]; scale 1", key.c_str());
    else
        scale = row->second.at("scale") / 100.f;

    setm_pSkeleton(engine::skel::SkeletonNode::create(kSkeletonDir + key + ".json", kSkeletonDir + key + ".atlas", scale));
    if (m_pSkeleton) {
        m_pSkeleton->setAnimation(0, "walk_forward", true);
        // The skeleton is held twice, by the member and as a child, so replacing it means undoing
        // both, as ChangeHeroSkeleton does.
        addChild(m_pSkeleton);
        m_pSkeleton->setEndListener([this](int track) { SkeletonAniEndListener(track); });
        m_pSkeleton->setEventListener(
            [this](int track, const engine::skel::SkeletonEvent& event) { SkeletonAniEventListener(track, event); });
        m_pSkeleton->setCompleteListener([this](int track, int loops) { SkeletonAniCpmpleteListener(track, loops); });
    } else {
        engine::log("SecHero: no skeleton for [%s]; the wingman has no look and fires nothing", key.c_str());
    }

    setm_sKey(key);
    initHPRect();
    // Gives the first hit a time to be measured against in BulletHitEnemyCallBack.
    m_LastHitTime = engine::Clock::now();
    m_pDrawNode = engine::DrawNode::create();
    addChild(m_pDrawNode, kDrawNodeZ);
    return true;
}

void SecHero::initHeroProperties(std::string key) {
    herotable::readHeroProperties(*this, key, Test::VB, uiData::getInstance()->m_PetInfo);
}

void SecHero::initHPRect() {
    HPBar::attach(*this, "hp.png", 1, kHPBarTag, "SecHero");
    refreshHPBar();
}

void SecHero::refreshHPBar() { HPBar::refresh(m_pHP_green, m_fHP, m_fMaxHP); }

// ------------------------------------------------------------------ states and following

void SecHero::changeAction(ActionState_Hero state, EightDirection dir, bool /*force*/) {
    setm_eCurActionState(state);
    setm_eDirection(dir);
    setm_eOrientation(getOrientationsByDirection(dir));
    // While the level locks the direction, m_eDirection may change but the skeleton keeps facing
    // as it did.
    if (!RunningStage::directionLocked()) Tools::setFlipByDirection(m_pSkeleton, dir);
    startStateAnimation(state);
    switch (state) {
    case HeroState_Stand:
        setm_eCurAction(SecAction_Idle);
        break;
    case HeroState_Walk:
    case HeroState_Back:
        setm_eCurAction(SecAction_Move);
        break;
    case HeroState_Fire:
        setm_eCurAction(SecAction_Fire);
        break;
    case HeroState_ReturnToHero:
    case HeroState_ReturnToHero2:
        setm_eCurAction(SecAction_BackToHero);
        break;
    // States such as hurt and wait keep the previous coarse action. A wingman hurt while firing
    // therefore still counts as firing in update's off-screen test.
    default:
        break;
    }
}

void SecHero::startStateAnimation(ActionState_Hero state) {
    // Without this test a state outside the table would read past its ends.
    if (!m_pSkeleton || state < 0 || state >= kStateCount) return;
    const StateAnimation& animation = kStateAnimations[state];
    if (animation.name) m_pSkeleton->setAnimation(0, animation.name, animation.loop);
}

Orientations_Hero SecHero::getOrientationsByDirection(EightDirection dir) const {
    return Tools::getOrientationsByDirection(dir, m_eOrientation);
}

bool SecHero::isActionMatch(int value, std::initializer_list<int> states) {
    for (int state : states)
        if (value == state) return true;
    return false;
}

void SecHero::update(float dt) {
    // Runs ahead of the early returns, so the body rectangle stays current even while the wingman
    // waits or backs off.
    updateBodyTwoBoundingBox();
    if (m_eCurActionState == HeroState_Wait) return;
    // Moving is left out because do_ActionMove handles leaving the screen itself, and returning is
    // left out because restarting it each frame would restart its animation.
    if (!isThisInScreen() && isActionMatch(m_eCurAction, {SecAction_Idle, SecAction_Fire})) {
        changeActionToBackToHero();
        return;
    }
    // A boss close ahead, or anywhere behind: step away from where the player steers, and
    // nothing else this frame (the running animation's events still fire).
    if (m_pCurTarget && isBoss(m_pCurTarget) &&
        m_pCurTarget->getPositionX() - getPositionX() < kBossBackOffDistance) {
        // The negative time turns the steering round: with a steering value of 1, a speed of 100
        // and dt 0.02, the step is -2 points. Without steering the wingman stays put.
        changeHeroPos(-dt, false);
        return;
    }
    if (m_pSkeleton) {
        // The tint's time runs down only in frames that get this far, so it stands still during a
        // wait or a boss back-off.
        if (m_fChangeRedTime > 0.f) {
            m_pSkeleton->setColor(kHurtTint);
            m_fChangeRedTime -= dt;
        } else {
            m_pSkeleton->setColor(kWhite);
            m_fChangeRedTime = 0.f;
        }
    }
    switch (m_eCurActionState) {
    case HeroState_Stand:
        do_ActionStand(dt);
        break;
    case HeroState_Walk:
    case HeroState_Back:
        do_ActionMove(dt);
        break;
    case HeroState_WalkFire:
        do_ActionMoveFire(dt);
        break;
    case HeroState_Hurt:
        do_ActionHurt(dt);
        break;
    case HeroState_Die:
        do_ActionDie(dt);
        break;
    case HeroState_Fire:
        do_ActionStandFire(dt);
        break;
    case HeroState_ReturnToHero:
    case HeroState_ReturnToHero2:
        do_ActionBackToHero(dt);
        break;
    default:
        break;
    }
}

void SecHero::updateBodyTwoBoundingBox() { setm_rBodyGreenRect(GetGreenRect()); }

void SecHero::NotifyMainHeroStateChanged(ActionState_Hero heroState) {
    // A waiting wingman ignores the hero. Below, the coarse action decides, so one that is firing
    // or returning carries on whatever the hero does.
    if (m_eCurActionState == HeroState_Wait) return;
    if (heroState == HeroState_Stand && m_eCurAction == SecAction_Move) {
        changeAction(HeroState_Stand, m_eDirection, false);
    } else if (heroState == HeroState_Walk && m_eCurAction == SecAction_Idle) {
        Hero* hero = RunningStage::hero();
        // With the direction locked the walk faces right; otherwise it copies the hero's
        // direction, or keeps its own when there is no hero.
        EightDirection dir = RunningStage::directionLocked() ? Dir_Right : (hero ? hero->getm_eDirection() : m_eDirection);
        changeAction(HeroState_Walk, dir, false);
    } else if ((heroState == HeroState_Back || heroState == HeroState_BackFire) && m_eCurAction == SecAction_Move) {
        changeAction(HeroState_Stand, m_eDirection, false);
    }
}

void SecHero::changeActionToBackToHero() {
    // A positive distance means the wingman is to the right of the hero, so it returns with the
    // backward walk; 0, also the answer without a hero, takes the forward one.
    if (DisWithMainHero() > 0.f)
        changeAction(HeroState_ReturnToHero2, m_eDirection, false);
    else
        changeAction(HeroState_ReturnToHero, m_eDirection, false);
}

bool SecHero::isThisInScreen() const {
    HTMXTiledMap* map = RunningStage::map();
    // Without a map the wingman counts as on screen, so update does not send it back.
    if (!map) return true;
    const float x = map->getScreenPosFromMapPos(getPosition()).x;
    return x >= kScreenMinX && x <= kScreenMaxX;
}

float SecHero::DisWithMainHero() const {
    Hero* hero = RunningStage::hero();
    // Signed: 150 means 150 points to the right of the hero, -150 to the left.
    return hero ? getPositionX() - hero->getPositionX() : 0.f;
}

void SecHero::changeHeroPos(float dt, bool toHero) {
    // Starts from zero so that an earlier frame's step is not added again.
    m_vMoveDelta = Vec2();
    if (!toHero) {
        m_vMoveDelta.x += float(RunningStage::hudMoveRight()) * m_fWalkSpeed * dt;
    } else {
        const float d = DisWithMainHero();
        // Arrival ends the return here, and it also keeps a distance of 0 out of the division
        // below.
        if (std::fabs(d) < kReturnStopDistance) {
            changeAction(HeroState_Stand, m_eDirection, false);
            return;
        }
        // The quotient is just a sign, towards the hero: at d = 150 with speed 200 and dt 0.02 the
        // step is -4 points.
        m_vMoveDelta.x += (-d / std::fabs(d)) * m_fWalkSpeed * dt;
    }
    checkCollidesToAddPos(m_vMoveDelta);
}

void SecHero::checkCollidesToAddPos(Vec2 step) {
    Vec2 position = getPosition();
    const float x = position.x + step.x;
    // A step past the edge is dropped, not shortened, and each axis is judged alone, so a blocked
    // x still lets y move. With a band of 50 on a map 2000 wide, x must be above 50 and at most
    // 1950.
    if (x > kMapEdgeBand && x <= StageScene::m_FMapWidth - kMapEdgeBand) position.x = x;
    const float y = position.y + step.y;
    if (y > kMapEdgeBand && y <= StageScene::m_FMapHeight - kMapEdgeBand) position.y = y;
    setPosition(position);
    setCurENP();
}

void SecHero::setCurENP() {
    HTMXTiledMap* map = RunningStage::map();
    // Without a tile map the last known cell stays in m_CurENP.
    if (!map || !map->getm_pTileMap()) return;
    const Vec2 cell = map->tileCoordForPosition(getPosition());
    m_CurENP = ENPoint(cell.x, cell.y);
}

Rect SecHero::GetGreenRect() {
    if (!m_pSkeleton) return Rect(getPosition(), engine::Size());
    Rect rect = m_pSkeleton->getSlotBoundingBox("green");
    // The slot's box is relative to the wingman, so adding its position gives map coordinates.
    // Without a skeleton the rectangle is empty and lies at that position.
    rect.origin += getPosition();
    return rect;
}

Rect SecHero::GetRedRect() {
    if (!m_pSkeleton) return Rect(getPosition(), engine::Size());
    Rect rect = m_pSkeleton->getSlotBoundingBox("red");
    rect.origin += getPosition();
    return rect;
}

// ------------------------------------------------------------------ state steps

void SecHero::do_ActionStand(float /*dt*/) {
    // Success guarantees a non-null m_pCurTarget for the lines below.
    if (!findTarget()) return;
    // With the direction locked the wingman cannot turn to a target on its left, so it goes back
    // to the hero instead. The state picks the animation; the way it moves still follows from the
    // hero's side.
    if (RunningStage::directionLocked() && m_pCurTarget->getPositionX() < getPositionX()) {
        changeAction(HeroState_ReturnToHero2, m_eDirection, true);
        return;
    }
    // Must come first, since changeAction turns the skeleton by the direction it is given.
    changeDirToEnemy();
    changeAction(HeroState_Fire, m_eDirection, true);
}

void SecHero::do_ActionMove(float dt) {
    if (findTarget()) {
        // Runs the standing step's decision at once, so a walking wingman goes straight to firing
        // or returning without a frame of standing.
        do_ActionStand(dt);
        return;
    }
    if (isThisInScreen())
        changeHeroPos(dt, false);
    else
        changeAction(HeroState_Stand, m_eDirection, false);
}

// Fires nothing itself: the running animation's events do that. This step just ends the state when
// the target is gone or, with the direction locked, has moved to the left.
void SecHero::do_ActionStandFire(float /*dt*/) {
    if (!m_pCurTarget) {
        changeAction(HeroState_Stand, m_eDirection, true);
    } else if (RunningStage::directionLocked() && m_pCurTarget->getPositionX() < getPositionX()) {
        changeAction(HeroState_ReturnToHero2, m_eDirection, true);
    }
}

// changeHeroPos switches to standing once the hero is near, which ends this state.
void SecHero::do_ActionBackToHero(float dt) { changeHeroPos(dt, true); }

// ------------------------------------------------------------------ combat

bool SecHero::findTarget() {
    EnemyManager* enemies = RunningStage::enemies();
    // Overwrites the old target even when nothing is found, so a failed search leaves it null.
    setm_pCurTarget(enemies ? enemies->findAEnemyInScreen() : nullptr);
    return m_pCurTarget != nullptr;
}

void SecHero::changeDirToEnemy() {
    // Sets the field without turning the skeleton; the changeAction that follows does that. A
    // target at the same x counts as left.
    m_eDirection = m_pCurTarget && m_pCurTarget->getPositionX() > getPositionX() ? Dir_Right : Dir_Left;
}

Vec2 SecHero::GetShootPoint() {
    if (!m_pSkeleton) return getPosition();
    // The second argument tells the lookup whether the skeleton is mirrored, and the box's origin
    // corner serves as the muzzle.
    return m_pSkeleton->getSlotBoundingBox("shoot", m_pSkeleton->getScaleX() == -1.f).origin + getPosition();
}

void SecHero::SkeletonAniEventListener(int /*track*/, const engine::skel::SkeletonEvent& event) {
    if (SoundCue::isSoundCue(event.name)) {
        // A sound cue ends here, so it cannot also set off a shot.
        SoundCue::play(event.name);
        return;
    }
    // Other events become shots in the fire state, so the animation's timing sets the rate of
    // fire.
    if (m_eCurActionState == HeroState_Fire) do_createNormalBullet();
}

void SecHero::SkeletonAniCpmpleteListener(int /*track*/, int /*loopCount*/) {
    if (m_eCurActionState == HeroState_Special) changeAction(HeroState_Stand, m_eDirection, true);
}

void SecHero::do_createNormalBullet() {
    if (!m_pCurTarget) return;
    // A target that can no longer be hurt is dropped, and standing makes the next update look for
    // another.
    if (m_pCurTarget->bCanNotHurt()) {
        setm_pCurTarget(nullptr);
        changeAction(HeroState_Stand, m_eDirection, true);
        return;
    }
    WeaponManager* weapons = RunningStage::weapons();
    if (!weapons) return;
    const Vec2 muzzle = GetShootPoint();
    // The vector from muzzle to target gives the angle in radians: from (200, 100) to (300, 200)
    // it is (100, 100), about 0.785. The callback passed with the bullet is what feeds the rage
    // count.
    const Vec2 aim = m_pCurTarget->getAimPoint() - muzzle;
    weapons->createABullet(shot::kWingman, muzzle, kNormalShotSpeed, getHurt(), std::atan2(aim.y, aim.x), m_sKey,
                           ActionSprite::kPromptDamageSecondBearAlt, 0.f, [this] { BulletHitEnemyCallBack(); });
}

// The random part runs from 90 to 110 percent, so a base damage of 200 gives 180 to 220. The
// product is a float before the division, so no fraction is lost.
float SecHero::getHurt() { return m_fBaseDamage * float(lrand48() % 21 + 90) / 100.f; }

void SecHero::BulletHitEnemyCallBack() {
    m_ThisHitTime = engine::Clock::now();
    const double gap = Tools::timersubMs(&m_LastHitTime, &m_ThisHitTime);
    if (gap < kRageWindowMs) {
        // The sum is cut to a whole number at each hit: 3 plus 1.5 is stored as 4.
        m_nCurAngry = int(float(m_nCurAngry) + m_fAngryAdd);
        if (float(m_nCurAngry) >= m_fMaxAngry) {
            // The rage is spent even if the target has gone and no special shot follows.
            m_nCurAngry = 0;
            if (m_pCurTarget) do_createSpecialBullet();
        }
    } else {
        // A hit after too long a gap starts a new series and counts as its first.
        m_nCurAngry = 1;
    }
    m_LastHitTime = engine::Clock::now();
}

void SecHero::do_createSpecialBullet() {
    WeaponManager* weapons = RunningStage::weapons();
    if (!weapons || !m_pCurTarget) return;
    const Vec2 muzzle = GetShootPoint();
    // Lowering the muzzle in this sum raises the aim by kSpecialAimDrop: with a drop of 20 and a
    // target 200 points away at muzzle height, the vector is (200, 20), slightly upwards.
    const Vec2 aim = m_pCurTarget->getAimPoint() - Vec2(muzzle.x, muzzle.y - kSpecialAimDrop);
    // No hit callback is passed, so special shots do not build rage for the next one.
    weapons->createABullet(shot::kWingmanSpecial, muzzle, kSpecialShotSpeed, getHurt() * kSpecialDamageFactor,
                           std::atan2(aim.y, aim.x), m_sKey, ActionSprite::kPromptDamageSecondBearAlt, 0.f, nullptr);
    MusicHelper::shared()->playEffect(kSpecialSound, false);
}

void SecHero::do_Hurt(float damage, bool hurtAction) {
    // Damage counts only in a running level, and the stage is tested before its state is read.
    if (m_bInvincible || !RunningStage::stage() || RunningStage::stage()->getm_nGameState() != StageScene::kStateRunning) return;
    alter_m_nHP(-damage);
    // alter_m_nHP stops at 0, so death shows as exactly 0 here.
    if (m_fHP <= 0.f) {
        changeAction(HeroState_Die, m_eDirection, false);
        MissionManager::getInstance()->missionfail();
        MusicHelper::shared()->playEffect(kDeathVoice, false);
    } else if (hurtAction) {
        changeAction(HeroState_Hurt, m_eDirection, false);
    } else {
        // A hit without the hurt action leaves the state alone; update shows the tint and runs
        // this time down.
        m_fChangeRedTime = kRedTintSeconds;
    }
    refreshHPBar();
}

void SecHero::alter_m_nHP(float delta) {
    // Both ends are clamped: from 30 of 100, a change of -50 gives 0 and one of +90 gives 100.
    float hp = m_fHP + delta;
    if (hp < 0.f) hp = 0.f;
    if (hp > m_fMaxHP) hp = m_fMaxHP;
    setm_fHP(hp);
}

bool SecHero::playEffectLayout(const std::string& file, std::function<void()> onLastFrame) {
    engine::Node* node = engine::LayoutReader::createNode(file);
    engine::TimelineAction* timeline = node ? engine::LayoutReader::createTimeline(file) : nullptr;
    // On failure nothing is attached and onLastFrame does not run, so the caller must do that
    // callback's work itself when it gets false.
    if (!node || !timeline) {
        engine::log("SecHero: effect layout %s did not load", file.c_str());
        return false;
    }
    timeline->setFrameEventCallback([this](const engine::FrameEvent& frame) { onFrameEvent(frame); });
    timeline->setLastFrameCallback(std::move(onLastFrame));
    addChild(node);
    node->runAction(timeline);
    timeline->play(0, false);
    return true;
}

void SecHero::rebirth() {
    if (RunningStage::stage()) {
        RunningStage::stage()->onResume();
        RunningStage::stage()->setm_nGameState(StageScene::kStateRunning);
    }
    setm_fHP(m_fMaxHP);
    if (m_pHP_green) m_pHP_green->setScaleX(1.f);
    changeAction(HeroState_Stand, m_eDirection, true);
    if (RunningStage::stage()) RunningStage::stage()->setm_nGameState(StageScene::kStateRunning);
    // Set before the effect starts, because the effect's last frame is what clears it again.
    setm_bInvincible(true);
    initHeroProperties(m_sKey);
    // HP came back from the aircraft's record, which after the guide's free repair is below the
    // maximum: the bar shows what the wingman really has, not a full bar.
    refreshHPBar();
    // Without its effect the invincibility would never end.
    if (!playEffectLayout(kReviveLayout, [this] { setm_bInvincible(false); })) setm_bInvincible(false);
    setRebirthTimes(getRebirthTimes() + 1);
}

void SecHero::onFrameEvent(const engine::FrameEvent& frame) {
    // Unlike the skeleton's events, layout frames that are not sound cues are ignored and cannot
    // fire a shot.
    if (!frame.name.empty() && SoundCue::isSoundCue(frame.name)) SoundCue::play(frame.name);
}

void SecHero::ChangeHeroSkeleton(std::string key) {
    setm_bIsTry(true);
    // Saved before init reads new properties over m_fHP; the fraction is cut, so 87.6 is kept as
    // 87.
    setm_SavedHP(int(m_fHP));
    setm_sKey(key);
    if (engine::skel::SkeletonNode* old = m_pSkeleton) {
        Tools::removeSkeleton(old);
        // Drops the member's reference once the node is removed, so init starts without a
        // skeleton.
        setm_pSkeleton(nullptr);
    }
    // The old bar goes before init builds the new one under the same tag.
    removeChildByTag(kHPBarTag, true);
    // These pointed into the bar just removed and would dangle if init could not build a new one.
    m_pHP_red = m_pHP_green = nullptr;
    init(key);
    // init leaves the new skeleton walking, so the state and its animation are set again together.
    changeAction(HeroState_Stand, m_eDirection, true);
    auto releaseHud = [] {
        // The HUD is looked up when the effect ends, not when it starts, so one that has gone by
        // then is skipped.
        if (HudLayer* hud = RunningStage::hud()) hud->ReleaseTouch();
    };
    // Without the effect the HUD's input would stay off: release it at once.
    if (!playEffectLayout(kTrialLayout, releaseHud)) releaseHud();
}

// During a trial this is the HP from before the swap, not that of the trial skeleton.
float SecHero::getSavedHP() const { return m_bIsTry ? float(m_SavedHP) : m_fHP; }

// ------------------------------------------------------------------ operations
// Dormant: no running path reaches them.

bool SecHero::do_detectMYPointInScreen() {
    // True means the wingman was off screen and has been sent back.
    if (isThisInScreen()) return false;
    changeActionToBackToHero();
    return true;
}

void SecHero::NotifyMainWalk() { changeAction(HeroState_Walk, Dir_Right, true); }

void SecHero::NotifyMainBack() {
    if (RunningStage::directionLocked())
        changeAction(HeroState_Back, Dir_Left, true);
    else
        changeAction(HeroState_Walk, Dir_Right, true);
}

void SecHero::NotifyMainStand() { changeAction(HeroState_Stand, m_eDirection, true); }

EightDirection SecHero::getDir_From_To_Point(const Vec2& from, const Vec2& to) {
    const Vec2 d = to - from;
    // The angle is also left in m_fRadians: from (0, 0) to (0, 50) it is about 1.571, straight up.
    m_fRadians = std::atan2(d.y, d.x);
    return getDir_From_To_Point(m_fRadians);
}

EightDirection SecHero::getDir_From_To_Point(float radians) { return Tools::getDirByRadians(radians); }
