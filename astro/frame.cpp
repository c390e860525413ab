// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/frame.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/delta_t.h"
#include "astro/observer.h"

namespace {

// Annual aberration constant: Earth's mean orbital speed over c, 20.49552 arcsec.
constexpr double AberrationRad = 20.49552 / ArcsecPerDegree / DegreesPerRadian;

// Returns a times b. Applied to a vector, b acts first, so the chains of rotations below read from
// right to left.
Matrix3 Multiply(const Matrix3& a, const Matrix3& b)
{
    Matrix3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return r;
}

// Rotations of the frame (not of the vector) by angle radians about an axis.
Matrix3 RotX(double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return {{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
}
Matrix3 RotY(double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}};
}
// The sign convention matters to every chain below: RotZ of 90 degrees takes (1, 0, 0) to (0, -1,
// 0), because the axes turn and the vector stays.
Matrix3 RotZ(double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}

// IAU 1980 nutation: multiples of D, M, M', F, Omega, then longitude (sin)
// and obliquity (cos) coefficients in 0.0001 arcsec with their rates per
// Julian century.
struct NutationTerm {
    // Multipliers of the five arguments computed in FrameOfDate, in the same order.
    signed char d, m, mp, f, om;
    double psi, psiRate, eps, epsRate;
};

// The first row dominates, with 17.1996 arcsec in longitude and 9.2025 in obliquity; the rows must
// keep the field order of NutationTerm.
const NutationTerm NutationTerms[] = {
    {0, 0, 0, 0, 1, -171996, -174.2, 92025, 8.9},
    {-2, 0, 0, 2, 2, -13187, -1.6, 5736, -3.1},
    {0, 0, 0, 2, 2, -2274, -0.2, 977, -0.5},
    {0, 0, 0, 0, 2, 2062, 0.2, -895, 0.5},
    {0, 1, 0, 0, 0, 1426, -3.4, 54, -0.1},
    {0, 0, 1, 0, 0, 712, 0.1, -7, 0},
    {-2, 1, 0, 2, 2, -517, 1.2, 224, -0.6},
    {0, 0, 0, 2, 1, -386, -0.4, 200, 0},
    {0, 0, 1, 2, 2, -301, 0, 129, -0.1},
    {-2, -1, 0, 2, 2, 217, -0.5, -95, 0.3},
    {-2, 0, 1, 0, 0, -158, 0, 0, 0},
    {-2, 0, 0, 2, 1, 129, 0.1, -70, 0},
    {0, 0, -1, 2, 2, 123, 0, -53, 0},
    {2, 0, 0, 0, 0, 63, 0, 0, 0},
    {0, 0, 1, 0, 1, 63, 0.1, -33, 0},
    {2, 0, -1, 2, 2, -59, 0, 26, 0},
    {0, 0, -1, 0, 1, -58, -0.1, 32, 0},
    {0, 0, 1, 2, 1, -51, 0, 27, 0},
    {-2, 0, 2, 0, 0, 48, 0, 0, 0},
    {0, 0, -2, 2, 1, 46, 0, -24, 0},
    {2, 0, 0, 2, 2, -38, 0, 16, 0},
    {0, 0, 2, 2, 2, -31, 0, 13, 0},
    {0, 0, 2, 0, 0, 29, 0, 0, 0},
    {-2, 0, 1, 2, 2, 29, 0, -12, 0},
    {0, 0, 0, 2, 0, 26, 0, 0, 0},
    {-2, 0, 0, 2, 0, -22, 0, 0, 0},
    {0, 0, -1, 2, 1, 21, 0, -10, 0},
    {0, 2, 0, 0, 0, 17, -0.1, 0, 0},
    {2, 0, -1, 0, 1, 16, 0, -8, 0},
    {-2, 2, 0, 2, 2, -16, 0.1, 7, 0},
    {0, 1, 0, 0, 1, -15, 0, 9, 0},
    {-2, 0, 1, 0, 1, -13, 0, 7, 0},
    {0, -1, 0, 0, 1, -12, 0, 6, 0},
    {0, 0, 2, -2, 0, 11, 0, 0, 0},
    {2, 0, -1, 2, 1, -10, 0, 5, 0},
    {2, 0, 1, 2, 2, -8, 0, 3, 0},
    {0, 1, 0, 2, 2, 7, 0, -3, 0},
    {-2, 1, 1, 0, 0, -7, 0, 0, 0},
    {0, -1, 0, 2, 2, -7, 0, 3, 0},
    {2, 0, 0, 2, 1, -7, 0, 3, 0},
    {2, 0, 1, 0, 0, 6, 0, 0, 0},
    {-2, 0, 2, 2, 2, 6, 0, -3, 0},
    {-2, 0, 1, 2, 1, 6, 0, -3, 0},
    {2, 0, -2, 0, 1, -6, 0, 3, 0},
    {2, 0, 0, 0, 1, -6, 0, 3, 0},
    {0, -1, 1, 0, 0, 5, 0, 0, 0},
    {-2, -1, 0, 2, 1, -5, 0, 3, 0},
    {-2, 0, 0, 0, 1, -5, 0, 3, 0},
    {0, 0, 2, 2, 1, -5, 0, 3, 0},
};

// t is in Julian centuries of TT from J2000.0. At t = 0 the result is 84381.448 arcsec, or
// 23.43929 degrees; the caller converts it.
double MeanObliquityArcsec(double t)
{
    return 84381.448 - 46.8150 * t - 0.00059 * t * t + 0.001813 * t * t * t;
}

}  // namespace

