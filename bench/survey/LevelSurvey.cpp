// Which shipped level keeps the most enemies alive at once, and when: every level played
// through the host by the benchmarks' fixed input (bench/support/HostLevel.h), EnemyManager's
// live enemies counted after every frame. Prints one line a level and the busiest of all;
// BusiestFrameBench and WholeLevelBench take their level and frame from it.
#include <cstdio>
#include <cstdlib>

#include "enemies/EnemyManager.h"
#include "level/RunningStage.h"
#include "bench/support/HostLevel.h"

int main(int argc, char** argv) {
    const int first = argc > 1 ? std::atoi(argv[1]) : 1;
    const int last = argc > 2 ? std::atoi(argv[2]) : 25;
    int busiestLevel = 0, busiestCount = -1;
    long busiestFrame = 0;
    std::printf("level  frames  end   most alive  first at  held  pooled\n");
    for (int level = first; level <= last; ++level) {
        benchsupport::HostLevel run(level);
        if (!run.ready()) {
            std::printf("%5d  the host did not launch\n", level);
            return 1;
        }
        int most = -1, pooled = 0;
        long firstAt = 0, held = 0, streak = 0;
        while (!run.over() && run.frame() < benchsupport::HostLevel::kMostFrames) {
            run.step();
            const int live = benchsupport::HostLevel::liveEnemies();
            // The pools as the loader left them, once the level's scene runs.
            StageScene* stage = RunningStage::stage();
            if (EnemyManager* enemies = RunningStage::enemies(); enemies && stage->isRunning() && pooled == 0)
                for (int kind = 0; kind <= 16; ++kind) pooled += enemies->getPooledCount(kind);
            streak = live == most ? streak + 1 : 0;
            if (live > most) {
                most = live;
                firstAt = run.frame();
                held = 1;
                streak = 1;
            } else if (live == most && run.frame() == firstAt + streak - 1) {
                held = streak;  // the first stretch at the most
            }
        }
        std::printf("%5d  %6ld  %-4s  %10d  %8ld  %4ld  %6d\n", level, run.frame(),
                    run.won() ? "won" : run.over() ? "lost" : "cut", most, firstAt, held, pooled);
        if (most > busiestCount) {
            busiestCount = most;
            busiestLevel = level;
            busiestFrame = firstAt;
        }
    }
    std::printf("busiest: level %d, %d enemies alive from frame %ld\n", busiestLevel, busiestCount, busiestFrame);
    return 0;
}
