// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/next_event.h"

#include <cmath>

#include "astro/frame.h"
#include "astro/rise_set.h"
#include "planner/masked_spans.h"

namespace {

constexpr double UnixEpochJulianDay = 2440587.5;
constexpr double SecondsPerDay = 86400.0;
constexpr std::int64_t DayS = 86400;

double JulianDayOf(std::int64_t t)
{
    return UnixEpochJulianDay + static_cast<double>(t) / SecondsPerDay;
}

// The event is refined to milliseconds; the jump lands on the first whole
// second not before it, which still lies in the minute the panel shows
// unless the event falls in a minute's last few milliseconds.
std::int64_t SecondAtOrAfter(double julianDay)
{
    return static_cast<std::int64_t>(std::ceil((julianDay - UnixEpochJulianDay) * SecondsPerDay));
}

PassEvents PanelPass(std::int64_t t, double latitude, double longitude)
{
    const double jd = JulianDayOf(t);
    return MoonPass(FrameOfDate(jd), latitude, longitude, nullptr);
}

// The pass search looks a day ahead (or back); where it found no event the
// next search starts a day on, so nothing between is missed.
bool NextPassEvent(std::int64_t from, double latitude, double longitude, bool rise, std::int64_t* at)
{
    std::int64_t t = from + 1;
    const std::int64_t last = from + NextEventHorizonS;
    while (t <= last) {
        const PassEvents p = PanelPass(t, latitude, longitude);
        const int state = rise ? p.RiseState : p.SetState;
        if (state == EventNotSearched)
            return false;
        if (state == EventFound) {
            const std::int64_t when = SecondAtOrAfter(rise ? p.Rise : p.Set);
            if (when > from) {
                if (when > last)
                    return false;
                *at = when;
                return true;
            }
        }
        // Up now, the rise found began this pass: look again once it has set.
        if (rise && state == EventFound && p.SetState == EventFound)
            t = SecondAtOrAfter(p.Set) + 1;
        else
            t += DayS;
    }
    return false;
}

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
    return NextPassEvent(from, latitude, longitude, true, at);
}

bool NextMoonset(std::int64_t from, double latitude, double longitude, std::int64_t* at)
{
    return NextPassEvent(from, latitude, longitude, false, at);
}

bool NextMutualWindow(std::int64_t from, const PlanStation& home, const PlanStation& dx, double homeMinElevation,
                      double dxMinElevation, std::int64_t* at)
{
    // From `from` itself: a window open then is open at the search's start
    // and skipped, while one opening a second later is not.
    const std::int64_t to = from + NextEventHorizonS;
    return FirstStart(IntersectSpans(UsableSpans(home.Latitude, home.Longitude, homeMinElevation, home.Mask, from, to),
                                     UsableSpans(dx.Latitude, dx.Longitude, dxMinElevation, dx.Mask, from, to)),
                      at);
}
