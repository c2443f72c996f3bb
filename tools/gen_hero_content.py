#!/usr/bin/env python3
"""Generates the player's vehicles and the shots' content under Resources/.

Writes:
    skeleton/<key>.json, .atlas, .png   the five ground vehicles, skeleton JSON (3.x form)
    pic/picInGameBlood.plist, .png      the in-level sheet (HP bars, coin icon, effects, pick-ups)
    particle/*.plist, *.png             the particles the shots and the hero use
    extension/hurt_qn.png, hurt_vb.png, shuzi_jinqian_11x19.png   digit strips
    bullets/*.csb, alive.csb, chuchang.csb   layouts with timelines (engine/ui/LAYOUT_FORMAT.md)

Everything is deterministic, so running it again gives the same bytes. After writing, every file
is read back and checked the way the game reads it; `--check` runs only the checks.

The picture, packing and checking helpers come from contentlib.py, next to this file.

Standard library only.  Usage: python3 tools/gen_hero_content.py [--check] [--out DIR]
"""

import json
import os
import plistlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import (atlas_text, box_vertices, boxes_png, check,  # noqa: E402
                        check_bone_parents, check_event_cues, check_hit_boxes,
                        check_skeleton_sheet, layout_text, particle_doc, r2, read_png_size, run, shade,
                        sheet_plist, shelf_pack, write)

# ---------------------------------------------------------------- vehicles
#
# Skeleton space: origin at the vehicle's wheels on the ground line, y up, facing right.
# Slots "green" (body hit box), "red" (melee reach, in front) and "shoot" (a 4 x 4 box whose
# lower-left corner is the muzzle) carry bounding boxes. The water truck and the mech aim with
# the bone "rbone"; their "shoot" box hangs on it so the muzzle follows the aim.
#
# Rate of fire comes from the attack loops: every non-sound event of an attack animation fires
# one shot (the water truck's "attack" events are its stream's hits).

SOUND_GUN = "zhanche_gun.mp3"
SOUND_SKILL = "qn_skill_word.mp3"
SOUND_SPECIAL = "haha.mp3"

VEHICLES = {
    # key: body size, colours, gun mount, attack loop (seconds, shot times), special
    "qn_pikache": {
        "body": (130, 70), "colour": (220, 70, 60), "gun": (40, 78), "barrel": 44,
        "green": (-65, 0, 130, 100), "red": (30, 0, 100, 90),
        "loop": 0.3, "shots": [0.05, 0.2], "aim_bone": False,
        "special": None,
    },
    "qn_tanke": {
        "body": (160, 70), "colour": (90, 130, 70), "gun": (20, 84), "barrel": 70,
        "green": (-80, 0, 160, 110), "red": (40, 0, 110, 100),
        "loop": 0.6, "shots": [0.1], "aim_bone": False,
        "special": {"length": 0.8, "events": [(0.3, "fire")]},
    },
    "qn_tuituche": {
        "body": (170, 80), "colour": (230, 180, 40), "gun": (10, 92), "barrel": 50,
        "green": (-85, 0, 170, 115), "red": (50, 0, 120, 100),
        "loop": 0.45, "shots": [0.1], "aim_bone": False,
        "special": {"length": 0.7, "events": [(0.35, "attack")]},
    },
    "qn_penshuiche": {
        "body": (170, 80), "colour": (60, 120, 210), "gun": (30, 96), "barrel": 56,
        "green": (-85, 0, 170, 120), "red": (40, 0, 220, 110),
        # the stream's hits: the melee box reaches far ahead
        "loop": 0.4, "shots": [0.1, 0.3], "shot_name": "attack", "aim_bone": True,
        "special": {"length": 0.9, "events": [(0.3, "fire")]},
    },
    "qn_jijia": {
        "body": (110, 130), "colour": (150, 150, 170), "gun": (30, 110), "barrel": 60,
        "green": (-60, 0, 120, 160), "red": (30, 0, 110, 150),
        "loop": 0.36, "shots": [0.06, 0.24], "aim_bone": True,
        "special": {"length": 0.7, "events": [(0.3, "attack")]},
        # the skill's dash: 0.5 s out, 3.43 s there, 0.24 s back
        "skill": {"length": 4.17, "events": [(0.6, "attack"), (1.3, "attack"), (2.0, "attack"),
                                              (2.7, "attack"), (3.4, "attack")]},
    },
}
VEHICLE_KEYS = ["qn_pikache", "qn_tanke", "qn_tuituche", "qn_penshuiche", "qn_jijia"]

