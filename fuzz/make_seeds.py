#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_ostrel into fuzz/corpus/.

Each seed is a short program in the byte code that fuzz_ostrel.cpp decodes; the
helpers below name its operations. Run it again after changing the byte code.
"""
import os
import struct

BARS, CURRENT, UPPER, MASK, LEGEND, BORDER, DOWNBAR, MARKS = range(8)
PAPER, EMPTY, TITLE, CAPTION, NAME, COLOR, VALUE, SECOND = range(8, 16)
RESIZE, PAINT, PAINT2, PRESS, RELEASE, MOVE, HANDLER, IDLE, DOWN_HANDLER = range(16, 25)
LEFT, RIGHT, MIDDLE, OTHER = range(4)
NAN, INF, NINF, ZERO, NZERO, TINY, HUGE, NHUGE, DENORM, MINUS1, HUNDRED = range(11)
INT_MIN, INT_MAX, MINUS_ONE = 0, 1, 2


def u16(v):
    return struct.pack("<H", v & 0xFFFF)


def resize(w, h):
    mode = 0 if w > 1024 or h > 1024 else 4 if w > 400 or h > 400 else 1
    return bytes([RESIZE, mode]) + u16(w) + u16(h)


def at(x, y):  # an exact position, inside or outside the control
    return bytes([0]) + u16(x) + u16(y)


def press(button, x, y):
    return bytes([PRESS, button]) + at(x, y)


def release(button, x, y):
    return bytes([RELEASE, button]) + at(x, y)


def fl(kind):
    return bytes([kind])


def raw_float(v):
    return bytes([15]) + struct.pack("<f", v)


def int_value(v):
    return bytes([4]) + struct.pack("<i", v)


def text(units):
    """units: a list of (class, operand bytes) in the decoder's text classes."""
    out = bytes([len(units)])
    for kind, operand in units:
        out += bytes([kind]) + operand
    return out


def ascii_text(s):
    return text([(0, bytes([ord(c) - 0x20])) for c in s])


SEEDS = {
    "default_paint": bytes([PAINT]),
    "layout_sizes": resize(385, 260) + bytes([PAINT]) + resize(50, 50) + bytes([PAINT]) + resize(0, 0)
    + bytes([PAINT]) + bytes([LEGEND, 0]) + resize(220, 300) + bytes([PAINT]) + bytes([LEGEND, 1])
    + resize(1000, 700) + bytes([PAINT]) + resize(614, 300) + bytes([PAINT]),
    "select_and_callout": bytes([BARS, 5, LEGEND, 0]) + resize(420, 360) + bytes([PAINT])
    + press(LEFT, 182, 150) + release(LEFT, 182, 150) + bytes([PAINT]) + press(RIGHT, 300, 150)
    + bytes([MOVE, 0]) + u16(310) + u16(150) + release(RIGHT, 300, 150) + bytes([IDLE]),
    "limits_broken": bytes([UPPER]) + fl(NAN) + bytes([PAINT, UPPER]) + fl(ZERO) + bytes([PAINT, UPPER])
    + fl(NINF) + bytes([PAINT, MASK]) + int_value(-2**31) + bytes([BARS, 255, CURRENT, 200, PAINT])
    + bytes([VALUE, 0]) + fl(NAN) + bytes([SECOND, 1]) + fl(INF) + bytes([MARKS, 1, PAINT]),
    "long_names": bytes([NAME, 0]) + text([(3, u16(0x100))] * 30) + bytes([NAME, 1])
    + text([(1, bytes([i])) for i in range(60)]) + bytes([NAME, 2]) + text([(2, u16(5))] * 5)
    + bytes([TITLE]) + ascii_text("Composition Of Something Rather Long") + resize(1000, 700)
    + bytes([PAINT]),
    "handler_repaints": bytes([BARS, 5, LEGEND, 0]) + resize(420, 360) + bytes([PAINT])
    + bytes([HANDLER, 4, 0]) + u16(300) + u16(300) + fl(ZERO)
    + press(LEFT, 92, 150) + release(LEFT, 92, 150) + press(LEFT, 332, 150) + bytes([PAINT]),
    "mouse_down_handler": bytes([BARS, 5, LEGEND, 0]) + resize(400, 360) + bytes([PAINT])
    + bytes([DOWN_HANDLER, 0, 16]) + u16(0) + u16(0) + fl(ZERO) + press(LEFT, 352, 150)
    + bytes([DOWN_HANDLER, 4, 0]) + u16(240) + u16(300) + fl(ZERO) + press(LEFT, 90, 150) + bytes([PAINT]),
    "callout_extremes": bytes([MARKS, 1, MASK]) + int_value(8) + bytes([BARS, 3]) + resize(600, 500)
    + bytes([PAINT, VALUE, 0]) + fl(HUGE) + bytes([SECOND, 0]) + fl(NHUGE) + bytes([VALUE, 1]) + fl(INF)
    + bytes([SECOND, 1]) + fl(NAN) + bytes([PAINT]) + press(RIGHT, 120, 250) + press(RIGHT, 250, 250)
    + press(RIGHT, 400, 250) + release(RIGHT, 400, 250) + press(MIDDLE, -5, -5) + press(OTHER, 7000, 7000),
    "large_canvas": resize(4096, 4096) + bytes([PAINT]) + resize(4096, 1) + bytes([PAINT]) + resize(1, 4096)
    + bytes([PAINT]),
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
