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
    the upgrade and repair screens  see ui_upgrade.py
    UI/<level entry screen>.csb     the chapter map, briefing, result, revival, failed and trial
                                    screens with their marker and gifts; UI/level_digits.png;
                                    particle/success.plist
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
import plistlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import boxes_png, check, layout_text, particle_doc, read_png_size, run, write  # noqa: E402
import ui_hub  # noqa: E402
import ui_upgrade  # noqa: E402
from gen_stage_content import PAUSE as HUD_PAUSE  # noqa: E402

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


# ---------------------------------------------------------------- shop, rewards and sign-in
#
# The shop, the short-of-currency prompt, the forced video offer, the energy purchase, the
# treasure hunt and its draw result, and the seven-day sign-in board, with the pieces they
# nest: the green button (its captions under "Button_9", looping light), the video button and
# the sign-in glow. Buttons that share a place are never shown together.

GREEN_BUTTON = "dh_green_button"
GREEN_CAPTIONS = ["manji", "xunbao", "shengji", "goumai", "shiyong", "LingQu"]
GREEN_SIZE = (200, 70)
VIDEO_BUTTON = "btn_video"
VIDEO_SIZE = (220, 70)
GLOW = "taiyangguang"
PRIZE_DIR = "UI/tornvale/ui_denglu/"
# The prize icons: placeholder pictures, by name and colour.
PRIZE_ICONS = {
    "tank_small_sp": (110, 160, 90), "tank_big_sp": (70, 120, 60),
    "plane_small_sp": (90, 140, 220), "plane_big_sp": (60, 90, 180),
    "ui_pic_gold0": (240, 200, 40), "ui_pic_diamond0": (120, 220, 250),
}
TICK_PARTICLE = "lizi_gou"
# The draw reveal: one "effect2" (the coin prize) and ten "effect" (the diamond prizes), at 60
# frames a second over about a second.
REVEAL_LENGTH = 60
REVEAL_COIN_FRAME = 12
REVEAL_PRIZE_FRAMES = [10 + 4 * i for i in range(10)]
DRAW_ROWS = 10
SIGN_IN_DAYS = 7


def nested(name, file, x, y, visible=True):
    node = {"type": "Nested", "name": name, "file": file + ".csb", "position": [x, y]}
    if not visible:
        node["visible"] = False
    return node


def sprite(name, x, y, file=None, visible=True, children=None):
    node = {"type": "Sprite", "name": name, "position": [x, y]}
    if file:
        node["file"] = file
    if not visible:
        node["visible"] = False
    if children:
        node["children"] = children
    return node


def atlas(name, x, y, value="0"):
    return {"type": "TextAtlas", "name": name, "position": [x, y], "text": value,
            "charMap": "UI/loading_digits.png", "itemWidth": DIGIT_CELL[0],
            "itemHeight": DIGIT_CELL[1], "startChar": DIGITS_FIRST}


def looping(length, tracks):
    return {"frameRate": 60, "length": length, "tracks": tracks}


def green_button_layout():
    """Nested as "ProjectNode_1"; "Button_9" holds every caption uiTool::SetShowButton knows."""
    w, h = GREEN_SIZE
    captions = [text(c, w / 2, h / 2, c) for c in GREEN_CAPTIONS if c != "goumai"]
    # The buy caption: the vehicle hub's price label and currency icon.
    captions.append(group("goumai", [atlas("AtlasLabel_64", -20, 0, "50"),
                                     sprite("ui_buy_yuan_383", 40, 0, PRIZE_DIR + "ui_pic_diamond0.png")],
                          w / 2, h / 2))
    return {
        "root": group(GREEN_BUTTON, [
            {"type": "Node", "name": "light", "anchor": [0.5, 0.5], "size": [w + 20, h + 20]},
            button("Button_9", 0, 0, w, h, captions),
        ]),
        "timeline": looping(60, [
            {"node": "light", "property": "scale", "keyframes": [
                {"frame": 0, "value": 1}, {"frame": 30, "value": 1.1}, {"frame": 60, "value": 1}]},
        ]),
    }


def video_button_layout():
    """Nested as the offer's "Button2", holding the video button "Button_1"."""
    w, h = VIDEO_SIZE
    return {
        "root": group(VIDEO_BUTTON, [
            {"type": "Node", "name": "light", "anchor": [0.5, 0.5], "size": [w + 20, h + 20]},
            button("Button_1", 0, 0, w, h, [text("ui_zi_video", w / 2, h / 2, "Watch a video")]),
        ]),
        "timeline": looping(40, [
            {"node": "light", "property": "opacity", "keyframes": [
                {"frame": 0, "value": 255}, {"frame": 20, "value": 90}, {"frame": 40, "value": 255}]},
        ]),
    }


def glow_layout():
    return {
        "root": group(GLOW, [{"type": "Node", "name": "guang", "anchor": [0.5, 0.5], "size": [150, 150]}]),
        "timeline": looping(120, [
            {"node": "guang", "property": "rotation", "keyframes": [
                {"frame": 0, "value": 0}, {"frame": 120, "value": 360}]},
        ]),
    }


def shop_layout():
    trades = group("button", [
        button("3", 130, 110, 200, 140, [text("price", 100, 30, "20 diamonds: 6000 coins")]),
        button("4", 390, 110, 200, 140, [text("price", 100, 30, "50 diamonds: 18000 coins")]),
    ])
    return screen("scene_shop", [
        text("title", 427, 440, "Shop"),
        group("Node_1", [
            {"type": "ImageView", "name": "Image_2_0", "position": [150, 380], "size": [160, 60],
             "visible": False},
            {"type": "ImageView", "name": "Image_3_0", "position": [150, 380], "size": [160, 60]},
            button("CoinBtn", 150, 380, 160, 60),
        ]),
        {"type": "ScrollView", "name": "ScrollView_4", "position": [167, 100], "size": [520, 220],
         "innerSize": [520, 220], "direction": "horizontal", "visible": False, "children": [trades]},
        button("exit", 790, 430, 80, 70),
    ])