ANIMATIONS = ["idle", "walk_forward", "walk_back", "stand_attack", "walk_forward_attack",
              "walk_back_attack", "hurt", "appear"]


def vehicle_skeleton(key):
    v = VEHICLES[key]
    bw, bh = v["body"]
    gx, gy = v["gun"]
    aim = v["aim_bone"]
    gun_bone = "rbone" if aim else "gun"
    bones = [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": 20, "length": bw / 2},
        {"name": "wheel_back", "parent": "root", "x": -bw * 0.3, "y": 14},
        {"name": "wheel_front", "parent": "root", "x": bw * 0.3, "y": 14},
        {"name": gun_bone, "parent": "body", "x": gx, "y": gy - 20, "length": v["barrel"]},
    ]
    slots = [
        {"name": "wheel_back", "bone": "wheel_back", "attachment": "wheel"},
        {"name": "wheel_front", "bone": "wheel_front", "attachment": "wheel"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "gun", "bone": gun_bone, "attachment": "gun"},
        {"name": "green", "bone": "root", "attachment": "green"},
        {"name": "red", "bone": "root", "attachment": "red"},
        {"name": "shoot", "bone": gun_bone, "attachment": "shoot"},
    ]
    skin = {
        "wheel_back": {"wheel": {"width": 28, "height": 28}},
        "wheel_front": {"wheel": {"width": 28, "height": 28}},
        "body": {"body": {"y": bh / 2 - 6, "width": bw, "height": bh}},
        "gun": {"gun": {"x": v["barrel"] / 2, "width": v["barrel"], "height": 14}},
        "green": {"green": {"type": "boundingbox", "vertexCount": 4,
                            "vertices": box_vertices(*v["green"])}},
        "red": {"red": {"type": "boundingbox", "vertexCount": 4,
                        "vertices": box_vertices(*v["red"])}},
        # The muzzle: the box's lower-left corner at the barrel's end, in the gun bone's space.
        "shoot": {"shoot": {"type": "boundingbox", "vertexCount": 4,
                            "vertices": box_vertices(v["barrel"], -2, 4, 4)}},
    }
    events = {"shoot": {}, "attack": {}, "fire": {}, SOUND_GUN: {}, SOUND_SKILL: {},
              SOUND_SPECIAL: {}}

    def wheels(length, turns):
        keys = [{"time": 0, "angle": 0}, {"time": r2(length / 2), "angle": -180 * turns},
                {"time": r2(length), "angle": -360 * turns}]
        return {"wheel_back": {"rotate": keys}, "wheel_front": {"rotate": keys}}

    def bob(length, height):
        return {"translate": [{"time": 0, "x": 0, "y": 0},
                              {"time": r2(length / 2), "x": 0, "y": height},
                              {"time": r2(length), "x": 0, "y": 0}]}

    def recoil(length, times):
        keys = [{"time": 0, "x": 0, "y": 0}]
        for t in times:
            keys.append({"time": r2(t), "x": -4, "y": 0})
            keys.append({"time": r2(min(length, t + 0.06)), "x": 0, "y": 0})
        keys.append({"time": r2(length), "x": 0, "y": 0})
        # keep times strictly ascending
        out, last = [], -1.0
        for k in keys:
            if k["time"] > last:
                out.append(k)
                last = k["time"]
        return out

    def aim_key(length):
        # The water truck turns its aim bone through the setup rotation: its animations key the
        # bone at setup + 0 so that the edited setup value is what the pose shows.
        return {"rotate": [{"time": 0, "angle": 0}, {"time": r2(length), "angle": 0}]}

    def anim(length, moving, attack_times=None, extra_events=(), body_bob=2):
        bones = {}
        if moving:
            bones.update(wheels(length, 1))
        bones["body"] = bob(length, body_bob)
        if attack_times:
            bones[gun_bone] = {"translate": recoil(length, attack_times)}
            if key == "qn_penshuiche":
                bones[gun_bone].update(aim_key(length))
        elif key == "qn_penshuiche":
            bones[gun_bone] = aim_key(length)
        evs = []
        if attack_times:
            name = v.get("shot_name", "shoot")
            if key != "qn_penshuiche":
                evs.append({"time": 0.01, "name": SOUND_GUN})
            evs.extend({"time": r2(t), "name": name} for t in attack_times)
        evs.extend({"time": r2(t), "name": n} for t, n in extra_events)
        a = {"bones": bones}
        if evs:
            a["events"] = sorted(evs, key=lambda e: e["time"])
        return a

    loop = v["loop"]
    animations = {
        "idle": anim(1.0, False, body_bob=1),
        "walk_forward": anim(0.6, True),
        "walk_back": anim(0.6, True),
        "stand_attack": anim(loop, False, v["shots"]),
        "walk_forward_attack": anim(loop, True, v["shots"]),
        "walk_back_attack": anim(loop, True, v["shots"]),
        "hurt": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.1, "angle": 6},
                                                {"time": 0.25, "angle": -3}, {"time": 0.4, "angle": 0}]}}},
        "appear": {"bones": {"root": {"scale": [{"time": 0, "x": 0.2, "y": 0.2},
                                                 {"time": 0.5, "x": 1, "y": 1}]}}},
    }
    if v["special"]:
        sp = v["special"]
        ev = list(sp["events"]) + [(0.05, SOUND_SPECIAL)]
        animations["special_attack"] = anim(sp["length"], False, None, ev, body_bob=6)
    if v.get("skill"):
        sk = v["skill"]
        ev = list(sk["events"]) + [(0.05, SOUND_SKILL)]
        animations["skill"] = anim(sk["length"], True, None, ev, body_bob=4)

    doc = {
        "skeleton": {"hash": "tornvale-" + key, "spine": "3.6.53", "width": bw + 40,
                     "height": bh + 60, "images": "./images/"},
        "bones": bones,
        "slots": slots,
        "skins": {"default": skin},
        "events": events,
        "animations": animations,
    }
    return doc


