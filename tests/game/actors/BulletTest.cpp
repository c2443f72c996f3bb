/*
 * Fires shots through the weapon manager or the hero's own firing methods, steps the level frame
 * by frame, and checks where each shot is, what it hurts and when it leaves the live list. The
 * fixture supplies the shared level, managers and heroes, and each test adds its own targets.
 * Shots are driven in three ways: by stepping whole frames, by updating the weapon manager alone
 * while the stage is held, or by calling a motion method directly. A spent shot stays live until a
 * later weapon step removes it, so tests that look at a shot after its removal retain it first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>

#include "actors/Bullet.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "game/support/HeroFixture.h"
#include "level/HudLayer.h"
#include "actors/SecHero.h"
#include "level/StageScene.h"
#include "actors/WeaponManager.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/TimelineAction.h"

using engine::Rect;
using engine::Vec2;
using maptest::Group;
using maptest::Object;

namespace {

constexpr float kPi = 3.1415927f;

// Adds bullet colliders to the hero fixture's level: a floor whose top is at y 40 and a wall from
// x 700 to 732, up to y 340. Flight tests pick start points and targets with these in mind, since
// a normal shot crossing the wall ends there.
class BulletTest : public herotest::HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        ASSERT_NE(startLevel(60, {Group("collide_bullet", {Object("floor", 0, 0, 1920, 40),
                                                           Object("wall", 700, 40, 32, 300)})}),
                  nullptr);
    }

    // For kinds from 61 up the name argument is ignored and replaced by one monster layout name,
    // and the show type becomes 0 instead of 105. A test that needs another name for such a kind
    // has to call createABullet itself, as the look test does.
    Bullet* fire(int kind, Vec2 at, float speed, float damage, float rotate, const char* name = "qn_pikache",
                 float sleep = 0.f, std::function<void()> onHit = nullptr) {
        return weapons->createABullet(kind, at, speed, damage, rotate, kind >= 61 ? "bullet_monster_4xinxin" : name,
                                      kind >= 61 ? 0 : 105, sleep, std::move(onHit));
    }
    std::size_t live() const { return weapons->getm_pBullets()->count(); }
    // Looks the pointer up in the live list without reading the shot's fields. Reading fields
    // after removal needs a retain taken beforehand.
    bool isLive(Bullet* b) const { return weapons->getm_pBullets()->containsObject(b); }
};

// Counts exact matches of the full path among the recorded audio calls, so a caller wanting only
// its own sounds clears the record first.
int effectsPlayed(const std::string& file) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getInstance()->calls())
        if (call.op == "playEffect" && call.file == file) ++n;
    return n;
}

// ------------------------------------------------------------------ set-up and looks

TEST_F(BulletTest, HeroShotsOfEveryVehicle) {
    // The key picks both the hero and the expected look, and the kind is the one passed to that
    // hero's normal shot.
    struct Case {
        const char* key;
        int kind;
    } cases[] = {{"qn_pikache", 53}, {"qn_tanke", 54}, {"qn_tuituche", 55}, {"qn_jijia", 56}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Hero* hero = addHero(c.key, Vec2(300, kGroundY));
        ASSERT_NE(hero, nullptr);
        hero->updateBodyTwoBoundingBox();
        // The damage spread is ten percent either way: a base of 100 would allow 90 to 110. The
        // extra 0.001 absorbs float rounding at the two ends.
        float low = 0.9f * hero->getm_fBaseDamage() - 1e-3f;
        float high = 1.1f * hero->getm_fBaseDamage() + 1e-3f;
        // Collects the distinct damages of 60 shots. The range checks alone would also pass if the
        // damage were constant, so the count after the loop is what proves that it varies.
        std::set<float> damages;
        for (int i = 0; i < 60; ++i) {
            hero->createNormalBullet(c.kind);
            auto* b = static_cast<Bullet*>(weapons->getm_pBullets()->lastObject());
            ASSERT_EQ(b->getm_nClass_Id(), c.kind);
            EXPECT_FLOAT_EQ(b->getm_fSpeed(), 1000.f);
            EXPECT_GE(b->getm_fHurtToHero(), low);
            EXPECT_LE(b->getm_fHurtToHero(), high);
            damages.insert(b->getm_fHurtToHero());
            EXPECT_EQ(b->getm_nShowHurtType(), 105);
            EXPECT_EQ(b->getm_pInitPos(), hero->GetShootPoint());
            EXPECT_FLOAT_EQ(b->getm_fRotate(), 0.f);  // no target: level to the right
            ASSERT_NE(b->getm_pBulletAni(), nullptr);
            EXPECT_EQ(b->getm_pBulletAni()->getName(), c.key);  // "bullets/<key>.csb"
            EXPECT_EQ(b->getLocalZOrder(), Bullet::kFlyingZ);
        }
        EXPECT_GT(damages.size(), 10u);  // whole-percent steps across the spread
        // Empties the shots before the next vehicle, so lastObject and the live list start afresh
        // for each case.
        weapons->rebirth();
        map->removeChild(hero);
    }
}

// Checks the heading against targets placed relative to the muzzle. The body boxes are updated
// before the muzzle is read, and the hero does not move between cases, so one muzzle point serves
// all of them.
TEST_F(BulletTest, AimAtATargetOnTheFacingSideOnly) {
    Hero* hero = addHero("qn_tanke", Vec2(300, kGroundY));
    ASSERT_NE(hero, nullptr);
    hero->updateBodyTwoBoundingBox();
    Vec2 muzzle = hero->GetShootPoint();
    struct Case {
        const char* name;
        Vec2 aim;  // the target's aim point relative to the muzzle
        float rotate;
    } cases[] = {
        {"level", {200, 0}, 0.f},
        {"below the muzzle flies level", {200, -60}, 0.f},
        {"45 degrees up", {150, 150}, kPi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier targets are dropped so that only the current case's enemy is in the level.
        enemies->getm_pEnemys()->removeAllObjects();
        Vec2 aim = muzzle + c.aim;
        // A 20 by 20 body centred on the wanted point, which puts the aim point at the middle of
        // the body rather than at the enemy's feet.
        Enemy* target = addEnemy(Rect(aim.x - 10, aim.y - 10, 20, 20));
        hero->setm_pTargetEnemy(target);
        hero->createNormalBullet(54);
        auto* b = static_cast<Bullet*>(weapons->getm_pBullets()->lastObject());
        EXPECT_NEAR(b->getm_fRotate(), c.rotate, 1e-4f);
        // The heading is in radians and grows counter-clockwise, while node rotation is in degrees
        // and grows clockwise. A heading of pi/4 therefore shows as -45.
        EXPECT_NEAR(b->getRotation(), -(c.rotate * 57.29578f), 1e-3f);
    }
}

// This vehicle takes the heading from its current rotation instead of from a target. Facing left
// mirrors the angle about the vertical: 30 degrees becomes 180 - 30 = 150.
TEST_F(BulletTest, TheMechFiresAlongItsAimBone) {
    Hero* hero = addHero("qn_jijia", Vec2(300, kGroundY));
    ASSERT_NE(hero, nullptr);
    hero->setm_fCurRotation(30.f);
    hero->createNormalBullet(56);
    auto* b = static_cast<Bullet*>(weapons->getm_pBullets()->lastObject());
    EXPECT_NEAR(b->getm_fRotate(), 30.f * 0.017453292f, 1e-5f);
    hero->changeAction(HeroState_Stand, Dir_Left, false);
    // Set again after the turn, so the expected 150 does not depend on what the action change does
    // to the rotation.
    hero->setm_fCurRotation(30.f);
    hero->createNormalBullet(56);
    b = static_cast<Bullet*>(weapons->getm_pBullets()->lastObject());
    EXPECT_NEAR(b->getm_fRotate(), 150.f * 0.017453292f, 1e-5f);
}

// Covers two special attacks with different timing: the tank's shell exists as soon as the call
// returns, while the truck's pineapples appear over several frames.
TEST_F(BulletTest, SpecialShotsOfTheTankAndTheWaterTruck) {
    Hero* tank = addHero("qn_tanke", Vec2(300, kGroundY));
    ASSERT_NE(tank, nullptr);
    tank->changeAction(HeroState_Special, Dir_Right, true);
    tank->do_createSpecialBullet();
    auto* shell = static_cast<Bullet*>(weapons->getm_pBullets()->lastObject());
    EXPECT_EQ(shell->getm_nClass_Id(), 57);
    EXPECT_FLOAT_EQ(shell->getm_fSpeed(), 400.f);
    // The launch angle is fixed at 45 degrees when facing right and 135 when facing left, with no
    // target needed.
    EXPECT_NEAR(shell->getm_fRotate(), 0.785398f, 1e-6f);
    // Three times the base damage with the same ten percent spread, hence the factors 2.7 and 3.3.
    EXPECT_GE(shell->getm_fHurtToHero(), 2.7f * tank->getm_fBaseDamage() - 1e-3f);
    EXPECT_LE(shell->getm_fHurtToHero(), 3.3f * tank->getm_fBaseDamage() + 1e-3f);
    EXPECT_EQ(shell->getm_pBulletAni()->getName(), "bullet_teshu_3apple");
    EXPECT_EQ(shell->getm_pBulletAni()->getChildByName("Particle_1") != nullptr, true);
    tank->changeAction(HeroState_Special, Dir_Left, true);
    tank->do_createSpecialBullet();
    shell = static_cast<Bullet*>(weapons->getm_pBullets()->lastObject());
    EXPECT_NEAR(shell->getm_fRotate(), 2.35619f, 1e-6f);
    map->removeChild(tank);
    weapons->rebirth();

    // Four pineapples 0.2 s apart, at an enemy on screen, alternately 30 points higher.
    Hero* truck = addHero("qn_penshuiche", Vec2(300, kGroundY));
    ASSERT_NE(truck, nullptr);
    truck->updateBodyTwoBoundingBox();
    Vec2 p = truck->GetShootPoint();
    addEnemy(Rect(600, kGroundY, 40, 80));
    truck->changeAction(HeroState_Stand, Dir_Right, false);
    truck->do_createSpecialBullet();
    // 40 frames are about 0.67 s, enough for the fourth pineapple at 0.6 s while all four are
    // still in the live list.
    stepFrames(40);
    ASSERT_EQ(live(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        auto* b = weapons->getm_pBullets()->at<Bullet>(j);
        EXPECT_EQ(b->getm_nClass_Id(), 58);
        EXPECT_EQ(b->getm_pInitPos(), Vec2(p.x, p.y + float(j % 2) * 30.f));
        // The waits shrink by as much as the firing times grow: 0 + 0.8, 0.2 + 0.6, 0.4 + 0.4 and
        // 0.6 + 0.2 all give 0.8 s. The four shots thus finish waiting together although they were
        // fired one after another.
        EXPECT_NEAR(b->getm_fSleeptime(), 0.8f - 0.2f * float(j), 1e-6f);
        // The pineapples aim at the enemy's position, the middle of its bottom edge: x 600 + 40 /
        // 2 = 620 at ground height. A normal shot aims at the middle of the body instead.
        EXPECT_NEAR(b->getm_fRotate(), (Vec2(620, kGroundY) - p).getAngle(), 1e-5f);
        EXPECT_EQ(b->getm_pBulletAni()->getName(), "bullet_teshu_2boluo");
    }
}

// Fires each listed kind with a heading of pi and checks the layout that was loaded. Kinds 58 and
// 60 start in a waiting state and turn later, so they are the two not expected to be rotated at
// once.
TEST_F(BulletTest, TheLookOfEveryKind) {
    struct Case {
        int kind;
        const char* name;  // the name the firing code gives
        const char* look;  // the layout's root
        bool rotated;      // the bullet turned to its heading at once
    } cases[] = {
        {52, "", "bullet_qn_penshuiche", true},
        {57, "qn_tanke", "bullet_teshu_3apple", true},
        {58, "qn_penshuiche", "bullet_teshu_2boluo", false},
        {59, "vb_zhandouji", "vb_zhandouji", true},
        {60, "vb_feiji", "bullet_teshu_1yumi", false},
        {61, "bullet_monster_4xinxin", "bullet_monster_4xinxin", true},
        {62, "bullet_monster_7bianfu", "bullet_monster_7bianfu", true},
        {63, "bullet_monster_8feiji", "bullet_monster_8feiji", true},
        {64, "bullet_boss", "bullet_boss", true},
        {65, "bullet_teshu_1yumi", "bullet_teshu_1yumi", true},
        {66, "bullet_monster_9spider", "bullet_monster_9spider", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::LogCapture log;
        Bullet* b = weapons->createABullet(c.kind, Vec2(300, 300), 100, 10, kPi, c.name, 0, 0, nullptr);
        // The streamed text is evaluated only when the expectation fails, that is, when there is
        // at least one line, so front() is not reached on an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        ASSERT_NE(b->getm_pBulletAni(), nullptr);
        EXPECT_EQ(b->getm_pBulletAni()->getName(), c.look);
        EXPECT_EQ(b->getm_pBulletAni()->getParent(), b);
        // Kind 52 is the one case here that has a look but no timeline action, so code using the
        // action has to allow for null.
        EXPECT_EQ(b->getm_pBulletAction() != nullptr, c.kind != 52);
        // An exact comparison: pi times 57.29578 has to round to 180 in float, which makes this
        // line sensitive to the digits of both constants.
        EXPECT_EQ(b->getRotation() == -180.f, c.rotated);
    }
}

// A missing look must not stop a shot from existing or being stepped. For kind 51, 600 points a
// second over two frames gives 2 x 10 = 20 points, while kind 70 stays live and in its flying
// state without moving.
TEST_F(BulletTest, AKindWithoutALookFliesWithoutOneAfterALogLine) {
    struct Case {
        int kind;
        float movedX;  // after two frames at 600 points a second
    } cases[] = {{51, 20.f}, {70, 0.f}};  // 51 flies as a normal shot; 70 has no step
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::LogCapture log;
        Bullet* b = fire(c.kind, Vec2(300, 200), 600, 10, 0);
        EXPECT_TRUE(log.contains("has no look"));
        EXPECT_EQ(b->getm_pBulletAni(), nullptr);
        EXPECT_EQ(b->getChildrenCount(), 0u);
        stepFrames(2);
        EXPECT_TRUE(isLive(b));
        EXPECT_EQ(b->getm_eCurActionState(), BulletState_Fly);
        EXPECT_NEAR(b->getPositionX(), 300.f + c.movedX, 1e-3f);
        EXPECT_FLOAT_EQ(b->getPositionY(), 200.f);
        EXPECT_EQ(b->getChildrenCount(), 0u);  // still without a look
        weapons->rebirth();
    }
}

// ------------------------------------------------------------------ flight and targets

TEST_F(BulletTest, TheWindowTestUsesThePositionBeforeTheMove) {
    struct Case {
        const char* name;
        float x;
        bool flying;
    } cases[] = {{"904 is inside", 904.f, true}, {"904.1 is out", 904.1f, false}, {"-50 is inside", -50.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bullet* b = fire(53, Vec2(c.x, 300), 0, 10, 0);
        // Keeps the removed shot alive for the state and parent checks below, and is balanced by
        // the release at the end of the case.
        b->retain();
        stepFrames(1);
        EXPECT_EQ(isLive(b), c.flying);
        EXPECT_EQ(b->getm_eCurActionState(), BulletState_Fly);  // no impact either way
        EXPECT_EQ(b->getParent() != nullptr, c.flying);
        b->release();
        weapons->rebirth();
    }
}

// At 600 points a second a step is 10 points, so the first step ends at 910, past the limit of
// 904. The shot is still live then because the test ran on 900; the second step sees 910 and
// removes it without moving.
TEST_F(BulletTest, AShotThatStepsOutOfTheWindowLeavesAtItsNextStep) {
    Bullet* b = fire(53, Vec2(900, 300), 600, 10, 0);
    b->retain();
    weapons->update(1.f / 60);
    EXPECT_NEAR(b->getPositionX(), 910.f, 1e-3f);
    EXPECT_TRUE(isLive(b));
    weapons->update(1.f / 60);
    EXPECT_FALSE(isLive(b));
    EXPECT_NEAR(b->getPositionX(), 910.f, 1e-3f);  // removed before moving on
    b->release();
}

// Both bodies contain (300, 200), so the order in the enemy list decides who is hurt. The callback
// count shows that one shot reports one hit even when bodies overlap.
TEST_F(BulletTest, AShotHurtsOnlyTheFirstHurtableEnemyThatHoldsIt) {
    Enemy* first = addEnemy(Rect(280, 180, 60, 60));
    Enemy* second = addEnemy(Rect(290, 170, 60, 60));
    int hits = 0;
    fire(53, Vec2(300, 200), 0, 12.9f, 0, "qn_pikache", 0, [&hits]() { ++hits; });
    stepFrames(1);
    EXPECT_EQ(first->getm_nHP(), 1000 - 12);  // damage truncated to an int
    EXPECT_EQ(second->getm_nHP(), 1000);
    EXPECT_EQ(hits, 1);

    // An enemy that cannot be hurt lets the shot through to the next one.
    first->setm_eCurActionState(EnemyState_Appear);
    Bullet* b = fire(53, Vec2(300, 200), 0, 10, 0);
    stepFrames(1);
    EXPECT_EQ(first->getm_nHP(), 988);
    EXPECT_EQ(second->getm_nHP(), 990);
    EXPECT_EQ(b->getm_eCurActionState(), BulletState_HitTarget);
}

TEST_F(BulletTest, AShotThatHitsATargetKeepsItsRotationAndLeavesAfterItsDie) {
    addEnemy(Rect(380, 180, 60, 60));
    Bullet* b = fire(53, Vec2(300, 200), 600, 10, 0.1f);
    b->retain();
    // A step covers about 9.95 points across, so the shot passes the body's left edge at x 380 on
    // the ninth step, and ten steps are enough for the hit to register.
    stepFrames(10);
    ASSERT_EQ(b->getm_eCurActionState(), BulletState_HitTarget);
    EXPECT_NEAR(b->getRotation(), -(0.1f * 57.29578f), 1e-3f);
    EXPECT_EQ(b->getLocalZOrder(), Bullet::kImpactZ);
    EXPECT_TRUE(isLive(b));
    stepFrames(30);  // the "die" timeline, then the next step removes it
    EXPECT_FALSE(isLive(b));
    EXPECT_EQ(b->getParent(), nullptr);
    b->release();
}

// The shot covers about 19 points across per step and is inside the wall after six. Unlike a hit
// on an enemy, a wall hit resets the rotation to 0, so the impact plays upright whatever the
// heading was.
TEST_F(BulletTest, AShotThatHitsAWallTurnsLevelAndIsRemovedWhenItsDieEnds) {
    Bullet* b = fire(53, Vec2(600, 200), 1200, 10, 0.3f);
    b->retain();
    stepFrames(10);
    ASSERT_EQ(b->getm_eCurActionState(), BulletState_HitWall);
    EXPECT_EQ(b->getRotation(), 0.f);
    EXPECT_EQ(b->getLocalZOrder(), Bullet::kImpactZ);
    stepFrames(30);
    EXPECT_FALSE(isLive(b));  // not left hidden in the live list to the end of the level
    b->release();
}

// The wingman is given the hero's own rectangle, so each of the first two shots lies inside both
// bodies. The hero is tested first and takes the shot, even when invincible; the wingman is
// reached only by a shot outside the hero.
TEST_F(BulletTest, AnEnemyShotInsideBothHeroesHurtsOnlyTheHero) {
    Hero* hero = addHero("qn_pikache", Vec2(300, kGroundY));
    ASSERT_NE(hero, nullptr);
    hero->updateBodyTwoBoundingBox();
    Rect body = hero->getm_rBodyGreenRect();
    SecHero* wingman = addWingman(body);
    float hp = hero->getm_fHP();
    Vec2 inside(body.getMidX(), body.getMidY());
    stage->setm_bHoldFrame(true);  // the hero stands still; only the shots are stepped
    Bullet* b = fire(61, inside, 0, 12.9f, kPi);
    weapons->update(1.f / 60);
    // Heroes lose the fractional damage, whereas an enemy hit by 12.9 loses 12.
    EXPECT_FLOAT_EQ(hero->getm_fHP(), hp - 12.9f);  // the float, unchanged
    EXPECT_FLOAT_EQ(wingman->getm_fHP(), 100.f);
    EXPECT_EQ(b->getm_eCurActionState(), BulletState_HitTarget);

    // A hero that cannot be hurt spends the shot all the same.
    hero->setm_bInvincible(true);
    b = fire(61, inside, 0, 5, kPi);
    weapons->update(1.f / 60);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), hp - 12.9f);
    EXPECT_EQ(b->getm_eCurActionState(), BulletState_HitTarget);

    // Outside the hero but inside the wingman.
    wingman->setm_rBodyGreenRect(Rect(500, 250, 50, 50));
    b = fire(62, Vec2(520, 270), 0, 7, 0);
    weapons->update(1.f / 60);
    EXPECT_FLOAT_EQ(wingman->getm_fHP(), 93.f);
}

// Follows the shell's own rules: a heading split into two speed components, vertical speed falling
// each step, and damage dealt by a timeline event instead of by contact. Each component starts as
// 400 x cos 45 degrees, about 282.8.
TEST_F(BulletTest, TheLobbedShellFallsUnderGravityAndHurtsByItsFrameEvent) {
    Bullet* shell = fire(57, Vec2(300, 200), 400, 30.7f, 0.785398f, "qn_tanke");
    EXPECT_NEAR(shell->getSpeedX(), 282.8f, 0.05f);
    EXPECT_NEAR(shell->getSpeedY(), 282.8f, 0.05f);
    EXPECT_NEAR(shell->getRotation(), -45.f, 1e-3f);
    Enemy* near = addEnemy(Rect(280, 100, 40, 40));  // in its path: passed through unhurt
    stepFrames(1);
    EXPECT_LT(shell->getSpeedY(), 282.8f);
    EXPECT_EQ(near->getm_nHP(), 1000);
    // It never leaves by the window test.
    shell->setPosition(1500, 300);
    stepFrames(1);
    EXPECT_TRUE(isLive(shell));
    // "hurt_200": every hurtable enemy within 200, damage truncated, show type 105.
    shell->setPosition(300, 150);
    Enemy* far = addEnemy(Rect(580, 100, 40, 40));
    // Called directly so the area damage can be checked without waiting for the timeline. From
    // (300, 150) the near enemy is well within 200, while the far one's nearest edge is 280 away.
    shell->onFrameEvent("hurt_200");
    EXPECT_EQ(near->getm_nHP(), 1000 - 30);
    EXPECT_EQ(far->getm_nHP(), 1000);
}

TEST_F(BulletTest, TheShellBurstsOnTheFloorAndIsRemovedWhereNoColliderStopsIt) {
    Bullet* shell = fire(57, Vec2(300, 200), 400, 30, 0.785398f, "qn_tanke");
    shell->retain();
    Enemy* target = addEnemy(Rect(500, 40, 80, 80));
    int frames = 0;
    // Bounded by 300 frames, so a shell that does not land fails the assertion below instead of
    // hanging the test.
    while (shell->getm_eCurActionState() != BulletState_HitWall && frames < 300) {
        stepFrames(1);
        ++frames;
    }
    ASSERT_EQ(shell->getm_eCurActionState(), BulletState_HitWall);
    stepFrames(40);  // "die" with its "hurt_200", then gone
    EXPECT_FALSE(isLive(shell));
    EXPECT_LT(target->getm_nHP(), 1000);
    shell->release();

    // Past the map's right end there is no floor.
    shell = fire(57, Vec2(1900, 200), 400, 30, 0.785398f, "qn_tanke");
    shell->retain();
    // Three seconds of falling beside the map, whose floor ends at x 1920. The shell needs this
    // separate way out because the window test does not apply to it.
    stepFrames(180);
    EXPECT_FALSE(isLive(shell));
    EXPECT_EQ(shell->getm_eCurActionState(), BulletState_Fly);  // spent without a burst
    shell->release();
}

// The wait has three parts, 0.5 + 0.6 + 0.5 = 1.6 s, or 96 frames. The checks stand on either side
// of that: at frame 90 it still waits, 60 points right and 60 up from its start, and at frame 100
// it flies.
TEST_F(BulletTest, APineappleWaitsItsTurnThenFlies) {
    Hero* hero = addHero("qn_penshuiche", Vec2(300, kGroundY));
    ASSERT_NE(hero, nullptr);
    map->setm_bScrennLocked(true);
    Bullet* b = fire(58, Vec2(300, 200), 1000, 10, 0.2f, "qn_penshuiche", 0.6f);
    EXPECT_EQ(b->getm_eCurActionState(), BulletState_Wait);
    EXPECT_FLOAT_EQ(b->getRotation(), -45.f);
    stepFrames(90);  // 0.5 s pop-up, 0.6 s wait, then most of the 0.5 s turn
    EXPECT_EQ(b->getm_eCurActionState(), BulletState_Wait);
    EXPECT_NEAR(b->getPositionX(), 360.f, 1e-3f);
    EXPECT_NEAR(b->getPositionY(), 260.f, 1e-3f);
    stepFrames(10);  // 1.6 s after it was fired
    EXPECT_EQ(b->getm_eCurActionState(), BulletState_Fly);
    EXPECT_NEAR(b->getRotation(), -(0.2f * 57.29578f), 1e-3f);
    EXPECT_GT(b->getPositionX(), 360.f);
}

// A target of -170 is the same direction as 190. From 170 that is 20 degrees upward but 340
// downward, so one step of 2 degrees must give 172; a plain comparison of the two numbers would
// turn the wrong way.
TEST_F(BulletTest, TheArrowTurnsTheShortWayRound) {
    Bullet* b = fire(60, Vec2(300, 300), 500, 10, 170.f * kPi / 180.f, "vb_feiji");
    EXPECT_EQ(b->getm_eCurActionState(), BulletState_Wait);
    stepFrames(32);  // the 0.5 s drop
    ASSERT_EQ(b->getm_eCurActionState(), BulletState_Fly);
    // Aimed at -170 degrees of node rotation; standing at 170, the short way is up through 180.
    b->setRotation(170.f);
    stepFrames(1);
    EXPECT_NEAR(b->getRotation(), 172.f, 1e-3f);
}

// Only a plain file name ending as a sound plays, with the audio folder put in front. Names
// containing a path separator are refused with a log line, and the two other strings do nothing.
TEST_F(BulletTest, FrameEventsPlayBareSoundCuesOnly) {
    Bullet* b = fire(53, Vec2(300, 200), 0, 10, 0);
    // Drops sounds recorded while the shot was being fired, so the total of one below counts these
    // events alone.
    engine::AudioEngine::getInstance()->clearCalls();
    engine::LogCapture log;
    b->onFrameEvent("shoot_yumi.mp3");
    b->onFrameEvent("noise");
    b->onFrameEvent("");
    b->onFrameEvent("../secret.mp3");
    b->onFrameEvent("sub/x.mp3");
    EXPECT_EQ(effectsPlayed("audio/shoot_yumi.mp3"), 1);
    EXPECT_EQ(engine::AudioEngine::getInstance()->calls().size(), 1u);
    EXPECT_TRUE(log.contains("../secret.mp3"));
    EXPECT_TRUE(log.contains("sub/x.mp3"));
}

// ------------------------------------------------------------------ rockets, turret shell, bursts
//
// No kind's step reaches these motions: the tests drive them on a shot of kind 70 (no look, no
// step of its own), which the weapon manager still removes once it is spent.

Bullet* rocketAt(WeaponManager* weapons, Vec2 at, float speed, float damage = 10.f) {
    engine::LogCapture quiet;  // "has no look"
    return weapons->createABullet(70, at, speed, damage, 0.f, "", 0, 0.f, nullptr);
}

// A rotation in [0, 360): the turn helper hands back either form of one heading.
float degrees360(float degrees) { return std::fmod(degrees + 720.f, 360.f); }

// Gives an empty string for a node that is not a sprite, so a wrong child type fails the
// comparison instead of dereferencing null.
std::string frameOf(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite ? sprite->getSpriteFrameName() : std::string();
}

// Here the speed is points per call, not per second, since the motion method is called by hand.
// Turning up lowers the node rotation, so two calls from 0 give -11 and -22, read as 349 and 338.
TEST_F(BulletTest, TheHomingRocketTurnsElevenDegreesAFrameTowardTheNearestEnemyAndBursts) {
    Enemy* near = addEnemy(Rect(380, 280, 40, 40));  // at (400, 280): 141 away
    addEnemy(Rect(280, 480, 40, 40));                // 300 away
    addEnemy(Rect(1000, 180, 40, 40));               // 700 away: out of reach
    Bullet* rocket = rocketAt(weapons, Vec2(300, 180), 4.f);
    rocket->retain();
    rocket->findEnemy();
    EXPECT_EQ(rocket->getm_pWillGoToPos(), near->getPosition());

    // The goal lies 45 degrees up: 11 degrees of turn, then 4 points along the new rotation.
    rocket->aiBullet_huojianTong(1.f / 60);
    EXPECT_NEAR(degrees360(rocket->getRotation()), 349.f, 1e-3f);
    EXPECT_NEAR(rocket->getPositionX(), 300.f + 4.f * std::cos(11.f * kPi / 180.f), 1e-3f);
    EXPECT_NEAR(rocket->getPositionY(), 180.f + 4.f * std::sin(11.f * kPi / 180.f), 1e-3f);
    rocket->aiBullet_huojianTong(1.f / 60);
    EXPECT_NEAR(degrees360(rocket->getRotation()), 338.f, 1e-3f);

    // It flies into the enemy's body and bursts there, without hurting it.
    for (int i = 0; i < 120 && rocket->getm_eCurActionState() == BulletState_Fly; ++i) {
        // The motion method moves the rocket, and stepping the frame then runs the rest of the
        // level. Kind 70 has no step of its own, so the rocket is not moved twice.
        rocket->aiBullet_huojianTong(1.f / 60);
        stepFrames(1);
    }
    ASSERT_EQ(rocket->getm_eCurActionState(), BulletState_Explode);
    EXPECT_TRUE(near->getm_rGreenRect().containsPoint(rocket->getPosition()));
    EXPECT_EQ(near->getm_nHP(), 1000);
    EXPECT_EQ(rocket->getRotation(), 0.f);
    ASSERT_EQ(rocket->getChildrenCount(), 2u);
    engine::Node* ring = rocket->getChildren()[0];  // z -1 first
    engine::Node* burst = rocket->getChildren()[1];
    EXPECT_EQ(frameOf(ring), "HUAN.png");
    EXPECT_EQ(ring->getLocalZOrder(), -1);
    EXPECT_EQ(frameOf(burst), "RPGBAO01.png");
    EXPECT_FLOAT_EQ(burst->getScaleX(), 1.4f);
    EXPECT_EQ(burst->getPosition(), Vec2(0, 20));
    stepFrames(15);  // 0.25 s: the ring has grown, the frames run on
    EXPECT_NEAR(ring->getScaleX(), 2.f, 0.05f);
    EXPECT_EQ(frameOf(burst), "RPGBAO03.png");
    EXPECT_TRUE(isLive(rocket));
    stepFrames(17);  // the last frame ends at 0.5 s and the shot is spent
    EXPECT_FALSE(isLive(rocket));
    rocket->release();
}

// With no enemy in reach the goal becomes a point very far along the current rotation, so the
// rocket holds its course.
TEST_F(BulletTest, AHomingRocketWithoutAnEnemyInReachAimsFarAhead) {
    addEnemy(Rect(1000, 180, 40, 40));
    Bullet* rocket = rocketAt(weapons, Vec2(300, 200), 4.f);
    rocket->setRotation(-90.f);  // pointing straight up
    rocket->findEnemy();
    // The wide tolerance covers float error: the cosine of 90 degrees can come out near 4.4e-8
    // rather than 0, which times two billion is roughly 90 points.
    EXPECT_NEAR(rocket->getm_pWillGoToPos().x, 300.f, 200.f);
    EXPECT_GT(rocket->getm_pWillGoToPos().y, 2e9f);
}

// The heading comes from the difference between the current position and the one at the previous
// call. A move of (10, 10) is 45 degrees up, so the rocket turns to -45 and its child tagged 100
// to +45, and the two cancel on screen.
TEST_F(BulletTest, TheStraightRocketTurnsAlongItsLastMoveAndKeepsItsMarkLevel) {
    Bullet* rocket = rocketAt(weapons, Vec2(300, 200), 0.f);
    auto* mark = engine::Node::create();
    rocket->addChild(mark, 0, 100);
    rocket->doBullet_huojiantong();  // no move yet: nothing to turn along
    EXPECT_EQ(rocket->getRotation(), 0.f);
    rocket->setPosition(310, 210);
    rocket->doBullet_huojiantong();
    EXPECT_NEAR(rocket->getRotation(), -45.f, 1e-3f);
    EXPECT_NEAR(mark->getRotation(), 45.f, 1e-3f);
    // Any enemy's body makes it burst, hurtable or not.
    Enemy* enemy = addEnemy(Rect(300, 200, 40, 40));
    enemy->setm_eCurActionState(EnemyState_Appear);
    rocket->setPosition(320, 220);
    rocket->doBullet_huojiantong();
    EXPECT_EQ(rocket->getm_eCurActionState(), BulletState_Explode);
    EXPECT_EQ(rocket->getChildByTag(100), nullptr);  // the burst replaced every child
}

// The rocket bursts once it is within 10 points of its goal on both axes. The burst itself costs
// nothing; the damage arrives later through an action, so the hero's health is checked before and
// after that delay.
TEST_F(BulletTest, TheBossRocketBurstsOverItsGoalAndHurtsTheHeroNearby) {
    Hero* hero = addHero("qn_pikache", Vec2(360, kGroundY));
    ASSERT_NE(hero, nullptr);
    stage->setm_bHoldFrame(true);  // only actions and the shots run
    const float hp = hero->getm_fHP();
    Bullet* rocket = rocketAt(weapons, Vec2(300, 200), 5.f);
    rocket->retain();
    rocket->setm_pWillGoToPos(Vec2(340, 120));
    int frames = 0;
    while (rocket->getm_eCurActionState() == BulletState_Fly && frames < 120) {
        rocket->aiBullet_bosshuojian(1.f / 60);
        ++frames;
    }
    ASSERT_EQ(rocket->getm_eCurActionState(), BulletState_BossExplode);
    EXPECT_LE(std::fabs(rocket->getPositionX() - 340.f), 10.f);
    EXPECT_LE(std::fabs(rocket->getPositionY() - 120.f), 10.f);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), hp);
    // Seven frames are about 0.117 s, just past the delay. The loss of 10 is the default damage
    // given by rocketAt.
    stepFrames(7);  // the burst's damage comes 0.1 s in
    EXPECT_FLOAT_EQ(hero->getm_fHP(), hp - 10.f);
    stepFrames(30);
    weapons->update(1.f / 60);  // the held stage does not step the shots
    EXPECT_FALSE(isLive(rocket));
    rocket->release();
}

// The flash changes the shot's vertical scale, and shots are reused from a pool, so the scale has
// to be restored when the shot is fired again. Otherwise the next shot would appear upside down.
TEST_F(BulletTest, TheExitFlashMirrorsTheShotOnTopAndAPooledShotStartsUpright) {
    Bullet* b = fire(53, Vec2(300, 200), 0, 10, 0);
    b->changeState(BulletState_OutFlash);
    EXPECT_EQ(b->getLocalZOrder(), INT_MAX);
    EXPECT_EQ(b->getScaleY(), -1.f);
    auto* flash = static_cast<engine::Sprite*>(b->getChildren().back());
    EXPECT_EQ(flash->getAnchorPoint(), Vec2(1.f, 0.5f));
    EXPECT_TRUE(flash->isFlippedX());
    stepFrames(1);
    EXPECT_EQ(flash->getSpriteFrameName(), "fireout_01.png");
    // 27 frames in all are 0.45 s, when the fifth picture shows. Six more pass 0.5 s, the
    // animation ends and the shot is removed.
    stepFrames(26);
    EXPECT_EQ(flash->getSpriteFrameName(), "fireout_05.png");
    stepFrames(6);
    EXPECT_FALSE(isLive(b));
    Bullet* next = fire(53, Vec2(300, 200), 0, 10, 0);
    EXPECT_EQ(next, b);  // the same pooled shot
    EXPECT_EQ(next->getScaleY(), 1.f);
}

// Both effects run the same course and differ only in pictures and anchor, so the method is taken
// from the table as a member pointer. The shot has no look, which makes the effect its only child
// and lets the child count show when it is gone.
TEST_F(BulletTest, TheCoinBurstAndTheBloodPlayOnceAndGo) {
    struct Case {
        const char* name;
        void (Bullet::*play)();
        const char* first;
        const char* last;
        Vec2 anchor;
    } cases[] = {{"coins", &Bullet::runBulletAction_bood1, "jinbi_zdz01.png", "jinbi_zdz04.png", {0.5f, 0.5f}},
                 {"blood", &Bullet::runBulletAction_bood2, "blood2_01.png", "blood2_04.png", {0.2f, 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bullet* b = rocketAt(weapons, Vec2(300, 200), 0.f);
        (b->*c.play)();
        ASSERT_EQ(b->getChildrenCount(), 1u);
        auto* sprite = static_cast<engine::Sprite*>(b->getChildren()[0]);
        EXPECT_EQ(sprite->getSpriteFrameName(), c.first);
        EXPECT_EQ(sprite->getAnchorPoint(), c.anchor);
        stepFrames(30);  // 0.5 s: the fourth frame (0.45 s to 0.6 s)
        EXPECT_EQ(sprite->getSpriteFrameName(), c.last);
        // 37 frames are about 0.62 s, just past the end of the fourth picture at 0.6 s.
        stepFrames(7);
        EXPECT_EQ(b->getChildrenCount(), 0u);
        EXPECT_TRUE(isLive(b));  // the shot itself goes on
        weapons->rebirth();
    }
}

// The method adds 0.1 to the speed per call while it is below 8. From 7.85 this gives 7.95 and
// then 8.05, so the final speed can pass 8 by less than one increment. It leaves the position
// alone, so the test places the shell on the hero itself.
TEST_F(BulletTest, TheTurretShellSpeedsUpToEightAndSpendsItselfOnTheHero) {
    Hero* hero = addHero("qn_pikache", Vec2(300, kGroundY));
    ASSERT_NE(hero, nullptr);
    hero->updateBodyTwoBoundingBox();
    stage->setm_bHoldFrame(true);
    const float hp = hero->getm_fHP();
    Bullet* shell = rocketAt(weapons, Vec2(600, 300), 7.85f, 6.5f);
    shell->setRotation(30.f);
    shell->initBullet_paota();
    EXPECT_EQ(shell->getRotation(), 0.f);  // turned to its heading as init turns a shot
    EXPECT_EQ(shell->getPosition(), Vec2(600, 300));
    shell->aiBullet_paota(1.f / 60);
    EXPECT_NEAR(shell->getm_fSpeed(), 7.95f, 1e-4f);
    shell->aiBullet_paota(1.f / 60);
    shell->aiBullet_paota(1.f / 60);
    EXPECT_NEAR(shell->getm_fSpeed(), 8.05f, 1e-4f);  // no growth once at 8
    EXPECT_EQ(shell->getPosition(), Vec2(600, 300));  // no motion of its own
    const Rect body = hero->getm_rBodyGreenRect();
    shell->setPosition(body.getMidX(), body.getMidY());
    shell->aiBullet_paota(1.f / 60);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), hp - 6.5f);
    EXPECT_EQ(shell->getm_eCurActionState(), BulletState_HitTarget);
    shell->aiBullet_paota(1.f / 60);  // spent: no second hit
    EXPECT_FLOAT_EQ(hero->getm_fHP(), hp - 6.5f);

    // Shot down on its way: it stops and ends as after a hit.
    Bullet* other = rocketAt(weapons, Vec2(500, 300), 2.f);
    // A running move gives the callback something to stop; otherwise two frames would carry the
    // shell a few points to the right of x 500.
    other->runAction(engine::MoveBy::create(1.f, Vec2(100, 0)));
    other->do_bulletPijiupingCallback();
    EXPECT_EQ(other->getm_eCurActionState(), BulletState_HitTarget);
    stepFrames(2);
    EXPECT_EQ(other->getPosition(), Vec2(500, 300));
    weapons->update(1.f / 60);  // the held stage does not step the shots
    EXPECT_FALSE(isLive(other));
}

}  // namespace
