/*
 * Tests the stage that runs a level: first in a level built from the game's own data, then on a
 * small test map, and last through the calls the HUD's pad makes. The first group steps frames
 * from the start dialogue to the running level and then leaves it. The second looks at dialogues,
 * game time, pauses, shakes and the managers the stage owns. The pad tests set static HUD flags
 * together with their calls, and clear them after a test. Sixty frames are one second throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "map/BGNode.h"
#include "actors/BulletPool.h"
#include "level/DialogLayer.h"
#include "game/support/HudProbe.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/GameEventManager.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "actors/Prop.h"
#include "actors/PropManager.h"
#include "enemies/EnemyHurtFS.h"
#include "game/support/HeroFixture.h"
#include "level/HudLayer.h"
#include "game/level/LevelFixture.h"
#include "level/MissionManager.h"
#include "actors/PropManager.h"
#include "actors/SecHero.h"
#include "level/StageScene.h"
#include "actors/WeaponManager.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/skeleton/SkeletonNode.h"

using engine::Vec2;
using maptest::Group;
using maptest::Object;

namespace {

// ---------------------------------------------------------------- a real level

class StageLevelTest : public leveltest::LevelFixture {};

// The first dialogue box among the HUD's children, or null when none is open.
DialogLayer* dialogueOn(HudLayer* hud) {
    for (engine::Node* child : hud->getChildren())
        if (auto* d = dynamic_cast<DialogLayer*>(child)) return d;
    return nullptr;
}

}  // namespace

// Follows one timeline: the dialogue, a drive-in of 2 s, the two heroes' introductions, then the
// mission banner. The frame counts build on each other, so changing one moves the checks after it.
TEST_F(StageLevelTest, TheStartDialogueThenTheDriveInThenTheIntroStartsTheLevel) {
    ASSERT_TRUE(loadLevel(1));
    StageScene* stage = StageScene::stageScene;
    Hero* hero = stage->getm_pHero();
    HTMXTiledMap* map = stage->getm_pHTMXTiledMap();
    const float entry = map->GetHeroEntry().x;
    ASSERT_NE(dialogueOn(stage->getm_pHud()), nullptr) << "level 1 has a \"start\" dialogue";
    EXPECT_EQ(hero->getNumberOfRunningActions(), 0u) << "the heroes wait for the dialogue";
    // The camera and the sky are noted before the drive-in, to show below that the first stays and
    // the second moves.
    const Vec2 view = map->getPosition();
    const float skyX = stage->getm_pBGNode()->getFirstSky()->getPositionX();

    // Read through; the box's end starts the drive-in.
    ASSERT_TRUE(hudprobe::readThrough(dialogueOn(stage->getm_pHud()), [this] { stepFrames(1); }));
    // Half of the drive-in. The hero has left its start 400 points before the entry but has not
    // arrived.
    stepFrames(60);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateIntro);
    EXPECT_FLOAT_EQ(stage->getm_fGameTime(), 0.f) << "no game time in the intro";
    EXPECT_EQ(map->getPosition(), view) << "the camera does not follow in the intro";
    EXPECT_NE(stage->getm_pBGNode()->getFirstSky()->getPositionX(), skyX) << "only the sky moves";
    EXPECT_GT(hero->getPositionX(), entry - 400.f);

    // Together with the 60 frames before, 122: two more than the 120 the drive-in takes, so it has
    // ended and the introductions have just begun.
    stepFrames(62);
    EXPECT_NEAR(hero->getPositionX(), entry, 0.01f) << "400 points in 2 s end on the entry";
    EXPECT_NEAR(stage->getm_pSecHero()->getPositionX(), entry, 0.01f);
    EXPECT_EQ(hero->getm_eCurActionState(), HeroState_Stand);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateIntro) << "the heroes introduce themselves";
    stepFrames(2 * 92);  // the wingman's, then the hero's intro
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
    EXPECT_FALSE(stage->getm_pHud()->isTouchEnable()) << "the mission banner plays";
    stepFrames(122);
    EXPECT_TRUE(stage->getm_pHud()->isTouchEnable()) << "past the tutorial the banner gives the input";
    // The level has been running through the banner, so the time is set back to 0 before the
    // measurement: 30 frames must give 0.5 s.
    stage->setm_fGameTime(0.f);
    stepFrames(30);
    EXPECT_NEAR(stage->getm_fGameTime(), 0.5f, 1e-4f);
}

TEST_F(StageLevelTest, AtTheTutorialsStartTheIntroEndsInTheMoveLesson) {
    ASSERT_TRUE(loadLevel(1, Teach_Move));
    ASSERT_TRUE(hudprobe::readThrough(dialogueOn(StageScene::stageScene->getm_pHud()), [this] { stepFrames(1); }));
    // 309 frames: a little over the 2 s of the drive-in, then 92 for each of the two
    // introductions.
    stepFrames(125 + 2 * 92);
    HudLayer* hud = StageScene::stageScene->getm_pHud();
    EXPECT_EQ(StageScene::stageScene->getm_nGameState(), StageScene::kStateRunning);
    ASSERT_NE(hud->getm_pTeachMoveNode(), nullptr);
    EXPECT_TRUE(hud->getm_pTeachMoveNode()->isVisible());
    EXPECT_TRUE(hud->getm_pFingerMove()->isVisible());
    EXPECT_FALSE(hud->getm_pPause()->isTouchEnabled()) << "no pause during the move lesson";
    // In the test before, the banner still holds the input back at this point; the lesson needs it
    // at once.
    EXPECT_TRUE(hud->isTouchEnable());
}

TEST_F(StageLevelTest, LeavingTheLevelEndsItsManagers) {
    ASSERT_TRUE(loadLevel(1));
    // Checked first, so that the pool's absence below really comes from leaving the level.
    EXPECT_TRUE(BulletPool::exists());
    GameWorld::shared()->replaceToBigLevelUI();
    stepFrames(30);
    EXPECT_EQ(StageScene::stageScene, nullptr);
    EXPECT_FALSE(BulletPool::exists()) << "the weapon manager took its pool with it";
    // A fresh instance each: the old ones were ended.
    EXPECT_EQ(MissionManager::getInstance()->getKillReports(), 0);
    EXPECT_TRUE(GameEventManager::getInstance()->getAreaInfos().empty());
}

// A level given up at the revival prompt leaves paused: its pause record held the nodes it had
// stopped, the stage itself among them, and the level never went.
TEST_F(StageLevelTest, ALevelLeftPausedGoesWithItsScene) {
    ASSERT_TRUE(loadLevel(1));
    StageScene* stage = StageScene::stageScene;
    // Actions of 100 s on the stage and on its parent are still going when the pause comes, so
    // both nodes get into its record. There is no resume before the level is left.
    stage->runAction(engine::DelayTime::create(100.f));
    stage->getParent()->runAction(engine::DelayTime::create(100.f));
    stage->onPause();
    GameWorld::shared()->replaceToBigLevelUI();
    stepFrames(30);
    EXPECT_EQ(StageScene::stageScene, nullptr) << "the stage was destroyed";
}

namespace {

// ---------------------------------------------------------------- a test map

class StageTest : public herotest::HeroFixture {
protected:
    void start(const std::vector<Group>& extra = {}) {
        ASSERT_TRUE(startLevel(80, extra));
        hero = addHero("qn_pikache", Vec2(600, kGroundY));
        wingman = addWingman(engine::Rect(580, 280, 40, 30));
        hud->setm_pDelegate(stage);
    }
    // A node on the map moving right 60 points a second.
    engine::Node* mover() {
        // Ten seconds are far longer than the pause tests step, so when the node stands still it
        // is because of a pause and not because the move has ended.
        engine::Node* node = engine::Node::create();
        map->addChild(node);
        node->runAction(engine::MoveBy::create(10.f, Vec2(600, 0)));
        return node;
    }
    static engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

    Hero* hero = nullptr;
    SecHero* wingman = nullptr;
};

}  // namespace

// Takes the stage out of the scene and puts it back, so that its entry runs again in the intro
// state. With no dialogue to wait for, the drive-in has to start inside that entry.
TEST_F(StageTest, WithoutAStartDialogueTheHeroesComeInAtTheStagesEntry) {
    start();
    // Holds the stage while it has no parent; otherwise its removal could drop the last reference
    // to it.
    engine::RefPtr<StageScene> keep(stage);
    stage->removeFromParentAndCleanup(false);
    stage->setm_nGameState(StageScene::kStateIntro);
    scene->addChild(stage, -1);  // enters again: no "dialog" group on this map
    EXPECT_EQ(hero->getNumberOfRunningActions(), 1u) << "inside the stage's own entry";
    EXPECT_EQ(wingman->getNumberOfRunningActions(), 1u);
    // One frame more than the 2 s of the drive-in, which takes the hero from 600 over 400 points
    // to 1000.
    stepFrames(121);
    EXPECT_NEAR(hero->getPositionX(), 1000.f, 0.01f);
    stepFrames(2 * 92);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning) << "the HUD's intro ran";
}

// A dialogue's lines are its properties d1, d2 and so on, read until a number is missing. "start"
// has d1, d2 and d4, so it ends after two lines; "silent" has only d2, so it has no line at all.
// The speaker in front of the slash is not part of the line.
TEST_F(StageTest, AMapDialogueCollectsItsLinesUntilTheFirstGap) {
    start({Group("dialog", {Object("start", 0, 0, 10, 10, {{"name", "start"}, {"d1", "k1"}, {"d2", "k2"}, {"d4", "k4"}}),
                            Object("silent", 0, 0, 10, 10, {{"name", "silent"}, {"d2", "k2"}})})});
    engine::ValueMap& texts = *GameWorld::shared()->m_pTextDictionary;
    texts["k1"] = engine::Value("qn/Hi.");
    texts["k2"] = engine::Value("vb/Yo!");
    texts["k4"] = engine::Value("qn/Never.");
    int ended = 0;
    // True means that a box is open and will call the given function when it ends. On false that
    // function is not called, and the caller has to go on by itself.
    EXPECT_TRUE(stage->ShowGameDialog("start", [&ended] { ++ended; }));
    DialogLayer* box = dialogueOn(hud);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLines(), (std::vector<std::string>{"Hi.", "Yo!"})) << "d4 is never reached";
    ASSERT_TRUE(hudprobe::readThrough(box, [this] { stepFrames(1); }));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(dialogueOn(hud), nullptr);

    engine::LogCapture log;
    EXPECT_FALSE(stage->ShowGameDialog("silent", [] {})) << "no d1: the caller goes on at once";
    EXPECT_TRUE(log.contains("has no line \"d1\""));
    EXPECT_FALSE(stage->ShowGameDialog("none", [] {}));
    EXPECT_EQ(dialogueOn(hud), nullptr);
}

// The object does have a d1, but its key is not in the text table, so no line is left. This must
// end like a map without the dialogue, not in an empty box.
TEST_F(StageTest, ADialogueWhoseKeysAllFailShowsNoBoxAndTheCallerGoesOn) {
    start({Group("dialog", {Object("start", 0, 0, 10, 10, {{"name", "start"}, {"d1", "missing"}})})});
    engine::LogCapture log;
    int ended = 0;
    EXPECT_FALSE(stage->ShowGameDialog("start", [&ended] { ++ended; }));
    EXPECT_TRUE(log.contains("no text \"missing\""));
    // Gives a delayed call two frames to show up before the count is checked.
    stepFrames(2);
    EXPECT_EQ(ended, 0) << "the caller runs its end itself";
    EXPECT_EQ(dialogueOn(hud), nullptr);
}

TEST_F(StageTest, AMapWithoutDialoguesShowsNone) {
    start();
    EXPECT_FALSE(stage->ShowGameDialog("start", [] {}));
}

// The time is set back to 0 in each pass, so 30 frames give 0.5 s in the running state and exactly
// nothing in the other four.
TEST_F(StageTest, GameTimeRunsOnlyInTheRunningState) {
    start();
    struct Case {
        int state;
        bool runs;
    };
    for (const Case& c : {Case{StageScene::kStateIntro, false}, Case{StageScene::kStateComplete, false},
                          Case{StageScene::kStateFailed, false}, Case{StageScene::kStatePaused, false},
                          Case{StageScene::kStateRunning, true}}) {
        SCOPED_TRACE(c.state);
        stage->setm_fGameTime(0.f);
        stage->setm_nGameState(c.state);
        stepFrames(30);
        EXPECT_NEAR(stage->getm_fGameTime(), c.runs ? 0.5f : 0.f, 1e-4f);
    }
}

// The state is only set here, with no pause before the resume, and 7 is none of the named states:
// the resume does not look at what it replaces. A level won through its mission is different and
// stays complete.
TEST_F(StageTest, ResumeGivesTheRunningStateFromAnyState) {
    start();
    for (int state : {StageScene::kStateIntro, StageScene::kStateComplete, StageScene::kStateFailed,
                      StageScene::kStatePaused, 7}) {
        SCOPED_TRACE(state);
        stage->setm_nGameState(state);
        stage->onResume();
        EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
    }
}

// A pause reaches its targets in different ways: enemies by a flag of their own, skeletons and the
// HUD through the scheduler, and moving nodes by their actions. They are checked one by one,
// because one can fail while the others work.
TEST_F(StageTest, APauseHoldsTheEnemiesSkeletonsActionsAndTheHudStep) {
    start();
    Enemy* enemy = addEnemy(engine::Rect(900, kGroundY, 40, 60));
    engine::Node* node = mover();
    // One frame, so the move is under way when the pause comes.
    stepFrames(1);
    stage->onPause();
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStatePaused);
    EXPECT_TRUE(enemy->getm_bPauseUpdate());
    EXPECT_TRUE(scheduler()->isTargetPaused(hero->getm_pSkeleton()));
    EXPECT_TRUE(scheduler()->isTargetPaused(wingman->getm_pSkeleton()));
    EXPECT_TRUE(scheduler()->isTargetPaused(hud));
    const float x = node->getPositionX();
    hud->setm_fTimeCount(5.f);  // a combo window: the HUD's step counts it down
    stepFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), x);
    EXPECT_FLOAT_EQ(hud->getm_fTimeCount(), 5.f);

    stage->onResume();
    EXPECT_FALSE(enemy->getm_bPauseUpdate());
    EXPECT_FALSE(scheduler()->isTargetPaused(hero->getm_pSkeleton()));
    EXPECT_FALSE(scheduler()->isTargetPaused(hud));
    stepFrames(30);
    EXPECT_GT(node->getPositionX(), x);
    EXPECT_LT(hud->getm_fTimeCount(), 5.f);
}

// Each pause remembers what it stopped itself, and a resume gives back only the latest record. The
// second node starts after the first pause, so it belongs to the inner record and runs again after
// one resume; the first node and the HUD wait for the other.
TEST_F(StageTest, NestedPausesResumeInOrderAndNothingStaysPaused) {
    start();
    engine::Node* first = mover();
    stepFrames(1);
    stage->onPause();
    engine::Node* second = mover();  // starts while the level is paused
    stage->onPause();
    EXPECT_EQ(stage->getPauseDepth(), 2);
    // Both positions are taken at depth 2, where both nodes stand still.
    const float x1 = first->getPositionX(), x2 = second->getPositionX();

    stage->onResume();  // the inner one: what it paused runs, the level stays paused
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStatePaused);
    EXPECT_TRUE(scheduler()->isTargetPaused(hud));
    stepFrames(30);
    EXPECT_FLOAT_EQ(first->getPositionX(), x1);
    EXPECT_GT(second->getPositionX(), x2);

    stage->onResume();
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
    EXPECT_EQ(stage->getPauseDepth(), 0);
    stepFrames(30);
    EXPECT_GT(first->getPositionX(), x1) << "the first pause's nodes run again";
}

TEST_F(StageTest, AShakeAskedForDuringAShakeIsDroppedAndTheNextOneServed) {
    start();
    // The shake moves the stage's parent, so the actions and the position are read there and not
    // on the stage.
    engine::Node* level = stage->getParent();
    const Vec2 at = level->getPosition();
    stage->doZhengPing();
    EXPECT_TRUE(stage->getm_bIsZhengPing());
    EXPECT_EQ(level->getNumberOfRunningActions(), 1u);
    stage->doZhengPingLittle();
    EXPECT_EQ(level->getNumberOfRunningActions(), 1u) << "dropped, not queued";
    // Ten frames are in the middle of the large shake, and 30 more are past its end. The level
    // must then stand exactly where it was, or repeated shakes would shift it bit by bit.
    stepFrames(10);
    EXPECT_NE(level->getPosition(), at) << "the level's scene shakes";
    stepFrames(30);
    EXPECT_FALSE(stage->getm_bIsZhengPing());
    EXPECT_EQ(level->getPosition(), at) << "and comes back";
    EXPECT_EQ(level->getNumberOfRunningActions(), 0u);
    stage->doZhengPingLittle();
    EXPECT_EQ(level->getNumberOfRunningActions(), 1u);
    stepFrames(25);
    EXPECT_FALSE(stage->getm_bIsZhengPing());
}

// Two calls must leave two particle nodes on the map. The map has other children too, which the
// loop passes over.
TEST_F(StageTest, EachDeathGetsItsOwnPuffOnTheMap) {
    start();
    stage->ShowEnemyDiePartical(Vec2(700, 150));
    stage->ShowEnemyDiePartical(Vec2(760, 150));
    int puffs = 0;
    for (engine::Node* child : map->getChildren()) {
        auto* puff = dynamic_cast<engine::ParticleSystem*>(child);
        if (!puff) continue;
        ++puffs;
        EXPECT_EQ(puff->getLocalZOrder(), 400);
        EXPECT_EQ(puff->getPositionType(), engine::ParticleSystem::PositionType::Relative);
    }
    EXPECT_EQ(puffs, 2);
}

TEST_F(StageTest, TheStageEndsOnlyTheLevelSingletonsThatAreItsOwn) {
    start();
    stage->setm_pEventManger(GameEventManager::getInstance());
    stage->setm_pMissionManager(MissionManager::getInstance());
    // A next level starts loading while this stage still stands: fresh singletons and a weapon
    // manager that takes over the shot pool.
    GameEventManager::destroyInstance();
    // The event manager was ended just before, so the next getInstance() makes a new one. This
    // stage still refers to the old one, and at its end it must leave the one now current alone.
    engine::RefPtr<StageScene> next(StageScene::create());
    next->setm_pEventManger(GameEventManager::getInstance());
    GameEventManager* nextEvents = GameEventManager::getInstance();
    // Made by hand and belonging to no stage, so the test has to release it below. It takes over
    // the shot pool, which therefore stays when the first stage's weapon manager goes.
    auto* nextWeapons = new WeaponManager();
    ASSERT_TRUE(BulletPool::exists());

    // Marks this mission with one kill report. A count of 0 after the stage has gone proves that
    // getInstance() returned a new mission.
    MissionManager::getInstance()->SendKillOneEnemy(3);
    stage->removeFromParent();
    // The fixture's pointer is cleared together with the stage, so nothing uses it afterwards.
    stage = nullptr;
    stepFrames(1);
    EXPECT_EQ(GameEventManager::getInstance(), nextEvents) << "the next level's manager stays";
    EXPECT_EQ(MissionManager::getInstance()->getKillReports(), 0) << "this stage's own mission went";
    EXPECT_TRUE(BulletPool::exists()) << "the next level's shot pool stays";
    // The last weapon manager is gone with this, and the pool goes with it.
    nextWeapons->release();
    EXPECT_FALSE(BulletPool::exists());
    next.reset();
    stepFrames(1);
}

TEST_F(StageTest, TheBombTheRevivalAndTheHerosPromptReachTheirHelpers) {
    start();
    auto owned = std::make_unique<PropManager>();
    // The stage takes over the ownership below; this plain pointer is only for looking, and holds
    // as long as the stage keeps the manager.
    PropManager* props = owned.get();
    stage->setm_pPropManager(std::move(owned));
    stage->playOneFullBomb();
    ASSERT_EQ(props->getm_pProps()->count(), 1u);
    auto* bomb = props->getm_pProps()->at<Prop>(0);
    EXPECT_EQ(bomb->getm_nClass_Id(), 55);
    EXPECT_EQ(bomb->getParent(), map);
    EXPECT_EQ(bomb->getLocalZOrder(), 2147483647);
    EXPECT_EQ(bomb->getPosition(), hero->getPosition());
    // Adds coins next to the bomb, so that the revival has pick-ups of more than one sort to
    // clear.
    props->createCoins(Vec2(700, 200), Vec2(700, kGroundY), 5);
    stage->rebirth();
    EXPECT_TRUE(props->getm_pProps()->empty()) << "the pick-ups' revival clears them";

    const std::size_t before = hero->getChildrenCount();
    // The call is made with two types: 104 must add nothing to the hero, and 105 exactly one
    // child.
    stage->showPromptOnHero(104);
    EXPECT_EQ(hero->getChildrenCount(), before) << "a type that draws nothing";
    stage->showPromptOnHero(105);
    ASSERT_EQ(hero->getChildrenCount(), before + 1);
    int numbers = 0;
    for (engine::Node* child : hero->getChildren())
        if (auto* number = dynamic_cast<EnemyHurtFS*>(child)) {
            ++numbers;
            // The position is in the hero's own space, so the number stands 60 points above its
            // origin and moves with it.
            EXPECT_EQ(number->getPosition(), Vec2(0, 60));
        }
    EXPECT_EQ(numbers, 1) << "a damage number of 0 over the hero";
}

// A manager handed over in place of another (a level set up again on its stage) ends the one
// it replaces: nothing of the first stays alive.
TEST_F(StageTest, EachManagerHandedOverEndsTheOneItReplaces) {
    start();
    // A case is a function that makes a new manager and hands it over, so the same steps serve all
    // three kinds of ownership.
    struct Case {
        const char* name;
        std::function<void()> handOver;
    } cases[] = {
        {"enemies", [this] { stage->setm_pEnemyManager(engine::OwnedRef<EnemyManager>(new EnemyManager())); }},
        {"weapons", [this] { stage->setm_pWeaponManager(engine::OwnedRef<WeaponManager>(new WeaponManager())); }},
        {"pick-ups", [this] { stage->setm_pPropManager(std::make_unique<PropManager>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A frame between drains the autorelease pool, where a manager's arrays start.
        c.handOver();
        stepFrames(1);
        // Counted after the first hand-over and not before it, so both counts are of a stage
        // holding a newly made manager. If the replaced one left anything behind, the second count
        // would be higher.
        const int once = engine::Ref::liveObjectCount();
        c.handOver();
        stepFrames(1);
        EXPECT_EQ(engine::Ref::liveObjectCount(), once) << "the first one's objects went with it";
    }
    // The fixture's own pointers still name managers that have been replaced, so they are fetched
    // again.
    enemies = stage->getm_pEnemyManager();
    weapons = stage->getm_pWeaponManager();
    // The one it holds, handed again, stays.
    stage->setm_pEnemyManager(engine::OwnedRef<EnemyManager>(enemies));
    // Handing over the manager already held must neither end it nor add a reference: the count
    // stays at 1.
    EXPECT_EQ(stage->getm_pEnemyManager(), enemies);
    EXPECT_EQ(enemies->getReferenceCount(), 1u);
    ASSERT_TRUE(BulletPool::exists());
    // Null is allowed and leaves the stage without a weapon manager. The fixture's pointer is
    // cleared below for the same reason.
    stage->setm_pWeaponManager(nullptr);
    EXPECT_FALSE(BulletPool::exists()) << "the last weapon manager ended its pool";
    weapons = nullptr;
}

// ---------------------------------------------------------------- the pad

namespace {

class PadTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        start();
        stepFrames(1);
    }
    void TearDown() override {
        // The two flags are static and outlive the HUD. Left set, they would start the next test
        // with the stick held or the fire button down.
        HudLayer::m_bIsHeld = false;
        HudLayer::m_bIsShooting = false;
        StageTest::TearDown();
    }
    void lock(bool on) { map->setm_bIsDirectionLock(on); }
    // The stick (or a move key) to `dir` with the flags as the HUD sets them.
    void walk(EightDirection dir) {
        // The flag is raised before the stage is told, so the stage already sees the stick as
        // held.
        HudLayer::m_bIsHeld = true;
        stage->didChangeDirectionTo(hud, dir, 0.f);
    }
    void fire() {
        // Here the call comes first and the flag second, the other way round from the other
        // helpers. The tests depend on this order, because the stage must see what it would see
        // from the HUD.
        stage->didTouchShooting();
        HudLayer::m_bIsShooting = true;
    }
    void stopFire() {
        // The flag is cleared first, so the stage chooses the next action as one without fire.
        HudLayer::m_bIsShooting = false;
        stage->stopShooting(hud);
    }
    void release() {
        // Cleared before the call as well: with the stick up, only the fire flag decides between
        // firing and standing.
        HudLayer::m_bIsHeld = false;
        stage->simpleDPadTouchEnded(hud);
    }
    ActionState_Hero action() const { return hero->getm_eCurActionState(); }
};

}  // namespace

// The aimed forms (a touch point, or an angle): walk while the stick is held, else stand, facing
// the aim, which the hero keeps as its angle.
TEST_F(PadTest, AimingAtAPointOrAlongAnAngleWalksOrStandsFacingTheAim) {
    // Sixteen passes: four ways to give an aim, with the stick held or not, to the left and to the
    // right.
    constexpr float kPi = 3.14159265f;
    enum Slot { PointTouched, PointHeld, AngleTouched, AngleHeld };
    hero->setPosition(Vec2(1500, kGroundY));
    map->setViewpointCenter(hero->getPosition());
    const Vec2 view = map->getm_pViewPoint();
    // The points below lie 200 to either side of the hero. With the view shifted by more than 400,
    // forgetting that shift would put both of them on the same side, and one of the facing checks
    // would fail.
    ASSERT_GT(std::fabs(view.x), 400.f) << "a view away from the map's origin";
    for (Slot slot : {PointTouched, PointHeld, AngleTouched, AngleHeld})
        for (bool held : {false, true})
            for (bool left : {false, true}) {
                SCOPED_TRACE(testing::Message() << "slot " << int(slot) << (held ? " held" : "") << (left ? " left" : ""));
                // Starts out firing and facing away from the aim, so both the action and the
                // direction have to change for the checks to pass.
                hero->changeAction(HeroState_Fire, left ? Dir_Right : Dir_Left, true);
                // An angle that is neither 0 nor pi, so one that was never updated is noticed.
                hero->setm_fRadians(1.f);
                HudLayer::m_bIsHeld = held;
                const float radians = left ? kPi : 0.f;
                // From the hero's place on the map to the screen by adding the view, then 200
                // sideways at the same height, which makes the angle 0 or pi.
                const Vec2 point = hero->getPosition() + view + Vec2(left ? -200.f : 200.f, 0.f);
                switch (slot) {
                    case PointTouched: stage->didChangeShootingDir(hud, point); break;
                    case PointHeld: stage->isHoldingShooting(hud, point); break;
                    case AngleTouched: stage->didChangeShootingDir(hud, radians); break;
                    case AngleHeld: stage->isHoldingShooting(hud, radians); break;
                }
                EXPECT_EQ(action(), held ? HeroState_Walk : HeroState_Stand);
                EXPECT_EQ(hero->getm_eDirection(), left ? Dir_Left : Dir_Right);
                // Pi and -pi are the same direction, so only the size is compared.
                EXPECT_NEAR(std::fabs(hero->getm_fRadians()), radians, 1e-4f) << "the aim is kept";
            }
}

// Under the lock the hero does not turn to walk left; it backs off. The steps go through Back,
// BackFire, Back again, and then, with fire on and the stick let go, Fire.
TEST_F(PadTest, UnderTheLockLeftIsBackingOffWithOrWithoutFire) {
    lock(true);
    walk(Dir_Left);
    EXPECT_EQ(action(), HeroState_Back);
    fire();
    EXPECT_EQ(action(), HeroState_BackFire) << "fire while walking left under the lock";
    stopFire();
    EXPECT_EQ(action(), HeroState_Back) << "fire released, still holding left";
    fire();
    release();
    EXPECT_EQ(action(), HeroState_Fire) << "left released while firing";
}

// Without the lock the same input turns the hero. Fire comes before the stick here, so the walk
// has to take the fire over into WalkFire.
TEST_F(PadTest, UnlockedLeftWhileFiringIsWalkFireToTheLeft) {
    lock(false);
    fire();
    walk(Dir_Left);
    EXPECT_EQ(action(), HeroState_WalkFire);
    EXPECT_EQ(hero->getm_eDirection(), Dir_Left);
    release();
    EXPECT_EQ(action(), HeroState_Fire) << "the pad never chooses stand-fire";
    stopFire();
    EXPECT_EQ(action(), HeroState_Stand);
}

TEST_F(PadTest, OnlyAStickMoveAcrossTheCentreTurnsTheHero) {
    lock(false);
    walk(Dir_Right);
    // The HUD keeps the stick's present and previous side. While both are right, a call with
    // Dir_Left changes nothing; once the present side is left and the previous one still right,
    // the same call turns the hero.
    hud->setm_eDir(Dir_Right);
    hud->setm_ePreDir(Dir_Right);
    stage->isHoldingDirection(hud, Dir_Left, 0.f);  // the HUD's sides agree: no turn
    EXPECT_EQ(hero->getm_eDirection(), Dir_Right);
    hud->setm_eDir(Dir_Left);
    stage->isHoldingDirection(hud, Dir_Left, 0.f);
    EXPECT_EQ(hero->getm_eDirection(), Dir_Left);
}

// The state is written directly and no frame is stepped, so it cannot run out by itself. Walking,
// firing, and letting go of both must all leave it as it is.
TEST_F(PadTest, NothingChangesWhileTheHeroIsHurtDyingOrInItsSpecialOrSkill) {
    for (ActionState_Hero busy : {HeroState_Hurt, HeroState_Die, HeroState_Special, HeroState_Skill}) {
        SCOPED_TRACE(int(busy));
        hero->setm_eCurActionState(busy);
        walk(Dir_Right);
        fire();
        stopFire();
        release();
        EXPECT_EQ(action(), busy);
    }
}