PROMPT_TEXTS = ["Not enough coins", "Not enough diamonds", "Coins for a video", "Diamonds for a video"]


def prompt_layout():
    images = [{"type": "ImageView", "name": "Image_%d" % i, "position": [427, 290], "size": [420, 120],
               "children": [text("Text_1", 210, 60, words)]} for i, words in enumerate(PROMPT_TEXTS)]
    return screen("scene_zhunbeitishi", [
        group("wenzi", images),
        group("Node_1", [
            button("Button_5", 280, 130, 200, 70), button("Button_4", 574, 130, 200, 70),
            button("Button_1", 280, 130, 200, 70), button("Button_2", 574, 130, 200, 70),
        ]),
    ])


def force_gift_layout():
    doc = {"root": group("Force_gift", [
        {"type": "Panel", "name": "Panel_1", "size": [WIDTH, HEIGHT], "children": [
            sprite("videoBox_jb_bg_3", 427, 300, children=[text("Text_1", 0, 0, "2000 coins")]),
            sprite("videoBox_zs_bg_4", 427, 300, children=[text("Text_1", 0, 0, "10 diamonds")]),
            nested("Button2", VIDEO_BUTTON, 427, 150),
            button("videoBox_jump_6", 760, 420, 100, 60),
        ]},
    ])}
    doc["timeline"] = {"frameRate": 60, "length": 15, "tracks": [
        {"node": "Panel_1", "property": "opacity", "keyframes": [{"frame": 0, "value": 0},
                                                                {"frame": 15, "value": 255}]},
    ]}
    return doc


def energy_layout():
    return screen("scene_buchongtili", [
        text("Text_1", 427, 300, "One energy for 5 diamonds"),
        group("button", [button("btn_suanle_1", 280, 130, 200, 70), button("goumai", 574, 130, 200, 70)]),
    ])


def treasure_layout():
    return screen("scene_xunbao", [
        text("Text_1", 280, 240, "50 diamonds: ten prizes"),
        text("Text_2", 574, 240, "1000 coins: one prize"),
        group("button", [nested("ProjectNode_1", GREEN_BUTTON, 280, 130),
                         button("Button_2", 574, 130, 200, 70)]),
        button("exit", 790, 430, 80, 70),
    ])


def draw_row_place(n):
    """Rows 1-5 above, 6-10 below."""
    return 147 + ((n - 1) % 5) * 140, 340 if n <= 5 else 210


def draw_result_layout():
    rows = []
    for n in range(1, DRAW_ROWS + 1):
        x, y = draw_row_place(n)
        name = "ui_get_di1_%d" % n
        rows.append(group(name, [group(name, [sprite("sprite", 0, 0), atlas("AtlasLabel_%d" % n, 0, -50)])], x, y))
    doc = screen("scene_gongxihuode", [
        group("ui_get_di", [group("ui_get_di1_1_4", [sprite("Sprite_3", 0, 0), atlas("AtlasLabel_1_3", 0, -60)])],
              427, 280),
        *rows,
        group("button", [button("Button_1", 280, 70, 200, 70), button("Button_2", 574, 70, 200, 70)]),
    ])
    events = [{"frame": REVEAL_COIN_FRAME, "name": "effect2"}]
    events += [{"frame": f, "name": "effect", "node": "ui_get_di1_%d" % (i + 1)}
               for i, f in enumerate(REVEAL_PRIZE_FRAMES)]
    tracks = [{"node": "ui_get_di", "property": "scale",
               "keyframes": [{"frame": 0, "value": 0.3}, {"frame": REVEAL_COIN_FRAME, "value": 1}]}]
    tracks += [{"node": "ui_get_di1_%d" % (i + 1), "property": "opacity",
                "keyframes": [{"frame": 0, "value": 0, "tween": False}, {"frame": f, "value": 255}]}
               for i, f in enumerate(REVEAL_PRIZE_FRAMES)]
    doc["timeline"] = {"frameRate": 60, "length": REVEAL_LENGTH, "events": events, "tracks": tracks}
    return doc


def sign_in_day_place(day):
    return 67 + (day - 1) * 120, 270


def sign_in_layout():
    panels, marks = [], []
    for day in range(1, SIGN_IN_DAYS + 1):
        x, y = sign_in_day_place(day)
        faces = [text("day1", 0, 0, "Day %d" % day), text("day2", 0, 0, "Day %d claimed" % day)]
        if day == SIGN_IN_DAYS:
            faces += [sprite("ui_login_seven_1_26", 0, 40, children=[text("Text_1", 0, 0, "A vehicle")]),
                      sprite("ui_login_seven_2_1", 0, 40, children=[text("Text_1", 0, 0, "20000 coins")])]
        panels.append({"type": "Node", "name": str(day), "position": [x, y], "children": faces})
        marks.append(sprite("duigou_%d" % (day - 1), x, y - 50, visible=False,
                            children=[text("Text_1", 0, 0, "v")]))
    return screen("scene_ui_denglu", [
        nested(GLOW, GLOW, *sign_in_day_place(1)),
        *panels,
        *marks,
        {"type": "Node", "name": "ProjectNode_4", "position": [427, 160]},
        {"type": "Node", "name": "all_tips_di_1", "position": [427, 160]},
        {"type": "ParticleSystem", "name": "Particle_1", "position": [427, 270],
         "file": PRIZE_DIR + TICK_PARTICLE + ".plist"},
        group("top_title", [atlas("AtlasLabel_3", 330, 430), atlas("AtlasLabel_4", 520, 430),
                            button("Button_2", 790, 430, 80, 70)]),
        group("Node_1", [
            sprite("btn_yilingqu_18", 427, 70, visible=False, children=[text("Text_1", 0, 0, "Claimed")]),
            button("Button_2", 150, 70, 160, 60),
            nested("ProjectNode_1", GREEN_BUTTON, 427, 70),
        ]),
    ])


