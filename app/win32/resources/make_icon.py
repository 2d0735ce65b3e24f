#!/usr/bin/env python3
"""Draws Corvale's icon and writes it as corvale.ico (32x32 and 16x16, 16 colours).

The picture: two monitors of different heights side by side, the right one
set lower, with an arrow passing over the border between them.

    python3 make_icon.py [OUTPUT]      (default: corvale.ico beside this file)
"""
import os
import struct
import sys

FRAME = (0x2B, 0x3A, 0x55, 0xFF)
SCREEN = (0x3D, 0x7B, 0xD9, 0xFF)
GLARE = (0x6F, 0xA3, 0xF0, 0xFF)
ARROW = (0xFF, 0x9F, 0x1C, 0xFF)
EDGE = (0x7A, 0x3E, 0x00, 0xFF)
CLEAR = (0, 0, 0, 0)


def draw(size):
    """Pixels as rows of RGBA tuples, top row first; drawn on a 32 grid and scaled."""
    s = size / 32.0
    pixels = [[CLEAR] * size for _ in range(size)]

    def rect(left, top, right, bottom, colour):
        for y in range(int(top * s), int(bottom * s)):
            for x in range(int(left * s), int(right * s)):
                pixels[y][x] = colour

    # Left monitor (taller) and right monitor (shorter, lower), each a
    # frame around a screen with a glare stripe along the top.
    for left, top, right, bottom in ((1, 4, 17, 24), (17, 10, 31, 26)):
        rect(left, top, right, bottom, FRAME)
        rect(left + 2, top + 2, right - 2, bottom - 2, SCREEN)
        rect(left + 2, top + 2, right - 2, top + 4, GLARE)
    # Stands under both monitors.
    rect(7, 24, 11, 27, FRAME)
    rect(4, 27, 14, 29, FRAME)
    rect(22, 26, 26, 28, FRAME)
    rect(19, 28, 29, 30, FRAME)

    # The arrow: a shaft across the border and a head on the right screen,
    # with a dark outline so it reads on the blue.
    def arrow(grow, colour):
        rect(8 - grow, 15 - grow, 22, 19 + grow, colour)
        for step in range(0, 7 + grow):
            rect(21 + step - grow, 11 + step - grow, 22 + step, 23 - step + grow, colour)

    arrow(1, EDGE)
    arrow(0, ARROW)
    return pixels


def palette(sizes):
    """The opaque colours of every image, after black for the clear pixels."""
    colours = [(0, 0, 0)]
    for size in sizes:
        for row in draw(size):
            for (r, g, b, a) in row:
                if a and (r, g, b) not in colours:
                    colours.append((r, g, b))
    assert len(colours) <= 16, "a 4-bit icon holds 16 colours"
    return colours + [(0, 0, 0)] * (16 - len(colours))


def bitmap(pixels, colours):
    """One icon image: BITMAPINFOHEADER, palette, 4-bit rows bottom-up, AND mask."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    table = b"".join(bytes((b, g, r, 0)) for (r, g, b) in colours)
    colour_row_bytes = ((size * 4 + 31) // 32) * 4
    mask_row_bytes = ((size + 31) // 32) * 4
    image = bytearray()
    mask = bytearray()
    for row in reversed(pixels):
        indices = [colours.index((r, g, b)) if a else 0 for (r, g, b, a) in row]
        packed = bytes((hi << 4) | lo for hi, lo in zip(indices[0::2], indices[1::2]))
        image += packed.ljust(colour_row_bytes, b"\0")
        bits = 0
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits |= 1 << (mask_row_bytes * 8 - 1 - x)
        mask += bits.to_bytes(mask_row_bytes, "big")
    return header + table + bytes(image) + bytes(mask)


def icon(sizes):
    colours = palette(sizes)
    images = [bitmap(draw(size), colours) for size in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    return out + b"".join(images)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "corvale.ico")
    with open(target, "wb") as f:
        f.write(icon([32, 16]))
