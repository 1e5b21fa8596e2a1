#!/usr/bin/env python3
"""Draws the pictures of the shop, the weapon row, the skin popup and the offer popups:
    assets/sprites/ui/      button, panel and tile backgrounds (white, tinted by the game and
                            nine-sliced), the lock, ad, coin, use, selected, no-gold and
                            stage marks, the roulette wheel and its needle;
    assets/sprites/skins/   skin_NN.png, the stick figure in each of the 9 costumes, as the skin
                            tiles and the won-skin popup show them.

Shapes are signed distance fields sampled 4 x 4 per pixel, painted in order with a dark outline.
Standard library only, so the output is the same on every machine:
    python3 tools/make_ui_sprites.py
"""
import math
import os
import struct
import zlib

SAMPLES = 4
INK = (28, 30, 38)
WHITE = (255, 255, 255)


def png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


# Signed distances (negative inside), pixel units, y down.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def capsule(x0, y0, x1, y1, r):
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy or 1e-9

    def d(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) - r
    return d


def rrect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def poly(points):
    n = len(points)

    def d(x, y):
        best, inside = 1e9, False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey or 1e-9)))
            best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-9):
                inside = not inside
        return -best if inside else best
    return d


def minus(a, b):  # a without b
    return lambda x, y: max(a(x, y), -b(x, y))


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def render(w, h, layers, outline=2.0):
    """layers: (distance, rgb or rgba, outlined)"""
    out = bytearray(w * h * 4)
    step = 1.0 / SAMPLES
    for py in range(h):
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x, y = px + (sx + 0.5) * step, py + (sy + 0.5) * step
                    col = None
                    for dist, color, outlined in layers:
                        d = dist(x, y)
                        if outlined and d <= outline:
                            col = INK + (255,) if d > 0 else (tuple(color) + (255,))[:4]
                        elif d <= 0:
                            col = (tuple(color) + (255,))[:4]
                    if col:
                        a = col[3] / 255.0
                        acc[0] += col[0] * a
                        acc[1] += col[1] * a
                        acc[2] += col[2] * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            i = (py * w + px) * 4
            if acc[3] > 0:
                out[i:i + 4] = bytes([round(acc[0] / acc[3]), round(acc[1] / acc[3]),
                                      round(acc[2] / acc[3]), round(255 * acc[3] / n)])
    return out


def save(folder, name, w, h, layers, outline=2.0):
    png(os.path.join(folder, name), w, h, render(w, h, layers, outline))


def ui_sprites(folder):
    # Nine-sliced backgrounds: white, so the game tints them; a lighter top edge for depth.
    save(folder, "button.png", 64, 64, [
        (rrect(1, 3, 63, 63, 18), (150, 150, 150), False),
        (rrect(1, 1, 63, 59, 18), WHITE, False)], 0)
    save(folder, "panel.png", 96, 96, [
        (rrect(0, 0, 96, 96, 30), (215, 215, 215), False),
        (rrect(3, 3, 93, 93, 27), WHITE, False)], 0)
    save(folder, "tile.png", 64, 64, [
        (rrect(0, 0, 64, 64, 14), (200, 200, 200), False),
        (rrect(3, 3, 61, 61, 11), WHITE, False)], 0)
    # Marks, 96 x 96.
    save(folder, "lock.png", 96, 96, [
        (minus(capsule(48, 38, 48, 38, 22), capsule(48, 40, 48, 40, 12)), (120, 126, 140), True),
        (rrect(22, 40, 74, 84, 8), (250, 196, 46), True),
        (capsule(48, 56, 48, 68, 5), INK, False)], 3)
    save(folder, "ad.png", 96, 96, [
        (rrect(8, 20, 88, 76, 12), (235, 70, 60), True),
        (poly([(38, 32), (38, 64), (64, 48)]), WHITE, False)], 3)
    save(folder, "coin.png", 96, 96, [
        (circle(48, 48, 42), (214, 150, 20), True),
        (circle(48, 48, 32), (250, 202, 52), False),
        (rrect(40, 30, 56, 66, 4), (214, 150, 20), False)], 3)
    save(folder, "use.png", 96, 96, [
        (circle(48, 48, 42), (58, 180, 84), True),
        (union(capsule(28, 50, 42, 64, 6), capsule(42, 64, 70, 34, 6)), WHITE, False)], 3)
    save(folder, "selected.png", 96, 96, [
        (rrect(6, 6, 90, 90, 16), (58, 180, 84), True),
        (union(capsule(28, 50, 42, 64, 7), capsule(42, 64, 70, 34, 7)), WHITE, False)], 3)
    save(folder, "unselected.png", 96, 96, [
        (rrect(6, 6, 90, 90, 16), (235, 235, 235), True)], 3)
    save(folder, "no_gold.png", 96, 96, [
        (circle(48, 48, 42), (214, 56, 48), True),
        (capsule(48, 26, 48, 56, 7), WHITE, False),
        (circle(48, 70, 7), WHITE, False)], 3)
    save(folder, "mark_star.png", 96, 96, [
        (poly([(48 + 42 * math.sin(a * math.pi / 5) * (1 if a % 2 == 0 else 0.45),
                50 - 42 * math.cos(a * math.pi / 5) * (1 if a % 2 == 0 else 0.45))
               for a in range(10)]), (250, 202, 52), True)], 3)
    # The roulette: five sections starting at 0, 72, 144, 216 and 288 degrees, clockwise from
    # the top, and the needle pointing down.
    colors = [(230, 70, 60), (250, 190, 40), (70, 170, 90), (60, 130, 220), (160, 90, 210)]
    layers = [(circle(128, 128, 124), INK, False)]
    for i, c in enumerate(colors):
        a0, a1 = math.radians(i * 72), math.radians((i + 1) * 72)
        pts = [(128, 128)] + [(128 + 118 * math.sin(a0 + (a1 - a0) * k / 16),
                               128 - 118 * math.cos(a0 + (a1 - a0) * k / 16)) for k in range(17)]
        layers.append((poly(pts), c, False))
    layers.append((circle(128, 128, 18), WHITE, True))
    save(folder, "wheel.png", 256, 256, layers, 3)
    save(folder, "needle.png", 64, 96, [
        (poly([(10, 8), (54, 8), (32, 88)]), (245, 245, 240), True)], 3)


