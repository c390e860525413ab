#pragma once
// The one place that talks to libnova.
//
// Every routine here is a pure function of its arguments. libnova remembers
// its last nutation and reuses it for any time within 0.1 day, so a figure
// would otherwise depend on what was computed before it (by up to about
// 1e-7 degrees); the routines that reach the nutation start from the same
// remembered state every time.
//
// Azimuths come out from north through east: libnova counts them from the
// south and they are turned by 180 degrees here and nowhere else.
//
// A cache argument may be null (libnova's own routines are called); with a
// cache the geocentric positions of the Moon, the Sun and the planets and the
// Moon's illuminated fraction are taken from it when already known for that
// Julian day, with exactly the same results.

#include <ctime>
#include <libnova/ln_types.h>

class EphemerisCache;

namespace nova {

// Julian day (UT) of a UTC calendar time.
double JulianDay(const struct tm* utc);

// Planets by SourceId, Mercury (2) to Pluto (9); other ids are refused by
// the caller, never passed.
bool IsPlanet(int id);
ln_equ_posn PlanetEquatorial(int planet, double jd, EphemerisCache* cache);  // degrees
double PlanetEarthDistance(int planet, double jd);                           // AU
double PlanetDisk(int planet, double jd);                                    // 0...1

// Rise, set and transit (Julian days UT) of the UT day that begins at
// floor(jd) + 0.5. They return libnova's result: 0 with *rst written when the
// body rises and sets that day, 1 (stays above) or -1 (stays below) with *rst
// untouched.
int PlanetRiseSet(int planet, double jd, const ln_lnlat_posn& observer, ln_rst_time* rst, EphemerisCache* cache);
int LunarRiseSet(double jd, const ln_lnlat_posn& observer, ln_rst_time* rst, EphemerisCache* cache);
int SolarRiseSet(double jd, const ln_lnlat_posn& observer, ln_rst_time* rst, EphemerisCache* cache);
int ObjectRiseSet(double jd, const ln_lnlat_posn& observer, const ln_equ_posn& object, ln_rst_time* rst);

double LunarDisk(double jd, EphemerisCache* cache);  // illuminated fraction 0...1
double EarthSolarDistance(double jd);                // AU

struct Horizontal {
    double Azimuth;   // degrees [0, 360) from north through east
    double Altitude;  // degrees
};
Horizontal HorizontalFromEquatorial(const ln_equ_posn& object, const ln_lnlat_posn& observer, double jd);

// Ecliptic longitude and latitude (degrees) of an equatorial position.
ln_lnlat_posn EclipticFromEquatorial(const ln_equ_posn& object, double jd);

double HmsToDeg(unsigned short hours, unsigned short minutes, double seconds);
double DmsToDeg(bool negative, unsigned short degrees, unsigned short minutes, double seconds);

// Greenwich apparent sidereal time in hours.
double ApparentSiderealTimeHours(double jd);

}  // namespace nova
