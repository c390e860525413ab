# SPDX-License-Identifier: GPL-3.0-or-later
"""Sky-noise picture: a 144 MHz sky-brightness model drawn in false colour.

Layout of the picture (1600 x 800, opaque RGB): equirectangular over the whole
sky, right ascension increasing to the right over 24 h across the full width,
declination +90 at the top row to -90 at the bottom row. The centre of column
376 is the right ascension of Sagittarius A, because the map slides this
picture so that column 376 lies over the sub-point of Sagittarius A.

The model is a sum of smooth components in galactic coordinates (a cold
floor, a broad and a thin galactic disc, the bulge, Cygnus X with Cygnus A,
Cassiopeia with Cas A, the North Polar Spur and a few bright discrete sources
near the ecliptic). Their amplitudes are fitted to the 144 MHz ecliptic table,
and a gentle correction that fades away from the ecliptic makes the cut along
the ecliptic follow the table exactly.
"""

import numpy as np

from skytable import SKY_TEMP_144_K, entry_range_deg

WIDTH_PX = 1600
HEIGHT_PX = 800
SGR_A_COLUMN = 376
SGR_A_RA_DEG = (17.0 + 45.0 / 60.0 + 40.0 / 3600.0) * 15.0
SGR_A_DEC_DEG = -(29.0 + 0.0 / 60.0 + 28.0 / 3600.0)
OBLIQUITY_J2000_DEG = 23.4392911

# Colour scale of the picture: logarithmic in brightness temperature.
SCALE_LOW_K = 170.0
SCALE_HIGH_K = 7000.0

# Equatorial J2000 -> galactic rotation (rows are the galactic axes).
EQ_TO_GAL = np.array([
    [-0.0548755604, -0.8734370902, -0.4838350155],
    [+0.4941094279, -0.4448296300, +0.7469822445],
    [-0.8676661490, -0.1980763734, +0.4559837762],
])

# How far from the ecliptic the calibration correction reaches.
CORRECTION_REACH_DEG = 14.0


def column_ra_deg(col):
    """Right ascension (degrees, unwrapped) at the centre of pixel column col."""
    return SGR_A_RA_DEG + (np.asarray(col, dtype=float) - SGR_A_COLUMN) * 360.0 / WIDTH_PX


def row_dec_deg(row):
    """Declination (degrees) at the centre of pixel row row."""
    return 90.0 - (np.asarray(row, dtype=float) + 0.5) * 180.0 / HEIGHT_PX


def radec_to_pixel(ra_deg, dec_deg):
    """Pixel (col, row) containing a sky position, the same truncation the map uses."""
    c = np.floor((np.asarray(ra_deg) - SGR_A_RA_DEG) * WIDTH_PX / 360.0 + SGR_A_COLUMN + 0.5)
    r = np.floor((90.0 - np.asarray(dec_deg)) * HEIGHT_PX / 180.0)
    return (c.astype(int) % WIDTH_PX), np.clip(r.astype(int), 0, HEIGHT_PX - 1)


def _unit(lon_deg, lat_deg):
    lon = np.radians(lon_deg)
    lat = np.radians(lat_deg)
    return np.stack([np.cos(lat) * np.cos(lon), np.cos(lat) * np.sin(lon), np.sin(lat)], axis=-1)


def _angles(v):
    lon = np.degrees(np.arctan2(v[..., 1], v[..., 0])) % 360.0
    lat = np.degrees(np.arcsin(np.clip(v[..., 2], -1.0, 1.0)))
    return lon, lat


def equatorial_to_galactic(ra_deg, dec_deg):
    return _angles(_unit(ra_deg, dec_deg) @ EQ_TO_GAL.T)


def ecliptic_to_equatorial(lam_deg, beta_deg):
    e = np.radians(OBLIQUITY_J2000_DEG)
    rot = np.array([[1.0, 0.0, 0.0], [0.0, np.cos(e), -np.sin(e)], [0.0, np.sin(e), np.cos(e)]])
    return _angles(_unit(lam_deg, beta_deg) @ rot.T)


