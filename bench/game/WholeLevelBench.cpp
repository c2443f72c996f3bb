// A whole shipped level played headless through the host by the benchmarks' fixed input
// (bench/support/HostLevel.h), from the launch through the level loader to the level's end,
// reported in multiples of real time: the game time the frames stand for (1/60 s each) over the
// wall time they took. Level 9 is the longest level that input wins (5,941 frames, 99 s); level
// 23 is the busiest (bench/game/BusiestFrameBench.cpp), played until the hero falls.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/HostLevel.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_WholeLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    long frames = 0;
    double wall = 0.0;
    bool won = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchsupport::HostLevel run(level);
        if (!run.ready()) {
            state.SkipWithError("the host did not launch");
            return;
        }
        frames += run.playToTheEnd();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);  // the teardown that follows is not the level's
        wall += took;
        won = run.won();
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["won"] = won ? 1 : 0;
    state.counters["times_real_time"] = wall > 0.0 ? static_cast<double>(frames) * kFrameSeconds / wall : 0.0;
}

}  // namespace

BENCHMARK(BM_WholeLevel)->Arg(9)->Arg(23)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
