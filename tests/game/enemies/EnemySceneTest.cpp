#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/DialogLayer.h"
#include "game/support/HudProbe.h"
#include "enemies/Enemy.h"
#include "game/support/EnemyFixture.h"
#include "enemies/EnemyManager.h"
#include "enemies/GameEventManager.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/HudLayer.h"
#include "level/MissionManager.h"
#include "actors/PropManager.h"
#include "actors/SecHero.h"
#include "level/StageScene.h"
#include "enemies/WaveManager.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "support/TestPaths.h"
#include "ui/TryoutRole.h"
#include "profile/uiData.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Shipped level 1 in the smallest stage shape: stage, map, the hero, managers with their pools,
// the mission of the level row and the map's areas read as the loader's frame 99 does.
class EnemySceneTest : public enemytest::EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        sandbox->addResource("map/level1.tmx",
                             testsupport::FileSandbox::readFile(testsupport::resourcePath("map/level1.tmx")));
        GameWorld::shared()->setm_nCurLevelID(1);
        uiData::getInstance()->m_nCurChapterId = 1;
        quiet = std::make_unique<engine::LogCapture>();  // the map's pictures are not in the sandbox
        map = startLevelFrom("level1.tmx");
        ASSERT_NE(map, nullptr);
        StageScene::m_FMapWidth = HTMXTiledMap::m_FMapWidth;
        StageScene::m_FMapHeight = HTMXTiledMap::m_FMapHeight;
        stage->setm_pPropManager(std::make_unique<PropManager>());
        props = stage->getm_pPropManager();
        hero = addHero("qn_pikache", Vec2(map->GetHeroEntry().x, HTMXTiledMap::HERO_Y));
        ASSERT_NE(hero, nullptr);
        // No wingman: it picks its own targets and fires, and the counts below are the test's.
        MissionManager::getInstance()->initLevelMission();
        enemies->initEnemys();
        GameEventManager::getInstance()->initTotalEvent();
        map->setViewpointCenter(hero->getPosition());
    }
    void TearDown() override {
        quiet.reset();
        EnemyFixture::TearDown();
    }

    // The hero at x, its cell reported as after a move, then a frame.
    void driveTo(float x) {
        hero->setHeroPosition(Vec2(x, HTMXTiledMap::HERO_Y));
        stepFrames(1);
    }
    engine::Array* live() { return enemies->getm_pEnemys(); }
    // Hits every live enemy that can be hurt for its remaining HP, then lets the deaths play.
    void killAll(int frames = 90) {
        for (std::size_t i = 0; i < live()->count(); ++i) {
            Enemy* e = live()->at<Enemy>(i);
            if (!e->bCanNotHurt()) e->changeToHurt(e->getm_nHP(), 105, false);
        }
        stepFrames(frames);
    }
    MissionManager* mission() { return MissionManager::getInstance(); }

    std::unique_ptr<engine::LogCapture> quiet;
};

TEST_F(EnemySceneTest, DrivingRightSpawnsTheSingleEnemiesAtTheirOffsets) {
    EXPECT_EQ(mission()->get_curMissionType(), Mission_SurviveWaves);
    float x = hero->getPositionX();
    float midAtSpawn = 0.f;
    while (live()->count() == 0 && x < 900.f) {
        midAtSpawn = map->getScreenMidInMap().x;
        driveTo(x += 4.f);
    }
    ASSERT_EQ(live()->count(), 1u);  // "single_enemy1": point 5
    Enemy* first = live()->at<Enemy>(0);
    EXPECT_EQ(first->getm_nClass_Id(), 0);
    // 5 tenths right of the screen's middle, one step walked since.
    EXPECT_NEAR(first->getPositionX(), midAtSpawn + 5 * 85.4f, first->getm_fSpeed() / 60.f + 0.01f);
    EXPECT_FLOAT_EQ(first->getPositionY(), HTMXTiledMap::HERO_Y);
    while (live()->count() < 2 && x < 1200.f) {
        midAtSpawn = map->getScreenMidInMap().x;
        driveTo(x += 4.f);
    }
    ASSERT_EQ(live()->count(), 2u);  // "single_enemy2": point 4
    EXPECT_NEAR(live()->at<Enemy>(1)->getPositionX(), midAtSpawn + 4 * 85.4f, live()->at<Enemy>(1)->getm_fSpeed() / 60.f + 0.01f);
    driveTo(x + 4.f);
    EXPECT_EQ(live()->count(), 2u);  // each area fires once
}

