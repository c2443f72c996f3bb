#!/usr/bin/env python3
"""Generates the level maps and their pictures under Resources/map/.

Writes level1.tmx .. level25.tmx (orthogonal TMX, one embedded tileset on
tiles.png), the decoration sheet mapPic.plist / mapPic.png, the sky
skyBG.png, the far backgrounds named by each map's "Parallax" group, the
looping layout animations the maps name ("map/map_*.csb", in the engine's
JSON layout format, engine/ui/LAYOUT_FORMAT.md, drawn with frames of the
sheet) and dialog_keys.txt (every text key the maps' dialogues use).
Everything is deterministic, so running it again gives the same bytes.

After writing, every file is read back and checked the way the game reads
it; `--check` runs only the checks on the files already there.

Standard library only.  Usage: python3 tools/gen_maps.py [--check] [--out DIR]
"""

import argparse
import base64
import json
import math
import os
import plistlib
import random
import re
import struct
import sys
import xml.etree.ElementTree as ET
import zlib
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import (ENEMY_KINDS, PNG_RGB, Fail, boxes_png, png_bytes,  # noqa: E402
                        read_png_size, shade, sheet_plist, shelf_pack, write)

# ---------------------------------------------------------------- geometry

TILE = 32                       # tile width and height, points
ROWS = 15                       # map height in tiles
MAP_H = ROWS * TILE             # 480: the window height
WIN_W, WIN_H = 854, 480         # design window
HALF_W = WIN_W / 2              # 427
SPAWN_STEP = 85.4               # a tenth of the window width
GROUND_TOP = 96                 # top of the ground tiles (3 rows)
LINE_BAND = 32                  # height of the "y1" / "y2" rects; the lines are their middles
AIR_BOTTOM = 272
HERO_Y = GROUND_TOP + LINE_BAND / 2     # 112: ground line
HERO_Y1 = AIR_BOTTOM + LINE_BAND / 2    # 288: flying line
HERO_OUT_X = 480                # hero entry; the hero starts 400 to its left
INTRO_DRIVE = 400
SCREEN_BAND = (100, 754)        # the hero's allowed screen x, exclusive
HERO_X_MARGIN = 20              # the hero keeps 20 points from the map ends

# arena layout, relative to the trigger x T of a wave area
SIGHT_LEFT, SIGHT_WIDTH = 300, 1100     # camera bound to [T-300, T+800]
BARRIER_LEFT = (-180, 32)               # x offset, width
BARRIER_RIGHT = (620, 32)
AREA_WIDTH = 64
FIRST_ARENA_X = 1300
LAST_ARENA_FROM_END = 1100
MIN_ARENA_SPACING = 900

# ---------------------------------------------------------------- game tables

MONSTERS = ENEMY_KINDS
FLYING_KINDS = {11, 12, 13}
BOSS_KINDS = {14, 15}

# 1 survive all waves, 2 kill a number, 3 hold out, 4 reach the target,
# 5 kill boss_0 (kind 14), 6 kill boss_2 (kind 15)
MISSIONS = {1: 1, 2: 2, 3: 4, 4: 3, 5: 5, 6: 1, 7: 2, 8: 4, 9: 3, 10: 6,
            11: 1, 12: 2, 13: 4, 14: 3, 15: 5, 16: 1, 17: 2, 18: 4, 19: 3,
            20: 6, 21: 1, 22: 2, 23: 4, 24: 3, 25: 5}
CHAPTERS = range(1, 26)

# kind: (first chapter, weight there, weight change per later chapter)
KIND_MIX = {
    0: (1, 6.0, -0.22), 1: (1, 3.0, -0.05), 3: (2, 2.0, 0.0),
    2: (3, 1.0, 0.03), 11: (4, 1.5, 0.02), 4: (6, 2.0, 0.0),
    5: (7, 1.0, 0.0), 6: (7, 1.0, 0.0), 7: (8, 1.5, 0.05),
    8: (11, 1.5, 0.08), 9: (12, 1.5, 0.08), 12: (13, 1.5, 0.05),
    10: (16, 1.5, 0.1), 13: (17, 1.5, 0.08), 16: (18, 1.5, 0.1),
}

# Chapters whose last area pans the camera; the pan takes the squared
# distance / 4e6 seconds, so it is kept to the shorter maps.
CAMERA_ON_WAVE_AREA = {1, 5, 9}
CAMERA_ON_SINGLE_AREA = {4}

# ---------------------------------------------------------------- pictures

def tileset_png():
    """12 tiles of 32x32 in 4 columns: per theme a top tile and a body tile."""
    rows = [bytearray() for _ in range(TILESET_ROWS * TILE)]
    for index, rgb in enumerate(TILE_COLOURS):
        col, row = index % TILESET_COLUMNS, index // TILESET_COLUMNS
        for y in range(TILE):
            c = shade(rgb, 1.25) if (index in TOP_TILES and y < 6) else rgb
            if y == TILE - 1:
                c = shade(rgb, 0.8)
            line = bytes(c) * (TILE - 1) + bytes(shade(rgb, 0.8))
            rows[row * TILE + y][col * TILE * 3:(col + 1) * TILE * 3] = line
    for r in rows:
        assert len(r) == TILESET_COLUMNS * TILE * 3
    return png_bytes(TILESET_COLUMNS * TILE, TILESET_ROWS * TILE, [bytes(r) for r in rows], PNG_RGB)


def sky_png():
    w, h = SKY_SIZE
    top, bottom = (70, 130, 210), (170, 210, 245)
    rows = []
    for y in range(h):
        t = y / (h - 1)
        c = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
        rows.append(bytes(c) * w)
    return png_bytes(w, h, rows, PNG_RGB)


def far_png(theme):
    """A skyline: upper tint, a silhouette ridge, a darker foot band."""
    w, h = theme["far_size"]
    sky, ridge = theme["far_sky"], theme["far_ridge"]
    foot = shade(ridge, 0.75)
    profile = [int(h * 0.45 + h * 0.12 * math.sin(x * 2 * math.pi / w * 3)
                   + h * 0.05 * math.sin(x * 2 * math.pi / w * 11)) for x in range(w)]
    sky_b, ridge_b, foot_b = bytes(sky), bytes(ridge), bytes(foot)
    rows = []
    for y in range(h):
        if y >= h - 40:
            rows.append(foot_b * w)
        else:
            rows.append(b"".join(ridge_b if y >= profile[x] else sky_b for x in range(w)))
    return png_bytes(w, h, rows, PNG_RGB)


# ---------------------------------------------------------------- themes

