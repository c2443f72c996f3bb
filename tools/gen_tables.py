#!/usr/bin/env python3
"""Generate the start-up tables and the text dictionary under Resources/.

Usage (from the repository root):

    python3 tools/gen_tables.py            # write the files, then check them
    python3 tools/gen_tables.py --check    # only check the committed files
    python3 tools/gen_tables.py --out DIR  # write under DIR in place of Resources/

The wave and kill goals and the dialogue texts follow the committed maps: they are read from
Resources/map/ whatever --out says.

Writes:
    Resources/data/hero_property.json     one row per vehicle key ("role")
    Resources/data/monster_property.json  one row per enemy name ("Monster")
    Resources/data/level.json             one row per chapter ("Chapters": "level%d")
    Resources/data/musicinfo.json         one row per sound effect ("filename")
    Resources/plist/chinese.plist         text key -> display text

The output is committed, so a build never runs this script. After writing, the
files are read back (json / plistlib) and every row is checked for the members
and JSON types its loader requires: a loader skips a row that lacks a member or
holds one of another kind, so a typo here would silently drop a vehicle, an
enemy or a chapter.

Conventions kept by the tables:
  * hero table: every attribute is a JSON number; base_hp and hp_add are whole
    numbers so the profile's int HP and the in-level float HP agree.
  * monster table: every attribute is a JSON integer. "skill3" mirrors "skill2"
    so that reading the third skill value from either column gives the same
    number.
  * level table: texts are JSON strings, counts JSON integers. "Lv" is the
    enemies' level in the chapter (chapter - 1, so chapter 1 fights the base
    stats). "Stars_Three" <= "Stars_Two" are clear times in whole seconds.
  * dictionary: a dialogue line is "speaker/line", speaker "qn" or "vb". The
    dialogue box shows 36 bytes a row and has two rows, so a line is plain
    ASCII of at most 72 bytes; a line longer than one row is wrapped at a word
    and the first row padded with spaces to 36 bytes, so the second row starts
    with a whole word (an XML reader must keep the spaces of a <string>).
  * dialogue keys: "dialog_<chapter>_<dialogue>_d<line>", e.g. "dialog_3_start_d2"
    is line 2 of the "start" dialogue of chapter 3; a map's "dialog" object
    named <dialogue> lists them as d1, d2, ... in order.
"""

import argparse
import json
import os
import plistlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import ENEMY_KINDS  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

CHAPTERS = 25

# --------------------------------------------------------------------------
# Hero table
# --------------------------------------------------------------------------

HERO_FIELDS = [
    "base_hp", "hp_add", "base_damage", "damage_add",
    "min_damage_percent", "max_damage_percent", "max_angry", "angry_add",
    "b_speed", "s_speed", "base_attack", "attack_add", "fight_hp",
    "fight_attack", "scale", "hpheight",
]

# key: (base_hp, hp_add, base_damage, damage_add, max_angry, hpheight)
# Quarn's ground vehicles first, then Velbo's aircraft, each in vehicle order;
# strength rises with the unlock price.
HEROES = [
    ("qn_pikache",    1000, 50, 20, 3, 20, 130),
    ("qn_tanke",      1300, 65, 28, 4, 12, 140),
    ("qn_tuituche",   1600, 80, 34, 5, 10, 140),
    ("qn_penshuiche", 1600, 80, 30, 5, 12, 150),
    ("qn_jijia",      2200, 110, 45, 7, 12, 180),
    ("vb_feiji",      800, 40, 12, 2, 15, 90),
    ("vb_zhandouji",  1000, 50, 16, 3, 15, 90),
    ("vb_zhenchaji",  1200, 60, 20, 3, 14, 95),
    ("vb_xinji",      1400, 70, 24, 4, 14, 100),
    ("vb_weilai",     1700, 85, 30, 5, 12, 110),
]


