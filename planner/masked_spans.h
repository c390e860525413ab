// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the Moon clears a station's horizon profile: the stretches in which
// its elevation reaches the higher of the station's minimum elevation and
// the profile's elevation at the Moon's azimuth. Pure: safe on any thread.

#include <cstdint>
#include <vector>

#include "planner/horizon_mask.h"
#include "planner/window_search.h"

// Degrees by which the Moon clears the floor at utcSeconds (negative below
// it): elevation minus max(minElevation, mask.At(azimuth)). latitude and
// longitude in degrees, north and east positive; NaN where the Moon is
// unknown.
double UsableMargin(double latitude, double longitude, double minElevation, const HorizonMask& mask,
                    std::int64_t utcSeconds);

// Spans of [from, to] with UsableMargin >= 0. Without a profile the same as
// MoonAboveSpans.
std::vector<TimeSpan> UsableSpans(double latitude, double longitude, double minElevation, const HorizonMask& mask,
                                  std::int64_t from, std::int64_t to);
// The same within given spans (sorted, non-overlapping), as FindSpansWithin.
std::vector<TimeSpan> UsableSpansWithin(double latitude, double longitude, double minElevation, const HorizonMask& mask,
                                        const std::vector<TimeSpan>& within);

// Bound on how fast the Moon's azimuth can change, degrees per second, while
// its elevation is at most maxElevation (degrees, below 90): the sky's turn
// seen at that height, plus the Moon's own motion, with a margin.
double AzimuthRateBound(double latitude, double maxElevation);
