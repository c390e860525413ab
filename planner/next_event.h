// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The next moonrise, moonset or mutual window after a given second. Pure:
// safe on any thread.
//
// Moonrise and moonset are the events the Rise and Set panels show (the
// upper limb of the topocentric Moon at the horizon lifted by 34' of
// refraction, astro/rise_set.h), so a jump lands on the minute the panel
// named. The mutual window is the planner's: the Moon's centre at each
// station's minimum elevation.

#include <cstdint>

#include "planner/mutual_plan.h"

// How far ahead the jumps look.
constexpr std::int64_t NextEventHorizonS = 60LL * 86400;

// The first whole second after `from` (and within NextEventHorizonS of it)
// at or after the Moon's next rise at the station; false when there is none.
bool NextMoonrise(std::int64_t from, double latitude, double longitude, std::int64_t* at);
// The first whole second after `from` at or after the Moon's next set.
bool NextMoonset(std::int64_t from, double latitude, double longitude, std::int64_t* at);
// The start of the next mutual window of home and DX (minimum elevations and
// the stations' horizon profiles) beginning after `from`; a window open at `from` is not the next one.
bool NextMutualWindow(std::int64_t from, const PlanStation& home, const PlanStation& dx, double homeMinElevation,
                      double dxMinElevation, std::int64_t* at);
