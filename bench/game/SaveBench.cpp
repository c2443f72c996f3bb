// A save of the profile: the 350-byte record written to a temporary file, synced and renamed
// over the old one, as every change of coins, energy or a vehicle does. Reported per save.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameSingletons.h"
#include "GameWorld.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/platform/FileUtils.h"
#include "ui/uiData.h"

namespace {

void BM_ProfileSave(benchmark::State& state) {
    engine::LogSink previous = engine::setLogSink({});  // "file is OK" on every save
    std::string dir = (std::filesystem::temp_directory_path() / "tornvale-bench-XXXXXX").string();
    if (!mkdtemp(&dir[0])) {
        engine::setLogSink(previous);
        state.SkipWithError("no temporary folder");
        return;
    }
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(TORNVALE_RESOURCES_DIR);
    files->setWritablePath(dir);
    GameWorld::shared();
    uiData* profile = uiData::getInstance();
    for (auto _ : state) profile->save();
    GameSingletons::resetAll();
    engine::Director::destroyInstance();
    engine::AudioEngine::end();
    engine::AutoreleasePool::shared().drain();
    engine::setLogSink(previous);
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);
