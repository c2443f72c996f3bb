#!/usr/bin/env python3
"""Regenerates one content generator's output into a temporary folder and compares it, byte for
byte, with the committed files under Resources/.

The generators' output is committed so that a build needs no tool; this check keeps the
committed files what the generators make. It fails (exit 1) when the generator fails, or when a
file it writes differs from the committed one or is not committed at all, naming each file.
Files under Resources/ that the generator does not write are not its business.

Standard library only.  Usage: python3 tools/check_generated.py GENERATOR [--resources DIR]
(GENERATOR is a file name in tools/, such as gen_maps.py).
"""

import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# Where a generator's --out points inside the resource folder; the others take the resource
# folder itself.
OUT_FOLDER = {"gen_maps.py": "map"}


def regenerate(generator, resource_dir):
    """Runs the generator with its output under `resource_dir`; (exit code, its output)."""
    out_dir = os.path.join(resource_dir, OUT_FOLDER.get(generator, ""))
    os.makedirs(out_dir, exist_ok=True)
    run = subprocess.run([sys.executable, os.path.join(HERE, generator), "--out", out_dir],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return run.returncode, run.stdout


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def compare(generated_dir, resources_dir):
    """Every file under `generated_dir` against the same path under `resources_dir`; a list of
    the problems, in path order (empty when all match)."""
    problems = []
    made_any = False
    for folder, _, files in sorted(os.walk(generated_dir)):
        for name in sorted(files):
            made_any = True
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, generated_dir).replace(os.sep, "/")
            committed = os.path.join(resources_dir, rel)
            if not os.path.isfile(committed):
                problems.append("%s: not committed" % rel)
                continue
            with open(path, "rb") as f:
                made = f.read()
            with open(committed, "rb") as f:
                kept = f.read()
            if made != kept:
                problems.append("%s: differs from the generated file (first at byte %d; %d bytes committed, %d made)"
                                % (rel, first_difference(made, kept), len(kept), len(made)))
    if not made_any:
        # A generator that ignores --out writes into Resources/ itself: nothing would be compared.
        problems.append("the generator wrote no file under --out")
    return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("generator", help="a generator in tools/, such as gen_maps.py")
    ap.add_argument("--resources", default=os.path.join(ROOT, "Resources"),
                    help="the committed resource folder (default Resources/)")
    args = ap.parse_args(argv)
    if not os.path.isfile(os.path.join(HERE, args.generator)):
        print("no generator tools/%s" % args.generator)
        return 1
    with tempfile.TemporaryDirectory(prefix="tornvale-gen-") as tmp:
        code, output = regenerate(args.generator, tmp)
        if code != 0:
            print(output, end="")
            print("%s failed with exit code %d" % (args.generator, code))
            return 1
        problems = compare(tmp, args.resources)
    for problem in problems:
        print(problem)
    if problems:
        print("%d file(s) of %s differ from Resources/: run python3 tools/%s and commit its output"
              % (len(problems), args.generator, args.generator))
        return 1
    print("%s: the committed files are its output" % args.generator)
    return 0


if __name__ == "__main__":
    sys.exit(main())
