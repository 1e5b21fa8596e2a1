#!/usr/bin/env python3
"""Draws the studio logo shown at start-up: a stick fighter in a ring on a dark rounded square.

Writes assets/sprites/logo.png (256 x 256 RGBA) with the standard library only, so the output
is the same on every machine:  python3 tools/make_logo.py
"""
import math
import os
import struct
import zlib

SIZE = 256
BACKGROUND = (24, 28, 38)
RING = (236, 178, 52)
FIGURE = (245, 245, 245)


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def coverage(distance, half_width):
    # One pixel of soft edge.
    return max(0.0, min(1.0, half_width + 0.5 - distance))


# The fighter, in pixels from the top left: body, arms (one raised with a blade), legs.
LIMBS = [
    ((128, 96), (128, 160)),   # body
    ((128, 110), (92, 132)),   # left arm
    ((128, 110), (162, 86)),   # right arm, raised
    ((162, 86), (190, 52)),    # blade
    ((128, 160), (102, 204)),  # left leg
    ((128, 160), (158, 202)),  # right leg
]
HEAD = ((128, 76), 15)


def pixel(x, y):
    cx, cy = x + 0.5, y + 0.5
    # Rounded square with a corner radius of 40.
    r = 40
    qx = max(abs(cx - SIZE / 2) - (SIZE / 2 - r), 0)
    qy = max(abs(cy - SIZE / 2) - (SIZE / 2 - r), 0)
    alpha = coverage(math.hypot(qx, qy) - r, 0)
    color = list(BACKGROUND)

    def blend(c, a):
        for i in range(3):
            color[i] = color[i] * (1 - a) + c[i] * a

    ring = abs(math.hypot(cx - 128, cy - 128) - 100)
    blend(RING, coverage(ring, 5))
    (hx, hy), hr = HEAD
    blend(FIGURE, coverage(abs(math.hypot(cx - hx, cy - hy) - hr), 4))
    d = min(seg_dist(cx, cy, a[0], a[1], b[0], b[1]) for a, b in LIMBS)
    blend(FIGURE, coverage(d, 5))
    return bytes([round(color[0]), round(color[1]), round(color[2]), round(alpha * 255)])


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    rows = [b"".join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE)]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites",
                       "logo.png")
    with open(os.path.normpath(out), "wb") as f:
        f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
