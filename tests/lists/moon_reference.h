// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Moon seen from a station, worked out from libnova's geocentric lunar
// theory by another road than the program's: libnova's parallax for the
// topocentric place, a numerical range rate for the echo Doppler, and the
// hour-angle form of the parallactic angle. The list tests take their
// expected figures from here, with tolerances for the two theories.

#include <cmath>
#include <ctime>
#include <libnova/julian_day.h>
#include <libnova/lunar.h>
#include <libnova/parallax.h>
#include <libnova/sidereal_time.h>
#include <libnova/transform.h>

namespace moonref {

constexpr double DegreesPerRadian = 57.29577951307855;
constexpr double KmPerAu = 149597870.7;
constexpr double EarthRadiusKm = 6378.137;
constexpr double LightSpeedKmPerS = 299792.458;
constexpr double SecondsPerDay = 86400.0;

inline double JulianDay(const struct tm& utc)
{
    struct ln_date d { };
    d.years = utc.tm_year + 1900;
    d.months = utc.tm_mon + 1;
    d.days = utc.tm_mday;
    d.hours = utc.tm_hour;
    d.minutes = utc.tm_min;
    d.seconds = utc.tm_sec;
    return ln_get_julian_day(&d);
}

struct Place {
    double Azimuth;  // degrees from north through east
    double Elevation;  // degrees, topocentric
    double RangeKm;  // station to Moon
    double Parallactic;  // degrees, the program's sign: positive east of the meridian
    double GeoAltitude;  // degrees, geocentric (the rise/set searches use it)
};

// Station at latitude, longitude (degrees, east positive), Julian day jd (UT).
inline Place MoonAt(double jd, double latitude, double longitude)
{
    struct ln_equ_posn geo { };
    ln_get_lunar_equ_coords(jd, &geo);
    const double km = ln_get_lunar_earth_dist(jd);
    struct ln_lnlat_posn observer { };
    observer.lng = longitude;
    observer.lat = latitude;
    struct ln_equ_posn shift { };
    ln_get_parallax(&geo, km / KmPerAu, &observer, 0.0, jd, &shift);
    struct ln_equ_posn topo { };
    topo.ra = geo.ra + shift.ra;
    topo.dec = geo.dec + shift.dec;
    struct ln_hrz_posn h { };
    ln_get_hrz_from_equ(&topo, &observer, jd, &h);
    struct ln_hrz_posn hg { };
    ln_get_hrz_from_equ(&geo, &observer, jd, &hg);

    Place p{};
    p.Azimuth = std::fmod(h.az + 180.0, 360.0);  // libnova counts from the south
    p.Elevation = h.alt;
    p.GeoAltitude = hg.alt;

    const double lst = ln_get_apparent_sidereal_time(jd) * 15.0 + longitude;
    const double d = geo.dec / DegreesPerRadian, a = geo.ra / DegreesPerRadian;
    const double t = lst / DegreesPerRadian, f = latitude / DegreesPerRadian;
    const double mx = km * std::cos(d) * std::cos(a), my = km * std::cos(d) * std::sin(a), mz = km * std::sin(d);
    const double ox = EarthRadiusKm * std::cos(f) * std::cos(t), oy = EarthRadiusKm * std::cos(f) * std::sin(t),
                 oz = EarthRadiusKm * std::sin(f);
    p.RangeKm = std::sqrt((mx - ox) * (mx - ox) + (my - oy) * (my - oy) + (mz - oz) * (mz - oz));

    const double ha = (lst - topo.ra) / DegreesPerRadian, dec = topo.dec / DegreesPerRadian;
    p.Parallactic =
        -std::atan2(std::sin(ha), std::tan(f) * std::cos(dec) - std::sin(dec) * std::cos(ha)) * DegreesPerRadian;
    return p;
}

// Two-way echo Doppler in Hz at frequencyMHz: minus twice the range rate over c.
inline double DopplerHz(double jd, double latitude, double longitude, double frequencyMHz)
{
    constexpr double StepS = 10.0;
    const double before = MoonAt(jd - StepS / SecondsPerDay, latitude, longitude).RangeKm;
    const double after = MoonAt(jd + StepS / SecondsPerDay, latitude, longitude).RangeKm;
    const double rateKmPerS = (after - before) / (2.0 * StepS);
    return -2.0 * rateKmPerS * frequencyMHz * 1e6 / LightSpeedKmPerS;
}

// The difference of two angles in degrees, folded into [-180, 180).
inline double AngleDifference(double a, double b)
{
    return std::fmod(std::fmod(a - b, 360.0) + 540.0, 360.0) - 180.0;
}

// The angle in degrees between two directions given as azimuth and elevation.
inline double Separation(double az1, double el1, double az2, double el2)
{
    const double r = 1.0 / DegreesPerRadian;
    const double c =
        std::sin(el1 * r) * std::sin(el2 * r) + std::cos(el1 * r) * std::cos(el2 * r) * std::cos((az1 - az2) * r);
    return std::acos(std::fmin(1.0, std::fmax(-1.0, c))) * DegreesPerRadian;
}

}  // namespace moonref
