// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Moon seen from a station, built from ERFA (the IAU's SOFA routines)
// around libnova's ELP 2000-82B series, for the tests of the precise Moon:
// UTC -> TT through the leap seconds, the IAU 2006/2000A precession-nutation,
// Greenwich apparent sidereal time (UT1 taken equal to UTC), the station on
// the program's ellipsoid 200 m up, horizontal coordinates by eraHd2ae. The
// range rate is the reference range's central difference over 20 s.

#include <cmath>
#include <ctime>

#include <erfa.h>
#include <erfam.h>
#include <libnova/lunar.h>

namespace moonreference {

constexpr double DegreesPerRadian = 57.29577951307855;
constexpr double SecondsPerDay = 86400.0;
constexpr double LightSpeedKmPerS = 299792.458;
constexpr double EarthRadiusM = 6378140.0;
constexpr double EccentricitySquared = 0.00669438499958795;
constexpr double StationHeightM = 200.0;

inline double Rad(double deg)
{
    return deg / DegreesPerRadian;
}

inline double JulianDayUtc(const struct tm& t)
{
    double djm0, djm;
    eraCal2jd(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, &djm0, &djm);
    return djm0 + djm + (t.tm_hour + (t.tm_min + t.tm_sec / 60.0) / 60.0) / 24.0;
}

struct Reference {
    double Azimuth, Elevation;  // degrees
    double RightAscension, Declination;  // degrees, geocentric, true of date
    double DistanceKm, RangeKm;
};

// The Moon seen from the station at a Julian day (UTC = UT1), by ERFA.
inline Reference ReferenceAt(double jdUtc, double latitude, double longitude)
{
    double tai1, tai2, tt1, tt2;
    eraUtctai(jdUtc, 0.0, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);

    struct ln_rect_posn elp;
    ln_get_lunar_geo_posn(tt1 + tt2, &elp, 0.0);
    // The theory's ecliptic of J2000 onto the equator of date.
    double ecm[3][3], npb[3][3], ecliptic[3] = {elp.X, elp.Y, elp.Z}, icrs[3], p[3];
    eraEcm06(ERFA_DJ00, 0.0, ecm);
    eraTrxp(ecm, ecliptic, icrs);
    eraPnm06a(tt1, tt2, npb);
    eraRxp(npb, icrs, p);

    const double gast = eraGst06a(jdUtc, 0.0, tt1, tt2);
    const double f = 1.0 - std::sqrt(1.0 - EccentricitySquared);
    double fixed[3];
    eraGd2gce(EarthRadiusM, f, Rad(longitude), Rad(latitude), StationHeightM, fixed);
    double r[3][3], observer[3];
    eraIr(r);
    eraRz(-gast, r);
    eraRxp(r, fixed, observer);

    double t[3];
    for (int i = 0; i < 3; ++i)
        t[i] = p[i] - observer[i] / 1000.0;
    double topoRa, topoDec, geoRa, geoDec;
    eraC2s(t, &topoRa, &topoDec);
    eraC2s(p, &geoRa, &geoDec);
    double az, el;
    eraHd2ae(gast + Rad(longitude) - topoRa, topoDec, Rad(latitude), &az, &el);

    Reference ref;
    ref.Azimuth = az * DegreesPerRadian;
    ref.Elevation = el * DegreesPerRadian;
    ref.RightAscension = eraAnp(geoRa) * DegreesPerRadian;
    ref.Declination = geoDec * DegreesPerRadian;
    ref.DistanceKm = eraPm(p);
    ref.RangeKm = eraPm(t);
    return ref;
}

inline double ReferenceRangeRateKmPerS(double jdUtc, double latitude, double longitude)
{
    const double h = 10.0;
    const double later = ReferenceAt(jdUtc + h / SecondsPerDay, latitude, longitude).RangeKm;
    const double earlier = ReferenceAt(jdUtc - h / SecondsPerDay, latitude, longitude).RangeKm;
    return (later - earlier) / (2.0 * h);
}

// Echo Doppler in Hz at frequencyMHz, 0 below the horizon, as the panels show it.
inline double ReferenceDopplerHz(double jdUtc, double latitude, double longitude, double frequencyMHz)
{
    if (ReferenceAt(jdUtc, latitude, longitude).Elevation < 0.0)
        return 0.0;
    return -2.0 * ReferenceRangeRateKmPerS(jdUtc, latitude, longitude) * frequencyMHz * 1e6 / LightSpeedKmPerS;
}

}  // namespace moonreference
