#!/usr/bin/env python3
"""Draws the pictures of the start-up screen, the toolbar and the QC chooser (PNG).

Usage: tools/make-core-pictures.py [output-folder]   (default: resources/pictures/core)

Plain shapes only, drawn with 4x4 supersampling by this script itself (no imaging library),
so remaking the files gives the same bytes.
"""

import math
import os
import struct
import sys
import zlib

SS = 4  # supersampling per axis


class Canvas:
    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [list(background) for _ in range(width * height)]

    def shape(self, inside, box, color):
        """Covers each pixel by the share of its subsamples for which inside(x, y) holds."""
        x0, y0, x1, y1 = box
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.width, int(math.ceil(x1)) + 1), min(self.height, int(math.ceil(y1)) + 1)
        offsets = [(i + 0.5) / SS for i in range(SS)]
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = sum(1 for oy in offsets for ox in offsets if inside(x + ox, y + oy))
                if hits:
                    self.blend(x, y, color, hits / (SS * SS))

    def blend(self, x, y, color, coverage):
        pixel = self.pixels[y * self.width + x]
        alpha = coverage * color[3] / 255.0
        out_alpha = alpha + pixel[3] / 255.0 * (1 - alpha)
        for i in range(3):
            if out_alpha > 0:
                pixel[i] = (color[i] * alpha + pixel[i] * pixel[3] / 255.0 * (1 - alpha)) / out_alpha
        pixel[3] = out_alpha * 255.0

    def write_png(self, path):
        pixels = [tuple(max(0, min(255, int(round(v)))) for v in p) for p in self.pixels]
        # An opaque picture of few colours is written with a palette: a quarter of the bytes
        # to inflate when the program starts, and the same pixels.
        colors = sorted(set(pixels))
        indexed = len(colors) <= 256 and all(p[3] == 255 for p in colors)
        index = {c: i for i, c in enumerate(colors)}
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            for p in pixels[y * self.width:(y + 1) * self.width]:
                if indexed:
                    rows.append(index[p])
                else:
                    rows.extend(p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        color_type = 3 if indexed else 6
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, color_type, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", header))
            if indexed:
                out.write(chunk(b"PLTE", b"".join(bytes(c[:3]) for c in colors)))
            out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
            out.write(chunk(b"IEND", b""))


# Shapes: each returns (inside, bounding box).
def rect(x0, y0, x1, y1):
    return (lambda x, y: x0 <= x <= x1 and y0 <= y <= y1), (x0, y0, x1, y1)


def circle(cx, cy, r):
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r), (cx - r, cy - r, cx + r, cy + r)


def ring(cx, cy, r_out, r_in, arc_from=None, arc_to=None):
    """A ring, or the arc of it from arc_from clockwise to arc_to (degrees, 0 at the top)."""

    def inside(x, y):
        d = (x - cx) ** 2 + (y - cy) ** 2
        if not r_in * r_in <= d <= r_out * r_out:
            return False
        if arc_from is None:
            return True
        angle = math.degrees(math.atan2(x - cx, cy - y)) % 360
        return (angle - arc_from) % 360 <= (arc_to - arc_from) % 360

    return inside, (cx - r_out, cy - r_out, cx + r_out, cy + r_out)


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result

    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return inside, (min(xs), min(ys), max(xs), max(ys))


def line(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])


def draw(canvas, color, *shapes):
    for inside, box in shapes:
        canvas.shape(inside, box, color)


NAVY = (30, 50, 110, 255)
GREEN = (40, 150, 70, 255)
PURPLE = (120, 70, 160, 255)
RED = (190, 40, 40, 255)
AMBER = (220, 150, 30, 255)
GREY = (90, 90, 100, 255)
WHITE = (255, 255, 255, 255)
BLUE = (40, 110, 200, 255)


def icon(name, painter, out):
    canvas = Canvas(48, 48)
    painter(canvas)
    canvas.write_png(os.path.join(out, name))


def home(c):
    draw(c, NAVY, polygon([(24, 6), (44, 24), (4, 24)]), rect(10, 23, 38, 42))
    draw(c, WHITE, rect(20, 29, 28, 42))


def worklist(c):
    draw(c, GREY, rect(10, 8, 38, 44))
    draw(c, WHITE, rect(13, 11, 35, 41))
    draw(c, NAVY, rect(18, 5, 30, 11))
    for top in (16, 23, 30, 37):
        draw(c, NAVY, rect(16, top, 32, top + 2))


def kits(c):
    draw(c, AMBER, rect(7, 14, 41, 42))
    draw(c, (170, 110, 20, 255), rect(7, 14, 41, 19), rect(21, 14, 27, 42))


def lis(c):
    draw(c, BLUE, rect(3, 10, 19, 24), rect(29, 24, 45, 38))
    draw(c, GREY, line(19, 17, 29, 31, 3), rect(8, 24, 14, 28), rect(34, 38, 40, 42))


