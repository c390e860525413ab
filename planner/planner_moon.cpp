// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/planner_moon.h"

#include <algorithm>
#include <memory>

#include "astro/ephemeris_cache.h"
#include "astro/precise_moon.h"
#include "planner/moon_track.h"

namespace {

// The searches look a step or two past their ends.
constexpr double TrackMarginDays = 0.25;
// A track in use is widened to take in the new span when the two lie this
// close, so that a plan still running keeps its instants; never beyond
// the longest plan and the next-event look-ahead together.
constexpr double TrackJoinDays = 2.0;
constexpr double TrackLongestDays = 125.0;

}  // namespace

void PreparePlannerMoon(EphemerisCache& ephemerides, std::int64_t from, std::int64_t to)
{
    if (!ephemerides.PreciseMoon()) {
        UsePlannerMoonTrack(nullptr);
        return;
    }
    double first = PlanJulianDay(from) - TrackMarginDays, last = PlanJulianDay(to) + TrackMarginDays;
    const std::shared_ptr<const LunarTrack> current = PlannerMoonTrack();
    if (current && current->Covers(first) && current->Covers(last))
        return;
    if (current && current->FirstJulianDay() <= last + TrackJoinDays
        && current->LastJulianDay() >= first - TrackJoinDays
        && std::max(last, current->LastJulianDay()) - std::min(first, current->FirstJulianDay()) <= TrackLongestDays) {
        first = std::min(first, current->FirstJulianDay());
        last = std::max(last, current->LastJulianDay());
    }
    UsePlannerMoonTrack(std::make_shared<const LunarTrack>(first, last, &ephemerides.LunarNodes()));
}
