// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An independent Moon for the Moon Data tests, from ERFA (the IAU's SOFA
// routines): the Moon (eraMoon98, about 10 arcseconds), the Sun (eraEpv00),
// the station on the WGS84 ellipsoid 200 m up turned into the sky by the IAU
// 2006/2000A Earth orientation, and the Moon's body frame from the IAU rotation
// model (Archinal et al. 2011). UT1 is taken as UTC.

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace erfaref {

constexpr double KmPerAu = ERFA_DAU / 1000.0;
constexpr double LightKmPerS = 299792.458;

struct Instant {
    double Utc1, Utc2, Tt1, Tt2;
};

inline Instant At(int year, int month, int day, int hour, int minute, double second)
{
    Instant t{};
    eraDtf2d("UTC", year, month, day, hour, minute, second, &t.Utc1, &t.Utc2);
    double tai1, tai2;
    eraUtctai(t.Utc1, t.Utc2, &tai1, &tai2);
    eraTaitt(tai1, tai2, &t.Tt1, &t.Tt2);
    return t;
}

inline Instant Later(const Instant& t, double seconds)
{
    Instant u = t;
    u.Utc2 += seconds / ERFA_DAYSEC;
    u.Tt2 += seconds / ERFA_DAYSEC;
    return u;
}

// Geocentric Moon and Sun, GCRS, km.
inline void MoonKm(const Instant& t, double out[3])
{
    double pv[2][3];
    eraMoon98(t.Tt1, t.Tt2, pv);
    for (int i = 0; i < 3; ++i)
        out[i] = pv[0][i] * KmPerAu;
}

inline void SunKm(const Instant& t, double out[3])
{
    double pvh[2][3], pvb[2][3];
    eraEpv00(t.Tt1, t.Tt2, pvh, pvb);
    for (int i = 0; i < 3; ++i)
        out[i] = -pvh[0][i] * KmPerAu;
}

// The station, GCRS, km.
inline void StationKm(const Instant& t, double latitudeDeg, double longitudeDeg, double out[3])
{
    double itrs[3];
    eraGd2gc(ERFA_WGS84, longitudeDeg * ERFA_DD2R, latitudeDeg * ERFA_DD2R, 200.0, itrs);
    double c2t[3][3];
    eraC2t06a(t.Tt1, t.Tt2, t.Utc1, t.Utc2, 0.0, 0.0, c2t);
    double gcrs[3];
    eraTrxp(c2t, itrs, gcrs);
    for (int i = 0; i < 3; ++i)
        out[i] = gcrs[i] / 1000.0;
}

inline void Minus(const double a[3], const double b[3], double out[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = a[i] - b[i];
}

inline double RangeKm(const Instant& t, double latitudeDeg, double longitudeDeg)
{
    double moon[3], station[3], line[3];
    MoonKm(t, moon);
    StationKm(t, latitudeDeg, longitudeDeg, station);
    Minus(moon, station, line);
    return eraPm(line);
}

// Geocentric declination in the true equator of date, degrees.
inline double DeclinationOfDate(const Instant& t)
{
    double moon[3], npb[3][3], ofDate[3];
    MoonKm(t, moon);
    eraPnm06a(t.Tt1, t.Tt2, npb);
    eraRxp(npb, moon, ofDate);
    return std::atan2(ofDate[2], std::hypot(ofDate[0], ofDate[1])) * ERFA_DR2D;
}

// Illuminated fraction from the geocentre, 0...1.
inline double Illumination(const Instant& t)
{
    double moon[3], sun[3], moonToSun[3], moonToEarth[3];
    MoonKm(t, moon);
    SunKm(t, sun);
    Minus(sun, moon, moonToSun);
    for (int i = 0; i < 3; ++i)
        moonToEarth[i] = -moon[i];
    return 0.5 * (1.0 + std::cos(eraSepp(moonToSun, moonToEarth)));
}

inline double SunSeparationDeg(const Instant& t, double latitudeDeg, double longitudeDeg)
{
    double moon[3], sun[3], station[3], toMoon[3], toSun[3];
    MoonKm(t, moon);
    SunKm(t, sun);
    StationKm(t, latitudeDeg, longitudeDeg, station);
    Minus(moon, station, toMoon);
    Minus(sun, station, toSun);
    return eraSepp(toMoon, toSun) * ERFA_DR2D;
}

// The Moon's elongation east of the Sun in the ecliptic of date, (-180, 180].
inline double ElongationDeg(const Instant& t)
{
    double moon[3], sun[3], ecm[3][3], m[3], s[3];
    MoonKm(t, moon);
    SunKm(t, sun);
    eraEcm06(t.Tt1, t.Tt2, ecm);
    eraRxp(ecm, moon, m);
    eraRxp(ecm, sun, s);
    return eraAnpm(std::atan2(m[1], m[0]) - std::atan2(s[1], s[0])) * ERFA_DR2D;
}

// Days since the last new Moon: hourly steps back to the sign change, then
// bisection to a second.
inline double AgeDays(const Instant& t)
{
    // The new Moon is where the elongation passes 0 upwards; the full Moon's
    // jump from +180 to -180 is not one.
    auto before = [&](double s) {
        const double e = ElongationDeg(Later(t, s));
        return e < 0.0 && e > -90.0;
    };
    auto after = [&](double s) {
        const double e = ElongationDeg(Later(t, s));
        return e >= 0.0 && e < 90.0;
    };
    double later = 0.0;  // seconds from t
    double earlier = -3600.0;
    while (!(after(later) && before(earlier))) {
        later = earlier;
        earlier -= 3600.0;
    }
    while (later - earlier > 1.0) {
        const double mid = 0.5 * (later + earlier);
        if (after(mid))
            later = mid;
        else
            earlier = mid;
    }
    return -0.5 * (later + earlier) / ERFA_DAYSEC;
}

// ICRF to the Moon's body frame (IAU rotation model, its periodic terms).
inline void MoonBodyFrame(const Instant& t, double r[3][3])
{
    const double d = (t.Tt1 - ERFA_DJ00) + t.Tt2;
    const double T = d / ERFA_DJC;
    auto e = [](double a, double b, double dd) { return (a + b * dd) * ERFA_DD2R; };
    const double E1 = e(125.045, -0.0529921, d), E2 = e(250.089, -0.1059842, d), E3 = e(260.008, 13.0120009, d),
                 E4 = e(176.625, 13.3407154, d), E5 = e(357.529, 0.9856003, d), E6 = e(311.589, 26.4057084, d),
                 E7 = e(134.963, 13.0649930, d), E8 = e(276.617, 0.3287146, d), E9 = e(34.226, 1.7484877, d),
                 E10 = e(15.134, -0.1589763, d), E11 = e(119.743, 0.0036096, d), E12 = e(239.961, 0.1643573, d),
                 E13 = e(25.053, 12.9590088, d);
    using std::cos;
    using std::sin;
    const double ra = 269.9949 + 0.0031 * T - 3.8787 * sin(E1) - 0.1204 * sin(E2) + 0.0700 * sin(E3) - 0.0172 * sin(E4)
        + 0.0072 * sin(E6) - 0.0052 * sin(E10) + 0.0043 * sin(E13);
    const double dec = 66.5392 + 0.0130 * T + 1.5419 * cos(E1) + 0.0239 * cos(E2) - 0.0278 * cos(E3) + 0.0068 * cos(E4)
        - 0.0029 * cos(E6) + 0.0009 * cos(E7) + 0.0008 * cos(E10) - 0.0009 * cos(E13);
    const double w = 38.3213 + 13.17635815 * d - 1.4e-12 * d * d + 3.5610 * sin(E1) + 0.1208 * sin(E2)
        - 0.0642 * sin(E3) + 0.0158 * sin(E4) + 0.0252 * sin(E5) - 0.0066 * sin(E6) - 0.0047 * sin(E7)
        - 0.0046 * sin(E8) + 0.0028 * sin(E9) + 0.0052 * sin(E10) + 0.0040 * sin(E11) + 0.0019 * sin(E12)
        - 0.0044 * sin(E13);
    eraIr(r);
    eraRz((90.0 + ra) * ERFA_DD2R, r);
    eraRx((90.0 - dec) * ERFA_DD2R, r);
    eraRz(w * ERFA_DD2R, r);
}

// How fast the station's direction turns in the Moon's body frame, rad/s:
// the apparent libration rate, from directions 30 s either side.
inline double LibrationRateRadPerS(const Instant& t, double latitudeDeg, double longitudeDeg)
{
    double body[2][3];
    for (int k = 0; k < 2; ++k) {
        const Instant at = Later(t, k == 0 ? -30.0 : 30.0);
        double moon[3], station[3], toStation[3], frame[3][3];
        MoonKm(at, moon);
        StationKm(at, latitudeDeg, longitudeDeg, station);
        Minus(station, moon, toStation);
        MoonBodyFrame(at, frame);
        eraRxp(frame, toStation, body[k]);
    }
    return eraSepp(body[0], body[1]) / 60.0;
}

}  // namespace erfaref