def equatorial_to_ecliptic(ra_deg, dec_deg):
    e = np.radians(OBLIQUITY_J2000_DEG)
    rot = np.array([[1.0, 0.0, 0.0], [0.0, np.cos(e), np.sin(e)], [0.0, -np.sin(e), np.cos(e)]])
    return _angles(_unit(ra_deg, dec_deg) @ rot.T)


def _wrap180(x):
    return (np.asarray(x) + 180.0) % 360.0 - 180.0


def _blob(l, b, l0, b0, sigma_deg):
    """Gaussian of angular distance from galactic (l0, b0), peak 1."""
    v = _unit(l, b)
    c = _unit(l0, b0)
    cosd = np.clip(v @ c, -1.0, 1.0)
    d = np.degrees(np.arccos(cosd))
    return np.exp(-0.5 * (d / sigma_deg) ** 2)


def _ring(l, b, l0, b0, radius_deg, width_deg):
    v = _unit(l, b)
    c = _unit(l0, b0)
    d = np.degrees(np.arccos(np.clip(v @ c, -1.0, 1.0)))
    return np.exp(-0.5 * ((d - radius_deg) / width_deg) ** 2)


# Diffuse patches of emission centred on the ecliptic, fitted like the rest.
ECLIPTIC_PATCH_STEP_DEG = 20
ECLIPTIC_PATCH_SIGMA_DEG = 12.0
# Alternately north and south of the ecliptic, so they read as clouds, not a band.
ECLIPTIC_PATCH_OFFSET_DEG = 6.0
_ECLIPTIC_PATCH_LB = {}


