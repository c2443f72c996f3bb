// A whole shipped level played headless by a fixed input: level 25, whose waves keep the most
// enemies alive at once (eight of one wave, as levels 19 and 24; it also has the largest map).
// The "start" dialogue is read by taps, then the stick and fire are held right until the level
// ends (won or a vehicle destroyed) or 20000 frames have passed. Reported: the busiest frame
// against the 1/60 s budget (busiest_frame_ratio, below 1 keeps 60 frames a second) and the
// frames a second the whole play ran at against 60 (fps_ratio).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameSingletons.h"
#include "GameWorld.h"
#include "StageScene.h"
#include "bench/support/BenchStage.h"
#include "bench/support/GameBenchFolder.h"
#include "engine/app/Director.h"
#include "engine/app/FrameDriver.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutReader.h"
#include "ui/uiData.h"

namespace {

constexpr int kLevel = 25;
constexpr int kMostFrames = 20000;
constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_WholeLevelTwentyFive(benchmark::State& state) {
    benchsupport::GameBenchFolder folder({"UI", "bullets"});
    if (!folder.ready()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    double busiest = 0.0, total = 0.0;
    long frames = 0;
    for (auto _ : state) {
        engine::Clock::setFixedTime(1700000000, 0);
        srand48(11);
        GameWorld::shared()->setm_CurTeachIndex(Teach_Over);
        uiData::getInstance()->m_nCurChapterId = kLevel;
        benchsupport::runEmptyScene();
        auto* director = engine::Director::getInstance();
        GameWorld::shared()->replaceToLoading();
        {
            engine::FrameDriver driver;
            for (int frame = 1; frame <= kMostFrames; ++frame) {
                if (frame >= 105 && frame <= 400 && frame % 50 == 5) driver.tap(engine::Vec2(427, 240));
                if (frame == 900) {
                    driver.touchDown(1, engine::Vec2(160, 80));
                    driver.touchDown(2, engine::Vec2(770, 70));
                }
                const auto start = std::chrono::steady_clock::now();
                director->mainLoop(static_cast<float>(kFrameSeconds));
                const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                engine::Clock::advance(kFrameSeconds * 1000.0);
                busiest = std::max(busiest, took);
                total += took;
                ++frames;
                StageScene* stage = StageScene::stageScene;
                if (stage && (stage->getm_nGameState() == StageScene::kStateComplete ||
                              stage->getm_nGameState() == StageScene::kStateFailed))
                    break;
            }
        }
        state.PauseTiming();
        engine::Director::destroyInstance();
        GameSingletons::resetAll();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    state.counters["busiest_frame_ratio"] = busiest / kFrameSeconds;
    state.counters["fps_ratio"] = total > 0.0 ? (double(frames) / total) / 60.0 : 0.0;
    state.counters["frames"] = double(frames) / double(std::max<long>(1, state.iterations()));
    engine::Clock::useSystemTime();
}

}  // namespace

BENCHMARK(BM_WholeLevelTwentyFive)->Unit(benchmark::kMillisecond)->Iterations(1);
