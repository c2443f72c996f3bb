"""The vehicle hub's content, written by gen_ui_content.py:

    UI/scene_ui_zhujiemian.csb      the hub: vehicles, button area, buy strips, dots, finger
    UI/<timeline>.csb               its nested parts and their timelines (buttons, arrows, the
                                    ten vehicle models with their effects, the finger); later
                                    screens reuse the models
    UI/hub_digits.png               the character map of the hub's labels, " " to "9"

The green button "dh_green_button.csb" (its "goumai" caption holds the buy price label and
icon) and the diamond and fragment pictures under UI/tornvale/ui_denglu/ are the shop's, in
gen_ui_content.py; the hub nests and names them.

Timelines move inner children only, never a file's root, except "btn_freeD.csb", which runs
on the video button itself: the hub's slides move the model roots by relative amounts, and a
track on a root would fight them.

Standard library only.
"""

from contentlib import boxes_png, check, read_png_size

WIDTH, HEIGHT = 854, 480

# The labels' character map: every character of "%d / 20", "%d/200" and plain numbers.
DIGITS_FILE = "UI/hub_digits.png"
DIGITS_FIRST, DIGITS_LAST = " ", "9"
DIGIT_CELL = (14, 22)

PICTURE_FOLDER = "UI/tornvale/ui_denglu/"
DIAMOND = PICTURE_FOLDER + "ui_pic_diamond0.png"

# ---------------------------------------------------------------- node helpers


def node(name, x=0, y=0, children=None, **keys):
    n = {"type": "Node", "name": name, "position": [x, y]}
    n.update(keys)
    if children:
        n["children"] = children
    return n


def button(name, x, y, w, h, children=None):
    b = {"type": "Button", "name": name, "position": [x, y], "size": [w, h], "title": name}
    if children:
        b["children"] = children
    return b


def text(name, x, y, words, size=18):
    return {"type": "Text", "name": name, "position": [x, y], "text": words, "fontSize": size}


def label(name, x, y, words="0"):
    return {"type": "TextAtlas", "name": name, "position": [x, y], "text": words,
            "charMap": DIGITS_FILE, "itemWidth": DIGIT_CELL[0], "itemHeight": DIGIT_CELL[1],
            "startChar": DIGITS_FIRST}


def sprite(name, x, y, picture, scale=None):
    s = {"type": "Sprite", "name": name, "position": [x, y], "file": picture}
    if scale is not None:
        s["scale"] = scale
    return s


def nested(name, file, x, y, children=None):
    n = {"type": "Nested", "name": name, "file": file, "position": [x, y]}
    if children:
        n["children"] = children
    return n


def timeline_doc(root_name, children, length, tracks):
    return {"root": node(root_name, children=children),
            "timeline": {"frameRate": 60, "length": length, "tracks": tracks}}


