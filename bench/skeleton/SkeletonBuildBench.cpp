// Building a level's skeleton pools: 2,227 nodes from the data of one generated 18-bone
// character, reported per whole build.
#include <benchmark/benchmark.h>

#include "GeneratedCharacter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;
using engine::skel::SkeletonNode;

namespace {

constexpr int kPooled = 2227;

void BM_SkeletonPoolBuild(benchmark::State& state) {
    RefPtr<skel::SkeletonData> data(benchskeleton::loadCharacter());
    if (!data) {
        state.SkipWithError("the generated character did not load");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kPooled; ++i) benchmark::DoNotOptimize(SkeletonNode::createWithData(data.get()));
        state.PauseTiming();
        AutoreleasePool::shared().drain();  // the level goes: every node with it
        state.ResumeTiming();
    }
    data.reset();
    AutoreleasePool::shared().drain();
}

}  // namespace

BENCHMARK(BM_SkeletonPoolBuild)->Unit(benchmark::kMillisecond);
