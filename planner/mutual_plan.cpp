// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/mutual_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "planner/masked_spans.h"
#include "planner/moon_track.h"

namespace {

// Turns Moon elevation, Sun separation and parallactic angle into the windows two stations share.
// TrackHome runs first, once per plan, and cuts the period down to the spans usable at home;
// FindMutualWindows then searches inside those spans for one DX station and works out the figures
// of each window. The span search gets a margin that is zero or more while the condition holds,
// with a bound on how fast it can change. Nothing is kept between calls but the HomeTrack the
// caller passes on.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Coarse steps for the highest elevation; within one step around the best
// sample the elevation has a single peak (peaks come a lunar day apart).
constexpr std::int64_t PeakSampleS = 3600;
constexpr int PeakPasses = 3;
// Each pass shrinks the bracket to about a twentieth: 7200 s gives a half-width of 180 s, the next
// 360 s gives 9 s, and 18 s gives the minimum of 1 s. Three passes therefore reach single seconds.
constexpr std::int64_t PeakNarrowing = 40;

double Elevation(double latitude, double longitude, std::int64_t t)
{
    // The frequency only matters for the Doppler, which Position leaves out, so 0.0 does no harm.
    return PlannerMoon(t, latitude, longitude, 0.0, MoonFigures::Position).Elevation;
}

}  // namespace

double SampledCurve::At(std::int64_t t) const
{
    // Refusing t before Start keeps the offset non-negative, which the cast to size_t below relies
    // on.
    if (Values.empty() || StepS <= 0 || t < Start)
        return NaN;
    const std::int64_t offset = t - Start;
    const size_t i = static_cast<size_t>(offset / StepS);
    if (i >= Values.size())
        return NaN;
    // The last sample has no right-hand neighbour, so it counts at its own instant only: with
    // Start 0, StepS 600 and three values, 1200 gives Values[2] and 1201 gives NaN.
    if (i + 1 == Values.size())
        return offset % StepS == 0 ? Values[i] : NaN;
    const double f = static_cast<double>(offset % StepS) / static_cast<double>(StepS);
    return Values[i] + f * (Values[i + 1] - Values[i]);
}

double SampledCurve::RateBound() const
{
    // Linear between samples: the steepest step, and never zero, which the
    // search would refuse.
    double steepest = 0;
    for (size_t i = 1; i < Values.size(); ++i)
        if (std::isfinite(Values[i] - Values[i - 1]))
            steepest = std::max(steepest, std::fabs(Values[i] - Values[i - 1]));
    return std::max(steepest * 1.01, 1e-6) / static_cast<double>(std::max<std::int64_t>(StepS, 1));
}

double SampledCurve::LowestIn(std::int64_t from, std::int64_t to) const
{
    // fmin ignores a NaN operand, so an end outside the curve drops out instead of spoiling the
    // result. Between samples the curve is straight, so its lowest point is at a sample or an end.
    double lowest = std::fmin(At(from), At(to));
    if (Values.empty() || StepS <= 0)
        return NaN;
    // Rounds up to the first sample at or after from: 700 s past Start with a 600 s step gives
    // index 2, at 1200 s.
    for (std::int64_t i = std::max<std::int64_t>(0, (from - Start + StepS - 1) / StepS);
         i < static_cast<std::int64_t>(Values.size()) && Start + i * StepS <= to; ++i)
        lowest = std::fmin(lowest, Values[static_cast<size_t>(i)]);
    return lowest;
}

std::vector<TimeSpan> MoonAboveSpans(double latitude, double longitude, double minElevation, std::int64_t from,
                                     std::int64_t to)
{
    return FindSpans([&](std::int64_t t) { return Elevation(latitude, longitude, t) - minElevation; }, from, to,
                     ElevationRateBound(latitude));
}

double PolarisationOffset(double parallacticHome, double parallacticDx)
{
    // fmod leaves a value strictly between -180 and 180, so one shift is enough: 200 becomes 20,
    // 100 becomes -80, and -90 becomes 90.
    double d = std::fmod(parallacticHome - parallacticDx, 180.0);
    if (d <= -90.0)
        d += 180.0;
    else if (d > 90.0)
        d -= 180.0;
    return d;
}

double HighestElevation(double latitude, double longitude, std::int64_t from, std::int64_t to)
{
    if (to < from)
        return NaN;
    std::int64_t best = from;
    double bestValue = -std::numeric_limits<double>::infinity();
    auto consider = [&](std::int64_t t) {
        const double v = Elevation(latitude, longitude, t);
        if (v > bestValue) {
            bestValue = v;
            best = t;
        }
        return v;
    };
    for (std::int64_t t = from; t < to; t += PeakSampleS)
        consider(t);
    // The loop stops short of to, so the end is sampled here; it is also the only sample when from
    // equals to.
    consider(to);

    // Near its peak the elevation is a smooth hump: the vertex of a parabola
    // through three points lands within seconds of it; a second, much
    // narrower one pins it down. The answer is the best second evaluated,
    // so it is never worse than the coarse samples.
    std::int64_t a = std::max(from, best - PeakSampleS), c = std::min(to, best + PeakSampleS);
    for (int pass = 0; pass < PeakPasses && c - a > 2; ++pass) {
        // The middle point must differ from both ends, or da or dc would be zero. If the best
        // sample sits on an edge, the midpoint is used instead.
        const std::int64_t m = (best > a && best < c) ? best : a + (c - a) / 2;
        const double fa = consider(a), fm = consider(m), fc = consider(c);
        const double da = static_cast<double>(m - a), dc = static_cast<double>(m - c);
        const double den = da * (fm - fc) - dc * (fm - fa);
        double vertex = static_cast<double>(best);
        // Three points on a straight line give a zero denominator; the vertex then stays at the
        // best second so far. Otherwise, points at -1, 0 and 1 with values 0, 3 and 2 give a step
        // of -0.25, so a vertex at 0.25.
        if (den != 0.0 && std::isfinite(den)) {
            const double step = 0.5 * (da * da * (fm - fc) - dc * dc * (fm - fa)) / den;
            vertex = std::clamp(static_cast<double>(m) - step, static_cast<double>(a), static_cast<double>(c));
        }
        const std::int64_t v = std::llround(vertex);
        consider(v);
        const std::int64_t half = std::max<std::int64_t>(1, (c - a) / PeakNarrowing);
        a = std::max(from, v - half);
        c = std::min(to, v + half);
    }
    // Fixed bounds: consider() moves `best`.
    const std::int64_t last = std::min(to, best + 1);
    for (std::int64_t t = std::max(from, best - 1); t <= last; ++t)
        consider(t);
    return bestValue;
}

