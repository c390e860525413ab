// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkbudget/month_view.h"

#include <limits>

#include "astro/sources.h"
#include "linkbudget/link_budget.h"
#include "platform/time64.h"

namespace {

// Builds the rows in two passes for each UTC day. A coarse scan looks for the best moment with the
// Moon high enough, then the Moon's position and the link budget are computed once more at that
// moment to fill the row. The scan passes no cache; only the second pass uses the caller's.
constexpr std::int64_t SecondsPerDay = 86400;

bool BreakDown(std::int64_t t, struct tm* utc)
{
    const __time64_t when = static_cast<__time64_t>(t);
    // The result points to a buffer the runtime reuses, so it is copied out at once. It is null
    // for a time that cannot be converted.
    const struct tm* broken = _gmtime64(&when);
    if (!broken)
        return false;
    *utc = *broken;
    return true;
}

}  // namespace

std::vector<MonthDay> MonthAtAGlance(std::int64_t startUtc, int days, double latitude, double longitude,
                                     double frequencyMHz, const StationParameters& home, EphemerisCache* cache)
{
    std::vector<MonthDay> rows;
    const double none = std::numeric_limits<double>::quiet_NaN();
    // Rounds down to midnight for times before 1970 as well, where % gives a negative remainder:
    // for -1 the remainder becomes 86399 and the day starts at -86400.
    std::int64_t dayStart = startUtc - ((startUtc % SecondsPerDay) + SecondsPerDay) % SecondsPerDay;
    for (int d = 0; d < days; ++d, dayStart += SecondsPerDay) {
        MonthDay row;
        row.DayStartUtc = dayStart;
        row.MoonUp = false;
        row.AtUtc = dayStart + SecondsPerDay / 2;
        double best = -std::numeric_limits<double>::infinity();
        // With 600 s steps this makes 144 moments, from 00:00 to 23:50.
        for (std::int64_t t = dayStart; t < dayStart + SecondsPerDay; t += MonthScanStepS) {
            struct tm utc;
            if (!BreakDown(t, &utc))
                continue;
            SourceEntry moon = {};
            ComputeSource(SourceId::Moon, CalcPosition | CalcDistance, &utc, latitude, longitude, frequencyMHz, &moon,
                          nullptr);
            // Degradation is better the larger it is: -1.5 dB beats -3.0 dB. Of equal moments the
            // first is kept.
            if (moon.Elevation >= MonthMinElevationDeg && moon.Degradation > best) {
                best = moon.Degradation;
                row.MoonUp = true;
                row.AtUtc = t;
            }
        }
        struct tm at;
        // Such a day gets no row, so the result can be shorter than days.
        if (!BreakDown(row.AtUtc, &at))
            continue;
        SourceEntry moon = {};
        ComputeSource(SourceId::Moon, CalcPosition | CalcDistance, &at, latitude, longitude, frequencyMHz, &moon,
                      cache);
        // There is no DX here; home merely fills the place of the DX's parameters.
        const LinkBudget b =
            ComputeLinkBudget(&at, frequencyMHz, latitude, longitude, home, false, 0.0, 0.0, home, cache);
        row.DeclinationDeg = moon.Declination;
        row.RangeKm = b.Home.RangeKm;
        row.DegradationDb = row.MoonUp ? moon.Degradation : none;
        row.SunSeparationDeg = b.Home.SunSeparationDeg;
        row.LibrationSpreadHz = b.Home.LibrationSpreadHz;
        row.EchoSnrDb = row.MoonUp ? b.EchoSnrDb : none;
        rows.push_back(row);
    }
    return rows;
}
