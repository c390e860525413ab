# SPDX-License-Identifier: GPL-3.0-or-later
"""Anti-aliased drawing for small pictures: draw big, then scale down.

Coordinates are in the final picture's pixels (floats); a point (x, y) means
the position x, y from the top-left corner of the picture, so the centre of a
16 x 16 picture is (8, 8).
"""

import math

from PIL import Image, ImageDraw

SUPERSAMPLE = 8


class Canvas:
    def __init__(self, width_px, height_px, background=(0, 0, 0, 0)):
        self.width = width_px
        self.height = height_px
        self.s = SUPERSAMPLE
        self.img = Image.new("RGBA", (width_px * self.s, height_px * self.s), background)
        self.draw = ImageDraw.Draw(self.img)

    def _p(self, x, y):
        return (x * self.s, y * self.s)

    def circle(self, cx, cy, r, fill=None, outline=None, width=1.0):
        s = self.s
        box = (cx * s - r * s, cy * s - r * s, cx * s + r * s - 1, cy * s + r * s - 1)
        self.draw.ellipse(box, fill=fill, outline=outline, width=max(1, int(round(width * s))))

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, width=1.0):
        s = self.s
        box = (cx * s - rx * s, cy * s - ry * s, cx * s + rx * s - 1, cy * s + ry * s - 1)
        self.draw.ellipse(box, fill=fill, outline=outline, width=max(1, int(round(width * s))))

    def polygon(self, points, fill=None, outline=None):
        self.draw.polygon([self._p(x, y) for x, y in points], fill=fill, outline=outline)

    def line(self, points, fill, width=1.0, rounded=True):
        s = self.s
        pts = [self._p(x, y) for x, y in points]
        w = max(1, int(round(width * s)))
        self.draw.line(pts, fill=fill, width=w, joint="curve")
        if rounded:
            for x, y in (pts[0], pts[-1]):
                self.draw.ellipse((x - w / 2, y - w / 2, x + w / 2, y + w / 2), fill=fill)

    def rounded_rect(self, x0, y0, x1, y1, radius, fill=None, outline=None, width=1.0):
        s = self.s
        self.draw.rounded_rectangle((x0 * s, y0 * s, x1 * s - 1, y1 * s - 1), radius=radius * s,
                                    fill=fill, outline=outline, width=max(1, int(round(width * s))))

    def clip_to_circle(self, cx, cy, r):
        """Clears everything outside the circle (keeps what was drawn inside)."""
        s = self.s
        mask = Image.new("L", self.img.size, 0)
        ImageDraw.Draw(mask).ellipse((cx * s - r * s, cy * s - r * s, cx * s + r * s - 1, cy * s + r * s - 1),
                                     fill=255)
        alpha = self.img.getchannel("A")
        from PIL import ImageChops
        self.img.putalpha(ImageChops.multiply(alpha, mask))

    def layer(self):
        """A fresh transparent canvas of the same size, for drawing to be clipped."""
        return Canvas(self.width, self.height)

    def paste(self, other):
        self.img.alpha_composite(other.img)
        self.draw = ImageDraw.Draw(self.img)

    def result(self):
        return self.img.resize((self.width, self.height), Image.LANCZOS)


def ray_points(cx, cy, r_in, r_out, angle_deg, half_width):
    """A thin triangle pointing outwards from the centre."""
    a = math.radians(angle_deg)
    ux, uy = math.cos(a), math.sin(a)
    px, py = -uy, ux
    return [(cx + ux * r_in + px * half_width, cy + uy * r_in + py * half_width),
            (cx + ux * r_out, cy + uy * r_out),
            (cx + ux * r_in - px * half_width, cy + uy * r_in - py * half_width)]
