// Peak memory of a whole-level run: the built program `tornvale` started as a child process,
// `--level 25` (the largest map; every level builds the same pools) from the strong record,
// by the benchmarks' fixed input, for 2,500 frames: the level to its end (the hero falls at
// frame 1822), the failed screen and the way back to the hub. Reported: the child's peak
// resident set (wait4's ru_maxrss) in MB, and the run's wall time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench/support/HostLevel.h"

extern char** environ;

namespace {

constexpr int kLevel = 25;
constexpr long kFrames = 2500;

void BM_WholeLevelPeakMemory(benchmark::State& state) {
    testsupport::TempFolder folder;
    const std::string script = folder.path() + "level.txt";
    std::ofstream(script) << benchsupport::levelScript(kFrames);
    if (folder.path().empty() || !benchsupport::writeStrongRecord(folder.path())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::vector<std::string> args = {TORNVALE_HOST_PROGRAM, "--level", std::to_string(kLevel), "--clock",
                                     std::to_string(benchsupport::HostLevel::kClock), "--seed",
                                     std::to_string(benchsupport::HostLevel::kSeed), "--frames", std::to_string(kFrames),
                                     "--writable-path", folder.path(), "--script", script};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    long peakKb = 0;
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            state.SkipWithError("tornvale could not be started");
            return;
        }
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("tornvale did not run to its end");
            return;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024.0;
}

}  // namespace

BENCHMARK(BM_WholeLevelPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
