/*
 * Drives a real wingman through a small level and checks how it follows the hero, picks targets,
 * fires, takes damage and comes back from destruction. The fixture builds the level, the hero and
 * the wingman, and the tests then push the objects by hand: state changes on the hero, single
 * updates of the wingman, whole frames of the scene, or direct calls such as do_Hurt. Results are
 * read from the wingman, the bullet list, the audio call log and the children of the scene. Many
 * tests put positions and limits right at a threshold, so a changed constant or comparison shows
 * up at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "actors/Bullet.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "game/support/HeroFixture.h"
#include "level/HudLayer.h"
#include "level/MissionManager.h"
#include "level/Resurrection.h"
#include "actors/SecHero.h"
#include "actors/ShotKinds.h"
#include "ui/Settlement.h"
#include "level/StageScene.h"
#include "level/Test.h"
#include "actors/WeaponManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/TrackEntry.h"
#include "profile/uiData.h"

using engine::Rect;
using engine::Vec2;

namespace {

// An exact binary step: 300 points per second make 4.6875 points a step.
constexpr float kDt = 1.f / 64.f;
constexpr float kStep = SecHero::kWalkSpeed * kDt;

// A level of 120 × 15 tiles under a still camera (screen x is map x), a standing hero at x 400
// and the wingman of vb_feiji on the flying line beside it.
class SecHeroTest : public herotest::HeroFixture {
protected:
    // The order matters. The hero takes its standing state before the wingman exists, so the
    // wingman begins in the state and animation its own creation gave it; the test of its
    // destruction relies on finding "walk_forward" still playing. A failed ASSERT here keeps the
    // test body from running, so the bodies use `hero` and `wingman` without null checks.
    void SetUp() override {
        HeroFixture::SetUp();
        ASSERT_NE(startLevel(120), nullptr);
        map->setm_bScrennLocked(true);
        hero = addHero("qn_pikache", Vec2(400, kGroundY));
        ASSERT_NE(hero, nullptr);
        hero->changeAction(HeroState_Stand, Dir_Right, true);
        wingman = addRealWingman("vb_feiji", 400);
        ASSERT_NE(wingman, nullptr);
    }

    // Returns null when creation fails, leaving the stage's pointer as it was. A second call makes
    // the new wingman the stage's one, while the fixture's `wingman` still names the first, so a
    // test that adds another must work through the returned pointer.
    SecHero* addRealWingman(const std::string& key, float x) {
        SecHero* made = SecHero::create(key);
        if (!made) return nullptr;
        made->setPosition(Vec2(x, HTMXTiledMap::HERO_Y1));
        map->addChild(made, 400);
        stage->setm_pSecHero(made);
        return made;
    }

    // A live enemy of `kind` standing at x on the ground line.
    Enemy* enemyAt(float x, int kind = 0) {
        // The rectangle is 60 wide and starts 30 to the left, so x is its middle: x 560 gives 530
        // to 590.
        Enemy* enemy = addEnemy(Rect(x - 30, kGroundY, 60, 80));
        enemy->setm_nClass_Id(kind);
        return enemy;
    }

    // Copies the matching pointers in list order and takes no ownership. The result is a snapshot:
    // use it before stepping more frames, since a bullet that hits or leaves may be gone from the
    // list by then.
    std::vector<Bullet*> bulletsOfKind(int kind) const {
        std::vector<Bullet*> out;
        engine::Array* live = weapons->getm_pBullets();
        for (std::size_t i = 0; i < live->count(); ++i)
            if (live->at<Bullet>(i)->getm_nClass_Id() == kind) out.push_back(live->at<Bullet>(i));
        return out;
    }

    // Looks through the calls recorded since the log was last cleared. A test that wants to tie a
    // sound to one action must clear the log just before that action, or an earlier play of the
    // same file would satisfy it.
    static bool effectPlayed(const std::string& file) {
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls())
            if (call.op == "playEffect" && call.file == file) return true;
        return false;
    }

    // Reads track 0, the track the wingman's state animations play on. With nothing playing it
    // gives an empty name, so a comparison fails cleanly instead of reading through null.
    std::string animation() const {
        engine::skel::TrackEntry* entry = wingman->getm_pSkeleton()->getCurrent(0);
        return entry ? entry->getAnimationName() : std::string();
    }

    Hero* hero = nullptr;     // weak: the stage holds it
    SecHero* wingman = nullptr;  // weak: the stage holds it
};

}  // namespace

// ------------------------------------------------------------------ record and creation

TEST_F(SecHeroTest, StatsComeFromTheTableRowAndTheAircraftsRecord) {
    // The record has to be filled before the wingman is created, because creation takes the level
    // and the current HP from it. Index 1 belongs to vb_zhandouji; the fixture's vb_feiji uses
    // index 0.
    RoleData& record = uiData::getInstance()->m_PetInfo[1];
    record.m_nLevel = 2;
    record.m_nHp = 550;
    SecHero* fighter = addRealWingman("vb_zhandouji", 400);
    // vb_zhandouji: base HP 1000 + 2 × 50, base damage 16 + 2 × 3.
    EXPECT_FLOAT_EQ(fighter->getm_fMaxHP(), 1100.f);
    EXPECT_FLOAT_EQ(fighter->getm_fHP(), 550.f);
    EXPECT_FLOAT_EQ(fighter->getm_fBaseDamage(), 22.f);
    EXPECT_FLOAT_EQ(fighter->getm_fMaxAngry(), 15.f);
    EXPECT_FLOAT_EQ(fighter->getm_fHPHeight(), 90.f);
    EXPECT_EQ(fighter->getm_sKey(), "vb_zhandouji");
    // Created in state 0 and idle, but flying "walk_forward" until the intro ends.
    EXPECT_EQ(fighter->getm_eCurActionState(), HeroState_Stand);
    EXPECT_EQ(fighter->getm_eCurAction(), SecAction_Idle);
    EXPECT_EQ(fighter->getm_eDirection(), Dir_Down);
    EXPECT_EQ(fighter->getm_pSkeleton()->getCurrent(0)->getAnimationName(), "walk_forward");
    ASSERT_NE(fighter->getm_pHP_green(), nullptr);
    // The bar shows current over maximum HP: 550 / 1100 = 0.5.
    EXPECT_FLOAT_EQ(fighter->getm_pHP_green()->getScaleX(), 0.5f);
    EXPECT_EQ(fighter->getm_pHP_green()->getPosition(), Vec2(-fighter->getm_fGreenRectWidth() / 2, 90));
    EXPECT_EQ(fighter->getChildByTag(SecHero::kHPBarTag)->getLocalZOrder(), 1);
}

TEST_F(SecHeroTest, EveryAircraftHasTheAnimationsAndSlotsTheWingmanUses) {
    const char* animations[] = {"idle", "wait", "appear", "hurt", "stand_attack", "walk_forward_attack",
                                "walk_back", "walk_back_attack", "walk_forward"};
    // The leading :: is needed. Inside a test body the plain name Test finds the base class of
    // googletest first, not the global class that holds this list.
    for (const char* key : ::Test::VB) {
        SCOPED_TRACE(key);
        // Opened before the creation, so that messages logged while the aircraft loads are caught
        // as well, and afresh for each aircraft, so that a failure names the right key.
        engine::LogCapture log;
        SecHero* aircraft = SecHero::create(key);
        ASSERT_NE(aircraft, nullptr);
        ASSERT_NE(aircraft->getm_pSkeleton(), nullptr);
        for (const char* name : animations)
            EXPECT_NE(aircraft->getm_pSkeleton()->setAnimation(0, name, true), nullptr) << name;
        // A zero-length update poses the skeleton without moving time on. The slot boxes below are
        // therefore measured at the start of "walk_forward", the last animation set by the loop.
        aircraft->getm_pSkeleton()->update(0.f);
        for (const char* slot : {"green", "red", "shoot"})
            EXPECT_GT(aircraft->getm_pSkeleton()->getSlotBoundingBox(slot).size.width, 0.f) << slot;
        EXPECT_TRUE(log.lines().empty());
    }
}

// ------------------------------------------------------------------ following and states

TEST_F(SecHeroTest, FollowsTheHerosWalkAndStand) {
    // The wingman is not touched here: the hero's own state change has to reach it, which needs
    // the stage to point at this wingman.
    hero->changeAction(HeroState_Walk, Dir_Right, false);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_Walk);
    EXPECT_EQ(wingman->getm_eDirection(), Dir_Right);
    EXPECT_EQ(wingman->getm_eCurAction(), SecAction_Move);
    EXPECT_EQ(animation(), "walk_forward");
    // It steps by the HUD's last move sign, whatever its own facing.
    hud->setm_nMoveRight(-1);
    // One step to the left while facing right: 400 - 4.6875 = 395.3125.
    wingman->update(kDt);
    EXPECT_FLOAT_EQ(wingman->getPositionX(), 400 - kStep);
    hero->changeAction(HeroState_Stand, Dir_Right, false);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_Stand);
    EXPECT_EQ(wingman->getm_eCurAction(), SecAction_Idle);
    EXPECT_EQ(animation(), "idle");
}

// Only an idle or moving wingman takes its state from the hero. One that is firing, returning or
// waiting keeps what it is doing, and a hero that backs off makes a moving wingman stand instead
// of backing with it.
TEST_F(SecHeroTest, WhatTheHerosStatesDoToTheWingman) {
    struct Case {
        const char* name;
        ActionState_Hero wingmanState;
        ActionState_Hero heroState;
        ActionState_Hero after;
    };
    const Case cases[] = {
        {"idle, hero walks", HeroState_Stand, HeroState_Walk, HeroState_Walk},
        {"moving, hero stands", HeroState_Walk, HeroState_Stand, HeroState_Stand},
        {"moving, hero backs", HeroState_Walk, HeroState_Back, HeroState_Stand},
        {"moving, hero backs firing", HeroState_Walk, HeroState_BackFire, HeroState_Stand},
        {"moving, hero walk-fires", HeroState_Walk, HeroState_WalkFire, HeroState_Walk},
        {"firing, hero walks", HeroState_Fire, HeroState_Walk, HeroState_Fire},
        {"firing, hero stands", HeroState_Fire, HeroState_Stand, HeroState_Fire},
        {"returning, hero walks", HeroState_ReturnToHero, HeroState_Walk, HeroState_ReturnToHero},
        {"waiting, hero walks", HeroState_Wait, HeroState_Walk, HeroState_Wait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the starting state anew, so no row depends on the one before. The notification is
        // then called directly, which leaves the hero's real state out of the result.
        wingman->changeAction(c.wingmanState, Dir_Right, true);
        wingman->NotifyMainHeroStateChanged(c.heroState);
        EXPECT_EQ(wingman->getm_eCurActionState(), c.after);
    }
}

// The lock separates two things that otherwise agree: the direction field turns to the right even
// though the hero walks left, while the skeleton keeps its mirrored scale of -1. A later change to
// a right-facing stand under the lock does not flip it back either.
TEST_F(SecHeroTest, UnderTheDirectionLockTheFollowingWalkFacesRightWithoutAFlip) {
    wingman->changeAction(HeroState_Stand, Dir_Left, true);
    ASSERT_FLOAT_EQ(wingman->getm_pSkeleton()->getScaleX(), -1.f);
    map->setm_bIsDirectionLock(true);
    hero->changeAction(HeroState_Walk, Dir_Left, false);
    EXPECT_EQ(wingman->getm_eDirection(), Dir_Right);
    EXPECT_FLOAT_EQ(wingman->getm_pSkeleton()->getScaleX(), -1.f);
    wingman->changeAction(HeroState_Stand, Dir_Right, true);
    EXPECT_FLOAT_EQ(wingman->getm_pSkeleton()->getScaleX(), -1.f);
}

TEST_F(SecHeroTest, TheScreenWindowHoldsFiftyToEightHundredFour) {
    struct Case {
        float x;
        bool inside;
    };
    const Case cases[] = {{50.f, true}, {804.f, true}, {49.9f, false}, {804.1f, false}, {427.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Both limits belong to the window, hence the pairs a tenth of a point apart. Its middle
        // is (50 + 804) / 2 = 427, the screen x at which another test places the hero.
        wingman->setPositionX(c.x);
        EXPECT_EQ(wingman->isThisInScreen(), c.inside);
    }
    // The camera moves the window: map x 1000 under a layer moved 600 to the left is screen 400.
    map->setPositionX(-600.f);
    wingman->setPositionX(1000.f);
    EXPECT_TRUE(wingman->isThisInScreen());
}

TEST_F(SecHeroTest, AReturnStopsWithinThirtyPointsAndAtThirtyTakesOneMoreStep) {
    wingman->setPositionX(900.f);  // off screen, idle
    wingman->update(kDt);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_ReturnToHero2);  // the hero is to its left
    EXPECT_EQ(wingman->getm_eCurAction(), SecAction_BackToHero);
    EXPECT_EQ(animation(), "walk_back");
    EXPECT_FLOAT_EQ(wingman->getPositionX(), 900.f);  // the turn takes the frame

    // Starts at 434.6875, which is 34.6875 from the hero, so the first update steps to 430. The
    // distance is tested before the step and must be below 30 to stop: at exactly 30 the wingman
    // moves on to 425.3125, and the next update, 25.3125 away, makes it stand without moving.
    wingman->setPositionX(400 + 30 + kStep);
    wingman->update(kDt);
    EXPECT_FLOAT_EQ(wingman->getPositionX(), 430.f);
    wingman->update(kDt);  // exactly 30 away: one more step
    EXPECT_FLOAT_EQ(wingman->getPositionX(), 430.f - kStep);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_ReturnToHero2);
    wingman->update(kDt);
    EXPECT_FLOAT_EQ(wingman->getPositionX(), 430.f - kStep);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_Stand);
    EXPECT_EQ(wingman->getm_eCurAction(), SecAction_Idle);
}

TEST_F(SecHeroTest, AReturnToTheRightFliesForwardWithoutTurning) {
    wingman->changeAction(HeroState_Stand, Dir_Left, true);
    wingman->setPositionX(20.5f);
    hero->setPositionX(700.f);
    // Puts the hero at screen x 427 and the wingman at 20.5 - 273 = -252.5, well outside the
    // window.
    map->setPositionX(-700.f + 427.f);
    ASSERT_FALSE(wingman->isThisInScreen());
    wingman->update(kDt);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_ReturnToHero);
    EXPECT_EQ(wingman->getm_eDirection(), Dir_Left);
    EXPECT_EQ(animation(), "walk_forward");
    wingman->update(kDt);
    EXPECT_FLOAT_EQ(wingman->getPositionX(), 20.5f + kStep);
}

TEST_F(SecHeroTest, MovingOffScreenWithoutATargetStandsThenReturns) {
    wingman->changeAction(HeroState_Walk, Dir_Right, true);
    wingman->setPositionX(900.f);
    // Leaving the walk and starting the return take an update each. The first one makes it stand
    // without a step, and the idle state then notices on the next update that it is off screen.
    wingman->update(kDt);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_Stand);
    EXPECT_FLOAT_EQ(wingman->getPositionX(), 900.f);
    wingman->update(kDt);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_ReturnToHero2);
}

TEST_F(SecHeroTest, StepsStayOutOfTheMapsEndBands) {
    hud->setm_nMoveRight(-1);
    wingman->changeAction(HeroState_Walk, Dir_Left, true);
    // The first step goes from 25.1875 to 20.5, still inside the limit. The second would reach
    // 15.8125 and is dropped as a whole, so the wingman stays at 20.5 and is not moved up to the
    // limit itself.
    wingman->setPositionX(20.f + kStep + 0.5f);
    wingman->changeHeroPos(kDt, false);
    EXPECT_FLOAT_EQ(wingman->getPositionX(), 20.5f);
    wingman->changeHeroPos(kDt, false);  // to 15.8: dropped
    EXPECT_FLOAT_EQ(wingman->getPositionX(), 20.5f);
    // The stored tile must match the position the wingman really has, also after a step that was
    // dropped.
    const Vec2 cell = map->tileCoordForPosition(wingman->getPosition());
    EXPECT_FLOAT_EQ(wingman->getCurENP().x, cell.x);
    EXPECT_FLOAT_EQ(wingman->getCurENP().y, cell.y);
}

TEST_F(SecHeroTest, InTheWaitStateOnlyTheHitBoxIsRefreshed) {
    wingman->changeAction(HeroState_Wait, Dir_Right, true);
    EXPECT_EQ(animation(), "wait");
    // Off screen an idle wingman would start its return; the wait state has to ignore that. The
    // hit box still follows: its left edge is 900 - 55 = 845.
    wingman->setPositionX(900.f);
    wingman->update(kDt);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_Wait);
    EXPECT_EQ(wingman->getm_rBodyGreenRect().origin.x, 900.f - 55.f);
}

// ------------------------------------------------------------------ targets

TEST_F(SecHeroTest, TargetsTheFirstHurtableEnemyOnScreenInListOrder) {
    enemyAt(1000);                                                         // off screen
    enemyAt(560)->setm_eCurActionState(EnemyState_Appear);                  // cannot be hurt
    Enemy* far = enemyAt(800);
    enemyAt(500);  // nearer, but later in the list
    // One update both picks the target and starts the firing. The enemy at 800 is 400 away and the
    // one at 500 just 100, so a search by distance would fail here.
    wingman->update(kDt);
    EXPECT_EQ(wingman->getm_pCurTarget(), far);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_Fire);
    EXPECT_EQ(wingman->getm_eCurAction(), SecAction_Fire);
    EXPECT_EQ(wingman->getm_eDirection(), Dir_Right);
    EXPECT_EQ(animation(), "stand_attack");
}

TEST_F(SecHeroTest, AnEnemyBehindFacesItOrSendsItBackUnderTheLock) {
    // At x 150 the enemy is on screen and 250 behind a wingman that faces right.
    enemyAt(150);
    wingman->update(kDt);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_Fire);
    EXPECT_EQ(wingman->getm_eDirection(), Dir_Left);
    EXPECT_FLOAT_EQ(wingman->getm_pSkeleton()->getScaleX(), -1.f);

    map->setm_bIsDirectionLock(true);
    // The wingman still stands at the hero's own x, so this return does not come from being too
    // far away: under the lock it cannot turn to the target and backs off instead.
    wingman->update(kDt);  // firing at a target behind under the lock
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_ReturnToHero2);
}

TEST_F(SecHeroTest, ALostTargetMakesTheFiringWingmanStand) {
    Enemy* enemy = enemyAt(700);
    wingman->update(kDt);
    ASSERT_EQ(wingman->getm_pCurTarget(), enemy);
    // Removing the enemy clears the wingman's target within the same call, before the pointer can
    // go stale. The state is a separate matter and changes on the next update.
    enemies->remvoeAEnemy(enemy);
    EXPECT_EQ(wingman->getm_pCurTarget(), nullptr);
    wingman->update(kDt);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_Stand);
}

TEST_F(SecHeroTest, BacksOffABossCloserThanThreeHundredAhead) {
    struct Case {
        const char* name;
        float bossDx;
        bool backsOff;
    };
    // The distance is signed, boss x minus wingman x. So 299 and -350 are both below the limit of
    // 300 and lead to the same step to the left, while exactly 300 holds the place. The positions
    // 749, 750 and 100 are all on screen, as targeting requires.
    const Case cases[] = {{"299 ahead", 299.f, true}, {"300 ahead", 300.f, false}, {"far behind", -350.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wingman->setPositionX(450.f);
        wingman->changeAction(HeroState_Stand, Dir_Right, true);
        Enemy* boss = enemyAt(450.f + c.bossDx, 14);
        wingman->update(kDt);
        ASSERT_EQ(wingman->getm_pCurTarget(), boss);
        const ActionState_Hero state = wingman->getm_eCurActionState();
        // The first update chose the target and the state; this second one makes the step, to
        // 445.3125 for the rows that back off, without leaving that state.
        wingman->update(kDt);
        EXPECT_FLOAT_EQ(wingman->getPositionX(), c.backsOff ? 450.f - kStep : 450.f);
        EXPECT_EQ(wingman->getm_eCurActionState(), state);
        // Targets are taken in list order, so a boss left behind would be picked again in the next
        // row.
        enemies->remvoeAEnemy(boss);
    }
}

// ------------------------------------------------------------------ shots and rage

TEST_F(SecHeroTest, FiresOneShotPerEventOfItsAttackLoop) {
    Enemy* enemy = enemyAt(560);
    // Enough HP to outlive the hits, and a rage limit far above the two hits expected, so that no
    // special shot fires and sets the count back to zero.
    enemy->setm_nHP(100000);
    wingman->setm_fMaxAngry(100.f);
    stepFrames(1);
    ASSERT_EQ(wingman->getm_eCurActionState(), HeroState_Fire);
    // vb_feiji: one shot 0.1 s into each 0.5 s loop ("stand_attack" also plays its gun sound).
    std::vector<Bullet*> shots;
    // Looks after each frame, so the shot is caught while it is new and still in the list.
    for (int i = 0; i < 10 && shots.empty(); ++i) {
        stepFrames(1);
        shots = bulletsOfKind(shot::kWingman);
    }
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0]->getm_fSpeed(), SecHero::kNormalShotSpeed);
    EXPECT_EQ(shots[0]->getm_nShowHurtType(), ActionSprite::kPromptDamageSecondBearAlt);
    // Two loops later two shots have hit (the clock stands still, so each hit adds rage).
    stepFrames(50);
    EXPECT_EQ(wingman->getm_nCurAngry(), 2);
    EXPECT_LT(enemy->getm_nHP(), 100000);
}

TEST_F(SecHeroTest, AShotAtATargetThatCanNoLongerBeHurtDropsIt) {
    Enemy* enemy = enemyAt(700);
    wingman->update(kDt);
    ASSERT_EQ(wingman->getm_pCurTarget(), enemy);
    // Changes the enemy's state but leaves it in the manager's list, so no removal clears the
    // target. The check made when the shot is due has to find this out, drop the target and create
    // no bullet.
    enemy->setm_eCurActionState(EnemyState_Die);
    wingman->do_createNormalBullet();
    EXPECT_EQ(wingman->getm_pCurTarget(), nullptr);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_Stand);
    EXPECT_TRUE(bulletsOfKind(shot::kWingman).empty());
}

TEST_F(SecHeroTest, DamageIsSpreadOverWholePercentsFromNinetyToOneHundredTen) {
    // With a base of 100 one percent is one point, so the whole percents from 90 to 110 give 21
    // distinct values. The 500 draws make about 24 for each value on average, enough for the set
    // to fill up.
    wingman->setm_fBaseDamage(100.f);
    std::set<float> seen;
    for (int i = 0; i < 500; ++i) seen.insert(wingman->getHurt());
    EXPECT_EQ(seen.size(), 21u);
    EXPECT_FLOAT_EQ(*seen.begin(), 90.f);
    EXPECT_FLOAT_EQ(*seen.rbegin(), 110.f);
    for (float v : seen) EXPECT_FLOAT_EQ(v, std::round(v));
}

// The gap is measured from the previous hit, not from the first of a run: the third hit comes 3998
// ms after the first and still counts as 3. A gap of exactly 2000 ms is already too long and sets
// the count back to 1. The high limit keeps the special shot from resetting it.
TEST_F(SecHeroTest, HitsWithinTwoSecondsAddRageAndSlowerOnesRestartIt) {
    wingman->setm_fAngryAdd(1.f);
    wingman->setm_fMaxAngry(100.f);
    struct Step {
        double afterMs;
        int rage;
    };
    // The clock is fixed; the wingman was made at its time.
    const Step steps[] = {{0, 1}, {1999, 2}, {1999, 3}, {2000, 1}, {1000, 2}, {5000, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.afterMs);
        engine::Clock::advance(s.afterMs);
        wingman->BulletHitEnemyCallBack();
        EXPECT_EQ(wingman->getm_nCurAngry(), s.rage);
    }
}

// The count is a whole number, so 0 + 0.5 is cut to 0 and 1 + 0.5 to 1. The 1 comes from the gap
// of 2500 ms: a restart sets the count to 1 itself, whatever the step is. The limit of 3 is not
// reached.
TEST_F(SecHeroTest, WithARageStepOfAHalfTheCountNeverGrows) {
    wingman->setm_fAngryAdd(0.5f);
    wingman->setm_fMaxAngry(3.f);
    const double gaps[] = {100, 100, 2500, 100, 100, 100};
    const int rage[] = {0, 0, 1, 1, 1, 1};
    for (int i = 0; i < 6; ++i) {
        engine::Clock::advance(gaps[i]);
        wingman->BulletHitEnemyCallBack();
        EXPECT_EQ(wingman->getm_nCurAngry(), rage[i]) << i;
    }
}

TEST_F(SecHeroTest, FullRageFiresTheSpecialAimedFromBelowTheMuzzle) {
    wingman->setm_fAngryAdd(1.f);
    wingman->setm_fMaxAngry(3.f);
    Enemy* enemy = enemyAt(800);
    wingman->update(kDt);
    ASSERT_EQ(wingman->getm_pCurTarget(), enemy);
    wingman->BulletHitEnemyCallBack();
    wingman->BulletHitEnemyCallBack();
    EXPECT_TRUE(bulletsOfKind(shot::kWingmanSpecial).empty());
    engine::AudioEngine::getInstance()->clearCalls();
    // The same seed is set again before getHurt is called below, so both draws give the same
    // percentage and the factor of 3 can be checked exactly. This holds as long as the special's
    // damage is the first random number drawn after the seeding.
    srand48(3);
    wingman->BulletHitEnemyCallBack();
    EXPECT_EQ(wingman->getm_nCurAngry(), 0);
    const std::vector<Bullet*> special = bulletsOfKind(shot::kWingmanSpecial);
    ASSERT_EQ(special.size(), 1u);
    EXPECT_TRUE(effectPlayed("audio/shoot_yumi.mp3"));
    EXPECT_FLOAT_EQ(special[0]->getm_fSpeed(), SecHero::kSpecialShotSpeed);
    srand48(3);
    EXPECT_FLOAT_EQ(special[0]->getm_fHurtToHero(), wingman->getHurt() * 3.f);

    // Its angle is taken from 55 points below the muzzle, so it is steeper than a normal shot's.
    const Vec2 muzzle = wingman->GetShootPoint();
    const Vec2 aim = enemy->getAimPoint();
    EXPECT_EQ(special[0]->getPosition(), muzzle);
    // The bullet starts at the muzzle itself; just the angle uses the lowered point. For an aim
    // point 350 to the right at muzzle height a normal shot would fly at 0 and the special at
    // atan(55 / 350), about 0.156 radians.
    EXPECT_NEAR(special[0]->getm_fRotate(), std::atan2(aim.y - (muzzle.y - 55.f), aim.x - muzzle.x), 1e-5f);
    wingman->do_createNormalBullet();
    const std::vector<Bullet*> normal = bulletsOfKind(shot::kWingman);
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_NEAR(normal[0]->getm_fRotate(), std::atan2(aim.y - muzzle.y, aim.x - muzzle.x), 1e-5f);
    EXPECT_GT(special[0]->getm_fRotate(), normal[0]->getm_fRotate());

    // Rage that fills without a target is spent without a shot.
    wingman->setm_pCurTarget(nullptr);
    for (int i = 0; i < 3; ++i) wingman->BulletHitEnemyCallBack();
    EXPECT_EQ(wingman->getm_nCurAngry(), 0);
    EXPECT_EQ(bulletsOfKind(shot::kWingmanSpecial).size(), 1u);
}

// ------------------------------------------------------------------ damage, death, revival

TEST_F(SecHeroTest, HitsTintTheWingmanAndCountOnlyWhileTheLevelRuns) {
    wingman->setm_fMaxHP(100.f);
    wingman->setm_fHP(100.f);
    stage->setm_nGameState(StageScene::kStateIntro);
    wingman->do_Hurt(30.f, false);
    EXPECT_FLOAT_EQ(wingman->getm_fHP(), 100.f);
    stage->setm_nGameState(StageScene::kStateRunning);
    wingman->do_Hurt(30.f, false);
    EXPECT_FLOAT_EQ(wingman->getm_fHP(), 70.f);
    EXPECT_FLOAT_EQ(wingman->getm_pHP_green()->getScaleX(), 0.7f);
    // The tint is seen after 0.05 s and has to be gone, with its timer back at exactly 0, once
    // 0.15 s have passed.
    wingman->update(0.05f);
    EXPECT_EQ(wingman->getm_pSkeleton()->getColor(), engine::Color3B(255, 123, 123));
    wingman->update(0.05f);
    wingman->update(0.05f);
    EXPECT_EQ(wingman->getm_pSkeleton()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_FLOAT_EQ(wingman->getm_fChangeRedTime(), 0.f);

    wingman->setm_bInvincible(true);
    wingman->do_Hurt(30.f, false);
    EXPECT_FLOAT_EQ(wingman->getm_fHP(), 70.f);
    EXPECT_FLOAT_EQ(wingman->getm_pHP_green()->getScaleX(), 0.7f);
}

TEST_F(SecHeroTest, AHitOfTheRemainingHPDestroysItAndFailsTheLevel) {
    wingman->setm_fMaxHP(100.f);
    wingman->setm_fHP(40.f);
    engine::AudioEngine::getInstance()->clearCalls();
    // A hit equal to the HP left is already deadly: 40 - 40 = 0. The state, the failure of the
    // level and the sound all follow inside this call, with no update in between.
    wingman->do_Hurt(40.f, false);
    EXPECT_FLOAT_EQ(wingman->getm_fHP(), 0.f);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_Die);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateFailed);
    EXPECT_TRUE(effectPlayed("audio/vb_die_word.mp3"));
    // The skeleton keeps its animation; state 5 has no step.
    EXPECT_EQ(animation(), "walk_forward");
}

TEST_F(SecHeroTest, RevivalRunsTheLevelAgainInvincibleUntilItsEffectEnds) {
    // Coins for the paid repair, which takes 3000 of them and leaves 2000.
    uiData::getInstance()->m_nCoins = 5000;
    wingman->setm_fHP(10.f);
    wingman->do_Hurt(10.f, false);
    ASSERT_EQ(stage->getm_nGameState(), StageScene::kStateFailed);
    // The level's failure opened the revive prompt for the wingman; its paid repair fills the
    // aircraft's record and revives it.
    Resurrection* prompt = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<Resurrection*>(child)) prompt = found;
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getm_eRoleType(), Role_VB);
    prompt->RepairBtnEvent();
    EXPECT_EQ(uiData::getInstance()->m_nCoins, 2000);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
    EXPECT_FLOAT_EQ(wingman->getm_fHP(), wingman->getm_fMaxHP());
    EXPECT_FLOAT_EQ(wingman->getm_pHP_green()->getScaleX(), 1.f);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_Stand);
    EXPECT_TRUE(wingman->getm_bInvincible());
    EXPECT_EQ(wingman->getRebirthTimes(), 1);
    // Ignored although the level runs again, because the revival effect is still playing. The 125
    // frames that follow cover its 120 with a few to spare, after which the same hit costs 50 HP.
    wingman->do_Hurt(50.f, false);
    EXPECT_FLOAT_EQ(wingman->getm_fHP(), wingman->getm_fMaxHP());
    stepFrames(125);  // "alive.csb" runs 120 frames
    EXPECT_FALSE(wingman->getm_bInvincible());
    wingman->do_Hurt(50.f, false);
    EXPECT_FLOAT_EQ(wingman->getm_fHP(), wingman->getm_fMaxHP() - 50.f);
}

TEST_F(SecHeroTest, AfterTheFreeRepairTheBarShowsTheRecordsHP) {
    RoleData& record = uiData::getInstance()->m_PetInfo[0];
    wingman->setm_fHP(10.f);
    wingman->do_Hurt(10.f, false);
    // Written after the destruction and before the revival, which takes the HP from the record and
    // does not fill it to the maximum. The cast drops any fraction of the quarter, hence the
    // tolerance on the bar's scale below.
    record.m_nHp = int(wingman->getm_fMaxHP() / 4);
    wingman->rebirth();
    EXPECT_FLOAT_EQ(wingman->getm_fHP(), float(record.m_nHp));
    EXPECT_NEAR(wingman->getm_pHP_green()->getScaleX(), 0.25f, 0.01f);
}

TEST_F(SecHeroTest, TheTrialSwapKeepsTheOwnHPForTheResult) {
    wingman->setm_fHP(333.7f);
    engine::skel::SkeletonNode* before = wingman->getm_pSkeleton();
    // Holds a reference to the old skeleton, so that its missing parent can still be checked after
    // the swap has let go of it.
    engine::RefPtr<engine::skel::SkeletonNode> keep(before);
    // Touch is switched off first, so that finding it on again later shows that the end of the
    // entrance effect did it.
    hud->TouchEnable(false);
    wingman->ChangeHeroSkeleton("vb_weilai");
    EXPECT_TRUE(wingman->getm_bIsTry());
    EXPECT_EQ(wingman->getm_SavedHP(), 333);
    EXPECT_EQ(wingman->getm_sKey(), "vb_weilai");
    EXPECT_NE(wingman->getm_pSkeleton(), before);
    EXPECT_EQ(before->getParent(), nullptr);
    EXPECT_EQ(wingman->getm_eCurActionState(), HeroState_Stand);
    EXPECT_EQ(animation(), "idle");
    // vb_weilai at level 1: 1700 + 85.
    EXPECT_FLOAT_EQ(wingman->getm_fMaxHP(), 1785.f);
    int bars = 0;
    // Adds 1 for each child with the bar's tag. The swap must replace the old HP bar, not put a
    // second one beside it.
    for (engine::Node* child : wingman->getChildren()) bars += child->getTag() == SecHero::kHPBarTag;
    EXPECT_EQ(bars, 1);
    EXPECT_FALSE(hud->isTouchEnable());
    stepFrames(65);  // "chuchang.csb" runs 60 frames
    EXPECT_TRUE(hud->isTouchEnable());

    // The trial aircraft is hit; a won level still reports the player's own aircraft's HP.
    wingman->setm_fHP(1000.f);
    // Leaves the trial aircraft 400 of its 1000 HP. It must survive, since its destruction would
    // fail the level, and 400 differs from the saved 333, so the report shows which of the two it
    // used.
    wingman->do_Hurt(600.f, false);
    EXPECT_FLOAT_EQ(wingman->getSavedHP(), 333.f);
    MissionManager::getInstance()->missonComplete();
    MissionManager::getInstance()->ShowMissionCmpDialog();  // the map has no "end" dialogue
    Settlement* result = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* s = dynamic_cast<Settlement*>(child)) result = s;
    ASSERT_NE(result, nullptr);
    EXPECT_FLOAT_EQ(MissionManager::getInstance()->getm_Report().wingmanHP, 333.f);
    EXPECT_FLOAT_EQ(MissionManager::getInstance()->getm_Report().heroHP, hero->getm_fHP());
}