ATLAS_REGIONS = [("body", 0), ("gun", 1), ("wheel", 2)]


def vehicle_atlas_layout(key):
    v = VEHICLES[key]
    bw, bh = v["body"]
    return {"body": (bw, bh), "gun": (v["barrel"], 14), "wheel": (28, 28)}


def vehicle_atlas(key):
    sizes = vehicle_atlas_layout(key)
    placed, sheet_h = shelf_pack({n: s for n, s in sizes.items()}, 256)
    return atlas_text(key, placed, 256, sheet_h), placed, sheet_h


def vehicle_png(key, placed, sheet_h):
    rgb = VEHICLES[key]["colour"]
    colours = {"body": rgb, "gun": shade(rgb, 0.6), "wheel": (50, 50, 55)}
    return boxes_png(256, sheet_h, [(x, y, w, h, colours[n]) for n, (x, y, w, h) in placed.items()])


# ---------------------------------------------------------------- the in-level sheet

BLOOD_FRAMES = {
    "hpbg.png": (84, 10, (40, 20, 20)),
    "hp.png": (80, 8, (60, 200, 70)),
    "hp1.png": (80, 8, (220, 50, 40)),
    "icon_jinbi.png": (40, 40, (240, 200, 40)),
    "HUAN.png": (96, 96, (250, 230, 160)),
}
for _i in range(1, 9):
    BLOOD_FRAMES["kaihuo%d.png" % _i] = (64, 32, (255, 200 - _i * 10, 80))
for _i in range(1, 6):
    BLOOD_FRAMES["RPGBAO0%d.png" % _i] = (96, 96, (250, 150 - _i * 15, 40))
    BLOOD_FRAMES["fireout_0%d.png" % _i] = (48, 32, (255, 230 - _i * 20, 120))
