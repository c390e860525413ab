# SPDX-License-Identifier: GPL-3.0-or-later
"""Sky brightness at 144 MHz along the ecliptic, 2 degrees per entry.

Entry k (0..178) covers ecliptic longitudes 2k+2 up to 2k+4 degrees; entry 179
covers 0 up to 2 degrees. The program's sky-temperature routine reads the
same table, so the sky-noise picture is calibrated against it.
"""

SKY_TEMP_144_K = [
    234, 246, 257, 267, 275, 280, 283, 286, 291, 298,
    305, 313, 322, 331, 341, 351, 361, 369, 376, 381,
    383, 382, 379, 374, 370, 366, 363, 361, 363, 368,
    376, 388, 401, 415, 428, 440, 453, 467, 487, 512,
    544, 579, 607, 618, 609, 588, 563, 539, 512, 482,
    450, 422, 398, 379, 363, 349, 334, 319, 302, 282,
    262, 242, 226, 213, 205, 200, 198, 197, 196, 197,
    200, 202, 204, 205, 204, 203, 202, 201, 203, 206,
    212, 218, 223, 227, 231, 236, 240, 243, 247, 257,
    276, 301, 324, 339, 346, 344, 339, 331, 323, 316,
    312, 310, 312, 317, 327, 341, 358, 375, 392, 407,
    422, 437, 451, 466, 480, 494, 511, 530, 552, 579,
    612, 653, 702, 768, 863, 1008, 1232, 1557, 1966, 2385,
    2719, 2924, 3018, 3038, 2986, 2836, 2570, 2213, 1823, 1461,
    1163, 939, 783, 677, 602, 543, 494, 452, 419, 392,
    373, 360, 353, 350, 350, 350, 350, 350, 350, 348,
    344, 337, 329, 319, 307, 295, 284, 276, 272, 272,
    273, 274, 274, 271, 266, 260, 252, 245, 238, 231,
]

assert len(SKY_TEMP_144_K) == 180


def entry_for_longitude(lam_deg):
    """Table entry used for ecliptic longitude lam_deg in [0, 360)."""
    k = int(lam_deg // 2.0) - 1
    return 179 if k < 0 else k


def entry_range_deg(k):
    """(start, end) ecliptic longitude in degrees covered by entry k."""
    if k == 179:
        return 0.0, 2.0
    return 2.0 * k + 2.0, 2.0 * k + 4.0
