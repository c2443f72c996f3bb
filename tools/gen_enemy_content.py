#!/usr/bin/env python3
"""Generates the enemies' content under Resources/.

Writes:
    skeleton/<base>.json, .atlas, .png   the ten enemy skeletons (skeleton JSON, 3.x form)
    bullets/<effect>.csb, .png           the enemies' effect layouts (self-destruct countdown,
                                         the melon and its blast, the pigs', robot's and
                                         bomber's flashes)
    particle/die.plist, die.png          the death puff

Everything is deterministic, so running it again gives the same bytes. After writing, every file
is read back and checked the way the game reads it; `--check` runs only the checks.

The picture, packing and checking helpers come from contentlib.py, next to this file.

Standard library only.  Usage: python3 tools/gen_enemy_content.py [--check] [--out DIR]
"""

import json
import os
import plistlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import (atlas_text, box_vertices, boxes_png, check,  # noqa: E402
                        check_bone_parents, check_event_cues, check_hit_boxes,
                        check_skeleton_sheet, layout_text, particle_doc, r2, run, shade,
                        shelf_pack, write)

# ---------------------------------------------------------------- skeletons
#
# Skeleton space: origin at the enemy's feet on its line, y up, the art FACING LEFT (the game
# mirrors it with an x scale of -1 to face right). Slots carrying bounding boxes:
#   "green"   the body, which shots and melee test;
#   "red"     the attack box in front (to the left): a melee box reaches about the monster row's
#             "can_attack_dis" ahead, so the "attack" event lands on a hero the enemy chose to
#             attack; shooters and contact attackers carry a short one;
#   "collide" the collider, a little narrower than the body;
#   "shoot"   a 4 x 4 box whose lower-left corner is the muzzle, in front.
#
# Event names are what the game's enemy listens for: "attack" (int 1 knocks the hero),
# "bullet", "time", "texiao", "zhen", "xiaozhen", "yezhu_zhen", "zhaohuan" and bare ".mp3" cues.

SOUND_HIT = "wo.mp3"
SOUND_SHOT = "zhanche_gun.mp3"
SOUND_BOSS = "haha.mp3"
SOUND_TICK = "tick.mp3"

# base: body size, colour, reach of the red box, extra parts
ENEMIES = {
    "monster3": {"body": (70, 100), "colour": (150, 110, 70), "reach": 95},
    "monster2": {"body": (64, 90), "colour": (200, 80, 60), "reach": 70},
    "pig": {"body": (110, 80), "colour": (230, 150, 160), "reach": 100},
    "monster1": {"body": (60, 70), "colour": (210, 190, 120), "reach": 30},
    "monster4": {"body": (60, 90), "colour": (120, 170, 220), "reach": 40},
    "monster7": {"body": (70, 50), "colour": (90, 70, 110), "reach": 40},
    "monster8": {"body": (90, 40), "colour": (140, 140, 150), "reach": 40},
    "monster9": {"body": (70, 60), "colour": (60, 60, 60), "reach": 40},
    "boss1": {"body": (180, 220), "colour": (110, 120, 140), "reach": 200},
    "boss2": {"body": (200, 240), "colour": (160, 90, 120), "reach": 200},
}
BASES = ["monster1", "monster2", "monster3", "monster4", "monster7", "monster8", "monster9",
         "pig", "boss1", "boss2"]

# Animation lengths in seconds by base name.
LENGTHS = {"walk": 0.8, "attack": 0.6, "die": 0.7, "hitback": 0.3, "up": 0.3, "appear": 0.5,
           "ready": 0.5, "fly": 1.0, "idle": 0.8, "skill1": 1.0, "skill2": 1.0, "skill3": 1.0,
           "baozha": 0.5, "attack_back": 0.5}
LOOPS = {"walk", "fly"}

MELEE = [("attack", 0.3, 1), (SOUND_HIT, 0.28, 0)]
SHOT = [("bullet", 0.3, 0), (SOUND_SHOT, 0.3, 0)]
DIE = [(SOUND_HIT, 0.05, 0)]
LANDING = [("xiaozhen", 0.45, 0)]


