# SPDX-License-Identifier: GPL-3.0-or-later
"""Star-chart background: a dark sky with an azimuth ring.

The chart is 800 x 800. The globe is drawn over it inside the circle of
radius 382.5 about (397.5, 397.5), so what stays visible is the band between
that circle and the picture's edge: 15 px at the top and left, 20 px at the
bottom and right. The ring is centred on (400, 400) and lies between radii
380 and 400 (its inner edge meets the globe at the bottom right), with the
scale and labels kept to radii 385-399 so that they show all round. The globe
is the Earth seen from straight above the station, north up and east to the
right, so azimuth runs clockwise from N at the top.
"""

import math
import random

from PIL import Image, ImageDraw, ImageFont

SIZE_PX = 800
SUPERSAMPLE = 4
RING_INNER_PX = 380.0
RING_OUTER_PX = 399.5
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
LABEL_PX = 11.0
LABEL_RADIUS_PX = 392.0
STAR_COUNT = 900
STAR_SEED = 1296

LABELS = {0: "N", 90: "E", 180: "S", 270: "W"}


def _sky(s):
    """Dark sky with faint stars over the whole square (mostly hidden by the globe)."""
    n = SIZE_PX * s
    img = Image.new("RGBA", (n, n), (4, 6, 16, 255))
    d = ImageDraw.Draw(img)
    # A gentle glow towards the corners so they do not look cut out.
    for k in range(40, 0, -1):
        r = n * 0.5 * (1.0 + 0.45 * k / 40.0)
        shade = int(4 + 14 * k / 40.0)
        d.ellipse((n / 2 - r, n / 2 - r, n / 2 + r, n / 2 + r), fill=(shade // 2, shade // 2 + 2, shade + 8, 255))
    d.ellipse((0, 0, n, n), fill=(4, 6, 16, 255))
    rng = random.Random(STAR_SEED)
    for _ in range(STAR_COUNT):
        x = rng.uniform(0, n)
        y = rng.uniform(0, n)
        mag = rng.random() ** 3
        r = s * (0.35 + 1.1 * mag)
        v = int(90 + 165 * mag)
        tint = rng.choice(((v, v, v), (v, v, min(255, v + 25)), (min(255, v + 20), v, v - 20)))
        d.ellipse((x - r, y - r, x + r, y + r), fill=tint + (255,))
    return img


def _text_image(text, font, colour):
    box = font.getbbox(text)
    w = box[2] - box[0] + 4
    h = box[3] - box[1] + 4
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((2 - box[0], 2 - box[1]), text, font=font, fill=colour)
    return img


def _ring(img, s):
    d = ImageDraw.Draw(img)
    c = SIZE_PX * s / 2.0
    ro = RING_OUTER_PX * s
    ri = RING_INNER_PX * s
    # Only the band is painted: the stars inside stay for a chart without a globe.
    d.ellipse((c - ro, c - ro, c + ro, c + ro), outline=(38, 46, 66, 255), width=int(ro - ri))
    edge = (150, 165, 190, 255)
    w = max(1, int(0.8 * s))
    d.ellipse((c - ro, c - ro, c + ro, c + ro), outline=edge, width=w)
    d.ellipse((c - ri - w, c - ri - w, c + ri + w, c + ri + w), outline=edge, width=w)

    font = ImageFont.truetype(FONT_FILE, int(LABEL_PX * s))
    labelled = set(range(0, 360, 30))
    for az in range(0, 360, 5):
        a = math.radians(az)
        ux, uy = math.sin(a), -math.cos(a)
        if az in labelled:
            continue
        length = 6.5 if az % 10 == 0 else 3.5
        r0 = (RING_OUTER_PX - 1.0) * s
        r1 = (RING_OUTER_PX - 1.0 - length) * s
        d.line((c + ux * r0, c + uy * r0, c + ux * r1, c + uy * r1), fill=(200, 210, 225, 255),
               width=max(1, int(1.0 * s)))
    for az in sorted(labelled):
        text = LABELS.get(az, "%d" % az)
        colour = (255, 215, 90, 255) if az in LABELS else (225, 232, 245, 255)
        glyphs = _text_image(text, font, colour)
        # Upright on the top half, turned the other way on the bottom half,
        # so every label reads from outside the dial without standing on its head.
        turn = -az if (az <= 90 or az >= 270) else 180 - az
        glyphs = glyphs.rotate(turn, resample=Image.BICUBIC, expand=True)
        a = math.radians(az)
        x = c + math.sin(a) * LABEL_RADIUS_PX * s
        y = c - math.cos(a) * LABEL_RADIUS_PX * s
        img.alpha_composite(glyphs, (int(round(x - glyphs.size[0] / 2)), int(round(y - glyphs.size[1] / 2))))


def make_dial():
    s = SUPERSAMPLE
    img = _sky(s)
    _ring(img, s)
    return img.resize((SIZE_PX, SIZE_PX), Image.LANCZOS).convert("RGB")
