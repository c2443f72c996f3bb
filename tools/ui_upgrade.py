"""The vehicle upgrade and repair screens' content, written by gen_ui_content.py:

    UI/scene_shengji.csb            the upgrade screen: the ten models, the arrows, the page
                                    dots, the unlock button, the fragment counter and, nested as
                                    "Panel_1/dian/ProjectNode_3", the sign
    UI/upgrade_panel.csb            the sign "diaopai": name plates, stat bars, level, power,
                                    the level-up and top-level buttons; its timeline drops the
                                    sign in and fires "ui_change" when it lands
    UI/dh_shengji.csb               the level-up burst; fires "upgrade"
    UI/upgrade.csb                  the looping arrow beside the next-level bars
    UI/scene_ui_kaishi_shengji.csb  the quick upgrade popup
    UI/scene_xiufu.csb              the repair screen
    UI/scene_xiufutishi.csb         the repair prompt

The ten model timelines, "guangquan.csb", "button_huangjiantou.csb" and "teach_shouzhi.csb"
are the hub's (ui_hub.py); "dh_green_button.csb" and the pictures under UI/tornvale/ui_denglu/
are the shop's (gen_ui_content.py). The upgrade screen nests the hub's model files under its
own node names.

The upgrade screen has no dark backdrop: its first child is a full-screen panel that takes
touches, so nothing falls through to the hub beneath.

Standard library only.
"""

from contentlib import check
from ui_hub import button, node, text

WIDTH, HEIGHT = 854, 480

DIGITS = "UI/hub_digits.png"  # " " to "9": numbers, "%d/200"
DIGIT_CELL = (14, 22)
BAR = "UI/loading_bar.png"
PICTURES = "UI/tornvale/ui_denglu/"
GOLD = PICTURES + "ui_pic_gold0.png"
DIAMOND = PICTURES + "ui_pic_diamond0.png"

# ---------------------------------------------------------------- node helpers


def panel(name, children, x=0, y=0, size=None, **keys):
    p = {"type": "Panel", "name": name, "position": [x, y], "children": children}
    if size:
        p["size"] = list(size)
    p.update(keys)
    return p


def bmfont(name, x, y, words):
    return {"type": "TextBMFont", "name": name, "position": [x, y], "text": words}


def digits(name, x, y, words="0"):
    return {"type": "TextAtlas", "name": name, "position": [x, y], "text": words, "charMap": DIGITS,
            "itemWidth": DIGIT_CELL[0], "itemHeight": DIGIT_CELL[1], "startChar": " "}


def bar(name, x, y, w=150, h=14, children=None):
    b = {"type": "LoadingBar", "name": name, "position": [x, y], "size": [w, h], "file": BAR, "percent": 0}
    if children:
        b["children"] = children
    return b


def sprite(name, x, y, picture):
    return {"type": "Sprite", "name": name, "position": [x, y], "file": picture}


def image(name, x, y, picture=None, size=None, children=None, visible=True):
    i = {"type": "ImageView", "name": name, "position": [x, y]}
    if picture:
        i["file"] = picture
    if size:
        i["size"] = list(size)
    if children:
        i["children"] = children
    if not visible:
        i["visible"] = False
    return i


def nested(name, file, x=0, y=0, **keys):
    n = {"type": "Nested", "name": name, "file": file + ".csb", "position": [x, y]}
    n.update(keys)
    return n


def whole_screen_catcher():
    """The upgrade screen's back: takes every touch nothing above it takes."""
    return panel("Panel_touch", [], size=(WIDTH, HEIGHT), touchEnabled=True)


# ---------------------------------------------------------------- the upgrade screen
#
# Each model of the root is the vehicle's code; inside it, its model timeline node nests the
# hub's model file. Codes follow the vehicle keys: the second bear's 3 is "XJ", 4 "WL".

