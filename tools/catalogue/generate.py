#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the compiled-in catalogue tables of the map:

  map/catalogue_constellations.cpp  ConstellationTable (from constellations.tsv)
  map/catalogue_boundaries.cpp      ConstellationBoundaries
  map/catalogue_objects.cpp         StarCatalogue

Inputs come from Debian packages only:
  kstars-data  /usr/share/kstars/cbounds.dat     constellation outlines (J2000 polylines)
               /usr/share/kstars/OpenNGC.kscat   OpenNGC, an SQLite database (CC-BY-SA-4.0)
  libnova      precession (reached through ctypes)

Usage: tools/catalogue/generate.py [output folder, default: map/ of this tree]
See README in this folder for what the generator decides and checks.
"""

import ctypes
import ctypes.util
import math
import os
import re
import sqlite3
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CBOUNDS = "/usr/share/kstars/cbounds.dat"
OPENNGC = "/usr/share/kstars/OpenNGC.kscat"

J2000_JD = 2451545.0
B1875_JD = 2405889.258550475  # Besselian epoch 1875.0, the equinox of the official boundaries

# ---------------------------------------------------------------------------
# Precession through libnova


class _Equ(ctypes.Structure):
    _fields_ = [("ra", ctypes.c_double), ("dec", ctypes.c_double)]


def _load_nova():
    name = ctypes.util.find_library("nova") or "libnova-0.16.so.0"
    lib = ctypes.CDLL(name)
    lib.ln_get_equ_prec2.argtypes = [ctypes.POINTER(_Equ), ctypes.c_double, ctypes.c_double,
                                     ctypes.POINTER(_Equ)]
    lib.ln_get_equ_prec2.restype = None
    return lib


NOVA = _load_nova()


def to_b1875(ra_hours, dec):
    """J2000 (hours, degrees) to B1875 (hours in [0, 24), degrees)."""
    a = _Equ(ra_hours * 15.0, dec)
    b = _Equ()
    NOVA.ln_get_equ_prec2(ctypes.byref(a), J2000_JD, B1875_JD, ctypes.byref(b))
    return (b.ra / 15.0) % 24.0, b.dec


def ra_step(a, b):
    """Signed shortest change of right ascension from a to b, hours in [-12, 12)."""
    return (b - a + 12.0) % 24.0 - 12.0


# ---------------------------------------------------------------------------
# Constellation table


def read_constellations():
    rows = []
    with open(os.path.join(HERE, "constellations.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            c = line.rstrip("\n").split("\t")
            rows.append({"abbr": c[0], "name": c[1], "label_ra": c[2], "label_dec": c[3],
                         "area": c[4], "rank": int(c[5]), "outline": c[6], "vertices": int(c[7])})
    if len(rows) != 88:
        sys.exit("constellations.tsv: %d rows, expected 88" % len(rows))
    return rows


# ---------------------------------------------------------------------------
# Boundaries


def read_cbounds():
    """cbounds.dat: a ":Name" line starts an outline; then "ra_hours dec_degrees flag" lines.
    Each outline is a closed J2000 polyline that follows the B1875 boundary with extra points
    every degree (or every few minutes of right ascension). Right ascension may be negative for
    outlines that straddle 0h. Polar outlines are closed through the pole with points at
    declination +-90 and cut points at exactly 0h and 24h."""
    outlines = {}
    name = None
    with open(CBOUNDS, encoding="latin-1") as f:
        for line in f:
            if line.startswith(":"):
                name = line[1:].strip()
                outlines[name] = []
                continue
            parts = line.split()
            if len(parts) >= 2:
                outlines[name].append((float(parts[0]), float(parts[1])))
    return outlines


def round_vertex(ra, dec):
    """Snaps a precessed point to the round values of the boundary definition: declinations are
    whole arcminutes, right ascensions whole minutes, half or quarter minutes, or else whole
    seconds. The tolerance widens toward the poles, where precession noise in right ascension
    grows as 1/cos(dec)."""
    tolerance = 0.0002 / max(math.cos(math.radians(dec)), 1e-3)
    for steps_per_hour in (60, 120, 240, 3600):
        snapped = round(ra * steps_per_hour) / steps_per_hour
        if abs(snapped - ra) <= tolerance or steps_per_hour == 3600:
            ra = snapped
            break
    return (round(ra % 24.0, 9), round(round(dec * 60.0) / 60.0, 9))


def same_point(a, b, limit=1e-4):
    return (abs(ra_step(a[0], b[0])) * math.cos(math.radians(a[1])) < limit
            and abs(a[1] - b[1]) < limit)


def corners_of(polyline):
    """The B1875 corners of one J2000 polyline, rounded, without a repeated first vertex."""
    points = [to_b1875(ra, dec) for ra, dec in polyline
              if abs(dec) < 90.0 and ra != 0.0 and ra != 24.0]
    clean = []
    for p in points:
        if not clean or not same_point(clean[-1], p):
            clean.append(p)
    while len(clean) > 1 and same_point(clean[0], clean[-1]):
        clean.pop()

    def along_ra(a, b):
        return abs(ra_step(a[0], b[0])) * 15.0 * math.cos(math.radians(a[1])) > abs(b[1] - a[1])

    n = len(clean)
    corners = []
    for i in range(n):
        if along_ra(clean[i - 1], clean[i]) != along_ra(clean[i], clean[(i + 1) % n]):
            v = round_vertex(*clean[i])
            if not corners or corners[-1] != v:
                corners.append(v)
    if len(corners) > 1 and corners[0] == corners[-1]:
        corners.pop()
    return corners


def lies_inside_side(v, a, b):
    """True when v lies on side a-b, strictly between its ends."""
    if a[1] == b[1] == v[1]:
        length = ra_step(a[0], b[0])
        t = ra_step(a[0], v[0])
        return 0 < t < length if length > 0 else length < t < 0
    if a[0] == b[0] == v[0]:
        return min(a[1], b[1]) < v[1] < max(a[1], b[1])
    return False


def complete_outline(corners, junctions):
    """Adds the vertices that the official lists carry on straight runs: the corners of
    neighbouring outlines that meet a side, and the crossing of the equator by a side of
    constant right ascension."""
    out = []
    n = len(corners)
    for i in range(n):
        a, b = corners[i], corners[(i + 1) % n]
        out.append(a)
        extra = [v for v in junctions if lies_inside_side(v, a, b)]
        if a[0] == b[0] and min(a[1], b[1]) < 0.0 < max(a[1], b[1]) and (a[0], 0.0) not in extra:
            extra.append((a[0], 0.0))
        if a[1] == b[1]:
            direction = 1 if ra_step(a[0], b[0]) > 0 else -1
            extra.sort(key=lambda v: direction * ra_step(a[0], v[0]))
        else:
            extra.sort(key=lambda v: abs(v[1] - a[1]))
        out.extend(extra)
    return out


def net_ra_turn(outline):
    n = len(outline)
    return sum(ra_step(outline[i][0], outline[(i + 1) % n][0]) for i in range(n))


def orient(outline):
    """Drawing order: the interior on the right hand when right ascension runs to the right and
    declination up (clockwise for an ordinary outline); starting at the western end of the
    northernmost side."""
    turn = net_ra_turn(outline)
    if abs(turn) > 12.0:
        # A ring round a pole: with the interior on the right the ring runs toward decreasing
        # right ascension round the north pole and toward increasing round the south pole.
        north = max(d for _, d in outline) > 0
        wanted = -1 if north else 1
        if (turn > 0) != (wanted > 0):
            outline = outline[::-1]
    else:
        x = [0.0]
        for i in range(1, len(outline)):
            x.append(x[-1] + ra_step(outline[i - 1][0], outline[i][0]))
        area = 0.0
        n = len(outline)
        for i in range(n):
            j = (i + 1) % n
            area += x[i] * outline[j][1] - x[j] * outline[i][1]
        if area > 0:  # counter-clockwise
            outline = outline[::-1]
    top = max(d for _, d in outline)
    n = len(outline)
    starts = [i for i in range(n)
              if outline[i][1] == top and outline[(i + 1) % n][1] == top
              and outline[i - 1][1] != top]
    if not starts:
        starts = [i for i in range(n) if outline[i][1] == top]
    start = min(starts, key=lambda i: outline[i][0])
    return outline[start:] + outline[:start]


def build_boundaries(rows):
    raw = read_cbounds()
    corners = {name: corners_of(poly) for name, poly in raw.items()}
    junctions = set(v for cs in corners.values() for v in cs)
    outlines = {name: orient(complete_outline(cs, junctions)) for name, cs in corners.items()}
    problems = []
    for name, outline in outlines.items():
        n = len(outline)
        for i in range(n):
            a, b = outline[i], outline[(i + 1) % n]
            if (a[0] != b[0]) == (a[1] != b[1]):
                problems.append("%s: side %r-%r is not along one coordinate" % (name, a, b))
            if abs(ra_step(a[0], b[0])) >= 11.99:
                problems.append("%s: side %r-%r spans 12h or more" % (name, a, b))
    for row in rows:
        got = len(outlines[row["outline"]])
        if got != row["vertices"]:
            problems.append("%s: %d vertices, the official outline has %d"
                            % (row["abbr"], got, row["vertices"]))
    if problems:
        sys.exit("boundary check failed:\n  " + "\n  ".join(problems))
    return outlines


# ---------------------------------------------------------------------------
# Objects

# KStars object types as stored in OpenNGC.kscat -> ObjectClass codes.
CLASS_OF_TYPE = {
    8: 1,     # galaxy
    14: 1,    # galaxy pair, triplet or group: a galaxy entry of the NGC
    3: 2,     # open cluster
    4: 3,     # globular cluster
    5: 4,     # bright (emission, reflection or HII) nebula
    7: 4,     # supernova remnant: listed among the nebulae
    6: 5,     # planetary nebula
    13: 7,    # asterism or association
    17: 10,   # double or multiple star (the database does not tell triples apart)
    0: 11,    # single star
    255: 0,   # non-existent, duplicate or unclassified
}

CLASS_NAMES = ["NoClass", "Galaxy", "OpenCluster", "GlobularCluster", "BrightNebula",
               "PlanetaryNebula", "ClusterWithNebula", "Asterism", "GalaxyKnot", "TripleStar",
               "DoubleStar", "SingleStar", "Uncertain"]


def inside(outline, ra, dec, around_north_pole):
    """Whether (ra, dec), B1875, lies inside the outline: crossings of a ray running north with
    the sides of constant declination, each side taken as half-open in right ascension."""
    crossings = 0
    n = len(outline)
    for i in range(n):
        a, b = outline[i], outline[(i + 1) % n]
        if a[1] != b[1] or a[1] <= dec:
            continue
        length = ra_step(a[0], b[0])
        west = a[0] if length > 0 else b[0]
        if (ra - west) % 24.0 < abs(length):
            crossings += 1
    return (crossings % 2 == 1) != around_north_pole


def read_objects():
    db = sqlite3.connect("file:%s?mode=ro" % OPENNGC, uri=True)
    rows = db.execute("select catalog_identifier, type, ra, dec, magnitude, major_axis from cat")
    pattern = re.compile(r"(NGC|IC)(\d{4})(.*)")
    best = {}
    for ident, typ, ra, dec, mag, size in rows:
        m = pattern.fullmatch(ident or "")
        if not m:
            continue  # M 40 and M 45 are in neither catalogue
        key = (m.group(1), int(m.group(2)))
        suffix = m.group(3).strip()
        # One object per catalogue number: the entry for the number itself, otherwise its first
        # component (A before B, NED01 before NED02).
        rank = (suffix != "", suffix)
        if key not in best or rank < best[key][0]:
            best[key] = (rank, ident, typ, ra, dec, mag, size)
    objects = []
    for (catalogue, number), (_, ident, typ, ra, dec, mag, size) in best.items():
        if typ not in CLASS_OF_TYPE:
            sys.exit("%s: object type %d has no class" % (ident, typ))
        objects.append({
            "catalogue": catalogue, "number": number, "class": CLASS_OF_TYPE[typ],
            "ra": (ra / 15.0) % 24.0, "dec": dec,
            "size": size if size is not None else 0.0,
            "mag": mag if mag is not None else 0.0,
        })
    return objects


def group_objects(rows, outlines):
    order = [row["abbr"] for row in rows]
    shapes = []
    for row in rows:
        shapes.append((row["abbr"], outlines[row["outline"]]))
    shapes.append(("SER", outlines["Serpens Cauda"]))
    polar = {id(o): abs(net_ra_turn(o)) > 12.0 and max(d for _, d in o) > 0 for _, o in shapes}
    groups = {abbr: [] for abbr in order}
    unplaced = []
    for obj in read_objects():
        ra, dec = to_b1875(obj["ra"], obj["dec"])
        found = [abbr for abbr, o in shapes if inside(o, ra, dec, polar[id(o)])]
        if len(found) != 1:
            unplaced.append((obj["catalogue"], obj["number"], found))
            continue
        groups[found[0]].append(obj)
    if unplaced:
        sys.exit("objects not in exactly one constellation: %r" % unplaced[:20])
    for abbr in order:
        groups[abbr].sort(key=lambda o: (o["ra"], o["catalogue"], o["number"]))
    return groups


# ---------------------------------------------------------------------------
# Output


def num(x, places):
    text = "%.*f" % (places, x)
    if "." in text:
        text = text.rstrip("0")
        if text.endswith("."):
            text += "0"
    return "0.0" if text in ("-0.0", "-0") else text


GENERATED = "// Generated by tools/catalogue/generate.py; edit that, not this file.\n"


def generated(licence):
    """The first lines of a generated file: its licence and where it comes from."""
    return "// SPDX-License-Identifier: " + licence + "\n" + GENERATED


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_constellations(path, rows):
    lines = [generated("GPL-3.0-or-later"), '#include "map/catalogue.h"\n', "\n",
             "// Abbreviation, name, label right ascension (h), label declination (deg),\n",
             "// area (square degrees), area rank (1 = largest).\n",
             "const ConstellationRecord ConstellationTable[ConstellationCount] = {\n"]
    for r in rows:
        lines.append('    {"%s", "%s", %s, %s, %s, %d},\n'
                     % (r["abbr"], r["name"], r["label_ra"], r["label_dec"], r["area"], r["rank"]))
    lines.append("};\n")
    write(path, "".join(lines))


def write_boundaries(path, rows, outlines):
    total = sum(len(outlines[r["outline"]]) for r in rows)
    lines = [generated("GPL-2.0-or-later"),
             "// The official constellation boundaries (IAU, Delporte 1930) at equinox B1875:\n",
             "// each outline's vertices in drawing order, the first not repeated at the end.\n",
             "// Derived from the J2000 outlines of KStars (Debian package kstars-data,\n",
             "// cbounds.dat), precessed back to B1875 with libnova and reduced to the round\n",
             "// vertices of the definition. Serpens is its western part (Serpens Caput) only.\n",
             "// %d vertices in all.\n" % total,
             '#include "map/catalogue.h"\n', "\n", "namespace {\n", "\n"]
    for i, r in enumerate(rows):
        outline = outlines[r["outline"]]
        lines.append("// %s, %d vertices\n" % (r["outline"], len(outline)))
        lines.append("const BoundaryVertex Vertices%d[] = {\n" % i)
        for ra, dec in outline:
            lines.append("    {%s, %s},\n" % (num(ra, 7), num(dec, 7)))
        lines.append("};\n")
        tag = "SER1" if r["abbr"] == "SER" else r["abbr"]
        lines.append('const BoundaryList Boundary%d = {"%s", %d, Vertices%d};\n\n'
                     % (i, tag, len(outline), i))
    lines.append("}  // namespace\n\n")
    lines.append("const BoundaryList* const ConstellationBoundaries[ConstellationCount] = {\n")
    for i in range(0, len(rows), 6):
        lines.append("    " + " ".join("&Boundary%d," % j for j in range(i, min(i + 6, len(rows))))
                     + "\n")
    lines.append("};\n")
    write(path, "".join(lines))


def write_objects(path, rows, groups):
    total = sum(len(g) for g in groups.values())
    lines = [generated("CC-BY-SA-4.0"),
             "// The NGC and IC objects by constellation, sorted by right ascension.\n",
             "//\n",
             "// Data from OpenNGC by Mattia Verga, https://github.com/mattiaverga/OpenNGC\n",
             "// (release v20210306, as shipped in Debian's kstars-data), licensed under the\n",
             "// Creative Commons Attribution-ShareAlike 4.0 International licence (CC-BY-SA-4.0),\n",
             "// https://creativecommons.org/licenses/by-sa/4.0/. Changes: one entry per catalogue\n",
             "// number, object types mapped onto ObjectClass, right ascension in hours, unknown\n",
             "// size or magnitude written as 0, objects grouped by constellation. This table is\n",
             "// a derived work under the same licence.\n",
             "//\n",
             "// Fields: number, class, right ascension (h, J2000), declination (deg, J2000),\n",
             "// largest size (arcmin), magnitude. %d objects in all.\n" % total,
             '#include "map/catalogue.h"\n', "\n", "namespace {\n", "\n"]
    for i, r in enumerate(rows):
        g = groups[r["abbr"]]
        lines.append("// %s, %d objects\n" % (r["name"], len(g)))
        lines.append("const CatalogueObject Objects%d[] = {\n" % i)
        for o in g:
            lines.append("    {%du, %du, %s, %s, %s, %s},  // %s %d\n"
                         % (o["number"], o["class"], num(o["ra"], 7), num(o["dec"], 7),
                            num(o["size"], 2), num(o["mag"], 2), o["catalogue"], o["number"]))
        lines.append("};\n")
        lines.append('const ObjectList List%d = {"%s", %d, Objects%d};\n\n'
                     % (i, r["abbr"], len(g), i))
    lines.append("}  // namespace\n\n")
    lines.append("const ObjectList* const StarCatalogue[ConstellationCount] = {\n")
    for i in range(0, len(rows), 6):
        lines.append("    " + " ".join("&List%d," % j for j in range(i, min(i + 6, len(rows))))
                     + "\n")
    lines.append("};\n")
    write(path, "".join(lines))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "map")
    rows = read_constellations()
    outlines = build_boundaries(rows)
    groups = group_objects(rows, outlines)
    write_constellations(os.path.join(out, "catalogue_constellations.cpp"), rows)
    write_boundaries(os.path.join(out, "catalogue_boundaries.cpp"), rows, outlines)
    write_objects(os.path.join(out, "catalogue_objects.cpp"), rows, groups)
    counts = [0] * 13
    for g in groups.values():
        for o in g:
            counts[o["class"]] += 1
    print("vertices %d, objects %d" % (sum(len(outlines[r["outline"]]) for r in rows),
                                       sum(counts)))
    for code, n in enumerate(counts):
        print("  class %2d %-17s %5d" % (code, CLASS_NAMES[code], n))


if __name__ == "__main__":
    main()