def _patch_centres():
    for lam0 in range(0, 360, ECLIPTIC_PATCH_STEP_DEG):
        beta0 = ECLIPTIC_PATCH_OFFSET_DEG * (1 if (lam0 // ECLIPTIC_PATCH_STEP_DEG) % 2 else -1)
        ra, dec = ecliptic_to_equatorial(float(lam0), beta0)
        l0, b0 = equatorial_to_galactic(ra, dec)
        _ECLIPTIC_PATCH_LB[lam0] = (float(l0), float(b0))


# Components fitted to the ecliptic table: name -> shape(l, b), peak 1.
def _fitted_shapes(l, b):
    lw = _wrap180(l)
    inner = np.exp(-0.5 * (lw / 45.0) ** 2)
    shapes = {
        "broad disc": 1.0 / np.cosh(b / 18.0),
        "broad inner disc": inner / np.cosh(b / 12.0),
        "thin disc": (0.35 + 0.65 * np.cos(np.radians(lw / 2.0)) ** 2) / np.cosh(b / 3.0),
        "bulge": _blob(l, b, 0.0, 0.0, 7.5),
        "Taurus A region": _blob(l, b, 184.56, -5.78, 3.0),
    }
    for lam0 in range(0, 360, ECLIPTIC_PATCH_STEP_DEG):
        shapes["patch %d" % lam0] = _blob(l, b, *_ECLIPTIC_PATCH_LB[lam0], ECLIPTIC_PATCH_SIGMA_DEG)
    return shapes


# The coldest sky at 144 MHz: 13 K at 408 MHz scaled with spectral index 2.6 is
# about 195 K; a little below that, so fitted emission can still lift it.
COLD_FLOOR_K = 180.0
NORTH_POLAR_SPUR_K = 90.0

# Components away from the ecliptic with fixed amplitudes (kelvin at 144 MHz).
_FIXED = [
    ("Cygnus X", 79.8, 0.9, 4.5, 1500.0),
    ("Cygnus A", 76.19, 5.76, 1.6, 1600.0),
    ("Cassiopeia", 111.0, -1.0, 5.0, 450.0),
    ("Cas A", 111.74, -2.13, 1.4, 2800.0),
    ("Centaurus A", 309.52, 19.42, 2.5, 500.0),
    ("Vela", 263.9, -3.3, 3.5, 500.0),
    ("Galactic core", 359.94, -0.05, 1.8, 3000.0),
    ("Virgo A", 283.78, 74.49, 1.5, 400.0),
]


_patch_centres()


def _fixed_sum(l, b):
    t = np.full_like(l, COLD_FLOOR_K)
    # North Polar Spur: the bright arc of Loop I rising from the plane near l = 30.
    # Only its eastern half, the spur itself, is bright.
    east = np.maximum(np.clip((_wrap180(l - 329.0) + 5.0) / 20.0, 0.0, 1.0), np.clip((b - 55.0) / 10.0, 0.0, 1.0))
    t = t + NORTH_POLAR_SPUR_K * _ring(l, b, 329.0, 17.5, 58.0, 5.0) * east * np.clip(b / 10.0, 0.0, 1.0)
    for _name, l0, b0, s, amp in _FIXED:
        t = t + amp * _blob(l, b, l0, b0, s)
    return t


def _nnls(a, y, iterations=20000):
    """Small non-negative least squares by projected coordinate descent."""
    x = np.zeros(a.shape[1])
    ata = a.T @ a
    aty = a.T @ y
    for _ in range(iterations):
        changed = 0.0
        for j in range(len(x)):
            if ata[j, j] <= 0.0:
                continue
            new = max(0.0, x[j] + (aty[j] - ata[j] @ x) / ata[j, j])
            changed = max(changed, abs(new - x[j]))
            x[j] = new
        if changed < 1e-9:
            break
    return x


def table_centres():
    """(ecliptic longitude of each entry's centre, table value), sorted by longitude."""
    lam = np.array([sum(entry_range_deg(k)) / 2.0 for k in range(180)])
    val = np.array(SKY_TEMP_144_K, dtype=float)
    order = np.argsort(lam)
    return lam[order], val[order]


def table_curve_k(lam_deg):
    """Smooth periodic curve through the table's entry centres (log-linear)."""
    lc, vc = table_centres()
    lc = np.concatenate([[lc[-1] - 360.0], lc, [lc[0] + 360.0]])
    vc = np.concatenate([[vc[-1]], vc, [vc[0]]])
    return np.exp(np.interp(np.asarray(lam_deg) % 360.0, lc, np.log(vc)))


class SkyModel:
    def __init__(self):
        lam = np.arange(0.0, 360.0, 0.25)
        ra, dec = ecliptic_to_equatorial(lam, np.zeros_like(lam))
        l, b = equatorial_to_galactic(ra, dec)
        shapes = _fitted_shapes(l, b)
        self.names = list(shapes)
        target = table_curve_k(lam) - _fixed_sum(l, b)
        # Relative weighting: a cold stretch matters as much as the bulge.
        w = 1.0 / table_curve_k(lam)
        a = np.stack([shapes[n] for n in self.names], axis=1)
        self.amplitudes = _nnls(a * w[:, None], target * w)
        self._lam = lam
        self._base_cut = self._base_lb(l, b)
        self._log_ratio = np.log(table_curve_k(lam) / self._base_cut)

    def _base_lb(self, l, b):
        shapes = _fitted_shapes(l, b)
        t = _fixed_sum(l, b)
        for n, amp in zip(self.names, self.amplitudes):
            t = t + amp * shapes[n]
        return t

    def base_fit_error(self):
        """Worst relative difference of the uncorrected model's cut from the table."""
        return float(np.max(np.abs(np.exp(-self._log_ratio) - 1.0)))

    def temperature_k(self, ra_deg, dec_deg):
        ra_deg = np.asarray(ra_deg, dtype=float)
        dec_deg = np.asarray(dec_deg, dtype=float)
        l, b = equatorial_to_galactic(ra_deg, dec_deg)
        lam, beta = equatorial_to_ecliptic(ra_deg, dec_deg)
        lc = np.concatenate([self._lam, [360.0]])
        rc = np.concatenate([self._log_ratio, [self._log_ratio[0]]])
        corr = np.interp(lam, lc, rc) * np.exp(-0.5 * (beta / CORRECTION_REACH_DEG) ** 2)
        return self._base_lb(l, b) * np.exp(corr)

    def grid_k(self):
        cols, rows = np.meshgrid(np.arange(WIDTH_PX), np.arange(HEIGHT_PX))
        return self.temperature_k(column_ra_deg(cols), row_dec_deg(rows))


# False-colour scale: dark navy for the cold floor through blue, cyan, green,
# yellow and orange to red and a pale hot core.
_COLOUR_STOPS = [
    (0.00, (12, 14, 52)),
    (0.12, (24, 40, 130)),
    (0.26, (24, 110, 200)),
    (0.38, (30, 175, 200)),
    (0.50, (60, 200, 110)),
    (0.62, (170, 215, 40)),
    (0.73, (250, 205, 30)),
    (0.84, (245, 120, 25)),
    (0.93, (210, 35, 30)),
    (1.00, (255, 215, 215)),
]
LUT_SIZE = 1024


def colour_lut():
    """LUT_SIZE x 3 uint8 colours from SCALE_LOW_K (first) to SCALE_HIGH_K (last)."""
    t = np.linspace(0.0, 1.0, LUT_SIZE)
    pos = [s[0] for s in _COLOUR_STOPS]
    lut = np.stack([np.interp(t, pos, [s[1][ch] for s in _COLOUR_STOPS]) for ch in range(3)], axis=1)
    return np.round(lut).astype(np.uint8)


def lut_temperatures_k():
    return SCALE_LOW_K * (SCALE_HIGH_K / SCALE_LOW_K) ** np.linspace(0.0, 1.0, LUT_SIZE)


def encode(temp_k):
    """Temperatures -> H x W x 3 uint8 colours."""
    t = np.log(np.clip(temp_k, SCALE_LOW_K, SCALE_HIGH_K) / SCALE_LOW_K) / np.log(SCALE_HIGH_K / SCALE_LOW_K)
    idx = np.round(t * (LUT_SIZE - 1)).astype(int)
    return colour_lut()[idx]


def decode(rgb):
    """Colours of the picture -> temperatures, by the nearest colour of the scale."""
    lut = colour_lut().astype(np.int32)
    flat = rgb.reshape(-1, 3).astype(np.int32)
    d = ((flat[:, None, :] - lut[None, :, :]) ** 2).sum(axis=2)
    return lut_temperatures_k()[np.argmin(d, axis=1)].reshape(rgb.shape[:-1])


def ecliptic_check(rgb, model):
    """Compare the picture's cut along the ecliptic with the table.

    Each entry's 2-degree stretch of ecliptic is sampled every 0.05 degrees in
    the pixels the map would use, decoded back to kelvin through the colour
    scale, and averaged. Returns (rows of text, worst relative difference,
    rms relative difference, worst relative difference of the model itself).
    """
    lines = []
    diffs = []
    model_diffs = []
    values = []
    for k in range(180):
        lo, hi = entry_range_deg(k)
        lam = np.arange(lo + 0.025, hi, 0.05)
        ra, dec = ecliptic_to_equatorial(lam, np.zeros_like(lam))
        c, r = radec_to_pixel(ra, dec)
        t_img = float(np.mean(decode(rgb[r, c][None, :, :])))
        t_mod = float(np.mean(model.temperature_k(ra, dec)))
        ref = SKY_TEMP_144_K[k]
        values.append(t_img)
        diffs.append(t_img / ref - 1.0)
        model_diffs.append(t_mod / ref - 1.0)
    for row in range(18):
        ks = range(row * 10, row * 10 + 10)
        lines.append("  %3d-%3d table %s" % (row * 10, row * 10 + 9,
                     " ".join("%5d" % SKY_TEMP_144_K[k] for k in ks)))
        lines.append("          image %s" % " ".join("%5.0f" % values[k] for k in ks))
    d = np.array(diffs)
    return lines, float(np.max(np.abs(d))), float(np.sqrt(np.mean(d ** 2))), \
        float(np.max(np.abs(model_diffs)))


def make_sky_noise():
    """Returns (H x W x 3 uint8 picture, model)."""
    model = SkyModel()
    return encode(model.grid_k()), model