MODELS = [
    ("PKC", "ProjectNode_8_3_3_10", "PKC_QN"),
    ("TK", "ProjectNode_9_4_4_8", "TK_QN"),
    ("TTJ", "ProjectNode_11_5_5_5", "TTC_QN"),
    ("ZC", "ProjectNode_18_8_8_3", "ZC_QN"),
    ("JJ", "ProjectNode_7_2_2_7", "JJ_QN"),
    ("FJ", "ProjectNode_4_1_1_9", "FJ_VB"),
    ("ZDJ", "ProjectNode_20_10_10_1", "ZDJ_VB"),
    ("ZCJ", "ProjectNode_19_9_9_2", "ZCJ_VB"),
    ("WL", "ProjectNode_16_6_6_6", "WL_VB"),
    ("XJ", "ProjectNode_17_7_7_4", "XJ_VB"),
]

MODEL_PLACE = (250, 260)
DOTS_Y = 175
DOTS_X = [190, 220, 250, 280, 310]
SIGN_PLACE = (640, 250)
SIGN_DROP = 120      # points the sign falls from
SIGN_LANDS = 20      # frame it lands on, with "ui_change"
BURST_LENGTH, BURST_EVENT = 40, 10

# Captions and bar frames of the sign: the layout's own.
SIGN_CAPTIONS = [
    ("BitmapFontLabel_3_2_0_14", -150, 110, "Now"),
    ("BitmapFontLabel_3_4_0_18", -150, 20, "Next level"),
    ("BitmapFontLabel_3_3_0_16", -150, -50, "Power"),
]


def sign():
    """The sign "diaopai" with every node the upgrade screen writes."""
    plates = [node(code, 0, 175, [text("name", 0, 0, code)]) for code, _, _ in MODELS]
    children = plates + [
        digits("AtlasLabel_3_2", 110, 175, "1"),
        *[bmfont(name, x, y, words) for name, x, y, words in SIGN_CAPTIONS],
        bar("LoadingBar_1_2", -10, 110), text("Text_1", 110, 110, "0"),
        bar("LoadingBar_4_8", -10, 80), text("Text_1_0", 110, 80, "0"),
        digits("AtlasLabel_5_6", 0, 50),
        image("ui_tiao_1_37_59", -10, 20, size=(156, 20)),
        bar("LoadingBar_3_6", -10, 20, children=[nested("ProjectNode_2_2", "upgrade", 170, 7)]),
        text("Text_1_1", 110, 20, "0"),
        image("ui_tiao_1_38_61", -10, -10, size=(156, 20)),
        bar("LoadingBar_2_4", -10, -10, children=[nested("ProjectNode_2_0_1", "upgrade", 170, 7)]),
        text("Text_1_2", 110, -10, "0"),
        digits("AtlasLabel_6_8", 0, -50),
        image("pic_zi_yjj_5_65", 0, 0, size=(200, 60), visible=False,
              children=[text("Text_top", 100, 30, "Top level")]),
        button("Button_2_0", -85, -130, 150, 60, [
            digits("AtlasLabel_2_12", 55, 30, "500"),
            sprite("ui_pic_gold", 115, 30, GOLD),
            sprite("ui_pic_diamond", 115, 30, DIAMOND),
        ]),
        button("btn_bg", 85, -130, 150, 60, [text("Text_best", 75, 30, "To level 20")]),
    ]
    return node("diaopai", children=children)


def upgrade_panel_doc():
    return {
        "root": node("upgrade_panel", children=[sign()]),
        "timeline": {"frameRate": 60, "length": SIGN_LANDS + 10,
                     "events": [{"frame": SIGN_LANDS, "name": "ui_change"}],
                     "tracks": [{"node": "diaopai", "property": "position", "keyframes": [
                         {"frame": 0, "value": [0, SIGN_DROP]}, {"frame": SIGN_LANDS, "value": [0, 0]}]}]},
    }