def shop_layouts():
    return {
        GREEN_BUTTON: green_button_layout(), VIDEO_BUTTON: video_button_layout(), GLOW: glow_layout(),
        "scene_shop": shop_layout(), "scene_zhunbeitishi": prompt_layout(), "Force_gift": force_gift_layout(),
        "scene_buchongtili": energy_layout(), "scene_xunbao": treasure_layout(),
        "scene_gongxihuode": draw_result_layout(), "scene_ui_denglu": sign_in_layout(),
    }


def write_shop_pictures(out):
    for name, colour in PRIZE_ICONS.items():
        write(os.path.join(out, PRIZE_DIR, name + ".png"), boxes_png(64, 64, [(4, 4, 56, 56, colour)]))
    write(os.path.join(out, PRIZE_DIR, TICK_PARTICLE + ".plist"),
          particle_doc(TICK_PARTICLE, 0.3, 24, 0.5, 80, (0.6, 1.0, 0.4)))
    write(os.path.join(out, PRIZE_DIR, TICK_PARTICLE + ".png"), boxes_png(16, 16, [(2, 2, 12, 12, (150, 255, 100))]))


NESTED_SIZES = {GREEN_BUTTON: GREEN_SIZE, VIDEO_BUTTON: VIDEO_SIZE}


def check_nested_buttons(name, node, origin=(0, 0)):
    """A nested button file's button sits at the nesting node's place: inside the screen."""
    x, y = origin[0] + node.get("position", [0, 0])[0], origin[1] + node.get("position", [0, 0])[1]
    file = node.get("file", "")[:-len(".csb")] if node.get("type") == "Nested" else ""
    if file in NESTED_SIZES:
        w, h = NESTED_SIZES[file]
        check(w / 2 <= x <= WIDTH - w / 2 and h / 2 <= y <= HEIGHT - h / 2,
              "nested button %s/%s inside the screen" % (name, node["name"]))
    for child in node.get("children", []):
        check_nested_buttons(name, child, (x, y))


def check_shop(out):
    docs = shop_layouts()
    for name in docs:
        check_nested_buttons(name, load_layout(out, name)["root"])
    green = load_layout(out, GREEN_BUTTON)["root"]
    for caption in GREEN_CAPTIONS:
        find(green, "Button_9/" + caption)
    check(find(load_layout(out, VIDEO_BUTTON)["root"], "Button_1")["type"] == "Button", "the video button")
    check(load_layout(out, GLOW)["timeline"]["tracks"], "the glow turns")

    shop = load_layout(out, "scene_shop")["root"]
    for path in ["Node_1/CoinBtn", "exit", "ScrollView_4/button/3", "ScrollView_4/button/4"]:
        check(find(shop, path)["type"] == "Button", "shop button " + path)
    view = find(shop, "ScrollView_4")
    for trade in ("3", "4"):
        b = find(view, "button/" + trade)
        bx, by = b["position"]
        w, h = b["size"]
        vw, vh = view["size"]
        check(w / 2 <= bx <= vw - w / 2 and h / 2 <= by <= vh - h / 2, "trade %s inside its view" % trade)
    find(shop, "Node_1/Image_2_0")
    find(shop, "Node_1/Image_3_0")

    prompt = load_layout(out, "scene_zhunbeitishi")["root"]
    for i in range(4):
        find(prompt, "wenzi/Image_%d" % i)
    for b in ("Button_1", "Button_2", "Button_4", "Button_5"):
        check(find(prompt, "Node_1/" + b)["type"] == "Button", "prompt button " + b)

    gift = load_layout(out, "Force_gift")
    for path in ["Panel_1/videoBox_jb_bg_3", "Panel_1/videoBox_zs_bg_4"]:
        find(gift["root"], path)
    check(find(gift["root"], "Panel_1/Button2")["file"] == VIDEO_BUTTON + ".csb", "the offer nests the video button")
    check(find(gift["root"], "Panel_1/videoBox_jump_6")["type"] == "Button", "the skip button")
    check(gift["timeline"]["length"] > 0, "the offer's timeline")

    energy = load_layout(out, "scene_buchongtili")["root"]
    for b in ("goumai", "btn_suanle_1"):
        check(find(energy, "button/" + b)["type"] == "Button", "energy button " + b)

    hunt = load_layout(out, "scene_xunbao")["root"]
    check(find(hunt, "button/ProjectNode_1")["file"] == GREEN_BUTTON + ".csb", "the diamond draw's button")
    check(find(hunt, "button/Button_2")["type"] == "Button" and find(hunt, "exit")["type"] == "Button",
          "the coin draw and exit buttons")

    result = load_layout(out, "scene_gongxihuode")
    root = result["root"]
    find(root, "ui_get_di/ui_get_di1_1_4/Sprite_3")
    check(find(root, "ui_get_di/ui_get_di1_1_4/AtlasLabel_1_3")["type"] == "TextAtlas", "the coin prize's count")
    for n in range(1, DRAW_ROWS + 1):
        row = "ui_get_di1_%d" % n
        find(root, "%s/%s/sprite" % (row, row))
        check(find(root, "%s/%s/AtlasLabel_%d" % (row, row, n))["type"] == "TextAtlas", "row %d count" % n)
    for b in ("Button_1", "Button_2"):
        check(find(root, "button/" + b)["type"] == "Button", "draw button " + b)
    timeline = result["timeline"]
    names = [e["name"] for e in timeline["events"]]
    check(names.count("effect2") == 1 and names.count("effect") == DRAW_ROWS, "the reveal's events")
    check(max(e["frame"] for e in timeline["events"]) < timeline["length"] <= 90, "the reveal ends after them")

    board = load_layout(out, "scene_ui_denglu")["root"]
    for day in range(1, SIGN_IN_DAYS + 1):
        find(board, "%d/day1" % day)
        find(board, "%d/day2" % day)
        find(board, "duigou_%d" % (day - 1))
    find(board, "7/ui_login_seven_1_26")
    find(board, "7/ui_login_seven_2_1")
    for path in [GLOW, "ProjectNode_4", "all_tips_di_1", "Particle_1", "Node_1/btn_yilingqu_18"]:
        find(board, path)
    for path in ["top_title/AtlasLabel_3", "top_title/AtlasLabel_4"]:
        check(find(board, path)["type"] == "TextAtlas", "counter " + path)
    for path in ["top_title/Button_2", "Node_1/Button_2"]:
        check(find(board, path)["type"] == "Button", "board button " + path)
    check(find(board, "Node_1/ProjectNode_1")["file"] == GREEN_BUTTON + ".csb", "the claim button")

    for name in PRIZE_ICONS:
        with open(os.path.join(out, PRIZE_DIR, name + ".png"), "rb") as f:
            check(read_png_size(f.read()) == (64, 64), "icon " + name)
    with open(os.path.join(out, PRIZE_DIR, TICK_PARTICLE + ".plist"), "rb") as f:
        check(plistlib.load(f)["textureFileName"] == TICK_PARTICLE + ".png", "the tick particle")


