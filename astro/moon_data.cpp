// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/moon_data.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/delta_t.h"
#include "astro/ephemeris_cache.h"
#include "astro/locator.h"
#include "astro/moon.h"
#include "astro/nova_adapter.h"
#include "astro/observer.h"
#include "astro/precise_moon.h"
#include "astro/sources.h"
#include "astro/sun.h"
#include "platform/time64.h"

namespace {

// The two fixes of the echo Doppler lie 100 s apart.
constexpr double FixIntervalS = 100.0;

// Mean rate of the Moon's elongation from the Sun: a first guess only.
constexpr double MeanElongationDegPerDay = 12.190749;
constexpr double SynodicMonthDays = 29.530589;
// Far more than the panels' theory's error (a tenth of a degree).
constexpr double NearlyNewDeg = 350.0;
// The constant of aberration: the Sun stands this far behind its geometric
// place at 1 AU.
constexpr double SolarAberrationArcsecAt1Au = 20.4898;
constexpr double UnixEpochJulianDay = 2440587.5;

struct Vec {
    double x, y, z;
};

Vec Sub(const Vec& a, const Vec& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec Scale(const Vec& a, double k)
{
    return {a.x * k, a.y * k, a.z * k};
}
double Dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec Cross(const Vec& a, const Vec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Norm(const Vec& a)
{
    return std::sqrt(Dot(a, a));
}
Vec FromArray(const double v[3])
{
    return {v[0], v[1], v[2]};
}

Vec FromSpherical(double raDeg, double decDeg, double length)
{
    const double c = CosD(decDeg);
    return {length * c * CosD(raDeg), length * c * SinD(raDeg), length * SinD(decDeg)};
}

double UtHours(const struct tm* utc)
{
    return utc->tm_hour + utc->tm_min / 60.0 + utc->tm_sec / 3600.0;
}

double DayNumberOf(const struct tm* utc)
{
    return DayNumber(CalendarYear(utc), utc->tm_mon + 1, utc->tm_mday, UtHours(utc));
}

// The theory's own obliquity of date, so that its ecliptic longitudes come
// back as it formed them.
double ObliquityDeg(double dayNumber)
{
    return 23.4393 - 3.563e-7 * dayNumber;
}

double EclipticLongitudeDeg(double raDeg, double decDeg, double obliquityDeg)
{
    const double y = SinD(raDeg) * CosD(obliquityDeg) + std::tan(decDeg / DegreesPerRadian) * SinD(obliquityDeg);
    return std::atan2(y, CosD(raDeg)) * DegreesPerRadian;
}

// The Moon's elongation east of the Sun in ecliptic longitude, [0, 360), at
// a time in seconds since 1970 (fractions allowed).
double ElongationDeg(double unixSeconds)
{
    const double whole = std::floor(unixSeconds);
    const __time64_t t = static_cast<__time64_t>(whole);
    const struct tm* broken = _gmtime64(&t);
    if (!broken)
        return 0.0;
    const struct tm utc = *broken;
    const double ut = UtHours(&utc) + (unixSeconds - whole) / 3600.0;
    const double d = DayNumber(CalendarYear(&utc), utc.tm_mon + 1, utc.tm_mday, ut);
    const MoonFix moon = MoonEphemeris(CalendarYear(&utc), utc.tm_mon + 1, utc.tm_mday, ut, 0.0, 0.0);
    const SunPlace sun = SunPosition(&utc, 0.0, 0.0);  // whole seconds: the Sun moves 0.00001 deg in one
    const double eps = ObliquityDeg(d);
    const double e = EclipticLongitudeDeg(moon.RightAscension, moon.Declination, eps)
        - EclipticLongitudeDeg(sun.RightAscension, sun.Declination, eps);
    return std::fmod(std::fmod(e, 360.0) + 360.0, 360.0);
}

// Equator of J2000 to the ecliptic of J2000.
Vector3 EclipticJ2000(const Vector3& equatorial)
{
    const double c = CosD(J2000ObliquityDeg), s = SinD(J2000ObliquityDeg);
    return {equatorial.x, equatorial.y * c + equatorial.z * s, -equatorial.y * s + equatorial.z * c};
}

double Wrap180(double deg)
{
    double w = std::fmod(deg, 360.0);
    if (w > 180.0)
        w -= 360.0;
    else if (w <= -180.0)
        w += 360.0;
    return w;
}

// The Moon's apparent elongation east of the Sun in ecliptic longitude,
// (-180, 180], at a time in seconds since 1970: libnova's full ELP 2000-82B
// Moon and its VSOP 87 Sun, both in the ecliptic of J2000 (precession and
// nutation move both longitudes alike), the Sun put back by its annual
// aberration. This is the almanacs' new Moon, to about a second.
double ApparentElongationDeg(double unixSeconds)
{
    const double jd = UnixEpochJulianDay + unixSeconds / SecondsPerDay;
    const Vector3 moon = EclipticJ2000(nova::LunarGeocentricJ2000Km(jd));
    // libnova's VSOP 87 counts its days as TT, as the Moon's series does.
    const Vector3 sun = EclipticJ2000(nova::SolarGeocentricJ2000Au(jd + TtMinusUtSeconds(jd) / SecondsPerDay));
    const double sunDistanceAu = std::sqrt(sun.x * sun.x + sun.y * sun.y + sun.z * sun.z);
    const double moonLongitude = std::atan2(moon.y, moon.x) * DegreesPerRadian;
    const double sunLongitude =
        std::atan2(sun.y, sun.x) * DegreesPerRadian - SolarAberrationArcsecAt1Au / 3600.0 / sunDistanceAu;
    return Wrap180(moonLongitude - sunLongitude);
}

// The conjunction nearest to guess (seconds since 1970) by an elongation
// in degrees. It grows steadily (10-15 degrees a day), so Newton's steps
// with the mean rate, then the measured one, close in within a few rounds.
double ConjunctionNear(double guess, double (*elongationDeg)(double))
{
    double t = guess;
    double rateDegPerS = MeanElongationDegPerDay / SecondsPerDay;
    bool havePrevious = false;
    double previousT = 0.0, previousE = 0.0;
    for (int i = 0; i < 30; ++i) {
        const double e = Wrap180(elongationDeg(t));
        if (havePrevious && t != previousT) {
            const double measured = (e - previousE) / (t - previousT);
            if (measured > 0.5 * rateDegPerS && measured < 2.0 * rateDegPerS)
                rateDegPerS = measured;
        }
        havePrevious = true;
        previousT = t;
        previousE = e;
        const double step = e / rateDegPerS;
        t -= step;
        if (std::fabs(step) < 0.5)
            break;
    }
    return t;
}

}  // namespace

MoonMotion DefaultMoonMotion(const struct tm* utc)
{
    const int year = CalendarYear(utc);
    const double ut = UtHours(utc);
    // Geocentric right ascension and declination do not depend on the
    // observer, so Greenwich stands in for it.
    const MoonFix before = MoonEphemeris(year, utc->tm_mon + 1, utc->tm_mday, ut - FixIntervalS / 3600.0, 0.0, 0.0);
    const MoonFix now = MoonEphemeris(year, utc->tm_mon + 1, utc->tm_mday, ut, 0.0, 0.0);
    const Vec p0 = FromSpherical(before.RightAscension, before.Declination, before.Distance);
    const Vec p1 = FromSpherical(now.RightAscension, now.Declination, now.Distance);
    const Vec v = Scale(Sub(p1, p0), 1.0 / FixIntervalS);

    MoonMotion m;
    m.PositionKm[0] = p1.x;
    m.PositionKm[1] = p1.y;
    m.PositionKm[2] = p1.z;
    m.VelocityKmPerS[0] = v.x;
    m.VelocityKmPerS[1] = v.y;
    m.VelocityKmPerS[2] = v.z;
    m.GreenwichSiderealDeg = now.SiderealTime * 15.0;

    // The rotation axis from the theory's mean node, turned into the equator.
    const double d = DayNumberOf(utc);
    const double node = 125.1228 - 0.0529538083 * d;
    const double eps = ObliquityDeg(d);
    const double si = SinD(MoonEquatorInclinationDeg);
    const Vec ecliptic = {-si * SinD(node), si * CosD(node), CosD(MoonEquatorInclinationDeg)};
    m.LunarPole[0] = ecliptic.x;
    m.LunarPole[1] = ecliptic.y * CosD(eps) - ecliptic.z * SinD(eps);
    m.LunarPole[2] = ecliptic.y * SinD(eps) + ecliptic.z * CosD(eps);
    return m;
}

MoonSight MoonSeenFrom(const MoonMotion& moon, double latitude, double longitude)
{
    const StationCylinderKm station = StationCylinder(latitude);
    const double equatorialKm = station.FromAxisKm;
    const double axialKm = station.AboveEquatorKm;
    const double theta = moon.GreenwichSiderealDeg + longitude;
    const Vec observer = {equatorialKm * CosD(theta), equatorialKm * SinD(theta), axialKm};
    const Vec observerVelocity = {-EarthRotationRadPerS * observer.y, EarthRotationRadPerS * observer.x, 0.0};

    const Vec line = Sub(FromArray(moon.PositionKm), observer);
    const Vec lineRate = Sub(FromArray(moon.VelocityKmPerS), observerVelocity);
    const double range = Norm(line);
    const Vec u = Scale(line, 1.0 / range);

    // A surface point at rho from the centre has range rate rho . (u x w)
    // with w the Moon's spin less the turning of the line of sight; only
    // the part of w across the line of sight spreads the echo.
    const Vec lineTurning = Scale(Cross(line, lineRate), 1.0 / (range * range));
    const Vec spin = Scale(FromArray(moon.LunarPole), MoonRotationDegPerDay / DegreesPerRadian / SecondsPerDay);
    const Vec apparent = Sub(spin, lineTurning);

    MoonSight sight;
    sight.RangeKm = range;
    sight.Direction[0] = u.x;
    sight.Direction[1] = u.y;
    sight.Direction[2] = u.z;
    sight.LibrationRateRadPerS = Norm(Cross(u, apparent));
    return sight;
}

double EchoDelaySeconds(double rangeKm)
{
    return 2.0 * rangeKm / LightSpeedKmPerS;
}

double EmePathLossDb(double rangeKm, double frequencyMHz)
{
    const double rangeM = rangeKm * 1000.0;
    const double radiusM = MoonRadiusKm * 1000.0;
    const double sigmaM2 = MoonReflectivity * Pi * radiusM * radiusM;
    const double lambdaM = LightSpeedMPerS / (frequencyMHz * 1.0e6);
    const double fourPi = 4.0 * Pi;
    return 10.0 * std::log10(fourPi * fourPi * fourPi) + 40.0 * std::log10(rangeM) - 10.0 * std::log10(sigmaM2)
        - 20.0 * std::log10(lambdaM);
}

double LibrationSpreadHz(double librationRateRadPerS, double frequencyMHz)
{
    return 4.0 * librationRateRadPerS * MoonRadiusKm * frequencyMHz * 1.0e6 / LightSpeedKmPerS;
}

double MoonAgeDays(const struct tm* utc)
{
    const double now = static_cast<double>(platform::UtcFromCalendar(CalendarYear(utc), utc->tm_mon + 1, utc->tm_mday,
                                                                     utc->tm_hour, utc->tm_min, utc->tm_sec));
    // The panels' theory finds the conjunction to within minutes, cheaply;
    // the full series then places it to a second or two.
    // Just short of 360 degrees, the conjunction the theory has in a moment
    // may be one the full series already had: start from the nearest one.
    double elongation = ElongationDeg(now);
    if (elongation > NearlyNewDeg)
        elongation -= 360.0;
    const double guess = ConjunctionNear(now - elongation / MeanElongationDegPerDay * SecondsPerDay, ElongationDeg);
    double t = ConjunctionNear(guess, ApparentElongationDeg);
    // Minutes before the new Moon the panels' theory may already have had it:
    // the last new Moon is then the one a month before.
    if (t > now)
        t = ConjunctionNear(t - SynodicMonthDays * SecondsPerDay, ApparentElongationDeg);
    const double age = (now - t) / SecondsPerDay;
    return age < 0.0 ? 0.0 : age;
}

MoonMotion PanelMoonMotion(const struct tm* utc, EphemerisCache* cache)
{
    MoonMotion motion = DefaultMoonMotion(utc);
    if (!cache || !cache->PreciseMoon())
        return motion;
    // The full series, from the nodes every observer shares; the rotation
    // axis of the mean equator of date stands within 20 arcseconds of the
    // true one, nothing beside the spin's 1.5 degree tilt.
    const LunarGeocentric moon = PreciseGeocentricMoon(nova::JulianDay(utc), &cache->LunarNodes());
    motion.PositionKm[0] = moon.PositionKm.x;
    motion.PositionKm[1] = moon.PositionKm.y;
    motion.PositionKm[2] = moon.PositionKm.z;
    motion.VelocityKmPerS[0] = moon.VelocityKmPerS.x;
    motion.VelocityKmPerS[1] = moon.VelocityKmPerS.y;
    motion.VelocityKmPerS[2] = moon.VelocityKmPerS.z;
    motion.GreenwichSiderealDeg = moon.ApparentSiderealDeg;
    return motion;
}

MoonData ComputeMoonData(const struct tm* utc, double latitude, double longitude, double frequencyMHz,
                         EphemerisCache* cache)
{
    SourceEntry moon = {};
    ComputeSource(SourceId::Moon, CalcPosition | CalcPhase, utc, latitude, longitude, frequencyMHz, &moon, cache);
    SourceEntry sun = {};
    ComputeSource(SourceId::Sun, CalcPosition, utc, latitude, longitude, frequencyMHz, &sun, cache);

    const MoonSight sight = MoonSeenFrom(PanelMoonMotion(utc, cache), latitude, longitude);
    // The Sun's parallax (9 arcseconds) is left out.
    const Vec toSun = FromSpherical(sun.RightAscension * 15.0, sun.Declination, 1.0);
    const Vec toMoon = FromArray(sight.Direction);

    MoonData data;
    data.RangeKm = sight.RangeKm;
    data.LibrationRateRadPerS = sight.LibrationRateRadPerS;
    data.EchoDelayS = EchoDelaySeconds(sight.RangeKm);
    data.PathLossDb = EmePathLossDb(sight.RangeKm, frequencyMHz);
    data.DeclinationDeg = moon.Declination;
    data.IlluminationPercent = 100.0 * moon.Phase;
    data.AgeDays = MoonAgeDays(utc);
    data.SunSeparationDeg = std::atan2(Norm(Cross(toMoon, toSun)), Dot(toMoon, toSun)) * DegreesPerRadian;
    data.LibrationSpreadHz = LibrationSpreadHz(sight.LibrationRateRadPerS, frequencyMHz);
    return data;
}