def burst_doc():
    """The level-up burst: played once; "upgrade" at its peak."""
    return {
        "root": node("dh_shengji", children=[node("guang", size=[180, 180], anchor=[0.5, 0.5],
                                                   children=[text("Text_up", 90, 90, "Level up!")])]),
        "timeline": {"frameRate": 60, "length": BURST_LENGTH,
                     "events": [{"frame": BURST_EVENT, "name": "upgrade"}],
                     "tracks": [
                         {"node": "guang", "property": "scale", "keyframes": [
                             {"frame": 0, "value": 0.2}, {"frame": BURST_EVENT, "value": 1.3},
                             {"frame": BURST_LENGTH, "value": 1}]},
                         {"node": "guang", "property": "opacity", "keyframes": [
                             {"frame": 0, "value": 255}, {"frame": BURST_LENGTH, "value": 0}]}]},
    }


def arrow_doc():
    return {
        "root": node("upgrade", children=[text("arrow", 0, 0, "^")]),
        "timeline": {"frameRate": 60, "length": 40, "tracks": [
            {"node": "arrow", "property": "position", "keyframes": [
                {"frame": 0, "value": [0, 0]}, {"frame": 20, "value": [0, 6]}, {"frame": 40, "value": [0, 0]}]}]},
    }


def upgrade_layout():
    models = [node(code, *MODEL_PLACE, [nested(inner, file)]) for code, inner, file in MODELS]
    dots = [text("ui_car_dian%d" % (i + 1), x, DOTS_Y, "o") for i, x in enumerate(DOTS_X)]
    dots.append(text("ui_car_dian2_2", DOTS_X[0], DOTS_Y, "*"))
    children = [
        whole_screen_catcher(),
        nested("ProjectNode_1", "guangquan", MODEL_PLACE[0], MODEL_PLACE[1] - 50),
        *models,
        node("suipian", 250, 125, [sprite("plane_small_sp_17_95", -40, 0, PICTURES + "plane_small_sp.png"),
                                   digits("AtlasLabel_5_26", 40, 0, "0/200")]),
        panel("Panel_1", [
            nested("ProjectNode_5", "button_huangjiantou", 60, MODEL_PLACE[1]),
            nested("ProjectNode_6", "button_huangjiantou", 440, MODEL_PLACE[1]),
            nested("ProjectNode_4", "dh_shengji", *MODEL_PLACE),
            node("button", children=[button("btn_bg_1", 250, 65, 170, 60, [
                digits("AtlasLabel_1_8", 60, 30, "50"), sprite("ui_buy_yuan_1_4", 130, 30, DIAMOND)])]),
            node("dian", children=dots + [nested("ProjectNode_3", "upgrade_panel", *SIGN_PLACE)]),
        ], size=(WIDTH, HEIGHT)),
        button("Button_2", 805, 445, 80, 50),
    ]
    return {"root": {"type": "Layer", "name": "scene_shengji", "size": [WIDTH, HEIGHT], "children": children}}


# ---------------------------------------------------------------- the quick upgrade popup

POPUP_NOW_X, POPUP_NEXT_X = 240, 560


def stat_column(x, attack_bar, attack, hp_bar, hp, power):
    return [bar(attack_bar, x, 320), digits(attack, x + 110, 320),
            bar(hp_bar, x, 285), digits(hp, x + 110, 285),
            digits(power, x, 245)]


