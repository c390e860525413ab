// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Moon from libnova's full ELP 2000-82B lunar theory, for the precise
// mode: the series at TT (astro/delta_t.h), precessed and nutated to the date
// by the frame every J2000 position goes through (astro/frame.h; no
// aberration, the Moon moves with the Earth), seen from the same station as
// the program's own theory (its ellipsoid, 200 m up), with the echo Doppler
// from the instantaneous rate of the topocentric range.
//
// The series costs milliseconds, so it is evaluated only at nodes one TT day
// apart, shared by every observer and instant, and interpolated by the
// degree-9 polynomial through the ten nodes around the instant (value and
// derivative). Measured against the series itself over 2000-2047, the
// interpolation stays within 30 m of position and 1.5 mm/s of velocity
// (0.1 Hz of echo Doppler at 10368 MHz); see tests/astro/test_precise_moon.cpp.
//
// Units: Julian days UT (UT1 = UTC), degrees, km, km/s, MHz, Hz. Every
// routine is a pure function of its arguments: a node store only remembers
// values that are the same whenever they are computed.

#include <vector>

#include "astro/frame.h"

// The geocentric Moon at one instant, in the true equator and equinox of date.
struct LunarGeocentric {
    double JulianDay;  // UT
    Vector3 PositionKm;
    Vector3 VelocityKmPerS;
    double ApparentSiderealDeg;  // Greenwich, [0, 360)
};

// Remembers the series at its nodes (by node number) and the last geocentric
// Moon asked for. Owned by the caller; a fixed size.
class LunarSeriesNodes {
public:
    static constexpr double NodeSpacingDays = 1.0;  // TT
    static constexpr int NodesPerInstant = 10;
    // The planner's 60 days ahead and the main loop's instant at once.
    static constexpr int Slots = 128;

    // The series (nova::LunarSeriesJ2000Km) at TT Julian day
    // index * NodeSpacingDays: mean equator and equinox of J2000, km.
    Vector3 Node(long long index);

    bool FindGeocentric(double jdUt, LunarGeocentric* moon) const;
    void KeepGeocentric(const LunarGeocentric& moon);
    void Clear();

    // How many times the series ran (for the tests and benchmarks).
    long long SeriesEvaluations() const { return Evaluations; }

private:
    struct Slot {
        bool Used;
        long long Index;
        Vector3 Position;
    };
    Slot Nodes[Slots] = {};
    bool HaveLast = false;
    LunarGeocentric Last = {};
    long long Evaluations = 0;
};

// The geocentric Moon at a Julian day UT. A null store evaluates the nodes
// afresh (ten series runs); with a store the result is the same. A day
// that is not a number or lies beyond 1e8 gives not-a-number figures.
LunarGeocentric PreciseGeocentricMoon(double jdUt, LunarSeriesNodes* nodes);

// The geocentric Moon over a span of time, for the planner's many instants
// and its worker threads: sampled when built (through the store, on the
// builder's thread) every SampleStepDays, then interpolated by the cubic
// through two samples' positions and velocities; At() reaches no libnova and
// changes nothing. Against the series itself it stays within 10 m and
// 1 mm/s (tests/astro/test_precise_moon.cpp measures it).
class LunarTrack {
public:
    static constexpr double SampleStepDays = 0.125;  // 3 hours

    LunarTrack() = default;  // covers nothing
    LunarTrack(double jdFromUt, double jdToUt, LunarSeriesNodes* nodes);
    double FirstJulianDay() const { return First; }
    double LastJulianDay() const { return First + SampleStepDays * (Samples.empty() ? -1.0 : Samples.size() - 1.0); }
    bool Covers(double jdUt) const;
    // An instant the track does not cover gives not-a-number figures.
    LunarGeocentric At(double jdUt) const;

private:
    struct Sample {
        Vector3 PositionKm, VelocityKmPerS;  // mean equator and equinox of J2000
        Matrix3 Rotation;  // to the date
        double EquinoxEquationDeg;  // apparent minus mean sidereal angle
    };
    double First = 0.0;  // Julian day UT of the first sample
    std::vector<Sample> Samples;
};

// The Moon seen by one observer.
struct PreciseMoonPlace {
    double Azimuth;  // degrees [0, 360) from north through east, topocentric
    double Elevation;  // degrees, topocentric, no refraction
    double RightAscension;  // degrees [0, 360), geocentric, of date
    double Declination;  // degrees, geocentric, of date
    double DistanceKm;  // geocentric
    double RangeKm;  // topocentric
    double RangeRateKmPerS;  // d(range)/dt, positive while the Moon recedes
    double ParallacticAngle;  // degrees, -180...180
    double Doppler;  // Hz, -2 f rangeRate / c; 0 below the horizon
    bool AboveHorizon;  // Elevation >= 0
    double SubLatitude;  // degrees: where the Moon stands in the zenith
    double SubLongitude;  // degrees (-180, 180]
};

// latitude (geodetic) and longitude (east-positive) in degrees, the
// operating frequency in MHz.
PreciseMoonPlace PreciseMoonSeenFrom(const LunarGeocentric& moon, double latitude, double longitude,
                                     double frequencyMHz);
