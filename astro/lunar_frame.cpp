/*
 * Turns one instant into the rotation from J2000 axes to those of the date and into the Greenwich
 * sidereal angle. The TT day drives the precession angles and the nutation series; each becomes a
 * product of axis rotations, and the two are then joined. The UT day drives only the Earth's
 * turning. The nutation in longitude enters both the matrix and the sidereal angle, so the two
 * results refer to the same true equinox.
 */
#include "astro/lunar_frame.h"

#include <cmath>

namespace {

constexpr double DegreesPerRadian = 57.29577951307855;
constexpr double ArcsecPerDegree = 3600.0;
constexpr double J2000JulianDay = 2451545.0;
constexpr double DaysPerCentury = 36525.0;

double Rad(double deg) { return deg / DegreesPerRadian; }

struct Matrix {
    double m[3][3];
};

// On a column vector b acts first, so the chained calls below read from right to left.
Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return r;
}

// Rotations of the axes (not of the vector) by a radians.
Matrix AxesX(double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return {{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
}
Matrix AxesY(double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}};
}
Matrix AxesZ(double a)
{
    // A positive angle turns the axes from x towards y: at 90 degrees the vector (0, 1, 0) comes
    // out as (1, 0, 0).
    const double c = std::cos(a), s = std::sin(a);
    return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}

// IAU 1980 nutation: multiples of D, M, M', F, Omega; longitude (sine) and
// obliquity (cosine) coefficients in 0.0001 arcsec with their rates per
// Julian century. The terms left out stay below 0.03 arcsec together.
struct NutationTerm {
    signed char d, m, mp, f, om;
    double psi, psiRate, eps, epsRate;
};

// The first row, the node term, is the largest: -17.1996 arcsec in longitude and 9.2025 arcsec in
// obliquity at J2000.
const NutationTerm NutationTerms[] = {
    {0, 0, 0, 0, 1, -171996, -174.2, 92025, 8.9},  {-2, 0, 0, 2, 2, -13187, -1.6, 5736, -3.1},
    {0, 0, 0, 2, 2, -2274, -0.2, 977, -0.5},       {0, 0, 0, 0, 2, 2062, 0.2, -895, 0.5},
    {0, 1, 0, 0, 0, 1426, -3.4, 54, -0.1},         {0, 0, 1, 0, 0, 712, 0.1, -7, 0},
    {-2, 1, 0, 2, 2, -517, 1.2, 224, -0.6},        {0, 0, 0, 2, 1, -386, -0.4, 200, 0},
    {0, 0, 1, 2, 2, -301, 0, 129, -0.1},           {-2, -1, 0, 2, 2, 217, -0.5, -95, 0.3},
    {-2, 0, 1, 0, 0, -158, 0, 0, 0},               {-2, 0, 0, 2, 1, 129, 0.1, -70, 0},
    {0, 0, -1, 2, 2, 123, 0, -53, 0},              {2, 0, 0, 0, 0, 63, 0, 0, 0},
    {0, 0, 1, 0, 1, 63, 0.1, -33, 0},              {2, 0, -1, 2, 2, -59, 0, 26, 0},
    {0, 0, -1, 0, 1, -58, -0.1, 32, 0},            {0, 0, 1, 2, 1, -51, 0, 27, 0},
    {-2, 0, 2, 0, 0, 48, 0, 0, 0},                 {0, 0, -2, 2, 1, 46, 0, -24, 0},
    {2, 0, 0, 2, 2, -38, 0, 16, 0},                {0, 0, 2, 2, 2, -31, 0, 13, 0},
    {0, 0, 2, 0, 0, 29, 0, 0, 0},                  {-2, 0, 1, 2, 2, 29, 0, -12, 0},
    {0, 0, 0, 2, 0, 26, 0, 0, 0},                  {-2, 0, 0, 2, 0, -22, 0, 0, 0},
    {0, 0, -1, 2, 1, 21, 0, -10, 0},               {0, 2, 0, 0, 0, 17, -0.1, 0, 0},
    {2, 0, -1, 0, 1, 16, 0, -8, 0},                {-2, 2, 0, 2, 2, -16, 0.1, 7, 0},
    {0, 1, 0, 0, 1, -15, 0, 9, 0},                 {-2, 0, 1, 0, 1, -13, 0, 7, 0},
    {0, -1, 0, 0, 1, -12, 0, 6, 0},                {0, 0, 2, -2, 0, 11, 0, 0, 0},
    {2, 0, -1, 2, 1, -10, 0, 5, 0},                {2, 0, 1, 2, 2, -8, 0, 3, 0},
    {0, 1, 0, 2, 2, 7, 0, -3, 0},                  {-2, 1, 1, 0, 0, -7, 0, 0, 0},
    {0, -1, 0, 2, 2, -7, 0, 3, 0},                 {2, 0, 0, 2, 1, -7, 0, 3, 0},
    {2, 0, 1, 0, 0, 6, 0, 0, 0},                   {-2, 0, 2, 2, 2, 6, 0, -3, 0},
    {-2, 0, 1, 2, 1, 6, 0, -3, 0},                 {2, 0, -2, 0, 1, -6, 0, 3, 0},
    {2, 0, 0, 0, 1, -6, 0, 3, 0},                  {0, -1, 1, 0, 0, 5, 0, 0, 0},
    {-2, -1, 0, 2, 1, -5, 0, 3, 0},                {-2, 0, 0, 0, 1, -5, 0, 3, 0},
    {0, 0, 2, 2, 1, -5, 0, 3, 0},
};

