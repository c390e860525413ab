// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Physical and calendar constants shared by the theories, each once, with
// its unit in its name. Angles and their trigonometry are in astro/angles.h,
// the Earth's shape in astro/observer.h.

constexpr double Pi = 3.14159265358979323846;
constexpr double ArcsecPerDegree = 3600.0;

constexpr double SecondsPerDay = 86400.0;
constexpr double DaysPerJulianYear = 365.25;
constexpr double DaysPerJulianCentury = 36525.0;
// Julian days (UT or TT as the caller counts) of J2000.0 and of 1970-01-01.
constexpr double J2000JulianDay = 2451545.0;
constexpr double UnixEpochJulianDay = 2440587.5;

constexpr double LightSpeedKmPerS = 299792.458;
constexpr double LightSpeedMPerS = LightSpeedKmPerS * 1000.0;
// The Earth's spin relative to the stars (IERS), radians per SI second.
constexpr double EarthRotationRadPerS = 7.292115852756013e-5;
