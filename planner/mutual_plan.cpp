#include "planner/mutual_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "planner/moon_track.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Coarse steps for the highest elevation; within one step around the best
// sample the elevation has a single peak, which a golden-section search finds.
constexpr std::int64_t PeakSampleS = 1800;
constexpr double GoldenRatio = 0.6180339887498949;

double Elevation(double latitude, double longitude, std::int64_t t)
{
    return PlannerMoon(t, latitude, longitude, 0.0).Elevation;
}

}  // namespace

double SampledCurve::At(std::int64_t t) const
{
    if (Values.empty() || StepS <= 0 || t < Start)
        return NaN;
    const std::int64_t offset = t - Start;
    const size_t i = static_cast<size_t>(offset / StepS);
    if (i >= Values.size())
        return NaN;
    if (i + 1 == Values.size())
        return offset % StepS == 0 ? Values[i] : NaN;
    const double f = static_cast<double>(offset % StepS) / static_cast<double>(StepS);
    return Values[i] + f * (Values[i + 1] - Values[i]);
}

double SampledCurve::LowestIn(std::int64_t from, std::int64_t to) const
{
    double lowest = std::fmin(At(from), At(to));
    if (Values.empty() || StepS <= 0)
        return NaN;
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
    double bestValue = Elevation(latitude, longitude, from);
    auto consider = [&](std::int64_t t) {
        const double v = Elevation(latitude, longitude, t);
        if (v > bestValue) {
            bestValue = v;
            best = t;
        }
    };
    for (std::int64_t t = from + PeakSampleS; t < to; t += PeakSampleS)
        consider(t);
    consider(to);

    // Golden-section search for the peak within one sample step of the best;
    // each step reuses one of the two inner points.
    std::int64_t lo = std::max(from, best - PeakSampleS), hi = std::min(to, best + PeakSampleS);
    auto at = [&](std::int64_t t) { return Elevation(latitude, longitude, t); };
    auto left = [&] { return hi - static_cast<std::int64_t>(std::llround(GoldenRatio * static_cast<double>(hi - lo))); };
    auto right = [&] { return lo + static_cast<std::int64_t>(std::llround(GoldenRatio * static_cast<double>(hi - lo))); };
    std::int64_t m1 = left(), m2 = right();
    double v1 = at(m1), v2 = at(m2);
    while (hi - lo > 3) {
        if (v1 < v2) {
            lo = m1;
            m1 = m2;
            v1 = v2;
            m2 = right();
            v2 = m2 == m1 ? v1 : at(m2);
        } else {
            hi = m2;
            m2 = m1;
            v2 = v1;
            m1 = left();
            v1 = m1 == m2 ? v2 : at(m1);
        }
        if (m1 > m2) {
            // Rounding crossed the inner points over: place both afresh.
            m1 = left();
            m2 = right();
            v1 = at(m1);
            v2 = at(m2);
        }
    }
    for (std::int64_t t = lo; t <= hi; ++t)
        consider(t);
    return bestValue;
}

HomeTrack TrackHome(const PlanStation& home, const PlanConditions& c, SampledCurve degradation)
{
    HomeTrack track{home, c, {}, std::move(degradation)};
    track.Usable = MoonAboveSpans(home.Latitude, home.Longitude, c.HomeMinElevation, c.Start, c.End);
    if (c.SunLimit) {
        const std::vector<TimeSpan> sunOk = FindSpans(
            [&](std::int64_t t) { return SunSeparation(t, home.Latitude, home.Longitude) - c.MinSunSeparation; },
            c.Start, c.End, SunSeparationRateBound());
        track.Usable = IntersectSpans(track.Usable, sunOk);
    }
    return track;
}

std::vector<MutualWindow> FindMutualWindows(const HomeTrack& home, const PlanStation& dx)
{
    const PlanConditions& c = home.Conditions;
    const std::vector<TimeSpan> spans = IntersectSpans(
        home.Usable, MoonAboveSpans(dx.Latitude, dx.Longitude, c.DxMinElevation, c.Start, c.End));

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
        w.Polarisation = PolarisationOffset(homeMid.ParallacticAngle, dxMid.ParallacticAngle);
        w.MutualDoppler = (homeStart.Doppler + dxStart.Doppler) * 0.5;
        w.SunSeparation = SunSeparation(mid, h.Latitude, h.Longitude);
        windows.push_back(w);
    }
    return windows;
}
