# SPDX-License-Identifier: GPL-3.0-or-later
"""Map markers and button icons, drawn by code with transparent backgrounds.

The body icons are drawn centred on a sub-point of the map, over topography
and 40 % shading, so each has a dark rim that keeps it readable on bright
and dark ground alike. The button icons sit on the dark grey gradient of the
main window's buttons, so they are drawn light.
"""

import math

from canvas import Canvas, ray_points

RIM = (25, 25, 25, 230)


def _disc(size, colour, rim_width=1.0):
    c = Canvas(size, size)
    r = size / 2.0 - 0.5
    c.circle(size / 2.0, size / 2.0, r, fill=RIM)
    c.circle(size / 2.0, size / 2.0, r - rim_width, fill=colour)
    return c


def sun_icon():
    size = 22
    c = Canvas(size, size)
    m = size / 2.0
    for k in range(12):
        c.polygon(ray_points(m, m, 5.0, 10.8, k * 30.0 + 15.0, 1.9), fill=RIM)
        c.polygon(ray_points(m, m, 5.0, 10.0, k * 30.0 + 15.0, 1.2), fill=(255, 170, 20, 255))
    c.circle(m, m, 6.4, fill=RIM)
    c.circle(m, m, 5.5, fill=(255, 215, 40, 255))
    c.circle(m - 1.3, m - 1.3, 2.6, fill=(255, 245, 170, 255))
    return c.result()


def moon_icon():
    size = 18
    c = _disc(size, (215, 215, 205, 255))
    m = size / 2.0
    # Maria, so the disc reads as the Moon and not a planet.
    maria = c.layer()
    for dx, dy, r in ((-2.2, -2.0, 2.6), (1.8, -2.8, 1.9), (2.4, 1.0, 2.2), (-1.2, 2.6, 1.4)):
        maria.circle(m + dx, m + dy, r, fill=(150, 150, 145, 255))
    maria.circle(m - 3.0, m + 3.6, 0.9, fill=(245, 245, 240, 255))
    maria.clip_to_circle(m, m, m - 1.5)
    c.paste(maria)
    return c.result()


def planet_disc(size, colour, highlight):
    c = _disc(size, colour)
    m = size / 2.0
    shine = c.layer()
    shine.circle(m - size * 0.14, m - size * 0.14, size * 0.22, fill=highlight)
    shine.clip_to_circle(m, m, m - 1.5)
    c.paste(shine)
    return c


def mercury_icon():
    return planet_disc(14, (165, 150, 135, 255), (200, 190, 178, 255)).result()


def venus_icon():
    return planet_disc(16, (240, 222, 160, 255), (255, 245, 210, 255)).result()


def mars_icon():
    c = planet_disc(15, (215, 85, 45, 255), (240, 135, 90, 255))
    cap = c.layer()
    cap.ellipse(7.5, 2.2, 3.2, 1.6, fill=(250, 250, 250, 255))
    cap.clip_to_circle(7.5, 7.5, 6.0)
    c.paste(cap)
    return c.result()


def jupiter_icon():
    size = 20
    c = _disc(size, (225, 195, 150, 255))
    m = size / 2.0
    bands = c.layer()
    for y, h, col in ((5.2, 1.3, (170, 120, 80, 255)), (8.3, 1.6, (160, 105, 70, 255)),
                      (12.0, 1.5, (175, 125, 85, 255)), (15.0, 1.1, (185, 145, 105, 255))):
        bands.rounded_rect(0, y, size, y + h, 0.5, fill=col)
    bands.ellipse(12.6, 12.7, 1.9, 1.1, fill=(200, 80, 50, 255))
    bands.clip_to_circle(m, m, m - 1.5)
    c.paste(bands)
    return c.result()


def saturn_icon():
    w, h = 24, 16
    c = Canvas(w, h)
    cx, cy = w / 2.0, h / 2.0
    ring = (210, 190, 140, 255)
    # Back half of the ring, then the globe, then the front half over it.
    c.ellipse(cx, cy, 11.5, 4.2, outline=RIM, width=2.4)
    c.ellipse(cx, cy, 11.0, 3.7, outline=ring, width=1.3)
    c.circle(cx, cy, 6.3, fill=RIM)
    c.circle(cx, cy, 5.4, fill=(230, 205, 140, 255))
    c.rounded_rect(cx - 5.4, cy - 2.6, cx + 5.4, cy - 1.6, 0.4, fill=(205, 175, 115, 255))
    front = Canvas(w, h)
    front.ellipse(cx, cy, 11.5, 4.2, outline=RIM, width=2.4)
    front.ellipse(cx, cy, 11.0, 3.7, outline=ring, width=1.3)
    keep = front.img.crop((0, int(cy * front.s), w * front.s, h * front.s))
    c.img.alpha_composite(keep, (0, int(cy * c.s)))
    return c.result()