def hero_rows():
    rows = []
    for key, hp, hp_add, dmg, dmg_add, angry, hpheight in HEROES:
        rows.append({
            "role": key,
            "base_hp": hp,
            "hp_add": hp_add,
            "base_damage": dmg,
            "damage_add": dmg_add,
            # The in-level roll spreads damage from 90 % to 110 %.
            "min_damage_percent": 90,
            "max_damage_percent": 110,
            "max_angry": angry,
            "angry_add": 1,
            # Normal and special shot speeds in points per second.
            "b_speed": 1000,
            "s_speed": 400,
            # The menus show the same attack the vehicle deals in a level.
            "base_attack": dmg,
            "attack_add": dmg_add,
            "fight_hp": 0.5,
            "fight_attack": 10,
            "scale": 100,
            "hpheight": hpheight,
        })
    return rows


# --------------------------------------------------------------------------
# Monster table
# --------------------------------------------------------------------------

MONSTER_NAMES = ENEMY_KINDS

MONSTER_FIELDS = [
    "Gold_min", "Gold_max", "speed", "can_attack_dis", "hurt", "hurt_add",
    "blood", "blood_add", "skill1", "skill2", "skill3", "hitback",
    "bulletspeed", "scale", "hpheight",
]

# name: (blood, blood_add, hurt, hurt_add, speed, reach, gold_min, gold_max,
#        skill1, skill2, bulletspeed, scale, hpheight)
# speed in points per second; reach ("can_attack_dis") in points; the
# shooters keep their distance, the melee kinds close in.
MONSTERS = {
    "LandMonster":             (60, 12, 8, 1, 80, 90, 3, 8, 1, 1, 0, 100, 110),
    "LandMonster_jump":        (70, 14, 9, 1, 100, 90, 4, 9, 1, 1, 0, 100, 110),
    "flagMonster_main":        (150, 25, 12, 2, 70, 100, 10, 20, 1, 1, 0, 100, 130),
    "flagMonster":             (80, 15, 9, 1, 75, 95, 4, 10, 1, 1, 0, 100, 120),
    "LandMonster_jiangluosan": (60, 12, 8, 1, 85, 90, 4, 9, 1, 1, 0, 100, 110),
    "LandMonster_qiqiu_up":    (50, 10, 8, 1, 70, 90, 5, 10, 1, 1, 0, 100, 110),
    "LandMonster_qiqiu_down":  (50, 10, 8, 1, 70, 90, 5, 10, 1, 1, 0, 100, 110),
    "Monster2_boom":           (40, 8, 25, 3, 120, 70, 5, 12, 1, 1, 0, 100, 100),
    "Monster3_pig":            (120, 20, 15, 2, 90, 100, 8, 15, 1, 1, 0, 100, 100),
    "Monster4_xinxin":         (70, 14, 10, 1, 60, 420, 6, 12, 1, 1, 400, 100, 110),
    "Monster6_tunshu":         (80, 15, 12, 2, 100, 150, 5, 10, 1, 1, 0, 100, 90),
    "Monster7_bianfu":         (60, 12, 9, 1, 90, 450, 6, 12, 1, 1, 350, 100, 80),
    "Monster8_feiji":          (90, 16, 11, 2, 110, 480, 7, 14, 1, 1, 450, 100, 90),
    "Monster9_spider":         (100, 18, 10, 2, 60, 400, 7, 14, 1, 1, 350, 100, 90),
    "boss_0":                  (1200, 200, 30, 4, 60, 450, 100, 200, 1, 1, 500, 100, 260),
    "boss_2":                  (2000, 250, 35, 5, 70, 400, 150, 300, 1, 1, 0, 150, 220),
    "LandMonster_main":        (100, 18, 10, 2, 80, 95, 6, 12, 1, 1, 0, 100, 120),
    # boss_0's second form: a fresh HP bar, its corn shot hits for twice the
    # base damage.
    "boss_1":                  (1500, 250, 35, 5, 60, 450, 150, 250, 1, 2, 500, 100, 260),
}

BOSSES = ("boss_0", "boss_1", "boss_2")


