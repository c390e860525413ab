// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/next_event.h"

#include "planner/masked_spans.h"

namespace {

constexpr double HorizonElevation = 0.0;

bool FirstStart(const std::vector<TimeSpan>& spans, std::int64_t* at)
{
    for (const TimeSpan& s : spans)
        if (!s.OpenAtStart) {
            *at = s.Start;
            return true;
        }
    return false;
}

}  // namespace

bool NextMoonrise(std::int64_t from, double latitude, double longitude, std::int64_t* at)
{
    return FirstStart(MoonAboveSpans(latitude, longitude, HorizonElevation, from + 1, from + NextEventHorizonS), at);
}

bool NextMoonset(std::int64_t from, double latitude, double longitude, std::int64_t* at)
{
    for (const TimeSpan& s : MoonAboveSpans(latitude, longitude, HorizonElevation, from + 1, from + NextEventHorizonS))
        if (!s.OpenAtEnd) {
            *at = s.End;
            return true;
        }
    return false;
}

bool NextMutualWindow(std::int64_t from, const PlanStation& home, const PlanStation& dx, double homeMinElevation,
                      double dxMinElevation, std::int64_t* at)
{
    // From `from` itself: a window open then is open at the search's start
    // and skipped, while one opening a second later is not.
    const std::int64_t to = from + NextEventHorizonS;
    return FirstStart(
        IntersectSpans(UsableSpans(home.Latitude, home.Longitude, homeMinElevation, home.Mask, from, to),
                       UsableSpans(dx.Latitude, dx.Longitude, dxMinElevation, dx.Mask, from, to)),
        at);
}
