// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lunar theory the planner's searches use.

#include <cstdint>

class EphemerisCache;

// Chooses the planner's lunar theory for a search over [from, to] (UTC
// seconds), on the GUI thread before it starts: with the precise Moon on, a
// track of the precise Moon that covers the span (the one in use when it
// already does); off, the program's own theory. The choice and the
// precise Moon's nodes are ephemerides'.
void PreparePlannerMoon(EphemerisCache& ephemerides, std::int64_t from, std::int64_t to);
