#!/usr/bin/env python3
"""Generates the pick-ups' own content under Resources/.

Writes:
    anim/box.dat, box.plist, box.png          the drop box's frame animation (clip "posui")
    anim/prop.xml, prop.plist, prop.png       the bomb's frame animation in the XML form
                                              (clips "bomb_move", "bomb_baozha")
    animation/<name>.csb, .png                the power-up and weapon-drop layouts, each with a
                                              looping timeline animation "animation1"
    gamedrop/drop_62.png                      the C4 pick-up's picture
    pic/picInGameJinBi.plist, .pvr.ccz        the diamond's sheet (frames "zuanshi01.png" to
                                              "zuanshi04.png") on a zlib-packed PVR texture

The pick-ups' other pictures (weapon drops, gun gifts, bonus icons) are frames of the in-level
sheet, written by gen_hero_content.py, as is the particle "particle/drop_goods.plist".

Everything is deterministic, so running it again gives the same bytes. After writing, every file
is read back and checked the way the game reads it; `--check` runs only the checks.

Standard library only.  Usage: python3 tools/gen_pickup_content.py [--check] [--out DIR]
"""

import json
import os
import plistlib
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib import (boxes_png, boxes_rows, check, read_png_size, run,  # noqa: E402
                        sheet_plist, shelf_pack, write)

# ---------------------------------------------------------------- frame animations
#
# The ".dat" form (Classes/extension/animation/KestAnimationLoader.h): ints 32-bit
# little-endian, strings an int byte length and the UTF-8 bytes. A module's (x, y) is its
# top-left corner with y downward, relative to the animation's origin on the ground.

DAT_HEADER = "kest animation 1"

# name: (w, h, colour) of the sheet's frames
BOX_FRAMES = {"box_0%d.png" % i: (48, 40, (170 - i * 12, 120, 60)) for i in range(1, 7)}
# The box bursts open: six frames of one delay unit each (0.15 s a unit in the game).
BOX_CLIPS = [("posui", [("box_0%d.png" % i, 1) for i in range(1, 7)])]

PROP_FRAMES = {"bomb_0%d.png" % i: (32, 44, (60 + i * 20, 60, 70)) for i in range(1, 3)}
PROP_FRAMES.update({"baozha_0%d.png" % i: (80, 80, (255, 200 - i * 25, 40)) for i in range(1, 6)})
PROP_CLIPS = [("bomb_move", [("bomb_0%d.png" % i, 1) for i in range(1, 3)]),
              ("bomb_baozha", [("baozha_0%d.png" % i, 1) for i in range(1, 6)])]


