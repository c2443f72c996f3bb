#!/usr/bin/env python3
"""Generates the menu screens' content under Resources/.

Writes:
    UI/scene_loading.csb            the loading screens' bar and percent label (the boot loading
                                    screen and the level loader share it)
    UI/scene_ui_fengmian.csb        the title screen, with its nested animations dh_*.csb
    UI/scene_shezhi.csb             the settings screen
    UI/<screen>.csb                 the layouts of the other menu screens, with the nodes their
                                    code looks up
    UI/loading_bar.png, UI/loading_digits.png   the bar and the label's character map
    the vehicle hub and its parts   see ui_hub.py
    audio/*.mp3                     a silent placeholder for every sound the game names in
                                    data/musicinfo.json, and the menu music "UI_bgm.mp3"

Layouts are in our JSON layout format (engine/ui/LAYOUT_FORMAT.md). Every button has a size and
a place inside the 854 x 480 design area and is built after what lies under it, so a tap at its
centre reaches it.

Everything is deterministic, so running it again gives the same bytes. After writing, every file
is read back and checked the way the game reads it; `--check` runs only the checks.

Standard library only.  Usage: python3 tools/gen_ui_content.py [--check] [--out DIR]
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import boxes_png, check, layout_text, read_png_size, run, write  # noqa: E402
import ui_hub  # noqa: E402

WIDTH, HEIGHT = 854, 480

# ---------------------------------------------------------------- node helpers


def button(name, x, y, w=120, h=56, children=None):
    node = {"type": "Button", "name": name, "position": [x, y], "size": [w, h], "title": name}
    if children:
        node["children"] = children
    return node


def group(name, children, x=0, y=0):
    return {"type": "Node", "name": name, "position": [x, y], "children": children}


def text(name, x, y, words):
    return {"type": "Text", "name": name, "position": [x, y], "text": words, "fontSize": 20}


def screen(name, children):
    return {"root": {"type": "Layer", "name": name, "size": [WIDTH, HEIGHT], "children": children}}


# ---------------------------------------------------------------- loading screen
#
# The label shows "%d" (boot loading screen) or "%d%" (level loader): its character map runs
# from "%" to "9", one 14 x 22 cell each.

DIGITS_FIRST, DIGITS_LAST = "%", "9"
DIGIT_CELL = (14, 22)
BAR_SIZE = (600, 24)


def loading_layout():
    return screen("scene_loading", [
        {"type": "LoadingBar", "name": "LoadingBar_1", "position": [WIDTH / 2, 120],
         "file": "UI/loading_bar.png", "percent": 0},
        {"type": "TextAtlas", "name": "AtlasLabel_1", "position": [WIDTH / 2, 170], "text": "0",
         "charMap": "UI/loading_digits.png", "itemWidth": DIGIT_CELL[0],
         "itemHeight": DIGIT_CELL[1], "startChar": DIGITS_FIRST},
    ])


def digits_png():
    count = ord(DIGITS_LAST) - ord(DIGITS_FIRST) + 1
    w, h = DIGIT_CELL
    return boxes_png(w * count, h, [(i * w + 1, 1, w - 2, h - 2, (250, 230, 120)) for i in range(count)])


# ---------------------------------------------------------------- title screen
#
# The nested animations: "dh_tuolaji", "dh_mossel" and "dh_xiaoniao" play their entrance
# "animation0" (frames 0-30) once, then loop "animation1"; "dh_xiaolaoshu" and "dh_yumi" are
# played over frames 0-30 once; "dh_ziti" (the title text) once from frame 0.

ENTRANCE_END, LOOP_END = 30, 90
# file: node name in the title, place, kind ("entrance and loop", "frames 0-30", "once")
TITLE_ANIMATIONS = {
    "dh_tuolaji": ("tuolaji", (230, 210), "loop"),
    "dh_mossel": ("mossel", (620, 230), "loop"),
    "dh_xiaoniao": ("xiaoniao", (700, 330), "loop"),
    "dh_xiaolaoshu": ("laoshu", (140, 200), "frames"),
    "dh_yumi": ("yumi", (520, 180), "frames"),
    "dh_ziti": ("ziti", (427, 380), "once"),
}


def animation_layout(file, kind):
    """A body that comes in, then bobs; the tracks move the child "body", never the root, so the
    title's placement of the nested root holds."""
    if kind == "loop":
        length = LOOP_END
        animations = [{"name": "animation0", "start": 0, "end": ENTRANCE_END},
                      {"name": "animation1", "start": ENTRANCE_END + 1, "end": LOOP_END}]
        scale = [{"frame": 0, "value": 0.2}, {"frame": ENTRANCE_END, "value": 1},
                 {"frame": 60, "value": 1.05}, {"frame": LOOP_END, "value": 1}]
    elif kind == "frames":
        length = 40
        animations = []
        scale = [{"frame": 0, "value": 0.2}, {"frame": ENTRANCE_END, "value": 1},
                 {"frame": length, "value": 1.1}]
    else:
        length = 45
        animations = []
        scale = [{"frame": 0, "value": 3}, {"frame": 20, "value": 1}]
    return {
        "root": group(file, [{"type": "Node", "name": "body", "size": [120, 80],
                              "anchor": [0.5, 0.5]}]),
        "timeline": {
            "frameRate": 60,
            "length": length,
            "animations": animations,
            "tracks": [
                {"node": "body", "property": "scale", "keyframes": scale},
                {"node": "body", "property": "opacity",
                 "keyframes": [{"frame": 0, "value": 0}, {"frame": 10, "value": 255}]},
            ],
        },
    }