def popup_layout():
    names = [image("qn_%d" % (i + 1), 330, 400, size=(200, 40), children=[text("name", 100, 20, "Quarn %d" % (i + 1))])
             for i in range(5)]
    names += [image("vb_%d" % (i + 1), 330, 400, size=(200, 40), children=[text("name", 100, 20, "Velbo %d" % (i + 1))])
              for i in range(5)]
    children = [
        node("abs", children=names),
        node("S", children=[digits("AtlasLabel_3_0", 520, 400, "1")]),
        panel("Panel_2", stat_column(POPUP_NOW_X, "LoadingBar_1", "Text_1", "LoadingBar_2_1", "Text_1_0",
                                     "AtlasLabel_4")),
        panel("Panel_1", stat_column(POPUP_NEXT_X, "LoadingBar_2", "Text_1_1", "LoadingBar_2_0", "Text_1_2",
                                     "AtlasLabel_4_0")),
        node("wenzi", children=[image("Image_3", POPUP_NEXT_X + 50, 290, size=(200, 60), visible=False,
                                      children=[text("Text_top", 100, 30, "Top level")])]),
        nested("ProjectNode_4", "dh_shengji", 427, 290),
        node("button", children=[button("Button_2_0", 280, 110, 200, 70, [node("Node_1", 100, 35, [
            digits("AtlasLabel_3", -20, 0, "500"),
            image("ui_pic_gold0_6", 50, 0, GOLD),
            image("ui_pic_diamond0_6", 50, 0, DIAMOND)])])]),
        nested("ProjectNode_1", "dh_green_button", 574, 110),
        button("exit", 800, 440, 80, 60),
        # The guide's two steps lie over the buttons they stand for.
        panel("teach_upgrade", [button("Button_2_0_0", 280, 110, 200, 70,
                                       [text("Text_free", 100, 35, "Free level")]),
                                nested("figer", "teach_shouzhi", 320, 80)]),
        panel("teach_back", [button("exit_0", 800, 440, 80, 60), nested("figer_0", "teach_shouzhi", 780, 410)]),
    ]
    return {"root": {"type": "Layer", "name": "scene_ui_kaishi_shengji", "size": [WIDTH, HEIGHT],
                     "children": children}}


# ---------------------------------------------------------------- the repair screen and prompt

TIP_HOME = (432, 257)


def repair_layout():
    return {"root": {"type": "Layer", "name": "scene_xiufu", "size": [WIDTH, HEIGHT], "children": [
        node("wenzi", children=[
            text("Text_title", 427, 400, "Repair", 26),
            bar("LoadingBar_1", 427, 320, 300, 20),
            digits("AtlasLabel_1", 380, 355), text("Text_slash", 427, 355, "/"), digits("AtlasLabel_2", 480, 355),
            bmfont("BitmapFontLabel_3_1", 320, 220, "Repair for"),
            digits("AtlasLabel_3", 427, 220),
            bmfont("BitmapFontLabel_3_1_0", 530, 220, "coins"),
            node("bloodfull", 427, 220, [text("Text_full", 0, 0, "Full durability")], visible=False),
        ]),
        node("all_tips_di_1", *TIP_HOME, [text("Text_tip", 0, 0, "Already at full durability")]),
        node("button", children=[button("Button_2", 427, 120, 200, 70, [text("Text_repair", 100, 35, "Repair")]),
                                 button("Button_1", 760, 410, 80, 70)]),
    ]}}


def prompt_layout():
    return {"root": {"type": "Layer", "name": "scene_xiufutishi", "size": [WIDTH, HEIGHT], "children": [
        node("wenzi", children=[bmfont("BitmapFontLabel_3", 427, 280, "Quarn's vehicle is broken"),
                                bmfont("BitmapFontLabel_3_1", 427, 280, "Velbo's aircraft is broken")]),
        node("Node_1", children=[button("Button_1_6", 280, 120, 200, 70, [text("Text_no", 100, 35, "Play as it is")]),
                                 button("Button_2_8", 574, 120, 200, 70, [text("Text_pay", 100, 35, "3000 coins")])]),
    ]}}


def layouts():
    return {
        "scene_shengji": upgrade_layout(), "upgrade_panel": upgrade_panel_doc(), "dh_shengji": burst_doc(),
        "upgrade": arrow_doc(), "scene_ui_kaishi_shengji": popup_layout(), "scene_xiufu": repair_layout(),
        "scene_xiufutishi": prompt_layout(),
    }


# ---------------------------------------------------------------- checks


def find(root, path):
    n = root
    for part in path.split("/"):
        n = next((c for c in n.get("children", []) if c.get("name") == part), None)
        check(n is not None, "upgrade node %s" % path)
    return n


