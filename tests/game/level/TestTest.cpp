// The level loader (class Test).
#include <gtest/gtest.h>

#include <vector>

#include "enemies/EnemyManager.h"
#include "enemies/GameEventManager.h"
#include "level/GameScene.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/HudLayer.h"
#include "game/level/LevelFixture.h"
#include "level/MissionManager.h"
#include "actors/SecHero.h"
#include "actors/VehicleLook.h"
#include "actors/WeaponManager.h"
#include "level/Test.h"
#include "engine/app/TransitionFade.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/base/RefPtr.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "ui/Loading.h"

using leveltest::LevelFixture;

namespace {

// Tests that look at single frames of the load call startLoader and step the frames themselves;
// those that only need a finished level call loadLevel instead.
class LoaderTest : public LevelFixture {
protected:
    // The loader of the fade that replaceToLoading starts.
    ::Test* startLoader(int chapter) {
        // The chapter has to be set before the scene change, because it picks the map: 30 leads to
        // "map/level30.tmx" in the last test.
        uiData::getInstance()->m_nCurChapterId = chapter;
        GameWorld::shared()->replaceToLoading();
        // One frame makes the fade the running scene. The loader has not counted it: its label
        // still reads "0%" and the next frame is tick 1.
        stepFrames(1);
        auto* fade = dynamic_cast<engine::TransitionFade*>(running());
        // An unexpected scene gives null instead of a bad cast, so each caller asserts on the
        // result before using it.
        if (!fade || fade->getInScene()->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<::Test*>(fade->getInScene()->getChildren()[0]);
    }
};

}  // namespace

TEST(VehicleKeys, TheTablesNameEachBearsFiveVehiclesInOrder) {
    const char* const keys[2][5] = {{"qn_pikache", "qn_tanke", "qn_tuituche", "qn_penshuiche", "qn_jijia"},
                                    {"vb_feiji", "vb_zhandouji", "vb_zhenchaji", "vb_xinji", "vb_weilai"}};
    for (int bear = 0; bear < 2; ++bear)
        for (int vehicle = 0; vehicle < 5; ++vehicle) {
            // STREQ compares the text, so the three sources may hold separate copies of a key.
            EXPECT_STREQ(::Test::vehicleKey(bear, vehicle), keys[bear][vehicle]) << bear << " " << vehicle;
            EXPECT_STREQ((bear == 0 ? ::Test::QN : ::Test::VB)[vehicle], keys[bear][vehicle]) << bear << " " << vehicle;
            EXPECT_STREQ(VehicleLook::get(static_cast<RoleType>(bear), vehicle)->key, keys[bear][vehicle])
                << "the menus' looks follow the key";
        }
    // The pairs sit just outside the ranges: vehicles -1 and 5 around 0 to 4, bears -1 and 2
    // around 0 to 1. They must give null, not a read past the table.
    for (auto [bear, vehicle] : {std::pair{0, -1}, std::pair{0, 5}, std::pair{2, 0}, std::pair{-1, 1}})
        EXPECT_EQ(::Test::vehicleKey(bear, vehicle), nullptr) << bear << " " << vehicle;
}

TEST_F(LoaderTest, TheLoadTakesExactlyOneHundredFramesAndTheBarFollowsThem) {
    GameWorld::shared()->setm_CurTeachIndex(Teach_Over);
    // The reference keeps the loader alive after frame 100 has replaced its scene, so its tick,
    // label and bar can still be read below.
    engine::RefPtr<::Test> loader(startLoader(1));
    ASSERT_NE(loader.get(), nullptr);
    EXPECT_EQ(loader->getPercentLabel()->getString(), "0%");
    // The loop stops at 99 because frame 100 also swaps the running scene and is checked on its
    // own.
    for (int tick = 1; tick <= 99; ++tick) {
        stepFrames(1);
        // This asserts because the checks below are tied to exact ticks and mean nothing once the
        // count has drifted.
        ASSERT_EQ(loader->getm_nLoadTick(), tick);
        EXPECT_FLOAT_EQ(loader->getLoadingBar()->getPercent(), float(tick));
        EXPECT_EQ(loader->getPercentLabel()->getString(), std::to_string(tick) + "%");
        if (tick < 10) { EXPECT_EQ(StageScene::stageScene, nullptr) << "nothing of the level before frame 10"; }
        // Checking the frame before as well pins the step to frame 20: still 0 after 19, set after
        // 20. Ticks 59 and 60 do the same for the map size.
        if (tick == 19) { EXPECT_EQ(StageScene::YLine, 0.f); }
        if (tick == 20) {
            EXPECT_GT(HTMXTiledMap::HERO_Y, 0.f);
            EXPECT_FLOAT_EQ(StageScene::YLine, HTMXTiledMap::HERO_Y) << "the ground line with the heroes";
        }
        if (tick == 59) { EXPECT_EQ(StageScene::m_FMapWidth, 0.f); }
        if (tick == 60) {
            const engine::Size size = StageScene::stageScene->getm_pHTMXTiledMap()->getm_pTileMap()->getContentSize();
            EXPECT_FLOAT_EQ(StageScene::m_FMapWidth, size.width);
            EXPECT_FLOAT_EQ(StageScene::m_FMapHeight, size.height);
        }
        // The stage is already being built during these frames, but the level must not be the
        // running scene before frame 100.
        EXPECT_EQ(dynamic_cast<GameScene*>(running()), nullptr);
    }
    stepFrames(1);
    EXPECT_EQ(loader->getm_nLoadTick(), 100);
    EXPECT_EQ(loader->getPercentLabel()->getString(), "100%");
    EXPECT_FLOAT_EQ(loader->getLoadingBar()->getPercent(), 100.f);
    auto* level = dynamic_cast<GameScene*>(running());
    ASSERT_NE(level, nullptr);
    StageScene* stage = StageScene::stageScene;
    ASSERT_EQ(level->getChildrenCount(), 2u);
    EXPECT_EQ(level->getChildren()[0], stage);
    // The stage at -1 is drawn below the HUD at 0.
    EXPECT_EQ(stage->getLocalZOrder(), -1);
    EXPECT_EQ(level->getChildren()[1], stage->getm_pHud());
    EXPECT_EQ(stage->getm_pHud()->getLocalZOrder(), 0);
    EXPECT_EQ(stage->getm_nGameState(), StageScene::kStateIntro);
    EXPECT_EQ(stage->getm_pHud()->getm_pDelegate(), stage);
    EXPECT_EQ(stage->getm_pMissionManager(), MissionManager::getInstance());
    EXPECT_EQ(stage->getm_pEventManger(), GameEventManager::getInstance());
    EXPECT_FALSE(loader->isRunning()) << "the loading scene went with its loader";

    HTMXTiledMap* map = stage->getm_pHTMXTiledMap();
    Hero* hero = stage->getm_pHero();
    SecHero* wingman = stage->getm_pSecHero();
    EXPECT_EQ(hero->getParent(), map);
    EXPECT_EQ(hero->getLocalZOrder(), 400);
    EXPECT_EQ(wingman->getLocalZOrder(), 400);
    EXPECT_EQ(hero->getm_sKey(), "qn_pikache");
    EXPECT_EQ(wingman->getm_sKey(), "vb_feiji");
    // The drive-in has started but not moved them yet.
    EXPECT_NEAR(hero->getPositionX(), map->GetHeroEntry().x - 400.f, 0.01f);
    // The two share one x but stand on separate lines, HERO_Y for the hero and HERO_Y1 for the
    // wingman.
    EXPECT_FLOAT_EQ(hero->getPositionY(), HTMXTiledMap::HERO_Y);
    EXPECT_FLOAT_EQ(wingman->getPositionX(), hero->getPositionX());
    EXPECT_FLOAT_EQ(wingman->getPositionY(), HTMXTiledMap::HERO_Y1);
    EXPECT_NE(stage->getm_pEnemyManager()->getm_pRayAlgorithm(), nullptr) << "the pools were built";
    // More frames would raise the tick past 100 if the loader were still being updated.
    stepFrames(5);
    EXPECT_EQ(loader->getm_nLoadTick(), 100) << "frame 100 was the last";
}

TEST_F(LoaderTest, TheMenuMusicEndsAtFrameOneAndTheLevelSheetsComeAtFrameNine) {
    GameWorld::shared()->setm_CurTeachIndex(Teach_Over);
    auto* audio = engine::AudioEngine::getInstance();
    auto* frames = engine::SpriteFrameCache::getInstance();
    // The frame cache is a singleton, so sheets loaded earlier would make the "not loaded yet"
    // checks below fail.
    frames->removeSpriteFramesFromFile("map/mapPic.plist");
    frames->removeSpriteFramesFromFile("pic/picInGameBlood.plist");
    engine::RefPtr<::Test> loader(startLoader(1));
    ASSERT_NE(loader.get(), nullptr);
    // Cleared after the loader has started, so that only calls made during its counted frames are
    // looked at.
    audio->clearCalls();
    auto musicStops = [&] {
        int n = 0;
        for (const engine::AudioCall& call : audio->calls())
            if (call.op == "stopBackgroundMusic" && call.values == std::vector<float>{1.f}) ++n;
        return n;
    };
    stepFrames(1);
    ASSERT_EQ(loader->getm_nLoadTick(), 1);
    EXPECT_EQ(musicStops(), 1) << "the menu music is stopped and released at frame 1";
    // Each pass checks before it steps: at tick 9 the sheets are still absent after frame 8, and
    // the step then runs frame 9.
    for (int tick = 2; tick <= 9; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("map/mapPic.plist"));
        EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("pic/picInGameBlood.plist"));
        stepFrames(1);
        ASSERT_EQ(loader->getm_nLoadTick(), tick);
    }
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("map/mapPic.plist")) << "the level's sheets at frame 9";
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("pic/picInGameBlood.plist"));
    // Counted again after frame 9, so a repeated stop in frames 2 to 9 would show as 2 or more.
    EXPECT_EQ(musicStops(), 1) << "once";
}

