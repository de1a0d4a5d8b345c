#!/usr/bin/env python3
"""Draws the pictures of the settings screen's page buttons (PNG).

Usage: tools/make-configuration-pictures.py [output-folder]
       (default: resources/pictures/configuration)

Each page keeps its colour and shows a plain white pictogram: the buttons draw the pictures
small, where letters would be too small to read. Uses the canvas and shapes of
make-core-pictures.py, so remaking the files gives the same bytes.
"""

import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
core = importlib.import_module("make-core-pictures")
draw, rect, circle, line, polygon, WHITE = (core.draw, core.rect, core.circle, core.line,
                                            core.polygon, core.WHITE)


def tile(c, color):
    """The page's coloured square with rounded corners."""
    r = 7
    draw(c, color, rect(2 + r, 2, 46 - r, 46), rect(2, 2 + r, 46, 46 - r),
         circle(2 + r, 2 + r, r), circle(46 - r, 2 + r, r), circle(2 + r, 46 - r, r),
         circle(46 - r, 46 - r, r))


def facility(c):
    """A building with windows: the laboratory's identification."""
    color = (46, 109, 164, 255)
    tile(c, color)
    draw(c, WHITE, rect(11, 12, 37, 39))
    for x in (15, 22, 29):
        for y in (16, 23):
            draw(c, color, rect(x, y, x + 4, y + 4))
    draw(c, color, rect(21, 30, 27, 39))


def display(c):
    """A screen on its stand."""
    color = (60, 141, 64, 255)
    tile(c, color)
    draw(c, WHITE, rect(8, 10, 40, 31), rect(21, 31, 27, 36), rect(14, 36, 34, 39))
    draw(c, color, rect(11, 13, 37, 28))


def assay(c):
    """A reference range: a bar between two limits with a value inside."""
    color = (181, 101, 29, 255)
    tile(c, color)
    draw(c, WHITE, rect(9, 22, 39, 26), rect(9, 14, 12, 34), rect(36, 14, 39, 34),
         circle(24, 24, 5))


def report(c):
    """A printed page of lines."""
    color = (91, 94, 166, 255)
    tile(c, color)
    draw(c, WHITE, rect(12, 8, 36, 40))
    for top in (13, 19, 25, 31):
        draw(c, color, rect(16, top, 32, top + 2))


def lis(c):
    """Two computers joined by a line."""
    color = (31, 122, 122, 255)
    tile(c, color)
    draw(c, WHITE, rect(6, 8, 22, 21), rect(26, 27, 42, 40), line(20, 21, 28, 27, 3))
    draw(c, color, rect(9, 11, 19, 18), rect(29, 30, 39, 37))


def sample(c):
    """A sample tube with its cap."""
    color = (142, 68, 173, 255)
    tile(c, color)
    draw(c, WHITE, rect(18, 7, 30, 12), rect(20, 14, 28, 34), circle(24, 34, 4))


def maker(c):
    """A spanner: the maker's own settings."""
    tile(c, (127, 127, 127, 255))
    draw(c, WHITE, circle(31, 17, 9), line(28, 20, 12, 36, 7))
    draw(c, (127, 127, 127, 255), polygon([(31, 17), (40, 10), (40, 20)]), circle(31, 17, 3))


def assay_options(c):
    """Three sliders: options set per test."""
    color = (192, 57, 43, 255)
    tile(c, color)
    for top, knob in ((13, 30), (23, 17), (33, 26)):
        draw(c, WHITE, rect(9, top, 39, top + 2), circle(knob, top + 1, 4.5))


PICTURES = {
    "Facility.png": facility,
    "Display.png": display,
    "Assay.png": assay,
    "Report.png": report,
    "LIS.png": lis,
    "Sample.png": sample,
    "KrovelConfig.png": maker,
    "AssayOptions.png": assay_options,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "resources", "pictures",
                                                             "configuration")
    os.makedirs(out, exist_ok=True)
    for name, painter in PICTURES.items():
        core.icon(name, painter, out)


if __name__ == "__main__":
    main()
