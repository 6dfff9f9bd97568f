#!/usr/bin/env python3
"""Draws the module's pictures: the icon (module.ico, 16 x 16), the maker's
logo (logo.bmp, 128 x 147) and the device picture (device.bmp, 128 x 189),
all with one 256-colour palette, 8 bits per pixel, uncompressed.

    python3 draw_images.py [FOLDER]    (default: the folder of this script)

The files it writes are committed; the build only reads them.
"""
import math
import os
import struct
import sys

# --- palette: a few named colours, then a grey ramp; the rest black

NAMED = [
    ("white", (255, 255, 255)),
    ("black", (0, 0, 0)),
    ("blue", (0, 84, 147)),
    ("light_blue", (94, 160, 214)),
    ("pale_blue", (214, 232, 247)),
    ("orange", (236, 128, 26)),
    ("display", (198, 226, 190)),
    ("display_ink", (34, 64, 40)),
]
GREY_STEPS = 64
PALETTE = [rgb for _, rgb in NAMED]
COLOUR = {name: i for i, (name, _) in enumerate(NAMED)}
GREY0 = len(PALETTE)
PALETTE += [(v, v, v) for v in (round(40 + 200 * k / (GREY_STEPS - 1)) for k in range(GREY_STEPS))]
PALETTE += [(0, 0, 0)] * (256 - len(PALETTE))


def grey(level):
    """Palette index of a grey, level 0.0 (dark) to 1.0 (light)."""
    level = min(max(level, 0.0), 1.0)
    return GREY0 + round(level * (GREY_STEPS - 1))


# --- canvas


class Canvas:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.pixels = [[background] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def shaded_rect(self, x0, y0, x1, y1, vertical, light=0.9, dark=0.35):
        """A cylinder seen from the side: lighter near the upper or left third."""
        span = (x1 - x0) if vertical else (y1 - y0)
        for y in range(y0, y1):
            for x in range(x0, x1):
                t = ((x - x0) if vertical else (y - y0)) / max(span - 1, 1)
                self.put(x, y, grey(dark + (light - dark) * (1 - abs(t - 0.3) / 0.7)))

    def shape(self, inside, colour):
        for y in range(self.height):
            for x in range(self.width):
                if inside(x + 0.5, y + 0.5):
                    self.put(x, y, colour)

    def rounded_rect(self, x0, y0, x1, y1, r, colour):
        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self.shape(inside, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, colour)

    def stroke(self, ax, ay, bx, by, width, colour):
        """A line of the given width with round ends."""
        def inside(x, y):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
        self.shape(inside, colour)

    def arc(self, cx, cy, r, start, end, width, colour):
        """An arc between two angles in degrees (counter-clockwise, y up)."""
        def inside(x, y):
            angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
            on = (start <= angle <= end) if start <= end else (angle >= start or angle <= end)
            return on and abs(math.hypot(x - cx, y - cy) - r) <= width / 2
        self.shape(inside, colour)

    def text(self, x, y, text, scale, colour):
        for c in text:
            for row, bits in enumerate(FONT[c]):
                for col in range(5):
                    if bits >> (4 - col) & 1:
                        self.rect(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, colour)
            x += 6 * scale


# A 5 x 7 font of the letters the pictures use.
FONT = {
    "V": [0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100],
    "A": [0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001],
    "R": [0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001],
    "N": [0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001, 0b10001],
    "H": [0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001],
    "O": [0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110],
    "L": [0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111],
    "T": [0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100],
    "3": [0b11110, 0b00001, 0b00001, 0b01110, 0b00001, 0b00001, 0b11110],
    "1": [0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110],
    ".": [0, 0, 0, 0, 0, 0b01100, 0b01100],
    "4": [0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010],
    " ": [0] * 7,
}

# --- files


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)


def info_header(width, height, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, image_size, 2835, 2835, 256, 0)


def pixel_rows(canvas):
    """Bottom row first, each row padded to four bytes."""
    pad = b"\0" * (-canvas.width % 4)
    return b"".join(bytes(row) + pad for row in reversed(canvas.pixels))


def bitmap_file(canvas):
    pixels = pixel_rows(canvas)
    offset = 14 + 40 + 1024
    return (struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
            + info_header(canvas.width, canvas.height, len(pixels)) + palette_bytes() + pixels)


