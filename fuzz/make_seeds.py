#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_ostrel into fuzz/corpus/.

Each seed is a short program in the byte code that fuzz_ostrel.cpp decodes with
FuzzedDataProvider: every operand is an integer in a range, read from the input's
end towards its start, in as many bytes as the range needs, most significant byte
first. The Program class below records the reads in order and writes the bytes in
the order the provider consumes them. Run this again after changing the byte code.
"""
import os

# Opcodes, in the order of fuzz_ostrel.cpp's TOp.
(BARS, CURRENT, UPPER, MASK, LEGEND, BORDER, DOWNBAR, MARKS, PAPER, EMPTY, TITLE, CAPTION, NAME, COLOR,
 VALUE, SECOND, RESIZE, PAINT, PRESS, RELEASE, MOVE, HANDLER, IDLE, DOWN_HANDLER) = range(24)
LAST_OP = DOWN_HANDLER
LEFT, RIGHT, MIDDLE, OTHER = range(4)
# Float classes
NAN, INF, NINF, ZERO, NZERO, TINY, HUGE, NHUGE, DENORM, MINUS1, HUNDRED, SMALL, QUARTER, RAW = range(14)
# Int classes
INT_MIN, INT_MAX, MINUS_ONE, INT8, INT32 = range(5)
# Handler actions
SET_BARS, SET_CURRENT, RESIZE_ONLY, PAINT_ONLY, RESIZE_PAINT, TITLE_SELECTED, VALUE_LIMIT, TOGGLE = range(8)


class Program:
    def __init__(self):
        self.reads = []  # bytes in the order the provider reads them

    def integer(self, value, lo, hi, bits=32):
        span = hi - lo
        assert lo <= value <= hi, (value, lo, hi)
        count = 0
        while count * 8 < bits and (span >> (count * 8)) > 0:
            count += 1
        x = value - lo
        for i in reversed(range(count)):
            self.reads.append((x >> (8 * i)) & 0xFF)
        return self

    def u8(self, v):
        return self.integer(v, 0, 255, 8)

    def i16(self, v):
        return self.integer(v, -2**15, 2**15 - 1, 16)

    def op(self, code):
        return self.integer(code, 0, LAST_OP)

    def boolean(self, v):
        return self.u8(1 if v else 0)

    def float_class(self, kind, operand=None):
        self.integer(kind, 0, 15)
        if kind == SMALL:
            self.u8(operand)
        elif kind == QUARTER:
            self.integer(operand, -128, 127, 8)
        elif kind == RAW:
            self.integer(operand, 0, 2**32 - 1)
        return self

    def int_class(self, kind, operand=None):
        self.integer(kind, 0, 4)
        if kind == INT8:
            self.integer(operand, -128, 127, 8)
        elif kind == INT32:
            self.integer(operand, -2**31, 2**31 - 1)
        return self

    def size(self, w, h):
        limit = 400 if w <= 400 and h <= 400 else 1024 if w <= 1024 and h <= 1024 else 4096
        self.u8({400: 0, 1024: 0x07, 4096: 0xA7}[limit])
        return self.integer(w, 0, limit).integer(h, 0, limit)

    def resize(self, w, h):
        return self.op(RESIZE).size(w, h)

    def paint(self):
        return self.op(PAINT)

    def at(self, x, y):  # an exact position, inside or outside the control
        return self.integer(3, 0, 3).i16(x).i16(y)

    def press(self, button, x, y):
        return self.op(PRESS).integer(button, 0, 3).at(x, y)

    def release(self, button, x, y):
        return self.op(RELEASE).integer(button, 0, 3).at(x, y)

    def move(self, x, y):
        return self.op(MOVE).at(x, y)

    def handler(self, opcode, action, arg, w, h, float_kind):
        return self.op(opcode).integer(action, 0, 7).u8(arg).size(w, h).float_class(float_kind)

    def text(self, units):
        """units: (class, code) pairs in the decoder's text classes; the length is in UTF-16 units."""
        ranges = {0: (0x20, 0x7E), 1: (0x0410, 0x044F), 2: (0xD800, 0xDFFF), 3: (0x1F300, 0x1F9FF),
                  4: (0, 0x1F), 5: (0x0300, 0x036F), 6: (0, 0xFFFF)}
        length = sum(2 if kind == 3 else 1 for kind, _ in units)
        self.integer(length, 0, 60)
        for kind, code in units:
            self.integer(kind, 0, 6)
            lo, hi = ranges[kind]
            self.integer(code, lo, hi)
        return self

    def ascii(self, s):
        return self.text([(0, ord(c)) for c in s])

    def data(self):
        return bytes(reversed(self.reads))


