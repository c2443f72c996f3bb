"""Pieces the content generators share: PNG writing and reading, flat box pictures, shelf
packing, sprite-sheet plists, skeleton atlases, layout text, and the write and check helpers.

Every generator must keep reproducing its committed files byte for byte, so a change here is a
change to all of them: run each generator afterwards and look at `git status`.

Standard library only.
"""

import argparse
import json
import os
import plistlib
import struct
import zlib

# The enemy kinds by kind number, as the maps' "monster" values and the monster table name them.
ENEMY_KINDS = [
    "LandMonster", "LandMonster_jump", "flagMonster_main", "flagMonster",
    "LandMonster_jiangluosan", "LandMonster_qiqiu_up", "LandMonster_qiqiu_down",
    "Monster2_boom", "Monster3_pig", "Monster4_xinxin", "Monster6_tunshu",
    "Monster7_bianfu", "Monster8_feiji", "Monster9_spider", "boss_0", "boss_2",
    "LandMonster_main",
]

# ---------------------------------------------------------------- PNG

PNG_GREY, PNG_RGB, PNG_RGBA = 0, 2, 6
_CHANNELS = {PNG_GREY: 1, PNG_RGB: 3, PNG_RGBA: 4}


def png_bytes(width, height, rows, colour_type=PNG_RGBA, level=9):
    """rows: `height` bytes objects of width * channels (1 grey, 3 RGB, 4 RGBA), 8 bits each.
    `level` is the zlib level; the test fixtures were written with the default (-1)."""
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + r for r in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(raw, level)) + chunk(b"IEND", b""))


def read_png_size(data):
    """Checks signature, chunk CRCs and image data length; returns (w, h)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, size, channels = 8, b"", None, None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        tag = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(tag + body) & 0xFFFFFFFF != crc:
            raise ValueError("bad CRC in %r" % tag)
        if tag == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            size, channels = (w, h), {2: 3, 6: 4}[ctype]
            if depth != 8:
                raise ValueError("unexpected bit depth")
        elif tag == b"IDAT":
            idat += body
        elif tag == b"IEND":
            break
        pos += 12 + length
    if size is None:
        raise ValueError("no IHDR")
    if len(zlib.decompress(idat)) != size[1] * (1 + size[0] * channels):
        raise ValueError("image data has the wrong length")
    return size


def shade(rgb, f):
    return tuple(max(0, min(255, int(c * f))) for c in rgb)


def boxes_rows(width, height, boxes, background=(0, 0, 0, 0)):
    """RGBA rows, top first, of boxes (x, y, w, h, rgb) with y counted from the top; each box
    has a darker 1-pixel edge."""
    rows = [bytearray(bytes(background) * width) for _ in range(height)]
    for x, y, w, h, rgb in boxes:
        edge = bytes(shade(rgb, 0.7)) + b"\xff"
        fill = bytes(rgb) + b"\xff"
        for j in range(h):
            line = edge * w if j in (0, h - 1) or w < 3 else edge + fill * (w - 2) + edge
            rows[y + j][x * 4:(x + w) * 4] = line
    return [bytes(r) for r in rows]


def boxes_png(width, height, boxes, background=(0, 0, 0, 0)):
    """boxes: (x, y, w, h, rgb) with y counted from the top; a darker 1-pixel edge."""
    return png_bytes(width, height, boxes_rows(width, height, boxes, background))


# ---------------------------------------------------------------- sheets


def shelf_pack(frames, sheet_w, padding=2):
    """frames: name -> (w, h, ...); tallest first; returns name -> (x, y, w, h), sheet height."""
    placed, x, y, shelf = {}, padding, padding, 0
    for name in sorted(frames, key=lambda n: (-frames[n][1], n)):
        w, h = frames[name][0], frames[name][1]
        if x + w + padding > sheet_w:
            x, y, shelf = padding, y + shelf + padding, 0
        placed[name] = (x, y, w, h)
        x += w + padding
        shelf = max(shelf, h)
    height = y + shelf + padding
    # Power of two heights, as texture packers write them.
    p = 1
    while p < height:
        p *= 2
    return placed, p


def sheet_plist(placed, texture, size):
    """A sprite sheet's frame list (format 2): placed name -> (x, y, w, h) on `texture`."""
    frames = {}
    for name, (x, y, w, h) in placed.items():
        frames[name] = {
            "frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h),
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h),
            "sourceSize": "{%d,%d}" % (w, h),
        }
    doc = {"frames": frames,
           "metadata": {"format": 2, "realTextureFileName": texture,
                        "size": "{%d,%d}" % size, "textureFileName": texture}}
    return plistlib.dumps(doc, fmt=plistlib.FMT_XML, sort_keys=True)


# ---------------------------------------------------------------- skeletons


def box_vertices(x, y, w, h):
    return [x, y, x + w, y, x + w, y + h, x, y + h]


