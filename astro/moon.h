// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <ctime>

// One evaluation of the program's own lunar theory.
struct MoonFix {
    double RightAscension;  // degrees [0, 360), geocentric
    double Declination;  // degrees, geocentric
    double TopoRightAscension;  // degrees
    double TopoDeclination;  // degrees
    double SiderealTime;  // hours [0, 24), local
    double HourAngle;  // degrees, -180...180, topocentric
    double Azimuth;  // degrees [0, 360) from north through east
    double Elevation;  // degrees, topocentric, no refraction
    double Distance;  // km, geocentric
};

// The unit of the Moon's Distance fields (here and in astro/sources.h's
// SourceEntry): a Moon at 384400 km reads 0.0025627.
constexpr double MoonDistanceUnitKm = 150000000.0;

struct MoonPlace {
    double Azimuth;  // degrees
    double Elevation;  // degrees
    double RightAscension;  // degrees, geocentric
    double Declination;  // degrees, geocentric
    double Distance;  // in MoonDistanceUnitKm
    double ParallacticAngle;  // degrees, -180...180
    double Doppler;  // Hz, 0 below the horizon
    bool AboveHorizon;  // Elevation >= 0
};

// ut may be negative (the earlier of MoonPosition's two fixes near 00:00 UT).
MoonFix MoonEphemeris(int year, int month, int day, double ut, double longitude, double latitude);

// frequencyMHz is the home station's operating frequency.
MoonPlace MoonPosition(const struct tm* utc, double latitude, double longitude, double frequencyMHz);
