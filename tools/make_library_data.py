#!/usr/bin/env python3
"""Makes the library's packaged data for opponent names and countries and its screen icons.

  assets/Data/country_names.txt          every English region name of platform/device/region_table.inc
  assets/Data/country_names_high.txt     the frequent countries (spelled as in country_names)
  assets/Data/english_names_make.txt     invented first names (seeded syllable generator)
  assets/Data/english_names_generated.txt invented gamer tags (same generator)
  assets/sprites/flags.png + flags.txt   the flag atlas: one procedural flag per country and its
                                         layout (name, x, y, width, height; y from the bottom)
  assets/sprites/ui/*.png                star, star outline, sound on/off and social icons

Country lists are UTF-8, one name per line, no byte-order mark and no final line break, so no
empty entry is read. Flag sprites are named like the countries except "Reunion" and
"Cote d\u2019Ivoire", which the flag lookup folds to their unaccented spelling.
Standard library only, so the output is the same on every machine:
  python3 tools/make_library_data.py
"""
import math
import os
import random
import re
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "assets", "Data")
SPRITES = os.path.join(ROOT, "assets", "sprites")

HIGH = [
    "United States", "United Kingdom", "Canada", "Germany", "France", "Brazil", "India",
    "Japan", "Korea", "Mexico", "Italy", "Spain", "Russia", "Australia", "Indonesia",
    "Philippines", "T\u00fcrkiye", "Vietnam", "Thailand", "Poland", "Argentina",
]
FOLDED = {"R\u00e9union": "Reunion", "C\u00f4te d\u2019Ivoire": "Cote d\u2019Ivoire"}

# 5 x 7 capitals, one string of five bits per row, top row first.
FONT = {
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
}

PALETTE = [
    (206, 17, 38), (0, 56, 147), (255, 255, 255), (0, 122, 61), (252, 209, 22), (0, 0, 0),
    (0, 155, 223), (239, 124, 0), (117, 0, 60), (0, 106, 78), (193, 39, 45), (30, 90, 160),
]