# ---------------------------------------------------------------- level entry and results
#
# The chapter map, the briefing, the result screen, the revival prompt, the failed screen and
# the trial offer, with the pieces they nest: the guide's finger, the map's arrows, the
# treasure-hunt button, the chapter marker, the free-video light, the ten vehicle models and
# the five trial gifts, the result's star particle and the level labels' character map.

# The pieces of the vehicle hub's generator (ui_hub.py) these screens nest.
FINGER = "teach_shouzhi"
ARROW = "button_huangjiantou"
ARROW_WIDTH = 70
HUNT_BUTTON = "dh_button_xunbao"
FREE_VIDEO = "btn_freeD"
MARKER, MARKER_RING = "level_choose2", "level_choose"
# The first bear's models, then the second bear's, in vehicle order; Velbo's vehicle 3 is
# "vb_xinji" with the "XJ" look, 4 "vb_weilai" with the "WL" look.
QN_MODELS = ["PKC_QN", "TK_QN", "TTC_QN", "ZC_QN", "JJ_QN"]
VB_MODELS = ["FJ_VB", "ZDJ_VB", "ZCJ_VB", "XJ_VB", "WL_VB"]
# The trial offer's panels: panel, button holder, finger holder, gift holder, gift timeline.
TRIAL_PANELS = [
    ("tuituji_shiyong", "ProjectNode_2_0", "ProjectNode_3_0", "ProjectNode_4", "dh_gift_tuituji"),
    ("zhanche_shiyong", "ProjectNode_2", "ProjectNode_3", "ProjectNode_1", "dh_gift_zhanche"),
    ("tvqn_shiyong", "ProjectNode_2", "ProjectNode_3", "ProjectNode_1", "dh_gift_quarn"),
    ("weilai_shiyong", "ProjectNode_2", "ProjectNode_3", "ProjectNode_1", "dh_gift_weilai"),
    ("xingji_shiyong", "ProjectNode_2_0", "ProjectNode_3_0", "ProjectNode_1", "dh_gift_xj"),
]
SUCCESS_PARTICLE = "success"
# Level labels show ".%d / 20", "%d / 20" or ".%d/20": their map runs from " " to "9".
LEVEL_DIGITS = "UI/level_digits.png"
LEVEL_FIRST, LEVEL_LAST = " ", "9"
CHAPTERS, CHAPTERS_A_PAGE = 25, 5
PAGE = WIDTH
# Cloud layers of the map: name, place.
CLOUDS = [("yunceng_middle_1", (-420, 300)), ("yunceng_up_2", (-640, 400)), ("yunceng_down_3", (-380, 150))]
GOAL_KINDS = 6


def level_atlas(name, x, y, value=".1 / 20"):
    return {"type": "TextAtlas", "name": name, "position": [x, y], "text": value,
            "charMap": LEVEL_DIGITS, "itemWidth": DIGIT_CELL[0], "itemHeight": DIGIT_CELL[1],
            "startChar": LEVEL_FIRST}


def level_digits_png():
    count = ord(LEVEL_LAST) - ord(LEVEL_FIRST) + 1
    w, h = DIGIT_CELL
    return boxes_png(w * count, h, [(i * w + 1, 1, w - 2, h - 2, (200, 240, 140)) for i in range(count)])