TITLE_BUTTONS = [
    # name, place, size: start, settings, sign-in, exit and the three without a use
    ("Button_8", (427, 90), (220, 70)),
    ("Button_10", (790, 420), (80, 70)),
    ("Button_4", (64, 420), (80, 70)),
    ("Button_2", (790, 60), (80, 70)),
    ("Button_6", (64, 320), (80, 70)),
    ("Button_5", (64, 230), (80, 70)),
    ("Button_9", (64, 140), (80, 70)),
]


def title_layout():
    nested = [{"type": "Nested", "name": node, "file": file + ".csb", "position": list(place)}
              for file, (node, place, _) in TITLE_ANIMATIONS.items()]
    # Decorations and animations first, so every button lies above them.
    return screen("scene_ui_fengmian", [
        {"type": "Panel", "name": "Panel_1", "position": [427, 300], "size": [300, 120],
         "anchor": [0.5, 0.5], "children": [text("ui_zi_hint", 150, 60, "Sign in today")]},
        *nested,
        {"type": "Node", "name": "UnlockChapterSprite", "position": [700, 300]},
        {"type": "CheckBox", "name": "UnLockAllChapterBtn", "position": [700, 420],
         "size": [60, 60]},
        *[button(name, x, y, w, h) for name, (x, y), (w, h) in TITLE_BUTTONS],
    ])


# ---------------------------------------------------------------- settings screen

SETTING_OPTIONS = [
    ("Button_4", 330), ("Button_2", 250), ("Button_3", 170), ("Button_1", 90),
]


def setting_layout():
    options = [button(name, 427, y, 260, 60) for name, y in SETTING_OPTIONS]
    return screen("scene_shezhi", [
        group("set", [group("xuanxiang", [
            *options,
            {"type": "Node", "name": "ui_zi_more_10", "position": [427, 40]},
            text("btn_sound_on_17", 600, 330, "Sound on"),
            text("btn_sound_off_16", 600, 330, "Sound off"),
        ])]),
        group("help", [text("Text_1", 427, 260, "Drive with the stick, hold fire, beat every chapter.")]),
        group("about", [text("Text_1_3", 427, 260, "Tornvale, a side-scrolling shooter.")]),
        button("sure", 790, 420, 80, 70, [text("ui_zi_fanhui", 40, 35, "Back")]),
    ])


# ---------------------------------------------------------------- the other screens
#
# Only what their code looks up: each screen's close and navigation buttons.