def write_png(path, width, height, rows):
    """rows: list of bytearrays of RGBA, top row first."""
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def write_text(path, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


def regions():
    table = open(os.path.join(ROOT, "platform", "device", "region_table.inc"), encoding="utf-8").read()
    return re.findall(r'\{"([A-Z]{2})", "[A-Z]{3}", "([^"]+)"\}', table)


# ---- names -------------------------------------------------------------------------------

def make_names(rng, count, parts, max_len, capitalize_parts=False):
    names, seen = [], set()
    while len(names) < count:
        pieces = [rng.choice(p) for p in parts]
        if capitalize_parts:
            name = "".join(x.capitalize() for x in pieces)
        else:
            name = "".join(pieces).capitalize()
        if 3 <= len(name) <= max_len and name not in seen:
            seen.add(name)
            names.append(name)
    return names


def first_names(rng):
    starts = ["al", "bri", "ca", "da", "el", "fa", "ga", "ha", "i", "ja", "ka", "le", "ma", "na",
              "o", "pe", "ra", "sa", "ta", "va", "wen", "ya", "zo", "mi", "lo", "ro", "ce", "dre"]
    middles = ["", "", "l", "n", "r", "ri", "li", "ve", "den", "mo", "th", "ss", "ber"]
    ends = ["a", "an", "en", "on", "ie", "y", "o", "is", "el", "er", "ia", "yn", "ard", "ette"]
    return make_names(rng, 320, [starts, middles, ends], 9)


def gamer_tags(rng):
    first = ["shadow", "frost", "iron", "neon", "pixel", "storm", "night", "blaze", "swift",
             "lucky", "rogue", "silent", "crimson", "turbo", "dark", "sky", "wild", "mega",
             "quick", "zen", "hyper", "stone", "ghost", "nova"]
    second = ["fox", "wolf", "blade", "hawk", "byte", "fang", "fist", "bolt", "rex", "ace",
              "ninja", "kid", "star", "claw", "rush", "jet", "lynx", "orb", "max", "zap"]
    return make_names(rng, 320, [first, second], 11, capitalize_parts=True)


# ---- flags -------------------------------------------------------------------------------

FLAG_W, FLAG_H, COLUMNS = 48, 32, 16


def draw_code(pixels, width, ox, oy, code, scale=2):
    """Draws the two letters centred in the flag at (ox, oy) (top-left origin), white with a dark
    outline so they read on every band colour."""
    glyph_w, glyph_h = 5 * scale, 7 * scale
    total = 2 * glyph_w + scale
    x0 = ox + (FLAG_W - total) // 2
    y0 = oy + (FLAG_H - glyph_h) // 2
    on = set()
    for i, ch in enumerate(code):
        rows = FONT[ch].split()
        for r, bits in enumerate(rows):
            for c, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            on.add((x0 + i * (glyph_w + scale) + c * scale + dx, y0 + r * scale + dy))
    outline = set()
    for (x, y) in on:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (x + dx, y + dy) not in on:
                    outline.add((x + dx, y + dy))
    for (x, y), colour in [(p, (20, 20, 24)) for p in outline] + [(p, (255, 255, 255)) for p in on]:
        at = (y * width + x) * 4
        pixels[at:at + 4] = bytes((*colour, 255))


def make_flags(names_codes):
    rows_n = math.ceil(len(names_codes) / COLUMNS)
    width, height = FLAG_W * COLUMNS, FLAG_H * rows_n
    pixels = bytearray(width * height * 4)
    layout = []
    for index, (code, name) in enumerate(names_codes):
        h = zlib.crc32(name.encode("utf-8"))
        rng = random.Random(h)
        bands = 2 + (h >> 3) % 2
        colours = rng.sample(PALETTE, bands)
        vertical = (h >> 7) % 2 == 0
        ox, oy = (index % COLUMNS) * FLAG_W, (index // COLUMNS) * FLAG_H
        for y in range(FLAG_H):
            for x in range(FLAG_W):
                t = x / FLAG_W if vertical else y / FLAG_H
                colour = colours[min(bands - 1, int(t * bands))]
                edge = x == 0 or y == 0 or x == FLAG_W - 1 or y == FLAG_H - 1
                if edge:
                    colour = tuple(int(c * 0.6) for c in colour)
                at = ((oy + y) * width + ox + x) * 4
                pixels[at:at + 4] = bytes((*colour, 255))
        draw_code(pixels, width, ox, oy, code)
        # Layout rects count y from the bottom of the picture, like texture coordinates.
        layout.append("%s\t%d\t%d\t%d\t%d" % (FOLDED.get(name, name), ox, height - oy - FLAG_H, FLAG_W, FLAG_H))
    rows = [pixels[r * width * 4:(r + 1) * width * 4] for r in range(height)]
    write_png(os.path.join(SPRITES, "flags.png"), width, height, rows)
    write_text(os.path.join(SPRITES, "flags.txt"), layout)


# ---- icons -------------------------------------------------------------------------------

def render(size, coverage_fn, colour_fn, samples=4):
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    px = (x + (sx + 0.5) / samples) / size
                    py = (y + (sy + 0.5) / samples) / size
                    a = coverage_fn(px, py)
                    if a > 0:
                        c = colour_fn(px, py)
                        for k in range(3):
                            acc[k] += c[k] * a
                        acc[3] += a
            n = samples * samples
            alpha = acc[3] / n
            if acc[3] > 0:
                row += bytes((int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]), int(alpha * 255 + 0.5)))
            else:
                row += b"\x00\x00\x00\x00"
        rows.append(row)
    return rows


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def rounded_square(x, y, margin=0.06, radius=0.2):
    qx = max(abs(x - 0.5) - (0.5 - margin - radius), 0)
    qy = max(abs(y - 0.5) - (0.5 - margin - radius), 0)
    return math.hypot(qx, qy) <= radius


WHITE = lambda x, y: (255, 255, 255)