def module_box(frames, name):
    """One module standing centred on the origin; the green rect is its box."""
    w, h, _ = frames[name]
    return (-(w // 2), -h, w, h)


def dat_bytes(anim_name, frames, clips):
    def i32(v):
        return struct.pack("<i", v)

    def text(t):
        b = t.encode("utf-8")
        return i32(len(b)) + b

    out = text(DAT_HEADER) + text(anim_name) + i32(len(clips))
    for clip, clip_frames in clips:
        out += text(clip) + i32(len(clip_frames))
        for name, duration in clip_frames:
            x, y, w, h = module_box(frames, name)
            out += i32(duration) + i32(0) + i32(1)
            out += text(name) + i32(x) + i32(y) + i32(0) + i32(0)
            out += i32(0) + i32(0) + i32(0) + i32(0)  # red rect: none
            out += i32(x) + i32(y) + i32(w) + i32(h)  # green rect: the picture
    return out


def read_dat(data):
    """The clips of a ".dat" file as {clip: [(duration, [module names])]}, strictly."""
    pos = 0

    def i32():
        nonlocal pos
        check(pos + 4 <= len(data), "dat: int inside the file")
        (v,) = struct.unpack("<i", data[pos:pos + 4])
        pos += 4
        return v

    def text():
        nonlocal pos
        n = i32()
        check(0 <= n <= len(data) - pos, "dat: string inside the file")
        pos += n
        return data[pos - n:pos].decode("utf-8")

    text()
    text()
    clips = {}
    for _ in range(i32()):
        name = text()
        frames = []
        for _ in range(i32()):
            duration, _flag = i32(), i32()
            modules = []
            for _ in range(i32()):
                modules.append(text())
                for _ in range(4):
                    i32()
            for _ in range(8):
                i32()
            frames.append((duration, modules))
        clips[name] = frames
    check(pos == len(data), "dat: nothing after the last clip")
    return clips


def xml_text(anim_name, frames, clips):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<animation name="%s">' % anim_name]
    for clip, clip_frames in clips:
        lines.append('  <sprite name="%s">' % clip)
        for name, duration in clip_frames:
            x, y, w, h = module_box(frames, name)
            lines.append('    <frame duration="%d" flag="0">' % duration)
            lines.append('      <module name="%s" x="%d" y="%d" flip="0" rotate="0"/>' % (name, x, y))
            lines.append('      <red_rect x="0" y="0" width="0" height="0"/>')
            lines.append('      <green_rect x="%d" y="%d" width="%d" height="%d"/>' % (x, y, w, h))
            lines.append('    </frame>')
        lines.append('  </sprite>')
    lines.append('</animation>')
    return "\n".join(lines) + "\n"


def sheet(frames, texture, width):
    placed, height = shelf_pack(frames, width)
    boxes = [(x, y, w, h, frames[n][2]) for n, (x, y, w, h) in placed.items()]
    return sheet_plist(placed, texture, (width, height)), width, height, boxes


# ---------------------------------------------------------------- the diamond's sheet
#
# A ".pvr.ccz" texture: the 16-byte container header "CCZ!", compression 0 (zlib), version 2,
# a reserved word and the unpacked length (all big-endian), then the zlib stream of a PVR
# version 3 picture: its 52-byte little-endian header (pixel format RGBA8888, one surface, one
# face, one mipmap level, no metadata) and the pixels, top row first.

DIAMOND_FRAMES = {"zuanshi0%d.png" % i: (32, 32, (120, 200 + i * 10, 255)) for i in range(1, 5)}
PVR3_VERSION = 0x03525650
PVR_RGBA8888 = struct.unpack("<Q", b"rgba" + bytes([8, 8, 8, 8]))[0]


def pvr_ccz(width, height, rows):
    header = struct.pack("<IIQIIIIIIIII", PVR3_VERSION, 0, PVR_RGBA8888, 0, 0,
                         height, width, 1, 1, 1, 1, 0)
    picture = header + b"".join(rows)
    return b"CCZ!" + struct.pack(">HHII", 0, 2, 0, len(picture)) + zlib.compress(picture, 9)


def read_pvr_ccz_size(data):
    check(data[:4] == b"CCZ!", "ccz: magic")
    kind, _version, _reserved, length = struct.unpack(">HHII", data[4:16])
    check(kind == 0, "ccz: zlib")
    picture = zlib.decompress(data[16:])
    check(len(picture) == length, "ccz: unpacked length")
    fields = struct.unpack("<IIQIIIIIIIII", picture[:52])
    check(fields[0] == PVR3_VERSION and fields[2] == PVR_RGBA8888, "pvr: version 3, RGBA8888")
    height, width = fields[5], fields[6]
    check(len(picture) == 52 + width * height * 4, "pvr: pixel data length")
    return width, height


# ---------------------------------------------------------------- layouts (".csb")
#
# Our JSON layout format (engine/ui/LAYOUT_FORMAT.md), frame rate 60: a picture that pulses
# while its timeline loops "animation1".

PULSE = 40  # frames of one pulse

# name: picture (w, h), colour
PICKUP_LAYOUTS = {
    # power-ups: god mode, top speed, double attack, bleach mode, extra HP, the sample
    "tianshi": ((40, 40), (255, 240, 160)),
    "jiasu": ((40, 40), (90, 220, 255)),
    "jiagong": ((40, 40), (255, 110, 80)),
    "sishen": ((40, 40), (160, 110, 220)),
    "jiaxue": ((40, 40), (90, 230, 110)),
    "yangben": ((36, 36), (200, 200, 210)),
    # weapon drops
    "akq": ((48, 22), (150, 120, 90)),
    "sdq": ((48, 22), (130, 130, 150)),
    "juq": ((56, 18), (110, 120, 100)),
    "jel": ((48, 24), (120, 130, 150)),
    "hjtq": ((52, 22), (110, 140, 90)),
}


def pickup_layout(name):
    (_, h), _ = PICKUP_LAYOUTS[name]
    return {
        "root": {"type": "Node", "name": name, "children": [
            {"type": "Sprite", "name": "look", "file": "animation/%s.png" % name,
             "anchor": [0.5, 0.5], "position": [0, h / 2]}]},
        "timeline": {
            "frameRate": 60,
            "length": PULSE,
            "animations": [{"name": "animation1", "start": 0, "end": PULSE}],
            "tracks": [{"node": "look", "property": "scale", "keyframes": [
                {"frame": 0, "value": 1}, {"frame": PULSE // 2, "value": 1.15},
                {"frame": PULSE, "value": 1}]}],
        },
    }


def layout_text(doc):
    return json.dumps(doc, indent=1) + "\n"


C4_PICTURE = (36, 30, (200, 60, 50))

# ---------------------------------------------------------------- checks


def load_sheet(out, path):
    with open(os.path.join(out, path), "rb") as f:
        doc = plistlib.load(f)
    w, h = (int(v) for v in doc["metadata"]["size"].strip("{}").split(","))
    return doc, (w, h)


def check_all(out):
    box, size = load_sheet(out, "anim/box.plist")
    with open(os.path.join(out, "anim", box["metadata"]["textureFileName"]), "rb") as f:
        check(read_png_size(f.read()) == size, "box sheet picture size")
    with open(os.path.join(out, "anim", "box.dat"), "rb") as f:
        clips = read_dat(f.read())
    check("posui" in clips and clips["posui"], "box.dat has the clip posui")
    for frames in clips.values():
        for duration, modules in frames:
            check(duration >= 1, "box.dat frames last a unit or more")
            for m in modules:
                check(m in box["frames"], "box.dat module %s is a frame of box.plist" % m)

    prop, size = load_sheet(out, "anim/prop.plist")
    with open(os.path.join(out, "anim", prop["metadata"]["textureFileName"]), "rb") as f:
        check(read_png_size(f.read()) == size, "prop sheet picture size")
    with open(os.path.join(out, "anim", "prop.xml"), encoding="utf-8") as f:
        xml = f.read()
    for clip in ("bomb_move", "bomb_baozha"):
        check('<sprite name="%s">' % clip in xml, "prop.xml has the clip " + clip)
    for name in PROP_FRAMES:
        check(name in prop["frames"], "prop.plist frame " + name)

    diamond, size = load_sheet(out, "pic/picInGameJinBi.plist")
    check(diamond["metadata"]["textureFileName"] == "picInGameJinBi.pvr.ccz", "diamond texture name")
    for name in DIAMOND_FRAMES:
        check(name in diamond["frames"], "diamond frame " + name)
    with open(os.path.join(out, "pic", "picInGameJinBi.pvr.ccz"), "rb") as f:
        check(read_pvr_ccz_size(f.read()) == size, "diamond texture size")

    for name in PICKUP_LAYOUTS:
        with open(os.path.join(out, "animation", name + ".csb")) as f:
            doc = json.load(f)
        anims = [a["name"] for a in doc["timeline"]["animations"]]
        check(anims == ["animation1"], "layout %s loops animation1" % name)
        for child in doc["root"]["children"]:
            check(os.path.exists(os.path.join(out, child["file"])), "picture of layout " + name)
    with open(os.path.join(out, "gamedrop", "drop_62.png"), "rb") as f:
        check(read_png_size(f.read()) == C4_PICTURE[:2], "C4 picture")


def generate(out):
    for stem, frames, clips, width in (("box", BOX_FRAMES, BOX_CLIPS, 128),
                                       ("prop", PROP_FRAMES, PROP_CLIPS, 256)):
        plist, w, h, boxes = sheet(frames, stem + ".png", width)
        write(os.path.join(out, "anim", stem + ".plist"), plist)
        write(os.path.join(out, "anim", stem + ".png"), boxes_png(w, h, boxes))
    write(os.path.join(out, "anim", "box.dat"), dat_bytes("box", BOX_FRAMES, BOX_CLIPS))
    write(os.path.join(out, "anim", "prop.xml"), xml_text("prop", PROP_FRAMES, PROP_CLIPS))

    plist, w, h, boxes = sheet(DIAMOND_FRAMES, "picInGameJinBi.pvr.ccz", 128)
    write(os.path.join(out, "pic", "picInGameJinBi.plist"), plist)
    write(os.path.join(out, "pic", "picInGameJinBi.pvr.ccz"), pvr_ccz(w, h, boxes_rows(w, h, boxes)))

    for name, ((w, h), rgb) in PICKUP_LAYOUTS.items():
        write(os.path.join(out, "animation", name + ".csb"), layout_text(pickup_layout(name)))
        write(os.path.join(out, "animation", name + ".png"), boxes_png(w, h, [(0, 0, w, h, rgb)]))
    w, h, rgb = C4_PICTURE
    write(os.path.join(out, "gamedrop", "drop_62.png"), boxes_png(w, h, [(0, 0, w, h, rgb)]))


def main():
    run(generate, check_all, "pick-up content checks out: 2 frame animations, the diamond sheet, %d layouts"
        % len(PICKUP_LAYOUTS))


if __name__ == "__main__":
    sys.exit(main())
