#!/usr/bin/env python3
"""Draws the weapon icons of the shop, the weapon row and the reward popups: one 128 x 128 RGBA
picture per ordinary preset (assets/sprites/weapons/preset_NN.png, 34) and per special preset
(special_NN.png, 7), each showing what the preset puts in the fighter's hands, in the colours of
the weapon models, with a dark outline so it reads on any tile. The game tints a locked tile's
picture black, so the shape alone must tell the weapon.

Standard library only, so the output is the same on every machine:
    python3 tools/make_weapon_sprites.py
"""
import math
import os
import struct
import zlib

SIZE = 128
MARGIN = 9
SAMPLES = 3  # per axis, for smooth edges
OUTLINE_PX = 2.2

STEEL = (204, 209, 219)
DARK_STEEL = (107, 115, 128)
WOOD = (143, 92, 46)
LEATHER = (77, 46, 26)
GOLD = (245, 194, 51)
RED = (204, 36, 31)
BLUE = (41, 87, 204)
ICE = (158, 230, 255)
FIRE = (255, 107, 20)
GREEN = (64, 255, 115)
WHITE = (245, 245, 240)
BLACK = (31, 31, 36)
ORANGE = (250, 140, 26)
OUTLINE = (20, 22, 28)

# The ordinary presets (left, right) and the special ones, as the registry lists them.
PRESETS = [
    ("None", "ShortSword"), ("None", "RoundSword"), ("WoodShield", "ShortSword"),
    ("None", "LongSword"), ("RoundShield", "Scimitar"), ("None", "Rapier"),
    ("ShortSword", "ShortSword"), ("None", "Katana"), ("TwoHanded", "GiantSword"),
    ("None", "Spear"), ("TwoHanded", "Blade"), ("KnightShield", "Lance"),
    ("TwoHanded", "PoleArm"), ("TowerShield", "MorningStar"), ("TwoHanded", "TwoHandSword"),
    ("RoundShield", "Spear"), ("LongSword", "LongSword"), ("WoodShield", "Dagger"),
    ("TwoHanded", "TwoHandSpear"), ("TwoHandSword", "TwoHandSword"), ("TwoHanded", "TwoHandAxe"),
    ("KnightShield", "Hammer"), ("TwoHanded", "TwoHandKnife"), ("TwoHanded", "TwoHandScythe"),
    ("TowerShield", "SpikeClub"), ("TwoHanded", "TwoHandHammer"), ("None", "SickleSword"),
    ("TwistDagger", "TwistDagger"), ("Tomahawk", "Tomahawk"), ("TwoHanded", "EonWoldo"),
    ("None", "Bow"), ("None", "CrossBow"), ("None", "Pistol"), ("None", "Assault"),
]
SPECIALS = [
    ("TwoHanded", "MasterSword"), ("None", "ThorHammer"), ("TwoHanded", "Chainsaw"),
    ("TwoHanded", "IceBlade"), ("TwoHanded", "FireBlade"), ("None", "LaserGun"),
    ("None", "Goddess"),
]


# Shapes in a weapon's own frame: the grip at the origin, the weapon pointing up (+y), metres.
class Rect:
    def __init__(self, cx, cy, w, h, angle, color):
        self.c, self.h, self.a, self.color = (cx, cy), (w / 2, h / 2), math.radians(angle), color

    def moved(self, f):
        r = Rect(0, 0, 0, 0, 0, self.color)
        r.c, r.h = f.point(self.c), (self.h[0] * f.s, self.h[1] * f.s)
        r.a = (-self.a if f.m else self.a) + f.a
        return r

    def dist(self, x, y):
        dx, dy = x - self.c[0], y - self.c[1]
        ca, sa = math.cos(-self.a), math.sin(-self.a)
        lx, ly = abs(dx * ca - dy * sa) - self.h[0], abs(dx * sa + dy * ca) - self.h[1]
        out = math.hypot(max(lx, 0), max(ly, 0))
        return out if out > 0 else max(lx, ly)

    def box(self):
        r = math.hypot(*self.h)
        return (self.c[0] - r, self.c[1] - r, self.c[0] + r, self.c[1] + r)


class Circle:
    def __init__(self, cx, cy, r, color):
        self.c, self.r, self.color = (cx, cy), r, color

    def moved(self, f):
        return Circle(*f.point(self.c), self.r * f.s, self.color)

    def dist(self, x, y):
        return math.hypot(x - self.c[0], y - self.c[1]) - self.r

    def box(self):
        return (self.c[0] - self.r, self.c[1] - self.r, self.c[0] + self.r, self.c[1] + self.r)


