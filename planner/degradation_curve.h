// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The home station's EME degradation over a period, as the panels compute it
// (ComputeSource, through libnova's ecliptic conversion). libnova keeps its
// last nutation in shared state, so this runs on the GUI thread, before the
// workers start; they only read the samples.

#include <cstdint>

#include "planner/mutual_plan.h"

class EphemerisCache;

constexpr std::int64_t DegradationStepS = 600;

// Samples every DegradationStepS from `from` up to and including the first
// sample at or after `to`. frequencyMHz as for ComputeSource; cache may be null.
SampledCurve HomeDegradationCurve(double latitude, double longitude, double frequencyMHz, std::int64_t from,
                                  std::int64_t to, EphemerisCache* cache);
