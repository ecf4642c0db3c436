#!/usr/bin/env python3
"""Writes the textured windows' pictures into resources/pictures/:

  metal-texture.png        the 128 x 128 brushed tile (PICT 16), seamless both ways
  metal-buttons-front.png  the close, collapse and zoom buttons of the front window (PICT 17)
  metal-buttons-back.png   the same, greyed, for any other window (PICT 18)

The button strips are drawn 7 pixels right of and 5 pixels below the top-left corner of the
title band, which is tiled from that corner; their ground is the tile's pixels at that place,
so that the strips sit on the texture without a seam. Their buttons cover the hit zones of
the frame: 6 to 19, 28 to 41 and 50 to 63 pixels from the content's left edge (the band
starts 2 pixels left of the content). Run it again after changing anything here.
"""
import math
import os
import random
import struct
import zlib

TILE = 128
STRIP_W, STRIP_H = 60, 16
STRIP_AT = (7, 5)
BAND_LEFT_OF_CONTENT = 2


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def make_texture():
    rnd = random.Random(1206)
    # Each row a grey of its own, drifting slowly from row to row, with fine streaks along it
    # built from sines whose periods divide the tile, so that it repeats without a seam.
    row_base = []
    drift = 0.0
    for _ in range(TILE):
        drift = 0.8 * drift + rnd.uniform(-1.6, 1.6)
        row_base.append(drift)
    # close the drift so that the last row meets the first
    correction = (row_base[-1] - row_base[0]) / TILE
    row_base = [v - correction * i for i, v in enumerate(row_base)]
    streaks = []
    for _ in range(TILE):
        waves = [(rnd.choice([1, 2, 4, 8, 16]), rnd.uniform(0, 2 * math.pi), rnd.uniform(0.3, 1.2))
                 for _ in range(4)]
        streaks.append(waves)
    tex = []
    for y in range(TILE):
        row = []
        for x in range(TILE):
            v = 0xBD + row_base[y]
            for k, phase, amp in streaks[y]:
                v += amp * math.sin(2 * math.pi * k * x / TILE + phase)
            g = int(round(max(0xB2, min(0xC8, v))))
            row.append((g, g, g))
        tex.append(row)
    return tex


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def button_colour(base, fy):
    # fy: 0 at the top of the button, 1 at its bottom. Darker at the top, a lighter glow at
    # the bottom, like a lit glass bead.
    dark = tuple(int(c * 0.62) for c in base)
    light = tuple(min(255, int(c + (255 - c) * 0.45)) for c in base)
    if fy < 0.5:
        return lerp(dark, base, fy / 0.5)
    return lerp(base, light, (fy - 0.5) / 0.5)


def make_strip(tex, colours):
    size = 14
    centres = []
    for content_left in (6, 28, 50):
        strip_left = content_left + BAND_LEFT_OF_CONTENT - STRIP_AT[0]
        centres.append(strip_left + size / 2.0)
    cy = 1 + size / 2.0
    radius = size / 2.0 - 0.3
    samples = 4

    def pixel(x, y):
        ground = tex[(y + STRIP_AT[1]) % TILE][(x + STRIP_AT[0]) % TILE]
        acc = [0.0, 0.0, 0.0]
        for sy in range(samples):
            for sx in range(samples):
                px = x + (sx + 0.5) / samples
                py = y + (sy + 0.5) / samples
                colour = ground
                for i, cx in enumerate(centres):
                    d = math.hypot(px - cx, py - cy)
                    if d <= radius:
                        base = colours[i]
                        fy = (py - (cy - radius)) / (2 * radius)
                        colour = button_colour(base, fy)
                        if d > radius - 1.0:  # the rim
                            colour = tuple(int(c * 0.55) for c in base)
                        # a highlight near the top
                        hx, hy = cx, cy - radius * 0.55
                        if ((px - hx) / (radius * 0.55)) ** 2 + ((py - hy) / (radius * 0.3)) ** 2 <= 1:
                            colour = lerp(colour, (255, 255, 255), 0.6)
                        break
                for k in range(3):
                    acc[k] += colour[k]
        n = samples * samples
        return bytes(int(round(c / n)) for c in acc)

    return pixel


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "resources", "pictures")
    os.makedirs(out, exist_ok=True)
    tex = make_texture()
    write_png(os.path.join(out, "metal-texture.png"), TILE, TILE, lambda x, y: bytes(tex[y][x]))
    front = [(0xE2, 0x4A, 0x3C), (0xF0, 0xB0, 0x2A), (0x52, 0xB8, 0x35)]
    back = [(0xA8, 0xA8, 0xA8)] * 3
    write_png(os.path.join(out, "metal-buttons-front.png"), STRIP_W, STRIP_H,
              make_strip(tex, front))
    write_png(os.path.join(out, "metal-buttons-back.png"), STRIP_W, STRIP_H,
              make_strip(tex, back))


if __name__ == "__main__":
    main()
