// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The next moonrise, moonset or mutual window after a given second, found
// with the planner's own search, so that a jump lands where the panels turn
// green (or red). Pure: safe on any thread.

#include <cstdint>

#include "planner/mutual_plan.h"

// How far ahead the jumps look.
constexpr std::int64_t NextEventHorizonS = 60LL * 86400;

// The first second after `from` (and within NextEventHorizonS of it) at
// which the Moon's elevation at the station comes up to 0 or above; false
// when there is none.
bool NextMoonrise(std::int64_t from, double latitude, double longitude, std::int64_t* at);
// The first second after `from` at which it drops below 0.
bool NextMoonset(std::int64_t from, double latitude, double longitude, std::int64_t* at);
// The start of the next mutual window of home and DX (minimum elevations and
// the stations' horizon profiles) beginning after `from`; a window open at `from` is not the next one.
bool NextMutualWindow(std::int64_t from, const PlanStation& home, const PlanStation& dx, double homeMinElevation,
                      double dxMinElevation, std::int64_t* at);