TILESET_COLUMNS, TILESET_ROWS = 4, 3
TILE_COLOURS = [
    (96, 168, 64), (122, 86, 52),        # 1 grass top, 2 dirt
    (222, 196, 120), (190, 150, 92),     # 3 sand top, 4 sandstone
    (236, 242, 250), (132, 140, 160),    # 5 snow top, 6 frozen soil
    (70, 72, 80), (150, 150, 146),       # 7 asphalt top, 8 concrete
    (120, 52, 40), (58, 44, 44),         # 9 scorched top, 10 basalt
    (150, 160, 170), (176, 128, 64),     # 11 metal plate, 12 crate tile
]
TOP_TILES = {0, 2, 4, 6, 8}             # tile indices (gid - 1) with a highlight
SKY_SIZE = (512, 240)                   # drawn at scale 2: covers the window

THEMES = [
    {"name": "grassland", "top": 1, "body": (2, 2, 12), "far": "far_grassland.png",
     "far_size": (1024, 384), "far_sky": (150, 200, 235), "far_ridge": (80, 130, 90),
     "back": ["house_a.png", "house_b.png", "hill.png"], "mid": ["tree_a.png", "tree_b.png", "lamp.png", "sign.png"],
     "mid2": ["fence.png", "crate.png", "barrel.png"], "front": ["bush.png", "grass_tuft.png", "rock.png"],
     "anims": ["map_flag.csb", "map_birds.csb"]},
    {"name": "desert", "top": 3, "body": (4, 4, 2), "far": "far_desert.png",
     "far_size": (1000, 384), "far_sky": (240, 210, 160), "far_ridge": (200, 150, 90),
     "back": ["dune.png", "ruin.png", "tower.png"], "mid": ["cactus.png", "tent.png", "sign.png", "car_wreck.png"],
     "mid2": ["barrel.png", "crate.png", "fence.png"], "front": ["rock.png", "grass_tuft.png"],
     "anims": ["map_dust.csb", "map_flag.csb"]},
    {"name": "snow", "top": 5, "body": (6, 6, 10), "far": "far_snow.png",
     "far_size": (1100, 384), "far_sky": (200, 215, 235), "far_ridge": (150, 165, 190),
     "back": ["hill.png", "igloo.png", "pine_snow.png"], "mid": ["pine_snow.png", "lamp.png", "tent.png", "sign.png"],
     "mid2": ["crate.png", "fence.png", "barrel.png"], "front": ["rock.png", "bush.png"],
     "anims": ["map_snowfall.csb", "map_smoke.csb"]},
    {"name": "city", "top": 7, "body": (8, 8, 11), "far": "far_city.png",
     "far_size": (960, 384), "far_sky": (120, 130, 160), "far_ridge": (70, 75, 95),
     "back": ["office_a.png", "office_b.png", "tower.png"], "mid": ["lamp.png", "car_wreck.png", "sign.png", "tree_b.png"],
     "mid2": ["barrel.png", "crate.png", "sandbag.png"], "front": ["debris.png", "rock.png"],
     "anims": ["map_neon.csb", "map_smoke.csb"]},
    {"name": "volcano", "top": 9, "body": (10, 10, 11), "far": "far_volcano.png",
     "far_size": (1280, 384), "far_sky": (110, 60, 60), "far_ridge": (60, 30, 30),
     "back": ["chimney.png", "ruin.png", "pipe.png"], "mid": ["tower.png", "car_wreck.png", "lamp.png", "pipe.png"],
     "mid2": ["barrel.png", "sandbag.png", "crate.png"], "front": ["debris.png", "rock.png"],
     "anims": ["map_lava.csb", "map_smoke.csb", "map_fire.csb"]},
]

# frame name: (width, height, colour)
FRAMES = {
    "house_a.png": (192, 224, (190, 120, 90)), "house_b.png": (160, 288, (160, 110, 140)),
    "hill.png": (256, 128, (90, 140, 80)), "tree_a.png": (96, 160, (50, 120, 50)),
    "tree_b.png": (80, 128, (70, 140, 60)), "lamp.png": (24, 128, (60, 60, 70)),
    "sign.png": (64, 80, (200, 180, 60)), "fence.png": (128, 48, (150, 110, 70)),
    "crate.png": (48, 48, (170, 120, 60)), "barrel.png": (32, 48, (150, 60, 40)),
    "bush.png": (96, 48, (40, 110, 40)), "grass_tuft.png": (48, 24, (90, 160, 60)),
    "rock.png": (64, 40, (120, 120, 120)), "dune.png": (256, 96, (220, 180, 110)),
    "ruin.png": (176, 160, (170, 150, 120)), "tower.png": (64, 256, (110, 110, 120)),
    "cactus.png": (48, 112, (60, 140, 70)), "tent.png": (128, 96, (200, 190, 150)),
    "car_wreck.png": (144, 64, (110, 80, 70)), "igloo.png": (160, 96, (220, 230, 240)),
    "pine_snow.png": (96, 192, (60, 100, 90)), "office_a.png": (192, 320, (100, 110, 130)),
    "office_b.png": (160, 256, (130, 120, 110)), "chimney.png": (96, 288, (90, 70, 70)),
    "pipe.png": (192, 64, (140, 140, 150)), "sandbag.png": (96, 40, (170, 150, 100)),
    "crater.png": (96, 32, (70, 60, 50)), "debris.png": (80, 40, (100, 90, 80)),
    "warning_sign.png": (64, 96, (230, 200, 40)),
    # pictures of the looping map animations
    "flag.png": (48, 32, (200, 40, 40)), "bird.png": (24, 12, (40, 40, 40)),
    "dust.png": (64, 24, (200, 180, 140)), "snowflake.png": (8, 8, (250, 250, 255)),
    "smoke.png": (48, 48, (120, 120, 120)), "fire.png": (32, 48, (240, 120, 30)),
    "neon.png": (96, 32, (240, 60, 200)), "lava.png": (96, 24, (250, 90, 20)),
    "alarm.png": (24, 24, (250, 30, 30)),
}

# ---------------------------------------------------------------- map animations

# The maps name their animations by resource path ("aniname"): layouts under map/.
LAYOUT_DIR = "map/"


def layout_path(name):
    return LAYOUT_DIR + name


def key(frame, value, tween=True):
    k = {"frame": frame, "value": value}
    if not tween:
        k["tween"] = False
    return k