def bob(path, dy, length):
    return {"node": path, "property": "position",
            "keyframes": [{"frame": 0, "value": [0, 0]}, {"frame": length // 2, "value": [0, dy]},
                          {"frame": length, "value": [0, 0]}]}


def pulse(path, high, length):
    return {"node": path, "property": "scale",
            "keyframes": [{"frame": 0, "value": 1}, {"frame": length // 2, "value": high},
                          {"frame": length, "value": 1}]}


def blink(path, length):
    return {"node": path, "property": "opacity",
            "keyframes": [{"frame": 0, "value": 255}, {"frame": length // 2, "value": 120},
                          {"frame": length, "value": 255}]}


# ---------------------------------------------------------------- the vehicles
#
# bear, index: panel under "abs", model node under "juese", its file, its effect nodes (path
# inside the model, effect file). The second bear's 3 is "XJ" and 4 "WL", after the keys.

MODELS = [
    # panel, model node, file, effects
    ("PKC", "ProjectNode_8_3_3", "PKC_QN", []),
    ("TK", "ProjectNode_9_4_4", "TK_QN", []),
    ("TTJ", "ProjectNode_11_5_5", "TTC_QN", []),
    ("ZC", "ProjectNode_18_8_8", "ZC_QN", []),
    ("JJ", "ProjectNode_7_2_2", "JJ_QN", []),
    ("FJ", "ProjectNode_4_1_1", "FJ_VB", [("Panel_1", "ProjectNode_1", "weiyan")]),
    ("ZDJ", "ProjectNode_20_10_10", "ZDJ_VB",
     [("Panel_1", "ProjectNode_2", "weiyan"), ("Panel_1", "ProjectNode_3", "weiyan")]),
    ("ZCJ", "ProjectNode_19_9_9", "ZCJ_VB", [("zhenchaji_2", "ProjectNode_1", "qn_zcj_lxj")]),
    ("XJ", "ProjectNode_17_7_7", "XJ_VB", [("xingji_2", "ProjectNode_1", "weiyan")]),
    ("WL", "ProjectNode_16_6_6", "WL_VB",
     [("weilai_2", "ProjectNode_1", "weiyan"), ("weilai_2", "ProjectNode_2", "weiyan")]),
]

MODEL_PLACE = (427, 250)
PANEL_PLACE = (150, 340)


def model_doc(file, effects):
    """A body that bobs, with its effect nodes in their holders."""
    holders = {}
    for holder, effect_node, effect in effects:
        holders.setdefault(holder, []).append(nested(effect_node, effect + ".csb", -60, 0))
    children = [node("body", size=[160, 90], anchor=[0.5, 0.5],
                     children=[text("look", 0, 0, file)])]
    children += [node(holder, children=inner) for holder, inner in holders.items()]
    return timeline_doc(file, children, 60, [bob("body", 6, 60)])


def effect_doc(file):
    return timeline_doc(file, [node("flame", size=[30, 16], anchor=[0.5, 0.5])], 20,
                        [pulse("flame", 1.3, 20)])


# ---------------------------------------------------------------- nested parts

def held_button_doc(file, button_name, w, h):
    """A button inside a part whose glow behind it blinks."""
    return timeline_doc(file, [node("glow", size=[w + 10, h + 10], anchor=[0.5, 0.5]),
                               button(button_name, 0, 0, w, h)], 40, [blink("glow", 40)])


def nested_parts():
    docs = {
        "guangquan": timeline_doc("guangquan", [node("ring", size=[240, 60], anchor=[0.5, 0.5])], 120,
                                  [{"node": "ring", "property": "rotation",
                                    "keyframes": [{"frame": 0, "value": 0}, {"frame": 120, "value": 360}]}]),
        "dh_button_xunbao": held_button_doc("dh_button_xunbao", "Button_3", 80, 70),
        "button_huangjiantou": held_button_doc("button_huangjiantou", "Button_1", 70, 90),
        "dh_red_jiantou": timeline_doc("dh_red_jiantou", [text("arrow", 0, 0, "^")], 40,
                                       [bob("arrow", 20, 40), {"node": "arrow", "property": "opacity",
                                        "keyframes": [{"frame": 0, "value": 255}, {"frame": 40, "value": 0}]}]),
        "teach_shouzhi": timeline_doc("teach_shouzhi", [text("hand", 0, 0, "finger")], 40, [bob("hand", -12, 40)]),
        # Runs on the video button itself: its track is the root's.
        "btn_freeD": timeline_doc("btn_freeD", [], 60, [pulse("", 1.08, 60)]),
        "weiyan": effect_doc("weiyan"),
        "qn_zcj_lxj": effect_doc("qn_zcj_lxj"),
    }
    for _, _, file, effects in MODELS:
        docs[file] = model_doc(file, effects)
    return docs


# ---------------------------------------------------------------- the hub

DOTS_Y = 140
DOTS_X = [367, 397, 427, 457, 487]

# (bear prefix, strip, confirm, price label, price icon, diamond picture, cancel)
STRIPS = [
    ("qn_tiao", "Button_7", "AtlasLabel_25", "ui_buy_yuan_80", "ui_pic_diamond0_82", "btn_suanle_51"),
    ("vk_tiao", "Button_7_9", "AtlasLabel_25_27", "ui_buy_yuan_80_90", "ui_pic_diamond0_82_94",
     "btn_suanle_51_88"),
]
STRIP_WORDS = {"1": "Buy this one for diamonds?", "4": "Buy this one for diamonds?"}


def strip(name, confirm, price, icon, picture, cancel):
    groups = []
    for g in ["1", "2", "3", "4"]:
        if g in ("2", "3"):
            groups.append(node(g, 427, 290, [text("RMBCast", 0, 0, "Buy it for diamonds?"),
                                             text("FragmentCast", 0, 0, "Buy it for fragments?")]))
        else:
            groups.append(node(g, 427, 290, [text("Text_" + g, 0, 0, STRIP_WORDS[g])]))
    return {"type": "Panel", "name": name, "position": [0, 0], "size": [WIDTH, HEIGHT],
            "children": groups + [
                button(cancel, 330, 220, 150, 60),
                button(confirm, 540, 220, 170, 60, [
                    label(price, 60, 30, "50"),
                    sprite(icon, 130, 30, DIAMOND),
                    sprite(picture, 130, 30, DIAMOND),
                ]),
            ]}


def hub_layout():
    panels = [node(panel, *PANEL_PLACE, [text("name", 0, 30, panel), label("AtlasLabel", 0, 0, "1 / 20")])
              for panel, _, _, _ in MODELS]
    models = [nested(model, file + ".csb", *MODEL_PLACE) for _, model, file, _ in MODELS]
    dots = [text("ui_car_dian%d" % (i + 1), x, DOTS_Y, "o") for i, x in enumerate(DOTS_X)]
    dots.append(text("ui_car_dian2_5", DOTS_X[0], DOTS_Y, "*"))
    # Decorations first, then the widgets, the tip, the finger and last the strips, so every
    # button lies above what is under it and the strips above all.
    children = [
        nested("guangquan", "guangquan.csb", 427, 200),
        node("top", children=[text("ui_car_qn_3", 427, 445, "Quarn's vehicles"),
                              text("ui_car_vb_1", 427, 445, "Velbo's aircraft")]),
        node("abs", children=panels),
        node("juese", children=models),
        node("zhanli", children=[text("title", 90, 285, "Power"), label("AtlasLabel_3", 170, 285),
                                 nested("ProjectNode_20", "dh_red_jiantou.csb", 240, 285)]),
        node("dian", children=dots),
        {"type": "Panel", "name": "Panel_1", "position": [0, 0], "size": [WIDTH, HEIGHT], "children": [
            label("AtlasLabel_2", 520, 445), button("CoinBtn", 585, 445, 44, 44),
            sprite("diamond", 630, 445, DIAMOND), label("AtlasLabel_4", 680, 445),
            label("AtlasLabel_1", 745, 445, "20"), button("StrengthBtn", 805, 445, 44, 44),
        ]},
        node("donghua", children=[
            nested("jiantou1", "button_huangjiantou.csb", 230, 250),
            nested("jiantou2", "button_huangjiantou.csb", 624, 250),
            nested("xunbao", "dh_button_xunbao.csb", 60, 320),
        ]),
        node("ProjectNode_4", children=[button("Button_1", 60, 220, 80, 70)]),
        node("button", children=[
            nested("ProjectNode_1", "dh_green_button.csb", 330, 60),
            button("Button_2_0", 524, 60, 150, 60, [text("Text_repair", 75, 30, "Repair")]),
            node("suipian", 640, 140, [sprite("plane_small_sp_17", 0, 0, PICTURE_FOLDER + "plane_small_sp.png"),
                                      label("AtlasLabel_5", 70, 0, "0/200")]),
        ]),
        nested("ProjectNode_2", "dh_green_button.csb", 427, 60),
        button("exit", 50, 440, 80, 60),
        button("kaishi", 760, 60, 150, 70),
        node("ShowStrength", 745, 300, [text("Text_full", 0, 0, "Energy is full")]),
        nested("teach_finger", "teach_shouzhi.csb", 790, 100),
        *[strip(*s) for s in STRIPS],
    ]
    return {"root": {"type": "Layer", "name": "scene_ui_zhujiemian", "size": [WIDTH, HEIGHT],
                     "children": children}}


def layouts():
    docs = nested_parts()
    docs["scene_ui_zhujiemian"] = hub_layout()
    return docs


def pictures():
    """path under Resources/ -> PNG bytes."""
    count = ord(DIGITS_LAST) - ord(DIGITS_FIRST) + 1
    w, h = DIGIT_CELL
    return {DIGITS_FILE: boxes_png(w * count, h, [(i * w + 1, 1, w - 2, h - 2, (250, 250, 250))
                                                  for i in range(count)])}


# ---------------------------------------------------------------- checks


def find(root, path):
    n = root
    for part in path.split("/"):
        n = next((c for c in n.get("children", []) if c.get("name") == part), None)
        check(n is not None, "hub node %s" % path)
    return n


HUB_BUTTONS = [
    "exit", "kaishi", "Panel_1/CoinBtn", "Panel_1/StrengthBtn", "ProjectNode_4/Button_1",
    "button/Button_2_0", "qn_tiao/Button_7", "qn_tiao/btn_suanle_51", "vk_tiao/Button_7_9",
    "vk_tiao/btn_suanle_51_88",
]
# Nested path -> (file, button inside it)
HUB_NESTED_BUTTONS = {
    "donghua/jiantou1": ("button_huangjiantou", "Button_1"),
    "donghua/jiantou2": ("button_huangjiantou", "Button_1"),
    "donghua/xunbao": ("dh_button_xunbao", "Button_3"),
    "button/ProjectNode_1": ("dh_green_button", "Button_9"),
    "ProjectNode_2": ("dh_green_button", "Button_9"),
}


def check_all(load_layout, out):
    hub = load_layout(out, "scene_ui_zhujiemian")["root"]
    for path in HUB_BUTTONS:
        check(find(hub, path)["type"] == "Button", "hub button " + path)
    for path, (file, inner) in HUB_NESTED_BUTTONS.items():
        check(find(hub, path)["file"] == file + ".csb", "%s nests %s" % (path, file))
        part = load_layout(out, file)["root"]
        check(find(part, inner)["type"] == "Button", "%s holds %s" % (file, inner))
    green = load_layout(out, "dh_green_button")["root"]
    find(green, "Button_9/goumai/AtlasLabel_64")
    find(green, "Button_9/goumai/ui_buy_yuan_383")
    for panel, model, file, effects in MODELS:
        check(find(hub, "abs/%s/AtlasLabel" % panel)["startChar"] == DIGITS_FIRST, panel + " level label")
        check(find(hub, "juese/" + model)["file"] == file + ".csb", model + " model")
        doc = load_layout(out, file)
        for holder, effect_node, effect in effects:
            check(find(doc["root"], holder + "/" + effect_node)["file"] == effect + ".csb",
                  "%s effect %s/%s" % (file, holder, effect_node))
        check(all(t["node"] for t in doc["timeline"]["tracks"]), file + " leaves its root alone")
    for path in ["top/ui_car_qn_3", "top/ui_car_vb_1", "zhanli/AtlasLabel_3", "Panel_1/AtlasLabel_1",
                 "Panel_1/AtlasLabel_2", "Panel_1/AtlasLabel_4", "button/suipian/plane_small_sp_17",
                 "button/suipian/AtlasLabel_5", "dian/ui_car_dian2_5", "ShowStrength"]:
        find(hub, path)
    check(find(hub, "zhanli/ProjectNode_20")["file"] == "dh_red_jiantou.csb", "the red arrow")
    check(find(hub, "teach_finger")["file"] == "teach_shouzhi.csb", "the finger")
    for i in range(1, 6):
        find(hub, "dian/ui_car_dian%d" % i)
    for name, confirm, price, icon, picture, cancel in STRIPS:
        for g in ["1", "2", "3", "4"]:
            find(hub, "%s/%s" % (name, g))
        for g in ["2", "3"]:
            find(hub, "%s/%s/RMBCast" % (name, g))
            find(hub, "%s/%s/FragmentCast" % (name, g))
        for inner in [price, icon, picture]:
            find(hub, "%s/%s/%s" % (name, confirm, inner))
    names = [c["name"] for c in hub["children"]]
    check(names[-2:] == ["qn_tiao", "vk_tiao"], "the strips lie above everything")
    check(load_layout(out, "btn_freeD")["timeline"]["tracks"][0]["node"] == "", "btn_freeD moves its root")
    for path, data in pictures().items():
        with open(out + "/" + path, "rb") as f:
            check(f.read() == data and read_png_size(data), "picture " + path)
    for name in ["ui_pic_diamond0", "tank_small_sp", "tank_big_sp", "plane_small_sp", "plane_big_sp"]:
        with open(out + "/" + PICTURE_FOLDER + name + ".png", "rb") as f:
            read_png_size(f.read())
