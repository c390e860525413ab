// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mutual Moon windows of the home station and one DX station: the periods in
// which the Moon stands at or above each station's minimum elevation (and,
// when asked, at least a given angle from the Sun), with the figures an
// operator schedules by. Pure computation on PlannerMoon: safe on any thread.

#include <cstdint>
#include <string>
#include <vector>

#include "planner/horizon_mask.h"
#include "planner/window_search.h"

struct PlanStation {
    std::string Callsign;
    std::string Grid;
    double Latitude;  // degrees, north positive
    double Longitude;  // degrees, east positive
    HorizonMask Mask = {};  // none: the minimum elevation alone
};

struct PlanConditions {
    std::int64_t Start;  // seconds since 1970 UTC
    std::int64_t End;  // inclusive; later than Start
    double HomeMinElevation;  // degrees
    double DxMinElevation;  // degrees
    bool SunLimit;  // the Sun condition applies
    double MinSunSeparation;  // degrees, seen from the home station
    double FrequencyMHz;  // home operating frequency, for the Doppler
    bool DegradationLimit = false;  // the degradation condition applies
    double MaxDegradationDb = 0.0;  // dB, the home degradation may reach -MaxDegradationDb
};

// Values of a figure at Start, Start + StepS, ... (no values: unknown).
struct SampledCurve {
    std::int64_t Start = 0;
    std::int64_t StepS = 600;
    std::vector<double> Values;

    // Linear between samples; NaN outside them or without any.
    double At(std::int64_t t) const;
    // Lowest value over [from, to]: the samples inside and both ends.
    double LowestIn(std::int64_t from, std::int64_t to) const;
    // Bound on |d value / dt| per second between the samples.
    double RateBound() const;
};

// What every DX station of a plan shares: the home station's usable spans
// (Moon clear of the minimum elevation and the profile, Sun and degradation
// conditions met) and its degradation over the period.
struct HomeTrack {
    PlanStation Home;
    PlanConditions Conditions;
    std::vector<TimeSpan> Usable;
    // When the first usable span is already open at Conditions.Start: the
    // second it really opened, searched backwards (at most
    // TrueStartLookBackS); Conditions.Start when it is not open or the
    // search found no start.
    std::int64_t UsableSince;
    // dB, filled by the caller (see degradation_curve.h). The figure comes
    // from the Moon's geocentric place and the frequency, not from the
    // observer: the panels show the same value for both stations, and one
    // curve serves the home and every DX station.
    SampledCurve Degradation;
};

// How far back a window already open when the period starts is followed to
// find where it opened: past the longest the Moon stays up (it can stay
// circumpolar for about half of its 27.3-day month).
constexpr std::int64_t TrueStartLookBackS = 16 * 86400;

struct MutualWindow {
    TimeSpan Span;
    double MaxElevationHome;  // degrees over the window
    double MaxElevationDx;  // degrees over the window
    double WorstDegradationHome;  // dB, lowest over the window; NaN when unknown
    double Polarisation;  // degrees (-90, 90], spatial offset at mid-window
    double MutualDoppler;  // Hz at the window's start
    double SunSeparation;  // degrees at mid-window, home station
    double WorstDegradationDx;  // dB, lowest over the window of the DX panel's figure
    // Where the window really opens: Span.Start, or for a window already
    // open at the period's start the second it opened before it (Span.Start
    // when not found within TrueStartLookBackS). A later plan that sees the
    // window cut at its own start finds the same second.
    std::int64_t TrueStart;
};

HomeTrack TrackHome(const PlanStation& home, const PlanConditions& conditions, SampledCurve degradation = {});

// The windows of one DX station, sorted by start: the Moon clear of the DX
// minimum elevation and the DX profile within the home's usable spans. With
// the home station as the DX and the home minimum as the DX minimum, the
// windows of the home station's own echoes.
std::vector<MutualWindow> FindMutualWindows(const HomeTrack& home, const PlanStation& dx);

// Spans of [from, to] in which the Moon stands at or above minElevation at
// the station.
std::vector<TimeSpan> MoonAboveSpans(double latitude, double longitude, double minElevation, std::int64_t from,
                                     std::int64_t to);

// Difference of two parallactic angles reduced to (-90, 90]: linear
// polarisation looks the same turned by 180 degrees.
double PolarisationOffset(double parallacticHome, double parallacticDx);

// Highest Moon elevation at the station over [from, to] (seconds).
double HighestElevation(double latitude, double longitude, std::int64_t from, std::int64_t to);
