#!/usr/bin/env python3
"""Fails when an include runs up the layer order that README.md's Layout writes down.

The order, bottom to top: the engine folders as the Layout lists them under engine/ (folders
whose lines are bracketed with "}" build as one library and form one layer), then Classes/ (the
game), then platform/linux/ (the host). A file may include headers of its own layer and of the
layers below it, never of one above. Tests, benchmarks and fuzz targets sit on top and are not
read.

Each quoted include is resolved as the build resolves it: the including file's folder, then the
repository root, then Classes/ (game and host), then platform/linux/ (host). Includes that
resolve to no file of the repository (system headers) are left alone.

Usage: check_layers.py ROOT
Exit 0 when no include runs up, 1 with one line per offending include otherwise.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")


def layers_from_readme(root):
    """[(name, [folder, ...]), ...] bottom to top, folders relative to root."""
    with open(os.path.join(root, "README.md"), encoding="utf-8") as fh:
        text = fh.read()
    block = text[text.index("## Layout"):]
    layers = []
    in_engine = False
    grouped = False
    for line in block.splitlines():
        top = re.match(r"^ {4}(\S+)/\s", line)
        sub = re.match(r"^ {6}(\w+)/\s", line)
        if top:
            in_engine = top.group(1) == "engine"
            grouped = False
            continue
        if in_engine and sub:
            folder = "engine/" + sub.group(1)
            bracketed = line.rstrip().endswith("}") or "} " in line
            if bracketed and grouped:
                layers[-1] = (layers[-1][0] + "+" + sub.group(1), layers[-1][1] + [folder])
            else:
                layers.append((folder, [folder]))
            grouped = bracketed
    if not layers:
        raise SystemExit("check_layers: README.md's Layout lists no engine folder")
    layers.append(("Classes", ["Classes"]))
    layers.append(("platform/linux", ["platform/linux"]))
    return layers


def layer_of(rel, layers):
    for index, (_, folders) in enumerate(layers):
        for folder in folders:
            if rel == folder or rel.startswith(folder + "/"):
                return index
    return None


def search_dirs(rel_file, layers, root):
    own = os.path.dirname(rel_file)
    dirs = [own, ""]
    index = layer_of(rel_file, layers)
    if index is not None and index >= len(layers) - 2:
        dirs.append("Classes")
    if index == len(layers) - 1:
        dirs.append("platform/linux")
    return dirs


def main(argv):
    if len(argv) != 2:
        print("usage: check_layers.py ROOT")
        return 2
    root = os.path.abspath(argv[1])
    layers = layers_from_readme(root)
    bad = []
    checked = 0
    for _, folders in layers:
        for folder in folders:
            for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
                dirnames.sort()
                for f in sorted(filenames):
                    if not f.endswith(SOURCE_ENDINGS):
                        continue
                    rel = os.path.relpath(os.path.join(dirpath, f), root)
                    mine = layer_of(rel, layers)
                    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as fh:
                        text = fh.read()
                    for name in INCLUDE.findall(text):
                        for d in search_dirs(rel, layers, root):
                            target = os.path.normpath(os.path.join(d, name))
                            if os.path.isfile(os.path.join(root, target)):
                                theirs = layer_of(target, layers)
                                checked += 1
                                if theirs is not None and theirs > mine:
                                    bad.append("%s includes %s: %s sits above %s" %
                                               (rel, name, layers[theirs][0], layers[mine][0]))
                                break
    for line in bad:
        print("include runs up the layers: " + line)
    if bad:
        return 1
    print("check_layers: %d includes over %d layers, none runs up" % (checked, len(layers)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
