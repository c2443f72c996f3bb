/*
 * Checks the hero on its own in a generated level: its stats, hit boxes, action rules, facing,
 * movement, aiming and frame-animation look. Most tests start with level(), change the action or
 * the HUD's input, step frames and read the hero back. The HUD supplies the walking direction and
 * the held and shooting flags, while the map supplies the direction lock and the colliders, so a
 * state's result often depends on all of them. Positions follow from 150 points per second at 60
 * frames per second, which is 2.5 points a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/GameEventManager.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "game/support/HeroFixture.h"
#include "level/HudLayer.h"
#include "game/support/KestDatWriter.h"
#include "level/MissionManager.h"
#include "game/support/SectorAngles.h"
#include "level/StageScene.h"
#include "engine/scene/Scene.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/TrackEntry.h"
#include "extension/animation/KestAnimation.h"
#include "support/FileSandbox.h"
#include "support/TestPaths.h"
#include "profile/uiData.h"

using engine::Rect;
using engine::Vec2;
using maptest::Group;
using maptest::Object;

namespace {

class HeroTest : public herotest::HeroFixture {
protected:
    // The extra groups become object layers of the generated map, such as colliders or mission
    // areas. Null means that the level didn't start.
    Hero* level(const char* key = "qn_pikache", Vec2 at = Vec2(400, kGroundY), int columns = 60,
                const std::vector<Group>& extra = {}) {
        if (!startLevel(columns, extra)) return nullptr;
        // A still camera: screen x is map x.
        map->setm_bScrennLocked(true);
        return addHero(key, at);
    }

    // Steps until the hero's state is no longer `state`, at most `frames` frames.
    void stepWhile(Hero* hero, ActionState_Hero state, int frames = 120) {
        // The state is checked before each step, so nothing runs if it has already changed. The
        // frame limit keeps a state that doesn't end from hanging the test; the caller's next
        // check then fails instead.
        for (int i = 0; i < frames && hero->getm_eCurActionState() == state; ++i) stepFrames(1);
    }
};

// ------------------------------------------------------------------ record and stats

TEST_F(HeroTest, StatsComeFromTheTableRowAndTheVehicleRecord) {
    ASSERT_TRUE(startLevel(60));
    // The row is set before the hero is made, because the stats are taken at creation. At level 1
    // the maximum is 100 + 1 * 10 = 110 HP and the damage 20 + 1 * 3 = 23.
    setHeroRow("qn_pikache", {{"base_hp", 100}, {"hp_add", 10}, {"base_damage", 20}, {"damage_add", 3},
                              {"max_angry", 3}, {"angry_add", 1}, {"hpheight", 130}});
    RoleData& record = uiData::getInstance()->m_RoleInfo[0];
    record.m_nLevel = 1;
    // Current HP comes from the record: 55 of 110 puts the bar at 0.5.
    record.m_nHp = 55;
    Hero* hero = addHero("qn_pikache", Vec2(400, kGroundY));
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->getm_fMaxHP(), 110.f);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), 55.f);
    EXPECT_FLOAT_EQ(hero->getm_fBaseDamage(), 23.f);
    EXPECT_FLOAT_EQ(hero->getm_fHPHeight(), 130.f);
    ASSERT_NE(hero->getm_pHP_green(), nullptr);
    EXPECT_FLOAT_EQ(hero->getm_pHP_green()->getScaleX(), 0.5f);
    EXPECT_EQ(hero->getm_pHP_green()->getPosition(), Vec2(-hero->getm_fGreenRectWidth() / 2, 130));
    EXPECT_EQ(hero->getChildByTag(Hero::kHPBarTag)->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(hero->getSavedHP(), 55.f);
}

TEST_F(HeroTest, AVehicleWithoutATableRowShowsAnEmptyBar) {
    ASSERT_TRUE(startLevel(60));
    // The level has to be started first and the row erased before the hero is added, since that is
    // when the hero looks it up.
    GameWorld::shared()->m_HeroInfo.erase("qn_tanke");
    engine::LogCapture log;
    Hero* hero = addHero("qn_tanke", Vec2(400, kGroundY));
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(log.contains("qn_tanke"));
    EXPECT_FLOAT_EQ(hero->getm_fMaxHP(), 0.f);
    ASSERT_NE(hero->getm_pHP_green(), nullptr);
    EXPECT_FLOAT_EQ(hero->getm_pHP_green()->getScaleX(), 0.f);  // no division by zero
}

TEST_F(HeroTest, AKeyOutsideTheFiveVehiclesGetsLevelAndHPZero) {
    ASSERT_TRUE(startLevel(60));
    // The row exists but no vehicle record belongs to the key. Level 0 makes the maximum 100 + 0 *
    // 10 = 100, while the current HP is 0 and not full.
    setHeroRow("qn_other", {{"base_hp", 100}, {"hp_add", 10}});
    Hero* hero = addHero("qn_other", Vec2(400, kGroundY));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getm_pSkeleton(), nullptr);  // no such skeleton: a hero without a look
    EXPECT_FLOAT_EQ(hero->getm_fMaxHP(), 100.f);
    EXPECT_FLOAT_EQ(hero->getm_fHP(), 0.f);
}

TEST_F(HeroTest, OnlyTheAimingVehiclesHaveAnAimBone) {
    struct Case {
        const char* key;
        bool aimBone;
    } cases[] = {{"qn_pikache", false}, {"qn_tanke", false}, {"qn_tuituche", false},
                 {"qn_penshuiche", true}, {"qn_jijia", true}};
    ASSERT_TRUE(startLevel(60));
    // The cases share one level, so each hero is taken off the map at the end of its pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Hero* hero = addHero(c.key, Vec2(400, kGroundY));
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(hero->getm_pSkeleton(), nullptr);
        EXPECT_EQ(hero->getAimBone() != nullptr, c.aimBone);
        if (!c.aimBone) {
            // Without an aim bone both angles have to be plain zeros, because there is no setup
            // rotation to read.
            EXPECT_EQ(hero->getm_fStartRotation(), 0.f);
            EXPECT_EQ(hero->getm_fCurRotation(), 0.f);
        }
        // Hit boxes come from the skeleton's slots, moved to the hero's position.
        hero->updateBodyTwoBoundingBox();
        Rect green = hero->getm_rBodyGreenRect();
        EXPECT_GT(green.size.width, 0.f);
        EXPECT_TRUE(green.containsPoint(Vec2(400, kGroundY + 10)));
        EXPECT_GT(hero->getm_rBodyRedRect().getMaxX(), 400.f);  // the melee box is in front
        map->removeChild(hero);
    }
}

TEST_F(HeroTest, HitBoxesAndMuzzleMirrorWhenTheHeroFacesLeft) {
    Hero* hero = level("qn_tanke");
    ASSERT_NE(hero, nullptr);
    Vec2 right = hero->GetShootPoint();
    // The hero starts in the walking state, so this unforced turn is accepted. The muzzle moves to
    // the other side of x 400 at the same height.
    hero->changeAction(HeroState_Walk, Dir_Left, false);
    Vec2 left = hero->GetShootPoint();
    EXPECT_GT(right.x, 400.f);
    EXPECT_LT(left.x, 400.f);
    EXPECT_FLOAT_EQ(right.y, left.y);
}

TEST_F(HeroTest, ShieldTimeRunsDownAndOnlyIndexZeroCounts) {
    Hero* hero = level();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->isHeroHasAHeroState(Hero::kShieldState));
    // Index 3 can be given time without an error, but it doesn't make the hero shielded.
    hero->addOneHeroState(3, 5.f);
    EXPECT_FALSE(hero->isHeroHasAHeroState(Hero::kShieldState));
    hero->addOneHeroState(Hero::kShieldState, 1.5f);  // from -1 to 0.5
    EXPECT_TRUE(hero->isHeroHasAHeroState(Hero::kShieldState));
    // 31 frames are about 0.52 s, just past the half second that remains.
    stepFrames(31);
    EXPECT_FALSE(hero->isHeroHasAHeroState(Hero::kShieldState));
}

// ------------------------------------------------------------------ actions

TEST_F(HeroTest, StartsWalkingSoTheFirstUnforcedChangeIsAccepted) {
    Hero* hero = level();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Walk);
    EXPECT_EQ(hero->getm_pSkeleton()->getCurrent(0)->getAnimationName(), "walk_forward");
    EXPECT_EQ(hero->getcurGunType(), Gun_Default);
    // An unforced change is taken from walking, unlike from the hurt, die, special and skill
    // states.
    hero->changeAction(HeroState_Stand, hero->getm_eDirection(), false);
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Stand);
    EXPECT_EQ(hero->getm_pSkeleton()->getCurrent(0)->getAnimationName(), "idle");
}

// A gun already equipped in slot 0 or 1 gets a magazine more; another one becomes the current
// gun through the temporary slot 2, and the running action starts over with it.
TEST_F(HeroTest, APickedUpGunRefillsAnEquippedOneOrBecomesTheTemporaryGun) {
    Hero* hero = level();
    ASSERT_NE(hero, nullptr);
    GameWorld* world = GameWorld::shared();
    // With the gun in slot 0, picking it up again is a refill: one magazine of 30 on top of 5
    // rounds gives 35.
    world->equipGun(0, Gun_ak47);
    world->setGunAttributeCache(Gun_ak47, GameWorld::kGunMagazineEntry, 30.f);
    world->setGunAttributeCache(Gun_ak47, GameWorld::kGunBulletCountEntry, 5.f);
    hero->changeCurGun(Gun_ak47);
    EXPECT_FLOAT_EQ(world->getGunAttributeCache(Gun_ak47, GameWorld::kGunBulletCountEntry), 35.f);
    EXPECT_EQ(hero->getcurGunType(), Gun_Default) << "a refill changes no gun";
    EXPECT_EQ(world->getGunTypeOfID(GameWorld::kTempGunSlot), Gun_Empty);

    hero->changeAction(HeroState_Stand, hero->getm_eDirection(), false);
    // Moves the animation off 0, so that a time of 0 after the pick-up proves a restart. Without
    // these frames the last check would pass anyway.
    stepFrames(10);
    ASSERT_GT(hero->getm_pSkeleton()->getCurrent(0)->getAnimationTime(), 0.f);
    {
        engine::LogCapture log;  // the shipped tables have no gun rows: each attribute logs
        hero->changeCurGun(Gun_mp5);
    }
    EXPECT_EQ(world->getGunTypeOfID(GameWorld::kTempGunSlot), Gun_mp5);
    EXPECT_EQ(hero->getcurGunType(), Gun_mp5);
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Stand);
    EXPECT_FLOAT_EQ(hero->getm_pSkeleton()->getCurrent(0)->getAnimationTime(), 0.f) << "the stand starts over";
}

TEST_F(HeroTest, DirectionSectors) {
    Hero* hero = level();
    ASSERT_NE(hero, nullptr);
    // Positive values point downwards, since the table holds the negated angle. Borders are
    // covered on purpose: those of right, down and left belong to these directions, while a border
    // between two diagonal sectors gives up. So 11.25 is still right, but 33.75 is up and not one
    // of its neighbours.
    struct Case {
        float t;  // -(angle in degrees)
        EightDirection dir;
    } cases[] = {
        {0, Dir_Right},        {11.25f, Dir_Right},      {-11.25f, Dir_Right},   {20, Dir_DownRight3},
        {33.75f, Dir_Up},      {45, Dir_DownRight2},     {56.25f, Dir_Up},       {70, Dir_DownRight1},
        {78.75f, Dir_Down},    {90, Dir_Down},           {101.25f, Dir_Down},    {110, Dir_DownLeft3},
        {123.75f, Dir_Up},     {135, Dir_DownLeft2},     {146.25f, Dir_Up},      {160, Dir_DownLeft1},
        {168.75f, Dir_Left},   {179.9f, Dir_Left},       {-168.75f, Dir_Left},   {-160, Dir_UpLeft3},
        {-146.25f, Dir_Up},    {-135, Dir_UpLeft2},      {-123.75f, Dir_Up},     {-110, Dir_UpLeft1},
        {-101.25f, Dir_Up},    {-90, Dir_Up},            {-78.75f, Dir_Up},      {-70, Dir_UpRight3},
        {-56.25f, Dir_Up},     {-45, Dir_UpRight2},      {-33.75f, Dir_Up},      {-20, Dir_UpRight1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        float a = radiansFor(c.t);
        // The comparison is exact because a border case is worth something only if the angle
        // converts back to precisely that value. A rounding error would put it into the
        // neighbouring sector.
        ASSERT_EQ(-(a * 57.29578f), c.t);
        EXPECT_EQ(hero->getDir_From_To_Point(a), c.dir);
    }
    // The two-point form keeps the angle as the aim.
    EXPECT_EQ(hero->getDir_From_To_Point(Vec2(0, 0), Vec2(-10, 0)), Dir_Left);
    EXPECT_FLOAT_EQ(hero->getm_fRadians(), 3.1415927f);
}

TEST_F(HeroTest, FacingFollowsTheDirectionButUpAndDownKeepIt) {
    Hero* hero = level();
    ASSERT_NE(hero, nullptr);
    // The order of the rows matters, since a single hero runs through them. Up and down keep the
    // facing of the row before: left after the first row, right after the row that turns the hero
    // right.
    struct Case {
        EightDirection dir;
        Orientations_Hero facing;
    } cases[] = {{Dir_Left, Orient_Left},     {Dir_Up, Orient_Left},       {Dir_Down, Orient_Left},
                 {Dir_UpLeft2, Orient_Left},  {Dir_DownLeft1, Orient_Left}, {Dir_Right, Orient_Right},
                 {Dir_Up, Orient_Right},      {Dir_UpRight2, Orient_Right}, {Dir_DownRight3, Orient_Right}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        hero->changeAction(HeroState_Stand, c.dir, false);
        EXPECT_EQ(hero->getm_eOrientation(), c.facing);
    }
}

TEST_F(HeroTest, FirePressedWhileHurtIsRefusedAndHurtEndsByTheInput) {
    // The state after the hurt comes from the input at that moment. Stick and fire give walk-fire,
    // fire alone gives fire and the stick alone gives walk. With the lock on and the HUD moving
    // left, the walking kinds become their backward forms and the skeleton keeps its scale of 1.
    struct Case {
        const char* name;
        bool held;
        bool shooting;
        bool lock;
        int moveRight;
        ActionState_Hero after;
        float scaleX;
    } cases[] = {
        {"stick and fire", true, true, false, 1, HeroState_WalkFire, 1.f},
        {"stick and fire, lock, moving left", true, true, true, -1, HeroState_BackFire, 1.f},
        {"fire only", false, true, false, 1, HeroState_Fire, 1.f},
        {"stick left without lock walks, never backs", true, false, false, -1, HeroState_Walk, -1.f},
        {"stick, lock, moving left", true, false, true, -1, HeroState_Back, 1.f},
        {"nothing held", false, false, false, 1, HeroState_Stand, 1.f},
    };
    ASSERT_NE(level(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new hero for each case, so no facing or action carries over from the last one.
        map->removeChild(stage->getm_pHero());
        Hero* hero = addHero("qn_pikache", Vec2(400, kGroundY));
        ASSERT_NE(hero, nullptr);
        map->setm_bIsDirectionLock(c.lock);
        hud->setm_nMoveRight(c.moveRight);
        EightDirection dir = c.moveRight == 1 ? Dir_Right : Dir_Left;
        // Forced, so the hero is hurt whatever it was doing. The input is set afterwards, as if
        // the player pressed the stick or fire during the hurt.
        hero->changeAction(HeroState_Hurt, Dir_Right, true);
        HudLayer::m_bIsHeld = c.held;
        HudLayer::m_bIsShooting = c.shooting;
        hero->changeAction(HeroState_WalkFire, dir, false);
        EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Hurt);  // refused
        // A turn is still taken while hurt, although the new action is refused. In the unlocked
        // case moving left, this is what leaves the scale at -1.
        if (!c.lock) hero->doChangeDir(dir);
        stepWhile(hero, HeroState_Hurt);
        EXPECT_EQ(hero->getm_eCurActionState(), c.after);
        EXPECT_FLOAT_EQ(hero->getm_pSkeleton()->getScaleX(), c.scaleX);
        // The flags are static and so outlive the hero. Left on, they would steer the next case
        // and later tests.
        HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = false;
    }
}

TEST_F(HeroTest, RefusesUnforcedChangesInHurtDieSpecialAndSkill) {
    Hero* hero = level();
    ASSERT_NE(hero, nullptr);
    // The forced stand at the end of each pass also gives the next state a fresh start.
    for (ActionState_Hero s : {HeroState_Hurt, HeroState_Die, HeroState_Special, HeroState_Skill}) {
        SCOPED_TRACE(s);
        hero->changeAction(s, Dir_Right, true);
        hero->changeAction(HeroState_Stand, Dir_Right, false);
        EXPECT_EQ(hero->getm_eCurActionState(), s);
        hero->changeAction(HeroState_Stand, Dir_Right, true);
        EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Stand);
    }
}

TEST_F(HeroTest, WithTheLockOnAReversalWalksBackwardsWithoutAFlip) {
    Hero* hero = level();
    ASSERT_NE(hero, nullptr);
    hero->changeAction(HeroState_Walk, Dir_Right, false);
    map->setm_bIsDirectionLock(true);
    // With the lock on, a turn against the facing changes the action instead of the scale: walk
    // becomes back, and below walk-fire becomes back-fire.
    hero->doChangeDir(Dir_Left);
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Back);
    EXPECT_EQ(hero->getm_pSkeleton()->getCurrent(0)->getAnimationName(), "walk_back");
    EXPECT_FLOAT_EQ(hero->getm_pSkeleton()->getScaleX(), 1.f);
    hero->changeAction(HeroState_WalkFire, Dir_Right, false);
    hero->doChangeDir(Dir_Left);
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_BackFire);
    hero->changeAction(HeroState_Stand, Dir_Left, false);
    EXPECT_FLOAT_EQ(hero->getm_pSkeleton()->getScaleX(), 1.f);  // the lock keeps the flip
    // Without the lock the direction only turns the skeleton; the state stays.
    map->setm_bIsDirectionLock(false);
    hero->changeAction(HeroState_Walk, Dir_Right, false);
    hero->doChangeDir(Dir_Left);
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Walk);
    EXPECT_FLOAT_EQ(hero->getm_pSkeleton()->getScaleX(), -1.f);
}

TEST_F(HeroTest, FiringWithoutMovingRepeatsSingleStandAttacks) {
    Hero* hero = level();
    ASSERT_NE(hero, nullptr);
    HudLayer::m_bIsShooting = true;
    hero->changeAction(HeroState_Fire, Dir_Right, false);
    // Kept to tell one play from the next by address; it isn't read again after the frames are
    // stepped.
    auto* first = hero->getm_pSkeleton()->getCurrent(0);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isLoop());
    stepFrames(30);  // past one 0.3 s play
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Fire);
    EXPECT_NE(hero->getm_pSkeleton()->getCurrent(0), first);  // a fresh play
    // The release is noticed when the running play completes. Half a second covers what is left of
    // it, and with no stick held the hero then stands.
    HudLayer::m_bIsShooting = false;
    stepFrames(30);
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Stand);
}

// ------------------------------------------------------------------ movement

TEST_F(HeroTest, WalksByTheHudsDirectionAtItsSpeed) {
    Hero* hero = level();
    ASSERT_NE(hero, nullptr);
    // One second of walking takes the hero from 400 to 550.
    hero->changeAction(HeroState_Walk, Dir_Right, false);
    stepFrames(60);
    EXPECT_NEAR(hero->getPositionX(), 550.f, 0.5f);
    // The back states move the same way; the HUD decides where to.
    hud->setm_nMoveRight(-1);
    map->setm_bIsDirectionLock(true);
    // The back state has no direction of its own: the HUD's -1 takes the hero the same 150 points
    // from 550 to 400.
    hero->changeAction(HeroState_Back, Dir_Left, false);
    stepFrames(60);
    EXPECT_NEAR(hero->getPositionX(), 400.f, 0.5f);
    EXPECT_FLOAT_EQ(hero->getPositionY(), kGroundY);
}

TEST_F(HeroTest, MovementStopsAtTheScreenBand) {
    Hero* hero = level();
    ASSERT_NE(hero, nullptr);
    MissionManager* mission = MissionManager::getInstance();
    // Gives each case a second sign besides the position. An accepted move reports to the mission,
    // a refused one must not.
    mission->setm_nMissionType(MissionManager::kMissionReachTarget);
    struct Case {
        const char* name;
        float from;
        float dx;
        float to;
    } cases[] = {
        {"to screen x 100 is refused", 110, -10, 110},
        {"to 100.1 is taken", 110, -9.9f, 100.1f},
        {"to screen x 754 is refused", 744, 10, 744},
        {"to 753.9 is taken", 744, 9.9f, 753.9f},
    };
    // Both limits are exclusive: x has to stay above 100 and below 754. A refused step is dropped
    // whole, so the hero stays at 110 or 744 and isn't moved up to the edge.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->setPosition(c.from, kGroundY);
        // A report of the hero's position would complete the mission at once.
        mission->setm_rTargetRect(Rect(0, 0, 2000, 480));
        // Tries the step directly with no frame, so the speed has no part in the numbers.
        hero->checkCollidesToAddPos(Vec2(c.dx, 0));
        EXPECT_NEAR(hero->getPositionX(), c.to, 1e-3f);
        EXPECT_EQ(mission->getm_bMissonComplete(), c.from != c.to);
        if (mission->getm_bMissonComplete()) {
            // A completed mission would stay complete for the next case. The instance is replaced,
            // so the pointer has to be fetched again and the type set anew.
            MissionManager::destroyInstance();
            mission = MissionManager::getInstance();
            mission->setm_nMissionType(MissionManager::kMissionReachTarget);
        }
    }
}

TEST_F(HeroTest, AStepIntoAPeopleColliderIsRefused) {
    // One step of 2.5 from 297.5 would put the hero on the wall's left edge at 300, so the first
    // step is already refused.
    Hero* hero = level("qn_pikache", Vec2(297.5f, kGroundY), 60,
                       {Group("collide_people", {Object("wall", 300, 96, 64, 200)})});
    ASSERT_NE(hero, nullptr);
    hero->changeAction(HeroState_Walk, Dir_Right, false);
    stepFrames(10);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 297.5f);
    // Walking away is fine.
    hud->setm_nMoveRight(-1);
    // A single step left gives 295, which shows that the wall blocks by destination and doesn't
    // hold the hero fast.
    stepFrames(1);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 295.f);
}

TEST_F(HeroTest, AnEnemyColliderBlocksTheWalkOnlyUnderTheDirectionLock) {
    Hero* hero = level();
    ASSERT_NE(hero, nullptr);
    // The enemy covers x 440 to 500, ahead of the hero at 400.
    addEnemy(Rect(440, kGroundY, 60, 100));
    hero->changeAction(HeroState_Walk, Dir_Right, false);
    stepFrames(2);
    EXPECT_GT(hero->getPositionX(), 400.f);
    // The same walk that got through a moment ago now stops where it is, so it is the lock that
    // makes the enemy solid.
    map->setm_bIsDirectionLock(true);
    float x = hero->getPositionX();
    stepFrames(5);
    EXPECT_FLOAT_EQ(hero->getPositionX(), x);
}

TEST_F(HeroTest, AcceptedMovesReportTheCellToTheMissionAndTheAreaTriggers) {
    // The area spans x 448 to 480 and the mission target x 600 to 664, so a walk from 400 reaches
    // them one after the other.
    Hero* hero = level("qn_pikache", Vec2(400, kGroundY), 60,
                       {Group("single_enemy", {Object("area1", 448, 96, 32, 64, {{"monster", "LandMonster"},
                                                                                   {"point", "3"}})}),
                        Group("missiontarget", {Object("missiontarget", 600, 96, 64, 200)})});
    ASSERT_NE(hero, nullptr);
    // Has to run after the level is loaded, as it registers the map's areas under their cells. The
    // assertion below makes sure that there is something to fire.
    GameEventManager::getInstance()->initTotalEvent();
    MissionManager* mission = MissionManager::getInstance();
    mission->setm_nMissionType(MissionManager::kMissionReachTarget);
    mission->setm_rTargetRect(map->getLevelMissionRect("missiontarget"));
    const ENPoint areaCell(14, 11);  // x 448..480, row of y 112
    auto areasAt = [](const ENPoint& cell) { return GameEventManager::getInstance()->getAreaCells()[cell].size(); };
    ASSERT_EQ(areasAt(areaCell), 1u);

    hero->changeAction(HeroState_Walk, Dir_Right, false);
    // One step leads to x 402.5, which is column 12 with cells 32 points wide.
    stepFrames(1);
    EXPECT_EQ(hero->getCurENP().x, 12.f);
    EXPECT_EQ(hero->getCurENP().y, 11.f);
    stepFrames(20);  // x 452.5: inside the area
    EXPECT_EQ(hero->getCurENP().x, 14.f);
    EXPECT_EQ(areasAt(areaCell), 0u);  // fired once, gone from every cell
    // The neighbouring cell touches the area's right edge at x 480, so it is checked for a
    // leftover entry too.
    EXPECT_EQ(areasAt(ENPoint(15, 11)), 0u);
    EXPECT_FALSE(mission->getm_bMissonComplete());
    stepFrames(60);  // x 602.5: inside the target
    EXPECT_TRUE(mission->getm_bMissonComplete());
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateComplete);
}

// ------------------------------------------------------------------ aiming

TEST_F(HeroTest, TheAimAngleStaysOnTheFacingSide) {
    Hero* hero = level("qn_penshuiche");
    ASSERT_NE(hero, nullptr);
    hero->changeAction(HeroState_Stand, Dir_Right, false);
    // Both sides measure upwards as positive, so 45 degrees up is 45 whether the hero faces left
    // or right. A target below the muzzle gives 0, as the aim doesn't go under level.
    struct Case {
        const char* name;
        bool facingLeft;
        float dx;
        float dy;  // target aim point relative to the muzzle
        float wanted;
    } cases[] = {
        {"right, level", false, 200, 0, 0},
        {"right, below", false, 200, -50, 0},
        {"right, 45 up", false, 100, 100, 45},
        {"left, below", true, -200, -50, 0},
        {"left, 45 up", true, -100, 100, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's enemy has to go, or the hero might choose it instead of the new one.
        enemies->getm_pEnemys()->removeAllObjects();
        hero->changeAction(HeroState_Stand, c.facingLeft ? Dir_Left : Dir_Right, false);
        // The muzzle depends on the facing, so the boxes and the shoot point are taken after the
        // turn.
        hero->updateBodyTwoBoundingBox();
        Vec2 muzzle = hero->GetShootPoint();
        Vec2 aim = muzzle + Vec2(c.dx, c.dy);
        // The hero aims at the middle of the box, so a 40 by 40 box starts 20 points before the
        // wanted point on both axes.
        addEnemy(Rect(aim.x - 20, aim.y - 20, 40, 40));
        // A step of 0 s picks the target and works out the angle without moving anything.
        hero->update(0.f);
        EXPECT_NEAR(hero->getm_fTargetRotation(), c.wanted, 1e-3f);
    }
}

TEST_F(HeroTest, TheMechTurnsItsAimBoneWhileAttacking) {
    Hero* hero = level("qn_jijia");
    ASSERT_NE(hero, nullptr);
    hero->changeAction(HeroState_WalkFire, Dir_Right, false);
    hero->updateBodyTwoBoundingBox();
    Vec2 muzzle = hero->GetShootPoint();
    // The middle of this box is 180 + 20 = 200 points right of the muzzle and 200 above it, hence
    // the 45 degrees.
    addEnemy(Rect(muzzle.x + 180, muzzle.y + 180, 40, 40));  // aim point 45 degrees up
    // The bone turns gradually over the frames, so the check asks for more than 10 degrees and not
    // for the full angle.
    stepFrames(20);
    EXPECT_GT(hero->getm_fCurRotation(), 10.f);
    EXPECT_FLOAT_EQ(hero->getAimBone()->getRotation(), hero->getm_fCurRotation());
    // Leaving the attack puts the bone back.
    hero->changeAction(HeroState_Stand, Dir_Right, false);
    EXPECT_FLOAT_EQ(hero->getm_fCurRotation(), hero->getm_fStartRotation());
}

TEST_F(HeroTest, TheWaterTruckTurnsThroughItsAimBonesSetupRotation) {
    Hero* hero = level("qn_penshuiche");
    ASSERT_NE(hero, nullptr);
    hero->updateBodyTwoBoundingBox();
    Vec2 muzzle = hero->GetShootPoint();
    addEnemy(Rect(muzzle.x + 180, muzzle.y + 180, 40, 40));
    // The walk-fire state comes before the cue, since the stream belongs to the attack states.
    hero->changeAction(HeroState_WalkFire, Dir_Right, false);
    engine::skel::SkeletonEvent e;
    e.name = "attack";
    hero->SkeletonAniEventListener(0, e);  // the stream starts
    ASSERT_NE(hero->getm_pBulletNode(), nullptr);
    stepFrames(30);
    // Turned until within 3 degrees of the wanted angle, as the pose reports it.
    EXPECT_GT(hero->getm_fCurRotation(), 10.f);
    // The turn stops once it is close enough, so the angle isn't expected to match exactly.
    EXPECT_LE(std::fabs(hero->getm_fTargetRotation() - hero->getm_fCurRotation()), 3.f);
    // This bone has a setup rotation, so it is the world rotation that is compared and not the
    // bone's own.
    EXPECT_NEAR(hero->getm_fCurRotation(), hero->getAimBone()->getWorldRotation(), 3.f);
    // The stream follows the bone.
    EXPECT_FLOAT_EQ(hero->getm_pBulletNode()->getRotation(), -hero->getAimBone()->getWorldRotation());
    // Leaving the attack takes the stream down and resets the wanted angle too, so the next attack
    // starts from the setup pose.
    hero->changeAction(HeroState_Stand, Dir_Right, false);
    EXPECT_EQ(hero->getm_pBulletNode(), nullptr);
    EXPECT_FLOAT_EQ(hero->getm_fTargetRotation(), hero->getm_fStartRotation());
}

}  // namespace

// ------------------------------------------------------------------ frame-animation look

TEST_F(HeroTest, TheFrameAnimationLookPlaysTheClipOfItsStateDirectionAndGun) {
    Hero* hero = level();
    ASSERT_NE(hero, nullptr);
    // The direction and the gun are set before a switcher runs, because the clip's name is put
    // together from them: "zxia3" ends the body clips and "zx3" the gun clip.
    hero->setm_eDirection(Dir_DownLeft3);
    hero->setcurGunType(static_cast<GunType>(1000));  // a machine gun: "jq"
    // In play the hero has no frame-animation look: the switchers leave it so.
    hero->changeBodyTo_Walk();
    hero->changeGunTo_Walk_fire();
    EXPECT_EQ(hero->getm_pBodyAnim(), nullptr);

    using kesttest::Clip;
    using kesttest::Frame;
    const Frame part{1, 0, {{"body.png"}}};
    // The look holds the clips that this direction and gun ask for, plus "idle" to start from. The
    // firing clip has two frames so that its end can be timed.
    kesttest::Animation look{"h", "look",
                             {Clip{"idle", {part}}, Clip{"stand_zxia3", {part}}, Clip{"walk_zxia3", {part}},
                              Clip{"jq_fire_zx3", {part, part}}}};
    sandbox->addResource("anim/look.dat", kesttest::DatWriter::of(look));
    for (const char* file : {"anim/parts.plist", "anim/parts.png"})
        sandbox->addResource(file, testsupport::FileSandbox::readFile(testsupport::fixturePath(std::string("game/ext/") + file)));
    auto make = [&]() {
        // Both nodes start on a looping "idle", so a changed clip name can only come from a
        // switcher.
        KestSpriteNode* node = KestSpriteNode::create("look.dat", "parts.plist", "anim/", true, "idle", 0.125f, nullptr);
        hero->addChild(node);
        return node;
    };
    hero->setm_pBodyAnim(make());
    hero->setm_pGunAnim(make());
    ASSERT_NE(hero->getm_pBodyAnim(), nullptr);
    ASSERT_NE(hero->getm_pGunAnim(), nullptr);

    // Member pointers let one loop run the four body switchers. The firing ones use the same clips
    // as the plain ones, since the shot is shown by the gun.
    struct Case {
        const char* name;
        void (Hero::*change)();
        const char* clip;
    };
    const Case body[] = {
        {"stand", &Hero::changeBodyTo_Stand, "stand_zxia3"},
        {"stand-fire", &Hero::changeBodyTo_Stand_fire, "stand_zxia3"},
        {"walk", &Hero::changeBodyTo_Walk, "walk_zxia3"},
        {"walk-fire", &Hero::changeBodyTo_Walk_fire, "walk_zxia3"},
    };
    for (const Case& c : body) {
        SCOPED_TRACE(c.name);
        (hero->*c.change)();
        EXPECT_EQ(hero->getm_pBodyAnim()->getCurrentSprite()->getName(), c.clip);
        EXPECT_EQ(hero->getm_pBodyAnim()->getLoopCount(), 0u);  // endless
    }
    // The other body and gun switchers change nothing.
    hero->changeBodyTo_Hurt();
    hero->changeBodyTo_Die();
    hero->changeGunTo_Walk();
    // The body still has the clip from the last row of the table, and the gun hasn't left its
    // first one.
    EXPECT_EQ(hero->getm_pBodyAnim()->getCurrentSprite()->getName(), "walk_zxia3");
    EXPECT_EQ(hero->getm_pGunAnim()->getCurrentSprite()->getName(), "idle");

    for (void (Hero::*fire)() : {&Hero::changeGunTo_Stand_fire, &Hero::changeGunTo_Walk_fire}) {
        KestSpriteNode* gun = hero->getm_pGunAnim();
        (hero->*fire)();
        EXPECT_EQ(gun->getCurrentSprite()->getName(), "jq_fire_zx3");
        // One pass is 2 * 0.125 = 0.25 s, or 15 frames, so 20 are enough. Unlike the body clips,
        // the shot plays once and the gun goes back to "idle".
        stepFrames(20);  // two units of 0.125 s: one pass
        EXPECT_TRUE(gun->isAnimationDone());
        EXPECT_EQ(gun->getCurrentSprite()->getName(), "idle");
    }
}

TEST_F(HeroTest, LifeDangerMarksTheHeroAndPulsesAHealButtonOnce) {
    Hero* hero = level();
    ASSERT_NE(hero, nullptr);
    hero->playLifeDangerEffect();
    EXPECT_TRUE(hero->isLifeDanger());

    // The pulse is static and works on the sprite it is given, so a plain sprite in the HUD can
    // stand for the heal button.
    engine::Sprite* button = engine::Sprite::create();
    hud->addChild(button);
    Hero::pulseLifeDanger(button);
    Hero::pulseLifeDanger(button);  // already pulsing: no second pulse
    Hero::pulseLifeDanger(nullptr);
    // A second pulse would show here as two running actions. A null button is simply accepted.
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
    // The fade takes 0.4 s down to 80 and 0.4 s back to 255, and the third stretch shows that it
    // repeats.
    stepFrames(24);  // 0.4 s: faded down
    EXPECT_EQ(button->getOpacity(), 80);
    stepFrames(24);
    EXPECT_EQ(button->getOpacity(), 255);
    stepFrames(24);  // and again
    EXPECT_EQ(button->getOpacity(), 80);
}