def bobbing(node, length, dy):
    return looping(length, [{"node": node, "property": "position", "keyframes": [
        {"frame": 0, "value": [0, 0]}, {"frame": length // 2, "value": [0, dy]}, {"frame": length, "value": [0, 0]}]}])


def marker_layouts():
    ring = {"root": group(MARKER_RING, [{"type": "Node", "name": "ring", "anchor": [0.5, 0.5], "size": [110, 110]}]),
            "timeline": looping(90, [{"node": "ring", "property": "rotation", "keyframes": [
                {"frame": 0, "value": 0}, {"frame": 90, "value": 360}]}])}
    marker = {"root": group(MARKER, [sprite("arrow", 0, 70, children=[text("Text_1", 0, 0, "v")]),
                                     nested("ProjectNode_1", MARKER_RING, 0, 0)]),
              "timeline": bobbing("arrow", 30, 10)}
    return {MARKER_RING: ring, MARKER: marker}


def gift_layout(name):
    return {"root": group(name, [sprite("gift", 0, 0, children=[text("Text_1", 0, 0, "gift")])]),
            "timeline": looping(60, [{"node": "gift", "property": "scale", "keyframes": [
                {"frame": 0, "value": 1}, {"frame": 30, "value": 1.15}, {"frame": 60, "value": 1}]}])}


def chapter_place(n):
    """Chapter n on its page: five across, high and low in turn, clear of the arrows and bars."""
    page, i = divmod(n - 1, CHAPTERS_A_PAGE)
    return page * PAGE + 170 + i * 128, 200 if i % 2 == 0 else 300


def chapter_map_layout():
    chapters = []
    for n in range(1, CHAPTERS + 1):
        x, y = chapter_place(n)
        stars = [sprite("map_star_%d" % k, 20 + 30 * (k - 1), 90, children=[text("Text_1", 0, 0, "*")])
                 for k in range(1, 4)]
        chapters.append(button("Button_%d" % n, x, y, 100, 80, [text("Text_1", 50, 40, str(n)), *stars]))
    return screen("scene_dadiyun", [
        # Takes the touches no widget above takes: the map is full-screen.
        {"type": "Panel", "name": "Panel_touch", "size": [WIDTH, HEIGHT], "touchEnabled": True},
        group("beijing", [{"type": "Panel", "name": "Panel_8", "position": [WIDTH / 2, HEIGHT / 2],
                           "size": [WIDTH, HEIGHT], "anchor": [0.5, 0.5]}]),
        group("yunceng", [{"type": "Node", "name": name, "position": list(place), "size": [400, 80]}
                          for name, place in CLOUDS]),
        {"type": "ScrollView", "name": "ScrollView_1", "size": [WIDTH, HEIGHT],
         "innerSize": [PAGE * CHAPTERS // CHAPTERS_A_PAGE, HEIGHT], "direction": "horizontal",
         "children": [*chapters, nested("ProjectNode_6", MARKER, *chapter_place(1))]},
        nested("ProjectNode_1", ARROW, 45, 240),
        nested("ProjectNode_1_0", ARROW, WIDTH - 45, 240),
        group("button", [button("Button_10", 214, 70, 200, 80), button("Button_36", 640, 70, 200, 80),
                         button("Button_1", 427, 70, 160, 80), nested("dh_xunbao", HUNT_BUTTON, 770, 350)]),
        group("Panel_1", [button("StrengthBtn", 300, 440, 120, 56), button("CoinBtn", 520, 440, 120, 56),
                          atlas("AtlasLabel_1", 380, 440, "20"), atlas("AtlasLabel_2", 600, 440),
                          atlas("AtlasLabel_4", 720, 440)]),
        sprite("ShowStrength", 300, 330, visible=False, children=[text("Text_1", 0, 0, "Energy is full")]),
        nested("teach_finger", FINGER, 427, 130),
        button("exit", 64, 420, 100, 70),
    ])


# The briefing's vehicle nodes: node, model holder, model file, by bear and vehicle.
BRIEFING_QN = [("PKC", "ProjectNode_8_3_3_10"), ("TK", "ProjectNode_9_4_4_8"), ("TTJ", "ProjectNode_11_5_5_5"),
               ("ZC", "ProjectNode_18_8_8_3"), ("JJ", "ProjectNode_7_2_2_7")]
BRIEFING_VB = [("FJ", "ProjectNode_4_1_1_9"), ("ZDJ", "ProjectNode_20_10_10_1"), ("ZCJ", "ProjectNode_19_9_9_2"),
               ("XJ", "ProjectNode_17_7_7_4"), ("WL", "ProjectNode_16_6_6_6")]
# Goal panels and lines with a number, by goal kind: the label's name.
BRIEFING_GOAL_LABELS = {3: "AtlasLabel_47_0", 4: "AtlasLabel_47", 6: "AtlasLabel_47_0_0"}
RESULT_GOAL_LABELS = {3: "AtlasLabel_64", 4: "AtlasLabel_63", 6: "AtlasLabel_65"}
GOAL_TEXTS = ["Beat the first boss", "Beat the last boss", "Survive the waves", "Hold out",
              "Reach the end", "Defeat the enemies"]


def goal_line(name, kind, label):
    children = [text("Text_1", 0, 0, GOAL_TEXTS[kind - 1])]
    if label:
        children.append(atlas(label, 120, 0))
    return sprite(name, 0, 60, children=children)


def vehicle_nodes(models, names, model_in_holder):
    """One node a vehicle with its level label; the model nested under `model_in_holder`
    (a holder of that name) or as the node itself (None)."""
    nodes = []
    for model, name in zip(models, names):
        if model_in_holder is None:
            nodes.append(nested(name, model, 0, 0))
        else:
            nodes.append(group(name, [nested(model_in_holder(name), model, 0, 0),
                                      level_atlas("AtlasLabel", 0, -90)]))
    return nodes


def briefing_layout():
    holders = dict(BRIEFING_QN + BRIEFING_VB)
    names = [n for n, _ in BRIEFING_QN] + [n for n, _ in BRIEFING_VB]
    vehicles = [{**node, "position": [230, 270]}
                for node in vehicle_nodes(QN_MODELS + VB_MODELS, names, lambda n: holders[n])]
    goals = [goal_line("LevelType%d" % k, k, BRIEFING_GOAL_LABELS.get(k)) for k in range(1, GOAL_KINDS + 1)]
    return screen("scene_ui_kaishi", [
        group("Panel_69", [text("Text_1", -60, 0, "Chapter"), atlas("AtlasLabel_12", 40, 0, "1")], 427, 440),
        group("Panel_68", [
            *goals,
            group("ui_level_1", [sprite("tank_small_sp", 0, 0, PRIZE_DIR + "tank_small_sp.png")], -100, -110),
            group("ui_level_2", [sprite("tank_big_sp", 0, 0, PRIZE_DIR + "tank_big_sp.png")], 0, -110),
            group("ui_level_3", [sprite("plane_small_sp", 0, 0, PRIZE_DIR + "plane_small_sp.png")], 100, -110),
        ], 620, 300),
        *vehicles,
        {"type": "CheckBox", "name": "Quarn", "position": [120, 400], "size": [80, 60], "selected": True},
        {"type": "CheckBox", "name": "Velbo", "position": [220, 400], "size": [80, 60]},
        group("Node_1", [nested("ProjectNode_1", GREEN_BUTTON, 230, 120), button("btn_gift_blu_27", 230, 120, 200, 70)]),
        group("button", [button("Button_2", 790, 430, 80, 70), button("Button_1", 640, 70, 200, 70)]),
        nested("teach_finger", FINGER, 640, 130),
    ])


def result_layout():
    roles = [{**n, "position": [200, 260]}
             for n in vehicle_nodes(QN_MODELS + VB_MODELS,
                                    ["Role_%d" % k for k in range(1, 6)] + ["Pet_%d" % k for k in range(1, 6)],
                                    lambda n: "ProjectNode")]
    goals = [goal_line("Sprite_%d" % k, k, RESULT_GOAL_LABELS.get(k)) for k in range(1, GOAL_KINDS + 1)]
    award = []
    for k, (row, holder, label, icon) in enumerate([
            ("ui_get_di1_1", "ui_get_di1_1_4", "AtlasLabel_1_2", "sprite_3"),
            ("ui_get_di1_2", "ui_get_di1_2_12", "AtlasLabel_2_4", "sprite_11"),
            ("ui_get_di1_3", "ui_get_di1_3_20", "AtlasLabel_3_6", "sprite_19")]):
        award.append(group(row, [group(holder, [sprite(icon, 0, 0, PRIZE_DIR + "tank_small_sp.png"),
                                                atlas(label, 0, -50)])], 520 + 120 * k, 180))
    doc = screen("scene_ui_chenggong", [
        group("top", [sprite("star_%d" % k, 330 + 97 * (k - 1), 400 + (20 if k == 2 else 0),
                             children=[text("Text_1", 0, 0, "*")]) for k in range(1, 4)]),
        *roles,
        group("wenzi", [
            *goals,
            sprite("Sprite_469", 0, 10, children=[text("Text_1", 0, 0, "Two stars in"), atlas("AtlasLabel_43", 120, 0)]),
            sprite("Sprite_470", 0, -30, children=[text("Text_1", 0, 0, "Three stars in"),
                                                   atlas("AtlasLabel_44", 120, 0)]),
            *[sprite("ui_login_ylq_%d" % k, -60 + 60 * (k - 1), -70, children=[text("Text_1", 0, 0, "*")])
              for k in range(1, 4)],
        ], 620, 320),
        sprite("caidai", 427, 460, children=[text("Text_1", 0, 0, "Chapter cleared")]),
        *award,
        group("ProjectNode_1", [button("Button_1", 0, 0, 200, 70, [text("Text_1", 100, 35, "Video: 10 diamonds")])],
              150, 70),
        group("button", [button("Button_2_0", 640, 70, 200, 70), button("Button_2", 400, 70, 200, 70),
                         nested("ProjectNode_2", GREEN_BUTTON, 400, 70)]),
    ])
    doc["timeline"] = {"frameRate": 60, "length": 20, "tracks": [
        {"node": "top", "property": "opacity", "keyframes": [{"frame": 0, "value": 0}, {"frame": 20, "value": 255}]},
    ]}
    return doc


def revival_layout():
    roles = vehicle_nodes(QN_MODELS + VB_MODELS,
                          ["Role_%d" % k for k in range(1, 6)] + ["Pet_%d" % k for k in range(1, 6)], None)
    return screen("scene_fuhuojiemian", [
        group("Panel_2", roles, 427, 280),
        text("Text_1", 427, 190, "Repair for 3000 coins and play on?"),
        group("Node_1", [button("Button_2", 574, 110, 200, 70)]),
        button("shengji", 280, 110, 200, 70),
        # Give up, low in the middle: far from the HUD's pause button, where a player reaching for
        # pause would give the level up.
        button("Button_2", 427, 36, 180, 56),
        group("teach_upgrade", [button("shengji_0", 280, 110, 200, 70), nested("ProjectNode_1", FINGER, 280, 170)]),
        group("teach_repair", [button("Button_2_0", 574, 110, 200, 70), nested("ProjectNode_1_0", FINGER, 574, 170)]),
    ])


def failed_layout():
    roles = [{**n, "position": [0, 0]}
             for n in vehicle_nodes(QN_MODELS + VB_MODELS,
                                    ["Role_%d" % k for k in range(1, 6)] + ["Pet_%d" % k for k in range(1, 6)],
                                    lambda n: "ProjectNode")]
    lines = [goal_line("textOne%d" % k, k, "AtlasLabel_43_1" if k in (3, 4, 6) else None)
             for k in range(1, GOAL_KINDS + 1)]
    return screen("scene_ui_shibai", [
        group("Panel_1", roles, 230, 270),
        group("wenzi", [*lines, atlas("AtlasLabel_43", 0, 0), atlas("AtlasLabel_43_0", 0, -40)], 620, 300),
        group("ProjectNode_1", [button("Button_1", 0, 0, 200, 70, [text("Text_1", 100, 35, "Video: 10 diamonds")])],
              150, 70),
        button("Button_9", 400, 70, 160, 70),
        group("button", [button("Button_2_0", 640, 70, 200, 70)]),
    ])


def trial_layout():
    panels = [group(panel, [nested(gift, gift_file, 0, 60), nested(finger, FINGER, 80, -110),
                            nested(holder, GREEN_BUTTON, 0, -150)], 427, 240)
              for panel, holder, finger, gift, gift_file in TRIAL_PANELS]
    return screen("scene_shiyong", panels)


def entry_layouts():
    docs = marker_layouts()
    for *_, gift in TRIAL_PANELS:
        docs[gift] = gift_layout(gift)
    docs.update({"scene_dadiyun": chapter_map_layout(), "scene_ui_kaishi": briefing_layout(),
                 "scene_ui_chenggong": result_layout(), "scene_fuhuojiemian": revival_layout(),
                 "scene_ui_shibai": failed_layout(), "scene_shiyong": trial_layout()})
    return docs


def write_entry_pictures(out):
    write(os.path.join(out, LEVEL_DIGITS), level_digits_png())
    write(os.path.join(out, "particle", SUCCESS_PARTICLE + ".plist"),
          particle_doc(SUCCESS_PARTICLE, 0.4, 30, 0.6, 75, (1.0, 0.9, 0.3)))
    write(os.path.join(out, "particle", SUCCESS_PARTICLE + ".png"),
          boxes_png(16, 16, [(2, 2, 12, 12, (255, 230, 90))]))


def check_entry(out):
    for name in [MARKER, MARKER_RING] + QN_MODELS + VB_MODELS:
        check(load_layout(out, name)["timeline"]["tracks"], "%s moves" % name)

    chapters = load_layout(out, "scene_dadiyun")["root"]
    check(chapters["children"][0]["type"] == "Panel" and chapters["children"][0]["touchEnabled"],
          "the map's touch-taking panel lies at its back")
    view = find(chapters, "ScrollView_1")
    check(view["size"][0] == PAGE and view["direction"] == "horizontal"
          and view["innerSize"][0] == PAGE * 5, "the map is five pages wide and scrolls sideways")
    for n in range(1, CHAPTERS + 1):
        b = find(view, "Button_%d" % n)
        page = (n - 1) // CHAPTERS_A_PAGE
        x, y = b["position"]
        w, h = b["size"]
        check(page * PAGE + ARROW_WIDTH + w / 2 <= x <= (page + 1) * PAGE - ARROW_WIDTH - w / 2
              and 120 + h / 2 <= y <= 380 - h / 2, "chapter %d on its page, clear of the bars" % n)
        for k in range(1, 4):
            find(b, "map_star_%d" % k)
    check(find(view, "ProjectNode_6")["file"] == MARKER + ".csb", "the map's marker")
    check(find(load_layout(out, MARKER)["root"], "ProjectNode_1")["file"] == MARKER_RING + ".csb", "the marker's ring")
    for path, file in [("ProjectNode_1", ARROW), ("ProjectNode_1_0", ARROW), ("button/dh_xunbao", HUNT_BUTTON)]:
        check(find(chapters, path)["file"] == file + ".csb", "map button " + path)
    for path in ["exit", "button/Button_10", "button/Button_36", "button/Button_1", "Panel_1/StrengthBtn",
                 "Panel_1/CoinBtn"]:
        check(find(chapters, path)["type"] == "Button", "map button " + path)
    for path in ["Panel_1/AtlasLabel_1", "Panel_1/AtlasLabel_2", "Panel_1/AtlasLabel_4"]:
        check(find(chapters, path)["type"] == "TextAtlas", "map number " + path)
    for name, _ in CLOUDS:
        find(chapters, "yunceng/" + name)
    for path in ["ShowStrength", "teach_finger", "beijing/Panel_8"]:
        find(chapters, path)

    brief = load_layout(out, "scene_ui_kaishi")["root"]
    for (name, holder), model in zip(BRIEFING_QN + BRIEFING_VB, QN_MODELS + VB_MODELS):
        check(find(brief, name + "/" + holder)["file"] == model + ".csb", "briefing %s plays %s" % (name, model))
        check(find(brief, name + "/AtlasLabel")["startChar"] == LEVEL_FIRST, "briefing %s level label" % name)
    for k in range(1, GOAL_KINDS + 1):
        node = find(brief, "Panel_68/LevelType%d" % k)
        if k in BRIEFING_GOAL_LABELS:
            find(node, BRIEFING_GOAL_LABELS[k])
    for path in ["Panel_68/ui_level_1/tank_small_sp", "Panel_68/ui_level_2/tank_big_sp",
                 "Panel_68/ui_level_3/plane_small_sp", "Panel_69/AtlasLabel_12", "teach_finger",
                 "Node_1/ProjectNode_1", "Node_1/btn_gift_blu_27", "button/Button_1", "button/Button_2"]:
        find(brief, path)
    for box in ("Quarn", "Velbo"):
        check(find(brief, box)["type"] == "CheckBox", "briefing box " + box)

    result = load_layout(out, "scene_ui_chenggong")
    check(result["timeline"]["length"] > 0, "the result's own timeline")
    root = result["root"]
    for prefix, models in (("Role_", QN_MODELS), ("Pet_", VB_MODELS)):
        for k, model in enumerate(models, 1):
            check(find(root, "%s%d/ProjectNode" % (prefix, k))["file"] == model + ".csb", "result %s%d" % (prefix, k))
            find(root, "%s%d/AtlasLabel" % (prefix, k))
    for k in range(1, GOAL_KINDS + 1):
        node = find(root, "wenzi/Sprite_%d" % k)
        if k in RESULT_GOAL_LABELS:
            find(node, RESULT_GOAL_LABELS[k])
    for path in ["wenzi/Sprite_469/AtlasLabel_43", "wenzi/Sprite_470/AtlasLabel_44", "caidai",
                 "ui_get_di1_1/ui_get_di1_1_4/AtlasLabel_1_2", "ui_get_di1_1/ui_get_di1_1_4/sprite_3",
                 "ui_get_di1_2/ui_get_di1_2_12/AtlasLabel_2_4", "ui_get_di1_2/ui_get_di1_2_12/sprite_11",
                 "ui_get_di1_3/ui_get_di1_3_20/AtlasLabel_3_6", "ui_get_di1_3/ui_get_di1_3_20/sprite_19",
                 "button/Button_2_0", "button/Button_2", "button/ProjectNode_2", "ProjectNode_1/Button_1"]:
        find(root, path)
    for k in range(1, 4):
        find(root, "top/star_%d" % k)
        find(root, "wenzi/ui_login_ylq_%d" % k)

    revival = load_layout(out, "scene_fuhuojiemian")["root"]
    for prefix, models in (("Role_", QN_MODELS), ("Pet_", VB_MODELS)):
        for k, model in enumerate(models, 1):
            check(find(revival, "Panel_2/%s%d" % (prefix, k))["file"] == model + ".csb", "revival %s%d" % (prefix, k))
    for path in ["Node_1/Button_2", "shengji", "Button_2", "teach_upgrade/shengji_0", "teach_repair/Button_2_0"]:
        check(find(revival, path)["type"] == "Button", "revival button " + path)
    for path in ["teach_upgrade/ProjectNode_1", "teach_repair/ProjectNode_1_0"]:
        check(find(revival, path)["file"] == FINGER + ".csb", "revival finger " + path)
    px, py, pw, ph = HUD_PAUSE
    for name, (x, y, w, h) in button_rects(revival):
        check(abs(x - px) * 2 >= w + pw or abs(y - py) * 2 >= h + ph,
              "revival button %s clear of the HUD's pause button" % name)

    failed = load_layout(out, "scene_ui_shibai")["root"]
    for prefix, models in (("Role_", QN_MODELS), ("Pet_", VB_MODELS)):
        for k, model in enumerate(models, 1):
            check(find(failed, "Panel_1/%s%d/ProjectNode" % (prefix, k))["file"] == model + ".csb",
                  "failed %s%d" % (prefix, k))
            find(failed, "Panel_1/%s%d/AtlasLabel" % (prefix, k))
    for k in range(1, GOAL_KINDS + 1):
        line = find(failed, "wenzi/textOne%d" % k)
        if k in (3, 4, 6):
            find(line, "AtlasLabel_43_1")
    for path in ["wenzi/AtlasLabel_43", "wenzi/AtlasLabel_43_0"]:
        find(failed, path)
    for path in ["button/Button_2_0", "Button_9", "ProjectNode_1/Button_1"]:
        check(find(failed, path)["type"] == "Button", "failed button " + path)

    trial = load_layout(out, "scene_shiyong")["root"]
    for panel, holder, finger, gift, gift_file in TRIAL_PANELS:
        check(find(trial, panel + "/" + holder)["file"] == GREEN_BUTTON + ".csb", "trial %s button" % panel)
        check(find(trial, panel + "/" + finger)["file"] == FINGER + ".csb", "trial %s finger" % panel)
        check(find(trial, panel + "/" + gift)["file"] == gift_file + ".csb", "trial %s gift" % panel)
        check(load_layout(out, gift_file)["timeline"]["tracks"], gift_file + " moves")

    with open(os.path.join(out, LEVEL_DIGITS), "rb") as f:
        count = ord(LEVEL_LAST) - ord(LEVEL_FIRST) + 1
        check(read_png_size(f.read()) == (DIGIT_CELL[0] * count, DIGIT_CELL[1]), "level digit map size")
    check(all(LEVEL_FIRST <= c <= LEVEL_LAST for c in ".%d / 20%d/20" if c != "%" and c != "d"),
          "the level map holds the level labels' characters")
    with open(os.path.join(out, "particle", SUCCESS_PARTICLE + ".plist"), "rb") as f:
        check(plistlib.load(f)["textureFileName"] == SUCCESS_PARTICLE + ".png", "the star particle")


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
    docs.update(shop_layouts())
    docs.update(ui_hub.layouts())
    docs.update(ui_upgrade.layouts())
    docs.update(entry_layouts())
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


def check_buttons(name, node, docs, origin=(0, 0), bounds=(WIDTH, HEIGHT)):
    """Every button of a screen sits inside the design area, also those of the parts it nests
    (a part's own buttons are placed by the screen that nests it); a scroll view's buttons sit
    inside its inner container."""
    x, y = origin[0] + node.get("position", [0, 0])[0], origin[1] + node.get("position", [0, 0])[1]
    if node.get("type") == "Button":
        w, h = node["size"]
        check(w / 2 <= x <= bounds[0] - w / 2 and h / 2 <= y <= bounds[1] - h / 2,
              "button %s/%s inside the screen" % (name, node["name"]))
    children = list(node.get("children", []))
    if node.get("type") == "Nested":
        children = docs[node["file"][:-len(".csb")]]["root"].get("children", []) + children
    if node.get("type") == "ScrollView":
        for child in children:
            check_buttons(name, child, docs, (0, 0), node.get("innerSize", node["size"]))
        return
    for child in children:
        check_buttons(name, child, docs, (x, y), bounds)


def button_rects(node, origin=(0, 0)):
    """(name, (centre x, centre y, width, height)) of every button in a tree, on the screen."""
    x, y = origin[0] + node.get("position", [0, 0])[0], origin[1] + node.get("position", [0, 0])[1]
    found = [(node["name"], (x, y) + tuple(node["size"]))] if node.get("type") == "Button" else []
    for child in node.get("children", []):
        found += button_rects(child, (x, y))
    return found


def has_button(node):
    return node.get("type") == "Button" or any(has_button(c) for c in node.get("children", []))


def nested_files(node):
    """The layouts a tree nests, without ".csb"."""
    found = {node["file"][:-len(".csb")]} if node.get("type") == "Nested" else set()
    for child in node.get("children", []):
        found |= nested_files(child)
    return found


def check_all(out):
    docs = layouts()
    nested = set().union(*(nested_files(doc["root"]) for doc in docs.values()))
    for name in docs:
        doc = load_layout(out, name)
        if name not in nested:  # placed where they are nested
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

    check_shop(out)
    check_entry(out)

    for name in sound_names():
        with open(os.path.join(out, "audio", name), "rb") as f:
            check(f.read() == SILENT_MP3, "sound " + name)

    ui_hub.check_all(load_layout, out)
    ui_upgrade.check_all(load_layout, out)


def generate(out):
    for name, doc in layouts().items():
        write(os.path.join(out, "UI", name + ".csb"), layout_text(doc))
    write(os.path.join(out, "UI", "loading_digits.png"), digits_png())
    w, h = BAR_SIZE
    write(os.path.join(out, "UI", "loading_bar.png"), boxes_png(w, h, [(0, 0, w, h, (90, 200, 90))]))
    write_shop_pictures(out)
    write_entry_pictures(out)
    for name in sound_names():
        write(os.path.join(out, "audio", name), SILENT_MP3)
    for path, data in ui_hub.pictures().items():
        write(os.path.join(out, path), data)


def main():
    run(generate, check_all, "ui content checks out: %d layouts, %d sounds" % (len(layouts()), len(sound_names())))


if __name__ == "__main__":
    sys.exit(main())
