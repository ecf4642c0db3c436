#!/usr/bin/env python3
"""Writes the small pictures, icons and sounds of resources/gallery/:

  combo-arrow-*.png         the combo box arrows (PICT 1 active, 2 inactive, 3 graphite)
  search-*.png              the search field frame pieces (PICT 4, 5, 7 to 11, 13 to 15)
  eject-*.png               the places list's eject icon, normal and hovered (icns 4041, 4042)
  round-button-*.png        the round button's icon (icns 5100)
  grip-*.png                the splitter's grip (icns 5101)
  *.wav                     the gallery popup's tones (snd "Do", "Mi", "Sol", "Accord")

Run it again after changing anything here.
"""
import math
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "gallery")


def write_png(name, width, height, pixel):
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
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


def arrow(fg, bg):
    # A downward triangle centred in 16 x 16.
    def pixel(x, y):
        if 5 <= y <= 10:
            half = 10 - y
            if 7 - half <= x <= 8 + half:
                return fg
        return bg
    return pixel


def frame_piece(width, active, left, right):
    # A 22-pixel band with a rounded end on the chosen side, lighter when inactive.
    edge = (0x70, 0x70, 0x70) if active else (0xB0, 0xB0, 0xB0)
    fill = (0xFF, 0xFF, 0xFF) if active else (0xF4, 0xF4, 0xF4)

    def pixel(x, y):
        if y in (0, 21):
            return edge
        r = 10.5
        if left and x < 11:
            d = math.hypot(x - 10.5, y - 10.5)
            if d > r:
                return (0xFF, 0xFF, 0xFF)
            if d > r - 1.2:
                return edge
        if right and x >= width - 11:
            d = math.hypot(x - (width - 11.5), y - 10.5)
            if d > r:
                return (0xFF, 0xFF, 0xFF)
            if d > r - 1.2:
                return edge
        return fill
    return pixel


def eject(size, colour):
    def pixel(x, y):
        u, v = x / size, y / size
        if 0.2 <= v <= 0.55 and abs(u - 0.5) <= (v - 0.2):
            return colour
        if 0.65 <= v <= 0.78 and 0.2 <= u <= 0.8:
            return colour
        return (0xFF, 0xFF, 0xFF)
    return pixel


def disc(size, colour):
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
        if d <= size / 2 - 1:
            return colour
        return (0xFF, 0xFF, 0xFF)
    return pixel


def grip(size):
    def pixel(x, y):
        if (x + y) % 4 == 0 and size * 0.25 <= x < size * 0.75:
            return (0x60, 0x60, 0x60)
        return (0xE8, 0xE8, 0xE8)
    return pixel


def write_wav(name, notes, seconds=0.25, rate=22050):
    count = int(seconds * rate)
    data = bytearray()
    for i in range(count):
        t = i / rate
        fade = min(1.0, (count - i) / (rate * 0.05), i / (rate * 0.01))
        value = sum(math.sin(2 * math.pi * f * t) for f in notes) / len(notes)
        data += struct.pack("<h", int(value * fade * 12000))
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(data))
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + bytes(data))


def main():
    os.makedirs(HERE, exist_ok=True)
    white = (0xFF, 0xFF, 0xFF)
    write_png("combo-arrow-active.png", 16, 16, arrow((0x20, 0x50, 0xC0), white))
    write_png("combo-arrow-inactive.png", 16, 16, arrow((0xA0, 0xA0, 0xA0), white))
    write_png("combo-arrow-graphite.png", 16, 16, arrow((0x60, 0x68, 0x78), white))
    for active, tag in ((True, "active"), (False, "inactive")):
        write_png("search-middle-%s.png" % tag, 8, 22, frame_piece(8, active, False, False))
        write_png("search-left-button-%s.png" % tag, 24, 22, frame_piece(24, active, True, False))
        write_png("search-left-%s.png" % tag, 13, 22, frame_piece(13, active, True, False))
        write_png("search-right-button-%s.png" % tag, 20, 22, frame_piece(20, active, False, True))
        write_png("search-right-%s.png" % tag, 13, 22, frame_piece(13, active, False, True))
    for size in (16, 32):
        write_png("eject-%d.png" % size, size, size, eject(size, (0x50, 0x50, 0x50)))
        write_png("eject-hot-%d.png" % size, size, size, eject(size, (0x10, 0x10, 0x10)))
        write_png("round-button-%d.png" % size, size, size, disc(size, (0x30, 0x70, 0xD0)))
        write_png("grip-%d.png" % size, size, size, grip(size))
    write_wav("do.wav", [261.63])
    write_wav("mi.wav", [329.63])
    write_wav("sol.wav", [392.00])
    write_wav("accord.wav", [261.63, 329.63, 392.00], seconds=0.5)


if __name__ == "__main__":
    main()