def kinds(load_layout, out, name, table):
    root = load_layout(out, name)["root"]
    for path, kind in table:
        check(find(root, path)["type"] == kind, "%s: %s is a %s" % (name, path, kind))
    return root


SIGN_KINDS = [
    ("LoadingBar_1_2", "LoadingBar"), ("Text_1", "Text"), ("LoadingBar_4_8", "LoadingBar"), ("Text_1_0", "Text"),
    ("LoadingBar_3_6", "LoadingBar"), ("Text_1_1", "Text"), ("LoadingBar_2_4", "LoadingBar"), ("Text_1_2", "Text"),
    ("Button_2_0", "Button"), ("Button_2_0/AtlasLabel_2_12", "TextAtlas"), ("btn_bg", "Button"),
    ("AtlasLabel_3_2", "TextAtlas"), ("AtlasLabel_5_6", "TextAtlas"), ("AtlasLabel_6_8", "TextAtlas"),
    ("Button_2_0/ui_pic_gold", "Sprite"), ("Button_2_0/ui_pic_diamond", "Sprite"),
    ("LoadingBar_3_6/ProjectNode_2_2", "Nested"), ("LoadingBar_2_4/ProjectNode_2_0_1", "Nested"),
    ("pic_zi_yjj_5_65", "ImageView"), ("ui_tiao_1_37_59", "ImageView"), ("ui_tiao_1_38_61", "ImageView"),
    ("BitmapFontLabel_3_4_0_18", "TextBMFont"), ("BitmapFontLabel_3_2_0_14", "TextBMFont"),
    ("BitmapFontLabel_3_3_0_16", "TextBMFont"),
] + [(code, "Node") for code, _, _ in MODELS]

UPGRADE_KINDS = [
    ("Panel_touch", "Panel"), ("Button_2", "Button"), ("ProjectNode_1", "Nested"),
    ("suipian/AtlasLabel_5_26", "TextAtlas"), ("suipian/plane_small_sp_17_95", "Sprite"),
    ("Panel_1", "Panel"), ("Panel_1/ProjectNode_5", "Nested"), ("Panel_1/ProjectNode_6", "Nested"),
    ("Panel_1/ProjectNode_4", "Nested"), ("Panel_1/button/btn_bg_1", "Button"),
    ("Panel_1/button/btn_bg_1/AtlasLabel_1_8", "TextAtlas"), ("Panel_1/button/btn_bg_1/ui_buy_yuan_1_4", "Sprite"),
    ("Panel_1/dian/ui_car_dian2_2", "Text"), ("Panel_1/dian/ProjectNode_3", "Nested"),
] + [("Panel_1/dian/ui_car_dian%d" % i, "Text") for i in range(1, 6)]

POPUP_KINDS = [
    ("button/Button_2_0", "Button"), ("button/Button_2_0/Node_1/AtlasLabel_3", "TextAtlas"),
    ("button/Button_2_0/Node_1/ui_pic_gold0_6", "ImageView"),
    ("button/Button_2_0/Node_1/ui_pic_diamond0_6", "ImageView"), ("ProjectNode_1", "Nested"), ("exit", "Button"),
    ("teach_upgrade", "Panel"), ("teach_upgrade/Button_2_0_0", "Button"), ("teach_upgrade/figer", "Nested"),
    ("teach_back", "Panel"), ("teach_back/exit_0", "Button"), ("teach_back/figer_0", "Nested"),
    ("Panel_2/LoadingBar_1", "LoadingBar"), ("Panel_2/Text_1", "TextAtlas"), ("Panel_2/LoadingBar_2_1", "LoadingBar"),
    ("Panel_2/Text_1_0", "TextAtlas"), ("Panel_2/AtlasLabel_4", "TextAtlas"), ("Panel_1", "Panel"),
    ("Panel_1/LoadingBar_2", "LoadingBar"), ("Panel_1/Text_1_1", "TextAtlas"), ("Panel_1/LoadingBar_2_0", "LoadingBar"),
    ("Panel_1/Text_1_2", "TextAtlas"), ("Panel_1/AtlasLabel_4_0", "TextAtlas"), ("S/AtlasLabel_3_0", "TextAtlas"),
    ("wenzi/Image_3", "ImageView"), ("ProjectNode_4", "Nested"),
] + [("abs/%s_%d" % (bear, i), "ImageView") for bear in ("qn", "vb") for i in range(1, 6)]