SCREENS = {
    "scene_shengji": [button("Button_2", 790, 420, 80, 70)],
    "scene_dadiyun": [
        button("exit", 64, 420, 100, 70),
        group("button", [button("Button_10", 214, 70, 200, 80), button("Button_36", 640, 70, 200, 80),
                         button("Button_1", 427, 70, 160, 80)]),
    ],
    "scene_ui_denglu": [
        group("top_title", [button("Button_2", 760, 410, 80, 70)]),
        group("Node_1", [button("Button_2", 427, 70, 200, 70)]),
    ],
    "scene_shop": [button("exit", 760, 410, 80, 70)],
    "scene_buchongtili": [group("button", [button("btn_suanle_1", 300, 120, 160, 60)])],
    "scene_xunbao": [button("exit", 760, 410, 80, 70)],
    "scene_xiufu": [group("button", [button("Button_1", 760, 410, 80, 70)])],
    "scene_gongxihuode": [group("button", [button("Button_1", 427, 80, 200, 70)])],
    "scene_zhunbeitishi": [
        group("Node_1", [button("Button_1", 640, 340, 70, 60)]),
        button("Button_5", 427, 120, 200, 70),
    ],
    "scene_xiufutishi": [
        group("wenzi", [
            {"type": "TextBMFont", "name": "BitmapFontLabel_3", "position": [427, 280],
             "text": "The first vehicle is broken"},
            {"type": "TextBMFont", "name": "BitmapFontLabel_3_1", "position": [427, 280],
             "text": "The second vehicle is broken"},
        ]),
        group("Node_1", [button("Button_1_6", 280, 120, 200, 70), button("Button_2_8", 574, 120, 200, 70)]),
    ],
}

# ---------------------------------------------------------------- sounds
#
# One silent MPEG-1 layer III frame (32 kbit/s, 32 kHz, mono): 144 bytes.

MENU_MUSIC = "UI_bgm.mp3"
SILENT_MP3 = bytes([0xFF, 0xFB, 0x10, 0xC0]) + bytes(140)


MUSIC_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "data",
                           "musicinfo.json")


def sound_names():
    """The music table is read from the project's Resources/, whatever --out says."""
    with open(MUSIC_TABLE, encoding="utf-8") as f:
        names = {row["filename"] for row in json.load(f)}
    return sorted(names | {MENU_MUSIC})


# ---------------------------------------------------------------- all layouts


def layouts():
    docs = {"scene_loading": loading_layout(), "scene_ui_fengmian": title_layout(),
            "scene_shezhi": setting_layout()}
    for file, (_, _, kind) in TITLE_ANIMATIONS.items():
        docs[file] = animation_layout(file, kind)
    for name, children in SCREENS.items():
        docs[name] = screen(name, children)
    docs.update(ui_hub.layouts())
    return docs


# ---------------------------------------------------------------- checks


def load_layout(out, name):
    with open(os.path.join(out, "UI", name + ".csb"), encoding="utf-8") as f:
        doc = json.load(f)
    check(doc["root"]["name"] == name, "layout %s names its root after its file" % name)
    return doc


def find(node, path):
    for part in path.split("/"):
        node = next((c for c in node.get("children", []) if c.get("name") == part), None)
        check(node is not None, "node %s" % path)
    return node


def check_buttons(name, node, docs, origin=(0, 0)):
    """Every button of a screen sits inside the design area, also those of the parts it nests
    (a part's own buttons are placed by the screen that nests it)."""
    x, y = origin[0] + node.get("position", [0, 0])[0], origin[1] + node.get("position", [0, 0])[1]
    if node.get("type") == "Button":
        w, h = node["size"]
        check(w / 2 <= x <= WIDTH - w / 2 and h / 2 <= y <= HEIGHT - h / 2,
              "button %s/%s inside the screen" % (name, node["name"]))
    children = list(node.get("children", []))
    if node.get("type") == "Nested":
        children = docs[node["file"][:-len(".csb")]]["root"].get("children", []) + children
    for child in children:
        check_buttons(name, child, docs, (x, y))


