// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/moon.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/locator.h"
#include "astro/observer.h"
#include "astro/sun.h"

namespace {

// The two fixes of MoonPosition lie 100 s apart.
constexpr double FixIntervalS = 100.0;
// FixIntervalS in hours, 100 / 3600. The two must change together: this one sets the fixes apart,
// the other divides their difference into a velocity.
constexpr double FixIntervalHours = 0.027777777777777776;

// Equatorial axes with x toward right ascension 0 and z toward the north pole; km for positions,
// km/s for velocities.
struct Vector3 {
    double x, y, z;
};

// Uses the geocentric fields, not the Topo ones, so the difference of two fixes holds only the
// Moon's own motion. MoonPosition subtracts the observer's separately.
Vector3 MoonVector(const MoonFix& fix)
{
    const double c = CosD(fix.Declination);
    return {fix.Distance * c * CosD(fix.RightAscension), fix.Distance * c * SinD(fix.RightAscension),
            fix.Distance * SinD(fix.Declination)};
}

}  // namespace

// A Kepler ellipse gives a first ecliptic direction, periodic terms correct it, and the result is
// turned to the equator, shifted to the observer and turned into the horizon.
MoonFix MoonEphemeris(int year, int month, int day, double ut, double longitude, double latitude)
{
    const double d = DayNumber(year, month, day, ut);

    // Mean elements; the added 360000 keeps fmod's argument positive.
    const double node = 125.1228 - 0.0529538083 * d;
    const double perigee = std::fmod(318.0634 + 0.1643573223 * d + 360000.0, 360.0);
    const double m = std::fmod(115.3654 + 13.0649929509 * d + 360000.0, 360.0);
    const double inclination = 5.1454;
    const double e = 0.0549;
    const double a = 60.2666;  // Earth radii

    const double ek = 3.1455382952680124;  // e in degrees
    // Kepler's equation in degrees: a first guess, then two Newton steps. For m = 90 the guess is
    // 93.1455 and the first step brings it to 93.1408.
    double ecc = m + ek * SinD(m) * (1.0 + e * CosD(m));
    for (int i = 0; i < 2; ++i)
        ecc = ecc - (ecc - ek * SinD(ecc) - m) / (1.0 - e * CosD(ecc));

    const double x = a * (CosD(ecc) - e);
    // 0.99698599 is 1 - e * e, so a change of e has to be carried here and into ek.
    const double y = a * std::sqrt(0.99698599) * SinD(ecc);
    const double r = std::sqrt(x * x + y * y);
    const double v = Atan2D(y, x);

    const double u = std::fmod(v + 720.0, 360.0) + perigee;
    const double xh = r * (CosD(node) * CosD(u) - SinD(node) * SinD(u) * CosD(inclination));
    const double yh = r * (SinD(node) * CosD(u) + CosD(node) * SinD(u) * CosD(inclination));
    const double zh = r * SinD(u) * SinD(inclination);

    const SunElements sun = SunMeanElements(d);
    const double ms = sun.MeanAnomaly;
    const double ls = sun.MeanLongitude;

    // Mean longitude, elongation from the Sun and distance from the node. They enter only sines
    // and cosines, so a whole turn more or less does no harm.
    const double lm = std::fmod(m + perigee + node + 720.0, 360.0);
    const double dm = std::fmod(lm - ls + 360.0, 360.0);
    const double f = std::fmod(lm - node + 360.0, 360.0);

    const double lambda0 = std::fmod(Atan2D(yh, xh) + 720.0, 360.0);
    const double beta0 = Atan2D(zh, std::sqrt(xh * xh + yh * yh));

    // Distance in Earth radii from its own series. The ellipse's r cancels in lambda0 and beta0,
    // so a and r have no effect on the distance returned.
    const double rr = 60.36298 - 3.27746 * CosD(m) - 0.57994 * CosD(m - 2 * dm) - 0.46357 * CosD(2 * dm)
        - 0.08904 * CosD(2 * m) + 0.03865 * CosD(2 * m - 2 * dm) - 0.03237 * CosD(2 * dm - ms)
        - 0.02688 * CosD(m + 2 * dm) - 0.02358 * CosD(m - 2 * dm + ms) - 0.0203 * CosD(m - ms) + 0.01719 * CosD(dm)
        + 0.01671 * CosD(m + ms);

    const double lambda = lambda0 - 1.274 * SinD(m - 2 * dm) + 0.658 * SinD(2 * dm) - 0.186 * SinD(ms)
        - 0.059 * SinD(2 * m - 2 * dm) - 0.057 * SinD(m - 2 * dm + ms) + 0.053 * SinD(m + 2 * dm)
        + 0.046 * SinD(2 * dm - ms) + 0.041 * SinD(m - ms) - 0.035 * SinD(dm) - 0.031 * SinD(m + ms)
        - 0.015 * SinD(2 * f - 2 * dm) + 0.011 * SinD(m - 4 * dm);

    const double beta = beta0 - 0.173 * SinD(f - 2 * dm) - 0.055 * SinD(m - f - 2 * dm) - 0.046 * SinD(m + f - 2 * dm)
        + 0.033 * SinD(f + 2 * dm) + 0.017 * SinD(2 * m + f);

    const double xe = rr * CosD(lambda) * CosD(beta);
    const double ye = rr * SinD(lambda) * CosD(beta);
    const double ze = rr * SinD(beta);
    const double obliquity = sun.Obliquity;
    // A turn about the x axis by the obliquity, which leaves xe as it is.
    const double yq = ye * CosD(obliquity) - ze * SinD(obliquity);
    const double zq = ye * SinD(obliquity) + ze * CosD(obliquity);

    MoonFix fix;
    fix.RightAscension = std::fmod(Atan2D(yq, xe) + 360.0, 360.0);
    fix.Declination = Atan2D(zq, std::sqrt(xe * xe + yq * yq));
    fix.Distance = 6378.14 * rr;

    // The Sun's mean longitude plus 180 degrees is the sidereal angle at 0 h UT. The 48 keeps the
    // sum positive for western longitudes and a negative ut: ls 280, ut 0, longitude -90 give
    // 72.667, hence 0.667 h.
    fix.SiderealTime = std::fmod((ls + 180.0) / 15.0 + ut + longitude / 15.0 + 48.0, 24.0);
    const double hourAngle = 15.0 * fix.SiderealTime - fix.RightAscension;

    // Topocentric correction.
    const double alpha = fix.RightAscension;
    const double delta = fix.Declination;
    // Geocentric latitude and, in rho, the distance from the Earth's centre in equatorial radii,
    // both for a flattened Earth.
    const double geoLat = latitude - 0.1924 * SinD(2 * latitude);
    const double rho = 0.99883 + 0.00167 * CosD(2 * latitude);
    const double parallax = AsinD(1.0 / rr);
    const double g = AtanD(TanD(geoLat) / CosD(hourAngle));
    fix.TopoRightAscension = alpha - parallax * rho * CosD(geoLat) * SinD(hourAngle) / CosD(delta);
    const double sinG = SinD(g);
    if (sinG != 0.0) {
        fix.TopoDeclination = delta - parallax * rho * SinD(geoLat) * SinD(g - delta) / sinG;
    } else {
        // On the equator g and the geocentric latitude are both 0 and the
        // general form is 0/0; sin(geoLat)/sin(g) tends to cos(hourAngle).
        fix.TopoDeclination = delta - parallax * rho * CosD(hourAngle) * SinD(-delta);
    }

    // Sidereal angle and right ascension each span about one turn, so a single correction by 360
    // is enough.
    double ht = 15.0 * fix.SiderealTime - fix.TopoRightAscension;
    if (ht > 180.0)
        ht -= 360.0;
    else if (ht < -180.0)
        ht += 360.0;
    fix.HourAngle = ht;

    const double dt = fix.TopoDeclination;
    const double sinH = CosD(ht) * CosD(dt) * CosD(latitude) + SinD(dt) * SinD(latitude);
    const double cosH = std::sqrt(1.0 - sinH * sinH);
    fix.Elevation = AtanD(sinH / cosH);

    const double sinA = -SinD(ht) * CosD(dt) / cosH;
    const double cosA = (SinD(dt) - sinH * SinD(latitude)) / (cosH * CosD(latitude));
    double az;
    // Half-angle forms of the arctangent, chosen by sign so that 1 + cosA stays away from 0. Due
    // east, sinA 1 and cosA 0 give 2 * 45 = 90; due west gives -90, wrapped to 270.
    if (cosA > 0.0)
        az = 2.0 * AtanD(sinA / (1.0 + cosA));
    else
        az = 2.0 * AtanD((1.0 - cosA) / sinA);
    if (az < 0.0)
        az += 360.0;
    fix.Azimuth = az;
    return fix;
}

