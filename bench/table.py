#!/usr/bin/env python3
"""Runs the benchmark programs of a build and prints one table: each figure against its budget.

    python3 bench/table.py [BUILD_DIR] [extra Google Benchmark flags...]

Every figure is a ratio of what was measured to its budget, and its aim a bound on that ratio:
at most, except for a whole level's multiples of real time (at least). The other benchmarks'
times follow under a line of their own, without a budget. With --benchmark_repetitions=N each
figure is the median of N runs. The exit status is 1 when a program is missing or fails, or
(without a --benchmark_filter) a figure's benchmark reported nothing or an error; a missed aim
is printed, not an error.
"""

import json
import os
import subprocess
import sys

FRAME_US = 1e6 / 60.0
PROGRAMS = ("engine_app_bench", "engine_skeleton_bench", "game_bench")
TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def time_us(run):
    return run["real_time"] * TO_US[run["time_unit"]]


def ms(us):
    return f"{us / 1e3:.2f} ms"


def whole_level(level, what):
    def row(r):
        x = r["times_real_time"]
        return (f"{r['frames'] / 60:.0f} s in {ms(time_us(r))}", x, f"{x:.0f} x", x >= 500)
    return (f"BM_WholeLevel/{level}/min_time:1.000/manual_time", f"whole level {level} ({what}), x real time",
            "real time", ">= 500", row)


def within(budget):
    """A figure in microseconds against a budget in microseconds: met at a ratio of 1 or less."""
    def row(r):
        us = time_us(r)
        return (ms(us), us / budget, f"{us / budget:.3f}", us <= budget)
    return row


def busiest(r):
    us = time_us(r)
    return (f"{us:.1f} us/frame ({r['slowest_frame_us']:.0f} at most), {r['enemies_alive']:.0f} alive", us / FRAME_US, f"{us / FRAME_US * 100:.2f} %",
            us / FRAME_US <= 0.01)


def peak(r):
    mb = r["peak_rss_mb"]
    return (f"{mb:.1f} MB", mb / 128.0, f"{mb / 128.0:.3f}", mb <= 128.0)


# Benchmark, figure, budget, aim, and what makes the row's measured text, ratio, ratio text, met.
FIGURES = (
    ("BM_BusiestFrame/iterations:60", "busiest frame of the busiest level (23)", "1/60 s frame", "<= 1 %", busiest),
    whole_level(9, "won"),
    whole_level(23, "busiest, lost"),
    ("BM_LevelLoaderHundredFrames", "level loader, 100 frames, level 25", "100 ms", "<= 1", within(100e3)),
    ("BM_BootToHub/manual_time", "boot to the hub (first start)", "50 ms", "<= 1", within(50e3)),
    ("BM_ProfileSave", "save of the record, synced", "1/60 s frame", "<= 1", within(FRAME_US)),
    ("BM_WholeLevelPeakMemory/iterations:3", "peak memory, whole level 25 run", "128 MB", "<= 1", peak),
)


def run_programs(build, extra):
    runs = {}
    for program in PROGRAMS:
        path = os.path.join(build, "bench", program)
        if not os.access(path, os.X_OK):
            raise SystemExit(f"bench/table.py: {path} is not built (is libbenchmark-dev installed?)")
        print(f"bench: running {program}", file=sys.stderr, flush=True)
        done = subprocess.run([path, "--benchmark_format=json", *extra], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
        if done.returncode != 0:
            raise SystemExit(f"bench/table.py: {program} failed with status {done.returncode}")
        if not done.stdout.strip():
            continue  # a filter that matched none of its benchmarks
        medians = {}
        for run in json.loads(done.stdout)["benchmarks"]:
            if run.get("run_type") == "aggregate":
                if run.get("aggregate_name") == "median":
                    medians[run["run_name"]] = run
            else:
                runs[run["run_name"]] = run
        runs.update(medians)  # with --benchmark_repetitions, each figure is its median
    return runs


def main(argv):
    build = argv[1] if len(argv) > 1 else "build"
    extra = argv[2:]
    runs = run_programs(build, extra)

    rows, absent = [], []
    for name, label, budget, aim, make in FIGURES:
        run = runs.get(name)
        if run is None or run.get("error_occurred"):
            why = "not run" if run is None else "error: " + run.get("error_message", "")
            absent.append(f"{name}: {why}")
            rows.append((label, why, budget, "-", aim, ""))
            continue
        measured, _, ratio, met = make(run)
        rows.append((label, measured, budget, ratio, aim, "met" if met else "MISSED"))
    taken = {f[0] for f in FIGURES}
    rest = [(name, ms(time_us(r)) if time_us(r) >= 1000 else f"{time_us(r):.1f} us", "-", "-", "-", "")
            for name, r in runs.items() if name not in taken and not r.get("error_occurred")]

    head = ("figure", "measured", "budget", "ratio", "aim", "")
    widths = [max(len(c[i]) for c in [head] + rows + rest) for i in range(len(head))]
    line = lambda c: "  ".join(c[i].ljust(widths[i]) for i in range(len(head))).rstrip()
    print(line(head))
    print("  ".join("-" * w for w in widths))
    for row in rows:
        print(line(row))
    if rest:
        print("  ".join("-" * w for w in widths[:3]) + "  (no budget)")
        for row in rest:
            print(line(row))
    filtered = any(a.startswith("--benchmark_filter") for a in extra)
    if absent and not filtered:
        print("bench/table.py: no result for " + "; ".join(absent), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
