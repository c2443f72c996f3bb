#!/usr/bin/env python3
"""Fails when an include runs up the layer order that README.md's Layout writes down.

The order, bottom to top: the engine folders as the Layout lists them under engine/ (folders
whose lines are bracketed with "}" build as one library and form one layer), then the game's
folders as the Layout lists them under Classes/ (a file directly in Classes/, or in a folder the
Layout does not list, sits in one layer "Classes" above them), then platform/linux/ (the host).
A file may include headers of its own layer and of the layers below it, never of one above,
save the includes ALLOWED_UPWARD names: calls the game's design runs the other way, each with
its reason. Tests, benchmarks and fuzz targets sit on top and are not read.

Each quoted include is resolved as the build resolves it: the including file's folder, then the
repository root, then Classes/ (game and host), then platform/linux/ (host). Includes that
resolve to no file of the repository (system headers) are left alone.

Usage: check_layers.py ROOT
Exit 0 when no include runs up, 1 with one line per offending include otherwise.
"""

import fnmatch
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")

# The game is built so that its classes call each other through the stage and the shared world:
# the includes below run up its folders on purpose. (including file, included files, reason);
# both sides are paths from the repository root and may hold shell-style wildcards. An include
# that runs up and is not here fails the check, so a new one is a decision, not an accident.
ALLOWED_UPWARD = [
    ("Classes/shell/GameApplication.cpp", ["Classes/profile/*", "Classes/ui/Loading.h", "Classes/ui/MainCover.h",
                                           "Classes/ui/SelectRole.h", "Classes/ui/UpGrade.h",
                                           "Classes/ui/ChapterSelect.h"],
     "start-up reads the save record, shows the boot loading screen and names the layouts of the"
     " screens the boot builds, which a host checks for before the launch"),
    ("Classes/shell/GameWorld.cpp", ["Classes/profile/uiData.h", "Classes/enemies/Enemy.h",
                                     "Classes/level/*", "Classes/ui/*"],
     "the world switches scenes: it opens the level loader and goes back through the loading screen"),
    ("Classes/shell/GameSingletons.cpp", ["Classes/*"],
     "the one place that creates and destroys every singleton of the game"),
    ("Classes/shell/TimeSchdule.cpp", ["Classes/profile/uiData.h"],
     "the energy timer gives its energy to the profile"),
    ("Classes/shell/HeroTableRow.h", ["Classes/profile/RoleData.h"],
     "a vehicle's table row is read together with its profile record"),
    ("Classes/extension/advance/UserRecord.cpp", ["Classes/shell/Tools.h"],
     "the record's number formatting is the game's one formatter"),
    ("Classes/profile/uiData.cpp", ["Classes/level/Test.h"],
     "the profile reads the level loader's vehicle tables"),
    ("Classes/map/HTMXTiledMap.cpp", ["Classes/level/StageScene.h", "Classes/level/RunningStage.h",
                                      "Classes/actors/*", "Classes/enemies/*"],
     "the map asks the stage for the hero and hands its areas to the enemies and pick-ups"),
    ("Classes/actors/*.cpp", ["Classes/enemies/*", "Classes/level/StageScene.h",
                              "Classes/level/RunningStage.h", "Classes/level/HudLayer.h",
                              "Classes/level/MissionManager.h", "Classes/level/Test.h"],
     "the level's objects reach each other through the stage, the HUD and the mission"),
    ("Classes/enemies/*.cpp", ["Classes/level/StageScene.h", "Classes/level/RunningStage.h",
                               "Classes/level/HudLayer.h", "Classes/level/MissionManager.h"],
     "the level's objects reach each other through the stage, the HUD and the mission"),
    ("Classes/enemies/Enemy.cpp", ["Classes/ui/uiManager.h"],
     "a boss's appearance opens the trial offer"),
    ("Classes/level/*", ["Classes/ui/uiManager.h", "Classes/ui/uiTool.h"],
     "the level opens its result, failure and trial screens through the screen manager"),
    ("Classes/level/Resurrection.*", ["Classes/ui/BaseUI.h", "Classes/ui/ScreenParts.h"],
     "the revival prompt is a screen shown over the level"),
]


def allowed(rel, target):
    for source, targets, _ in ALLOWED_UPWARD:
        if fnmatch.fnmatchcase(rel, source) and any(fnmatch.fnmatchcase(target, t) for t in targets):
            return True
    return False


def layers_from_readme(root):
    """[(name, [folder, ...]), ...] bottom to top, folders relative to root."""
    with open(os.path.join(root, "README.md"), encoding="utf-8") as fh:
        text = fh.read()
    block = text[text.index("## Layout"):]
    layers = []
    game = []
    in_engine = in_game = False
    grouped = False
    for line in block.splitlines():
        top = re.match(r"^ {4}(\S+)/\s", line)
        sub = re.match(r"^ {6}(\w+)/\s", line)
        if top:
            in_engine = top.group(1) == "engine"
            in_game = top.group(1) == "Classes"
            grouped = False
            continue
        if in_game and sub:
            folder = "Classes/" + sub.group(1)
            game.append((folder, [folder]))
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
    layers.extend(game)
    layers.append(("Classes", ["Classes"]))
    layers.append(("platform/linux", ["platform/linux"]))
    return layers


def layer_of(rel, layers):
    """The layer of the longest folder that holds rel (Classes/map before Classes)."""
    best, best_len = None, -1
    for index, (_, folders) in enumerate(layers):
        for folder in folders:
            if (rel == folder or rel.startswith(folder + "/")) and len(folder) > best_len:
                best, best_len = index, len(folder)
    return best


def search_dirs(rel_file, layers, root):
    own = os.path.dirname(rel_file)
    dirs = [own, ""]
    index = layer_of(rel_file, layers)
    if index is not None and (rel_file.startswith("Classes/") or index == len(layers) - 1):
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
    seen = set()
    for _, folders in layers:
        for folder in folders:
            for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
                dirnames.sort()
                for f in sorted(filenames):
                    if not f.endswith(SOURCE_ENDINGS):
                        continue
                    rel = os.path.relpath(os.path.join(dirpath, f), root)
                    if rel in seen:
                        continue
                    seen.add(rel)
                    mine = layer_of(rel, layers)
                    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as fh:
                        text = fh.read()
                    for name in INCLUDE.findall(text):
                        for d in search_dirs(rel, layers, root):
                            target = os.path.normpath(os.path.join(d, name))
                            if os.path.isfile(os.path.join(root, target)):
                                theirs = layer_of(target, layers)
                                checked += 1
                                if theirs is not None and theirs > mine and not allowed(rel, target):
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