// The result has the unit of length; a length of 1 gives a pure direction. Right ascension 0 and
// declination 0 lie along +x.
Vector3 VectorFromEquatorial(const EquatorialDeg& position, double length)
{
    const double a = Radians(position.RightAscension), d = Radians(position.Declination);
    return {length * std::cos(d) * std::cos(a), length * std::cos(d) * std::sin(a), length * std::sin(d)};
}

// The vector's length cancels out, so any unit will do. A zero vector has no direction and comes
// out as 0, 0 when its components are positive zeros.
EquatorialDeg EquatorialFromVector(const Vector3& v)
{
    double ra = std::atan2(v.y, v.x) * DegreesPerRadian;
    if (ra < 0.0)
        ra += 360.0;
    // A tiny negative angle such as -1e-15 plus 360 rounds to exactly 360, which must become 0 to
    // stay in [0, 360).
    if (ra >= 360.0)
        ra -= 360.0;
    // atan2 against the equatorial distance needs no division by the length and keeps its
    // precision near the poles, where asin would lose it.
    return {ra, std::atan2(v.z, std::sqrt(v.x * v.x + v.y * v.y)) * DegreesPerRadian};
}

Vector3 Apply(const Matrix3& r, const Vector3& v)
{
    return {r.m[0][0] * v.x + r.m[0][1] * v.y + r.m[0][2] * v.z, r.m[1][0] * v.x + r.m[1][1] * v.y + r.m[1][2] * v.z,
            r.m[2][0] * v.x + r.m[2][1] * v.y + r.m[2][2] * v.z};
}

// Turns about the shared x axis, which points to the equinox, by the J2000 obliquity; the
// ecliptic's +y goes to (0, c, s).
Vector3 EquatorialFromEclipticJ2000(const Vector3& e)
{
    const double c = std::cos(Radians(J2000ObliquityDeg)), s = std::sin(Radians(J2000ObliquityDeg));
    return {e.x, e.y * c - e.z * s, e.y * s + e.z * c};
}

double MeanSiderealDeg(double jdUt)
{
    const double d = jdUt - J2000JulianDay;
    const double t = d / DaysPerJulianCentury;
    // Split so the large multiple of 360 does not eat the fraction.
    const double whole = std::floor(d);
    // A whole day adds 360.98564736629 degrees, of which the full turn can be dropped; only the
    // day's fraction needs the complete rate. For d = 1.5 the sum is 0.98565 + 180.49282 +
    // 280.46062 = 461.93909, reduced below to 101.93909.
    double theta = std::fmod(0.98564736629 * whole, 360.0) + 360.98564736629 * (d - whole) + 280.46061837
        + 0.000387933 * t * t - t * t * t / 38710000.0;
    theta = std::fmod(theta, 360.0);
    // fmod keeps the sign of its argument, so days before J2000.0 can leave a negative angle.
    if (theta < 0.0)
        theta += 360.0;
    return theta;
}

