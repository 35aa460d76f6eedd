#!/usr/bin/env python3
"""Draws the game's icon: the front of a train at the platform, on a blue tile.

Writes icons/whistlestop-<size>.png beside this script for each size the desktop asks for.
Only the standard library: each pixel is the average of a grid of samples, each sample the
topmost shape that covers it. Run it again after changing a shape and commit the PNGs.

Usage: make_icon.py
"""
import math
import os
import struct
import zlib

SIZES = (32, 48, 64, 128, 256)
SAMPLES = 4  # per pixel side: 16 samples smooth the edges


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


# The station's own colours (assets/palette.json).
TILE_TOP = hex_colour("#4a8fe0")
TILE_BOTTOM = hex_colour("#2a5fb0")
BODY = hex_colour("#e8433a")
BODY_SHADE = hex_colour("#c2332c")
GLASS = hex_colour("#1f2a3c")
GLASS_SHINE = hex_colour("#3d5878")
STRIPE = hex_colour("#ffd21f")
LAMP = hex_colour("#fff6c8")
STEEL = hex_colour("#3d4a5e")
RAIL = hex_colour("#c9ced8")


def rounded_box(x, y, left, top, right, bottom, radius):
    """Whether (x, y) lies in the box with rounded corners."""
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius and left <= x <= right and top <= y <= bottom


def circle(x, y, cx, cy, radius):
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def quad(x, y, points):
    """Whether (x, y) lies in the convex polygon (points clockwise on screen)."""
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0:
            return False
    return True


def colour_at(x, y):
    """The colour at (x, y) in the unit square (y down), or None outside the tile."""
    if not rounded_box(x, y, 0.02, 0.02, 0.98, 0.98, 0.2):
        return None
    # The rails run from the train's wheels to the foot of the tile, wider as they come near.
    for side in (-1, 1):
        top_x, bottom_x = 0.5 + side * 0.17, 0.5 + side * 0.30
        if quad(x, y, [(top_x - 0.025, 0.84), (top_x + 0.025, 0.84),
                       (bottom_x + 0.04, 0.98), (bottom_x - 0.04, 0.98)]):
            return RAIL
    if 0.835 <= y <= 0.87 and 0.2 <= x <= 0.8:
        return STEEL  # the buffer beam
    if rounded_box(x, y, 0.2, 0.14, 0.8, 0.85, 0.17):
        if circle(x, y, 0.335, 0.72, 0.05) or circle(x, y, 0.665, 0.72, 0.05):
            return LAMP
        if 0.59 <= y <= 0.645:
            return STRIPE
        if rounded_box(x, y, 0.28, 0.27, 0.72, 0.52, 0.07):
            # A highlight across the windscreen, so it reads as glass.
            return GLASS_SHINE if 0.36 <= x + (y - 0.27) * 0.6 <= 0.44 else GLASS
        if rounded_box(x, y, 0.4, 0.18, 0.6, 0.23, 0.02):
            return STRIPE  # the destination board
        return BODY_SHADE if x > 0.72 or x < 0.28 else BODY
    t = y
    return tuple(round(a + (b - a) * t) for a, b in zip(TILE_TOP, TILE_BOTTOM))


def render(size):
    rows = []
    step = 1.0 / (size * SAMPLES)
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                y = (py * SAMPLES + sy + 0.5) * step
                for sx in range(SAMPLES):
                    c = colour_at((px * SAMPLES + sx + 0.5) * step, y)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / SAMPLES ** 2)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        write_png(os.path.join(out, f"whistlestop-{size}.png"), size, render(size))


if __name__ == "__main__":
    main()