def icon_file(canvas):
    pixels = pixel_rows(canvas)
    mask = b"\0" * (4 * canvas.height)  # every pixel opaque
    image = info_header(canvas.width, 2 * canvas.height, len(pixels) + len(mask)) + palette_bytes() + pixels + mask
    return (struct.pack("<HHH", 0, 1, 1)
            + struct.pack("<BBBBHHII", canvas.width, canvas.height, 0, 0, 1, 8, len(image), 22) + image)


# --- the pictures


def vortex_mark(c, x0, y0, size):
    """The maker's mark: a blue tile with a white V and a swirl."""
    c.rounded_rect(x0, y0, x0 + size, y0 + size, size * 0.18, COLOUR["blue"])
    s = size / 100
    c.arc(x0 + 50 * s, y0 + 50 * s, 40 * s, 20, 160, 5 * s, COLOUR["light_blue"])
    c.stroke(x0 + 27 * s, y0 + 27 * s, x0 + 50 * s, y0 + 76 * s, 12 * s, COLOUR["white"])
    c.stroke(x0 + 73 * s, y0 + 27 * s, x0 + 50 * s, y0 + 76 * s, 12 * s, COLOUR["white"])


ICON = [
    "................",
    ".BBBBBBBBBBBBBB.",
    "BBBBBBBBBBBBBBBB",
    "BBWWBBBBBBBBWWBB",
    "BBWWBBBBBBBBWWBB",
    "BBBWWBBBBBBWWBBB",
    "BBBWWBBBBBBWWBBB",
    "BBBBWWBBBBWWBBBB",
    "BBBBWWBBBBWWBBBB",
    "BBBBBWWBBWWBBBBB",
    "BBBBBWWBBWWBBBBB",
    "BBBBBBWWWWBBBBBB",
    "BBBBBBBWWBBBBBBB",
    "BBBBBBBBBBBBBBBB",
    ".BBBBBBBBBBBBBB.",
    "................",
]


def icon():
    c = Canvas(16, 16, COLOUR["white"])
    colours = {".": COLOUR["white"], "B": COLOUR["blue"], "W": COLOUR["white"]}
    for y, row in enumerate(ICON):
        for x, cell in enumerate(row):
            c.put(x, y, colours[cell])
    return c


def logo():
    c = Canvas(128, 147, COLOUR["white"])
    vortex_mark(c, 19, 14, 90)
    c.text(16, 118, "VARNHOLT", 2, COLOUR["blue"])
    c.rect(16, 138, 112, 140, COLOUR["orange"])
    return c


def device():
    c = Canvas(128, 189, COLOUR["white"])
    # Housing: a round head with its display, on a neck.
    c.shaded_rect(54, 88, 74, 140, vertical=True)
    c.ellipse(64, 52, 46, 44, grey(0.25))
    c.ellipse(64, 52, 43, 41, grey(0.85))
    c.ellipse(64, 52, 32, 30, grey(0.45))
    c.rounded_rect(38, 34, 90, 66, 4, COLOUR["display"])
    c.text(42, 40, "31.4", 2, COLOUR["display_ink"])
    c.rect(42, 58, 86, 60, COLOUR["display_ink"])
    c.rect(28, 94, 100, 104, grey(0.55))
    c.rect(28, 94, 100, 96, grey(0.8))
    # Pipe section with two flanges; the flow goes from left to right.
    c.shaded_rect(8, 140, 120, 176, vertical=False)
    for x in (4, 110):
        c.shaded_rect(x, 132, x + 14, 184, vertical=False, light=0.75, dark=0.25)
    c.rect(26, 156, 102, 158, COLOUR["light_blue"])
    c.stroke(92, 152, 100, 157, 2, COLOUR["light_blue"])
    c.stroke(92, 162, 100, 157, 2, COLOUR["light_blue"])
    c.rect(58, 176, 70, 180, COLOUR["orange"])
    return c


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    outputs = {"module.ico": icon_file(icon()), "logo.bmp": bitmap_file(logo()), "device.bmp": bitmap_file(device())}
    for name, data in outputs.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