for _i in range(1, 5):
    BLOOD_FRAMES["jinbi_zdz0%d.png" % _i] = (48, 48, (240, 190 - _i * 10, 40))
    BLOOD_FRAMES["blood2_0%d.png" % _i] = (48, 48, (190 - _i * 10, 30, 30))

# The pick-ups' pictures: the weapon drops, the second bomb falling ("xl") and bursting ("hb"),
# the gun gifts' weapons and glow, the drop boxes' bonus icons and the "already owned" notice.
PICKUP_FRAMES = {
    "jiatl.png": (40, 24, (120, 130, 150)),
    "rpg.png": (44, 20, (110, 140, 90)),
    "zi_ygmlb.png": (160, 32, (250, 240, 200)),
}
for _i in range(1, 4):
    PICKUP_FRAMES["xl0%d.png" % _i] = (40, 40, (200, 60 + _i * 30, 50))
for _i in range(1, 13):
    PICKUP_FRAMES["hb%02d.png" % _i] = (64, 64, (255, 220 - _i * 12, 60))
for _i in range(1, 7):
    PICKUP_FRAMES["swuqi_0%d.png" % _i] = (48, 24, (90 + _i * 20, 100, 140))
for _i in range(1, 9):
    PICKUP_FRAMES["fz0%d.png" % _i] = (48, 48, (255, 250, 150 + _i * 10))
for _name, _rgb in (("jiagongji", (230, 70, 50)), ("jiafangyu", (70, 120, 230)),
                    ("jiasudu", (60, 200, 230)), ("jiaxue", (70, 210, 90)),
                    ("jiarpg", (110, 140, 90)), ("jiajtl", (120, 130, 150)),
                    ("jiajbi", (240, 200, 40))):
    PICKUP_FRAMES[_name + ".png"] = (36, 36, _rgb)
BLOOD_FRAMES.update(PICKUP_FRAMES)

BLOOD_SHEET_W = 512


def blood_sheet():
    placed, sheet_h = shelf_pack(BLOOD_FRAMES, BLOOD_SHEET_W)
    png = boxes_png(BLOOD_SHEET_W, sheet_h,
                    [(x, y, w, h, BLOOD_FRAMES[n][2]) for n, (x, y, w, h) in placed.items()])
    return sheet_plist(placed, "picInGameBlood.png", (BLOOD_SHEET_W, sheet_h)), png


# ---------------------------------------------------------------- digit strips

DIGIT_STRIPS = {
    # file: cell width, cell height, characters from '0', colour
    "hurt_qn.png": (41, 49, 10, (255, 210, 60)),
    "hurt_vb.png": (24, 27, 10, (120, 210, 255)),
    # the coin label shows ":%d": digits then ':' (the character after '9')
    "shuzi_jinqian_11x19.png": (11, 19, 11, (255, 230, 120)),
}


def digit_strip(cw, ch, count, rgb):
    boxes = [(i * cw + 1, 1, cw - 2, ch - 2, shade(rgb, 1 - 0.03 * i)) for i in range(count)]
    return boxes_png(cw * count, ch, boxes)


# ---------------------------------------------------------------- particles

PARTICLES = {
    # name: duration (s, -1 endless), total, life, emission rate, colour, texture
    "apple": (0.3, 40, 0.6, 130, (1.0, 0.45, 0.1)),
    "stars": (0.2, 24, 0.5, 120, (1.0, 0.9, 0.3)),
    "bullet": (0.15, 16, 0.3, 100, (1.0, 0.8, 0.5)),
    "jiaxue": (0.5, 30, 0.8, 60, (0.3, 1.0, 0.3)),
    # the sparkle around a gun gift or a drop box's bonus
    "drop_goods": (1.5, 30, 0.8, 24, (1.0, 0.95, 0.6)),
    # trails carried by the lobbed shell, the pineapples and the arrow ("Particle_1")
    "trail_apple": (-1, 30, 0.4, 75, (1.0, 0.5, 0.2)),
    "trail_boluo": (-1, 30, 0.4, 75, (0.9, 0.9, 0.2)),
    "trail_yumi": (-1, 30, 0.4, 75, (0.9, 0.8, 0.3)),
}


