#!/usr/bin/env python3
"""Generates the wingman's aircraft and the pick-ups' content under Resources/.

Writes:
    skeleton/<key>.json, .atlas, .png   the five aircraft of the second bear, skeleton JSON (3.x)
    UI/game_coin.csb, .png              the spinning coin of a coin pick-up (looping timeline)
    animation/cyhh.csb, daodan.csb, baozha.csb (+ .png)   the map effects of the map readers

Everything is deterministic, so running it again gives the same bytes. After writing, every file
is read back and checked the way the game reads it; `--check` runs only the checks.

The picture, packing and checking helpers come from contentlib.py, next to this file.

Standard library only.  Usage: python3 tools/gen_wing_content.py [--check] [--out DIR]
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import (atlas_text, box_vertices, boxes_png, check,  # noqa: E402
                        check_bone_parents, check_event_cues, check_hit_boxes,
                        check_skeleton_sheet, r2, run, shade, shelf_pack, write)

# ---------------------------------------------------------------- aircraft
#
# Skeleton space: origin under the aircraft's belly on its flying line, y up, facing right.
# Slots "green" (body hit box), "red" (reach in front, unused by the wingman's logic) and
# "shoot" (a 4 x 4 box whose lower-left corner is the muzzle, at the nose gun) carry bounding
# boxes. The propeller or the engine glow turns while it flies.
#
# Rate of fire: every non-sound event of "stand_attack" fires one shot while the wingman fires,
# so the loop length and the shot times below set each aircraft's cadence. It rises with the
# aircraft, as its damage does.

SOUND_GUN = "zhanche_gun.mp3"

AIRCRAFT = {
    # key: body size, colour, nose gun (x, y) on the body bone, attack loop (s), shot times
    "vb_feiji": {
        "body": (110, 40), "colour": (200, 160, 90), "gun": (56, 4),
        "green": (-55, 0, 110, 60), "red": (30, 0, 90, 60),
        "loop": 0.5, "shots": [0.1],
    },
    "vb_zhandouji": {
        "body": (120, 38), "colour": (120, 150, 190), "gun": (62, 2),
        "green": (-60, 0, 120, 58), "red": (35, 0, 100, 58),
        "loop": 0.45, "shots": [0.08, 0.3],
    },
    "vb_zhenchaji": {
        "body": (130, 42), "colour": (110, 170, 110), "gun": (66, 4),
        "green": (-65, 0, 130, 62), "red": (35, 0, 100, 62),
        "loop": 0.4, "shots": [0.08, 0.28],
    },
    "vb_xinji": {
        "body": (136, 44), "colour": (210, 110, 150), "gun": (70, 4),
        "green": (-68, 0, 136, 64), "red": (40, 0, 110, 64),
        "loop": 0.42, "shots": [0.06, 0.2, 0.34],
    },
    "vb_weilai": {
        "body": (150, 46), "colour": (170, 120, 230), "gun": (76, 4),
        "green": (-75, 0, 150, 68), "red": (40, 0, 120, 68),
        "loop": 0.36, "shots": [0.05, 0.17, 0.29],
    },
}
AIRCRAFT_KEYS = ["vb_feiji", "vb_zhandouji", "vb_zhenchaji", "vb_xinji", "vb_weilai"]

# What the wingman plays: looped "idle", "walk_forward", "walk_back", "stand_attack",
# "walk_forward_attack", "walk_back_attack"; once "wait", "appear", "hurt".
ANIMATIONS = ["idle", "wait", "appear", "hurt", "stand_attack", "walk_forward_attack",
              "walk_back", "walk_back_attack", "walk_forward"]
ATTACKS = ["stand_attack", "walk_forward_attack", "walk_back_attack"]

BODY_Y = 24  # the body bone's height over the origin


def aircraft_skeleton(key):
    a = AIRCRAFT[key]
    bw, bh = a["body"]
    gx, gy = a["gun"]
    bones = [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": BODY_Y, "length": bw / 2},
        {"name": "wing", "parent": "body", "x": -8, "y": 2},
        {"name": "prop", "parent": "body", "x": bw / 2 + 2, "y": 0},
        {"name": "gun", "parent": "body", "x": gx - 20, "y": gy - 6, "length": 20},
    ]
    slots = [
        {"name": "wing", "bone": "wing", "attachment": "wing"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "prop", "bone": "prop", "attachment": "prop"},
        {"name": "green", "bone": "root", "attachment": "green"},
        {"name": "red", "bone": "root", "attachment": "red"},
        {"name": "shoot", "bone": "gun", "attachment": "shoot"},
    ]
    skin = {
        "wing": {"wing": {"width": int(bw * 0.5), "height": 12}},
        "body": {"body": {"width": bw, "height": bh}},
        "prop": {"prop": {"width": 6, "height": 30}},
        "green": {"green": {"type": "boundingbox", "vertexCount": 4,
                            "vertices": box_vertices(*a["green"])}},
        "red": {"red": {"type": "boundingbox", "vertexCount": 4,
                        "vertices": box_vertices(*a["red"])}},
        # The muzzle: the box's lower-left corner at the gun bone's end.
        "shoot": {"shoot": {"type": "boundingbox", "vertexCount": 4,
                            "vertices": box_vertices(20, -2, 4, 4)}},
    }
    events = {"shoot": {}, SOUND_GUN: {}}

    def spin(length):
        return {"prop": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": r2(length / 2), "x": 1, "y": 0.2},
                                   {"time": r2(length), "x": 1, "y": 1}]}}

    def hover(length, height, tilt=0):
        keys = [{"time": 0, "x": 0, "y": 0}, {"time": r2(length / 2), "x": 0, "y": height},
                {"time": r2(length), "x": 0, "y": 0}]
        body = {"translate": keys}
        if tilt:
            body["rotate"] = [{"time": 0, "angle": tilt}, {"time": r2(length), "angle": tilt}]
        return body

    def recoil(length, times):
        keys, last = [{"time": 0, "x": 0, "y": 0}], 0.0
        for t in times:
            for k in ({"time": r2(t), "x": -3, "y": 0}, {"time": r2(min(length, t + 0.05)), "x": 0, "y": 0}):
                if k["time"] > last:
                    keys.append(k)
                    last = k["time"]
        if length > last:
            keys.append({"time": r2(length), "x": 0, "y": 0})
        return keys

    def anim(length, tilt=0, shots=None):
        bones = spin(length)
        bones["body"] = hover(length, 3, tilt)
        out = {"bones": bones}
        if shots:
            bones["gun"] = {"translate": recoil(length, shots)}
            evs = [{"time": 0.01, "name": SOUND_GUN}] + [{"time": r2(t), "name": "shoot"} for t in shots]
            out["events"] = sorted(evs, key=lambda e: e["time"])
        return out

    loop = a["loop"]
    animations = {
        "idle": anim(1.0),
        "walk_forward": anim(0.6, tilt=-4),
        "walk_back": anim(0.6, tilt=4),
        "stand_attack": anim(loop, shots=a["shots"]),
        "walk_forward_attack": anim(loop, tilt=-4, shots=a["shots"]),
        "walk_back_attack": anim(loop, tilt=4, shots=a["shots"]),
        # Waiting: the aircraft dips once and holds still.
        "wait": {"bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.4, "x": 0, "y": -6}]}}},
        "hurt": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.1, "angle": 8},
                                                {"time": 0.25, "angle": -4}, {"time": 0.4, "angle": 0}]}}},
        "appear": {"bones": {"root": {"scale": [{"time": 0, "x": 0.2, "y": 0.2},
                                                 {"time": 0.5, "x": 1, "y": 1}]}}},
    }
    return {
        "skeleton": {"hash": "tornvale-" + key, "spine": "3.6.53", "width": bw + 20,
                     "height": bh + 40, "images": "./images/"},
        "bones": bones,
        "slots": slots,
        "skins": {"default": skin},
        "events": events,
        "animations": animations,
    }


def aircraft_atlas(key):
    bw, bh = AIRCRAFT[key]["body"]
    sizes = {"body": (bw, bh), "wing": (int(bw * 0.5), 12), "prop": (6, 30)}
    placed, sheet_h = shelf_pack(sizes, 256)
    return atlas_text(key, placed, 256, sheet_h), placed, sheet_h


def aircraft_png(key, placed, sheet_h):
    rgb = AIRCRAFT[key]["colour"]
    colours = {"body": rgb, "wing": shade(rgb, 0.75), "prop": (60, 60, 70)}
    return boxes_png(256, sheet_h, [(x, y, w, h, colours[n]) for n, (x, y, w, h) in placed.items()])


# ---------------------------------------------------------------- layouts (".csb")
#
# Our JSON layout format (engine/ui/LAYOUT_FORMAT.md), frame rate 60.

COIN_SIZE = 28
COIN_SPIN = 24  # frames of one turn of the coin


def coin_layout():
    """The coin turns about its vertical axis: its x scale goes to a sliver and back."""
    return {
        "root": {"type": "Node", "name": "game_coin", "children": [
            {"type": "Sprite", "name": "coin", "file": "UI/game_coin.png", "anchor": [0.5, 0.5],
             "position": [0, COIN_SIZE / 2]}]},
        "timeline": {
            "frameRate": 60,
            "length": COIN_SPIN,
            "animations": [{"name": "spin", "start": 0, "end": COIN_SPIN}],
            "tracks": [{"node": "coin", "property": "scale", "keyframes": [
                {"frame": 0, "value": [1, 1]}, {"frame": COIN_SPIN // 2, "value": [0.1, 1]},
                {"frame": COIN_SPIN, "value": [1, 1]}]}],
        },
    }


# name: last frame, picture (w, h, colour), events (frame, name); every effect but the rescue
# marker ends with "remove" on its picture, which takes the whole effect away.
EFFECTS = {
    # the rescue point's marker: a still arrow (the map shows it without playing anything)
    "cyhh": (0, (32, 40, (90, 220, 120)), []),
    # a missile strike: it falls for 40 frames, bursts and is gone at frame 60
    "daodan": (60, (24, 60, (200, 200, 210)), [(1, "shoot_yumi.mp3"), (40, "zhanche_gun.mp3"), (60, "remove")]),
    # an explosion, frames 0 to 27
    "baozha": (27, (96, 96, (250, 140, 40)), [(1, "zhanche_gun.mp3"), (27, "remove")]),
}


def effect_layout(name):
    last, (w, h, _), events = EFFECTS[name]
    root = {"type": "Node", "name": name, "children": [
        {"type": "Sprite", "name": "look", "file": "animation/%s.png" % name, "anchor": [0.5, 0.5]}]}
    if name == "cyhh":
        return {"root": root}
    if name == "daodan":
        tracks = [{"node": "look", "property": "position", "keyframes": [
            {"frame": 0, "value": [0, 480]}, {"frame": 40, "value": [0, 0], "tween": False}]},
            {"node": "look", "property": "scale", "keyframes": [
                {"frame": 40, "value": 1}, {"frame": last, "value": 3}]},
            {"node": "look", "property": "opacity", "keyframes": [
                {"frame": 40, "value": 255}, {"frame": last, "value": 0}]}]
    else:
        tracks = [{"node": "look", "property": "scale", "keyframes": [
            {"frame": 0, "value": 0.3}, {"frame": last, "value": 1.6}]},
            {"node": "look", "property": "opacity", "keyframes": [
                {"frame": 0, "value": 255}, {"frame": last, "value": 0}]}]
    return {
        "root": root,
        "timeline": {
            "frameRate": 60,
            "length": last,
            "animations": [{"name": "animation0", "start": 0, "end": last}],
            "events": [{"frame": f, "name": n, "node": "look"} for f, n in events],
            "tracks": tracks,
        },
    }


def layout_text(doc):
    return json.dumps(doc, indent=1) + "\n"


# ---------------------------------------------------------------- checks


def check_aircraft(out, key):
    with open(os.path.join(out, "skeleton", key + ".json")) as f:
        doc = json.load(f)
    check_hit_boxes(doc, key)
    check_bone_parents(doc, key)
    anims = doc["animations"]
    for name in ANIMATIONS:
        check(name in anims, "%s has animation %s" % (key, name))
    for name, a in anims.items():
        check_event_cues(doc, key, name, a)
    for name in ATTACKS:
        shots = [e for e in anims[name].get("events", []) if ".mp3" not in e["name"]]
        check(len(shots) == len(AIRCRAFT[key]["shots"]), "%s/%s fires its shots" % (key, name))
    check_skeleton_sheet(out, key, ("body", "wing", "prop"))


def check_layout(out, path, loops):
    with open(os.path.join(out, path)) as f:
        doc = json.load(f)
    for child in doc["root"]["children"]:
        check(os.path.exists(os.path.join(out, child["file"])), "picture of " + path)
    if path.endswith("cyhh.csb"):
        return
    timeline = doc["timeline"]
    check(timeline["length"] > 0, path + " has frames to play")
    names = [e["name"] for e in timeline.get("events", [])]
    if not loops:
        check(names and names[-1] == "remove", path + " ends by removing itself")
        check(all(e["node"] for e in timeline["events"]), path + " events sit below the root")
    for n in names:
        check(n == "remove" or (n.endswith(".mp3") and "/" not in n), path + " events: remove or a bare sound")


def check_all(out):
    for key in AIRCRAFT_KEYS:
        check_aircraft(out, key)
    check_layout(out, "UI/game_coin.csb", True)
    for name in EFFECTS:
        check_layout(out, "animation/%s.csb" % name, name == "cyhh")


def generate(out):
    for key in AIRCRAFT_KEYS:
        write(os.path.join(out, "skeleton", key + ".json"), json.dumps(aircraft_skeleton(key), indent=1) + "\n")
        atlas, placed, sheet_h = aircraft_atlas(key)
        write(os.path.join(out, "skeleton", key + ".atlas"), atlas)
        write(os.path.join(out, "skeleton", key + ".png"), aircraft_png(key, placed, sheet_h))
    write(os.path.join(out, "UI", "game_coin.csb"), layout_text(coin_layout()))
    write(os.path.join(out, "UI", "game_coin.png"),
          boxes_png(COIN_SIZE, COIN_SIZE, [(0, 0, COIN_SIZE, COIN_SIZE, (245, 200, 50))]))
    for name, (_, (w, h, rgb), _) in EFFECTS.items():
        write(os.path.join(out, "animation", name + ".csb"), layout_text(effect_layout(name)))
        write(os.path.join(out, "animation", name + ".png"), boxes_png(w, h, [(0, 0, w, h, rgb)]))


def main():
    run(generate, check_all, "wing content checks out: %d aircraft, %d layouts" % (len(AIRCRAFT_KEYS), 1 + len(EFFECTS)))


if __name__ == "__main__":
    sys.exit(main())
