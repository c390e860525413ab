// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Moon as the planner sees it, for one observer at one UTC second. Every
// figure the planner finds windows with, draws or lists comes from PlannerMoon
// and nowhere else, so another lunar theory is one change here.
//
// Thread-safe: it reaches neither libnova nor any cache, so the worker
// threads may call it while the main loop runs. Its one piece of state is the
// lunar theory it uses, chosen on the GUI thread (UsePlannerMoonTrack).

#include <cstdint>
#include <memory>

class LunarTrack;

struct MoonSample {
    double Azimuth;  // degrees [0, 360) from north through east
    double Elevation;  // degrees, topocentric, no refraction
    double ParallacticAngle;  // degrees, -180...180
    double Doppler;  // Hz of the observer's own echo; 0 below the horizon
};

// What a caller needs: the position alone is half the work (one evaluation
// of the lunar theory instead of the two the Doppler takes).
enum class MoonFigures { Position, All };

// utcSeconds: seconds since 1970-01-01 00:00 UTC, any time whose year fits a
// struct tm (outside that, every figure is NaN). latitude, longitude in
// degrees (north, east positive); frequencyMHz the home station's operating
// frequency. The same numbers the panels show: ComputeSource's Moon path
// copies these four from MoonPosition unchanged (with the precise Moon, the
// panels' figures within the track's interpolation, 4 m and 0.4 mm/s of the
// series). With MoonFigures::Position
// only Azimuth and Elevation are filled (bit for bit the same), the other two
// are NaN.
MoonSample PlannerMoon(std::int64_t utcSeconds, double latitude, double longitude, double frequencyMHz,
                       MoonFigures figures = MoonFigures::All);

// The precise Moon's geocentric track (astro/precise_moon.h) PlannerMoon and
// SunSeparation take the Moon from; none, the default, is the program's own
// theory. Set on the GUI thread before a search is started, with a track that
// covers the instants the search asks for; an instant it does not cover takes
// the program's own theory. A search already running sees a new track from
// its next instant on.
void UsePlannerMoonTrack(std::shared_ptr<const LunarTrack> track);
std::shared_ptr<const LunarTrack> PlannerMoonTrack();

// How PlannerMoon breaks a second into a calendar date: by day arithmetic
// (the default), or through the C library's gmtime_r, which takes glibc's
// one time-zone lock on every call, so that many workers queue on it. The
// second is kept so that the benchmark can run it side by side.
enum class PlannerCalendar { Arithmetic, CLibrary };
void UsePlannerCalendar(PlannerCalendar calendar);

// The Julian day (UT) of utcSeconds, seconds since 1970-01-01 00:00 UTC.
double PlanJulianDay(std::int64_t utcSeconds);

// Angle in degrees [0, 180] between the Moon and the Sun in the sky of the
// observer at utcSeconds (topocentric Moon, the program's own Sun).
double SunSeparation(std::int64_t utcSeconds, double latitude, double longitude);

// Bounds on how fast those figures can change, in degrees per second, with
// a margin; the window search never steps over a change it could miss.
// Elevation: the sky turns 15.04 degrees an hour, slowed by the cosine of
// the latitude, plus the Moon's own motion in declination and its parallax.
double ElevationRateBound(double latitude);
// Separation: the Moon moves at most about 0.7 degrees an hour against the
// Sun, parallax included.
double SunSeparationRateBound();
