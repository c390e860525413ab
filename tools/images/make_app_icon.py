#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The application icon: a dish on a night sky sending a signal to the Moon
and getting its echo back. 256 x 256 RGBA with transparent corners, drawn
only from this code (no input files), so every run gives the same bytes.

    /usr/bin/python3 tools/images/make_app_icon.py [output.png]

Writes app/desktop/halvorin.png by default. Needs python3-pil.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from canvas import Canvas  # noqa: E402

SIZE_PX = 256

SKY_TOP = (12, 22, 60, 255)
SKY_BOTTOM = (34, 64, 130, 255)
MOON = (236, 232, 214, 255)
MARE = (196, 190, 170, 255)
SIGNAL = (255, 196, 60, 255)
ECHO = (120, 230, 255, 255)
DISH = (248, 248, 250, 255)
DISH_SHADE = (170, 178, 192, 255)
OUTLINE = (8, 14, 36, 255)


def background(c):
    """Rounded square with a vertical gradient, drawn as thin bands."""
    layer = c.layer()
    bands = 64
    for i in range(bands):
        t = i / (bands - 1)
        colour = tuple(int(round(a + (b - a) * t)) for a, b in zip(SKY_TOP, SKY_BOTTOM))
        y0 = SIZE_PX * i / bands
        y1 = SIZE_PX * (i + 1) / bands + 0.5
        layer.polygon([(0, y0), (SIZE_PX, y0), (SIZE_PX, y1), (0, y1)], fill=colour)
    mask = c.layer()
    mask.rounded_rect(8, 8, SIZE_PX - 8, SIZE_PX - 8, 44, fill=(255, 255, 255, 255))
    alpha = mask.img.getchannel("A")
    layer.img.putalpha(alpha)
    c.paste(layer)


def stars(c):
    # Fixed positions (px) and radii, away from the Moon and the dish.
    for x, y, r in ((40, 44, 2.2), (78, 30, 1.6), (120, 58, 2.0), (60, 96, 1.4), (150, 28, 1.5),
                    (30, 140, 1.7), (104, 120, 1.2), (214, 150, 1.6), (228, 206, 1.3)):
        c.circle(x, y, r, fill=(255, 255, 255, 230))


def moon(c):
    cx, cy, r = 186.0, 72.0, 40.0
    c.circle(cx, cy, r + 2.5, fill=OUTLINE)
    c.circle(cx, cy, r, fill=MOON)
    for dx, dy, mr in ((-12, -10, 10), (10, 4, 13), (-6, 16, 7), (14, -18, 6)):
        c.circle(cx + dx, cy + dy, mr, fill=MARE)
    return cx, cy, r


def waves(c, moon_at):
    """Outgoing signal above, echo below, both between the feed and the Moon."""
    mx, my, mr = moon_at
    fx, fy = 92.0, 168.0  # near the feed
    ang = math.atan2(my - fy, mx - fx)
    ux, uy = math.cos(ang), math.sin(ang)
    px, py = -uy, ux
    length = math.hypot(mx - fx, my - fy) - mr - 8.0
    for offset, colour, towards_moon in ((-9.0, SIGNAL, True), (9.0, ECHO, False)):
        # Dashes along the path, an arrowhead at the receiving end.
        dashes = 4
        for k in range(dashes):
            a = 10.0 + k * (length - 10.0) / dashes
            b = a + (length - 10.0) / dashes * 0.55
            p0 = (fx + ux * a + px * offset, fy + uy * a + py * offset)
            p1 = (fx + ux * b + px * offset, fy + uy * b + py * offset)
            c.line([p0, p1], fill=colour, width=7.0)
        tip_along = length + 4.0 if towards_moon else 2.0
        back = -14.0 if towards_moon else 14.0
        tip = (fx + ux * tip_along + px * offset, fy + uy * tip_along + py * offset)
        base = (tip[0] + ux * back, tip[1] + uy * back)
        c.polygon([tip, (base[0] + px * 9.0, base[1] + py * 9.0), (base[0] - px * 9.0, base[1] - py * 9.0)],
                  fill=colour)


def dish(c):
    """A parabolic dish on a mast, its rim facing up to the right."""
    cx, cy = 84.0, 178.0
    axis = math.radians(-38.0)
    ux, uy = math.cos(axis), math.sin(axis)
    px, py = -uy, ux

    def at(along, across):
        return (cx + ux * along + px * across, cy + uy * along + py * across)

    for colour, w in ((OUTLINE, 16.0), (DISH_SHADE, 9.0)):
        c.line([(cx, cy + 8), (cx, 226.0)], fill=colour, width=w)
        c.line([(52.0, 228.0), (118.0, 228.0)], fill=colour, width=w)
    rim_half = 58.0
    depth = 30.0
    back = [at(depth * (t * t - 1.0), rim_half * t) for t in [i / 24.0 for i in range(-24, 25)]]
    c.line(back + [back[0]], fill=OUTLINE, width=10.0)
    c.polygon(back, fill=DISH)
    c.line([back[0], back[-1]], fill=DISH_SHADE, width=5.0)
    f0 = at(-depth + 6.0, 0.0)
    f1 = at(22.0, 0.0)
    c.line([f0, f1], fill=OUTLINE, width=5.0)
    c.circle(f1[0], f1[1], 9.0, fill=OUTLINE)
    c.circle(f1[0], f1[1], 5.5, fill=(255, 80, 50, 255))


def app_icon():
    c = Canvas(SIZE_PX, SIZE_PX)
    background(c)
    stars(c)
    moon_at = moon(c)
    waves(c, moon_at)
    dish(c)
    return c.result()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "app", "desktop", "halvorin.png")
    image = app_icon()
    for x, y in ((0, 0), (SIZE_PX - 1, 0), (0, SIZE_PX - 1), (SIZE_PX - 1, SIZE_PX - 1)):
        if image.getpixel((x, y))[3] != 0:
            sys.exit("corner %d,%d is not transparent" % (x, y))
    image.save(out, optimize=True)
    print("wrote", os.path.normpath(out), image.size)


if __name__ == "__main__":
    main()
