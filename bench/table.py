#!/usr/bin/env python3
"""Runs the benchmark programs of a build and prints one table: each figure against its budget.

    python3 bench/table.py [BUILD_DIR] [extra Google Benchmark flags...]

With --benchmark_repetitions=N each figure is the median of N runs.

Every figure is a ratio of what was measured to its budget; the aim is a bound on that ratio
(at most, except for a whole level's multiples of real time, at least). The other benchmarks'
times follow under a line of their own, without a budget. The exit status is 1 when a program is missing or fails,
or a figure's benchmark did not report; a missed aim is printed, not an error.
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


# Rows: figure, measured, budget, ratio (measured over budget), aim, whether the aim held.
def figures(runs):
    def get(name):
        run = runs.get(name)
        if run is None or run.get("error_occurred"):
            raise KeyError(name if run is None else f"{name}: {run.get('error_message', 'error')}")
        return run

    def within(label, measured, text, budget, budget_text):
        return (label, text, budget_text, measured / budget, "<= 1", measured <= budget)

    rows = []
    try:
        r = get("BM_BusiestFrame/iterations:60")
        us = time_us(r)
        rows.append(("busiest frame: level 23, %d enemies alive" % r["enemies_alive"],
                     f"{us:.1f} us/frame", "1/60 s frame", us / FRAME_US, "<= 1 %", us / FRAME_US <= 0.01))
        for level, what in ((9, "won"), (23, "busiest, lost")):
            r = get(f"BM_WholeLevel/{level}/min_time:1.000/manual_time")
            x = r["times_real_time"]
            rows.append((f"whole level {level} ({what}), x real time",
                         f"{r['frames'] / 60:.0f} s in {ms(time_us(r))}", "real time", x, ">= 500", x >= 500))
        us = time_us(get("BM_LevelLoaderHundredFrames"))
        rows.append(within("level loader, 100 frames, level 25", us, ms(us), 100e3, "100 ms"))
        us = time_us(get("BM_BootToHub/manual_time"))
        rows.append(within("boot to the hub (first start)", us, ms(us), 50e3, "50 ms"))
        us = time_us(get("BM_ProfileSave"))
        rows.append(within("save of the record, synced", us, ms(us), FRAME_US, "1/60 s frame"))
        mb = get("BM_WholeLevelPeakMemory/iterations:3")["peak_rss_mb"]
        rows.append(within("peak memory, whole level 25 run", mb, f"{mb:.1f} MB", 128.0, "128 MB"))
    except KeyError as missing:
        raise SystemExit(f"bench/table.py: no result for {missing}")
    return rows


def others(runs, taken):
    rows = []
    for name, run in runs.items():
        if name in taken or run.get("error_occurred"):
            continue
        us = time_us(run)
        rows.append((name, ms(us) if us >= 1000 else f"{us:.1f} us", "-", None, "-", None))
    return rows


def ratio_text(label, ratio):
    if ratio is None:
        return "-"
    if label.startswith("busiest frame"):
        return f"{ratio * 100:.2f} %"
    if "real time" in label:
        return f"{ratio:.0f} x"
    return f"{ratio:.3f}"


def main(argv):
    build = argv[1] if len(argv) > 1 else "build"
    extra = argv[2:]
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
        medians = {}
        for run in json.loads(done.stdout)["benchmarks"]:
            if run.get("run_type") == "aggregate":
                if run.get("aggregate_name") == "median":
                    medians[run["run_name"]] = run
            else:
                runs[run["run_name"]] = run
        runs.update(medians)  # with --benchmark_repetitions, each figure is its median

    main_rows = figures(runs)
    taken = {"BM_BusiestFrame/iterations:60", "BM_WholeLevel/9/min_time:1.000/manual_time",
             "BM_WholeLevel/23/min_time:1.000/manual_time", "BM_LevelLoaderHundredFrames", "BM_BootToHub/manual_time",
             "BM_ProfileSave", "BM_WholeLevelPeakMemory/iterations:3"}
    extra_rows = others(runs, taken)

    head = ("figure", "measured", "budget", "ratio", "aim", "")
    cells = [head] + [(r[0], r[1], r[2], ratio_text(r[0], r[3]), r[4],
                       "" if r[5] is None else ("met" if r[5] else "MISSED")) for r in main_rows + extra_rows]
    widths = [max(len(c[i]) for c in cells) for i in range(len(head))]
    line = lambda c: "  ".join(c[i].ljust(widths[i]) for i in range(len(head))).rstrip()
    print(line(head))
    print("  ".join("-" * w for w in widths))
    for c in cells[1:1 + len(main_rows)]:
        print(line(c))
    if extra_rows:
        print("  ".join("-" * w for w in widths[:3]) + "  (no aim)")
        for c in cells[1 + len(main_rows):]:
            print(line(c))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