def has_button(node):
    return node.get("type") == "Button" or any(has_button(c) for c in node.get("children", []))


def check_all(out):
    docs = layouts()
    for name in docs:
        doc = load_layout(out, name)
        if doc["root"].get("type") == "Layer":
            check_buttons(name, doc["root"], docs)

    loading = load_layout(out, "scene_loading")["root"]
    check(find(loading, "LoadingBar_1")["type"] == "LoadingBar", "loading bar")
    label = find(loading, "AtlasLabel_1")
    check(label["type"] == "TextAtlas" and label["startChar"] <= "%" <= DIGITS_LAST
          and label["startChar"] <= "0", "the label's map holds the digits and %")
    with open(os.path.join(out, "UI", "loading_digits.png"), "rb") as f:
        count = ord(DIGITS_LAST) - ord(DIGITS_FIRST) + 1
        check(read_png_size(f.read()) == (DIGIT_CELL[0] * count, DIGIT_CELL[1]), "digit map size")
    with open(os.path.join(out, "UI", "loading_bar.png"), "rb") as f:
        check(read_png_size(f.read()) == BAR_SIZE, "bar size")

    title = load_layout(out, "scene_ui_fengmian")["root"]
    names = [c["name"] for c in title["children"]]
    for name, _, _ in TITLE_BUTTONS:
        check(find(title, name)["type"] == "Button", "title button " + name)
        check(names.index(name) > names.index("Panel_1"), "%s above the panel" % name)
    check(not has_button(find(title, "Panel_1")), "Panel_1 holds no button")
    check(find(title, "UnLockAllChapterBtn")["type"] == "CheckBox", "the chapter lock check box")
    find(title, "UnlockChapterSprite")
    for file, (node, _, kind) in TITLE_ANIMATIONS.items():
        check(find(title, node)["file"] == file + ".csb", "title node %s nests %s" % (node, file))
        timeline = load_layout(out, file)["timeline"]
        anims = {a["name"]: a for a in timeline["animations"]}
        if kind == "loop":
            check(anims["animation0"]["end"] - anims["animation0"]["start"] <= 30, file + " entrance")
            check("animation1" in anims, file + " loop")
        elif kind == "frames":
            check(timeline["length"] >= 31, file + " runs at least 31 frames")

    setting = load_layout(out, "scene_shezhi")["root"]
    for path in ["sure", "set/xuanxiang/Button_4", "set/xuanxiang/Button_2", "set/xuanxiang/Button_3",
                 "set/xuanxiang/Button_1"]:
        check(find(setting, path)["type"] == "Button", "settings button " + path)
    for path in ["set/xuanxiang/ui_zi_more_10", "set/xuanxiang/btn_sound_on_17",
                 "set/xuanxiang/btn_sound_off_16"]:
        find(setting, path)
    check(find(setting, "help/Text_1")["text"] and find(setting, "about/Text_1_3")["text"], "page texts")
    names = [c["name"] for c in setting["children"]]
    check(names[-1] == "sure", "the back button above the pages")

    for name in sound_names():
        with open(os.path.join(out, "audio", name), "rb") as f:
            check(f.read() == SILENT_MP3, "sound " + name)

    ui_hub.check_all(load_layout, out)


def generate(out):
    for name, doc in layouts().items():
        write(os.path.join(out, "UI", name + ".csb"), layout_text(doc))
    write(os.path.join(out, "UI", "loading_digits.png"), digits_png())
    w, h = BAR_SIZE
    write(os.path.join(out, "UI", "loading_bar.png"), boxes_png(w, h, [(0, 0, w, h, (90, 200, 90))]))
    for name in sound_names():
        write(os.path.join(out, "audio", name), SILENT_MP3)
    for path, data in ui_hub.pictures().items():
        write(os.path.join(out, path), data)


def main():
    run(generate, check_all, "ui content checks out: %d layouts, %d sounds" % (len(layouts()), len(sound_names())))


if __name__ == "__main__":
    sys.exit(main())