// Gathers what depends on the instant alone, so one frame can serve many bodies and observers. The
// order matters: the nutation angles are needed for the true obliquity, and both for the rotation
// and the apparent sidereal time.
DateFrame FrameOfDate(double jdUt)
{
    DateFrame f;
    f.JulianDay = jdUt;
    // Precession and nutation count in TT, so the seconds of TT - UT are added as a fraction of a
    // day; the sidereal time further down takes jdUt itself.
    const double t = (jdUt + TtMinusUtSeconds(jdUt) / SecondsPerDay - J2000JulianDay) / DaysPerJulianCentury;

    const double zeta = (2306.2181 * t + 0.30188 * t * t + 0.017998 * t * t * t) / ArcsecPerDegree;
    const double z = (2306.2181 * t + 1.09468 * t * t + 0.018203 * t * t * t) / ArcsecPerDegree;
    const double theta = (2004.3109 * t - 0.42665 * t * t - 0.041833 * t * t * t) / ArcsecPerDegree;
    // Carries J2000 axes to the mean equator and equinox of date: first about z by -zeta, then
    // about y by theta, last about z by -z. At t = 0 all three angles vanish and this is the
    // identity.
    const Matrix3 precession = Multiply(RotZ(-Radians(z)), Multiply(RotY(Radians(theta)), RotZ(-Radians(zeta))));

    // The five arguments are in degrees and grow by many turns a century; they are reduced only
    // once combined, inside the loop.
    const double d = 297.85036 + 445267.111480 * t - 0.0019142 * t * t + t * t * t / 189474.0;
    const double m = 357.52772 + 35999.050340 * t - 0.0001603 * t * t - t * t * t / 300000.0;
    const double mp = 134.96298 + 477198.867398 * t + 0.0086972 * t * t + t * t * t / 56250.0;
    const double fa = 93.27191 + 483202.017538 * t - 0.0036825 * t * t + t * t * t / 327270.0;
    const double om = 125.04452 - 1934.136261 * t + 0.0020708 * t * t + t * t * t / 450000.0;
    double psi = 0.0, eps = 0.0;  // 0.0001 arcsec
    for (const NutationTerm& n : NutationTerms) {
        const double arg = Radians(std::fmod(n.d * d + n.m * m + n.mp * mp + n.f * fa + n.om * om, 360.0));
        // Longitude takes the sine and obliquity the cosine of the same argument, each amplitude
        // first moved to the date by its rate.
        psi += (n.psi + n.psiRate * t) * std::sin(arg);
        eps += (n.eps + n.epsRate * t) * std::cos(arg);
    }
    f.NutationLongitudeDeg = psi / 1e4 / ArcsecPerDegree;
    f.NutationObliquityDeg = eps / 1e4 / ArcsecPerDegree;
    const double meanObliquity = MeanObliquityArcsec(t) / ArcsecPerDegree;
    f.TrueObliquityDeg = meanObliquity + f.NutationObliquityDeg;
    // Tilts from the mean equator to the ecliptic, shifts the equinox along it by the nutation in
    // longitude, then tilts back by the true obliquity. Using the mean obliquity both times would
    // lose the nutation in obliquity.
    const Matrix3 nutation = Multiply(RotX(-Radians(f.TrueObliquityDeg)),
                                      Multiply(RotZ(-Radians(f.NutationLongitudeDeg)), RotX(Radians(meanObliquity))));
    // Precession acts first, because the nutation matrix expects axes of the mean equator of date.
    f.Rotation = Multiply(nutation, precession);

    // The Sun's true longitude (low precision); the Earth moves 90 degrees
    // behind it, in the ecliptic.
    const double l0 = 280.46646 + 36000.76983 * t;
    const double ms = Radians(357.52911 + 35999.05029 * t);
    const double sun = Radians(l0 + (1.914602 - 0.004817 * t) * std::sin(ms) + 0.019993 * std::sin(2 * ms)
                               + 0.000289 * std::sin(3 * ms));
    // The velocity is a fraction of the speed of light, about 0.0000994 long. With the Sun at
    // longitude 0 it is (0, -AberrationRad, 0), towards longitude 270.
    f.EarthVelocityJ2000 =
        EquatorialFromEclipticJ2000({AberrationRad * std::sin(sun), -AberrationRad * std::cos(sun), 0.0});

    // Nutation moves the equinox along the ecliptic; the cosine takes the part along the equator,
    // which turns mean sidereal time into apparent.
    double gast = MeanSiderealDeg(jdUt) + f.NutationLongitudeDeg * std::cos(Radians(f.TrueObliquityDeg));
    // The correction can push a value near 0 slightly negative: -0.003 becomes 359.997.
    gast = std::fmod(gast + 360.0, 360.0);
    f.ApparentSiderealDeg = gast;
    return f;
}

