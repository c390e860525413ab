// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures of the Moon Data window for the home station: echo delay,
// absolute path loss, declination, illumination, age, Sun separation and
// libration spread. Pure functions of their arguments.
//
// Units: km, km/s, seconds, degrees, MHz, Hz, dB. Times are UTC; the frame of
// every vector is the Moon theory's equator and equinox of date.

#include <ctime>

class EphemerisCache;

// The Moon's radar cross-section: 0.065 of its disk (R = 1737.4 km), about
// 6.16e11 m^2, the value EME path budgets use.
constexpr double MoonRadiusKm = 1737.4;
constexpr double MoonReflectivity = 0.065;
// The Moon turns once per sidereal month; its rotation axis is tilted
// 1.5427 degrees from the ecliptic pole, on the side away from its orbit's
// pole (Cassini's laws), so its equator's descending node is the orbit's
// ascending node.
constexpr double MoonRotationDegPerDay = 13.17635815;
constexpr double MoonEquatorInclinationDeg = 1.5427;

struct MoonMotion {
    double PositionKm[3];  // geocentric
    double VelocityKmPerS[3];  // geocentric
    double GreenwichSiderealDeg;  // [0, 360)
    double LunarPole[3];  // unit vector of the Moon's rotation axis
};

// The Moon as the panels' default theory has it at utc: the same two fixes
// 100 s apart that give the echo Doppler.
MoonMotion DefaultMoonMotion(const struct tm* utc);

// The Moon the panels use: the default theory, or the full series when the
// cache is set to the precise Moon. A null cache is the default theory.
MoonMotion PanelMoonMotion(const struct tm* utc, EphemerisCache* cache);

// The Moon seen by one observer (geodetic latitude, east longitude, degrees)
// standing 200 m above the same ellipsoid as the panels' station.
struct MoonSight {
    double RangeKm;  // topocentric distance
    double Direction[3];  // unit vector observer -> Moon
    double LibrationRateRadPerS;  // the Moon's apparent rotation across the line of sight
};
MoonSight MoonSeenFrom(const MoonMotion& moon, double latitude, double longitude);

// Round-trip time of the echo: 2 d / c.
double EchoDelaySeconds(double rangeKm);

// Absolute two-way EME path loss between isotropic antennas, from the radar
// equation: L = 10 log10((4 pi)^3 d^4 / (sigma lambda^2)) with
// sigma = 0.065 pi R^2. About 252 dB at 144 MHz at the mean distance.
double EmePathLossDb(double rangeKm, double frequencyMHz);

// Limb-to-limb Doppler spread of the echo: a point at the limb moves at
// omega R along the line of sight, its echo is shifted 2 v f / c, and the
// two limbs move opposite ways, so B = 4 omega R f / c.
double LibrationSpreadHz(double librationRateRadPerS, double frequencyMHz);

// Days since the last new Moon before utc, [0, 29.6): the instant the Moon's
// and the Sun's apparent geocentric ecliptic longitudes are equal, as the
// almanacs give it, from libnova's full lunar and solar series (found from
// the panels' own theories' conjunction, minutes off, in a few steps). Within
// a few seconds of the almanacs' new Moons.
double MoonAgeDays(const struct tm* utc);

struct MoonData {
    double EchoDelayS;
    double PathLossDb;
    double DeclinationDeg;  // geocentric, as the Sources table shows it
    double IlluminationPercent;  // as the Sources table's phase, 0...100
    double AgeDays;
    double SunSeparationDeg;  // Moon-Sun angle at the station, 0...180
    double LibrationSpreadHz;
    double RangeKm;
    double LibrationRateRadPerS;
};

// Every figure for the home station at utc and its operating frequency. The
// declination and illumination come from ComputeSource with the cache, so
// they are the figures the panels and the Sources table show; the range and
// the libration from PanelMoonMotion. The age is MoonAgeDays, whichever
// theory the panels use.
MoonData ComputeMoonData(const struct tm* utc, double latitude, double longitude, double frequencyMHz,
                         EphemerisCache* cache);
