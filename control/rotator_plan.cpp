// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/rotator_plan.h"

#include <cmath>
#include <limits>

#include "control/control_settings.h"

namespace {

double Reduce360(double deg)
{
    double r = std::fmod(deg, 360.0);
    if (r < 0)
        r += 360.0;
    // Adding 360 to a tiny negative remainder such as -1e-20 rounds to exactly 360, which must
    // become 0 to keep the result below 360.
    return r >= 360.0 ? 0.0 : r;
}

// The signed short way from a to b, in (-180, 180].
double ShortWay(double fromDeg, double toDeg)
{
    // fmod leaves a difference between -360 and 360, so one correction is enough: from 350 to 10
    // gives -340, then +20. Exactly half a turn comes out as +180 in both directions.
    double d = std::fmod(toDeg - fromDeg, 360.0);
    if (d > 180.0)
        d -= 360.0;
    else if (d <= -180.0)
        d += 360.0;
    return d;
}

bool Inside(double v, const AzimuthRange& r)
{
    // The stops are exact figures typed by the user; a hundredth of a degree
    // is what the command carries.
    return v >= r.Min - 1e-9 && v <= r.Max + 1e-9;
}

}  // namespace

AzimuthRange RangeOf(const ControlSettings& s)
{
    return AzimuthRange{s.RotatorMinAzimuth, s.RotatorMaxAzimuth, s.RotatorAzimuthOffset};
}

double ScaleAzimuth(double trueAzimuthDeg, const AzimuthRange& range)
{
    return Reduce360(trueAzimuthDeg - range.Offset);
}

double TrueAzimuth(double scaleAzimuthDeg, const AzimuthRange& range)
{
    return Reduce360(scaleAzimuthDeg + range.Offset);
}

std::vector<double> ScaleValues(double trueAzimuthDeg, const AzimuthRange& range)
{
    std::vector<double> values;
    // Written as a negated comparison so that a NaN limit is turned away too. The upper bound of
    // three turns keeps the list short.
    if (!std::isfinite(trueAzimuthDeg) || !(range.Max - range.Min >= 360.0 - 1e-9) || range.Max - range.Min > 1080.0)
        return values;
    const double base = ScaleAzimuth(trueAzimuthDeg, range);
    // Starts at or just below Min and climbs by whole turns. For a range of 0 to 450 and a base of
    // 30 it tries -330, 30 and 390 and keeps the last two. The clamp takes off what the tolerance
    // let through, so a value never lies past a stop.
    for (double v = base + 360.0 * std::floor((range.Min - base) / 360.0); v <= range.Max + 1e-9; v += 360.0)
        if (Inside(v, range))
            values.push_back(std::fmin(std::fmax(v, range.Min), range.Max));
    return values;
}

double NearestScaleValue(double trueAzimuthDeg, const AzimuthRange& range, double fromDeg)
{
    const std::vector<double> values = ScaleValues(trueAzimuthDeg, range);
    // With no value inside the range the plain reduced value is returned, which may lie outside
    // it. On a tie the lower value stays, because a later one must be strictly nearer.
    double best = values.empty() ? ScaleAzimuth(trueAzimuthDeg, range) : values.front();
    for (double v : values)
        if (std::fabs(v - fromDeg) < std::fabs(best - fromDeg))
            best = v;
    return best;
}

double PassStart(double startAzimuthDeg, const Track& track, double minElevationDeg, const AzimuthRange& range,
                 double fromDeg)
{
    // The pass followed the short way, on the scale, from its first sample.
    std::vector<double> pass;
    for (const TrackPoint& p : track) {
        // A sample that is not finite ends the search even before the pass has begun; the pass is
        // then empty and the nearest value is used.
        if (!std::isfinite(p.Azimuth) || !std::isfinite(p.Elevation))
            break;
        if (p.Elevation < minElevationDeg) {
            if (pass.empty())
                continue;
            break;
        }
        const double scale = ScaleAzimuth(p.Azimuth, range);
        // Unwrapped, so the values may leave 0 to 360: azimuths 30, 0, 330 become 30, 0, -30.
        pass.push_back(pass.empty() ? scale : pass.back() + ShortWay(pass.back(), scale));
    }
    const std::vector<double> starts = ScaleValues(startAzimuthDeg, range);
    if (pass.empty() || starts.empty())
        return NearestScaleValue(startAzimuthDeg, range, fromDeg);

    // The pass moved onto each start's wrap: how long it stays inside.
    double best = starts.front();
    size_t bestInside = 0;
    for (double start : starts) {
        // With a range of 0 to 450 that pass has the starts 30 and 390. From 30 it stays inside
        // for two samples, from 390 (390, 360, 330) for all three, so 390 wins even when the
        // rotator stands nearer to 30.
        const double shift = start - pass.front();
        size_t inside = 0;
        while (inside < pass.size() && Inside(pass[inside] + shift, range))
            ++inside;
        const bool better =
            inside > bestInside || (inside == bestInside && std::fabs(start - fromDeg) < std::fabs(best - fromDeg));
        if (better) {
            best = start;
            bestInside = inside;
        }
    }
    return best;
}

AzimuthStep FollowAzimuth(double trueAzimuthDeg, double lastDeg, const AzimuthRange& range)
{
    AzimuthStep step;
    // ShortWay is added to lastDeg, so the result stays on the wrap in use. In a range of 0 to
    // 450, going from 440 to azimuth 100 gives 460, past the stop: the step is Forced, Stop is 450
    // and the command becomes 100.
    const double shortWay = lastDeg + ShortWay(lastDeg, ScaleAzimuth(trueAzimuthDeg, range));
    if (Inside(shortWay, range)) {
        step.Azimuth = std::fmin(std::fmax(shortWay, range.Min), range.Max);
        return step;
    }
    step.Forced = true;
    step.Stop = shortWay > range.Max ? range.Max : range.Min;
    step.Azimuth = NearestScaleValue(trueAzimuthDeg, range, lastDeg);
    return step;
}