def particle_plist(name):
    duration, total, life, rate, colour = PARTICLES[name]
    return particle_doc(name, duration, total, life, rate, colour)


def particle_png(name):
    r, g, b = (int(c * 255) for c in PARTICLES[name][4])
    return boxes_png(16, 16, [(2, 2, 12, 12, (r, g, b))])


# ---------------------------------------------------------------- layouts (".csb")
#
# Our JSON layout format (engine/ui/LAYOUT_FORMAT.md): a node tree under "root" and a timeline.
# Every shot look has the animations "fly" (looped while it flies) and "die" (played once at an
# impact; its last frame ends the shot). Frame rate 60.

FLY_FRAMES = (0, 11)
DIE_FRAMES = (12, 35)

# name: picture size, colour, trail particle ("Particle_1") or None, extra die events
SHOT_LOOKS = {
    # the ground vehicles' shots, by vehicle key
    "qn_pikache": ((18, 8), (255, 220, 80), None, []),
    "qn_tanke": ((26, 12), (255, 170, 60), None, []),
    "qn_tuituche": ((22, 10), (250, 200, 60), None, []),
    "qn_jijia": ((30, 8), (120, 220, 255), None, []),
    # the wingman's shots, by aircraft key
    "vb_feiji": ((16, 6), (200, 240, 255), None, []),
    "vb_zhandouji": ((18, 6), (180, 230, 255), None, []),
    "vb_zhenchaji": ((18, 8), (160, 255, 200), None, []),
    "vb_xinji": ((20, 8), (255, 160, 220), None, []),
    "vb_weilai": ((24, 8), (255, 255, 160), None, []),
    # the specials
    "bullet_teshu_3apple": ((28, 28), (220, 40, 40), "particle/trail_apple.plist", [(16, "hurt_200")]),
    "bullet_teshu_2boluo": ((26, 34), (230, 200, 40), "particle/trail_boluo.plist", []),
    "bullet_teshu_1yumi": ((34, 14), (240, 210, 60), "particle/trail_yumi.plist", []),
    # enemy shots
    "bullet_monster_4xinxin": ((20, 20), (255, 120, 200), None, []),
    "bullet_monster_7bianfu": ((22, 14), (120, 60, 160), None, []),
    "bullet_monster_8feiji": ((20, 8), (200, 80, 60), None, []),
    "bullet_monster_9spider": ((16, 16), (90, 200, 90), None, []),
    "bullet_boss": ((36, 20), (255, 80, 40), None, []),
}

# the water truck's stream: a jet from the muzzle along its rotation
STREAM_LAYOUTS = ["qn_penshuiche", "bullet_qn_penshuiche"]
STREAM_PICTURE = (220, 22, (90, 170, 255))


def shot_layout(name):
    (w, h), _, trail, die_events = SHOT_LOOKS[name]
    children = [{"type": "Sprite", "name": "look", "file": "bullets/%s.png" % name,
                 "anchor": [0.5, 0.5]}]
    if trail:
        children.append({"type": "ParticleSystem", "name": "Particle_1", "file": trail,
                         "position": [-w / 2, 0], "zOrder": -1})
    events = [{"frame": f, "name": n, "node": "look"} for f, n in die_events]
    return {
        "root": {"type": "Node", "name": name, "children": children},
        "timeline": {
            "frameRate": 60,
            "length": DIE_FRAMES[1],
            "animations": [{"name": "fly", "start": FLY_FRAMES[0], "end": FLY_FRAMES[1]},
                           {"name": "die", "start": DIE_FRAMES[0], "end": DIE_FRAMES[1]}],
            "events": events,
            "tracks": [
                {"node": "look", "property": "scale",
                 "keyframes": [{"frame": 0, "value": 1}, {"frame": 6, "value": 1.1},
                               {"frame": 11, "value": 1},
                               {"frame": 12, "value": 1, "tween": True},
                               {"frame": DIE_FRAMES[1], "value": 2.2}]},
                {"node": "look", "property": "opacity",
                 "keyframes": [{"frame": 0, "value": 255, "tween": False},
                               {"frame": 12, "value": 255},
                               {"frame": DIE_FRAMES[1], "value": 0}]},
            ],
        },
    }