# name -> (length in frames, [(sprite name, frame, position, anchor)], [(sprite, property, keyframes)]).
# Every one loops over its whole length ("animation0"), so its first and last keys agree.
LAYOUTS = {
    "map_flag.csb": (60, [("pole", "lamp.png", [0, -64], [0.5, 0]), ("flag", "flag.png", [0, 40], [0, 0.5])],
                     [("flag", "scale", [key(0, [1, 1]), key(30, [0.8, 1]), key(60, [1, 1])])]),
    "map_birds.csb": (120, [("bird1", "bird.png", [-40, 40], [0.5, 0.5]), ("bird2", "bird.png", [20, 56], [0.5, 0.5])],
                      [("bird1", "position", [key(0, [-40, 40]), key(60, [40, 56]), key(120, [-40, 40])]),
                       ("bird2", "position", [key(0, [20, 56]), key(60, [-30, 44]), key(120, [20, 56])])]),
    "map_dust.csb": (90, [("dust", "dust.png", [0, 0], [0.5, 0])],
                     [("dust", "opacity", [key(0, 0), key(45, 160), key(90, 0)]),
                      ("dust", "position", [key(0, [-20, 0]), key(90, [20, 8])])]),
    "map_snowfall.csb": (120, [("flake%d" % i, "snowflake.png", [x, 60], [0.5, 0.5])
                               for i, x in enumerate((-24, 0, 24), 1)],
                         [("flake%d" % i, "position", [key(0, [x, 60]), key(120, [x + 8, -60])])
                          for i, x in enumerate((-24, 0, 24), 1)]),
    "map_smoke.csb": (80, [("smoke", "smoke.png", [0, 0], [0.5, 0])],
                      [("smoke", "scale", [key(0, 0.6), key(80, 1.2)]),
                       ("smoke", "opacity", [key(0, 200), key(80, 0)]),
                       ("smoke", "position", [key(0, [0, 0]), key(80, [0, 48])])]),
    "map_fire.csb": (30, [("fire", "fire.png", [0, 0], [0.5, 0])],
                     [("fire", "scale", [key(0, [1, 1]), key(15, [1.1, 1.25]), key(30, [1, 1])])]),
    "map_neon.csb": (40, [("neon", "neon.png", [0, 0], [0.5, 0.5])],
                     [("neon", "opacity", [key(0, 255, False), key(20, 80, False), key(40, 255)])]),
    "map_lava.csb": (60, [("lava", "lava.png", [0, 0], [0.5, 0])],
                     [("lava", "scale", [key(0, [1, 1]), key(30, [1.05, 0.9]), key(60, [1, 1])])]),
    "map_alarm.csb": (60, [("light", "alarm.png", [0, 0], [0.5, 0.5])],
                      [("light", "rotation", [key(0, 0), key(60, 360)]),
                       ("light", "opacity", [key(0, 255), key(30, 120), key(60, 255)])]),
}


def layout_json(name):
    length, sprites, tracks = LAYOUTS[name]
    doc = {"root": {"type": "Node", "name": name[:-len(".csb")],
                    "children": [{"type": "Sprite", "name": n, "frame": f, "position": pos, "anchor": anchor}
                                 for n, f, pos, anchor in sprites]},
           "timeline": {"frameRate": 60, "length": length,
                        "animations": [{"name": "animation0", "start": 0, "end": length}],
                        "tracks": [{"node": n, "property": prop, "keyframes": keys} for n, prop, keys in tracks]}}
    return json.dumps(doc, indent=1, sort_keys=True) + "\n"
SHEET_SIZE = (1024, 1024)
SHEET_PADDING = 2


def pack_frames():
    """Shelf packing, tallest first; returns name -> (x, y, w, h)."""
    placed, height = shelf_pack(FRAMES, SHEET_SIZE[0], SHEET_PADDING)
    if height > SHEET_SIZE[1]:
        raise SystemExit("map picture sheet is too small")
    return placed


def sheet_png(placed):
    sw, sh = SHEET_SIZE
    return boxes_png(sw, sh, [(x, y, w, h, FRAMES[name][2]) for name, (x, y, w, h) in placed.items()])


# ---------------------------------------------------------------- map model

def num(v):
    """Plain decimal text: whole numbers without a point, others to 2 places."""
    if abs(v - round(v)) < 1e-9:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


class Obj:
    """A map object in game coordinates: (x, y) is the bottom-left corner."""

    def __init__(self, name, x, y, w=0, h=0, props=None, point=False):
        self.name, self.x, self.y, self.w, self.h = name, x, y, w, h
        self.props = props or {}
        self.point = point


class Group:
    def __init__(self, name, objects=None, props=None):
        self.name, self.objects, self.props = name, objects or [], props or {}