# The stick figure in each costume, 128 x 128: head at the top, facing the viewer.
SKIN_BG = None


def stick_figure(costume):
    body = (20, 20, 24)
    head = circle(64, 30, 15)
    limbs = [capsule(64, 45, 64, 82, 5),           # body
             capsule(64, 52, 38, 72, 4.5), capsule(64, 52, 90, 72, 4.5),   # arms
             capsule(64, 82, 46, 116, 5), capsule(64, 82, 82, 116, 5)]     # legs
    show_head, show_body = costume != 8, costume != 4
    back, front = [], []
    if costume == 0:    # ninja: a dark hood with a red band
        front += [(minus(circle(64, 30, 17), rrect(50, 26, 78, 33, 3)), (40, 40, 52), True),
                  (rrect(46, 18, 82, 24, 2), (220, 40, 40), True),
                  (capsule(80, 21, 94, 30, 3), (220, 40, 40), False)]
    elif costume == 1:  # knight: a steel helmet with a visor slit, a plume
        front += [(rrect(47, 13, 81, 47, 9), (176, 184, 198), True),
                  (rrect(52, 28, 76, 33, 2), INK, False),
                  (capsule(64, 12, 70, 2, 4), (220, 40, 40), True)]
    elif costume == 2:  # pirate: a red bandana and an eye patch
        front += [(rrect(47, 14, 81, 25, 6), (210, 40, 40), True),
                  (capsule(78, 20, 90, 32, 3), (210, 40, 40), False),
                  (circle(70, 31, 4), INK, False), (capsule(52, 24, 76, 33, 1.2), INK, False)]
    elif costume == 3:  # viking: a horned helmet and a beard
        front += [(poly([(48, 22), (40, 4), (54, 16)]), (240, 232, 210), True),
                  (poly([(80, 22), (88, 4), (74, 16)]), (240, 232, 210), True),
                  (rrect(47, 12, 81, 27, 8), (150, 120, 70), True),
                  (poly([(52, 36), (76, 36), (64, 52)]), (230, 150, 50), True)]
    elif costume == 4:  # robot: a box head and a box body
        front += [(rrect(50, 46, 78, 82, 4), (120, 180, 220), True),
                  (circle(64, 62, 5), (250, 200, 40), False),
                  (rrect(47, 14, 81, 46, 5), (150, 200, 235), True),
                  (rrect(53, 24, 61, 31, 1), (250, 80, 60), False),
                  (rrect(67, 24, 75, 31, 1), (250, 80, 60), False),
                  (capsule(64, 14, 64, 4, 2), INK, False), (circle(64, 4, 3.5), (250, 80, 60), False)]
    elif costume == 5:  # wizard: a tall starry hat
        front += [(poly([(44, 22), (84, 22), (66, 1)]), (60, 80, 200), True),
                  (rrect(38, 18, 90, 25, 3), (60, 80, 200), True),
                  (circle(64, 13, 3), (250, 220, 60), False)]
    elif costume == 6:  # samurai: red chest armour and a topknot
        front += [(rrect(50, 48, 78, 76, 5), (200, 40, 40), True),
                  (capsule(50, 58, 78, 58, 1.5), (250, 200, 40), False),
                  (capsule(50, 66, 78, 66, 1.5), (250, 200, 40), False),
                  (circle(64, 12, 6), body, False)]
    elif costume == 7:  # hero: a cape behind, a chest emblem
        back += [(poly([(56, 48), (72, 48), (92, 104), (36, 104)]), (220, 40, 50), True)]
        front += [(rrect(52, 48, 76, 74, 5), (50, 90, 210), True),
                  (poly([(64, 52), (72, 60), (64, 70), (56, 60)]), (250, 210, 40), True)]
    elif costume == 8:  # pumpkin head
        front += [(union(circle(55, 31, 14), circle(73, 31, 14), circle(64, 30, 16)),
                   (240, 130, 30), True),
                  (capsule(64, 15, 66, 8, 3), (60, 140, 50), False),
                  (poly([(52, 28), (60, 28), (56, 22)]), INK, False),
                  (poly([(68, 28), (76, 28), (72, 22)]), INK, False),
                  (poly([(50, 36), (78, 36), (72, 42), (56, 42)]), INK, False)]
    layers = list(back)
    for i, limb in enumerate(limbs):
        if i == 0 and not show_body:
            continue
        layers.append((limb, body, False))
    if show_head:
        layers.append((head, (250, 250, 250), True))
    layers += front
    return layers


def skins(folder):
    for i in range(9):
        save(folder, "skin_%02d.png" % i, 128, 128, stick_figure(i), 2.2)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")
    ui, sk = os.path.join(root, "ui"), os.path.join(root, "skins")
    os.makedirs(ui, exist_ok=True)
    os.makedirs(sk, exist_ok=True)
    ui_sprites(ui)
    skins(sk)


if __name__ == "__main__":
    main()
