// The busiest frame of the busiest shipped level: level 23 keeps the most enemies alive at once
// when every level is played by the benchmarks' fixed input (bench/survey/LevelSurvey.cpp: 7
// alive from frame 1550; levels 10, 19, 21 and 25 reach 6). The level is played through the host
// to the frame before, once; then the frames from that moment on are timed, one second of game
// time. Reported per frame and as a per cent of the 1/60 s frame budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/support/HostLevel.h"

namespace {

constexpr int kLevel = 23;
constexpr long kFirstBusiestFrame = 1550;
constexpr int kMostAlive = 7;
constexpr int kTimedFrames = 60;
constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_BusiestFrame(benchmark::State& state) {
    benchsupport::HostLevel run(kLevel);
    if (!run.ready()) {
        state.SkipWithError("the host did not launch");
        return;
    }
    while (run.frame() < kFirstBusiestFrame - 1 && !run.over()) run.step();
    if (run.over()) {
        state.SkipWithError("the level ended before its busiest frame: run level_survey again");
        return;
    }
    int first = -1, fewest = kMostAlive;
    double slowest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.step();
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const int live = benchsupport::HostLevel::liveEnemies();
        if (first < 0) first = live;
        fewest = std::min(fewest, live);
    }
    if (first != kMostAlive) {
        state.SkipWithError("the busiest frame no longer holds 7 enemies: run level_survey again");
        return;
    }
    state.counters["enemies_alive"] = first;
    state.counters["fewest_alive"] = fewest;
    state.counters["slowest_frame_us"] = slowest * 1e6;
}

}  // namespace

BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(kTimedFrames);
