// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place that talks to libnova.
//
// Every routine here is a pure function of its arguments. libnova remembers
// its last nutation and reuses it for any time within 0.1 day, so a figure
// would otherwise depend on what was computed before it (by up to about
// 1e-7 degrees); the routines that reach the nutation start from the same
// remembered state every time.
//
// No azimuth comes from libnova: horizontal positions are formed of date in
// astro/frame.h, from north through east.
//
// A cache argument may be null (libnova's own routines are called); with a
// cache the planets' positions and the Moon's illuminated fraction are taken
// from it when already known for that Julian day, with exactly the same
// results.

#include <ctime>
#include <libnova/ln_types.h>

#include "astro/frame.h"
#include "astro/source_id.h"

class EphemerisCache;

namespace nova {

// Julian day (UT) of a UTC calendar time.
double JulianDay(const struct tm* utc);

// Planets by SourceId, Mercury to Pluto; other ids are refused by the
// caller, never passed.
bool IsPlanet(SourceId id);
ln_equ_posn PlanetEquatorial(SourceId planet, double jd, EphemerisCache* cache);  // degrees
double PlanetEarthDistance(SourceId planet, double jd);  // AU
double PlanetDisk(SourceId planet, double jd);  // 0...1

// Geocentric positions referred to the mean equator and equinox of J2000, the
// frame libnova's theories give (see astro/frame.h for the way to the date).
// The Moon: libnova's full ELP 2000-82B, km, evaluated at jd + Delta T
// (the theory counts its days as TT; 69 s of lunar motion are 0.01 degree).
// The Sun: geometric, from libnova's VSOP 87 Earth, AU. A planet: libnova's
// light-time corrected position, unit length.
Vector3 LunarGeocentricJ2000Km(double jd);
// The same series at a Julian day already in TT (the precise Moon brings
// its own Delta T, astro/delta_t.h).
Vector3 LunarSeriesJ2000Km(double jdTt);
Vector3 SolarGeocentricJ2000Au(double jd);
Vector3 PlanetGeocentricJ2000(SourceId planet, double jd);

double LunarDisk(double jd, EphemerisCache* cache);  // illuminated fraction 0...1
double EarthSolarDistance(double jd);  // AU

// Ecliptic longitude and latitude (degrees) of an equatorial position.
ln_lnlat_posn EclipticFromEquatorial(const ln_equ_posn& object, double jd);

double HmsToDeg(unsigned short hours, unsigned short minutes, double seconds);
double DmsToDeg(bool negative, unsigned short degrees, unsigned short minutes, double seconds);

// Greenwich apparent sidereal time in hours.
double ApparentSiderealTimeHours(double jd);

}  // namespace nova