namespace {

std::vector<TimeSpan> HomeUsable(const PlanStation& home, const PlanConditions& c, std::int64_t from, std::int64_t to)
{
    std::vector<TimeSpan> usable = UsableSpans(home.Latitude, home.Longitude, c.HomeMinElevation, home.Mask, from, to);
    if (c.SunLimit) {
        usable = FindSpansWithin(
            [&](std::int64_t t) { return SunSeparation(t, home.Latitude, home.Longitude) - c.MinSunSeparation; },
            usable, SunSeparationRateBound());
    }
    return usable;
}

// Where the stretch that holds at `at` opened, following it back at most
// TrueStartLookBackS: a day first (almost every Moon pass), then the rest.
// `at` when it does not hold there or no opening is found; when it still
// holds at notBefore, notBefore where that is an opening itself
// (boundOpens), else `at`.
template <typename Spans>
std::int64_t OpenedBefore(Spans&& spans, std::int64_t at, std::int64_t notBefore, bool boundOpens)
{
    for (const std::int64_t back : {std::int64_t{86400}, TrueStartLookBackS}) {
        const std::int64_t from = std::max(notBefore, at - back);
        const std::vector<TimeSpan> found = spans(from, at);
        if (found.empty() || !found.back().OpenAtEnd)
            return at;
        if (!found.back().OpenAtStart)
            return found.back().Start;
        if (from == notBefore)
            return boundOpens ? from : at;
    }
    return at;
}

}  // namespace

HomeTrack TrackHome(const PlanStation& home, const PlanConditions& c, SampledCurve degradation)
{
    HomeTrack track{home, c, {}, c.Start, std::move(degradation)};
    track.Usable = HomeUsable(home, c, c.Start, c.End);
    if (!track.Usable.empty() && track.Usable.front().OpenAtStart)
        track.UsableSince =
            OpenedBefore([&](std::int64_t from, std::int64_t to) { return HomeUsable(home, c, from, to); }, c.Start,
                         c.Start - TrueStartLookBackS, false);
    // The degradation is known over the period only.
    if (c.DegradationLimit)
        track.Usable = FindSpansWithin([&](std::int64_t t) { return track.Degradation.At(t) + c.MaxDegradationDb; },
                                       track.Usable, track.Degradation.RateBound());
    return track;
}

std::vector<MutualWindow> FindMutualWindows(const HomeTrack& home, const PlanStation& dx)
{
    const PlanConditions& c = home.Conditions;
    const double dxMin = c.DxMinElevation;
    const std::vector<TimeSpan> spans = UsableSpansWithin(dx.Latitude, dx.Longitude, dxMin, dx.Mask, home.Usable);

    std::vector<MutualWindow> windows;
    windows.reserve(spans.size());
    const PlanStation& h = home.Home;
    for (const TimeSpan& s : spans) {
        // The last second inside: End is the first one outside, or the cut.
        const std::int64_t last = s.OpenAtEnd ? s.End : s.End - 1;
        const std::int64_t mid = s.Start + (last - s.Start) / 2;
        const MoonSample homeStart = PlannerMoon(s.Start, h.Latitude, h.Longitude, c.FrequencyMHz);
        const MoonSample dxStart = PlannerMoon(s.Start, dx.Latitude, dx.Longitude, c.FrequencyMHz);
        const MoonSample homeMid = PlannerMoon(mid, h.Latitude, h.Longitude, c.FrequencyMHz);
        const MoonSample dxMid = PlannerMoon(mid, dx.Latitude, dx.Longitude, c.FrequencyMHz);
        MutualWindow w;
        w.Span = s;
        w.MaxElevationHome = HighestElevation(h.Latitude, h.Longitude, s.Start, last);
        w.MaxElevationDx = HighestElevation(dx.Latitude, dx.Longitude, s.Start, last);
        w.WorstDegradationHome = home.Degradation.LowestIn(s.Start, last);
        w.WorstDegradationDx = w.WorstDegradationHome;
        w.Polarisation = PolarisationOffset(homeMid.ParallacticAngle, dxMid.ParallacticAngle);
        w.MutualDoppler = (homeStart.Doppler + dxStart.Doppler) * 0.5;
        w.SunSeparation = SunSeparation(mid, h.Latitude, h.Longitude);
        w.TrueStart = s.Start;
        // Open at the start: the home station has been usable since
        // UsableSince without a break, so the window opened when the DX did
        // within that stretch (or with it).
        if (s.OpenAtStart && home.UsableSince < c.Start)
            w.TrueStart = OpenedBefore(
                [&](std::int64_t from, std::int64_t to) {
                    return UsableSpans(dx.Latitude, dx.Longitude, dxMin, dx.Mask, from, to);
                },
                s.Start, home.UsableSince, true);
        windows.push_back(w);
    }
    return windows;
}
