#!/usr/bin/env python3
"""Draws the pictures of the message box, the search dialog and the date-range dialog (PNG).

Usage: tools/make-dialog-pictures.py [output-folder]   (default: resources/pictures/dialogs)

Uses the canvas and shapes of make-core-pictures.py, so the pictures share its look and
remaking the files gives the same bytes.
"""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("core_pictures",
                                               os.path.join(HERE, "make-core-pictures.py"))
core = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(core)

draw, rect, circle, ring, line, polygon = (core.draw, core.rect, core.circle, core.ring, core.line,
                                           core.polygon)
WHITE, BLUE, RED, GREEN, NAVY = core.WHITE, core.BLUE, core.RED, core.GREEN, core.NAVY
YELLOW = (240, 200, 40, 255)
BLACK = (20, 20, 20, 255)


# The message box's icons, 64 x 64 (the box shows them at 960 twips).
def information(c):
    draw(c, BLUE, circle(32, 32, 29))
    draw(c, WHITE, circle(32, 17, 4.5), rect(28, 26, 36, 50))


def question(c):
    draw(c, BLUE, circle(32, 32, 29))
    draw(c, WHITE, ring(32, 23, 11, 5.5, 270, 180), rect(29, 33, 35, 41), circle(32, 49, 3.5))


def exclamation(c):
    draw(c, YELLOW, polygon([(32, 3), (62, 59), (2, 59)]))
    draw(c, BLACK, polygon([(28.5, 20), (35.5, 20), (34, 42), (30, 42)]), circle(32, 50, 3.5))


def critical(c):
    draw(c, RED, circle(32, 32, 29))
    draw(c, WHITE, line(20, 20, 44, 44, 7), line(44, 20, 20, 44, 7))


# Button pictures, 48 x 48 like the other screens' buttons.
def search(c):
    draw(c, NAVY, ring(20, 20, 13, 9), line(29, 29, 42, 42, 6))


def ok(c):
    draw(c, GREEN, line(8, 26, 19, 38, 7), line(17, 38, 40, 10, 7))


def cancel(c):
    draw(c, RED, line(10, 10, 38, 38, 7), line(38, 10, 10, 38, 7))


PICTURES = {
    "message-information.png": (64, information),
    "message-question.png": (64, question),
    "message-exclamation.png": (64, exclamation),
    "message-critical.png": (64, critical),
    "search.png": (48, search),
    "ok.png": (48, ok),
    "cancel.png": (48, cancel),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "resources", "pictures",
                                                             "dialogs")
    os.makedirs(out, exist_ok=True)
    for name, (size, painter) in PICTURES.items():
        canvas = core.Canvas(size, size)
        painter(canvas)
        canvas.write_png(os.path.join(out, name))


if __name__ == "__main__":
    main()
