/*
 * Follows shots from firing to removal: their look, heading and damage, their flight, and what
 * they do to enemies, heroes and walls. Each test fires through a hero or straight through
 * WeaponManager, which keeps the new shot at the end of its live list, then steps frames and reads
 * the shot's state and the targets' HP. A shot starts in Wait or Fly, may pass to HitTarget or
 * HitWall, and later leaves both the list and its parent node. Tests that read a shot after that
 * point retain it first and release it at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "Bullet.h"
#include "Enemy.h"
#include "EnemyManager.h"
#include "HTMXTiledMap.h"
#include "Hero.h"
#include "HeroFixture.h"
#include "HudLayer.h"
#include "SecHero.h"
#include "StageScene.h"
#include "WeaponManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/TimelineAction.h"

using engine::Rect;
using engine::Vec2;
using maptest::Group;
using maptest::Object;

namespace {

constexpr float kPi = 3.1415927f;

class BulletTest : public herotest::HeroFixture {
protected:
    // The map has a floor whose top is at y 40 and a wall from x 700 to 732, rising to y 340. The
    // positions and speeds in the tests rely on these numbers. A failed assertion here keeps the
    // test body from running.
    void SetUp() override {
        HeroFixture::SetUp();
        ASSERT_NE(startLevel(60, {Group("collide_bullet", {Object("floor", 0, 0, 1920, 40),
                                                           Object("wall", 700, 40, 32, 300)})}),
                  nullptr);
    }

    // For kinds from 61 up, the given name is ignored: the shot gets a fixed monster name and show
    // type 0. Lower kinds keep the name and get 105. A test that needs another name for a high
    // kind must call createABullet itself.
    Bullet* fire(int kind, Vec2 at, float speed, float damage, float rotate, const char* name = "qn_pikache",
                 float sleep = 0.f, std::function<void()> onHit = nullptr) {
        return weapons->createABullet(kind, at, speed, damage, rotate, kind >= 61 ? "bullet_monster_4xinxin" : name,
                                      kind >= 61 ? 0 : 105, sleep, std::move(onHit));
    }
    // Counts shots that have already hit and are still playing their "die", since they stay in the
    // list until it ends.
    std::size_t live() const { return weapons->getm_pBullets()->count(); }
    bool isLive(Bullet* b) const { return weapons->getm_pBullets()->containsObject(b); }
};

int effectsPlayed(const std::string& file) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getInstance()->calls())
        if (call.op == "playEffect" && call.file == file) ++n;
    return n;
}

// ------------------------------------------------------------------ set-up and looks

TEST_F(BulletTest, HeroShotsOfEveryVehicle) {
    struct Case {
        const char* key;
        int kind;
    } cases[] = {{"qn_pikache", 53}, {"qn_tanke", 54}, {"qn_tuituche", 55}, {"qn_jijia", 56}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Hero* hero = addHero(c.key, Vec2(300, kGroundY));
        ASSERT_NE(hero, nullptr);
        hero->updateBodyTwoBoundingBox();
        // Damage may differ from the base by a tenth either way, so a base of 100 would allow 90
        // to 110. The extra 0.001 absorbs float rounding.
        float low = 0.9f * hero->getm_fBaseDamage() - 1e-3f;
        float high = 1.1f * hero->getm_fBaseDamage() + 1e-3f;
        std::set<float> damages;
        // No frame is stepped in this loop, so each new shot is still the last in the list and
        // still at the muzzle. Sixty draws make it practically certain that more than 10 of the
        // possible damages turn up.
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
        weapons->rebirth();
        map->removeChild(hero);
    }
}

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
    // The target's rectangle is centred on the aim point, so an offset of (150, 150) gives 45
    // degrees. An offset of (200, -60) would give about -17 degrees, but a downward aim is raised
    // to level. Node rotation has the opposite sign and is in degrees: a heading of kPi / 4 shows
    // as -45.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemies->getm_pEnemys()->removeAllObjects();
        Vec2 aim = muzzle + c.aim;
        Enemy* target = addEnemy(Rect(aim.x - 10, aim.y - 10, 20, 20));
        hero->setm_pTargetEnemy(target);
        hero->createNormalBullet(54);
        auto* b = static_cast<Bullet*>(weapons->getm_pBullets()->lastObject());
        EXPECT_NEAR(b->getm_fRotate(), c.rotate, 1e-4f);
        EXPECT_NEAR(b->getRotation(), -(c.rotate * 57.29578f), 1e-3f);
    }
}

TEST_F(BulletTest, TheMechFiresAlongItsAimBone) {
    Hero* hero = addHero("qn_jijia", Vec2(300, kGroundY));
    ASSERT_NE(hero, nullptr);
    hero->setm_fCurRotation(30.f);
    hero->createNormalBullet(56);
    auto* b = static_cast<Bullet*>(weapons->getm_pBullets()->lastObject());
    EXPECT_NEAR(b->getm_fRotate(), 30.f * 0.017453292f, 1e-5f);
    // Facing left mirrors the bone's angle: 180 - 30 = 150 degrees. The angle is set again after
    // the turn so that the check does not depend on what changeAction leaves in it.
    hero->changeAction(HeroState_Stand, Dir_Left, false);
    hero->setm_fCurRotation(30.f);
    hero->createNormalBullet(56);
    b = static_cast<Bullet*>(weapons->getm_pBullets()->lastObject());
    EXPECT_NEAR(b->getm_fRotate(), 150.f * 0.017453292f, 1e-5f);
}

TEST_F(BulletTest, SpecialShotsOfTheTankAndTheWaterTruck) {
    Hero* tank = addHero("qn_tanke", Vec2(300, kGroundY));
    ASSERT_NE(tank, nullptr);
    // The shell leaves at 45 degrees to the right, or at 135 when the tank faces left. Its damage
    // is three times the base with the same tenth of spread, hence 2.7 to 3.3.
    tank->changeAction(HeroState_Special, Dir_Right, true);
    tank->do_createSpecialBullet();
    auto* shell = static_cast<Bullet*>(weapons->getm_pBullets()->lastObject());
    EXPECT_EQ(shell->getm_nClass_Id(), 57);
    EXPECT_FLOAT_EQ(shell->getm_fSpeed(), 400.f);
    EXPECT_NEAR(shell->getm_fRotate(), 0.785398f, 1e-6f);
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
    // Forty frames are about 0.67 s, enough for the fourth pineapple at 0.6 s. Each waits 0.2 s
    // less than the one before, so launch time plus wait is 0.8 s for all four and they set off
    // together. The expected heading points at the middle of the enemy's lower edge, x 600 + 20.
    stepFrames(40);
    ASSERT_EQ(live(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        auto* b = weapons->getm_pBullets()->at<Bullet>(j);
        EXPECT_EQ(b->getm_nClass_Id(), 58);
        EXPECT_EQ(b->getm_pInitPos(), Vec2(p.x, p.y + float(j % 2) * 30.f));
        EXPECT_NEAR(b->getm_fSleeptime(), 0.8f - 0.2f * float(j), 1e-6f);
        EXPECT_NEAR(b->getm_fRotate(), (Vec2(620, kGroundY) - p).getAngle(), 1e-5f);
        EXPECT_EQ(b->getm_pBulletAni()->getName(), "bullet_teshu_2boluo");
    }
}

// The look does not always follow the given name: kind 60 is fired as "vb_feiji" but shows
// "bullet_teshu_1yumi". All are fired with a heading of kPi, so a shot turned at once stands at
// -180. Kinds 58 and 60 begin by waiting and turn later. Kind 52 has a look but no timeline
// action.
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
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        ASSERT_NE(b->getm_pBulletAni(), nullptr);
        EXPECT_EQ(b->getm_pBulletAni()->getName(), c.look);
        EXPECT_EQ(b->getm_pBulletAni()->getParent(), b);
        EXPECT_EQ(b->getm_pBulletAction() != nullptr, c.kind != 52);
        EXPECT_EQ(b->getRotation() == -180.f, c.rotated);
    }
}

TEST_F(BulletTest, AKindWithoutALookFliesWithoutOneAfterALogLine) {
    for (int kind : {51, 70}) {
        SCOPED_TRACE(kind);
        engine::LogCapture log;
        Bullet* b = fire(kind, Vec2(300, 200), 0, 10, 0);
        EXPECT_TRUE(log.contains("has no look"));
        EXPECT_EQ(b->getm_pBulletAni(), nullptr);
        EXPECT_EQ(b->getChildrenCount(), 0u);
    }
    stepFrames(2);  // kind 51 flies as a normal shot; 70 does nothing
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
        b->retain();
        stepFrames(1);
        EXPECT_EQ(isLive(b), c.flying);
        EXPECT_EQ(b->getm_eCurActionState(), BulletState_Fly);  // no impact either way
        EXPECT_EQ(b->getParent() != nullptr, c.flying);
        b->release();
        weapons->rebirth();
    }
}

TEST_F(BulletTest, AShotThatStepsOutOfTheWindowLeavesAtItsNextStep) {
    Bullet* b = fire(53, Vec2(900, 300), 600, 10, 0);
    b->retain();
    // One step moves the shot 600 / 60 = 10 points, from 900 to 910. The test saw 900, so the shot
    // survives this step although it ends beyond 904; the next step sees 910 and removes it.
    // Calling the manager directly steps the shots alone.
    weapons->update(1.f / 60);
    EXPECT_NEAR(b->getPositionX(), 910.f, 1e-3f);
    EXPECT_TRUE(isLive(b));
    weapons->update(1.f / 60);
    EXPECT_FALSE(isLive(b));
    EXPECT_NEAR(b->getPositionX(), 910.f, 1e-3f);  // removed before moving on
    b->release();
}

TEST_F(BulletTest, AShotHurtsOnlyTheFirstHurtableEnemyThatHoldsIt) {
    // Both rectangles hold the point (300, 200), so the order of the enemies decides which one is
    // hurt.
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
    // The first shot is still in the list, playing its "die" at the same point. The second enemy
    // ends at 990, the loss from this shot alone, so a shot that has hit does no more harm.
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
    // At about 10 points a frame, the 80 points to the enemy are covered within ten frames.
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

TEST_F(BulletTest, AShotThatHitsAWallTurnsLevelAndIsRemovedWhenItsDieEnds) {
    Bullet* b = fire(53, Vec2(600, 200), 1200, 10, 0.3f);
    b->retain();
    // The shot moves about 19 points a frame, less than the wall's 32, so it cannot jump over it
    // between two steps. Unlike a hit on an enemy, this one resets the rotation to 0.
    stepFrames(10);
    ASSERT_EQ(b->getm_eCurActionState(), BulletState_HitWall);
    EXPECT_EQ(b->getRotation(), 0.f);
    EXPECT_EQ(b->getLocalZOrder(), Bullet::kImpactZ);
    stepFrames(30);
    EXPECT_FALSE(isLive(b));  // not left hidden in the live list to the end of the level
    b->release();
}

TEST_F(BulletTest, AnEnemyShotInsideBothHeroesHurtsOnlyTheHero) {
    Hero* hero = addHero("qn_pikache", Vec2(300, kGroundY));
    ASSERT_NE(hero, nullptr);
    hero->updateBodyTwoBoundingBox();
    Rect body = hero->getm_rBodyGreenRect();
    // The wingman gets the hero's own rectangle, so one shot lies inside both and the hero has to
    // be tested first.
    SecHero* wingman = addWingman(body);
    float hp = hero->getm_fHP();
    Vec2 inside(body.getMidX(), body.getMidY());
    stage->setm_bHoldFrame(true);  // the hero stands still; only the shots are stepped
    Bullet* b = fire(61, inside, 0, 12.9f, kPi);
    weapons->update(1.f / 60);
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
    // The event is sent by hand while the shell still flies. The near enemy's centre is 30 points
    // away, and the far one's closest edge is 280 away, outside the radius. Damage of 30.7 costs
    // 30 HP.
    shell->onFrameEvent("hurt_200");
    EXPECT_EQ(near->getm_nHP(), 1000 - 30);
    EXPECT_EQ(far->getm_nHP(), 1000);
}

TEST_F(BulletTest, TheShellBurstsOnTheFloorAndIsRemovedWhereNoColliderStopsIt) {
    Bullet* shell = fire(57, Vec2(300, 200), 400, 30, 0.785398f, "qn_tanke");
    shell->retain();
    Enemy* target = addEnemy(Rect(500, 40, 80, 80));
    int frames = 0;
    // The limit of 300 frames ends the loop for a shell that never lands, and the assertion after
    // it then reports the failure.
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
    // At about 283 points a second sideways, the shell crosses the map's end at 1920 after some
    // five frames, before it can come down on the floor. It must still be removed, or it would
    // fall without end.
    shell->retain();
    stepFrames(180);
    EXPECT_FALSE(isLive(shell));
    EXPECT_EQ(shell->getm_eCurActionState(), BulletState_Fly);  // spent without a burst
    shell->release();
}

TEST_F(BulletTest, APineappleWaitsItsTurnThenFlies) {
    Hero* hero = addHero("qn_penshuiche", Vec2(300, kGroundY));
    ASSERT_NE(hero, nullptr);
    map->setm_bScrennLocked(true);
    Bullet* b = fire(58, Vec2(300, 200), 1000, 10, 0.2f, "qn_penshuiche", 0.6f);
    EXPECT_EQ(b->getm_eCurActionState(), BulletState_Wait);
    EXPECT_FLOAT_EQ(b->getRotation(), -45.f);
    // The stages add up to 0.5 + 0.6 + 0.5 = 1.6 s, or 96 frames. At frame 90 the shot is
    // therefore still waiting, 60 points right of and above its start, and at frame 100 it has
    // flown for a few frames.
    stepFrames(90);  // 0.5 s pop-up, 0.6 s wait, then most of the 0.5 s turn
    EXPECT_EQ(b->getm_eCurActionState(), BulletState_Wait);
    EXPECT_NEAR(b->getPositionX(), 360.f, 1e-3f);
    EXPECT_NEAR(b->getPositionY(), 260.f, 1e-3f);
    stepFrames(10);  // 1.6 s after it was fired
    EXPECT_EQ(b->getm_eCurActionState(), BulletState_Fly);
    EXPECT_NEAR(b->getRotation(), -(0.2f * 57.29578f), 1e-3f);
    EXPECT_GT(b->getPositionX(), 360.f);
}

TEST_F(BulletTest, TheArrowTurnsTheShortWayRound) {
    Bullet* b = fire(60, Vec2(300, 300), 500, 10, 170.f * kPi / 180.f, "vb_feiji");
    EXPECT_EQ(b->getm_eCurActionState(), BulletState_Wait);
    stepFrames(32);  // the 0.5 s drop
    ASSERT_EQ(b->getm_eCurActionState(), BulletState_Fly);
    // Aimed at -170 degrees of node rotation; standing at 170, the short way is up through 180.
    b->setRotation(170.f);
    // From 170 up through 180 to -170 is 20 degrees; the other way is 340. One frame turns the
    // arrow by 2 degrees, so 172 shows the short way and 168 would show the long one.
    stepFrames(1);
    EXPECT_NEAR(b->getRotation(), 172.f, 1e-3f);
}

TEST_F(BulletTest, FrameEventsPlayBareSoundCuesOnly) {
    Bullet* b = fire(53, Vec2(300, 200), 0, 10, 0);
    // Drops the calls recorded so far, so that the count of 1 below covers these five events
    // alone.
    engine::AudioEngine::getInstance()->clearCalls();
    engine::LogCapture log;
    b->onFrameEvent("shoot_yumi.mp3");
    b->onFrameEvent("noise");
    b->onFrameEvent("");
    b->onFrameEvent("../secret.mp3");
    b->onFrameEvent("sub/x.mp3");
    // A plain file name is played from the audio folder. The two names with a path in them are
    // logged and not played.
    EXPECT_EQ(effectsPlayed("audio/shoot_yumi.mp3"), 1);
    EXPECT_EQ(engine::AudioEngine::getInstance()->calls().size(), 1u);
    EXPECT_TRUE(log.contains("../secret.mp3"));
    EXPECT_TRUE(log.contains("sub/x.mp3"));
}

}  // namespace
