// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Trigonometry in degrees, shared by astro/'s .cpp files (not by its headers,
// so callers' own names stay free). Every value is exactly what the
// radian call gives for x / DegreesPerRadian, so moving a routine onto these
// leaves its figures bit for bit.

#include <cmath>

constexpr double DegreesPerRadian = 57.29577951307855;

// Degrees to radians and back; any finite input, no range reduction.
inline double Radians(double degrees)
{
    return degrees / DegreesPerRadian;
}
inline double Degrees(double radians)
{
    return radians * DegreesPerRadian;
}

// Angles in degrees in; the inverse functions return degrees
// (AsinD/AtanD in [-90, 90], Atan2D in [-180, 180]); NaN as std:: gives it.
inline double SinD(double degrees)
{
    return std::sin(degrees / DegreesPerRadian);
}
inline double CosD(double degrees)
{
    return std::cos(degrees / DegreesPerRadian);
}
inline double TanD(double degrees)
{
    return std::tan(degrees / DegreesPerRadian);
}
inline double AsinD(double x)
{
    return std::asin(x) * DegreesPerRadian;
}
inline double AtanD(double x)
{
    return std::atan(x) * DegreesPerRadian;
}
inline double Atan2D(double y, double x)
{
    return std::atan2(y, x) * DegreesPerRadian;
}