def stream_layout(name):
    return {"root": {"type": "Node", "name": name, "children": [
        {"type": "Sprite", "name": "stream", "file": "bullets/water_stream.png",
         "anchor": [0, 0.5]}]}}


def effect_layout(name, length, ring, events):
    """Revival ("alive") and trial entry ("chuchang") effects: a ring that grows and fades."""
    return {
        "root": {"type": "Node", "name": name, "children": [
            {"type": "Sprite", "name": "ring", "file": "bullets/%s.png" % name,
             "anchor": [0.5, 0.5], "position": [0, 60]}]},
        "timeline": {
            "frameRate": 60,
            "length": length,
            "animations": [{"name": "animation0", "start": 0, "end": length}],
            "events": [{"frame": f, "name": n} for f, n in events],
            "tracks": [
                {"node": "ring", "property": "scale",
                 "keyframes": [{"frame": 0, "value": 0.4}, {"frame": length, "value": ring}]},
                {"node": "ring", "property": "opacity",
                 "keyframes": [{"frame": 0, "value": 255}, {"frame": length, "value": 0}]},
            ],
        },
    }


EFFECTS = {
    # revival: the hero stays invincible until the last frame (2 s)
    "alive": (120, 2.0, [(1, "start_qn_save.mp3")], (160, 160, (120, 255, 160))),
    # trial entry: the HUD takes input again at the last frame (1 s)
    "chuchang": (60, 1.6, [(1, "wo.mp3")], (180, 180, (255, 230, 120))),
}


# ---------------------------------------------------------------- checks


def check_skeleton(out, key):
    with open(os.path.join(out, "skeleton", key + ".json")) as f:
        doc = json.load(f)
    bones = {b["name"] for b in doc["bones"]}
    check_hit_boxes(doc, key)
    check(("rbone" in bones) == VEHICLES[key]["aim_bone"], "%s aim bone" % key)
    check_bone_parents(doc, key)
    anims = doc["animations"]
    needed = list(ANIMATIONS)
    if VEHICLES[key]["special"]:
        needed.append("special_attack")
    if VEHICLES[key].get("skill"):
        needed.append("skill")
    for a in needed:
        check(a in anims, "%s has animation %s" % (key, a))
    for name, a in anims.items():
        check_event_cues(doc, key, name, a)
        if name.endswith("attack") and name != "special_attack":
            shots = [e for e in a.get("events", []) if not e["name"].endswith(".mp3")]
            check(len(shots) >= 1, "%s/%s fires" % (key, name))
    check_skeleton_sheet(out, key, ("body", "gun", "wheel"))