def P():
    return Program()


SEEDS = {
    "default_paint": P().paint(),
    "layout_sizes": P().resize(385, 260).paint().resize(50, 50).paint().resize(0, 0).paint()
    .op(LEGEND).boolean(False).resize(220, 300).paint().op(LEGEND).boolean(True).resize(1000, 700).paint()
    .resize(614, 300).paint(),
    "select_and_callout": P().op(BARS).u8(5).op(LEGEND).boolean(False).resize(420, 360).paint()
    .press(LEFT, 182, 150).release(LEFT, 182, 150).paint().press(RIGHT, 300, 150).move(310, 150)
    .release(RIGHT, 300, 150).op(IDLE),
    "limits_broken": P().op(UPPER).float_class(NAN).paint().op(UPPER).float_class(ZERO).paint()
    .op(UPPER).float_class(NINF).paint().op(MASK).int_class(INT_MIN).op(BARS).u8(255).op(CURRENT).u8(200).paint()
    .op(VALUE).integer(0, 0, 15).float_class(NAN).op(SECOND).integer(1, 0, 15).float_class(INF)
    .op(MARKS).boolean(True).paint(),
    "long_names": P().op(NAME).integer(0, 0, 15).text([(3, 0x1F400)] * 30)
    .op(NAME).integer(1, 0, 15).text([(1, 0x0410 + i) for i in range(60)])
    .op(NAME).integer(2, 0, 15).text([(2, 0xD805)] * 5)
    .op(TITLE).ascii("Composition Of Something Rather Long").resize(1000, 700).paint(),
    "handler_repaints": P().op(BARS).u8(5).op(LEGEND).boolean(False).resize(420, 360).paint()
    .handler(HANDLER, RESIZE_PAINT, 0, 300, 300, ZERO)
    .press(LEFT, 92, 150).release(LEFT, 92, 150).press(LEFT, 332, 150).paint(),
    "mouse_down_handler": P().op(BARS).u8(5).op(LEGEND).boolean(False).resize(400, 360).paint()
    .handler(DOWN_HANDLER, SET_BARS, 16, 0, 0, ZERO).press(LEFT, 352, 150)
    .handler(DOWN_HANDLER, RESIZE_PAINT, 0, 240, 300, ZERO).press(LEFT, 90, 150).paint(),
    "callout_extremes": P().op(MARKS).boolean(True).op(MASK).int_class(INT8, 8).op(BARS).u8(3)
    .resize(600, 500).paint().op(VALUE).integer(0, 0, 15).float_class(HUGE)
    .op(SECOND).integer(0, 0, 15).float_class(NHUGE).op(VALUE).integer(1, 0, 15).float_class(INF)
    .op(SECOND).integer(1, 0, 15).float_class(NAN).paint()
    .press(RIGHT, 120, 250).press(RIGHT, 250, 250).press(RIGHT, 400, 250).release(RIGHT, 400, 250)
    .press(MIDDLE, -5, -5).press(OTHER, 7000, 7000),
    # At most two sizes above 1024 per program: the decoder gives a third one 400 at most.
    "large_canvas": P().resize(4096, 4096).paint().resize(4096, 1).paint(),
    "large_canvas_tall": P().resize(1, 4096).paint().resize(1024, 1024).paint(),
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
    os.makedirs(folder, exist_ok=True)
    for name, program in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(program.data())


if __name__ == "__main__":
    main()
