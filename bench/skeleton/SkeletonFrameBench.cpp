// One frame of a level's skeletons: 2,227 nodes built from one generated 18-bone character, as
// a level's pools build them, 60 of them on stage playing "run" at staggered times, stepped at
// 1/60 s. Reported per frame and as a share of the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "GeneratedCharacter.h"
#include "bench/support/BenchStage.h"
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;
using engine::skel::SkeletonNode;

namespace {

constexpr int kPooled = 2227;
constexpr int kPlaying = 60;
constexpr float kFrame = 1.f / 60.f;

void BM_SkeletonFrame(benchmark::State& state) {
    auto* director = Director::getInstance();
    Scene* scene = benchsupport::runEmptyScene();
    RefPtr<skel::SkeletonData> data(benchskeleton::loadCharacter());
    if (!data) {
        state.SkipWithError("the generated character did not load");
        return;
    }
    std::vector<RefPtr<SkeletonNode>> pool;
    for (int i = 0; i < kPooled; ++i) pool.emplace_back(SkeletonNode::createWithData(data.get()));
    for (int i = 0; i < kPlaying; ++i) {
        SkeletonNode* node = pool[static_cast<std::size_t>(i)].get();
        node->setPosition(static_cast<float>(i % 12) * 70.f, static_cast<float>(i / 12) * 90.f);
        node->setAnimation(0, "run", true);
        node->update(0.013f * static_cast<float>(i));  // out of step, as enemies met one by one
        scene->addChild(node);
    }
    director->mainLoop(kFrame);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) director->mainLoop(kFrame);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // Per cent of the frame budget one frame of them takes.
    state.counters["budget_pct"] =
        benchmark::Counter(spent.count() / kFrame * 100.0, benchmark::Counter::kAvgIterations);
    pool.clear();
    data.reset();
    Director::destroyInstance();
    AutoreleasePool::shared().drain();
}

}  // namespace

BENCHMARK(BM_SkeletonFrame)->Unit(benchmark::kMicrosecond);
