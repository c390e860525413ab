// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <ctime>

// Low-precision Sun for one observer; all degrees.
struct SunPlace {
    double Azimuth;  // [0, 360) from north through east
    double Elevation;  // geometric, no refraction
    double RightAscension;  // [0, 360)
    double Declination;
};

SunPlace SunPosition(const struct tm* utc, double latitude, double longitude);

// The Sun's mean elements and the mean obliquity for day number d (days from
// 2000 Jan 0.0 UT, see astro/locator.h's DayNumber; any finite d): what the
// low-precision Sun and Moon both start from. Degrees but for Eccentricity.
struct SunElements {
    double MeanAnomaly;  // [0, 360) for dates after about 7800 BC
    double Perihelion;  // argument of perihelion, not reduced
    double Eccentricity;
    double MeanLongitude;  // MeanAnomaly + Perihelion, [0, 360)
    double Obliquity;  // of the ecliptic
};
SunElements SunMeanElements(double d);
