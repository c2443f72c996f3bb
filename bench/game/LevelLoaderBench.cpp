// The level loader's 100 frames for the largest level, 25 (the largest map; every level builds
// the same pools, 2,227 enemies: bench/survey/LevelSurvey.cpp prints them), with heroes and HUD,
// from the loader's first frame to the level's scene; reported per load.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/GameSingletons.h"
#include "shell/GameWorld.h"
#include "level/StageScene.h"
#include "level/Test.h"
#include "bench/support/BenchStage.h"
#include "bench/support/GameBenchFolder.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "profile/uiData.h"

namespace {

void BM_LevelLoaderHundredFrames(benchmark::State& state) {
    benchsupport::GameBenchFolder folder({"UI", "bullets"});
    if (!folder.ready()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh game each time: the pools and singletons a level leaves belong to its director.
        GameWorld::shared()->setm_CurTeachIndex(Teach_Over);
        uiData::getInstance()->m_nCurChapterId = 25;
        benchsupport::runEmptyScene();
        auto* director = engine::Director::getInstance();
        engine::Scene* loading = engine::Scene::create();
        loading->addChild(::Test::create());
        director->replaceScene(loading);
        director->mainLoop(1.f / 60.f);  // the switch
        state.ResumeTiming();
        for (int frame = 0; frame < ::Test::kLastFrame; ++frame) director->mainLoop(1.f / 60.f);
        state.PauseTiming();
        if (!StageScene::stageScene || !StageScene::stageScene->isRunning()) {
            state.SkipWithError("the level did not load");
            break;
        }
        engine::Director::destroyInstance();
        GameSingletons::resetAll();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_LevelLoaderHundredFrames)->Unit(benchmark::kMillisecond);