// The loader makes the enemy and weapon managers with new and hands them over: the stage's
// is their one reference, and it goes with the stage.
TEST_F(LoaderTest, TheStageHoldsTheOnlyReferenceOnTheManagersItIsHanded) {
    ASSERT_TRUE(loadLevel(1));
    StageScene* stage = StageScene::stageScene;
    ASSERT_NE(stage->getm_pEnemyManager(), nullptr);
    ASSERT_NE(stage->getm_pWeaponManager(), nullptr);
    EXPECT_NE(stage->getm_pPropManager(), nullptr);
    EXPECT_EQ(stage->getm_pEnemyManager()->getReferenceCount(), 1u);
    EXPECT_EQ(stage->getm_pWeaponManager()->getReferenceCount(), 1u);
}

TEST_F(LoaderTest, ASecondLevelGetsItsOwnAreasAndMission) {
    ASSERT_TRUE(loadLevel(1));
    const std::size_t areas = GameEventManager::getInstance()->getAreaInfos().size();
    // With no areas the comparison after the second load would be 0 against 0 and prove nothing.
    ASSERT_GT(areas, 0u);
    // Leaves a mark on the first mission, so that 0 reports after the second load shows a fresh
    // start.
    MissionManager::getInstance()->SendKillOneEnemy(0);
    GameWorld::shared()->replaceToBigLevelUI();
    stepFrames(30);
    EXPECT_EQ(StageScene::stageScene, nullptr) << "the first level's stage is gone";
    ASSERT_TRUE(loadLevel(1));
    // Areas added to the old list would give twice the number, for example 8 instead of 4.
    EXPECT_EQ(GameEventManager::getInstance()->getAreaInfos().size(), areas) << "read once, into a fresh manager";
    EXPECT_EQ(MissionManager::getInstance()->getKillReports(), 0);
}

TEST_F(LoaderTest, ALevelThatCannotBeBuiltLeavesForTheHubAtFrameOneHundred) {
    // Created before the loader so that it catches the message logged during the load.
    engine::LogCapture log;
    engine::RefPtr<::Test> loader(startLoader(30));  // no map "map/level30.tmx"
    ASSERT_NE(loader.get(), nullptr);
    // The failure does not cut the load short: the loader counts on and leaves only at frame 100.
    stepFrames(99);
    EXPECT_TRUE(loader->hasFailed());
    EXPECT_TRUE(log.contains("map/level30.tmx could not be made"));
    EXPECT_EQ(dynamic_cast<GameScene*>(running()), nullptr);
    stepFrames(1);
    auto* fade = dynamic_cast<engine::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr) << "to the boot loading screen, on to the hub";
    ASSERT_EQ(fade->getInScene()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<Loading*>(fade->getInScene()->getChildren()[0]), nullptr);
    // The test's own reference has to go first, or the loader would outlive the fade and keep its
    // half-built stage.
    loader = nullptr;
    stepFrames(30);
    EXPECT_EQ(StageScene::stageScene, nullptr) << "the half-built stage went with the loader";
}
