#!/usr/bin/env python3
"""Generates the level stage's content under Resources/: the HUD, the pause overlay, the
timelines the HUD runs, the skill cool-down picture and the level's own sounds.

Writes:
    UI/scene_game.csb        the HUD: stick knob, fire button, skill and pause buttons, the
                             "go" hint, the boss bar, the combo counter, the heroes' intros,
                             the praise words, the boss warning, the task display, the
                             mission banner and the three lessons with their fingers
    UI/layer_pause.csb       the pause overlay: a full-screen panel that swallows touches under
                             the pause panel and the quit confirmation
    UI/dh_go.csb, UI/lianji.csb, UI/zi_wrnd.csb, UI/qn_conversion.csb, UI/vk_conversion.csb,
    UI/dh_weixian.csb, UI/dh_mubiao.csb
                             the timelines the HUD nests and plays (the lessons' finger,
                             "teach_shouzhi.csb", is the hub's, from gen_ui_content.py)
    UI/boci1.csb, UI/boci7.csb, UI/gongxiguoguan.csb
                             the wave banner (with its number "boci_zi_1_1/AtlasLabel_4"),
                             the final-wave banner and the completion banner
    bullets/skill_qn_jiguang.csb, bullets/skill_vb_bing.csb
                             the two skills' strikes: their damage events "qn_hurt_200" (on a
                             direct child of the root, whose parent's position is the strike's
                             point) and "vb_hurt_fullscreen"
    UI/sceme_wenzijiemian.csb
                             the story dialogue box: Quarn's and Velbo's two bitmap-font rows
                             and the portraits "qn" and "vb"
    UI/dialog_font.fnt, UI/dialog_font.png
                             the dialogue rows' small font (ASCII, text form)
    UI/hud_*.png             the HUD's pictures
    pic/cs_bar.png           the skill buttons' cool-down overlay
    audio/level_bgm.mp3, audio/bgm_boss.mp3, audio/try_jijia.mp3
                             silent placeholders for the level's music tracks and the mech
                             trial's (the other sounds the level names are in
                             data/musicinfo.json and written by gen_ui_content.py)

Layouts are in our JSON layout format (engine/ui/LAYOUT_FORMAT.md). The stick (centre
(110, 80)) and the fire button (centre (770, 70)) take touches within 100 points of their
centres; the skill and pause buttons lie wholly outside both circles, since buttons take a touch
before the HUD sees it. Timelines played once have a last frame, so the flows that wait for it
go on.

Everything is deterministic, so running it again gives the same bytes. After writing, every file
is read back and checked the way the game reads it; `--check` runs only the checks.

Standard library only.  Usage: python3 tools/gen_stage_content.py [--check] [--out DIR]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import boxes_png, check, layout_text, read_png_size, run, write  # noqa: E402

WIDTH, HEIGHT = 854, 480
STICK, FIRE, TOUCH_RADIUS = (110, 80), (770, 70), 100

# The atlas labels use the loading screen's digits ("%" to "9", 14 x 22 cells).
DIGITS = {"charMap": "UI/loading_digits.png", "itemWidth": 14, "itemHeight": 22, "startChar": "%"}

# picture file: (w, h, colour)
PICTURES = {
    "UI/hud_knob.png": (60, 60, (200, 200, 210)),
    "UI/hud_fire.png": (120, 120, (220, 80, 60)),
    "UI/hud_bar.png": (300, 16, (200, 40, 40)),
    "UI/hud_word.png": (160, 40, (250, 200, 60)),
    "UI/hud_panel.png": (300, 80, (60, 90, 160)),
    "pic/cs_bar.png": (69, 73, (30, 30, 30)),
    "UI/dialog_portrait.png": (120, 120, (240, 220, 180)),
    "UI/dialog_plate.png": (620, 110, (40, 40, 60)),
    "bullets/skill_beam.png": (60, 300, (120, 220, 255)),
}

# The dialogue rows' font: ASCII 32 to 126 in cells of 10 x 18, 16 a row.
FONT_FILE, FONT_PICTURE = "UI/dialog_font.fnt", "UI/dialog_font.png"
FONT_CELL, FONT_COLUMNS, FONT_FIRST, FONT_LAST = (10, 18), 16, 32, 126
SKILL_BUTTON = (69, 73)  # the cool-down overlay sits at its centre, (34.5, 36.5)

# The level's music tracks; every other sound the level names is in the music table.
LEVEL_MUSIC = ["bgm_boss.mp3", "level_bgm.mp3", "try_jijia.mp3"]
SILENT_MP3 = bytes([0xFF, 0xFB, 0x10, 0xC0]) + bytes(140)


# ---------------------------------------------------------------- node helpers


def node(name, children=None, x=0, y=0, visible=True):
    n = {"type": "Node", "name": name, "position": [x, y]}
    if not visible:
        n["visible"] = False
    if children:
        n["children"] = children
    return n


def sprite(name, file, x=0, y=0, visible=True):
    n = {"type": "Sprite", "name": name, "position": [x, y], "file": file}
    if not visible:
        n["visible"] = False
    return n


def button(name, x, y, w, h):
    return {"type": "Button", "name": name, "position": [x, y], "size": [w, h], "title": name}


def atlas(name, x=0, y=0, value="0"):
    n = {"type": "TextAtlas", "name": name, "position": [x, y], "text": value}
    n.update(DIGITS)
    return n


def nested(name, file, x=0, y=0, visible=True, children=None):
    n = {"type": "Nested", "name": name, "file": file, "position": [x, y]}
    if not visible:
        n["visible"] = False
    if children:
        n["children"] = children
    return n


def timeline_doc(name, children, length, tracks, events=()):
    return {"root": node(name, children),
            "timeline": {"frameRate": 60, "length": length, "events": list(events), "tracks": tracks}}


def scale_track(path, frames):
    return {"node": path, "property": "scale", "keyframes": [{"frame": f, "value": v} for f, v in frames]}


def opacity_track(path, frames):
    return {"node": path, "property": "opacity", "keyframes": [{"frame": f, "value": v} for f, v in frames]}


# The task nodes by mission: 1 to 3 carry a counter "num".
TASKS = [("save_wave", True), ("save_num", True), ("defend", True),
         ("attach_end", False), ("beat_robot", False), ("beat_pig", False)]


def task_nodes():
    out = []
    for name, counted in TASKS:
        children = [sprite("word", "UI/hud_word.png")]
        if counted:
            children.append(atlas("num", 100, 0))
        out.append(node(name, children, visible=False))
    return out


# ---------------------------------------------------------------- timelines the HUD runs
#
# file: (root's children, length, tracks, events). Looped: dh_go; the others
# are played once (or attached and played by the HUD's later work).

def hidden_until_played(n):
    """Banners and intros stand at opacity 0 until their timeline fades them in."""
    n["opacity"] = 0
    return n


def timelines():
    return {
        # The idle hint, looped: an arrow that pulses.
        "dh_go": timeline_doc("dh_go", [sprite("arrow", "UI/hud_word.png")], 40,
                              [scale_track("arrow", [(0, 1), (20, 1.2), (40, 1)])]),
        # The combo counter: its panel pops.
        "lianji": timeline_doc("lianji", [{"type": "Panel", "name": "Panel_13", "size": [160, 40],
                                            "children": [atlas("AtlasLabel_14", 80, 20, "1")]}], 20,
                               [scale_track("Panel_13", [(0, 1.6), (10, 1)])]),
        # The praise words: one of four shows, grows in and fades.
        "zi_wrnd": timeline_doc("zi_wrnd", [sprite("boci_zi_%d" % i, "UI/hud_word.png", visible=False)
                                            for i in range(1, 5)], 45,
                                [opacity_track("", [(0, 0), (10, 255), (35, 255), (45, 0)])]),
        # The heroes' introductions.
        "qn_conversion": timeline_doc("qn_conversion", [hidden_until_played(sprite("panel", "UI/hud_panel.png"))], 90,
                                      [opacity_track("panel", [(0, 0), (15, 255), (75, 255), (90, 0)])],
                                      [sound(2, "ui_change.mp3")]),
        "vk_conversion": timeline_doc("vk_conversion", [hidden_until_played(sprite("panel", "UI/hud_panel.png"))], 90,
                                      [opacity_track("panel", [(0, 0), (15, 255), (75, 255), (90, 0)])],
                                      [sound(2, "ui_change.mp3")]),
        # The boss warning.
        "dh_weixian": timeline_doc("dh_weixian", [hidden_until_played(sprite("sign", "UI/hud_panel.png"))], 90,
                                   [opacity_track("sign", [(0, 0), (15, 255), (30, 0), (45, 255), (60, 0),
                                                           (75, 255), (90, 0)])],
                                   [sound(1, "flagMonster_out.mp3")]),
        # The mission banner: the goal plate with its own task nodes.
        "dh_mubiao": timeline_doc("dh_mubiao", [hidden_until_played(
                                      node("ui_goal_di_s1_1", [sprite("plate", "UI/hud_panel.png"),
                                                               node("task_name", task_nodes())]))],
                                  120, [opacity_track("ui_goal_di_s1_1", [(0, 0), (20, 255), (100, 255),
                                                                          (120, 0)])],
                                  [sound(20, "tick.mp3")]),
        # The wave banners: the number plate, and the final wave's plate without a number.
        "boci1": timeline_doc("boci1", [hidden_until_played(node("boci_zi_1_1", [
                                  sprite("plate", "UI/hud_word.png"), atlas("AtlasLabel_4", 90, 0, "1")]))], 90,
                              [opacity_track("boci_zi_1_1", [(0, 0), (15, 255), (75, 255), (90, 0)])],
                              [sound(1, "tick.mp3")]),
        "boci7": timeline_doc("boci7", [hidden_until_played(sprite("plate", "UI/hud_panel.png"))], 90,
                              [opacity_track("plate", [(0, 0), (15, 255), (75, 255), (90, 0)])],
                              [sound(1, "flagMonster_out.mp3")]),
        # The completion banner.
        "gongxiguoguan": timeline_doc("gongxiguoguan", [hidden_until_played(sprite("plate", "UI/hud_panel.png")),
                                                        sprite("word", "UI/hud_word.png")], 120,
                                      [opacity_track("plate", [(0, 0), (20, 255), (120, 255)]),
                                       scale_track("word", [(0, 3), (20, 1)])],
                                      [sound(20, "star3.mp3")]),
    }


def sound(frame, name):
    return {"frame": frame, "name": name}


# The skills' strikes, under bullets/: the damage event on a direct child of the root, so the
# HUD takes the strike's point from that child's parent (the root, placed on the map).
STRIKES = {
    "skill_qn_jiguang": ("beam", "qn_hurt_200", 12, 40),
    "skill_vb_bing": ("ice", "vb_hurt_fullscreen", 20, 50),
}


def strike_docs():
    docs = {}
    for name, (child, event, frame, length) in STRIKES.items():
        docs[name] = timeline_doc(name, [sprite(child, "bullets/skill_beam.png", 0, 150)], length,
                                  [opacity_track(child, [(0, 0), (frame, 255), (length, 0)])],
                                  [{"frame": frame, "name": event, "node": child}])
    return docs


# ---------------------------------------------------------------- the story dialogue box

DIALOG_ROWS = ["BitmapFontLabel_qn_1", "BitmapFontLabel_qn_2", "BitmapFontLabel_vb_1", "BitmapFontLabel_vb_2"]


def dialog_layout():
    def row(name, x, y):
        return {"type": "TextBMFont", "name": name, "position": [x, y], "anchor": [0, 0.5], "text": "",
                "fntFile": FONT_FILE}
    return {"root": {"type": "Layer", "name": "sceme_wenzijiemian", "size": [WIDTH, HEIGHT], "children": [
        sprite("plate", "UI/dialog_plate.png", 427, 70),
        sprite("qn", "UI/dialog_portrait.png", 80, 150, visible=False),
        sprite("vb", "UI/dialog_portrait.png", 774, 150, visible=False),
        row(DIALOG_ROWS[0], 160, 96), row(DIALOG_ROWS[1], 160, 60),
        row(DIALOG_ROWS[2], 140, 96), row(DIALOG_ROWS[3], 140, 60),
    ]}}


def font_text():
    w, h = FONT_CELL
    rows = (FONT_LAST - FONT_FIRST) // FONT_COLUMNS + 1
    lines = ['info face="tornvale-dialog" size=%d' % h,
             "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1" % (h, h - 4, w * FONT_COLUMNS, h * rows),
             'page id=0 file="%s"' % os.path.basename(FONT_PICTURE),
             "chars count=%d" % (FONT_LAST - FONT_FIRST + 1)]
    for code in range(FONT_FIRST, FONT_LAST + 1):
        i = code - FONT_FIRST
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0"
                     % (code, (i % FONT_COLUMNS) * w, (i // FONT_COLUMNS) * h, w, h, w))
    return "\n".join(lines) + "\n"


def font_picture_size():
    rows = (FONT_LAST - FONT_FIRST) // FONT_COLUMNS + 1
    return FONT_CELL[0] * FONT_COLUMNS, FONT_CELL[1] * rows


# ---------------------------------------------------------------- the HUD

SKILL_QN = (600, 170)
SKILL_VB = (700, 240)
PAUSE = (810, 440, 60, 60)


def boss_bar():
    return node("boss_blood", [
        node("boss_tiao_di", [{"type": "LoadingBar", "name": "blood%d" % i, "position": [0, 0],
                               "file": "UI/hud_bar.png", "percent": 0} for i in range(1, 7)]),
        atlas("num", 170, 0, "1"),
        node("boss_tiao_yuan", [atlas("num2", 0, 0, "100")], x=-190),
        sprite("boss_name", "UI/hud_word.png", -100, 24),
        sprite("boss_name2", "UI/hud_word.png", -100, 24, visible=False),
    ], 427, 440, visible=False)


def hud_layout():
    children = [
        sprite("img_dir_1", "UI/hud_knob.png", *STICK),
        sprite("img_atk", "UI/hud_fire.png", *FIRE),
        nested("go", "dh_go.csb", 620, 300, visible=False),
        boss_bar(),
        nested("combo", "lianji.csb", 700, 360, visible=False),
        nested("qn_conversion", "qn_conversion.csb", 240, 300),
        nested("vk_conversion", "vk_conversion.csb", 614, 300),
        nested("zi_wrnd", "zi_wrnd.csb", 427, 330),
        nested("warning", "dh_weixian.csb", 427, 240),
        node("task_name", task_nodes(), 120, 440),
        nested("mission", "dh_mubiao.csb", 427, 260),
        node("teach_move", [sprite("panel", "UI/hud_panel.png")], 260, 200, visible=False),
        node("teach_fire", [sprite("panel", "UI/hud_panel.png")], 600, 200, visible=False),
        node("teach_skill", [sprite("panel", "UI/hud_panel.png")], 560, 300, visible=False),
        nested("teach_move_node", "teach_shouzhi.csb", 150, 90, visible=False),
        nested("teach_fire_node", "teach_shouzhi.csb", 780, 90, visible=False),
        nested("teach_skill_node", "teach_shouzhi.csb", SKILL_QN[0] + 20, SKILL_QN[1] - 20, visible=False),
        # Buttons last: they lie above everything they overlap.
        button("skill_qn", SKILL_QN[0], SKILL_QN[1], *SKILL_BUTTON),
        button("skill_vb", SKILL_VB[0], SKILL_VB[1], *SKILL_BUTTON),
        {"type": "ParticleSystem", "name": "particle_skill", "position": list(SKILL_QN),
         "file": "particle/stars.plist"},
        node("pause_skill", [button("pause", *PAUSE)]),
    ]
    for b in ("skill_qn", "skill_vb"):
        next(c for c in children if c["name"] == b)["scaleChildrenOnPress"] = True
    return {"root": {"type": "Layer", "name": "scene_game", "size": [WIDTH, HEIGHT], "children": children}}


# ---------------------------------------------------------------- the pause overlay


def pause_layout():
    return {"root": {"type": "Layer", "name": "layer_pause", "size": [WIDTH, HEIGHT], "children": [
        # Under everything: it takes every touch the buttons leave, so the HUD gets none.
        {"type": "Panel", "name": "bg", "size": [WIDTH, HEIGHT], "anchor": [0, 0], "touchEnabled": True,
         "backgroundColorType": "solid", "backgroundColor": [0, 0, 0], "backgroundOpacity": 150},
        node("panel_quit", [sprite("plate", "UI/hud_panel.png", 427, 330),
                            button("btn_resume", 427, 260, 200, 64), button("btn_quit", 427, 170, 200, 64)]),
        node("panel_confirm", [sprite("plate", "UI/hud_panel.png", 427, 330),
                               {"type": "Text", "name": "question", "position": [427, 330],
                                "text": "Leave the level?", "fontSize": 24},
                               button("btn_cancel", 320, 200, 180, 64), button("btn_sure", 534, 200, 180, 64)],
             visible=False),
    ]}}


def layouts():
    docs = {"scene_game": hud_layout(), "layer_pause": pause_layout(), "sceme_wenzijiemian": dialog_layout()}
    docs.update(timelines())
    return docs


def layout_path(out, name):
    return os.path.join(out, "bullets" if name in STRIKES else "UI", name + ".csb")


def all_layouts():
    docs = layouts()
    docs.update(strike_docs())
    return docs


# ---------------------------------------------------------------- checks


def load(out, name):
    import json
    with open(layout_path(out, name), encoding="utf-8") as f:
        doc = json.load(f)
    check(doc["root"]["name"] == name, "layout %s names its root after its file" % name)
    return doc


def find(root, path):
    n = root
    for part in path.split("/"):
        n = next((c for c in n.get("children", []) if c.get("name") == part), None)
        check(n is not None, "node %s" % path)
    return n


def resolve(out, root, path):
    """Like find, but through nested files, as the game sees the built tree."""
    n = root
    for part in path.split("/"):
        if n.get("type") == "Nested":
            inner = load(out, n["file"][:-len(".csb")])["root"]
            n = {"children": inner.get("children", []) + n.get("children", [])}
        n = next((c for c in n.get("children", []) if c.get("name") == part), None)
        check(n is not None, "node %s" % path)
    return n


def outside_circles(name, n, origin=(0, 0)):
    x, y = origin[0] + n["position"][0], origin[1] + n["position"][1]
    w, h = n["size"]
    for cx, cy in (STICK, FIRE):
        nx, ny = min(max(cx, x - w / 2), x + w / 2), min(max(cy, y - h / 2), y + h / 2)
        check(math.hypot(nx - cx, ny - cy) > TOUCH_RADIUS, "%s lies outside the stick and fire circles" % name)
    check(w / 2 <= x <= WIDTH - w / 2 and h / 2 <= y <= HEIGHT - h / 2, "%s inside the screen" % name)


def check_hud(out):
    root = load(out, "scene_game")["root"]
    kinds = {"img_atk": "Sprite", "img_dir_1": "Sprite", "skill_qn": "Button", "skill_vb": "Button",
             "pause_skill/pause": "Button", "boss_blood/num": "TextAtlas",
             "boss_blood/boss_tiao_yuan/num2": "TextAtlas", "combo/Panel_13/AtlasLabel_14": "TextAtlas"}
    for i in range(1, 7):
        kinds["boss_blood/boss_tiao_di/blood%d" % i] = "LoadingBar"
    for path, kind in kinds.items():
        check(resolve(out, root, path)["type"] == kind, "%s is a %s" % (path, kind))
    check(find(root, "img_atk")["position"] == list(FIRE) and find(root, "img_dir_1")["position"] == list(STICK),
          "the fire image and the knob sit at the circles' centres")
    for path in ["go", "particle_skill", "boss_blood/boss_name", "boss_blood/boss_name2", "qn_conversion",
                 "vk_conversion", "warning", "teach_move", "teach_fire", "teach_skill"]:
        resolve(out, root, path)
    for i in range(1, 5):
        resolve(out, root, "zi_wrnd/boci_zi_%d" % i)
    for base in ("task_name", "mission/ui_goal_di_s1_1/task_name"):
        for task, counted in TASKS:
            resolve(out, root, base + "/" + task)
            if counted:
                check(resolve(out, root, base + "/" + task + "/num")["type"] == "TextAtlas", base + " counter")
    nests = {"go": "dh_go", "combo": "lianji", "zi_wrnd": "zi_wrnd", "qn_conversion": "qn_conversion",
             "vk_conversion": "vk_conversion", "warning": "dh_weixian", "mission": "dh_mubiao",
             "teach_move_node": "teach_shouzhi", "teach_fire_node": "teach_shouzhi",
             "teach_skill_node": "teach_shouzhi"}
    for name, file in nests.items():
        check(find(root, name).get("file") == file + ".csb", "%s nests %s" % (name, file))
    for name in ("skill_qn", "skill_vb"):
        b = find(root, name)
        check(b["size"] == list(SKILL_BUTTON), name + " is the cool-down overlay's size")
        outside_circles(name, b)
    outside_circles("pause", find(root, "pause_skill/pause"))
    names = [c["name"] for c in root["children"]]
    check(names.index("pause_skill") > names.index("mission") and names.index("skill_vb") > names.index("mission"),
          "the buttons lie above the banners")


def check_timelines(out):
    for name in list(timelines()) + list(STRIKES):
        doc = load(out, name)
        check(doc["timeline"]["length"] > 0, name + " has a last frame")
        for event in doc["timeline"]["events"]:
            check(0 <= event["frame"] <= doc["timeline"]["length"], name + " event within the timeline")
            if ".mp3" in event["name"]:
                check("/" not in event["name"], "sound " + event["name"] + " is a bare file name")
    for name in ("dh_weixian", "dh_mubiao", "qn_conversion", "vk_conversion", "boci1", "boci7", "gongxiguoguan"):
        check(any(".mp3" in e["name"] for e in load(out, name)["timeline"]["events"]), name + " plays a sound")
    check(resolve(out, load(out, "boci1")["root"], "boci_zi_1_1/AtlasLabel_4")["type"] == "TextAtlas",
          "the wave banner's number")
    for name, (child, event, _, _) in STRIKES.items():
        doc = load(out, name)
        check(find(doc["root"], child) is not None, name + " carries its event on a direct child")
        check([e["name"] for e in doc["timeline"]["events"]] == [event] and
              doc["timeline"]["events"][0]["node"] == child, name + " strikes with " + event)


def check_dialog(out):
    root = load(out, "sceme_wenzijiemian")["root"]
    for name in DIALOG_ROWS:
        n = find(root, name)
        check(n["type"] == "TextBMFont" and n["fntFile"] == FONT_FILE, name + " is a bitmap-font row")
    for name in ("qn", "vb"):
        check(find(root, name).get("visible") is False, "the portrait %s starts hidden" % name)
    with open(os.path.join(out, FONT_FILE), encoding="utf-8") as f:
        check(f.read() == font_text(), "the dialogue font")


def check_pause(out):
    root = load(out, "layer_pause")["root"]
    bg = root["children"][0]
    check(bg["type"] == "Panel" and bg["touchEnabled"] and bg["size"] == [WIDTH, HEIGHT],
          "a full-screen panel under the overlay swallows touches")
    for path in ["panel_quit/btn_resume", "panel_quit/btn_quit", "panel_confirm/btn_cancel",
                 "panel_confirm/btn_sure"]:
        check(find(root, path)["type"] == "Button", "pause button " + path)


def check_all(out):
    check_hud(out)
    check_timelines(out)
    check_pause(out)
    check_dialog(out)
    with open(os.path.join(out, FONT_PICTURE), "rb") as f:
        check(read_png_size(f.read()) == font_picture_size(), "picture " + FONT_PICTURE)
    for file, (w, h, _) in PICTURES.items():
        with open(os.path.join(out, file), "rb") as f:
            check(read_png_size(f.read()) == (w, h), "picture " + file)
    for name in LEVEL_MUSIC:
        with open(os.path.join(out, "audio", name), "rb") as f:
            check(f.read() == SILENT_MP3, "sound " + name)


def generate(out):
    for name, doc in all_layouts().items():
        write(layout_path(out, name), layout_text(doc))
    write(os.path.join(out, FONT_FILE), font_text())
    fw, fh = font_picture_size()
    write(os.path.join(out, FONT_PICTURE), boxes_png(fw, fh, [(0, 0, fw, fh, (255, 255, 255))]))
    for file, (w, h, rgb) in PICTURES.items():
        write(os.path.join(out, file), boxes_png(w, h, [(0, 0, w, h, rgb)]))
    for name in LEVEL_MUSIC:
        write(os.path.join(out, "audio", name), SILENT_MP3)


def main():
    run(generate, check_all, "stage content checks out: %d layouts, %d pictures, %d sounds"
        % (len(all_layouts()), len(PICTURES) + 1, len(LEVEL_MUSIC)))


if __name__ == "__main__":
    sys.exit(main())
