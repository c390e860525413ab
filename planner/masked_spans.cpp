// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/masked_spans.h"

#include <algorithm>
#include <cmath>

#include "planner/moon_track.h"

namespace {

constexpr double RadPerDeg = 0.017453292519943295;
constexpr double SkyRateDegPerHour = 15.1;
constexpr double MoonOwnRateDegPerHour = 1.0;
constexpr double RateMarginFactor = 1.25;
constexpr double SecondsPerHour = 3600.0;
// Everything a degree above the profile's top clears it.
constexpr double AboveTopDeg = 1.0;
constexpr double HighestBoundElevationDeg = 89.0;

struct Floor {
    double Low;  // degrees, the lowest the floor gets
    double High;  // degrees, the highest
    double RatePerS;
};

Floor FloorOf(double latitude, double minElevation, const HorizonMask& mask)
{
    const double low = std::max(minElevation, mask.Lowest()), high = std::max(minElevation, mask.Highest());
    const double top = std::min(high + AboveTopDeg, HighestBoundElevationDeg);
    return {low, high, ElevationRateBound(latitude) + mask.SteepestSlope() * AzimuthRateBound(latitude, top)};
}

// The parts of `outer` (sorted, non-overlapping) outside `inner` (sorted,
// each inside one span of outer). A part that ends where an inner span
// starts ends there, not open; one that starts where an inner span ends
// starts there, not open.
std::vector<TimeSpan> SpansWithout(const std::vector<TimeSpan>& outer, const std::vector<TimeSpan>& inner)
{
    std::vector<TimeSpan> out;
    size_t j = 0;
    for (const TimeSpan& o : outer) {
        TimeSpan piece{o.Start, o.End, o.OpenAtStart, o.OpenAtEnd};
        for (; j < inner.size() && inner[j].Start < o.End + (o.OpenAtEnd ? 1 : 0); ++j) {
            const TimeSpan& i = inner[j];
            if (i.Start > piece.Start)
                out.push_back({piece.Start, i.Start, piece.OpenAtStart, false});
            piece = {i.End, o.End, false, o.OpenAtEnd};
            if (i.OpenAtEnd)
                piece.Start = o.End + 1;  // nothing left
        }
        if (piece.Start < piece.End || (piece.Start == piece.End && piece.OpenAtEnd && piece.Start <= o.End))
            out.push_back(piece);
    }
    return out;
}

// Both lists together in time order, spans that touch made one.
std::vector<TimeSpan> JoinSpans(const std::vector<TimeSpan>& a, const std::vector<TimeSpan>& b)
{
    std::vector<TimeSpan> all(a);
    all.insert(all.end(), b.begin(), b.end());
    std::sort(all.begin(), all.end(), [](const TimeSpan& x, const TimeSpan& y) { return x.Start < y.Start; });
    std::vector<TimeSpan> out;
    for (const TimeSpan& s : all) {
        if (!out.empty() && s.Start <= out.back().End) {
            if (s.End >= out.back().End) {
                out.back().End = s.End;
                out.back().OpenAtEnd = s.OpenAtEnd;
            }
        } else {
            out.push_back(s);
        }
    }
    return out;
}

}  // namespace

double UsableMargin(double latitude, double longitude, double minElevation, const HorizonMask& mask,
                    std::int64_t utcSeconds)
{
    const MoonSample m = PlannerMoon(utcSeconds, latitude, longitude, 0.0, MoonFigures::Position);
    return m.Elevation - std::max(minElevation, mask.At(m.Azimuth));
}

std::vector<TimeSpan> UsableSpansWithin(double latitude, double longitude, double minElevation, const HorizonMask& mask,
                                        const std::vector<TimeSpan>& within)
{
    auto elevation = [&](std::int64_t t) {
        return PlannerMoon(t, latitude, longitude, 0.0, MoonFigures::Position).Elevation;
    };
    const double elevationRate = ElevationRateBound(latitude);
    if (!mask.IsSet() || mask.Highest() <= minElevation)
        return FindSpansWithin([&](std::int64_t t) { return elevation(t) - minElevation; }, within, elevationRate);

    const Floor floor = FloorOf(latitude, minElevation, mask);
    // Below the profile's lowest point nothing counts, a degree above its
    // top everything does: both are found at the elevation's pace, and only
    // the band between needs the azimuth.
    const std::vector<TimeSpan> candidates =
        FindSpansWithin([&](std::int64_t t) { return elevation(t) - floor.Low; }, within, elevationRate);
    const double top = floor.High + AboveTopDeg;
    const std::vector<TimeSpan> clear =
        FindSpansWithin([&](std::int64_t t) { return elevation(t) - top; }, candidates, elevationRate);
    // Within the band the Moon stays below the profile's top plus a degree,
    // where its azimuth turns no faster than the bound: the margin's rate
    // stays within floor.RatePerS. (Higher up the azimuth turns without
    // bound, but there the Moon clears the profile anyway.)
    const std::vector<TimeSpan> band = SpansWithout(candidates, clear);
    const std::vector<TimeSpan> banded = FindSpansWithin(
        [&](std::int64_t t) {
            const MoonSample m = PlannerMoon(t, latitude, longitude, 0.0, MoonFigures::Position);
            return m.Elevation - std::max(minElevation, mask.At(m.Azimuth));
        },
        band, floor.RatePerS);
    return JoinSpans(clear, banded);
}

std::vector<TimeSpan> UsableSpans(double latitude, double longitude, double minElevation, const HorizonMask& mask,
                                  std::int64_t from, std::int64_t to)
{
    if (to < from)
        return {};
    return UsableSpansWithin(latitude, longitude, minElevation, mask, {{from, to, true, true}});
}

double AzimuthRateBound(double latitude, double maxElevation)
{
    const double h = std::clamp(maxElevation, 0.0, HighestBoundElevationDeg) * RadPerDeg;
    const double phi = latitude * RadPerDeg;
    const double sky = SkyRateDegPerHour * (std::fabs(std::sin(phi)) + std::fabs(std::cos(phi)) * std::tan(h));
    return RateMarginFactor * (sky + MoonOwnRateDegPerHour / std::cos(h)) / SecondsPerHour;
}
