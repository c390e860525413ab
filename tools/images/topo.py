# SPDX-License-Identifier: GPL-3.0-or-later
"""World topography: NASA Visible Earth picture shipped by Debian's xplanet-images.

The source is 2048 x 1024 equirectangular with longitude -180 at the left
edge and north up (checked against coastlines: Gibraltar, Cap-Vert, the Cape
of Good Hope, Cape Horn, the Bering Strait, Cape York and Sri Lanka all lie
within two source pixels of their places). It is scaled to 1600 x 800.
"""

from PIL import Image

SOURCE = "/usr/share/xplanet/images/earth.jpg"
WIDTH_PX = 1600
HEIGHT_PX = 800
JPEG_QUALITY = 88

# Places to check the orientation by: (name, longitude, latitude).
LANDMARKS = [
    ("Strait of Gibraltar", -5.6, 35.95),
    ("Cap-Vert", -17.5, 14.7),
    ("Cape of Good Hope", 18.47, -34.36),
    ("Cape Horn", -67.3, -55.98),
    ("Bering Strait", -168.9, 65.8),
    ("Cape York", 142.5, -10.7),
    ("Dondra Head, Sri Lanka", 80.6, 5.9),
]


def make_topography():
    src = Image.open(SOURCE).convert("RGB")
    if src.size[0] != 2 * src.size[1]:
        raise SystemExit("%s is not a 2:1 equirectangular picture: %r" % (SOURCE, src.size))
    return src.resize((WIDTH_PX, HEIGHT_PX), Image.LANCZOS)


def save_topography(img, path):
    img.save(path, "JPEG", quality=JPEG_QUALITY, optimize=True, subsampling="4:2:0")


def landmark_sheet(img, zoom=3, half_px=30):
    """A strip of zoomed crops around each landmark with a red cross at its
    computed place, to look at when the source picture changes."""
    from PIL import ImageDraw
    w, h = img.size
    tiles = []
    for name, lon, lat in LANDMARKS:
        x = int((lon + 180.0) / 360.0 * w)
        y = int((90.0 - lat) / 180.0 * h)
        tile = img.crop((x - half_px, y - half_px, x + half_px, y + half_px))
        tile = tile.resize((2 * half_px * zoom, 2 * half_px * zoom), Image.NEAREST)
        d = ImageDraw.Draw(tile)
        c = half_px * zoom + zoom // 2
        d.line((c - 8, c, c + 8, c), fill=(255, 0, 0))
        d.line((c, c - 8, c, c + 8), fill=(255, 0, 0))
        d.text((3, 3), name, fill=(255, 255, 0))
        tiles.append(tile)
    sheet = Image.new("RGB", (sum(t.size[0] for t in tiles), tiles[0].size[1]))
    x = 0
    for t in tiles:
        sheet.paste(t, (x, 0))
        x += t.size[0]
    return sheet