class Poly:
    """A convex polygon; its corners are put counter-clockwise whichever way they are given."""

    def __init__(self, points, color):
        self.p, self.color = list(points), color
        area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(self.p, self.p[1:] + self.p[:1]))
        if area < 0:
            self.p.reverse()

    def moved(self, f):
        return Poly([f.point(p) for p in self.p], self.color)

    def dist(self, x, y):
        d = -1e9
        n = len(self.p)
        for i in range(n):
            (ax, ay), (bx, by) = self.p[i], self.p[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            length = math.hypot(ex, ey) or 1
            # Outward normal of a counter-clockwise edge.
            d = max(d, ((x - ax) * ey - (y - ay) * ex) / length)
        return d

    def box(self):
        xs, ys = [p[0] for p in self.p], [p[1] for p in self.p]
        return (min(xs), min(ys), max(xs), max(ys))


class Frame:
    def __init__(self, x=0, y=0, angle=0, s=1, mirror=False):
        self.x, self.y, self.a, self.s, self.m = x, y, math.radians(angle), s, mirror

    def point(self, p):
        px = -p[0] if self.m else p[0]
        ca, sa = math.cos(self.a), math.sin(self.a)
        return (self.x + (px * ca - p[1] * sa) * self.s, self.y + (px * sa + p[1] * ca) * self.s)


def blade(out, y0, length, width, color=STEEL, tip=True, x=0, tilt=0):
    t = math.radians(tilt)
    dx, dy = -math.sin(t), math.cos(t)
    out.append(Rect(x + dx * length / 2, y0 + dy * length / 2, width, length, tilt, color))
    if tip:
        ex, ey = x + dx * length, y0 + dy * length
        px, py = -dy * width / 2, dx * width / 2
        out.append(Poly([(ex + px, ey + py), (ex - px, ey - py),
                         (ex + dx * width * 0.9, ey + dy * width * 0.9)], color))


def curved(out, y0, length, width, steps, bend, color=STEEL):
    x, y, tilt = 0.0, y0, 0.0
    step = length / steps
    for i in range(steps):
        blade(out, y, step * 1.06, width, color, tip=(i == steps - 1), x=x, tilt=tilt)
        t = math.radians(tilt)
        x, y = x - math.sin(t) * step, y + math.cos(t) * step
        tilt += bend


def hilt(out, length, guard, grip=LEATHER, accent=GOLD, pommel=True):
    out.append(Rect(0, 0, 0.05, length, 0, grip))
    if guard:
        out.append(Rect(0, length / 2 + 0.015, guard, 0.04, 0, accent))
    if pommel:
        out.append(Circle(0, -length / 2 - 0.02, 0.035, accent))


def shaft(out, y0, y1, color=WOOD, width=0.05):
    out.append(Rect(0, (y0 + y1) / 2, width, y1 - y0, 0, color))


def spikes(out, cx, cy, r, length, count, color=STEEL):
    for i in range(count):
        a = 2 * math.pi * i / count
        ux, uy = math.cos(a), math.sin(a)
        bx, by = cx + ux * r * 0.8, cy + uy * r * 0.8
        px, py = -uy * 0.025, ux * 0.025
        out.append(Poly([(bx - px, by - py), (bx + ux * length, by + uy * length),
                         (bx + px, by + py)], color))


def shape(kind):
    """The parts of one weapon kind, drawn in order."""
    o = []
    if kind == "Dagger":
        hilt(o, 0.12, 0.12); blade(o, 0.08, 0.26, 0.06)
    elif kind == "ShortSword":
        hilt(o, 0.14, 0.2); blade(o, 0.09, 0.52, 0.08)
    elif kind == "RoundSword":
        hilt(o, 0.14, 0.22); blade(o, 0.09, 0.55, 0.1, tip=False); o.append(Circle(0, 0.64, 0.05, STEEL))
    elif kind == "LongSword":
        hilt(o, 0.2, 0.26); blade(o, 0.12, 0.82, 0.08)
    elif kind == "Scimitar":
        hilt(o, 0.14, 0.18); curved(o, 0.09, 0.62, 0.09, 4, -9)
    elif kind == "Rapier":
        hilt(o, 0.16, 0.1); o.append(Rect(0, 0.1, 0.13, 0.03, 0, GOLD))
        o.append(Rect(0.06, 0.02, 0.02, 0.17, 0, GOLD)); blade(o, 0.1, 0.9, 0.03)
    elif kind == "Katana":
        hilt(o, 0.26, 0, grip=BLACK, pommel=False); o.append(Rect(0, 0.14, 0.11, 0.025, 0, GOLD))
        curved(o, 0.15, 0.78, 0.055, 3, -4)
    elif kind == "GiantSword":
        hilt(o, 0.3, 0.42); blade(o, 0.17, 1.2, 0.17)
    elif kind == "Blade":
        hilt(o, 0.2, 0.2, accent=STEEL); blade(o, 0.12, 0.8, 0.18, DARK_STEEL, tip=False)
    elif kind == "TwoHandSword":
        hilt(o, 0.34, 0.36); blade(o, 0.19, 1.05, 0.1)
    elif kind == "SickleSword":
        hilt(o, 0.16, 0.12); blade(o, 0.1, 0.36, 0.07, tip=False); curved(o, 0.46, 0.3, 0.09, 3, -35)
    elif kind == "TwistDagger":
        hilt(o, 0.12, 0.14)
        for i in range(4):
            o.append(Rect(0, 0.11 + 0.075 * i, 0.06, 0.085, 12 if i % 2 == 0 else -12, STEEL))
        o.append(Rect(0, 0.42, 0.04, 0.04, 45, STEEL))
    elif kind == "MasterSword":
        hilt(o, 0.22, 0.1, grip=BLUE)
        o.append(Rect(-0.09, 0.14, 0.15, 0.05, -25, GOLD)); o.append(Rect(0.09, 0.14, 0.15, 0.05, 25, GOLD))
        blade(o, 0.14, 0.95, 0.09); o.append(Circle(0, 0.13, 0.028, BLUE))
    elif kind == "IceBlade":
        hilt(o, 0.24, 0.3, grip=WHITE, accent=BLUE); blade(o, 0.14, 1.0, 0.13, ICE)
        for i in range(3):
            y = 0.35 + 0.25 * i
            o.append(Rect(0.075, y, 0.07, 0.07, 45, ICE)); o.append(Rect(-0.075, y + 0.1, 0.07, 0.07, 45, ICE))
    elif kind == "FireBlade":
        hilt(o, 0.24, 0.3, grip=BLACK, accent=RED); blade(o, 0.14, 1.0, 0.13, FIRE)
        for i in range(4):
            y = 0.3 + 0.2 * i
            o.append(Poly([(0.05, y - 0.04), (0.15, y + 0.08), (0.05, y + 0.05)], RED))
    elif kind == "Spear":
        shaft(o, -0.6, 1.0); o.append(Poly([(-0.05, 0.98), (0.05, 0.98), (0, 1.24)], STEEL))
    elif kind == "TwoHandSpear":
        shaft(o, -0.75, 1.25); o.append(Rect(0, 1.22, 0.22, 0.04, 0, RED))
        o.append(Poly([(-0.07, 1.23), (0.07, 1.23), (0, 1.56)], STEEL))
    elif kind == "Lance":
        shaft(o, -0.3, 0.15, LEATHER, 0.06); o.append(Rect(0, 0.16, 0.27, 0.05, 0, GOLD))
        o.append(Poly([(-0.09, 0.18), (0.09, 0.18), (0, 1.52)], STEEL))
    elif kind == "PoleArm":
        shaft(o, -0.6, 1.3); o.append(Rect(0.12, 1.08, 0.22, 0.2, 0, STEEL))
        o.append(Rect(0.23, 1.08, 0.1, 0.27, 0, STEEL)); o.append(Poly([(-0.03, 1.28), (0.03, 1.28), (0, 1.5)], STEEL))
    elif kind == "TwoHandKnife":
        shaft(o, -0.6, 0.9); o.append(Rect(0, 0.9, 0.11, 0.04, 0, RED)); curved(o, 0.91, 0.5, 0.08, 3, -8)
    elif kind == "TwoHandScythe":
        shaft(o, -0.6, 1.05)
        x, y, tilt = 0.0, 1.0, 95.0
        for i in range(4):
            t = math.radians(tilt)
            dx, dy = -math.sin(t), math.cos(t)
            o.append(Rect(x + dx * 0.1, y + dy * 0.1, 0.08 - 0.012 * i, 0.22, tilt, DARK_STEEL))
            x, y, tilt = x + dx * 0.2, y + dy * 0.2, tilt + 18
    elif kind == "EonWoldo":
        shaft(o, -0.65, 0.85, RED, 0.055); o.append(Rect(0, 0.86, 0.09, 0.07, 0, GOLD))
        curved(o, 0.88, 0.55, 0.14, 3, -10)
    elif kind == "MorningStar":
        shaft(o, -0.12, 0.4); spikes(o, 0, 0.5, 0.1, 0.08, 8); o.append(Circle(0, 0.5, 0.1, DARK_STEEL))
    elif kind == "Hammer":
        shaft(o, -0.12, 0.46); o.append(Rect(0, 0.5, 0.27, 0.13, 0, DARK_STEEL))
    elif kind == "TwoHandHammer":
        shaft(o, -0.45, 0.9); o.append(Rect(0, 0.96, 0.43, 0.23, 0, DARK_STEEL)); o.append(Rect(0, 0.96, 0.45, 0.06, 0, STEEL))
    elif kind == "SpikeClub":
        shaft(o, -0.12, 0.1, LEATHER)
        for i in range(3):
            spikes(o, 0, 0.35 + 0.12 * i, 0.05 + 0.01 * i, 0.06, 4)
        o.append(Poly([(-0.02, 0.07), (0.02, 0.07), (0.075, 0.62), (-0.075, 0.62)], WOOD))
    elif kind == "TwoHandAxe":
        shaft(o, -0.35, 0.95)
        o.append(Poly([(0.02, 0.74), (0.26, 0.66), (0.26, 0.98), (0.02, 0.9)], STEEL))
        o.append(Poly([(-0.02, 0.74), (-0.02, 0.9), (-0.26, 0.98), (-0.26, 0.66)], STEEL))
    elif kind == "Tomahawk":
        shaft(o, -0.12, 0.42); o.append(Poly([(0.01, 0.35), (0.17, 0.3), (0.17, 0.47), (0.01, 0.42)], STEEL))
    elif kind == "ThorHammer":
        shaft(o, -0.15, 0.36, LEATHER, 0.055); o.append(Rect(0, 0.46, 0.35, 0.21, 0, STEEL))
        o.append(Rect(0.12, 0.46, 0.045, 0.23, 0, GOLD)); o.append(Rect(-0.12, 0.46, 0.045, 0.23, 0, GOLD))
        o.append(Circle(0, -0.18, 0.04, GOLD))
    elif kind == "Chainsaw":
        o.append(Rect(0, -0.1, 0.13, 0.05, 0, BLACK)); o.append(Rect(0, 0.48, 0.1, 0.72, 0, STEEL))
        for i in range(9):
            y = 0.16 + 0.075 * i
            o.append(Rect(0.055, y, 0.03, 0.03, 45, BLACK)); o.append(Rect(-0.055, y, 0.03, 0.03, 45, BLACK))
        o.append(Rect(0, 0.02, 0.17, 0.21, 0, ORANGE))
    elif kind in ("WoodShield", "RoundShield"):
        wood = kind == "WoodShield"
        if not wood:
            o.append(Circle(0, 0, 0.33, DARK_STEEL))
        o.append(Circle(0, 0, 0.3 if wood else 0.29, WOOD if wood else RED))
        if wood:
            o.append(Rect(0, 0.12, 0.5, 0.035, 0, LEATHER)); o.append(Rect(0, -0.12, 0.5, 0.035, 0, LEATHER))
        o.append(Circle(0, 0, 0.065, DARK_STEEL if wood else GOLD))
    elif kind == "KnightShield":
        o.append(Poly([(-0.25, 0.31), (-0.25, 0.0), (0, -0.34), (0.25, 0.0), (0.25, 0.31)], BLUE))
        o.append(Rect(0, 0.02, 0.065, 0.42, 0, GOLD)); o.append(Rect(0, 0.12, 0.3, 0.065, 0, GOLD))
    elif kind == "TowerShield":
        o.append(Rect(0, 0, 0.6, 1.04, 0, STEEL)); o.append(Rect(0, 0, 0.5, 0.92, 0, DARK_STEEL))
        o.append(Circle(0, 0, 0.075, GOLD))
    elif kind in ("Bow", "Goddess"):
        goddess = kind == "Goddess"
        limb = GOLD if goddess else WOOD
        o.append(Rect(0, -0.11, 0.9, 0.012, 0, WHITE))
        for sx in (-1, 1):
            if goddess:
                o.append(Rect(sx * 0.22, 0.1, 0.22, 0.09, sx * 25, WHITE))
            o.append(Rect(sx * 0.14, 0.02, 0.27, 0.045, sx * -10, limb))
            o.append(Rect(sx * 0.36, -0.05, 0.23, 0.04, sx * -28, limb))
        o.append(Rect(0, 0.0, 0.06, 0.07, 0, LEATHER if not goddess else WHITE))
        # The arrow on the string.
        o.append(Rect(0, 0.1, 0.018, 0.42, 0, WOOD if not goddess else GOLD))
        o.append(Poly([(-0.03, 0.3), (0.03, 0.3), (0, 0.38)], STEEL if not goddess else GOLD))
    elif kind == "CrossBow":
        o.append(Rect(0, 0.12, 0.06, 0.5, 0, WOOD)); o.append(Rect(0, 0.29, 0.5, 0.01, 0, WHITE))
        o.append(Rect(-0.13, 0.34, 0.27, 0.04, -12, DARK_STEEL)); o.append(Rect(0.13, 0.34, 0.27, 0.04, 12, DARK_STEEL))
    elif kind == "Pistol":
        o.append(Rect(-0.05, 0.0, 0.11, 0.06, 10, LEATHER)); o.append(Rect(0, 0.1, 0.065, 0.25, 0, BLACK))
        o.append(Rect(0, 0.245, 0.03, 0.06, 0, DARK_STEEL))
    elif kind == "Assault":
        o.append(Rect(0, -0.15, 0.065, 0.23, 0, WOOD)); o.append(Rect(0.07, 0.26, 0.1, 0.055, -15, DARK_STEEL))
        o.append(Rect(0, 0.2, 0.075, 0.5, 0, BLACK)); o.append(Rect(0, 0.53, 0.03, 0.19, 0, DARK_STEEL))
    elif kind == "LaserGun":
        o.append(Rect(-0.05, 0.0, 0.11, 0.065, 10, DARK_STEEL)); o.append(Rect(0, 0.14, 0.095, 0.31, 0, WHITE))
        o.append(Rect(0, 0.12, 0.025, 0.2, 0, GREEN)); o.append(Rect(0, 0.32, 0.045, 0.1, 0, GREEN))
    return o


def is_shield(kind):
    return "Shield" in kind


def compose(left, right):
    """The preset's shapes in picture space (y up), before fitting."""
    parts = []
    if is_shield(left):
        # The shield behind, the weapon across it.
        parts += [s.moved(Frame(-0.18, 0.05)) for s in shape(left)]
        parts += [s.moved(Frame(0.05, -0.25, -35)) for s in shape(right)]
    elif left in ("None", "TwoHanded"):
        # Guns point to the right, bows stand with the arrow up, the rest lie across.
        mirror = False
        if right in ("CrossBow", "Pistol", "Assault", "LaserGun"):
            angle, mirror = -90, True  # grip below the barrel
        elif right in ("Bow", "Goddess") or is_shield(right):
            angle = 0
        else:
            angle = -40
        parts += [s.moved(Frame(0, 0, angle, mirror=mirror)) for s in shape(right)]
    else:
        # Two weapons crossed.
        parts += [s.moved(Frame(-0.12, 0, 30, mirror=True)) for s in shape(left)]
        parts += [s.moved(Frame(0.12, 0, -30)) for s in shape(right)]
    return parts


def render(parts):
    x0 = min(p.box()[0] for p in parts); y0 = min(p.box()[1] for p in parts)
    x1 = max(p.box()[2] for p in parts); y1 = max(p.box()[3] for p in parts)
    scale = (SIZE - 2 * MARGIN) / max(x1 - x0, y1 - y0)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    outline = OUTLINE_PX / scale
    boxes = [p.box() for p in parts]
    pixels = bytearray()
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    # Picture y grows downwards; the weapon frame's grows upwards.
                    x = cx + (px + (sx + 0.5) / SAMPLES - SIZE / 2) / scale
                    y = cy - (py + (sy + 0.5) / SAMPLES - SIZE / 2) / scale
                    color, near = None, False
                    for p, (bx0, by0, bx1, by1) in zip(parts, boxes):
                        if x < bx0 - outline or x > bx1 + outline or y < by0 - outline or y > by1 + outline:
                            continue
                        d = p.dist(x, y)
                        if d <= 0:
                            color = p.color
                        elif d <= outline:
                            near = True
                    if color is None and near:
                        color = OUTLINE
                    if color is not None:
                        r += color[0]; g += color[1]; b += color[2]; a += 1
            n = SAMPLES * SAMPLES
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row += bytes((0, 0, 0, 0))
        pixels += b"\x00" + row
    return pixels


def write_png(path, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites", "weapons")
    os.makedirs(out, exist_ok=True)
    for prefix, table in (("preset", PRESETS), ("special", SPECIALS)):
        for i, (left, right) in enumerate(table):
            write_png(os.path.join(out, "%s_%02d.png" % (prefix, i)), render(compose(left, right)))


if __name__ == "__main__":
    main()