// Aberration comes before the rotation because the Earth's velocity is held in J2000 axes. The
// length is kept, so a position in km stays in km.
Vector3 DateFrame::ToDate(const Vector3& j2000, bool withAberration) const
{
    Vector3 v = j2000;
    if (withAberration) {
        const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // A zero vector has no direction to shift, and dividing by its length would give NaN.
        if (length > 0.0) {
            // First order in v/c; the second-order part is below 0.001 arcsec.
            Vector3 u = {v.x / length + EarthVelocityJ2000.x, v.y / length + EarthVelocityJ2000.y,
                         v.z / length + EarthVelocityJ2000.z};
            const double n = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
            v = {u.x / n * length, u.y / n * length, u.z / n * length};
        }
    }
    return Apply(Rotation, v);
}

EquatorialDeg DateFrame::ToDate(const EquatorialDeg& j2000, bool withAberration) const
{
    return EquatorialFromVector(ToDate(VectorFromEquatorial(j2000, 1.0), withAberration));
}

// Takes a position of date, as ToDate gives it, and a longitude positive to the east. Azimuth runs
// from north through east: on the equator of the sky at an hour angle of -90 degrees, y = 1 and x
// = 0 give 90. Neither refraction nor parallax is applied.
HorizontalDeg HorizontalOfDate(const EquatorialDeg& p, const DateFrame& frame, double latitude, double longitude)
{
    const double h = Radians(frame.ApparentSiderealDeg + longitude - p.RightAscension);
    const double d = Radians(p.Declination), phi = Radians(latitude);
    const double sinAlt = std::sin(phi) * std::sin(d) + std::cos(phi) * std::cos(d) * std::cos(h);
    const double y = -std::cos(d) * std::sin(h);
    const double x = std::sin(d) * std::cos(phi) - std::cos(d) * std::sin(phi) * std::cos(h);
    double az = std::atan2(y, x) * DegreesPerRadian;
    if (az < 0.0)
        az += 360.0;
    if (az >= 360.0)
        az -= 360.0;
    // Into asin's domain against rounding; a not-a-number stays one.
    const double clamped = sinAlt > 1.0 ? 1.0 : sinAlt < -1.0 ? -1.0 : sinAlt;
    return {az, std::asin(clamped) * DegreesPerRadian};
}

// The observer's place in the same axes ToDate turns into, so it can be subtracted from a body's
// geocentric vector of date in km.
Vector3 ObserverOfDateKm(const DateFrame& frame, double latitude, double longitude)
{
    const StationCylinderKm station = StationCylinder(latitude);
    const double rxy = station.FromAxisKm;
    const double rz = station.AboveEquatorKm;
    // Local sidereal time is the angle from the equinox to the observer's meridian. It may pass
    // 360 degrees, which sine and cosine don't mind.
    const double last = Radians(frame.ApparentSiderealDeg + longitude);
    return {rxy * std::cos(last), rxy * std::sin(last), rz};
}