def monster_animations(base):
    """name -> (base animation name, events as (name, time, int))."""
    anims = {}
    if base == "monster3":
        for prefix in ("yanshu_", "qizhi_", "meiyouqizi_"):
            anims[prefix + "walk"] = ("walk", [])
            anims[prefix + "attack"] = ("attack", MELEE)
            anims[prefix + "die"] = ("die", DIE)
            anims[prefix + "hitback"] = ("hitback", [])
            anims[prefix + "up"] = ("up", [])
        anims["jump_appear"] = ("appear", LANDING)
        anims["jls_appear"] = ("appear", LANDING)
        for prefix in ("shangsheng_", "xiajiang_"):
            anims[prefix + "ready"] = ("ready", [])
            anims[prefix + "fly"] = ("fly", [])
            anims[prefix + "appear"] = ("appear", LANDING)
        return anims
    common = {"walk": [], "die": DIE, "hitback": [], "up": []}
    for name, events in common.items():
        anims[name] = (name, events)
    if base == "monster2":
        # The bomber lights its fuse when it attacks, then blows up.
        anims["attack"] = ("attack", MELEE + [("time", 0.1, 0)])
        anims["baozha"] = ("baozha", [("texiao", 0.05, 0), ("attack", 0.25, 1), ("zhen", 0.25, 0)])
    elif base == "pig":
        # The charge in "ready" hurts on contact; "attack" is its melee butt.
        anims["ready"] = ("ready", [])
        anims["appear"] = ("appear", LANDING)
        anims["attack"] = ("attack", MELEE + [("texiao", 0.3, 0)])
        anims["idle"] = ("idle", [])
        anims["skill1"] = ("skill1", [("yezhu_zhen", 0.4, 0), ("texiao", 0.4, 0), (SOUND_BOSS, 0.1, 0)])
        anims["skill2"] = ("skill2", [("zhaohuan", 0.5, 0), ("yezhu_zhen", 0.5, 0)])
    elif base == "monster1":
        # The lunge ("attack") hurts on contact, so it carries no "attack" event.
        anims["ready"] = ("ready", [])
        anims["appear"] = ("appear", [])
        anims["attack"] = ("attack", [(SOUND_HIT, 0.1, 0)])
        anims["attack_back"] = ("attack_back", [])
    elif base in ("monster4", "monster7", "monster8", "monster9"):
        anims["attack"] = ("attack", SHOT)
        if base == "monster9":
            anims["appear"] = ("appear", LANDING)
    elif base == "boss1":
        anims["attack"] = ("attack", MELEE + [("zhen", 0.3, 0)])
        anims["idle"] = ("idle", [])
        anims["skill1"] = ("skill1", SHOT + [("texiao", 0.2, 0), (SOUND_BOSS, 0.05, 0)])
        anims["walk"] = ("walk", [("xiaozhen", 0.4, 0)])
    elif base == "boss2":
        anims = {"die": ("die", DIE)}
        anims["appear"] = ("appear", [("zhen", 0.45, 0), (SOUND_BOSS, 0.1, 0)])
        anims["attack"] = ("attack", SHOT)
        anims["idle"] = ("idle", [])
        anims["skill1"] = ("skill1", SHOT + [("bullet", 0.6, 0)])
        anims["skill2"] = ("skill2", SHOT)
        anims["skill3"] = ("skill3", [("bullet", 0.5, 0), (SOUND_BOSS, 0.1, 0)])
    return anims


def motion(kind, length, bh):
    """Bone keys of a base animation: every one ends in the setup pose unless it holds a fall."""
    end = r2(length)
    mid = r2(length / 2)
    rest = {"time": 0, "x": 0, "y": 0}
    if kind in ("walk", "fly"):
        lift = 6 if kind == "walk" else 10
        return {"body": {"translate": [rest, {"time": mid, "x": 0, "y": lift}, {"time": end, "x": 0, "y": 0}]}}
    if kind in ("attack", "skill1", "skill2", "skill3", "baozha"):
        return {"body": {"translate": [rest, {"time": mid, "x": -12, "y": 0}, {"time": end, "x": 0, "y": 0}],
                         "rotate": [{"time": 0, "angle": 0}, {"time": mid, "angle": 8}, {"time": end, "angle": 0}]}}
    if kind == "attack_back":
        return {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": mid, "angle": -10}, {"time": end, "angle": 0}]}}
    if kind == "die":
        return {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": end, "angle": -85}],
                         "translate": [rest, {"time": end, "x": 0, "y": -bh / 3}]}}
    if kind == "hitback":
        return {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": end, "angle": -20}]}}
    if kind == "up":
        return {"body": {"rotate": [{"time": 0, "angle": -20}, {"time": end, "angle": 0}]}}
    if kind in ("appear", "ready"):
        return {"root": {"translate": [{"time": 0, "x": 0, "y": 40}, {"time": r2(length * 0.9), "x": 0, "y": 0},
                                       {"time": end, "x": 0, "y": 0}]}}
    # idle
    return {"body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": mid, "x": 1, "y": 1.04},
                               {"time": end, "x": 1, "y": 1}]}}