def review(c):
    draw(c, NAVY, ring(20, 20, 13, 9), line(29, 29, 42, 42, 6))


def qc(c):
    draw(c, GREY, rect(6, 6, 9, 42), rect(6, 39, 42, 42))
    draw(c, GREEN, rect(13, 26, 19, 38), rect(23, 18, 29, 38), rect(33, 10, 39, 38))


def help_(c):
    draw(c, BLUE, circle(24, 24, 20))
    draw(c, WHITE, ring(24, 18, 8, 4, 270, 180), rect(22, 25, 26, 31), circle(24, 36, 2.5))


def power(color):
    def paint(c):
        draw(c, color, ring(24, 26, 17, 12, 30, 330), rect(21.5, 4, 26.5, 26))

    return paint


def play(c):
    draw(c, GREEN, polygon([(12, 6), (40, 24), (12, 42)]))


def fast(c):
    draw(c, PURPLE, polygon([(4, 8), (24, 24), (4, 40)]), polygon([(24, 8), (44, 24), (24, 40)]))


def event_viewer(c):
    draw(c, GREY, rect(9, 5, 39, 43))
    draw(c, WHITE, rect(12, 8, 36, 40))
    draw(c, RED, rect(22, 12, 26, 28), circle(24, 34, 2.5))


def diagnostics(c):
    teeth = []
    for k in range(8):
        a = math.radians(k * 45)
        teeth.append(line(24 + 12 * math.sin(a), 24 - 12 * math.cos(a),
                          24 + 20 * math.sin(a), 24 - 20 * math.cos(a), 7))
    draw(c, GREY, ring(24, 24, 15, 6), *teeth)


def tutorial(c):
    draw(c, NAVY, polygon([(4, 10), (23, 14), (23, 42), (4, 38)]),
         polygon([(44, 10), (25, 14), (25, 42), (44, 38)]))


def close(c):
    draw(c, RED, line(10, 10, 38, 38, 7), line(38, 10, 10, 38, 7))


def control_entry(c):
    draw(c, GREY, rect(17, 4, 31, 8))
    draw(c, BLUE, polygon([(19, 8), (29, 8), (29, 20), (40, 42), (8, 42), (19, 20)]))
    draw(c, WHITE, rect(14, 30, 34, 32))


def graphs(c):
    draw(c, GREY, rect(5, 5, 8, 43), rect(5, 40, 43, 43))
    points = [(10, 34), (18, 22), (26, 28), (34, 12), (42, 18)]
    draw(c, GREEN, *[line(*points[i], *points[i + 1], 3) for i in range(len(points) - 1)])


def startup_picture(out):
    width, height = 960, 720
    c = Canvas(width, height)
    for y in range(height):
        t = y / (height - 1)
        color = [int(235 - 60 * t), int(242 - 40 * t), int(250 - 10 * t), 255]
        for x in range(width):
            c.pixels[y * width + x] = list(color)
    # A stylised analyzer: cabinet, carousel and a row of sample tubes.
    draw(c, (200, 205, 215, 255), rect(220, 300, 740, 600))
    draw(c, (160, 168, 180, 255), rect(220, 280, 740, 310))
    draw(c, (90, 100, 120, 255), ring(360, 450, 110, 70))
    draw(c, (120, 130, 150, 255), circle(360, 450, 40))
    for k in range(12):
        a = math.radians(k * 30)
        draw(c, (40, 110, 200, 255), circle(360 + 90 * math.sin(a), 450 - 90 * math.cos(a), 10))
    for k in range(6):
        draw(c, (250, 250, 250, 255), rect(520 + k * 34, 380, 540 + k * 34, 520))
        draw(c, (200, 60, 60, 255), rect(520 + k * 34, 372, 540 + k * 34, 392))
    c.write_png(os.path.join(out, "homescreen.png"))


ICONS = {
    "toolbar-home.png": home,
    "toolbar-worklist.png": worklist,
    "toolbar-kits.png": kits,
    "toolbar-lis.png": lis,
    "toolbar-review.png": review,
    "toolbar-qc.png": qc,
    "toolbar-help.png": help_,
    "toolbar-logoff.png": power(GREY),
    "startup-run-tessaryn.png": play,
    "startup-run-kestrin.png": fast,
    "startup-event-viewer.png": event_viewer,
    "startup-qc.png": qc,
    "startup-diagnostics.png": diagnostics,
    "startup-tutorial.png": tutorial,
    "startup-shutdown.png": power(RED),
    "close.png": close,
    "control-entry.png": control_entry,
    "graphs.png": graphs,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "pictures", "core")
    os.makedirs(out, exist_ok=True)
    for name, painter in ICONS.items():
        icon(name, painter, out)
    startup_picture(out)


if __name__ == "__main__":
    main()
