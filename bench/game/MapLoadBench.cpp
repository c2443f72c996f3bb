// Loading the largest level map with its decoration, colliders and cell index, as the level
// loader does once per level; reported per load.
#include <benchmark/benchmark.h>

#include "map/HTMXTiledMap.h"
#include "level/StageScene.h"
#include "bench/support/BenchStage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutReader.h"

namespace {

void BM_LevelMapLoad(benchmark::State& state) {
    engine::LogSink previous = engine::setLogSink({});
    engine::FileUtils::getInstance()->setResourceRoot(TORNVALE_RESOURCES_DIR);
    benchsupport::runEmptyScene();
    for (auto _ : state) {
        HTMXTiledMap* map = HTMXTiledMap::create("map/level25.tmx");
        if (!map) {
            state.SkipWithError("map/level25.tmx did not load");
            break;
        }
        engine::AutoreleasePool::shared().drain();
    }
    engine::Director::destroyInstance();
    engine::LayoutReader::purgeCache();
    engine::AutoreleasePool::shared().drain();
    engine::setLogSink(previous);
}

}  // namespace

BENCHMARK(BM_LevelMapLoad)->Unit(benchmark::kMillisecond);