double MeanSiderealDeg(double jdUt)
{
    const double d = jdUt - J2000JulianDay;
    const double t = d / DaysPerCentury;
    // The whole days' share first, so the large multiple of 360 keeps the fraction.
    const double whole = std::floor(d);
    // The daily rate is one full turn plus 0.98564736629 degrees, so whole days need only the
    // small part. For d = 1.5 the sum is 0.98565 + 180.49282 + 280.46062 = 461.93909, returned as
    // 101.93909.
    const double theta = std::fmod(0.98564736629 * whole, 360.0) + 360.98564736629 * (d - whole) + 280.46061837
                         + 0.000387933 * t * t - t * t * t / 38710000.0;
    // fmod keeps the sign of its argument, so a negative angle needs the added turn and the second
    // reduction: -10 becomes 350.
    return std::fmod(std::fmod(theta, 360.0) + 360.0, 360.0);
}

}  // namespace

LunarFrame LunarFrameOfDate(double jdUt, double jdTt)
{
    const double t = (jdTt - J2000JulianDay) / DaysPerCentury;

    const double zeta = (2306.2181 * t + 0.30188 * t * t + 0.017998 * t * t * t) / ArcsecPerDegree;
    const double z = (2306.2181 * t + 1.09468 * t * t + 0.018203 * t * t * t) / ArcsecPerDegree;
    const double theta = (2004.3109 * t - 0.42665 * t * t - 0.041833 * t * t * t) / ArcsecPerDegree;
    // All three angles vanish at J2000, which leaves the identity.
    const Matrix precession = Multiply(AxesZ(-Rad(z)), Multiply(AxesY(Rad(theta)), AxesZ(-Rad(zeta))));

    const double d = 297.85036 + 445267.111480 * t - 0.0019142 * t * t + t * t * t / 189474.0;
    const double m = 357.52772 + 35999.050340 * t - 0.0001603 * t * t - t * t * t / 300000.0;
    const double mp = 134.96298 + 477198.867398 * t + 0.0086972 * t * t + t * t * t / 56250.0;
    const double f = 93.27191 + 483202.017538 * t - 0.0036825 * t * t + t * t * t / 327270.0;
    const double om = 125.04452 - 1934.136261 * t + 0.0020708 * t * t + t * t * t / 450000.0;
    double psi = 0.0, eps = 0.0;  // 0.0001 arcsec
    for (const NutationTerm& n : NutationTerms) {
        // The multiples pair with the arguments in the table's column order. The remainder may be
        // negative, as -159.06786 for the second term at J2000, which sine and cosine take equally
        // well.
        const double arg = Rad(std::fmod(n.d * d + n.m * m + n.mp * mp + n.f * f + n.om * om, 360.0));
        psi += (n.psi + n.psiRate * t) * std::sin(arg);
        eps += (n.eps + n.epsRate * t) * std::cos(arg);
    }
    const double nutLongitude = psi / 1e4 / ArcsecPerDegree;
    const double meanObliquity = (84381.448 - 46.8150 * t - 0.00059 * t * t + 0.001813 * t * t * t) / ArcsecPerDegree;
    const double trueObliquity = meanObliquity + eps / 1e4 / ArcsecPerDegree;
    // From the right: into the ecliptic by the mean obliquity, along it by the nutation in
    // longitude, back to the equator by the true obliquity. Using one obliquity for both tilts
    // would lose the nutation in obliquity.
    const Matrix nutation =
        Multiply(AxesX(-Rad(trueObliquity)), Multiply(AxesZ(-Rad(nutLongitude)), AxesX(Rad(meanObliquity))));

    LunarFrame frame;
    // Precession must act first, because the nutation starts from the mean equator of date.
    const Matrix r = Multiply(nutation, precession);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            frame.Rotation[i][j] = r.m[i][j];
    const double gast = MeanSiderealDeg(jdUt) + nutLongitude * std::cos(Rad(trueObliquity));
    // The correction is only thousandths of a degree, so one added turn covers a sum just below
    // zero.
    frame.ApparentSiderealDeg = std::fmod(gast + 360.0, 360.0);
    return frame;
}