def make_icons():
    out = os.path.join(SPRITES, "ui")
    size = 96
    star = star_points(0.5, 0.53, 0.47, 0.2)
    write_png(os.path.join(out, "star.png"), size, size, render(size, lambda x, y: 1.0 if inside(star, x, y) else 0.0, WHITE))

    def star_outline(x, y):
        d = min(seg_dist(x, y, *star[i], *star[(i + 1) % 10]) for i in range(10))
        return 1.0 if d < 0.035 else 0.0
    write_png(os.path.join(out, "star_border.png"), size, size, render(size, star_outline, WHITE))

    speaker = [(0.14, 0.38), (0.3, 0.38), (0.5, 0.2), (0.5, 0.8), (0.3, 0.62), (0.14, 0.62)]

    def sound_on(x, y):
        if inside(speaker, x, y):
            return 1.0
        r = math.hypot(x - 0.5, y - 0.5)
        ang = abs(math.atan2(y - 0.5, x - 0.5))
        if x > 0.55 and ang < 0.9 and (abs(r - 0.17) < 0.035 or abs(r - 0.32) < 0.035):
            return 1.0
        return 0.0

    def sound_off(x, y):
        if inside(speaker, x, y):
            return 1.0
        if x > 0.58 and (seg_dist(x, y, 0.62, 0.36, 0.88, 0.64) < 0.04 or seg_dist(x, y, 0.62, 0.64, 0.88, 0.36) < 0.04):
            return 1.0
        return 0.0
    write_png(os.path.join(out, "sound_on.png"), size, size, render(size, sound_on, WHITE))
    write_png(os.path.join(out, "sound_off.png"), size, size, render(size, sound_off, WHITE))

    def facebook(x, y):
        return 1.0 if rounded_square(x, y) else 0.0

    def facebook_colour(x, y):
        # A lower-case f cut out of a blue square.
        stem = abs(x - 0.56) < 0.065 and 0.3 < y < 0.94
        bar = abs(y - 0.5) < 0.05 and 0.4 < x < 0.7
        hook = abs(math.hypot(x - 0.72, y - 0.36) - 0.155) < 0.065 and y < 0.36 and x < 0.76
        return (255, 255, 255) if stem or bar or hook else (59, 89, 152)
    write_png(os.path.join(out, "facebook.png"), size, size, render(size, facebook, facebook_colour))

    def instagram_colour(x, y):
        # A camera: a white square outline, the lens and the flash on a warm gradient.
        frame = abs(max(abs(x - 0.5), abs(y - 0.5)) - 0.26) < 0.035
        lens = abs(math.hypot(x - 0.5, y - 0.5) - 0.14) < 0.045
        flash = math.hypot(x - 0.69, y - 0.31) < 0.04
        if frame or lens or flash:
            return (255, 255, 255)
        return (int(250 - 120 * y), int(80 + 60 * (1 - x)), int(120 + 100 * y))
    write_png(os.path.join(out, "instagram.png"), size, size, render(size, facebook, instagram_colour))

    bird_body = lambda x, y: ((x - 0.5) / 0.26) ** 2 + ((y - 0.58) / 0.17) ** 2 <= 1
    bird_head = lambda x, y: math.hypot(x - 0.66, y - 0.38) < 0.11
    wing = [(0.3, 0.52), (0.18, 0.3), (0.5, 0.5)]
    beak = [(0.74, 0.33), (0.86, 0.3), (0.75, 0.42)]

    def twitter_colour(x, y):
        bird = bird_body(x, y) or bird_head(x, y) or inside(wing, x, y) or inside(beak, x, y)
        return (255, 255, 255) if bird else (29, 161, 242)
    write_png(os.path.join(out, "twitter.png"), size, size, render(size, facebook, twitter_colour))


def main():
    os.makedirs(DATA, exist_ok=True)
    table = regions()
    names = [n for _, n in table]
    missing = [h for h in HIGH if h not in names]
    if missing:
        raise SystemExit("frequent countries missing from the region table: %s" % missing)
    write_text(os.path.join(DATA, "country_names.txt"), names)
    write_text(os.path.join(DATA, "country_names_high.txt"), HIGH)
    rng = random.Random(20240315)
    write_text(os.path.join(DATA, "english_names_make.txt"), first_names(rng))
    write_text(os.path.join(DATA, "english_names_generated.txt"), gamer_tags(rng))
    make_flags(table)
    make_icons()


if __name__ == "__main__":
    main()