def uranus_icon():
    return planet_disc(16, (150, 215, 225, 255), (200, 240, 245, 255)).result()


def neptune_icon():
    return planet_disc(16, (60, 95, 215, 255), (120, 155, 245, 255)).result()


def pluto_icon():
    c = planet_disc(12, (185, 160, 135, 255), (225, 205, 185, 255))
    return c.result()


def dish_icon():
    """A parabolic dish on a mast, looking up to the right: the station marker."""
    size = 20
    c = Canvas(size, size)
    white = (250, 250, 250, 255)
    grey = (185, 190, 200, 255)
    cx, cy = 9.0, 9.5
    axis = math.radians(-45.0)
    ux, uy = math.cos(axis), math.sin(axis)
    px, py = -uy, ux

    def at(along, across):
        return (cx + ux * along + px * across, cy + uy * along + py * across)

    # Mast and foot first, the bowl covers their top.
    for colour, w in ((RIM, 3.2), (grey, 1.5)):
        c.line([(9.0, 11.0), (9.0, 17.6)], fill=colour, width=w)
        c.line([(5.0, 17.8), (13.0, 17.8)], fill=colour, width=w)
    # The bowl: the back of a paraboloid seen from the side, rim towards the sky.
    rim_half = 7.4
    depth = 4.4
    back = [at(depth * (t * t - 1.0), rim_half * t) for t in [i / 12.0 for i in range(-12, 13)]]
    c.line(back + [back[0]], fill=RIM, width=2.4)
    c.polygon(back, fill=white)
    c.line([back[0], back[-1]], fill=grey, width=1.0)
    # Feed support and feed at the focus.
    f0 = at(-depth + 0.8, 0.0)
    f1 = at(2.6, 0.0)
    c.line([f0, f1], fill=(120, 125, 135, 255), width=0.8)
    c.circle(f1[0], f1[1], 1.7, fill=RIM)
    c.circle(f1[0], f1[1], 1.0, fill=(255, 60, 40, 255))
    return c.result()


def menu_icon():
    """Three bars, for the button that opens the date and time settings."""
    size = 24
    c = Canvas(size, size)
    for y in (6.0, 12.0, 18.0):
        c.rounded_rect(2.4, y - 2.8, 21.6, y + 2.4, 2.2, fill=(20, 20, 20, 170))
        c.rounded_rect(3.0, y - 2.2, 21.0, y + 1.8, 1.6, fill=(240, 240, 240, 255))
    return c.result()


def settings_icon():
    """A gear."""
    size = 24
    c = Canvas(size, size)
    m = size / 2.0
    light = (235, 235, 235, 255)
    teeth = 8
    pts = []
    for k in range(teeth * 4):
        a = 2.0 * math.pi * (k - 0.5) / (teeth * 4)
        r = 10.5 if (k % 4) in (0, 1) else 7.6
        pts.append((m + r * math.cos(a), m + r * math.sin(a)))
    c.polygon([(m + (x - m) * 1.07, m + (y - m) * 1.07) for x, y in pts], fill=(20, 20, 20, 170))
    c.polygon(pts, fill=light)
    # Drawing writes the pixels, so a transparent fill cuts the hole.
    c.circle(m, m, 3.4, fill=(0, 0, 0, 0))
    return c.result()


ICONS = [
    ("dish-icon.png", dish_icon),
    ("menu-icon.png", menu_icon),
    ("settings.png", settings_icon),
    ("sun-icon.png", sun_icon),
    ("moon-icon.png", moon_icon),
    ("mercury-icon.png", mercury_icon),
    ("venus-icon.png", venus_icon),
    ("mars-icon.png", mars_icon),
    ("jupiter-icon.png", jupiter_icon),
    ("saturn-icon.png", saturn_icon),
    ("uranus-icon.png", uranus_icon),
    ("neptune-icon.png", neptune_icon),
    ("pluto-icon.png", pluto_icon),
]