def monster_rows():
    rows = []
    for name in MONSTER_NAMES + ["boss_1"]:
        (blood, blood_add, hurt, hurt_add, speed, reach, gmin, gmax,
         skill1, skill2, bspeed, scale, hpheight) = MONSTERS[name]
        rows.append({
            "Monster": name,
            "Gold_min": gmin,
            "Gold_max": gmax,
            "speed": speed,
            "can_attack_dis": reach,
            "hurt": hurt,
            "hurt_add": hurt_add,
            "blood": blood,
            "blood_add": blood_add,
            "skill1": skill1,
            "skill2": skill2,
            "skill3": skill2,
            "hitback": 0 if name in BOSSES else 1,
            "bulletspeed": bspeed,
            "scale": scale,
            "hpheight": hpheight,
        })
    return rows


# --------------------------------------------------------------------------
# Level table
# --------------------------------------------------------------------------

# Mission kind of each chapter; the level maps are built to match it.
MISSION_OF_CHAPTER = {
    1: 1, 2: 2, 3: 4, 4: 3, 5: 5, 6: 1, 7: 2, 8: 4, 9: 3, 10: 6,
    11: 1, 12: 2, 13: 4, 14: 3, 15: 5, 16: 1, 17: 2, 18: 4, 19: 3, 20: 6,
    21: 1, 22: 2, 23: 4, 24: 3, 25: 5,
}

MISSION_TYPE_TEXT = {
    1: "Rescue_Animal_Mode", 2: "Rescue_Animal", 3: "Limit_Time",
    4: "Reach_End", 5: "Rescue_Boss", 6: "Rescue_Boss",
}
BOSS_OF_MISSION = {5: "boss_0", 6: "boss_2"}

# Goal sizes by the n-th chapter of a mission kind; they rise over the game.
WAVES = [3, 4, 5, 6, 7]          # mission 1: waves to clear
KILLS = [15, 25, 35, 45, 60]     # mission 2: enemies to knock out
HOLD_SECONDS = [60, 90, 120, 150, 180]  # mission 3: seconds to hold out

DEBRIS_CYCLE = [
    "Debris_Role1_3_TTC", "Debris_Role2_3_ZCJ",
    "Debris_Role1_4_ZDC", "Debris_Role2_4_WLJ",
]

LEVEL_FIELDS = [
    "Lv", "Type", "Rescue_Boss", "Rescue_Animal_Mode", "Rescue_Animal",
    "Limit_Time", "Stars_Two", "Stars_Three", "Debris", "Min_Debris",
    "Max_Debris", "Diamonds", "Percent", "BaseCoins", "Min_Range", "Max_Range",
]


def map_stats(chapter):
    """(waves, enemies) of a chapter's map, read from Resources/map/level<N>.tmx.

    The level table's wave and kill goals must fit the map: the waves to clear are
    all the map's waves, and a kill goal never asks for more enemies than it spawns.
    """
    import re
    import xml.etree.ElementTree as ET
    path = os.path.join(ROOT, "Resources", "map", "level%d.tmx" % chapter)
    if not os.path.exists(path):
        return None
    root = ET.parse(path).getroot()
    waves = enemies = 0
    for group in root.findall("objectgroup"):
        name = group.get("name", "")
        if re.fullmatch(r"arena\d+_wave\d+", name):
            waves += 1
            enemies += len(group.findall("object"))
        elif name == "single_enemy":
            enemies += len(group.findall("object"))
    return waves, enemies