REPAIR_KINDS = [
    ("button/Button_2", "Button"), ("button/Button_1", "Button"), ("wenzi/LoadingBar_1", "LoadingBar"),
    ("wenzi/AtlasLabel_1", "TextAtlas"), ("wenzi/AtlasLabel_2", "TextAtlas"), ("wenzi/AtlasLabel_3", "TextAtlas"),
    ("wenzi/BitmapFontLabel_3_1", "TextBMFont"), ("wenzi/BitmapFontLabel_3_1_0", "TextBMFont"),
    ("wenzi/bloodfull", "Node"), ("all_tips_di_1", "Node"),
]

PROMPT_KINDS = [
    ("wenzi/BitmapFontLabel_3", "TextBMFont"), ("wenzi/BitmapFontLabel_3_1", "TextBMFont"),
    ("Node_1/Button_1_6", "Button"), ("Node_1/Button_2_8", "Button"),
]


def check_all(load_layout, out):
    root = kinds(load_layout, out, "scene_shengji", UPGRADE_KINDS)
    check(root["children"][0]["name"] == "Panel_touch" and root["children"][0]["touchEnabled"],
          "the upgrade screen's back takes touches")
    check(root["children"][-1]["name"] == "Button_2", "the back button lies above everything")
    check(find(root, "Panel_1/dian/ProjectNode_3")["file"] == "upgrade_panel.csb", "the sign's file")
    check(find(root, "Panel_1/ProjectNode_4")["file"] == "dh_shengji.csb", "the burst's file")
    check(find(root, "ProjectNode_1")["file"] == "guangquan.csb", "the ring's file")
    for arrow in ("ProjectNode_5", "ProjectNode_6"):
        check(find(root, "Panel_1/" + arrow)["file"] == "button_huangjiantou.csb", arrow + " is an arrow")
        find(load_layout(out, "button_huangjiantou")["root"], "Button_1")
    for code, inner, file in MODELS:
        check(find(root, "%s/%s" % (code, inner))["file"] == file + ".csb", "%s nests %s" % (code, file))
        load_layout(out, file)
    panel_doc = load_layout(out, "upgrade_panel")
    kinds(lambda o, n: {"root": find(panel_doc["root"], "diaopai")}, out, "diaopai", SIGN_KINDS)
    check([e["name"] for e in panel_doc["timeline"]["events"]] == ["ui_change"], "the sign's event")
    check([e["name"] for e in load_layout(out, "dh_shengji")["timeline"]["events"]] == ["upgrade"], "the burst's event")
    check(load_layout(out, "upgrade")["timeline"]["tracks"], "the arrow moves")

    popup = kinds(load_layout, out, "scene_ui_kaishi_shengji", POPUP_KINDS)
    check(find(popup, "ProjectNode_1")["file"] == "dh_green_button.csb", "the popup's green button")
    check(find(popup, "ProjectNode_4")["file"] == "dh_shengji.csb", "the popup's burst")
    for guide in ("teach_upgrade/figer", "teach_back/figer_0"):
        check(find(popup, guide)["file"] == "teach_shouzhi.csb", guide + " is the finger")
    names = [c["name"] for c in popup["children"]]
    check(names[-2:] == ["teach_upgrade", "teach_back"], "the guide lies above the buttons")

    repair = kinds(load_layout, out, "scene_xiufu", REPAIR_KINDS)
    check(find(repair, "all_tips_di_1")["position"] == list(TIP_HOME), "the tip's home")
    kinds(load_layout, out, "scene_xiufutishi", PROMPT_KINDS)