def enemy_skeleton(base):
    e = ENEMIES[base]
    bw, bh = e["body"]
    reach = e["reach"]
    bones = [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": bh / 2, "length": bh / 2},
        {"name": "head", "parent": "body", "x": -bw / 4, "y": bh / 4},
    ]
    slots = [
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "green", "bone": "root", "attachment": "green"},
        {"name": "red", "bone": "root", "attachment": "red"},
        {"name": "collide", "bone": "root", "attachment": "collide"},
        {"name": "shoot", "bone": "root", "attachment": "shoot"},
    ]
    head = max(16, bw // 3)
    skin = {
        "body": {"body": {"width": bw, "height": bh}},
        "head": {"head": {"width": head, "height": head}},
        "green": {"green": {"type": "boundingbox", "vertexCount": 4,
                            "vertices": box_vertices(-bw / 2, 0, bw, bh)}},
        # In front means to the left of the origin: from `reach` ahead to a quarter body in.
        "red": {"red": {"type": "boundingbox", "vertexCount": 4,
                        "vertices": box_vertices(-reach, bh * 0.2, reach - bw / 4, bh * 0.6)}},
        "collide": {"collide": {"type": "boundingbox", "vertexCount": 4,
                                "vertices": box_vertices(-bw / 3, 0, bw * 2 / 3, bh * 0.8)}},
        "shoot": {"shoot": {"type": "boundingbox", "vertexCount": 4,
                            "vertices": box_vertices(-bw / 2 - 4, bh * 0.6, 4, 4)}},
    }
    events = {}
    animations = {}
    for name, (kind, evs) in sorted(monster_animations(base).items()):
        length = LENGTHS[kind]
        out = {"bones": motion(kind, length, bh)}
        if evs:
            keys = []
            for ev_name, t, value in evs:
                events.setdefault(ev_name, {})
                key = {"time": r2(t), "name": ev_name}
                if value:
                    key["int"] = value
                keys.append(key)
            out["events"] = sorted(keys, key=lambda k: (k["time"], k["name"]))
        animations[name] = out
    return {
        "skeleton": {"hash": "tornvale-" + base, "spine": "3.6.53", "width": bw + 40,
                     "height": bh + 40, "images": "./images/"},
        "bones": bones,
        "slots": slots,
        "skins": {"default": skin},
        "events": dict(sorted(events.items())),
        "animations": animations,
    }


def enemy_atlas(base):
    bw, bh = ENEMIES[base]["body"]
    head = max(16, bw // 3)
    sizes = {"body": (bw, bh), "head": (head, head)}
    placed, sheet_h = shelf_pack(sizes, 256)
    return atlas_text(base, placed, 256, sheet_h), placed, sheet_h


def enemy_png(base, placed, sheet_h):
    rgb = ENEMIES[base]["colour"]
    colours = {"body": rgb, "head": shade(rgb, 0.8)}
    return boxes_png(256, sheet_h, [(x, y, w, h, colours[n]) for n, (x, y, w, h) in placed.items()])


# ---------------------------------------------------------------- layouts (".csb")
#
# Our JSON layout format (engine/ui/LAYOUT_FORMAT.md), frame rate 60. Each is played once from
# frame 0 and has a last frame the game ends it on.

# name: last frame, picture (w, h, colour), events (frame, name, node path), animations
EFFECTS = {
    # the bomber's countdown over its head: three ticks, then the last frame
    "zibao_time": (45, (40, 40, (250, 60, 40)), [(0, SOUND_TICK, "look"), (15, SOUND_TICK, "look"),
                                                 (30, SOUND_TICK, "look")], []),
    # the melon of boss_0's third skill falls on the hero's spot and bursts at frame 40; "boom"
    # sits on the melon, a direct child of the root, so the blast stands at the root's place
    "boss2Skill_xigua": (40, (60, 60, (60, 170, 60)), [(1, "shoot_yumi.mp3", "look"), (40, "boom", "look")], []),
    # the melon's blast: its animation "die"
    "bullet_teshu_4xigua": (30, (150, 100, (200, 40, 40)), [(1, SOUND_SHOT, "look")], [("die", 0, 30)]),
    "new_pigda": (30, (200, 80, (230, 150, 160)), [(1, SOUND_HIT, "look")], []),
    "new_pigxiao": (24, (120, 60, (230, 170, 170)), [], []),
    "new_robot": (24, (120, 120, (110, 200, 240)), [(1, SOUND_SHOT, "look")], []),
    "new_zibao": (30, (160, 160, (250, 140, 40)), [(1, SOUND_SHOT, "look")], []),
}
EFFECT_NAMES = sorted(EFFECTS)


def effect_layout(name):
    last, (w, h, _), events, animations = EFFECTS[name]
    root = {"type": "Node", "name": name, "children": [
        {"type": "Sprite", "name": "look", "file": "bullets/%s.png" % name, "anchor": [0.5, 0]}]}
    if name == "boss2Skill_xigua":
        tracks = [{"node": "look", "property": "position", "keyframes": [
            {"frame": 0, "value": [0, 480]}, {"frame": last, "value": [0, 0]}]}]
    elif name == "zibao_time":
        tracks = [{"node": "look", "property": "position", "keyframes": [{"frame": 0, "value": [0, 120]}]},
                  {"node": "look", "property": "scale", "keyframes": [
                      {"frame": 0, "value": 1}, {"frame": last, "value": 0.4}]}]
    else:
        tracks = [{"node": "look", "property": "scale", "keyframes": [
            {"frame": 0, "value": 0.3}, {"frame": last, "value": 1.2}]},
            {"node": "look", "property": "opacity", "keyframes": [
                {"frame": 0, "value": 255}, {"frame": last, "value": 0}]}]
    timeline = {"frameRate": 60, "length": last,
                "events": [{"frame": f, "name": n, "node": p} for f, n, p in events],
                "tracks": tracks}
    if animations:
        timeline["animations"] = [{"name": n, "start": s, "end": e} for n, s, e in animations]
    return {"root": root, "timeline": timeline}


# ---------------------------------------------------------------- particles

def die_plist():
    """The death puff: a short grey burst drifting up."""
    return particle_doc("die", 0.25, 30, 0.6, 120, (0.85, 0.85, 0.8),
                        positionType=1, speed=90.0, speedVariance=30.0, gravityy=40.0,
                        sourcePositionVariancex=10.0, sourcePositionVariancey=10.0,
                        startParticleSize=24.0, startParticleSizeVariance=6.0,
                        finishParticleSize=6.0, blendFuncDestination=771)


# ---------------------------------------------------------------- checks

# What each base must play (prefixes included).
REQUIRED = {
    "monster3": ["%s%s" % (p, a) for p in ("yanshu_", "qizhi_", "meiyouqizi_")
                 for a in ("walk", "attack", "die", "hitback", "up")]
                + ["jump_appear", "jls_appear"]
                + ["%s%s" % (p, a) for p in ("shangsheng_", "xiajiang_") for a in ("ready", "fly", "appear")],
    "monster2": ["walk", "attack", "die", "hitback", "up", "baozha"],
    "pig": ["ready", "appear", "walk", "attack", "die", "hitback", "up", "idle", "skill1", "skill2"],
    "monster1": ["ready", "appear", "walk", "attack", "attack_back", "die", "hitback", "up"],
    "monster4": ["walk", "attack", "die", "hitback", "up"],
    "monster7": ["walk", "attack", "die", "hitback", "up"],
    "monster8": ["walk", "attack", "die", "hitback", "up"],
    "monster9": ["walk", "attack", "die", "hitback", "up", "appear"],
    "boss1": ["walk", "attack", "idle", "skill1", "die"],
    "boss2": ["appear", "attack", "idle", "skill1", "skill2", "skill3", "die"],
}


def event_names(anim):
    return [e["name"] for e in anim.get("events", [])]


def check_enemy(out, base):
    with open(os.path.join(out, "skeleton", base + ".json")) as f:
        doc = json.load(f)
    check_hit_boxes(doc, base)
    slots = {s["name"] for s in doc["slots"]}
    check("collide" in slots, base + " has slot collide")
    check_bone_parents(doc, base)
    anims = doc["animations"]
    for name in REQUIRED[base]:
        check(name in anims, "%s has animation %s" % (base, name))
    for name, a in anims.items():
        check_event_cues(doc, base, name, a)
    # The red box lies ahead (left, as the art faces) of the origin.
    red = doc["skins"]["default"]["red"]["red"]["vertices"]
    check(max(red[0::2]) <= 0, base + " red box lies in front")
    shoot = doc["skins"]["default"]["shoot"]["shoot"]["vertices"]
    check(max(shoot[0::2]) <= 0, base + " muzzle lies in front")
    if base in ("monster4", "monster7", "monster8", "monster9"):
        check("bullet" in event_names(anims["attack"]), base + " attack shoots")
    if base in ("monster3", "monster2"):
        for name, a in anims.items():
            if name.endswith("attack"):
                check(any(e["name"] == "attack" and e.get("int") == 1 for e in a["events"]),
                      "%s/%s hits with knock" % (base, name))
    if base == "monster2":
        check("time" in event_names(anims["attack"]), "the bomber lights its fuse")
        check("texiao" in event_names(anims["baozha"]), "the bomber's blast shows its flash")
    if base == "pig":
        check("attack" not in event_names(anims["ready"]), "the pig's charge hurts on contact only")
        check("zhaohuan" in event_names(anims["skill2"]), "the pig summons in skill 2")
    if base == "monster1":
        check("attack" not in event_names(anims["attack"]), "the lunge hurts on contact only")
    if base == "boss2":
        for name in ("attack", "skill1", "skill2", "skill3"):
            check("bullet" in event_names(anims[name]), "boss2/%s fires" % name)
        # appear plays on track 1 over track 0: its last pose must be the setup pose
        root = anims["appear"]["bones"]["root"]["translate"]
        check(root[-1]["x"] == 0 and root[-1]["y"] == 0, "boss2 appear ends in the setup pose")
    check_skeleton_sheet(out, base, ("body", "head"))


def check_layout(out, name):
    path = os.path.join("bullets", name + ".csb")
    with open(os.path.join(out, path)) as f:
        doc = json.load(f)
    for child in doc["root"]["children"]:
        check(os.path.exists(os.path.join(out, child["file"])), "picture of " + path)
    timeline = doc["timeline"]
    check(timeline["length"] > 0, path + " has a last frame to end on")
    names = [e["name"] for e in timeline.get("events", [])]
    for n in names:
        check(n == "boom" or (n.endswith(".mp3") and "/" not in n), path + " events: boom or a bare sound")
    if name == "boss2Skill_xigua":
        carriers = [e["node"] for e in timeline["events"] if e["name"] == "boom"]
        check(carriers and all("/" not in c for c in carriers), "the melon's boom sits on a child of the root")
    if name == "bullet_teshu_4xigua":
        check(any(a["name"] == "die" for a in timeline.get("animations", [])), "the blast has its die animation")


def check_all(out):
    for base in BASES:
        check_enemy(out, base)
    for name in EFFECT_NAMES:
        check_layout(out, name)
    with open(os.path.join(out, "particle", "die.plist"), "rb") as f:
        doc = plistlib.load(f)
    check(os.path.exists(os.path.join(out, "particle", doc["textureFileName"])), "die particle picture")


def generate(out):
    for base in BASES:
        write(os.path.join(out, "skeleton", base + ".json"), json.dumps(enemy_skeleton(base), indent=1) + "\n")
        atlas, placed, sheet_h = enemy_atlas(base)
        write(os.path.join(out, "skeleton", base + ".atlas"), atlas)
        write(os.path.join(out, "skeleton", base + ".png"), enemy_png(base, placed, sheet_h))
    for name in EFFECT_NAMES:
        _, (w, h, rgb), _, _ = EFFECTS[name]
        write(os.path.join(out, "bullets", name + ".csb"), layout_text(effect_layout(name)))
        write(os.path.join(out, "bullets", name + ".png"), boxes_png(w, h, [(0, 0, w, h, rgb)]))
    write(os.path.join(out, "particle", "die.plist"), die_plist())
    write(os.path.join(out, "particle", "die.png"), boxes_png(16, 16, [(2, 2, 12, 12, (220, 220, 210))]))


def main():
    run(generate, check_all, "enemy content checks out: %d skeletons, %d layouts" % (len(BASES), len(EFFECT_NAMES)))


if __name__ == "__main__":
    sys.exit(main())
