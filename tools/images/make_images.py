#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes every picture in pixmaps/ from Debian-packaged inputs and code.

Usage: python3 tools/images/make_images.py [output folder] [--sheets folder]
(default output: pixmaps/ at the top of the source tree). With --sheets it
also writes pictures to look at: the topography's landmarks and the sky
noise with the ecliptic and Sagittarius A marked. Needs python3-pil,
python3-numpy, fonts-dejavu-core and xplanet-images. Prints the checks it
makes and exits non-zero when one fails.
"""

import os
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import dial  # noqa: E402
import icons  # noqa: E402
import skynoise  # noqa: E402
import topo  # noqa: E402

# Largest difference allowed between the picture's ecliptic cut and the table,
# per 2-degree entry (the colour scale's step alone is about 0.4 %).
ECLIPTIC_TOLERANCE = 0.03


def save_png(img, path):
    img.save(path, "PNG", optimize=True)


def main():
    args = sys.argv[1:]
    sheets = None
    if "--sheets" in args:
        i = args.index("--sheets")
        sheets = args[i + 1]
        del args[i:i + 2]
        os.makedirs(sheets, exist_ok=True)
    out = args[0] if args else os.path.join(HERE, "..", "..", "pixmaps")
    out = os.path.normpath(out)
    os.makedirs(out, exist_ok=True)
    failures = []

    # Topography.
    earth = topo.make_topography()
    path = os.path.join(out, "nasa-topo_1600.jpg")
    topo.save_topography(earth, path)
    print("nasa-topo_1600.jpg  %dx%d  %d bytes  (from %s)" % (earth.size + (os.path.getsize(path), topo.SOURCE)))
    if sheets:
        topo.landmark_sheet(Image.open(path).convert("RGB")).save(os.path.join(sheets, "landmarks.png"))

    # Sky noise.
    rgb, model = skynoise.make_sky_noise()
    sky = Image.fromarray(rgb, "RGB")
    path = os.path.join(out, "skynoise_1600.png")
    save_png(sky, path)
    print("skynoise_1600.png   %dx%d  %d bytes" % (sky.size + (os.path.getsize(path),)))
    col, row = skynoise.radec_to_pixel(skynoise.SGR_A_RA_DEG, skynoise.SGR_A_DEC_DEG)
    grid = model.grid_k()
    hot_row, hot_col = np.unravel_index(np.argmax(grid), grid.shape)
    print("  Sagittarius A (RA 17h45m40s, Dec -29d00m28s) in column %d, row %d; hottest pixel column %d, row %d"
          % (col, row, hot_col, hot_row))
    print("  column %d centre: RA %.4f deg (Sagittarius A %.4f deg)"
          % (skynoise.SGR_A_COLUMN, skynoise.column_ra_deg(skynoise.SGR_A_COLUMN), skynoise.SGR_A_RA_DEG))
    if col != skynoise.SGR_A_COLUMN or hot_col != skynoise.SGR_A_COLUMN:
        failures.append("Sagittarius A is not in column %d" % skynoise.SGR_A_COLUMN)
    print("  sky model: %.0f K to %.0f K; colour scale %.0f K (dark navy) to %.0f K (pale pink), logarithmic"
          % (grid.min(), grid.max(), skynoise.SCALE_LOW_K, skynoise.SCALE_HIGH_K))
    print("  uncorrected model vs table along the ecliptic: worst %.1f %%" % (100.0 * model.base_fit_error()))
    lines, worst, rms, model_worst = skynoise.ecliptic_check(np.asarray(Image.open(path).convert("RGB")), model)
    print("  ecliptic cut of skynoise_1600.png (decoded through the colour scale, mean per entry) vs SkyTemp144:")
    print("\n".join(lines))
    print("  worst difference %.2f %%, rms %.2f %% (model before colour coding: worst %.2f %%)"
          % (100.0 * worst, 100.0 * rms, 100.0 * model_worst))
    if worst > ECLIPTIC_TOLERANCE:
        failures.append("ecliptic cut differs from the table by %.1f %%" % (100.0 * worst))
    if sheets:
        marked = sky.copy()
        for lam in np.arange(0.0, 360.0, 0.1):
            ra, dec = skynoise.ecliptic_to_equatorial(lam, 0.0)
            c, r = skynoise.radec_to_pixel(ra, dec)
            marked.putpixel((int(c), int(r)), (255, 255, 255))
        for d in range(-12, 13):
            marked.putpixel((int(col) + d, int(row)), (255, 0, 255))
            marked.putpixel((int(col), int(row) + d), (255, 0, 255))
        marked.save(os.path.join(sheets, "skynoise_marked.png"))
    if sky.mode != "RGB":
        failures.append("sky-noise picture is not opaque")

    # Star-chart background.
    img = dial.make_dial()
    save_png(img, os.path.join(out, "dial.png"))
    print("dial.png            %dx%d" % img.size)

    # Icons.
    for name, make in icons.ICONS:
        img = make()
        save_png(img, os.path.join(out, name))
        alpha = np.asarray(img.getchannel("A"))
        corner_clear = alpha[0, 0] == 0 and alpha[-1, -1] == 0
        print("%-19s %dx%d  transparent corners: %s" % ((name,) + img.size + ("yes" if corner_clear else "NO",)))
        if not corner_clear:
            failures.append("%s has no transparent background" % name)

    if failures:
        for f in failures:
            print("FAILED: " + f)
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