def chapter_goals():
    """chapter -> (mission, waves, kills, seconds, ordinal of its kind)."""
    seen = {}
    goals = {}
    for chapter in range(1, CHAPTERS + 1):
        mission = MISSION_OF_CHAPTER[chapter]
        # Both boss kinds share one ordinal so boss fights keep rising.
        group = "boss" if mission in (5, 6) else mission
        n = seen.get(group, 0)
        seen[group] = n + 1
        waves = WAVES[n] if mission == 1 else 0
        kills = KILLS[n] if mission == 2 else 0
        stats = map_stats(chapter)
        if stats:
            map_waves, map_enemies = stats
            if mission == 1:
                waves = map_waves
            if mission == 2:
                kills = min(kills, map_enemies * 4 // 5)
        seconds = HOLD_SECONDS[n] if mission == 3 else 0
        goals[chapter] = (mission, waves, kills, seconds, n)
    return goals


def star_limits(mission, waves, kills, seconds, n):
    """(Stars_Three, Stars_Two): clear times in whole seconds."""
    if mission == 1:
        return 40 * waves + 20, 70 * waves + 40
    if mission == 2:
        return 5 * kills + 20, 8 * kills + 40
    if mission == 3:
        # The clock runs with the mission's countdown, so a cleared hold-out
        # always lasts about the limit; keep three stars within reach.
        return seconds + 10, seconds + 40
    if mission == 4:
        return 80 + 5 * n, 140 + 5 * n
    return 100 + 10 * n, 180 + 10 * n


def level_rows():
    rows = []
    goals = chapter_goals()
    for chapter in range(1, CHAPTERS + 1):
        mission, waves, kills, seconds, n = goals[chapter]
        three, two = star_limits(mission, waves, kills, seconds, n)
        debris = DEBRIS_CYCLE[(chapter - 1) % len(DEBRIS_CYCLE)]
        if debris.endswith(("_TTC", "_ZCJ")):
            # kind 2 fragments: 200 unlock vehicle 2
            min_debris, max_debris = 10 + chapter, 20 + 2 * chapter
        else:
            # kind 3 fragments: 500 unlock vehicle 3
            min_debris, max_debris = 20 + 2 * chapter, 35 + 3 * chapter
        boss = mission in (5, 6)
        rows.append({
            "Chapters": "level%d" % chapter,
            "Lv": chapter - 1,
            "Type": MISSION_TYPE_TEXT[mission],
            "Rescue_Boss": BOSS_OF_MISSION.get(mission, "none"),
            "Rescue_Animal_Mode": waves,
            "Rescue_Animal": kills,
            "Limit_Time": seconds,
            "Stars_Two": two,
            "Stars_Three": three,
            "Debris": debris,
            "Min_Debris": min_debris,
            "Max_Debris": max_debris,
            "Diamonds": 5 + 2 * (chapter // 3) + (10 if boss else 0),
            "Percent": 100 if boss else min(100, 30 + 2 * chapter),
            "BaseCoins": 200 + 40 * (chapter - 1),
            "Min_Range": 50 + 10 * chapter,
            "Max_Range": 150 + 20 * chapter,
        })
    return rows


# --------------------------------------------------------------------------
# Music table (effects only; the four music tracks are played by name)
# --------------------------------------------------------------------------

MUSIC_TRACKS = ["UI_bgm.mp3", "level_bgm.mp3", "bgm_boss.mp3", "try_jijia.mp3"]

EFFECTS = [
    # buttons and voices heard both in menus and in levels
    ("btn_back.mp3", "COMMON"),
    ("btn_click.mp3", "COMMON"),
    ("UI_qn4.mp3", "COMMON"),
    # menu screens
    ("UI_qn1.mp3", "UI"), ("UI_qn2.mp3", "UI"), ("UI_qn3.mp3", "UI"),
    ("UI_qn5.mp3", "UI"),
    ("UI_vb1.mp3", "UI"), ("UI_vb2.mp3", "UI"), ("UI_vb3.mp3", "UI"),
    ("UI_vb4.mp3", "UI"), ("UI_vb5.mp3", "UI"),
    ("ui_change.mp3", "UI"), ("upgrade.mp3", "UI"), ("logo.mp3", "UI"),
    ("tick.mp3", "UI"), ("find_item.mp3", "UI"),
    ("star1.mp3", "UI"), ("star2.mp3", "UI"), ("star3.mp3", "UI"),
    # levels
    ("coin.mp3", "GAME"),
    ("flagMonster_out.mp3", "GAME"),
    ("zhanche_gun.mp3", "GAME"),
    ("shoot_yumi.mp3", "GAME"),
    ("qn_die_word.mp3", "GAME"), ("vb_die_word.mp3", "GAME"),
    ("qn_skill_word.mp3", "GAME"),
    ("start_qn_save.mp3", "GAME"), ("start_vb_save.mp3", "GAME"),
    ("start_qn_time.mp3", "GAME"), ("start_vb_time.mp3", "GAME"),
    ("start_qn_end.mp3", "GAME"), ("start_vb_end.mp3", "GAME"),
    ("start_vb_boss.mp3", "GAME"),
    ("congratulation_word1.mp3", "GAME"), ("congratulation_word2.mp3", "GAME"),
    ("wo.mp3", "GAME"), ("haha.mp3", "GAME"), ("again.mp3", "GAME"),
    ("cool.mp3", "GAME"),
]


def music_rows():
    return [{"filename": name, "where2use": where} for name, where in EFFECTS]


# --------------------------------------------------------------------------
# Text dictionary
# --------------------------------------------------------------------------

ROW_BYTES = 36
ROWS = 2

MISSION_TEXTS = {
    1: "Survive all the waves",
    2: "Knock out the enemies",
    3: "Hold out until the time runs out",
    4: "Reach the target area",
    5: "Defeat the robot boss",
    6: "Defeat the giant boar",
}

# chapter -> {dialogue name: [(speaker, line), ...]}; {waves}, {kills} and
# {time} are filled from the level table so the talk names the real goal.
DIALOGUES = {
    1: {
        "start": [
            ("qn", "Velbo, the moles are digging up the valley again!"),
            ("vb", "I see them from up here. {waves} waves are coming."),
            ("qn", "Then we hold the road until they give up."),
        ],
        "try": [
            ("vb", "Nice shot, Quarn! Keep that fire button down."),
            ("qn", "Got it. Bring on the rest of them!"),
        ],
        "try1": [
            ("qn", "This robot is too tough for my pickup!"),
            ("vb", "Take the mech for a spin. It hits much harder!"),
        ],
        "end": [
            ("vb", "That was the last wave. The valley is safe."),
            ("qn", "For now. Their tunnels lead further east."),
        ],
    },
    2: {
        "start": [
            ("vb", "A mole camp lies ahead, {kills} of them at least."),
            ("qn", "I will knock out every single one."),
        ],
        "end": [
            ("qn", "Camp cleared!"),
            ("vb", "Head east, I will scout the way."),
        ],
    },
    3: {
        "start": [
            ("vb", "The old bridge is blocked. Push through to the far side!"),
            ("qn", "Full throttle. Nothing stops me today."),
        ],
        "end": [
            ("qn", "Made it across!"),
            ("vb", "Good driving. The farm is just ahead."),
        ],
    },
    4: {
        "start": [
            ("qn", "They are swarming the farm!"),
            ("vb", "Hold them off for {time} seconds until the farmers get away."),
        ],
        "end": [
            ("vb", "Time is up, and everyone is out safe!"),
            ("qn", "Phew. That was close."),
        ],
    },
    5: {
        "start": [
            ("vb", "Something big is stomping through the woods..."),
            ("qn", "A robot! So that is who leads the moles."),
            ("vb", "Take it down and the gang falls apart."),
        ],
        "end": [
            ("qn", "The robot is scrap metal now!"),
            ("vb", "But I saw a giant boar running off to the hills."),
        ],
    },
    6: {
        "start": [
            ("qn", "More moles are pouring out of the hills."),
            ("vb", "{waves} waves this time. Stay sharp down there."),
        ],
        "end": [
            ("vb", "All waves beaten. On to the ridge!"),
        ],
    },
    7: {
        "start": [
            ("vb", "Balloon moles are floating over the ridge!"),
            ("qn", "Knock out {kills} of them and the ridge is ours."),
        ],
        "end": [
            ("qn", "Not a single balloon left up there."),
            ("vb", "The mine road starts past the ridge."),
        ],
    },
    8: {
        "start": [
            ("qn", "The mine road leads right into their base."),
            ("vb", "Drive to the end, I will cover you from the sky."),
        ],
        "end": [
            ("vb", "You made it through the mine. Well done!"),
        ],
    },
    9: {
        "start": [
            ("vb", "Their bats are after me! I need cover."),
            ("qn", "Hang on for {time} seconds, I am holding the line."),
        ],
        "end": [
            ("vb", "The bats flew home. Thanks, partner!"),
            ("qn", "Any time. Did you feel the ground shake?"),
        ],
    },
    10: {
        "start": [
            ("qn", "The ground is shaking..."),
            ("vb", "It is the giant boar! It calls moles to help it."),
            ("qn", "Then we take out the boar first."),
        ],
        "end": [
            ("vb", "The boar ran away squealing!"),
            ("qn", "Their base is wide open now."),
        ],
    },
    11: {
        "start": [
            ("vb", "Parachute moles are dropping over the river."),
            ("qn", "{waves} waves of them? Bring it on."),
        ],
        "end": [
            ("qn", "The river is ours again."),
            ("vb", "I spotted flags further down the bank."),
        ],
    },
    12: {
        "start": [
            ("vb", "Flag moles rally the others around them."),
            ("qn", "Knock out {kills} and their rally is over."),
        ],
        "end": [
            ("qn", "No flags left standing!"),
        ],
    },
    13: {
        "start": [
            ("qn", "The swamp road is the only way forward."),
            ("vb", "Keep moving and reach the dry land ahead!"),
        ],
        "end": [
            ("vb", "Out of the mud at last."),
            ("qn", "My wheels will need a good wash."),
        ],
    },
    14: {
        "start": [
            ("vb", "They want the windmill for their tunnels."),
            ("qn", "Not on my watch. {time} seconds, no more!"),
        ],
        "end": [
            ("qn", "The windmill still turns. We did it!"),
        ],
    },
    15: {
        "start": [
            ("vb", "The robot is back, rebuilt and bigger!"),
            ("qn", "Then we break it again, twice as hard."),
        ],
        "end": [
            ("vb", "Down it goes. Stay down this time!"),
            ("qn", "The moles are running for the snowy pass."),
        ],
    },
    16: {
        "start": [
            ("qn", "Brr. The pass is cold and full of moles."),
            ("vb", "{waves} waves are coming down the slope."),
        ],
        "end": [
            ("vb", "The pass is clear. Let us warm up a bit."),
        ],
    },
    17: {
        "start": [
            ("vb", "A spider nest sits in the pine forest."),
            ("qn", "Knock out {kills} of them and we move on."),
        ],
        "end": [
            ("qn", "No more webs on my windscreen."),
        ],
    },
    18: {
        "start": [
            ("qn", "The ice cave goes all the way through the hill."),
            ("vb", "Reach the exit, I will meet you on the far side."),
        ],
        "end": [
            ("vb", "There you are! I was getting worried."),
        ],
    },
    19: {
        "start": [
            ("vb", "Our supply drop landed right next to them."),
            ("qn", "Guard it for {time} seconds until it is loaded."),
        ],
        "end": [
            ("qn", "Supplies are safe. Fresh fuel for both of us!"),
        ],
    },
    20: {
        "start": [
            ("vb", "The giant boar is back, and it is angry."),
            ("qn", "So am I. Let us finish this."),
        ],
        "end": [
            ("qn", "That boar will not bother anyone again."),
            ("vb", "Only the fortress by the volcano is left."),
        ],
    },
    21: {
        "start": [
            ("qn", "The volcano fields are crawling with moles."),
            ("vb", "{waves} waves stand between us and the fortress."),
        ],
        "end": [
            ("vb", "The last wave is done. The fortress is close."),
        ],
    },
    22: {
        "start": [
            ("vb", "Their planes are guarding the sky!"),
            ("qn", "Knock out {kills} and the sky is yours again."),
        ],
        "end": [
            ("vb", "The sky is clear. Thank you, Quarn!"),
        ],
    },
    23: {
        "start": [
            ("qn", "The fortress gate is at the end of this road."),
            ("vb", "Drive hard and do not stop until you reach it."),
        ],
        "end": [
            ("qn", "We made it to the gate!"),
        ],
    },
    24: {
        "start": [
            ("vb", "The gate is open, but they are sending everything."),
            ("qn", "Hold out for {time} seconds and they run out."),
        ],
        "end": [
            ("qn", "They have nothing left to throw at us."),
            ("vb", "Then the robot boss is all that remains."),
        ],
    },
    25: {
        "start": [
            ("vb", "There it is, the biggest robot of them all."),
            ("qn", "For Tornvale! Let us bring it down."),
        ],
        "end": [
            ("qn", "It is over. The moles are heading home."),
            ("vb", "Tornvale is safe. Great job, partner!"),
        ],
    },
}


def wrap_line(text):
    """Fit a line into the dialogue box's rows: one row as it is, or two rows
    with the first padded to a full row so the second starts at a word."""
    data = text.encode("ascii")
    if len(data) <= ROW_BYTES:
        return text
    words = text.split(" ")
    first = ""
    rest = list(words)
    # Keep at least one space before the row break so the raw text still
    # reads as words.
    while rest and len((first + " " + rest[0]).strip()) < ROW_BYTES:
        first = (first + " " + rest.pop(0)).strip()
    second = " ".join(rest)
    if not first or len(second) > ROW_BYTES * (ROWS - 1):
        raise ValueError("dialogue line does not fit two rows: %r" % text)
    return first.ljust(ROW_BYTES) + second


def dictionary():
    goals = chapter_goals()
    texts = {}
    for mission, text in MISSION_TEXTS.items():
        texts["mission_%d" % mission] = text
    # The maps name their dialogue lines "dialog_<chapter>_<dialogue>_d<n>" (listed in
    # Resources/map/dialog_keys.txt); each gets the written line of that place, and a map
    # line past the written ones repeats the dialogue's last line.
    keys_path = os.path.join(ROOT, "Resources", "map", "dialog_keys.txt")
    with open(keys_path, encoding="utf-8") as f:
        keys = [k.strip() for k in f if k.strip()]
    for key in keys:
        _, chapter, name, line_no = key.split("_", 3)
        chapter, index = int(chapter), int(line_no[1:]) - 1
        lines = DIALOGUES.get(chapter, {}).get(name) or DIALOGUES[1][name]
        speaker, line = lines[min(index, len(lines) - 1)]
        _, waves, kills, seconds, _ = goals[chapter]
        line = line.format(waves=waves, kills=kills, time=seconds)
        texts[key] = speaker + "/" + wrap_line(line)
    return texts


# --------------------------------------------------------------------------
# Writing and checking
# --------------------------------------------------------------------------

def write_json(path, rows):
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n")
        f.write(",\n".join("  " + json.dumps(row, ensure_ascii=False) for row in rows))
        f.write("\n]\n")


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def is_number(v):
    return (is_int(v) or isinstance(v, float))


def check_rows(path, key, fields, kind_ok, kind_name, expected_keys):
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    errors = []
    if not isinstance(rows, list):
        return ["%s: top level is not an array" % path]
    keys = []
    for i, row in enumerate(rows):
        if not isinstance(row, dict):
            errors.append("%s[%d]: not an object" % (path, i))
            continue
        if not isinstance(row.get(key), str):
            errors.append("%s[%d]: %r missing or not a string" % (path, i, key))
            continue
        keys.append(row[key])
        for field in fields:
            if field not in row:
                errors.append("%s %s: missing %r" % (path, row[key], field))
            elif not kind_ok(row[field]):
                errors.append("%s %s: %r is not %s" % (path, row[key], field, kind_name))
    if keys != expected_keys:
        errors.append("%s: rows %r, expected %r" % (path, keys, expected_keys))
    return errors


def check_level_goals(path):
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    errors = []
    last = {}
    for chapter, row in enumerate(rows, start=1):
        mission = MISSION_OF_CHAPTER[chapter]
        text = row["Type"]
        if text == "Rescue_Boss":
            text = row["Rescue_Boss"]
        got = {"Rescue_Animal_Mode": 1, "Rescue_Animal": 2, "Limit_Time": 3,
               "Reach_End": 4, "boss_0": 5, "boss_2": 6}.get(text, 0)
        if got != mission:
            errors.append("level%d: mission %d, expected %d" % (chapter, got, mission))
        goal = {1: "Rescue_Animal_Mode", 2: "Rescue_Animal", 3: "Limit_Time"}.get(mission)
        if goal:
            if row[goal] < last.get(goal, 1):
                errors.append("level%d: %s falls" % (chapter, goal))
            last[goal] = row[goal]
        if not row["Stars_Three"] < row["Stars_Two"]:
            errors.append("level%d: star limits out of order" % chapter)
        if not (row["Min_Debris"] < row["Max_Debris"] and row["Min_Range"] < row["Max_Range"]):
            errors.append("level%d: empty reward range" % chapter)
        if row["Debris"] not in DEBRIS_CYCLE:
            errors.append("level%d: unknown fragment kind" % chapter)
        if not 0 <= row["Percent"] <= 100:
            errors.append("level%d: Percent out of range" % chapter)
    return errors


def check_music(path):
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    errors = []
    names = []
    for row in rows:
        if not (isinstance(row.get("filename"), str) and isinstance(row.get("where2use"), str)):
            errors.append("%s: bad row %r" % (path, row))
            continue
        if row["where2use"] not in ("GAME", "UI", "COMMON"):
            errors.append("%s: %s has category %r" % (path, row["filename"], row["where2use"]))
        names.append(row["filename"])
    if len(names) != len(set(names)):
        errors.append("%s: a file name repeats" % path)
    return errors


def check_plist(path):
    with open(path, "rb") as f:
        texts = plistlib.load(f)
    errors = []
    if not isinstance(texts, dict):
        return ["%s: root is not a dictionary" % path]
    for key, value in texts.items():
        if not isinstance(value, str):
            errors.append("%s: %s is not a string" % (path, key))
            continue
        if key.startswith("dialog_"):
            speaker, sep, line = value.partition("/")
            if not sep or speaker not in ("qn", "vb"):
                errors.append("%s: %s has no qn/vb speaker" % (path, key))
            data = line.encode("utf-8")
            if len(data) > ROW_BYTES * ROWS or not line.isascii():
                errors.append("%s: %s does not fit the dialogue box" % (path, key))
    for chapter in range(1, CHAPTERS + 1):
        for name in ("start", "end"):
            if "dialog_%d_%s_d1" % (chapter, name) not in texts:
                errors.append("%s: chapter %d has no %s dialogue" % (path, chapter, name))
    return errors


def check_all(paths):
    errors = []
    errors += check_rows(paths["hero"], "role", HERO_FIELDS, is_number, "a number",
                         [h[0] for h in HEROES])
    errors += check_rows(paths["monster"], "Monster", MONSTER_FIELDS, is_int, "an integer",
                         MONSTER_NAMES + ["boss_1"])
    errors += check_rows(paths["level"], "Chapters", LEVEL_FIELDS,
                         lambda v: is_int(v) or isinstance(v, str), "an integer or a string",
                         ["level%d" % c for c in range(1, CHAPTERS + 1)])
    errors += check_level_goals(paths["level"])
    errors += check_music(paths["music"])
    errors += check_plist(paths["plist"])
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check the files")
    parser.add_argument("--out", default=os.path.join(ROOT, "Resources"),
                        help="the resource folder to write and check (default Resources/)")
    args = parser.parse_args()
    data_dir = os.path.join(os.path.normpath(args.out), "data")
    plist_dir = os.path.join(os.path.normpath(args.out), "plist")

    paths = {
        "hero": os.path.join(data_dir, "hero_property.json"),
        "monster": os.path.join(data_dir, "monster_property.json"),
        "level": os.path.join(data_dir, "level.json"),
        "music": os.path.join(data_dir, "musicinfo.json"),
        "plist": os.path.join(plist_dir, "chinese.plist"),
    }
    if not args.check:
        os.makedirs(data_dir, exist_ok=True)
        os.makedirs(plist_dir, exist_ok=True)
        write_json(paths["hero"], hero_rows())
        write_json(paths["monster"], monster_rows())
        write_json(paths["level"], level_rows())
        write_json(paths["music"], music_rows())
        with open(paths["plist"], "wb") as f:
            plistlib.dump(dictionary(), f, sort_keys=True)

    errors = check_all(paths)
    for e in errors:
        print("error: " + e, file=sys.stderr)
    if errors:
        return 1
    print("tables and dictionary OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