def r2(v):
    return round(v, 4)


def atlas_text(key, placed, sheet_w, sheet_h):
    """A skeleton's atlas: one page "<key>.png", regions in name order."""
    lines = ["", key + ".png", "size: %d,%d" % (sheet_w, sheet_h), "format: RGBA8888",
             "filter: Linear,Linear", "repeat: none"]
    for name in sorted(placed):
        x, y, w, h = placed[name]
        lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- particles


def particle_doc(name, duration, total, life, rate, colour, **overrides):
    """A particle property list: one burst (duration in s, -1 endless) of `total` particles of
    `life` s at `rate` a second, in `colour` (r, g, b from 0 to 1), texture name + ".png";
    `overrides` replace keys of the property list by name."""
    r, g, b = colour
    doc = {
        "configName": name,
        "duration": float(duration),
        "maxParticles": total,
        "particleLifespan": life,
        "particleLifespanVariance": round(life * 0.2, 3),
        "emissionRate": float(rate),
        "emitterType": 0,
        "positionType": 0,
        "angle": 90.0, "angleVariance": 180.0,
        "speed": 120.0, "speedVariance": 40.0,
        "gravityx": 0.0, "gravityy": -200.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 4.0, "sourcePositionVariancey": 4.0,
        "startParticleSize": 16.0, "startParticleSizeVariance": 4.0,
        "finishParticleSize": 4.0, "FinishParticleSizeVariance": 2.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0,
        "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "startColorRed": r, "startColorGreen": g, "startColorBlue": b, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0,
        "startColorVarianceBlue": 0.0, "startColorVarianceAlpha": 0.0,
        "finishColorRed": r, "finishColorGreen": g, "finishColorBlue": b, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0,
        "finishColorVarianceBlue": 0.0, "finishColorVarianceAlpha": 0.0,
        "blendFuncSource": 770, "blendFuncDestination": 1,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "textureFileName": name + ".png",
    }
    doc.update(overrides)
    return plistlib.dumps(doc, fmt=plistlib.FMT_XML, sort_keys=True)


# ---------------------------------------------------------------- writing and checks


def layout_text(doc):
    """A layout (".csb", engine/ui/LAYOUT_FORMAT.md) as the generators write it."""
    return json.dumps(doc, indent=1) + "\n"


class Fail(Exception):
    pass


def write(path, data):
    """Bytes as they are; text as UTF-8 with "\\n" line ends on every host."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if isinstance(data, bytes):
        with open(path, "wb") as f:
            f.write(data)
    else:
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(data)


def check(cond, what):
    if not cond:
        raise Fail("check failed: " + what)


def check_hit_boxes(doc, key):
    """The slots "green", "red" and "shoot" each carry a 4-point bounding box."""
    slots = {s["name"]: s for s in doc["slots"]}
    skin = doc["skins"]["default"]
    for slot in ("green", "red", "shoot"):
        check(slot in slots, "%s has slot %s" % (key, slot))
        att = skin[slot][slots[slot]["attachment"]]
        check(att["type"] == "boundingbox" and len(att["vertices"]) == 8,
              "%s slot %s carries a 4-point box" % (key, slot))


def check_bone_parents(doc, key):
    bones = {b["name"] for b in doc["bones"]}
    for b in doc["bones"]:
        check(b.get("parent") is None or b["parent"] in bones, "%s bone parents" % key)


def check_event_cues(doc, key, name, anim):
    """Every event of one animation is declared; sound cues are bare file names."""
    for e in anim.get("events", []):
        check(e["name"] in doc["events"], "%s/%s event %s declared" % (key, name, e["name"]))
        n = e["name"]
        check(not n.endswith(".mp3") or ("/" not in n and ".." not in n),
              "%s sound cues are bare names" % key)


def check_skeleton_sheet(out, key, regions):
    """The skeleton's atlas names `regions`, and its page is a sound PNG."""
    with open(os.path.join(out, "skeleton", key + ".atlas")) as f:
        atlas = f.read()
    for region in regions:
        check("\n%s\n" % region in atlas, "%s atlas has region %s" % (key, region))
    with open(os.path.join(out, "skeleton", key + ".png"), "rb") as f:
        read_png_size(f.read())


# ---------------------------------------------------------------- the command line


def run(generate, check_all, summary):
    """The command line of a generator writing under Resources/: `--out DIR` writes there
    instead, `--check` only checks what is written. Writes, checks, then prints `summary`;
    a failed check exits with its message."""
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(here, "..", "Resources"))
    ap.add_argument("--check", action="store_true", help="only check the files already written")
    args = ap.parse_args()
    out = os.path.normpath(args.out)
    if not args.check:
        generate(out)
    try:
        check_all(out)
    except (Fail, KeyError, ValueError, OSError, struct.error, zlib.error) as e:
        raise SystemExit(str(e))
    print(summary)