class Level:
    def __init__(self, chapter):
        self.chapter = chapter
        self.mission = MISSIONS[chapter]
        self.theme = THEMES[(chapter - 1) // 5]
        self.width_tiles = 110 + 5 * (chapter - 1)
        self.map_w = self.width_tiles * TILE
        self.look_ahead = 0 if self.mission in (1, 3) else 150
        self.rng = random.Random(7919 * chapter)
        self.groups = []
        self.dialog_keys = []
        self.waves = 0
        self.enemies = 0

    def group(self, name, objects=None, props=None):
        g = Group(name, objects, props)
        self.groups.append(g)
        return g


def kind_pool(chapter):
    pool = []
    for kind, (first, weight, slope) in KIND_MIX.items():
        if chapter >= first:
            pool.append((kind, max(0.5, weight + slope * (chapter - first))))
    return sorted(pool)


def pick_kind(rng, pool):
    total = sum(w for _, w in pool)
    r = rng.uniform(0, total)
    for kind, w in pool:
        r -= w
        if r <= 0:
            return kind
    return pool[-1][0]


def spawn_point(rng, kind, chapter):
    if kind in FLYING_KINDS:
        return round(rng.uniform(2.0, 4.0), 1)
    if rng.random() < 0.15 + 0.01 * chapter:
        return round(rng.uniform(-3.5, -2.5), 1)
    return round(rng.uniform(2.5, 4.5), 1)


def line_y(kind):
    return HERO_Y1 if kind in FLYING_KINDS else HERO_Y


def camera_centre(x, look_ahead, map_w):
    return min(max(x + look_ahead, HALF_W), map_w - HALF_W)


def build_ground(level):
    top = level.theme["top"]
    body = level.theme["body"]
    rng = random.Random(31 * level.chapter)
    gids = []
    for row in range(ROWS):
        for _ in range(level.width_tiles):
            if row < ROWS - 3:
                gids.append(0)
            elif row == ROWS - 3:
                gids.append(top)
            else:
                gids.append(body[0] if rng.random() < 0.85 else body[2])
    return gids


def build_static(level):
    w = level.map_w
    level.group("y", [Obj("y1", 0, GROUND_TOP, w, LINE_BAND), Obj("y2", 0, AIR_BOTTOM, w, LINE_BAND)])
    level.group("hero", [Obj("out", HERO_OUT_X, HERO_Y, point=True),
                         Obj("out1", HERO_OUT_X, HERO_Y, point=True),
                         Obj("out2", round(w / 2 / TILE) * TILE, HERO_Y, point=True)])
    level.group("Parallax", props={"pic": level.theme["far"]})
    walls = [Obj("wall_left", 0, 0, 16, MAP_H), Obj("wall_right", w - 16, 0, 16, MAP_H)]
    level.group("collide_people", [Obj("ground", 0, 0, w, GROUND_TOP)] + walls)
    # the floor stops the tank's lobbed shells on the ground
    level.group("collide_bullet", [Obj("floor", 0, 0, w, GROUND_TOP),
                                   Obj("wall_left", 0, 0, 16, MAP_H),
                                   Obj("wall_right", w - 16, 0, 16, MAP_H)])


def scatter(level, frames, start, step_range, y, rng):
    objs, x, n = [], start, 1
    while x < level.map_w - 200:
        frame = frames[rng.randrange(len(frames))]
        fw, fh, _ = FRAMES[frame]
        objs.append(Obj("build%d" % n, x, y, fw, fh, {"filename": frame}))
        n += 1
        x += fw + rng.randrange(*step_range)
    return objs


def build_decoration(level):
    rng = random.Random(101 * level.chapter)
    t = level.theme
    series = [("build_back", [(t["back"], 40, (120, 360))]
               + ([(t["back"], 260, (300, 600))] if level.chapter >= 6 else [])),
              ("build_mid", [(t["mid"], 120, (180, 420))]
               + ([(t["mid2"], 200, (260, 520))] if level.chapter >= 11 else [])),
              ("build_front", [(t["front"], 300, (420, 760))])]
    for prefix, rows in series:
        for i, (frames, start, steps) in enumerate(rows, 1):
            y = 4 if prefix == "build_front" else GROUND_TOP
            level.group("%s%d" % (prefix, i), scatter(level, frames, start, steps, y, rng))
    anims, x = [], 700
    while x < level.map_w - 300:
        name = t["anims"][len(anims) % len(t["anims"])]
        layer = 1 if len(anims) % 3 == 2 else 0
        anims.append(Obj("ani%d" % (len(anims) + 1), x, GROUND_TOP, 64, 128,
                         {"aniname": layout_path(name), "layer": str(layer)}))
        x += rng.randrange(900, 1500)
    level.group("animations", anims)


def entry(rng, level, index, kind, delay, at_x):
    return Obj("entry_time%d" % index, at_x, line_y(kind),
               props={"monster": MONSTERS[kind],
                      "point": num(0 if kind in BOSS_KINDS else spawn_point(rng, kind, level.chapter)),
                      "delay": num(delay)}, point=True)


def wave_delay(rng, chapter):
    return round(max(0.6, 2.0 - 0.05 * chapter + rng.uniform(-0.3, 0.3)), 1)


def build_areas(level):
    ch, rng, w = level.chapter, level.rng, level.map_w
    pool = kind_pool(ch)
    hold = level.mission == 3
    n_arenas = 2 + ch // 8
    first, last = FIRST_ARENA_X, w - LAST_ARENA_FROM_END
    spacing = (last - first) / (n_arenas - 1)
    assert spacing >= MIN_ARENA_SPACING, (ch, spacing)
    triggers = [int(round((first + i * spacing) / TILE)) * TILE for i in range(n_arenas)]
    waves_per_arena = 2 + (ch - 1) // 12 + (1 if hold else 0)
    per_wave = 3 + (ch - 1) // 6 + (1 if hold else 0)
    boss_kind = {5: 14, 6: 15}.get(level.mission, 14 if ch == 1 else None)

    singles, events, sights, cameras, extra = [], [], [], [], []

    def single(x, kind=None, props=None):
        kind = pick_kind(rng, pool) if kind is None else kind
        p = {"monster": MONSTERS[kind], "point": num(rng.randint(3, 5) if kind not in FLYING_KINDS else 3)}
        p.update(props or {})
        singles.append(Obj("single_enemy%d" % (len(singles) + 1), x, 0, TILE, MAP_H, p))
        level.enemies += 1

    # before the first arena
    if ch == 1:
        single(800, 0)
        single(1088, 0)
    else:
        for i in range(1 + (2 if level.mission == 2 else 0) + ch // 10):
            single(832 + 96 * i)

    for i, t in enumerate(triggers):
        final = i == n_arenas - 1
        name = "arena%d" % (i + 1)
        props = {"entryname": name + "_wave"}
        locked = final and level.mission in (1, 2, 3, 5, 6)
        is_boss = final and boss_kind is not None
        if locked:
            if ch in CAMERA_ON_WAVE_AREA:
                props["camera"] = name + "_view"
            else:
                props["lockscreen"] = "1"
            if ch in CAMERA_ON_SINGLE_AREA:
                single(t, props={"camera": name + "_view"})
        else:
            props["bindsight"] = name + "_sight"
            sights.append(Obj(name + "_sight", t - SIGHT_LEFT, GROUND_TOP, SIGHT_WIDTH, 300))
        props["collider"] = name + "_barrier"
        props["release"] = "1"
        extra.append(Group(name + "_barrier", [
            Obj("barrier1", t + BARRIER_LEFT[0], GROUND_TOP, BARRIER_LEFT[1], MAP_H - GROUND_TOP),
            Obj("barrier2", t + BARRIER_RIGHT[0], GROUND_TOP, BARRIER_RIGHT[1], MAP_H - GROUND_TOP)]))
        if final or i % 2 == 1:
            props["png"] = name + "_png"
            pics = [("sandbag.png", t - 230, GROUND_TOP), ("crater.png", t + 200, GROUND_TOP - 16),
                    ("sandbag.png", t + 660, GROUND_TOP)]
            if is_boss:
                pics.append(("warning_sign.png", t + 120, GROUND_TOP))
            extra.append(Group(name + "_png", [
                Obj("png%d" % (k + 1), x, y, FRAMES[f][0], FRAMES[f][1], {"filename": f})
                for k, (f, x, y) in enumerate(pics)]))
        if final or i % 3 == 2:
            props["ani"] = name + "_ani"
            anis = ["map_smoke.csb", "map_fire.csb"] + (["map_alarm.csb"] if is_boss else [])
            extra.append(Group(name + "_ani", [
                Obj("ani%d" % (k + 1), t + 180 + 160 * k, GROUND_TOP + 24, props={"aniname": layout_path(a)},
                    point=True)
                for k, a in enumerate(anis)]))
        if is_boss:
            props["boss"] = "1"
        # a view point for the closing pan (every map has one, only some pan):
        # where the boss walks in from, else the far side of the arena
        if final:
            centre = camera_centre(t, level.look_ahead, w)
            view_x = centre + 150 + 400 if is_boss else centre + 300
            cameras.append(Obj(name + "_view", int(view_x), 240, props={"delay": "1.5"}, point=True))
        events.append(Obj("event_enemy%d" % (len(events) + 1), t, 0, AREA_WIDTH, MAP_H, props))

        # the waves
        waves = []
        if is_boss:
            centre = camera_centre(t, level.look_ahead, w)
            boss_x = int(centre + 150)      # walks in from boss_x + 400, stops at boss_x + 100
            entries = [entry(rng, level, 1, boss_kind, 1.0, boss_x)]
            minions = 0 if ch == 1 else 1 + ch // 6
            for k in range(minions):
                kind = pick_kind(rng, pool)
                entries.append(entry(rng, level, k + 2, kind, wave_delay(rng, ch) + 1.0, t + 300))
            waves.append(entries)
            if level.mission != 1 and ch >= 15:
                # a second wave keeps the pressure up while the boss fights
                waves.append([entry(rng, level, k + 1, pick_kind(rng, pool), wave_delay(rng, ch), t + 300)
                              for k in range(2 + ch // 10)])
        else:
            count = waves_per_arena + (1 if final and level.mission in (1, 2) and ch >= 10 else 0)
            for wv in range(count):
                n = per_wave + (1 if wv == count - 1 and ch >= 6 else 0)
                kinds = [0] * n if ch == 1 else [pick_kind(rng, pool) for _ in range(n)]
                waves.append([entry(rng, level, k + 1, kind, 1.0 if k == 0 else wave_delay(rng, ch), t + 300 + 24 * k)
                              for k, kind in enumerate(kinds)])
        for wv, entries in enumerate(waves, 1):
            extra.append(Group("%s%d" % (props["entryname"], wv), entries))
            level.waves += 1
            level.enemies += len(entries)

        # singles inside the arena and in the corridor after it
        if level.mission == 2 or ch >= 8:
            single(t + 256)
        if not final:
            lo, hi = t + BARRIER_RIGHT[0] + BARRIER_RIGHT[1] + 8, triggers[i + 1] + BARRIER_LEFT[0] - 8 - TILE
            count = 2 if level.mission == 2 else 1
            for k in range(count):
                single(int((lo + (hi - lo) * (k + 1) / (count + 1)) // 2 * 2))

    level.group("single_enemy", sorted(singles, key=lambda o: o.x))
    for k, o in enumerate(level.groups[-1].objects, 1):
        o.name = "single_enemy%d" % k
    level.group("event_enemy", events)
    if ch == 1:
        # the fire lesson starts together with the first single enemy
        level.group("teach", [Obj("teach", 800, 0, AREA_WIDTH, MAP_H)])
    level.group("camera", cameras)
    level.group("sightarea", sights)
    level.groups.extend(extra)
    if level.mission == 4:
        level.group("missiontarget", [Obj("missiontarget", w - 320, 0, 200, MAP_H)])


def build_dialogs(level):
    lines = {"start": 4 if level.chapter == 1 else 3, "end": 2}
    if level.chapter == 1:
        lines.update({"try": 2, "try1": 2})
    objs = []
    for i, (name, n) in enumerate(lines.items()):
        props = {}
        for k in range(1, n + 1):
            key = "dialog_%d_%s_d%d" % (level.chapter, name, k)
            props["d%d" % k] = key
            level.dialog_keys.append(key)
        objs.append(Obj(name, 16 + 48 * i, 400, 32, 32, props))
    level.group("dialog", objs)


def make_level(chapter):
    level = Level(chapter)
    level.gids = build_ground(level)
    build_static(level)
    build_decoration(level)
    build_areas(level)
    build_dialogs(level)
    return level


# ---------------------------------------------------------------- TMX output

def encode_layer(gids, width, encoding):
    if encoding == "csv":
        rows = [",".join(str(g) for g in gids[r * width:(r + 1) * width]) for r in range(len(gids) // width)]
        return '<data encoding="csv">\n' + ",\n".join(rows) + "\n</data>"
    raw = struct.pack("<%dI" % len(gids), *gids)
    text = base64.b64encode(zlib.compress(raw, 9)).decode("ascii")
    return '<data encoding="base64" compression="zlib">\n   %s\n  </data>' % text


def props_xml(props, indent):
    if not props:
        return []
    out = [indent + "<properties>"]
    for k, v in props.items():
        out.append(indent + " <property name=%s value=%s/>" % (quoteattr(k), quoteattr(v)))
    out.append(indent + "</properties>")
    return out


def tmx_text(level):
    encoding = "csv" if level.chapter % 2 == 1 else "base64-zlib"
    next_id = 1
    body = []
    body.append(' <tileset firstgid="1" name="tiles" tilewidth="%d" tileheight="%d" tilecount="%d" columns="%d">'
                % (TILE, TILE, TILESET_COLUMNS * TILESET_ROWS, TILESET_COLUMNS))
    body.append('  <image source="tiles.png" width="%d" height="%d"/>'
                % (TILESET_COLUMNS * TILE, TILESET_ROWS * TILE))
    body.append(" </tileset>")
    body.append(' <layer id="1" name="ground" width="%d" height="%d">' % (level.width_tiles, ROWS))
    body.append("  " + encode_layer(level.gids, level.width_tiles, encoding))
    body.append(" </layer>")
    layer_id = 2
    for g in level.groups:
        body.append(' <objectgroup id="%d" name=%s>' % (layer_id, quoteattr(g.name)))
        layer_id += 1
        body.extend(props_xml(g.props, "  "))
        for o in g.objects:
            # TMX objects are placed from the map's top edge, y downwards
            y_top = MAP_H - o.y - o.h
            attrs = 'id="%d" name=%s x="%s" y="%s"' % (next_id, quoteattr(o.name), num(o.x), num(y_top))
            next_id += 1
            if not o.point:
                attrs += ' width="%s" height="%s"' % (num(o.w), num(o.h))
            inner = props_xml(o.props, "   ") + (["   <point/>"] if o.point else [])
            if inner:
                body.append("  <object %s>" % attrs)
                body.extend(inner)
                body.append("  </object>")
            else:
                body.append("  <object %s/>" % attrs)
        body.append(" </objectgroup>")
    head = ['<?xml version="1.0" encoding="UTF-8"?>',
            '<map version="1.10" orientation="orthogonal" renderorder="right-down" width="%d" height="%d" '
            'tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="%d" nextobjectid="%d">'
            % (level.width_tiles, ROWS, TILE, TILE, layer_id, next_id)]
    return "\n".join(head + body + ["</map>", ""])


# ---------------------------------------------------------------- reading back

def need(cond, msg):
    if not cond:
        raise Fail(msg)


def parse_tmx(path):
    """Reads a map the way the game's loader sees it: object positions from
    the bottom-left corner, object values merged with name/x/y/width/height."""
    root = ET.parse(path).getroot()
    need(root.tag == "map" and root.get("orientation") == "orthogonal", "not an orthogonal map")
    m = {"w": int(root.get("width")), "h": int(root.get("height")),
         "tw": int(root.get("tilewidth")), "th": int(root.get("tileheight")),
         "layers": {}, "groups": [], "tilesets": []}
    height_pts = m["h"] * m["th"]
    ids = set()
    for el in root:
        if el.tag == "tileset":
            img = el.find("image")
            m["tilesets"].append({"firstgid": int(el.get("firstgid")), "source": img.get("source"),
                                  "iw": int(img.get("width")), "ih": int(img.get("height")),
                                  "count": int(el.get("tilecount")), "tw": int(el.get("tilewidth"))})
        elif el.tag == "layer":
            m["layers"][el.get("name")] = decode_layer(el.find("data"), int(el.get("width")) * int(el.get("height")))
        elif el.tag == "objectgroup":
            g = {"name": el.get("name"), "props": read_props(el), "objects": []}
            for o in el.findall("object"):
                need(o.get("id") not in ids, "object id %s used twice" % o.get("id"))
                ids.add(o.get("id"))
                w, h = float(o.get("width", 0)), float(o.get("height", 0))
                x, y_top = float(o.get("x")), float(o.get("y"))
                values = read_props(o)
                values.update({"name": o.get("name", ""), "x": x, "y": height_pts - y_top - h,
                               "width": w, "height": h})
                g["objects"].append(values)
            m["groups"].append(g)
    need(max(int(i) for i in ids) < int(root.get("nextobjectid")), "nextobjectid too small")
    return m


def read_props(el):
    p = el.find("properties")
    return {} if p is None else {q.get("name"): q.get("value") for q in p.findall("property")}


def decode_layer(data, count):
    enc, comp = data.get("encoding"), data.get("compression")
    if enc == "csv":
        gids = [int(v) for v in data.text.replace("\n", "").split(",")]
    elif enc == "base64":
        raw = base64.b64decode(data.text.strip())
        if comp == "zlib":
            raw = zlib.decompress(raw)
        elif comp is not None:
            raise Fail("unexpected compression %s" % comp)
        gids = list(struct.unpack("<%dI" % (len(raw) // 4), raw))
    else:
        raise Fail("unexpected encoding %s" % enc)
    need(len(gids) == count, "layer holds %d tiles, expected %d" % (len(gids), count))
    return gids


def numbered(groups_by_name, prefix):
    """Names prefix1, prefix2, ... while present; also fails on a gap."""
    found, n = [], 1
    while prefix + str(n) in groups_by_name:
        found.append(prefix + str(n))
        n += 1
    pattern = re.compile(re.escape(prefix) + r"(\d+)$")
    for name in groups_by_name:
        mm = pattern.match(name)
        need(not mm or int(mm.group(1)) < n, "%s follows a gap in the %s numbering" % (name, prefix))
    return found


def is_number(text):
    return text is not None and re.fullmatch(r"-?\d+(\.\d+)?", text) is not None


def bare_name(text):
    return (text and not text.startswith("/") and "\\" not in text and ":" not in text
            and ".." not in text.split("/") and "/" not in text)


def layout_name(text):
    """A map animation's layout: "map/<bare name>.csb"."""
    return (text is not None and text.startswith(LAYOUT_DIR) and bare_name(text[len(LAYOUT_DIR):])
            and text.endswith(".csb"))


def check_layout(out_dir, path, frames):
    """The layout file the way the engine's layout reader and the map's looping play take it."""
    with open(os.path.join(out_dir, path[len(LAYOUT_DIR):]), encoding="utf-8") as f:
        doc = json.load(f)
    root = doc["root"]
    need(root.get("type") == "Node", "%s: root is no Node" % path)
    names = set()
    for child in root.get("children", []):
        need(child.get("type") == "Sprite" and child.get("frame") in frames, "%s: sprite %r" % (path, child))
        names.add(child["name"])
    tl = doc["timeline"]
    length = tl["length"]
    need(0 < length <= 1000000 and tl.get("frameRate", 60) > 0, "%s: timeline length" % path)
    need({"name": "animation0", "start": 0, "end": length} in tl["animations"], "%s: animation0" % path)
    for track in tl["tracks"]:
        need(track["node"] in names, "%s: track of a missing node %r" % (path, track["node"]))
        need(track["property"] in ("position", "scale", "rotation", "visible", "opacity"), "%s: property" % path)
        keys = track["keyframes"]
        need(all(0 <= k["frame"] <= length for k in keys), "%s: keyframe out of the timeline" % path)
        need(len({k["frame"] for k in keys}) == len(keys), "%s: two keyframes at one frame" % path)


def holds(rect, x, y):
    return rect["x"] <= x <= rect["x"] + rect["width"] and rect["y"] <= y <= rect["y"] + rect["height"]


def check_level(chapter, path, out_dir, frames, expected_gids=None, expected_keys=None):
    m = parse_tmx(path)
    mission = MISSIONS[chapter]
    la = 0 if mission in (1, 3) else 150
    map_w, map_h = m["w"] * m["tw"], m["h"] * m["th"]
    need((m["tw"], m["th"], m["h"]) == (TILE, TILE, ROWS), "tile size or height")
    need(100 <= m["w"] <= 250, "width %d tiles" % m["w"])
    for ts in m["tilesets"]:
        need(bare_name(ts["source"]), "tileset image %r" % ts["source"])
        with open(os.path.join(out_dir, ts["source"]), "rb") as f:
            need(read_png_size(f.read()) == (ts["iw"], ts["ih"]), "tileset image size")
    ground = m["layers"].get("ground")
    need(ground is not None, "no ground layer")
    if expected_gids is not None:
        need(ground == expected_gids, "ground layer does not round-trip")
    max_gid = sum(ts["count"] for ts in m["tilesets"])
    need(all(0 <= g <= max_gid for g in ground), "gid out of range")

    groups = {}
    for g in m["groups"]:
        need(g["name"] not in groups, "group %s twice" % g["name"])
        groups[g["name"]] = g

    def obj(group, name):
        need(group in groups, "no group %s" % group)
        hits = [o for o in groups[group]["objects"] if o["name"] == name]
        need(len(hits) == 1, "group %s: object %s found %d times" % (group, name, len(hits)))
        return hits[0]

    for req in ("y", "hero", "Parallax", "collide_people", "collide_bullet", "animations",
                "single_enemy", "event_enemy", "dialog", "camera", "sightarea"):
        need(req in groups, "no group %s" % req)

    # move lines and hero entry
    y1, y2 = obj("y", "y1"), obj("y", "y2")
    hero_y, hero_y1 = y1["y"] + y1["height"] / 2, y2["y"] + y2["height"] / 2
    need(GROUND_TOP <= hero_y < hero_y1 < map_h - 40, "move lines")
    out = obj("hero", "out")
    numbered({o["name"]: o for o in groups["hero"]["objects"]}, "out")
    start_x = out["x"] - INTRO_DRIVE
    need(HERO_X_MARGIN < start_x, "hero starts outside the map")
    for look in (0, 150):
        sx = out["x"] - (camera_centre(out["x"], look, map_w) - HALF_W)
        need(SCREEN_BAND[0] < sx < SCREEN_BAND[1], "hero entry off the screen band")

    pic = groups["Parallax"]["props"].get("pic")
    need(bare_name(pic), "Parallax pic %r" % pic)
    with open(os.path.join(out_dir, pic), "rb") as f:
        read_png_size(f.read())

    people = groups["collide_people"]["objects"]
    need(not any(holds(r, x, hero_y) for r in people for x in range(int(out["x"]), map_w - 100, 16)),
         "a static people collider blocks the ground line")
    floor = [r for r in groups["collide_bullet"]["objects"]
             if r["x"] <= 0 and r["x"] + r["width"] >= map_w and r["y"] <= 0 and 0 < r["y"] + r["height"] <= hero_y]
    need(floor, "no bullet floor under the ground line")

    # decoration
    for prefix in ("build_front", "build_mid", "build_back"):
        series = numbered(groups, prefix)
        need(series, "no %s1" % prefix)
        for gname in series:
            objs = {o["name"]: o for o in groups[gname]["objects"]}
            need(len(numbered(objs, "build")) == len(objs), "%s objects not numbered 1..n" % gname)
            for o in objs.values():
                need(o.get("filename") in frames, "%s: unknown frame %r" % (gname, o.get("filename")))
    anim_names = set()
    for o in groups["animations"]["objects"]:
        need(layout_name(o.get("aniname")), "aniname %r" % o.get("aniname"))
        need(is_number(o.get("layer")), "animation layer %r" % o.get("layer"))
        anim_names.add(o["aniname"])

    # trigger areas
    def check_monster(name):
        need(name in MONSTERS, "unknown monster %r" % name)
        return MONSTERS.index(name)

    areas = sorted(groups["single_enemy"]["objects"] + groups["event_enemy"]["objects"], key=lambda o: o["x"])
    for a in areas:
        need(holds(a, a["x"] + 1, hero_y), "area %s misses the ground line" % a["name"])
        need(a["x"] > out["x"] + 64, "area %s fires at the hero's entry" % a["name"])
    lock_x = [a["x"] for a in areas if "camera" in a or "lockscreen" in a]
    if lock_x:
        # the screen lock stays until the hero's skill ends: only the last stretch may lock
        need(mission != 4, "a reach map must not lock the screen")
        need(all(a["x"] <= min(lock_x) or "entryname" not in a for a in areas) and
             max(a["x"] for a in groups["event_enemy"]["objects"]) == min(lock_x),
             "only the last wave area may lock the screen")

    for a in groups["single_enemy"]["objects"]:
        kind = check_monster(a.get("monster"))
        need(is_number(a.get("point")), "single point %r" % a.get("point"))
        x = camera_centre(a["x"], la, map_w) + int(float(a["point"])) * SPAWN_STEP
        need(16 < x < map_w - 16, "single enemy %s spawns off the map" % a["name"])
        need(kind not in BOSS_KINDS, "a boss in a single-enemy area")
        if "camera" in a:
            obj("camera", a["camera"])

    waves = enemies = 0
    bosses = set()
    entrynames = set()
    for a in groups["event_enemy"]["objects"]:
        en = a.get("entryname")
        need(en and en not in entrynames, "entryname %r" % en)
        entrynames.add(en)
        t = a["x"]
        for key in ("png", "ani", "collider", "bindsight", "camera"):
            if key in a:
                need(bare_name(a[key]), "%s value %r" % (key, a[key]))
        if "bindsight" in a:
            need("collider" in a and "release" in a, "a bound sight must be released")
            s = obj("sightarea", a["bindsight"])
            mids = (s["x"] + HALF_W, s["x"] + s["width"] - HALF_W)
            need(s["x"] >= 0 and s["x"] + s["width"] <= map_w and s["width"] >= WIN_W, "sight rect")
        else:
            need("camera" in a or "lockscreen" in a, "wave area %s neither bound nor locked" % en)
            c = camera_centre(t, la, map_w)
            mids = (c, c)
        if "camera" in a:
            cam = obj("camera", a["camera"])
            need(is_number(cam.get("delay")), "camera delay")
        if "collider" in a:
            need("release" in a, "collider %s is never removed" % a["collider"])
            need(a["collider"] in groups, "no collider group %s" % a["collider"])
            for r in groups[a["collider"]]["objects"]:
                need(not holds(r, t, hero_y), "barrier holds the hero")
        if "png" in a:
            need(a["png"] in groups, "no png group")
            for o in groups[a["png"]]["objects"]:
                need(o.get("filename") in frames, "png frame %r" % o.get("filename"))
        if "ani" in a:
            need(a["ani"] in groups, "no ani group")
            for o in groups[a["ani"]]["objects"]:
                need(layout_name(o.get("aniname")), "ani %r" % o.get("aniname"))
                anim_names.add(o["aniname"])
        series = numbered(groups, en)
        need(series, "no waves for %s" % en)
        area_kinds = set()
        for gname in series:
            objs = {o["name"]: o for o in groups[gname]["objects"]}
            need(set(objs) == {"entry_time%d" % i for i in range(1, len(objs) + 1)},
                 "%s: objects not entry_time1..%d" % (gname, len(objs)))
            for e in objs.values():
                kind = check_monster(e.get("monster"))
                area_kinds.add(kind)
                need(is_number(e.get("point")) and is_number(e.get("delay")), "%s: point/delay" % gname)
                need(float(e["delay"]) >= 0, "negative delay")
                if kind in BOSS_KINDS:
                    need("boss" in a, "boss outside a boss area")
                    need(e["x"] + 400 < map_w - 16, "boss walks in from beyond the map")
                    for mid in mids:
                        stop_screen = e["x"] + 100 - (mid - HALF_W)
                        need(0 < stop_screen < WIN_W - 50, "boss stops off screen")
                else:
                    for mid in mids:
                        x = mid + float(e["point"]) * SPAWN_STEP
                        need(16 < x < map_w - 16, "%s spawns off the map" % gname)
                enemies += 1
            waves += 1
        if "boss" in a:
            need(area_kinds & BOSS_KINDS, "boss area without a boss")
            bosses |= area_kinds & BOSS_KINDS
    enemies += len(groups["single_enemy"]["objects"])

    # chapter mission
    if mission == 4:
        target = obj("missiontarget", "missiontarget")
        need(any(holds(target, x, hero_y) for x in range(int(out["x"]), map_w - 100 - HERO_X_MARGIN)),
             "target out of the hero's reach")
    else:
        need("missiontarget" not in groups, "missiontarget on a map of mission %d" % mission)
    if mission == 5:
        need(14 in bosses, "no boss_0")
    if mission == 6:
        need(15 in bosses, "no boss_2")
    if chapter == 1:
        teach = obj("teach", "teach")
        need(holds(teach, teach["x"] + 1, hero_y), "teach area misses the line")
        need(14 in bosses, "chapter 1 lacks the boss trial")
    else:
        need("teach" not in groups, "fire lesson outside chapter 1")

    # dialogues
    keys = []
    wanted = ["start", "end"] + (["try", "try1"] if chapter == 1 else [])
    for name in wanted:
        d = obj("dialog", name)
        lines = [d["d%d" % i] for i in range(1, 50) if "d%d" % i in d]
        need(lines and len(lines) == len([k for k in d if re.fullmatch(r"d\d+", k)]), "dialog %s lines" % name)
        keys.extend(lines)
    if expected_keys is not None:
        need(set(keys) <= expected_keys, "dialog keys missing from dialog_keys.txt")

    # every number the readers parse
    for g in m["groups"]:
        for o in g["objects"]:
            for k in ("point", "delay", "layer"):
                if k in o:
                    need(is_number(o[k]), "%s.%s %r is not a plain number" % (g["name"], k, o[k]))
            for k in ("pic", "filename", "png", "ani"):
                if k in o:
                    need(bare_name(o[k]), "%s.%s %r is not a bare name" % (g["name"], k, o[k]))
            if "aniname" in o:
                need(layout_name(o["aniname"]), "%s.aniname %r is not a map layout" % (g["name"], o["aniname"]))
    return {"waves": waves, "enemies": enemies, "width": m["w"], "anims": anim_names, "keys": keys,
            "pic": pic}


def check_all(out_dir, levels=None):
    with open(os.path.join(out_dir, "mapPic.plist"), "rb") as f:
        sheet = plistlib.load(f)
    meta = sheet["metadata"]
    need(meta["format"] == 2 and meta["textureFileName"] == "mapPic.png", "sheet metadata")
    with open(os.path.join(out_dir, "mapPic.png"), "rb") as f:
        tw, th = read_png_size(f.read())
    need(meta["size"] == "{%d,%d}" % (tw, th), "sheet size")
    rects = []
    for name, fr in sheet["frames"].items():
        x, y, w, h = map(int, re.findall(r"-?\d+", fr["frame"]))
        need(0 <= x and 0 <= y and x + w <= tw and y + h <= th, "frame %s outside the texture" % name)
        need(fr["sourceSize"] == "{%d,%d}" % (w, h) and fr["rotated"] is False and fr["offset"] == "{0,0}",
             "frame %s fields" % name)
        for (ox, oy, ow, oh) in rects:
            need(x + w <= ox or ox + ow <= x or y + h <= oy or oy + oh <= y, "frame %s overlaps" % name)
        rects.append((x, y, w, h))
    with open(os.path.join(out_dir, "skyBG.png"), "rb") as f:
        need(read_png_size(f.read()) == SKY_SIZE, "sky size")
    key_file = os.path.join(out_dir, "dialog_keys.txt")
    with open(key_file, encoding="utf-8") as f:
        listed = [line.strip() for line in f if line.strip()]
    need(len(listed) == len(set(listed)), "dialog_keys.txt repeats a key")
    results = {}
    for ch in CHAPTERS:
        path = os.path.join(out_dir, "level%d.tmx" % ch)
        lv = levels[ch] if levels else None
        try:
            results[ch] = check_level(ch, path, out_dir, sheet["frames"],
                                      lv.gids if lv else None, set(listed))
        except (Fail, ET.ParseError, KeyError, ValueError, OSError) as e:
            raise SystemExit("%s: %s" % (path, e))
    layouts = set().union(*(r["anims"] for r in results.values()))
    need(layouts == {layout_path(n) for n in LAYOUTS}, "the maps use other layouts than the generator writes")
    for path in sorted(layouts):
        check_layout(out_dir, path, sheet["frames"])
    used = [k for ch in CHAPTERS for k in results[ch]["keys"]]
    need(sorted(used) == sorted(listed), "dialog_keys.txt differs from the keys the maps use")
    return results


# ---------------------------------------------------------------- main

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(here, "..", "Resources", "map"))
    ap.add_argument("--check", action="store_true", help="only check the files already written")
    args = ap.parse_args()
    out_dir = os.path.normpath(args.out)
    levels = None
    if not args.check:
        os.makedirs(out_dir, exist_ok=True)
        placed = pack_frames()
        write(os.path.join(out_dir, "mapPic.png"), sheet_png(placed))
        write(os.path.join(out_dir, "mapPic.plist"), sheet_plist(placed, "mapPic.png", SHEET_SIZE))
        write(os.path.join(out_dir, "tiles.png"), tileset_png())
        write(os.path.join(out_dir, "skyBG.png"), sky_png())
        for theme in THEMES:
            write(os.path.join(out_dir, theme["far"]), far_png(theme))
        for name in sorted(LAYOUTS):
            write(os.path.join(out_dir, name), layout_json(name))
        levels, keys = {}, []
        for ch in CHAPTERS:
            levels[ch] = make_level(ch)
            write(os.path.join(out_dir, "level%d.tmx" % ch), tmx_text(levels[ch]))
            keys.extend(levels[ch].dialog_keys)
        write(os.path.join(out_dir, "dialog_keys.txt"), "\n".join(keys) + "\n")
    try:
        results = check_all(out_dir, levels)
    except Fail as e:
        raise SystemExit(str(e))
    print("chapter mission width waves enemies parallax")
    for ch in CHAPTERS:
        r = results[ch]
        print("%7d %7d %5d %5d %7d %s" % (ch, MISSIONS[ch], r["width"], r["waves"], r["enemies"], r["pic"]))
    print("layouts:", " ".join(sorted(set().union(*(r["anims"] for r in results.values())))))
    print("all %d maps check out" % len(results))


if __name__ == "__main__":
    sys.exit(main())
