/*
 * Drives single enemies through their whole life: creation, stats, states, movement, shots,
 * damage, change of form and removal. A test first fills the pool of a kind and then spawns from
 * it, because a spawn takes its node from there. It then forces a state, completes an animation or
 * sends a skeleton event by hand, and reads the result from the enemy, the hero, the HUD or the
 * map's children. The stat rows, the level number, the chapter and the teaching step live in
 * shared singletons, so a test sets them before the step that reads them. A second fixture builds
 * its own level for the trial offer, since that depends on a dialogue placed in the map.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "actors/Bullet.h"
#include "level/DialogLayer.h"
#include "game/support/HudProbe.h"
#include "game/support/EnemyFixture.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHurtFS.h"
#include "enemies/EnemyHurtFSPool.h"
#include "enemies/EnemyManager.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/HudLayer.h"
#include "level/MissionManager.h"
#include "actors/Prop.h"
#include "actors/PropManager.h"
#include "actors/SecHero.h"
#include "level/StageScene.h"
#include "shell/Tools.h"
#include "actors/WeaponManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/FrameEvent.h"
#include "ui/TryoutRole.h"
#include "profile/uiData.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Starts the plain enemy level before each test. The helpers call the enemy's listeners directly
// and look at what they left in the shots and on the map, so a test need not play an animation up
// to the frame that carries an event.
class EnemyTest : public enemytest::EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        startEnemyLevel();
    }

    // Only the name and the integer value are filled in. The event goes straight to the listener
    // on track 0, so the enemy reacts inside this call, whichever animation is playing.
    void event(Enemy* enemy, const std::string& name, int value = 0) {
        engine::skel::SkeletonEvent e;
        e.name = name;
        e.intValue = value;
        enemy->SkeletonAniEventListener(0, e);
    }

    // New shots are appended, so the last entry is the newest. With no shot in the air the result
    // is null, which tests also use to show that nothing was fired.
    Bullet* lastShot() {
        engine::Array* shots = weapons->getm_pBullets();
        return shots->empty() ? nullptr : shots->at<Bullet>(shots->count() - 1);
    }

    // Counts direct children with exactly this z order. At 400 the level already holds the hero
    // and the wingman, so a test compares with a count taken before or allows for those two.
    int childrenOfMapAt(int z) {
        int n = 0;
        for (engine::Node* c : map->getChildren()) n += c->getLocalZOrder() == z ? 1 : 0;
        return n;
    }
};

// ------------------------------------------------------------------ record and creation

TEST_F(EnemyTest, ANewEnemyHasNoStateFacesLeftAndIsNotStunned) {
    // Created directly and not spawned, so the values below are those of creation, before a spawn
    // gives the enemy a state and a target.
    Enemy* enemy = Enemy::create(0, 0.f, nullptr);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getm_eCurActionState(), EnemyState_None);
    EXPECT_EQ(enemy->getm_eDirection(), Dir_Left);
    // Direction and orientation are separate fields and start on opposite sides.
    EXPECT_EQ(enemy->getm_eOrientation(), Orient_Right);
    // Minus one stands for no stun running, so zero must not be taken as the idle value.
    EXPECT_FLOAT_EQ(enemy->getm_nEnemyPauseCount(), -1.f);
    EXPECT_FLOAT_EQ(enemy->getm_fHPHeight(), 110.f);  // the row's "hpheight"
    ASSERT_NE(enemy->getm_pHP_green(), nullptr);
}

TEST_F(EnemyTest, AKindOutsideTheTableOrMissingContentBuildsNothing) {
    engine::LogCapture log;
    // The kinds run from 0 to 16, so 17 and -1 are the nearest values outside on either side.
    EXPECT_EQ(Enemy::create(17, 0.f, nullptr), nullptr);
    EXPECT_EQ(Enemy::create(-1, 0.f, nullptr), nullptr);
    EXPECT_TRUE(log.contains("no enemy kind"));
    // Kind 9 is inside the table, so with its skeleton file gone the failure comes from the
    // content and not from the range check.
    std::remove((sandbox->root() + "skeleton/monster4.json").c_str());
    EXPECT_EQ(Enemy::create(9, 0.f, nullptr), nullptr);
    EXPECT_TRUE(log.contains("has no skeleton"));
    // Its ring stays empty and a spawn of it yields nothing.
    pool("Monster4_xinxin", 2);
    // Two nodes were asked for, but a node that cannot be built is not counted, and the spawn that
    // follows returns null instead of a half-built enemy.
    EXPECT_EQ(enemies->getPooledCount(9), 0);
    EXPECT_EQ(spawn("Monster4_xinxin", 600), nullptr);
}

TEST_F(EnemyTest, StatsAreTheRowScaledByTheLevel) {
    // A reference into the shared table: the edits below change the row that the spawn reads, so
    // they come before it.
    auto& row = GameWorld::shared()->m_EnemyInfo["LandMonster"];
    row["blood"] = 100;
    row["blood_add"] = 10;
    row["hurt"] = 5;
    row["hurt_add"] = 2;
    // Each stat is the base plus the level times its step. At level 3 the blood is 100 + 3 * 10 =
    // 130 and the hurt 5 + 3 * 2 = 11.
    MissionManager::getInstance()->setm_nCurLevel(3);
    pool("LandMonster");
    Enemy* enemy = spawn("LandMonster", 700);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getm_nBlood(), 130);
    EXPECT_EQ(enemy->getm_nHP(), 130);
    EXPECT_FLOAT_EQ(enemy->getm_fHurt(), 11.f);
    // The next spawn of the same node scales the fresh row once more, not the scaled values.
    enemies->remvoeAEnemy(enemy);
    pool("LandMonster", 0);
    Enemy* again = nullptr;
    // The ring may hand out other nodes first, so up to three spawns are tried until the node from
    // before comes round again. The assertion after the loop fails if it does not.
    for (int i = 0; i < 3 && again != enemy; ++i) again = spawn("LandMonster", 700);
    ASSERT_EQ(again, enemy);
    // Scaling the old result again would give 130 + 3 * 10 = 160.
    EXPECT_EQ(again->getm_nBlood(), 130);
}

// A row gone from the table: the node kept its last stats, already scaled, and every spawn
// scaled them again (130, 160, 190, ...), logging each time.
TEST_F(EnemyTest, AMonsterRowMissingFromTheTableIsNotScaledAgainAndLoggedOnce) {
    auto& table = GameWorld::shared()->m_EnemyInfo;
    auto& row = table["LandMonster"];
    row["blood"] = 100;
    row["blood_add"] = 10;
    row["hurt"] = 5;
    row["hurt_add"] = 2;
    MissionManager::getInstance()->setm_nCurLevel(3);
    // With a single node in the ring each later spawn has to return the same enemy, which is what
    // lets the loop watch its stats.
    pool("LandMonster", 1);
    Enemy* enemy = spawn("LandMonster", 700);
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(enemy->getm_nBlood(), 130);
    // The entry that row refers to ends here, so row must not be used below this line.
    table.erase("LandMonster");
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The hit leaves 90 of 130 HP. The respawn must therefore refill the HP to 130 and cannot
        // pass by leaving it alone.
        enemy->changeToHurt(40, 105, false);
        enemies->remvoeAEnemy(enemy);
        ASSERT_EQ(spawn("LandMonster", 700), enemy);
        EXPECT_EQ(enemy->getm_nBlood(), 130);
        EXPECT_EQ(enemy->getm_nHP(), 130) << "full HP of the stats it has";
        EXPECT_FLOAT_EQ(enemy->getm_fHurt(), 11.f);
    }
    // Counts lines with exactly this text. Three spawns happen without the row, and one line is
    // allowed for all of them.
    int lines = 0;
    for (const std::string& text : log.engineTexts())
        lines += text == "setEnemyInfo: no monster row [LandMonster]; the enemy keeps its stats" ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(EnemyTest, SpawnsStandOnTheirLinesAndBossesWalkInFromFourHundredRight) {
    pool("boss_0", 1);
    pool("Monster7_bianfu", 1);
    Enemy* boss = spawn("boss_0", 1000);
    ASSERT_NE(boss, nullptr);
    // The boss is asked for at 1000, starts 400 to the right of it at 1400 and has its stop point
    // 100 to the right of it at 1100, so it has 300 points to walk.
    EXPECT_EQ(boss->getPosition(), Vec2(1400, HTMXTiledMap::HERO_Y));
    EXPECT_EQ(boss->getm_pStopPoint(), Vec2(1100, HTMXTiledMap::HERO_Y));
    EXPECT_TRUE(hudprobe::bossBarShown(hud));
    EXPECT_EQ(hudprobe::bossLabel(hud, 1), "100");
    EXPECT_TRUE(hud->getBossHpLabels()[2]->isVisible()) << "the name of kind 14";
    EXPECT_FALSE(hud->getBossHpLabels()[3]->isVisible());
    // The boss's entry sends the wingman back to the hero. Either of the two return states counts,
    // so the test does not depend on which one is chosen.
    EXPECT_TRUE(wingman->getm_eCurActionState() == HeroState_ReturnToHero ||
                wingman->getm_eCurActionState() == HeroState_ReturnToHero2);
    // The y of 7 is a deliberate misfit: the kind decides the line, so the bat must end up on
    // HERO_Y1 whatever y the caller passes.
    Enemy* bat = enemies->createAEnemy(0.f, "Monster7_bianfu", 0, Vec2(900, 7), EnemyState_Walk, 0.f, false);
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->getPosition(), Vec2(900, HTMXTiledMap::HERO_Y1));
    // The target depends on the kind: the bat goes for the wingman, the boss for the hero.
    EXPECT_EQ(bat->getm_pTarget(), wingman);
    EXPECT_EQ(boss->getm_pTarget(), hero);
    EXPECT_EQ(bat->getParent(), map);
    EXPECT_EQ(bat->getLocalZOrder(), 240);
}

TEST_F(EnemyTest, OnlyBalloonsKeepToABoundSightLock) {
    pool("LandMonster_qiqiu_up", 1);
    pool("LandMonster_jiangluosan", 1);
    map->setBindingLockSight(Rect(1000, 0, 800, 480));
    // 700 lies left of the locked area, which begins at 1000. The balloon is moved to that left
    // edge, while the other kind stays at 700.
    EXPECT_FLOAT_EQ(spawn("LandMonster_qiqiu_up", 700)->getPositionX(), 1000.f);
    EXPECT_FLOAT_EQ(spawn("LandMonster_jiangluosan", 700)->getPositionX(), 700.f);
}

TEST_F(EnemyTest, ScreenBandEndsAtNineHundredAndFour) {
    pool("LandMonster", 1);
    Enemy* enemy = spawn("LandMonster", 700);
    const float left = map->getMapPosFromScreenPos(Vec2(0, 0)).x;
    enemy->setPositionX(left + 904.f);
    EXPECT_FALSE(enemy->isThisInScreen());
    enemy->setPositionX(left + 904.5f);
    EXPECT_TRUE(enemy->isThisInScreen());
}

TEST_F(EnemyTest, AFlagBearerAnnouncesItselfAtEverySpawn) {
    pool("flagMonster_main", 2);
    engine::LogCapture quiet;
    // Calls recorded before this point would be counted too, so the list is emptied first.
    engine::AudioEngine::getInstance()->clearCalls();
    spawn("flagMonster_main", 700);
    spawn("flagMonster_main", 800);
    int plays = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls())
        plays += call.op == "playEffect" && call.file == "audio/flagMonster_out.mp3" ? 1 : 0;
    EXPECT_EQ(plays, 2);
}

// ------------------------------------------------------------------ actions

TEST_F(EnemyTest, StatesPlayTheirKindsAnimations) {
    // Each case gives a kind, a state and the animation name expected for the pair. The same state
    // plays different names by kind, such as a walk that is qizhi_walk for kind 2 and yanshu_walk
    // for kind 16.
    struct Case {
        const char* name;
        const char* monster;
        ActionState_Enemy state;
        const char* animation;
    } cases[] = {
        {"kind 2 walks", "flagMonster_main", EnemyState_Walk, "qizhi_walk"},
        {"kind 2 dies", "flagMonster_main", EnemyState_Die, "qizhi_die"},
        {"kind 16 walks", "LandMonster_main", EnemyState_Walk, "yanshu_walk"},
        {"boss_2 walks", "boss_2", EnemyState_Walk, "walk"},
        {"kind 5 hovers", "LandMonster_qiqiu_up", EnemyState_Fly, "shangsheng_fly"},
        {"kind 1 lands", "LandMonster_jump", EnemyState_Appear, "jump_appear"},
        {"kind 7 blows up", "Monster2_boom", EnemyState_SelfDestruct, "baozha"},
        {"kind 10 backs off", "Monster6_tunshu", EnemyState_AttackBack, "attack_back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pool(c.monster, 1);
        Enemy* enemy = spawn(c.monster, 1200);
        ASSERT_NE(enemy, nullptr);
        // Forced, because an unforced change to the state the enemy is already in would be refused
        // and the walking cases would then test nothing.
        enemy->changeAction(c.state, Dir_Left, true);
        EXPECT_EQ(animationOf(enemy), c.animation);
        // The ring holds few nodes and some kinds come up twice, so the enemy is given back before
        // the next case.
        enemies->remvoeAEnemy(enemy);
    }
}

TEST_F(EnemyTest, UnforcedChangesWhileAttackingOrToTheSameStateAreRefused) {
    pool("LandMonster", 1);
    Enemy* enemy = spawn("LandMonster", 1200);
    // The refusal covers the whole call. The new direction is dropped together with the state, so
    // an unforced call cannot be used to turn a walking enemy.
    enemy->changeAction(EnemyState_Walk, Dir_Right, false);  // same state, other direction
    EXPECT_EQ(enemy->getm_eDirection(), Dir_Left);
    EXPECT_FLOAT_EQ(enemy->getm_pSkeleton()->getScaleX(), 1.f);
    enemy->changeAction(EnemyState_Attack, Dir_Left, true);
    // An attack is not cut short by an unforced change. The forced call below does end it.
    enemy->changeAction(EnemyState_Walk, Dir_Left, false);
    EXPECT_EQ(enemy->getm_eCurActionState(), EnemyState_Attack);
    enemy->changeAction(EnemyState_Walk, Dir_Right, true);
    EXPECT_EQ(enemy->getm_eCurActionState(), EnemyState_Walk);
    EXPECT_FLOAT_EQ(enemy->getm_pSkeleton()->getScaleX(), -1.f);  // the art faces left
    // A completion with a loop count other than 1 changes nothing.
    enemy->changeAction(EnemyState_HitBack, Dir_Right, true);
    // The second argument is the loop count. At 2 the listener leaves the state alone, and at 1
    // the finished HitBack is followed by Up.
    enemy->SkeletonAniCompleteListener(0, 2);
    EXPECT_EQ(enemy->getm_eCurActionState(), EnemyState_HitBack);
    enemy->SkeletonAniCompleteListener(0, 1);
    EXPECT_EQ(enemy->getm_eCurActionState(), EnemyState_Up);
}

TEST_F(EnemyTest, StatesAndDirectionsOutsideTheTablesAreRefused) {
    pool("LandMonster", 1);
    Enemy* enemy = spawn("LandMonster", 1200);
    engine::LogCapture log;
    // The force flag does not get past the range check. States are tested on both sides of the
    // table.
    enemy->changeAction(ActionState_Enemy(15), Dir_Left, true);
    enemy->changeAction(ActionState_Enemy(-3), Dir_Left, true);
    // Dir_Up is a real direction but not one an enemy can face, while 99 is no direction at all.
    // Both must be refused before the state is touched, or the enemy would be left attacking with
    // its old direction.
    enemy->changeAction(EnemyState_Attack, Dir_Up, true);
    enemy->changeAction(EnemyState_Attack, EightDirection(99), true);
    EXPECT_EQ(enemy->getm_eCurActionState(), EnemyState_Walk);
    EXPECT_EQ(enemy->getm_eDirection(), Dir_Left);
    EXPECT_TRUE(log.contains("refused change to state"));
}

TEST_F(EnemyTest, AReachNeedsTheSameLineWithinFivePointsAndTheScreen) {
    pool("LandMonster", 1);
    // Close enough to the hero that only the height and the screen decide the cases below.
    Enemy* enemy = spawn("LandMonster", 540);
    struct Case {
        const char* name;
        float dy;
        bool reach;
    } cases[] = {{"same line", 0, true}, {"5 above", 5, true}, {"6 above", 6, false}, {"6 below", -6, false}};
    // The limit is inclusive: a difference of 5 still reaches, and 6 does not, above or below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->setPositionY(HTMXTiledMap::HERO_Y + c.dy);
        EXPECT_EQ(enemy->bHurtHero(), c.reach);
    }
    // Back on the same line, so that the screen is the one condition that fails in the last check.
    hero->setPositionY(HTMXTiledMap::HERO_Y);
    // Off screen it never attacks, however close.
    map->setPosition(Vec2(-5000, 0));
    EXPECT_FALSE(enemy->bHurtHero());
}

TEST_F(EnemyTest, AWalkerAttacksInReachAndTheAttackEventHurtsTheHeroWithKnock) {
    pool("LandMonster", 1);
    Enemy* enemy = spawn("LandMonster", 560);
    // The reach is tested against the hero's body box. It is refreshed by hand so that it matches
    // the hero's place before the enemy takes its step.
    hero->updateBodyTwoBoundingBox();
    stepFrames(1);
    EXPECT_EQ(enemy->getm_eCurActionState(), EnemyState_Attack);
    const float before = hero->getm_fHP();
    // The attack state alone does no harm at this point. The hit comes with the event, which takes
    // HP and puts the hero into the hurt state.
    event(enemy, "attack", 1);
    EXPECT_LT(hero->getm_fHP(), before);
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Hurt);
}

TEST_F(EnemyTest, StepsGoTowardTheTargetAtOnceAndAwayWhenHit) {
    pool("LandMonster", 1);
    Enemy* enemy = spawn("LandMonster", 1200);
    const float speed = enemy->getm_fSpeed();
    // The step is called directly with half a second, so the distance is exactly speed * 0.5 and
    // does not depend on a number of frames.
    enemy->update(0.5f);
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 1200.f - speed * 0.5f);
    hero->setPositionX(2000.f);  // the hero passes to the other side
    enemy->update(0.5f);
    // The second step goes right by the same distance, which brings the enemy back to where it
    // started. With a speed of 40 that is 1200, 1180, 1200.
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 1200.f);
    EXPECT_FLOAT_EQ(enemy->getm_pSkeleton()->getScaleX(), 1.f);  // mirrored at the next change only
    // HitBack moves away from the target. The hero is now at 2000 on the right, so the enemy
    // slides left again.
    enemy->changeAction(EnemyState_HitBack, enemy->getm_eDirection(), true);
    enemy->update(0.5f);
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 1200.f - speed * 0.5f);
}

// The pig charges at three times its speed and knocks the hero over; the guinea pig closes in
// at twice its speed, lunges at one and a half and bites without knock, then backs off at one
// and a half.
TEST_F(EnemyTest, ThePigChargesAndKnocksTheGuineaPigLungesBitesAndRetreats) {
    pool("Monster3_pig", 1);
    pool("Monster6_tunshu", 1);
    const float heroX = hero->getPositionX();
    struct Step {
        const char* name;
        const char* kind;
        ActionState_Enemy state;
        float timesSpeed;  // toward the hero; negative: away
    } steps[] = {
        {"the pig's charge", "Monster3_pig", EnemyState_Ready, 3.f},
        {"the pig's walk", "Monster3_pig", EnemyState_Walk, 1.f},
        {"the guinea pig's approach", "Monster6_tunshu", EnemyState_Ready, 2.f},
        {"the guinea pig's lunge", "Monster6_tunshu", EnemyState_Attack, 1.5f},
        {"the guinea pig's retreat", "Monster6_tunshu", EnemyState_AttackBack, -1.5f},
    };
    // The first table checks speed only. Each enemy starts 600 points from the hero, so no touch
    // can change its state or the hero's HP during the step.
    for (const Step& c : steps) {
        SCOPED_TRACE(c.name);
        Enemy* enemy = spawn(c.kind, heroX + 600.f);
        ASSERT_NE(enemy, nullptr);
        enemy->changeAction(c.state, Dir_Left, true);
        const float x = enemy->getPositionX();
        const float hp = hero->getm_fHP();
        enemy->update(0.1f);
        // The hero is on the left, so a positive factor lowers x. With a speed of 60 the charge
        // goes 3 * 60 * 0.1 = 18 points left, and the retreat, at -1.5, goes 9 points right.
        EXPECT_NEAR(enemy->getPositionX(), x - c.timesSpeed * enemy->getm_fSpeed() * 0.1f, 1e-3f);
        EXPECT_EQ(enemy->getm_eCurActionState(), c.state);
        EXPECT_FLOAT_EQ(hero->getm_fHP(), hp) << "out of touch";
        enemies->remvoeAEnemy(enemy);
    }

    // What a touch does: the state the enemy goes on to, and whether the hero loses HP, is knocked
    // into the hurt state, and the screen shakes. The lunge takes HP without a knock, so the three
    // effects are checked apart.
    struct Touch {
        const char* name;
        const char* kind;
        ActionState_Enemy state;
        ActionState_Enemy after;
        bool hurts, knocks, shakes;
    } touches[] = {
        {"the pig's charge", "Monster3_pig", EnemyState_Ready, EnemyState_Appear, true, true, true},
        {"the guinea pig's lunge", "Monster6_tunshu", EnemyState_Attack, EnemyState_AttackBack, true, false, false},
        {"the guinea pig in reach", "Monster6_tunshu", EnemyState_Ready, EnemyState_Appear, false, false, false},
    };
    for (const Touch& c : touches) {
        SCOPED_TRACE(c.name);
        // The case before may have left the hero hurt and the shake flag set. Both are put back,
        // or their checks below would read the old values.
        hero->changeAction(HeroState_Stand, Dir_Right, true);
        stage->setm_bIsZhengPing(false);
        Enemy* enemy = spawn(c.kind, heroX + 10.f);
        ASSERT_NE(enemy, nullptr);
        enemy->changeAction(c.state, Dir_Left, true);
        const float hp = hero->getm_fHP();
        hero->updateBodyTwoBoundingBox();  // the body box as the hero's own step leaves it
        enemy->update(0.1f);
        EXPECT_EQ(enemy->getm_eCurActionState(), c.after);
        // Exactly one hit's worth of HP is gone, so a touch that counted twice in one step would
        // fail here.
        EXPECT_FLOAT_EQ(hero->getm_fHP(), c.hurts ? hp - enemy->getm_fHurt() : hp);
        EXPECT_EQ(hero->getm_eCurActionState() == HeroState_Hurt, c.knocks);
        EXPECT_EQ(stage->getm_bIsZhengPing(), c.shakes);
        enemies->remvoeAEnemy(enemy);
    }
}

// ------------------------------------------------------------------ bosses

std::vector<int> bossActions(enemytest::EnemyFixture* f, Enemy* boss, int count) {
    std::vector<int> seen;
    for (int i = 0; i < count; ++i) {
        // A boss picks its next action when its idle animation completes. Idle is forced and
        // completed by hand each time, and the state found afterwards is the choice, stored as its
        // enum number.
        boss->changeAction(EnemyState_Idle, Dir_Left, true);
        boss->SkeletonAniCompleteListener(0, 1);
        seen.push_back(boss->getm_eCurActionState());
        (void)f;
    }
    return seen;
}

TEST_F(EnemyTest, BossesRunTheirSequences) {
    pool("boss_0", 1);
    pool("boss_2", 1);
    Enemy* robot = spawn("boss_0", 2000);
    // Six choices show the robot's pattern of three, 9 4 4, running twice from its start.
    EXPECT_EQ(bossActions(this, robot, 6), (std::vector<int>{9, 4, 4, 9, 4, 4}));
    Enemy* pig = spawn("boss_2", 2000);
    // The pig's pattern has four entries, 4 4 9 10, so the fifth choice is the first one again.
    EXPECT_EQ(bossActions(this, pig, 5), (std::vector<int>{4, 4, 9, 10, 4}));
    // Each action ends back in idle.
    pig->changeAction(EnemyState_Skill2, Dir_Left, true);
    pig->SkeletonAniCompleteListener(0, 1);
    EXPECT_EQ(pig->getm_eCurActionState(), EnemyState_Idle);
}

TEST_F(EnemyTest, TheSecondFormNeverRepeatsItsLastAction) {
    pool("boss_0", 1);
    Enemy* robot = spawn("boss_0", 2000);
    // Dying is forced without any damage. The change of form hangs on the end of the die
    // animation, so completing it is enough.
    robot->changeAction(EnemyState_Die, Dir_Left, true);
    robot->SkeletonAniCompleteListener(0, 1);  // change of form
    ASSERT_TRUE(robot->getm_bSecondForm());
    // No action has the value -1, so the first choice cannot count as a repeat.
    int last = -1;
    for (int i = 0; i < 40; ++i) {
        // The clock is moved on in each turn so that the 40 choices are not all made at the same
        // fixed time.
        engine::Clock::setFixedTime(1700000000 + i * 7, i * 13);
        robot->changeAction(EnemyState_Idle, Dir_Left, true);
        robot->SkeletonAniCompleteListener(0, 1);
        const int action = robot->getm_eCurActionState();
        EXPECT_NE(action, last);
        EXPECT_TRUE(action == 4 || action == 9 || action == 10 || action == 11);
        last = action;
    }
}

TEST_F(EnemyTest, ABossStopsUnderFivePointsFromItsStopPoint) {
    pool("boss_2", 1);
    hero->setPositionX(200.f);  // out of its reach
    Enemy* pig = spawn("boss_2", 1000);
    const float stop = pig->getm_pStopPoint().x;
    pig->setPositionX(stop + 5.f);
    // A step of zero seconds runs the distance check without moving the boss. At exactly 5 points
    // it still walks.
    pig->moveToNext(0.f, 1.f);
    EXPECT_EQ(pig->getm_eCurActionState(), EnemyState_Walk);
    pig->setPositionX(stop + 4.9f);
    // At 4.9 points it stops, and although this step has time to move in, x stays as it was: the
    // check comes before the move.
    pig->moveToNext(0.1f, 1.f);
    EXPECT_EQ(pig->getm_eCurActionState(), EnemyState_Idle);
    EXPECT_FLOAT_EQ(pig->getPositionX(), stop + 4.9f);
    // Bosses always walk left, also with the hero behind them.
    pig->changeAction(EnemyState_Walk, Dir_Right, true);
    pig->setPositionX(stop + 100.f);
    hero->setPositionX(stop + 900.f);
    pig->moveToNext(0.5f, 1.f);
    EXPECT_LT(pig->getPositionX(), stop + 100.f);
}

TEST_F(EnemyTest, SummonsStandAtTheirKindsOffsetFromTheScreenMiddle) {
    pool("boss_2", 1);
    // Fills a ring for each kind the boss can call, so that whichever is drawn can be spawned.
    for (int kind : Enemy::boss_call_enemy) pool(Tools::MonsterID2String[kind], 1);
    Enemy* pig = spawn("boss_2", 2000);
    const float mid = map->getScreenMidInMap().x;
    std::set<float> offsets;
    for (int i = 0; i < 40; ++i) {
        engine::Clock::setFixedTime(1700000100 + i, i * 31);
        const std::size_t before = enemies->getm_pEnemys()->count();
        event(pig, "zhaohuan");
        if (enemies->getm_pEnemys()->count() == before) continue;  // that kind's ring is busy
        Enemy* summoned = enemies->getm_pEnemys()->at<Enemy>(enemies->getm_pEnemys()->count() - 1);
        const int kind = summoned->getm_nClass_Id();
        // The distances are whole tenths of the screen, at 85.4 points each: 3 for kind 6, 6 for
        // kinds 9 to 12 and 4 for the rest.
        const float expected = kind == 6 ? 256.2f : (kind >= 9 && kind <= 12) ? 512.4f : 341.6f;
        EXPECT_NEAR(summoned->getPositionX() - mid, expected, 0.01f) << "kind " << kind;
        EXPECT_EQ(summoned->getm_pCreater(), nullptr);
        offsets.insert(expected);
        // Each ring has one node. Giving it back lets the same kind be drawn again in a later
        // turn.
        enemies->remvoeAEnemy(summoned);
    }
    // All three distances must have come up within the 40 turns, so the loop cannot pass by
    // summoning one group alone.
    EXPECT_EQ(offsets.size(), 3u);
}

TEST_F(EnemyTest, TheFirstFormsDeathDropsCoinsAndBecomesTheSecondForm) {
    pool("boss_0", 1);
    uiData::getInstance()->m_nCurChapterId = 2;  // no trial offer
    // The level also scales the second form, which is why its blood is checked below with 2 *
    // blood_add.
    MissionManager::getInstance()->setm_nCurLevel(2);
    Enemy* robot = spawn("boss_0", 1200);
    robot->changeToHurt(robot->getm_nHP(), 105, false);
    EXPECT_EQ(robot->getm_eCurActionState(), EnemyState_Die);
    EXPECT_EQ(props->getm_pProps()->count(), 1u);  // coins of "boss_0"
    EXPECT_TRUE(hudprobe::bossBarShown(hud));
    // The hit only starts the die animation. The new form, its stats and its skeleton come when
    // that animation ends.
    finishAnimation(robot);
    EXPECT_TRUE(robot->getm_bSecondForm());
    // The end of the first form is not the end of the enemy: it is not marked for removal and adds
    // nothing to the combo.
    EXPECT_FALSE(robot->getm_bRemove());
    EXPECT_EQ(hudprobe::combo(hud), "");
    const auto& row = GameWorld::shared()->m_EnemyInfo["boss_1"];
    // The second form takes its stats from the row "boss_1", scaled like a spawn. With a blood of
    // 500 and a step of 50, level 2 would give 600.
    EXPECT_EQ(robot->getm_nBlood(), row.at("blood") + 2 * row.at("blood_add"));
    EXPECT_EQ(robot->getm_nHP(), robot->getm_nBlood());
    EXPECT_EQ(hudprobe::bossLabel(hud, 1), "100") << "refilled at the change of form";
    // The enemy keeps both skeletons. The current pointer is moved to the second one, so code that
    // holds the old pointer would act on the first form.
    EXPECT_EQ(robot->getm_pSkeleton(), robot->getm_pSecSkeleton());
    EXPECT_EQ(robot->getm_eCurActionState(), EnemyState_Appear);
    EXPECT_EQ(animationOf(robot, 1), "appear");
    finishAnimation(robot);
    EXPECT_EQ(robot->getm_eCurActionState(), EnemyState_Attack);
    // The final death hides the bar and is reported once, as kind 14.
    robot->changeAction(EnemyState_Idle, Dir_Left, true);
    robot->changeToHurt(robot->getm_nHP(), 105, false);
    EXPECT_FALSE(hudprobe::bossBarShown(hud));
    EXPECT_EQ(props->getm_pProps()->count(), 2u);
    finishAnimation(robot);
    EXPECT_TRUE(robot->getm_bRemove());
    // The finished animation only marks the enemy. The frames after it take it off the map and
    // report the kill.
    stepFrames(2);
    EXPECT_EQ(MissionManager::getInstance()->getKillReportsOfKind(14), 1);
    EXPECT_EQ(MissionManager::getInstance()->getKillReports(), 1);
    EXPECT_EQ(robot->getParent(), nullptr);
}

// ------------------------------------------------------------------ shots and effects

TEST_F(EnemyTest, ShotsLeaveFromTheFrontAtTheirAngles) {
    pool("Monster4_xinxin", 1);
    pool("Monster8_feiji", 1);
    Enemy* star = spawn("Monster4_xinxin", 900);
    // A step of zero seconds lets the enemy's own step run before its box is read below, without
    // walking it anywhere.
    star->update(0.f);
    event(star, "bullet");
    ASSERT_NE(lastShot(), nullptr);
    EXPECT_EQ(lastShot()->getm_nClass_Id(), 61);
    // Facing left the shot flies at pi, facing right at 0.
    EXPECT_NEAR(lastShot()->getm_fRotate(), 3.14159274f, 1e-5f);
    EXPECT_LT(lastShot()->getPositionX(), star->getm_rGreenRect().getMinX());  // in front (left)
    star->changeAction(EnemyState_Walk, Dir_Right, true);
    // The box is refreshed after the turn, so the front is measured on the new side.
    star->updateTwoBoundingBox();
    event(star, "bullet");
    EXPECT_FLOAT_EQ(lastShot()->getm_fRotate(), 0.f);
    EXPECT_GE(lastShot()->getPositionX(), star->getm_rGreenRect().getMaxX());  // in front (right)
    Enemy* plane = spawn("Monster8_feiji", 900);
    event(plane, "bullet");
    EXPECT_EQ(lastShot()->getm_nClass_Id(), 63);
    // This kind aims: the angle is that of the line from its shoot point to the wingman. A target
    // 30 points left and 30 above would give 3/4 pi, about 2.356.
    const Vec2 from = plane->GetShootPoint();
    const Vec2 to = wingman->getPosition() - from;
    EXPECT_NEAR(lastShot()->getm_fRotate(), std::atan2(to.y, to.x), 1e-5f);
}

TEST_F(EnemyTest, BossShotsFlyAtPiAndTheSecondSkillCarriesItsMultiplier) {
    pool("boss_0", 1);
    Enemy* robot = spawn("boss_0", 1200);
    robot->changeAction(EnemyState_Attack, Dir_Left, true);
    event(robot, "bullet");
    // The event alone fires nothing. The state it arrives in decides, so the same event in Skill1
    // below does produce a shot.
    EXPECT_EQ(lastShot(), nullptr);  // the first form shoots in skill 1 only
    robot->changeAction(EnemyState_Skill1, Dir_Left, true);
    event(robot, "bullet");
    ASSERT_NE(lastShot(), nullptr);
    EXPECT_EQ(lastShot()->getm_nClass_Id(), 64);
    EXPECT_FLOAT_EQ(lastShot()->getm_fRotate(), 3.14159274f);
    robot->changeAction(EnemyState_Die, Dir_Left, true);
    robot->SkeletonAniCompleteListener(0, 1);
    // Set after the change of form and before the shot. With a hurt of 20 the shot must carry 40.
    robot->setm_fSkill2(2.f);
    robot->changeAction(EnemyState_Skill2, Dir_Left, true);
    event(robot, "bullet");
    EXPECT_EQ(lastShot()->getm_nClass_Id(), 65);
    EXPECT_FLOAT_EQ(lastShot()->getm_fHurtToHero(), robot->getm_fHurt() * 2.f);
}

TEST_F(EnemyTest, TheMelonsBlastHurtsWithinOneHundredFortyNinePoints) {
    pool("boss_0", 1);
    Enemy* robot = spawn("boss_0", 1200);
    struct Case {
        float dx;
        bool hurt;
    } cases[] = {{149.f, true}, {150.f, false}, {-149.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // Full HP in each case, so that earlier blasts do not add up over the loop.
        hero->setm_fHP(hero->getm_fMaxHP());
        // The carrier sits at the origin of a parent that stands dx away from the hero, so the
        // distance comes from the parent's place and not from the carrier's own position of zero.
        engine::Node* parent = engine::Node::create();
        parent->setPosition(Vec2(hero->getPositionX() + c.dx, HTMXTiledMap::HERO_Y));
        engine::Node* carrier = engine::Node::create();
        parent->addChild(carrier);
        map->addChild(parent);
        engine::FrameEvent e;
        e.name = "boom";
        e.node = carrier;
        const float before = hero->getm_fHP();
        // The frame event is handed over directly. At 149 points the hero is hurt on either side,
        // and at 150 it is not.
        robot->onFrameEvent(e);
        EXPECT_EQ(hero->getm_fHP() < before, c.hurt);
        parent->removeFromParent();
        stepFrames(60);  // the hurt state and the blast end
    }
}

TEST_F(EnemyTest, EffectsStandInFrontAtTheirOffsets) {
    struct Case {
        const char* monster;
        float offset;
    } cases[] = {{"boss_2", 384.f}, {"Monster3_pig", 320.f}, {"boss_0", 196.f}, {"Monster2_boom", 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monster);
        pool(c.monster, 1);
        Enemy* enemy = spawn(c.monster, 1500);
        for (EightDirection dir : {Dir_Left, Dir_Right}) {
            enemy->changeAction(EnemyState_Attack, dir, true);
            // Counted afresh for each direction, because the effect of the first direction is
            // still on the map when the second is tested.
            const int before = childrenOfMapAt(400);
            event(enemy, "texiao");
            ASSERT_EQ(childrenOfMapAt(400), before + 1);
            engine::Node* effect = nullptr;
            for (engine::Node* child : map->getChildren())
                if (child->getLocalZOrder() == 400) effect = child;  // the last one added
            // The offset is mirrored with the facing. For boss_2 at 1500 the effect stands at 1116
            // facing left and at 1884 facing right.
            const float sign = dir == Dir_Right ? 1.f : -1.f;
            EXPECT_FLOAT_EQ(effect->getPositionX(), enemy->getPositionX() + sign * c.offset);
        }
        enemies->remvoeAEnemy(enemy);
        stepFrames(40);  // the effects end and remove themselves
        EXPECT_EQ(childrenOfMapAt(400), 2);  // the hero and the wingman
    }
}

TEST_F(EnemyTest, TheCountdownLeavesAtItsLastFrame) {
    pool("Monster2_boom", 1);
    Enemy* bomber = spawn("Monster2_boom", 1500);
    // The countdown is a child of the bomber, so the count must rise by one and fall back after it
    // has played.
    const std::size_t before = bomber->getChildrenCount();
    event(bomber, "time");
    EXPECT_EQ(bomber->getChildrenCount(), before + 1);
    stepFrames(50);
    EXPECT_EQ(bomber->getChildrenCount(), before);
}

// ------------------------------------------------------------------ damage and death

TEST_F(EnemyTest, ExactlyTheRemainingHPKillsAndTheNumberShows) {
    pool("LandMonster", 1);
    Enemy* enemy = spawn("LandMonster", 700);
    const std::size_t before = enemy->getChildrenCount();
    // Damage equal to the HP leaves zero, and zero already kills. No overshoot is needed.
    enemy->changeToHurt(enemy->getm_nHP(), 105, false);
    EXPECT_EQ(enemy->getm_nHP(), 0);
    EXPECT_EQ(enemy->getm_eCurActionState(), EnemyState_Die);
    EXPECT_EQ(enemy->getChildrenCount(), before + 1);
    // The number is the last child added to the enemy, so it moves along with it.
    EXPECT_NE(dynamic_cast<EnemyHurtFS*>(enemy->getChildren().back()), nullptr);
}

TEST_F(EnemyTest, TheNumberPoolsAssertionsNameTheirPlace) {
    // The local name hides the fixture's pool helper inside this test.
    EnemyHurtFSPool* pool = EnemyHurtFSPool::shared();
    engine::LogCapture log;
    // A failed assertion here writes to the log and returns, so the test can go on to the next
    // one.
    pool->freeEnemyHurtFS(nullptr);
    EXPECT_TRUE(log.contains("Assert failed: fs is null!"));
    EXPECT_TRUE(log.contains("Classes/EnemyHurtFS function:freeEnemyHurtFS line:136"));
    // Emptied so that the second pair of checks cannot be met by the lines of the first.
    log.clear();
    EnemyHurtFS* placed = pool->getEnemyHurtFS();
    // A number must be taken off its parent before it goes back to the pool. Leaving it on the
    // hero breaks that rule on purpose.
    hero->addChild(placed);
    pool->freeEnemyHurtFS(placed);
    EXPECT_TRUE(log.contains("Assert failed: fs cannot have parent!"));
    EXPECT_TRUE(log.contains("Classes/EnemyHurtFS function:freeEnemyHurtFS line:137"));
    placed->removeFromParent();
}

TEST_F(EnemyTest, HitsThatCannotHurtChangeNothing) {
    pool("LandMonster", 1);
    Enemy* enemy = spawn("LandMonster", 700);
    const float y = enemy->getPositionY();
    const float top = StageScene::m_FMapHeight;
    struct Case {
        const char* name;
        ActionState_Enemy state;
        float x;
        float y;
        bool removed;
    } cases[] = {
        {"appear", EnemyState_Appear, 700, y, false}, {"ready", EnemyState_Ready, 700, y, false},
        {"hit back", EnemyState_HitBack, 700, y, false}, {"up", EnemyState_Up, 700, y, false},
        {"die", EnemyState_Die, 700, y, false}, {"self-destruct", EnemyState_SelfDestruct, 700, y, false},
        {"left edge", EnemyState_Walk, 4.9f, y, false},
        {"right edge", EnemyState_Walk, StageScene::m_FMapWidth - 4.9f, y, false},
        {"bottom edge", EnemyState_Walk, 700, 4.9f, false}, {"top edge", EnemyState_Walk, 700, top - 4.9f, false},
        {"removed", EnemyState_Walk, 700, y, true},
    };
    // The map must be far higher than the two margins of 5, or a point near one edge could also be
    // near the other.
    ASSERT_GT(top, 100.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is written through the setter, not by changeAction, so that no animation
        // starts and each case differs in just the one condition it names.
        enemy->setm_eCurActionState(c.state);
        enemy->setPosition(c.x, c.y);
        enemy->setm_bRemove(c.removed);
        const int hp = enemy->getm_nHP();
        const std::size_t children = enemy->getChildrenCount();
        // Asked for with knock, so a hit that got through would show in the HP, in the number
        // added as a child and in the state.
        enemy->changeToHurt(10, 105, true);
        EXPECT_EQ(enemy->getm_nHP(), hp);
        EXPECT_EQ(enemy->getChildrenCount(), children);
        EXPECT_EQ(enemy->getm_eCurActionState(), c.state);
    }
    // Right on each edge's margin it is hurt.
    enemy->setm_bRemove(false);
    // The margin is inclusive: at 4.9 points from an edge the hit was ignored above, and at 5 it
    // counts.
    for (Vec2 p : {Vec2(5.f, y), Vec2(StageScene::m_FMapWidth - 5.f, y), Vec2(700, 5.f), Vec2(700, top - 5.f)}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        enemy->setm_eCurActionState(EnemyState_Walk);
        enemy->setPosition(p);
        const int hp = enemy->getm_nHP();
        enemy->changeToHurt(1, 105, false);
        EXPECT_EQ(enemy->getm_nHP(), hp - 1);
    }
}

TEST_F(EnemyTest, ABalloonsFirstHitBringsItDownUnhurt) {
    pool("LandMonster_qiqiu_down", 1);
    Enemy* balloon = spawn("LandMonster_qiqiu_down", 700);
    EXPECT_EQ(balloon->getm_eCurActionState(), EnemyState_Ready);
    // A balloon comes in as Ready, in which hits are ignored, so it has to reach Fly before the
    // hit means anything.
    finishAnimation(balloon);
    ASSERT_EQ(balloon->getm_eCurActionState(), EnemyState_Fly);
    const int hp = balloon->getm_nHP();
    const std::size_t children = balloon->getChildrenCount();
    // The first hit is used up by the landing: the state goes to Appear, no HP is lost and no
    // number is shown.
    balloon->changeToHurt(10, 105, false);
    EXPECT_EQ(balloon->getm_eCurActionState(), EnemyState_Appear);
    EXPECT_EQ(balloon->getm_nHP(), hp);
    EXPECT_EQ(balloon->getChildrenCount(), children);
}

TEST_F(EnemyTest, OrdinaryEnemiesFlashAndReelBossesNeither) {
    pool("LandMonster", 1);
    pool("boss_2", 1);
    Enemy* enemy = spawn("LandMonster", 700);
    // The last argument asks for a knock. An ordinary enemy then turns red for 0.1 s, shows its HP
    // for 2 s and goes into HitBack.
    enemy->changeToHurt(1, 105, true);
    EXPECT_FLOAT_EQ(enemy->getm_fRedTime(), 0.1f);
    EXPECT_EQ(enemy->getm_eCurActionState(), EnemyState_HitBack);
    EXPECT_FLOAT_EQ(enemy->getm_fShowHp(), 2.f);
    Enemy* pig = spawn("boss_2", 1500);
    // The same hit on a boss leaves its walk, its colour and its own HP display alone. It shows on
    // the HUD's bar instead.
    pig->changeToHurt(1, 105, true);
    EXPECT_FLOAT_EQ(pig->getm_fRedTime(), 0.f);
    EXPECT_EQ(pig->getm_eCurActionState(), EnemyState_Walk);
    EXPECT_FLOAT_EQ(pig->getm_fShowHp(), 0.f);
    // The percentage is cut, not rounded: 999 of 1000 HP gives 99.9 and shows as "99".
    EXPECT_EQ(hudprobe::bossLabel(hud, 1), std::to_string(int(pig->getm_nHP() * 100.f / pig->getm_nBlood())));
}

TEST_F(EnemyTest, CoinsComeFromTheRowAndNoneWhenItsMostIsZero) {
    pool("LandMonster", 2);
    auto& row = GameWorld::shared()->m_EnemyInfo["LandMonster"];
    row["Gold_min"] = 4;
    // A most of zero switches the coins off even though the least is 4, so it is tested before the
    // range is used.
    row["Gold_max"] = 0;
    Enemy* poor = spawn("LandMonster", 700);
    poor->createProp();
    EXPECT_EQ(props->getm_pProps()->count(), 0u);
    row["Gold_max"] = 6;
    Enemy* rich = spawn("LandMonster", 800);
    // Each call drops one prop. Twenty draws make a value outside 4 to 6 likely to show, and both
    // ends are allowed.
    for (int i = 0; i < 20; ++i) rich->createProp();
    ASSERT_EQ(props->getm_pProps()->count(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        const int value = props->getm_pProps()->at<Prop>(i)->getm_nValue();
        EXPECT_GE(value, 4);
        EXPECT_LE(value, 6);
    }
}

TEST_F(EnemyTest, TheEndOfAnEnemyTellsTheHudTheWaveAndTheTutorialOnce) {
    pool("LandMonster", 1);
    pool("Monster3_pig", 1);
    // The kill moves the lesson on from this step, so the step has to be set before the enemy
    // ends.
    GameWorld::shared()->setm_CurTeachIndex(Teach_FireTaught);
    Enemy* enemy = spawn("LandMonster", 700);
    enemy->removeFromScene();
    // The second call must do nothing. The combo of one and the single waiting action below would
    // be two if it ran again.
    enemy->removeFromScene();
    EXPECT_TRUE(enemy->getm_bRemove());
    EXPECT_EQ(hudprobe::combo(hud), "1");
    EXPECT_EQ(hud->getNumberOfRunningActions(), 1u) << "the wait before the dialogue \"try\"";
    EXPECT_EQ(GameWorld::shared()->getm_CurTeachIndex(), Teach_FirstKill);
    // Two of the three are the hero and the wingman, so the third is the puff.
    EXPECT_EQ(childrenOfMapAt(400), 3);  // the death puff beside the heroes
    Enemy* pig = spawn("Monster3_pig", 900);
    pig->removeFromScene();
    EXPECT_EQ(childrenOfMapAt(400), 3);  // none for the pig
}

TEST_F(EnemyTest, TheBomberThePigAndTheBossesLeaveNoDeathPuff) {
    // Counts by type and not by z order, so the heroes and other effects are left out.
    auto puffs = [this] {
        int n = 0;
        for (engine::Node* child : map->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(child) ? 1 : 0;
        return n;
    };
    struct Case {
        const char* name;
        int kind;
        bool puff;
    } cases[] = {{"LandMonster", 0, true}, {"Monster2_boom", 7, false}, {"Monster3_pig", 8, false},
                 {"Monster4_xinxin", 9, true}, {"boss_0", 14, false}, {"boss_2", 15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pool(c.name, 1);
        Enemy* enemy = spawn(c.name, 900);
        ASSERT_NE(enemy, nullptr);
        ASSERT_EQ(enemy->getm_nClass_Id(), c.kind);
        // No frame runs between the cases, so puffs of earlier ones may still be there. Only the
        // difference is checked.
        const int before = puffs();
        enemy->removeFromScene();
        EXPECT_EQ(puffs(), before + (c.puff ? 1 : 0));
        enemies->remvoeAEnemy(enemy);
    }
}

TEST_F(EnemyTest, TheSecondBosssDeathHidesTheBossBar) {
    pool("boss_2", 1);
    Enemy* pig = spawn("boss_2", 1200);
    ASSERT_NE(pig, nullptr);
    EXPECT_TRUE(hudprobe::bossBarShown(hud));
    EXPECT_EQ(hudprobe::bossLabel(hud, 1), "100");
    pig->changeToHurt(pig->getm_nHP() / 2, 105, false);
    EXPECT_TRUE(hudprobe::bossBarShown(hud)) << "a hit only redraws it";
    // Asks for the HP that is left after the first hit, so this one is the killing hit.
    pig->changeToHurt(pig->getm_nHP(), 105, false);
    EXPECT_EQ(pig->getm_eCurActionState(), EnemyState_Die);
    // The bar goes with the killing hit itself, while the boss is still playing its death and is
    // not yet marked for removal.
    EXPECT_FALSE(hudprobe::bossBarShown(hud));
    finishAnimation(pig);
    EXPECT_TRUE(pig->getm_bRemove());
    EXPECT_FALSE(hudprobe::bossBarShown(hud));
}

TEST_F(EnemyTest, TheBomberBlowsUpAfterItsAttack) {
    pool("Monster2_boom", 1);
    Enemy* bomber = spawn("Monster2_boom", 1500);
    bomber->changeAction(EnemyState_Attack, Dir_Left, true);
    // The end of the attack leads on to the blast, and the end of the blast marks the bomber for
    // removal, without any damage from outside.
    bomber->SkeletonAniCompleteListener(0, 1);
    EXPECT_EQ(bomber->getm_eCurActionState(), EnemyState_SelfDestruct);
    EXPECT_EQ(animationOf(bomber), "baozha");
    finishAnimation(bomber);
    EXPECT_TRUE(bomber->getm_bRemove());
}

// ------------------------------------------------------------------ chapter 1's trial

class EnemyTrialTest : public enemytest::EnemyFixture {
protected:
    // Builds the scene just before the offer: a level with or without the dialogue, the given
    // vehicle and chapter, and a robot already in its second form with 760 of 1000 HP. Hits of 20
    // then cross three quarters, at 750, in one step.
    Enemy* secondForm(bool withDialogue, int chapter, const std::string& vehicle = "qn_pikache") {
        using maptest::Group;
        using maptest::Object;
        std::vector<Group> groups;
        // The map object named "try1" is what makes the dialogue available. Its line is looked up
        // by the key k1 in the text dictionary.
        if (withDialogue)
            groups.push_back(Group("dialog", {Object("try1", 160, 48, 32, 32, {{"name", "try1"}, {"d1", "k1"}})}));
        (*GameWorld::shared()->m_pTextDictionary)["k1"] = engine::Value("qn/Try it!");
        // The level is started here and not in SetUp, since the groups of the map differ from test
        // to test.
        startEnemyLevel(120, groups);
        if (vehicle != "qn_pikache") hero->ChangeHeroSkeleton(vehicle);
        uiData::getInstance()->m_nCurChapterId = chapter;
        pool("boss_0", 1);
        Enemy* robot = spawn("boss_0", 1200);
        // Ends the first form without a hit, so no HP threshold is crossed on the way.
        robot->changeAction(EnemyState_Die, Dir_Left, true);
        robot->SkeletonAniCompleteListener(0, 1);
        // Set after the change of form, which writes its own blood and HP and would overwrite
        // these.
        robot->setm_nBlood(1000);
        robot->setm_nHP(760);
        // The new form begins in Appear, where hits are ignored. Idle makes it open to the hits of
        // the tests.
        robot->changeAction(EnemyState_Idle, Dir_Left, true);
        return robot;
    }
    // The offer is a child of the HUD while it is open. Null means it has not opened or has closed
    // again, and the tests check for both.
    TryoutRole* offer() {
        for (engine::Node* child : hud->getChildren())
            if (auto* o = dynamic_cast<TryoutRole*>(child)) return o;
        return nullptr;
    }
    DialogLayer* dialogue() {
        for (engine::Node* child : hud->getChildren())
            if (auto* d = dynamic_cast<DialogLayer*>(child)) return d;
        return nullptr;
    }
};

TEST_F(EnemyTrialTest, WearingDownTheSecondFormOffersTheMechOnce) {
    Enemy* robot = secondForm(true, 1);
    robot->changeToHurt(20, 105, false);  // 760 -> 740 crosses 75 %
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStatePaused);
    EXPECT_FALSE(hud->isTouchEnable());
    ASSERT_NE(dialogue(), nullptr);
    // The dialogue comes first and the offer follows when it has been read, so the two are not
    // open together here.
    EXPECT_EQ(offer(), nullptr);
    ASSERT_TRUE(hudprobe::readThrough(dialogue(), [this] { stepFrames(1); }));
    ASSERT_NE(offer(), nullptr);
    EXPECT_TRUE(offer()->getm_pRootNode()->getChildByName("tvqn_shiyong")->isVisible()) << "the mech's panel";
    offer()->onBackKeyPressed();  // the back key takes the trial, as the try button does
    EXPECT_EQ(hero->getm_sKey(), "qn_jijia");
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
    EXPECT_EQ(offer(), nullptr);
    // The HP was below 750 before this hit, so the line is not crossed a second time.
    robot->changeToHurt(40, 105, false);  // 740 -> 700 opens nothing
    EXPECT_EQ(dialogue(), nullptr);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
}

TEST_F(EnemyTrialTest, WithoutTheDialogueTheOfferOpensAtOnce) {
    // Without a dialogue in the map there is nothing to read first, and the offer is there as soon
    // as the hit returns.
    Enemy* robot = secondForm(false, 1);
    robot->changeToHurt(20, 105, false);
    ASSERT_NE(offer(), nullptr);
    offer()->onBackKeyPressed();
    EXPECT_EQ(hero->getm_sKey(), "qn_jijia");
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
}

TEST_F(EnemyTrialTest, OtherChaptersAndTheMechGetNoOffer) {
    // The dialogue is in the map and the hit crosses the same line, so the chapter is what holds
    // the offer back.
    Enemy* robot = secondForm(true, 2);
    robot->changeToHurt(20, 105, false);
    EXPECT_EQ(dialogue(), nullptr);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
}

TEST_F(EnemyTrialTest, TheMechGetsNoOffer) {
    // Chapter and dialogue are those that bring the offer for the other vehicle. The mech is the
    // one thing that differs.
    Enemy* robot = secondForm(true, 1, "qn_jijia");
    stepFrames(120);
    robot->changeToHurt(20, 105, false);
    EXPECT_EQ(dialogue(), nullptr);
}

TEST_F(EnemyTrialTest, CrossingAQuarterAtStepThreeStartsTheSkillLessonOnce) {
    Enemy* robot = secondForm(false, 1, "qn_jijia");
    // The lesson starts from this step. At another one, crossing the quarter would not be the case
    // under test.
    GameWorld::shared()->setm_CurTeachIndex(Teach_FirstKill);
    // A quarter of 1000 is 250. The first hit goes from 260 to 240 and crosses it, the second from
    // 240 to 220 does not.
    robot->setm_nHP(260);
    robot->changeToHurt(20, 105, false);
    robot->changeToHurt(20, 105, false);
    EXPECT_EQ(GameWorld::shared()->getm_CurTeachIndex(), Teach_Skill);
    // The skill lesson: the level paused once, the lesson shown.
    EXPECT_EQ(stage->getPauseDepth(), 1);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStatePaused);
}

}  // namespace