def check_all(out):
    for key in VEHICLE_KEYS:
        check_skeleton(out, key)
    with open(os.path.join(out, "pic", "picInGameBlood.plist"), "rb") as f:
        sheet = plistlib.load(f)
    for name in ("hpbg.png", "hp.png", "hp1.png", "icon_jinbi.png", *PICKUP_FRAMES):
        check(name in sheet["frames"], "sheet frame " + name)
    with open(os.path.join(out, "pic", "picInGameBlood.png"), "rb") as f:
        w, h = read_png_size(f.read())
    check((w, h) == (BLOOD_SHEET_W, int(sheet["metadata"]["size"].strip("{}").split(",")[1])),
          "sheet picture size")
    for name, (cw, ch, count, _) in DIGIT_STRIPS.items():
        with open(os.path.join(out, "extension", name), "rb") as f:
            check(read_png_size(f.read()) == (cw * count, ch), "digit strip " + name)
    for name in PARTICLES:
        with open(os.path.join(out, "particle", name + ".plist"), "rb") as f:
            p = plistlib.load(f)
        check(p["maxParticles"] > 0 and p["particleLifespan"] > 0, "particle " + name)
        check(os.path.exists(os.path.join(out, "particle", p["textureFileName"])),
              "particle texture " + name)

    for name in SHOT_LOOKS:
        with open(os.path.join(out, "bullets", name + ".csb")) as f:
            doc = json.load(f)
        anims = {a["name"]: a for a in doc["timeline"]["animations"]}
        check("fly" in anims and "die" in anims, "layout %s has fly and die" % name)
        check(anims["fly"]["end"] < anims["die"]["start"], "layout %s fly before die" % name)
        kids = {c["name"]: c for c in doc["root"]["children"]}
        check(os.path.exists(os.path.join(out, kids["look"]["file"])), "picture of " + name)
        if SHOT_LOOKS[name][2]:
            check(kids["Particle_1"]["type"] == "ParticleSystem"
                  and os.path.exists(os.path.join(out, kids["Particle_1"]["file"])),
                  "layout %s carries Particle_1" % name)
        for e in doc["timeline"]["events"]:
            check(anims["die"]["start"] <= e["frame"] <= anims["die"]["end"],
                  "layout %s events in die" % name)
    with open(os.path.join(out, "bullets", "bullet_teshu_3apple.csb")) as f:
        check(any(e["name"] == "hurt_200" for e in json.load(f)["timeline"]["events"]),
              "the lobbed shell's die carries hurt_200")
    for name in STREAM_LAYOUTS + list(EFFECTS):
        with open(os.path.join(out, "bullets", name + ".csb")) as f:
            doc = json.load(f)
        check("root" in doc, "layout " + name)
    for name in EFFECTS:
        with open(os.path.join(out, "bullets", name + ".csb")) as f:
            check(json.load(f)["timeline"]["length"] > 0, "effect %s has a last frame" % name)


def generate(out):
    for key in VEHICLE_KEYS:
        doc = vehicle_skeleton(key)
        write(os.path.join(out, "skeleton", key + ".json"), json.dumps(doc, indent=1) + "\n")
        atlas, placed, sheet_h = vehicle_atlas(key)
        write(os.path.join(out, "skeleton", key + ".atlas"), atlas)
        write(os.path.join(out, "skeleton", key + ".png"), vehicle_png(key, placed, sheet_h))
    plist, png = blood_sheet()
    write(os.path.join(out, "pic", "picInGameBlood.plist"), plist)
    write(os.path.join(out, "pic", "picInGameBlood.png"), png)
    for name, (cw, ch, count, rgb) in DIGIT_STRIPS.items():
        write(os.path.join(out, "extension", name), digit_strip(cw, ch, count, rgb))
    for name in PARTICLES:
        write(os.path.join(out, "particle", name + ".plist"), particle_plist(name))
        write(os.path.join(out, "particle", name + ".png"), particle_png(name))

    for name in SHOT_LOOKS:
        write(os.path.join(out, "bullets", name + ".csb"), layout_text(shot_layout(name)))
        (w, h), rgb, _, _ = SHOT_LOOKS[name]
        write(os.path.join(out, "bullets", name + ".png"), boxes_png(w, h, [(0, 0, w, h, rgb)]))
    for name in STREAM_LAYOUTS:
        write(os.path.join(out, "bullets", name + ".csb"), layout_text(stream_layout(name)))
    w, h, rgb = STREAM_PICTURE
    write(os.path.join(out, "bullets", "water_stream.png"), boxes_png(w, h, [(0, 0, w, h, rgb)]))
    for name, (length, ring, events, (w, h, rgb)) in EFFECTS.items():
        write(os.path.join(out, "bullets", name + ".csb"),
              layout_text(effect_layout(name, length, ring, events)))
        write(os.path.join(out, "bullets", name + ".png"), boxes_png(w, h, [(0, 0, w, h, rgb)]))


def main():
    run(generate, check_all, "hero content checks out: %d vehicles, %d sheet frames, %d particles, %d layouts"
        % (len(VEHICLE_KEYS), len(BLOOD_FRAMES), len(PARTICLES),
           len(SHOT_LOOKS) + len(STREAM_LAYOUTS) + len(EFFECTS)))


if __name__ == "__main__":
    sys.exit(main())
