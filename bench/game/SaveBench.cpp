// A save of the profile: the 350-byte record written to a temporary file, synced and renamed
// over the old one, as every change of coins, energy or a vehicle does. Reported per save.
#include <benchmark/benchmark.h>

#include "shell/GameWorld.h"
#include "bench/support/GameBenchFolder.h"
#include "profile/uiData.h"

namespace {

void BM_ProfileSave(benchmark::State& state) {
    benchsupport::GameBenchFolder folder;  // also silences "file is OK" on every save
    if (!folder.ready()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    GameWorld::shared();
    uiData* profile = uiData::getInstance();
    for (auto _ : state) profile->save();
}

}  // namespace

BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);
