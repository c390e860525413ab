// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where on the rotator's own azimuth scale a true azimuth is sent. Pure: a
// function of the source's foreseen track, the range and what was sent last.
//
// True azimuths run from north through east in [0, 360). The rotator's scale
// has its zero at the true azimuth `Offset` and covers [Min, Max], which may
// span more than a turn (an overlap: some directions have two scale values).

#include <vector>

struct ControlSettings;

struct AzimuthRange {
    double Min = 0;
    double Max = 360;
    double Offset = 0;
};
AzimuthRange RangeOf(const ControlSettings& settings);

// One sample of the source's track, true azimuth and elevation in degrees.
struct TrackPoint {
    double SecondsAhead = 0;
    double Azimuth = 0;
    double Elevation = 0;
};
using Track = std::vector<TrackPoint>;

// A true azimuth on the rotator's scale, reduced to [0, 360), and back to a
// true azimuth in [0, 360).
double ScaleAzimuth(double trueAzimuthDeg, const AzimuthRange& range);
double TrueAzimuth(double scaleAzimuthDeg, const AzimuthRange& range);

// Every scale value of a true azimuth inside the range, ascending; empty only
// for a range narrower than a turn or a value that is not finite.
std::vector<double> ScaleValues(double trueAzimuthDeg, const AzimuthRange& range);

// The scale value to begin a pass on. The pass is the stretch of `track` from
// its first sample at or above minElevationDeg to the first one below it
// again, followed the short way from sample to sample. Of the wraps that keep
// the whole pass inside the range, the one whose start lies nearest `fromDeg`
// (where the rotator stands); when none does, the one that stays inside
// longest. Without a pass in the track, the value of startAzimuthDeg nearest
// fromDeg.
double PassStart(double startAzimuthDeg, const Track& track, double minElevationDeg, const AzimuthRange& range,
                 double fromDeg);

struct AzimuthStep {
    double Azimuth = 0;  // scale degrees
    bool Forced = false;  // the short way left the range: the long way round
    double Stop = 0;  // scale degrees of the stop the short way would pass
};

// The next scale value while following a pass from lastDeg: the short way
// round when that stays inside the range, else the long way (Forced).
AzimuthStep FollowAzimuth(double trueAzimuthDeg, double lastDeg, const AzimuthRange& range);

// The scale value of a true azimuth nearest fromDeg, inside the range.
double NearestScaleValue(double trueAzimuthDeg, const AzimuthRange& range, double fromDeg);