// The place comes from the fix at utc; the earlier fix serves only the velocity behind the
// Doppler.
MoonPlace MoonPosition(const struct tm* utc, double latitude, double longitude, double frequencyMHz)
{
    const StationCylinderKm station = StationCylinder(latitude);
    const double ox = station.FromAxisKm, oz = station.AboveEquatorKm;
    const double observerRadiusKm = std::sqrt(ox * ox + oz * oz);
    const double observerGeoLat = Atan2D(oz, ox);

    const int year = CalendarYear(utc);
    const int month = utc->tm_mon + 1;
    const int day = utc->tm_mday;
    const double ut = utc->tm_hour + utc->tm_min / 60.0 + utc->tm_sec / 3600.0;

    const MoonFix f0 = MoonEphemeris(year, month, day, ut - FixIntervalHours, longitude, latitude);
    const MoonFix f1 = MoonEphemeris(year, month, day, ut, longitude, latitude);

    const Vector3 p0 = MoonVector(f0);
    const Vector3 p1 = MoonVector(f1);
    const Vector3 vm = {(p1.x - p0.x) / FixIntervalS, (p1.y - p0.y) / FixIntervalS, (p1.z - p0.z) / FixIntervalS};

    const double theta = f1.SiderealTime * 6.28318530718 / 24.0;
    const double cosGeo = CosD(observerGeoLat);
    const Vector3 o = {observerRadiusKm * cosGeo * std::cos(theta), observerRadiusKm * cosGeo * std::sin(theta),
                       observerRadiusKm * SinD(observerGeoLat)};
    // The time derivative of o as the Earth turns; the axial part is constant, hence the zero.
    const Vector3 vo = {-EarthRotationRadPerS * observerRadiusKm * cosGeo * std::sin(theta),
                        EarthRotationRadPerS * observerRadiusKm * cosGeo * std::cos(theta), 0.0};

    const Vector3 t = {p1.x - o.x, p1.y - o.y, p1.z - o.z};
    const double range = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
    // Relative velocity projected on the line of sight, positive when the Moon recedes, which
    // lowers the echo: 0.3 km/s at 144 MHz gives about -288 Hz.
    const double rangeRate = ((vm.x - vo.x) * t.x + (vm.y - vo.y) * t.y + (vm.z - vo.z) * t.z) / range;

    MoonPlace place;
    // Two-way path: the echo is shifted twice.
    place.Doppler = 2.0 * (-rangeRate * frequencyMHz * 1000000.0 / LightSpeedKmPerS);

    const double az = f1.Azimuth;
    const double el = f1.Elevation;
    // Takes the sign of sin(az): positive with the Moon in the east, negative in the west.
    place.ParallacticAngle =
        Atan2D(SinD(az) * CosD(latitude), CosD(el) * SinD(latitude) - SinD(el) * CosD(latitude) * CosD(az));

    place.Azimuth = f1.Azimuth;
    place.Elevation = f1.Elevation;
    place.RightAscension = f1.RightAscension;
    place.Declination = f1.Declination;
    place.Distance = f1.Distance / MoonDistanceUnitKm;
    place.AboveHorizon = place.Elevation >= 0.0;
    // Must follow the Doppler calculation, which runs whatever the elevation.
    if (!place.AboveHorizon)
        place.Doppler = 0.0;
    return place;
}