TEST_F(EnemySceneTest, TheFirstArenaLocksRunsItsTwoWavesAndReleases) {
    driveTo(1330.f);
    EXPECT_TRUE(map->get_isBindingLockSight());
    EXPECT_EQ(map->get_bindingLockSight(), Rect(1012, 0, 1100, 480));
    EXPECT_TRUE(map->isPointInCollides_People(Vec2(1140, 200), true));
    ASSERT_EQ(enemies->getm_pTempWaveManager()->count(), 1u);
    EXPECT_EQ(mission()->getWaveStarts(), 1);
    // Delays 1, 1.9 and 2.2 s: three enemies after 5.1 s.
    stepFrames(55);
    EXPECT_EQ(live()->count(), 0u);
    stepFrames(10);
    EXPECT_EQ(live()->count(), 1u);
    stepFrames(60 * 5);
    EXPECT_EQ(live()->count(), 3u);
    killAll();
    EXPECT_EQ(live()->count(), 0u);
    EXPECT_EQ(mission()->getWavesCleared(), 1);
    EXPECT_EQ(mission()->getWaveStarts(), 2);
    EXPECT_EQ(mission()->getKillReports(), 3);
    stepFrames(60 * 6);
    EXPECT_EQ(live()->count(), 3u);
    killAll();
    EXPECT_EQ(mission()->getWavesCleared(), 2);
    EXPECT_EQ(enemies->getm_pTempWaveManager()->count(), 0u);
    EXPECT_FALSE(map->get_isBindingLockSight());
    EXPECT_FALSE(map->isPointInCollides_People(Vec2(1140, 200), true));
    EXPECT_EQ(hudprobe::combo(hud), "3") << "the second wave's three kills, 6 s after the first's";
}

TEST_F(EnemySceneTest, TheBossAreaBringsBossZeroInAndItsSecondFormsDeathIsReportedOnce) {
    driveTo(2450.f);
    EXPECT_EQ(HudLayer::m_bIsHeld, false);
    EXPECT_FALSE(hud->isTouchEnable()) << "the boss warning holds the input";
    EXPECT_TRUE(map->getm_bScrennLocked());
    stepFrames(62);
    ASSERT_EQ(live()->count(), 1u);
    Enemy* boss = live()->at<Enemy>(0);
    EXPECT_EQ(boss->getm_nClass_Id(), 14);
    EXPECT_NEAR(boss->getPositionX(), 2982.f, 2.f);  // the entry's x + 400, a step in
    EXPECT_TRUE(hudprobe::bossBarShown(hud));
    // The first form falls and rises again as the second.
    boss->changeToHurt(boss->getm_nHP(), 105, false);
    for (int i = 0; i < 240 && (!boss->getm_bSecondForm() || boss->getm_eCurActionState() == EnemyState_Appear); ++i)
        stepFrames(1);
    ASSERT_TRUE(boss->getm_bSecondForm());
    EXPECT_EQ(mission()->getKillReports(), 0);
    EXPECT_EQ(hudprobe::combo(hud), "");
    // Chapter 1: worn below three quarters, the trial of the mech is offered; declined here.
    boss->changeToHurt(boss->getm_nBlood() / 3, 105, false);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStatePaused);
    DialogLayer* dialogue = nullptr;
    for (engine::Node* child : hud->getChildren())
        if (auto* d = dynamic_cast<DialogLayer*>(child)) dialogue = d;
    ASSERT_NE(dialogue, nullptr);
    ASSERT_TRUE(hudprobe::readThrough(dialogue, [this] { stepFrames(1); }));
    TryoutRole* offer = nullptr;
    for (engine::Node* child : hud->getChildren())
        if (auto* o = dynamic_cast<TryoutRole*>(child)) offer = o;
    ASSERT_NE(offer, nullptr);
    offer->onBackKeyPressed();
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateRunning);
    // The final death: the bar goes, the kill is reported once as kind 14.
    boss->changeToHurt(boss->getm_nHP(), 105, false);
    EXPECT_FALSE(hudprobe::bossBarShown(hud));
    stepFrames(120);
    EXPECT_EQ(mission()->getKillReportsOfKind(14), 1);
    EXPECT_EQ(mission()->getKillReports(), 1);
    EXPECT_EQ(mission()->getWavesCleared(), 1);
    EXPECT_EQ(live()->count(), 0u);
    EXPECT_EQ(enemies->getm_pTempWaveManager()->count(), 0u);
}

TEST_F(EnemySceneTest, KillingTheBossCompletesABossMissionAndTakesTheRestOffUnreported) {
    mission()->setm_nMissionType(Mission_KillBoss14);
    uiData::getInstance()->m_nCurChapterId = 5;
    driveTo(2450.f);
    stepFrames(62);
    ASSERT_EQ(live()->count(), 1u);
    Enemy* boss = live()->at<Enemy>(0);
    Enemy* bystander = enemies->createAEnemy(0.f, "LandMonster", 0, Vec2(2700, 0), EnemyState_Walk, 0.f, false);
    ASSERT_NE(bystander, nullptr);
    boss->changeToHurt(boss->getm_nHP(), 105, false);
    for (int i = 0; i < 240 && (!boss->getm_bSecondForm() || boss->getm_eCurActionState() == EnemyState_Appear); ++i)
        stepFrames(1);
    boss->changeToHurt(boss->getm_nHP(), 105, false);
    stepFrames(120);
    EXPECT_TRUE(mission()->getm_bMissonComplete());
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateComplete);
    EXPECT_EQ(mission()->getKillReports(), 1);
    EXPECT_EQ(bystander->getParent(), nullptr);
    EXPECT_EQ(live()->count(), 0u);
}

}  // namespace
