// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/precise_moon.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/delta_t.h"
#include "astro/nova_adapter.h"
#include "astro/observer.h"

namespace {

// Computes the Moon's position and velocity from a costly lunar series and turns them into what a
// station sees. Both paths start in InterpolateJ2000, which reads ten nodes from a
// LunarSeriesNodes store: PreciseGeocentricMoon answers one UT day and remembers it there, while
// LunarTrack samples a span when built and then interpolates its own samples without the store.
// Either way OfDate rotates the J2000 vectors to the date, and PreciseMoonSeenFrom subtracts the
// observer's place and motion. Looking up a node may write to the store and nothing locks it, so
// threads sharing one must take turns.
double Rad(double deg)
{
    return deg / DegreesPerRadian;
}
double Deg(double rad)
{
    return rad * DegreesPerRadian;
}

double Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The remainder keeps the sign of its input, so -30 stays -30 and needs the added turn to become
// 330.
double Wrap360(double deg)
{
    double a = std::fmod(deg, 360.0);
    if (a < 0.0)
        a += 360.0;
    // A tiny negative angle such as -1e-20 rounds to exactly 360 when the turn is added, which
    // would fall outside [0, 360).
    return a >= 360.0 ? 0.0 : a;
}

// Value and derivative (per node spacing) of the polynomial through the
// nodes at 0, 1, ... N-1, at u.
void InterpolationWeights(double u, double* value, double* slope)
{
    constexpr int N = LunarSeriesNodes::NodesPerInstant;
    // Lagrange weights: weight i is 1 at node i and 0 at the other nodes, so at u = 4 the sum
    // returns node 4 unchanged.
    for (int i = 0; i < N; ++i) {
        double denominator = 1.0;
        for (int j = 0; j < N; ++j)
            if (j != i)
                denominator *= i - j;
        double product = 1.0;
        for (int j = 0; j < N; ++j)
            if (j != i)
                product *= u - j;
        // The derivative without dividing by (u - j), which is 0 on a node.
        double derivative = 0.0;
        // Product rule: each pass drops one factor (u - m) and multiplies the rest, and the sum of
        // the passes is the slope of the product.
        for (int m = 0; m < N; ++m) {
            if (m == i)
                continue;
            double p = 1.0;
            for (int j = 0; j < N; ++j)
                if (j != i && j != m)
                    p *= u - j;
            derivative += p;
        }
        value[i] = product / denominator;
        slope[i] = derivative / denominator;
    }
}

// Keeps the day small enough that converting its node number to an integer is defined and cannot
// overflow.
constexpr double MaxJulianDay = 1e8;

// The day asked for is kept as given; only the computed figures become not-a-number.
LunarGeocentric NotANumber(double jdUt)
{
    const double nan = std::nan("");
    return {jdUt, {nan, nan, nan}, {nan, nan, nan}, nan};
}

double TtOf(double jdUt)
{
    return jdUt + TtMinusUtSeconds(jdUt) / SecondsPerDay;
}

// Number of the first of the nodes around a TT instant, which lies between
// the middle two.
long long FirstNode(double jdTt)
{
    constexpr int N = LunarSeriesNodes::NodesPerInstant;
    // Day 2460000.3 has floor 2460000, so the first node is 2459996 and the last 2460005, with
    // five on each side. The floor, unlike a plain cast, also rounds down for days before zero.
    return static_cast<long long>(std::floor(jdTt / LunarSeriesNodes::NodeSpacingDays)) - (N / 2 - 1);
}

// The interpolated series at a TT instant, mean equator and equinox of
// J2000: position (km) and velocity (km/s). node(k) gives the series at node k.
template <typename NodeFn>
void InterpolateJ2000(double jdTt, NodeFn node, Vector3* position, Vector3* velocity)
{
    constexpr int N = LunarSeriesNodes::NodesPerInstant;
    constexpr double H = LunarSeriesNodes::NodeSpacingDays;
    const long long first = FirstNode(jdTt);
    // Counting from the first node keeps u between 4 and 5, the middle interval, where a
    // polynomial through evenly spaced nodes is most accurate.
    const double u = (jdTt - static_cast<double>(first) * H) / H;

    double value[N], slope[N];
    InterpolationWeights(u, value, slope);
    Vector3 p = {0, 0, 0}, v = {0, 0, 0};
    for (int i = 0; i < N; ++i) {
        const Vector3 n = node(first + i);
        p.x += value[i] * n.x;
        p.y += value[i] * n.y;
        p.z += value[i] * n.z;
        v.x += slope[i] * n.x;
        v.y += slope[i] * n.y;
        v.z += slope[i] * n.z;
    }
    // The slopes are in km per node spacing; with nodes one day apart this divides by 86400.
    const double perSecond = 1.0 / (H * SecondsPerDay);
    *position = p;
    *velocity = {v.x * perSecond, v.y * perSecond, v.z * perSecond};
}

// The frame turns by 50 arcsec a year: its own rate adds below 0.1 mm/s
// along the line of sight and is left out of the velocity.
LunarGeocentric OfDate(double jdUt, const Vector3& p, const Vector3& v, const Matrix3& rotation, double siderealDeg)
{
    LunarGeocentric moon;
    moon.JulianDay = jdUt;
    moon.PositionKm = Apply(rotation, p);
    moon.VelocityKmPerS = Apply(rotation, v);
    moon.ApparentSiderealDeg = siderealDeg;
    return moon;
}

// The series is read at TT, but the frame and the sidereal angle are asked for at the UT day; the
// two must not be swapped.
LunarGeocentric Evaluate(double jdUt, LunarSeriesNodes& nodes)
{
    Vector3 p, v;
    InterpolateJ2000(
        TtOf(jdUt), [&nodes](long long k) { return nodes.Node(k); }, &p, &v);
    const DateFrame frame = FrameOfDate(jdUt);
    return OfDate(jdUt, p, v, frame.Rotation, frame.ApparentSiderealDeg);
}

}  // namespace

Vector3 LunarSeriesNodes::Node(long long index)
{
    // The remainder of a negative index is negative, so it is shifted and reduced again: -3 gives
    // slot 125. Indices 128 apart share a slot and replace each other, while the ten consecutive
    // nodes of one instant cannot collide.
    Slot& slot = Nodes[((index % Slots) + Slots) % Slots];
    // An empty slot has Index 0, so without Used it would pass for node 0 and return a zero
    // position.
    if (!slot.Used || slot.Index != index) {
        slot = {true, index, nova::LunarSeriesJ2000Km(static_cast<double>(index) * NodeSpacingDays)};
        ++Evaluations;
    }
    return slot.Position;
}

// Only an exactly equal day matches, as the Moon moves about 1 km each second; on a miss *moon is
// left untouched.
bool LunarSeriesNodes::FindGeocentric(double jdUt, LunarGeocentric* moon) const
{
    if (!HaveLast || Last.JulianDay != jdUt)
        return false;
    *moon = Last;
    return true;
}

void LunarSeriesNodes::KeepGeocentric(const LunarGeocentric& moon)
{
    Last = moon;
    HaveLast = true;
}

// Assigning a fresh object also drops the last Moon and sets the evaluation count back to zero.
void LunarSeriesNodes::Clear()
{
    *this = LunarSeriesNodes();
}

LunarGeocentric PreciseGeocentricMoon(double jdUt, LunarSeriesNodes* nodes)
{
    // Beyond any calendar the clock reaches (years 1-9999), or not a number:
    // no node to number.
    if (!(std::fabs(jdUt) < MaxJulianDay))
        return NotANumber(jdUt);
    // The local store lives for this one call, so nothing is remembered for the next.
    if (!nodes) {
        LunarSeriesNodes local;
        return Evaluate(jdUt, local);
    }
    LunarGeocentric moon;
    if (nodes->FindGeocentric(jdUt, &moon))
        return moon;
    // The result is kept only after a miss, replacing the previous instant; the nodes stay, so a
    // nearby day usually needs no new series run.
    moon = Evaluate(jdUt, *nodes);
    nodes->KeepGeocentric(moon);
    return moon;
}

LunarTrack::LunarTrack(double jdFromUt, double jdToUt, LunarSeriesNodes* nodes)
{
    // The comparisons are negated so that a not-a-number day fails them too. The track then stays
    // empty and covers nothing.
    if (!(jdFromUt <= jdToUt) || !(std::fabs(jdFromUt) < MaxJulianDay) || !(std::fabs(jdToUt) < MaxJulianDay))
        return;
    LunarSeriesNodes local;
    LunarSeriesNodes& store = nodes ? *nodes : local;
    // Rounding up and adding one puts the last sample at or after the end: 0.3 days is 2.4 steps,
    // so four samples reach 0.375 days.
    const long long count = static_cast<long long>(std::ceil((jdToUt - jdFromUt) / SampleStepDays)) + 1;
    First = jdFromUt;
    Samples.reserve(static_cast<size_t>(count));
    for (long long i = 0; i < count; ++i) {
        // Each day is formed from the index rather than by repeated adding, so it agrees with the
        // spacing At() assumes.
        const double jd = First + SampleStepDays * static_cast<double>(i);
        Sample sample;
        InterpolateJ2000(
            TtOf(jd), [&store](long long k) { return store.Node(k); }, &sample.PositionKm, &sample.VelocityKmPerS);
        const DateFrame frame = FrameOfDate(jd);
        sample.Rotation = frame.Rotation;
        // The sidereal angle itself turns about 45 degrees per step and wraps, so only its small
        // difference from the mean is stored. The remainder removes a wrap between the two: 0.001
        // minus 359.998 gives 0.003.
        sample.EquinoxEquationDeg = std::remainder(frame.ApparentSiderealDeg - MeanSiderealDeg(jd), 360.0);
        Samples.push_back(sample);
    }
}

// Both ends are included, and a not-a-number day fails the comparisons. The covered end can lie up
// to a step past the end asked for.
bool LunarTrack::Covers(double jdUt) const
{
    return !Samples.empty() && jdUt >= First && jdUt <= LastJulianDay();
}

LunarGeocentric LunarTrack::At(double jdUt) const
{
    if (!Covers(jdUt))
        return NotANumber(jdUt);
    // Measured in samples: 7.5 hours after the first gives x = 2.5, so i = 2 and t = 0.5.
    const double x = (jdUt - First) / SampleStepDays;
    const size_t i = std::min(static_cast<size_t>(x), Samples.size() - 2);
    const double t = x - static_cast<double>(i);
    const Sample& a = Samples[i];
    const Sample& b = Samples[i + 1];
    // Cubic Hermite on [0, 1]: h00, h10, h01, h11 and their slopes.
    const double t2 = t * t, t3 = t2 * t;
    const double h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    const double d00 = 6 * t2 - 6 * t, d10 = 3 * t2 - 4 * t + 1, d01 = -6 * t2 + 6 * t, d11 = 3 * t2 - 2 * t;
    // One step is 10800 s; it turns km/s into km per unit of t, the unit the cubic needs.
    const double step = SampleStepDays * SecondsPerDay;  // velocities are per second
    auto position = [&](double pa, double va, double pb, double vb) {
        return h00 * pa + h10 * step * va + h01 * pb + h11 * step * vb;
    };
    // The derivative by t is divided by the step to get km/s; in the velocity terms the step
    // cancels.
    auto velocity = [&](double pa, double va, double pb, double vb) {
        return (d00 * pa + d01 * pb) / step + d10 * va + d11 * vb;
    };
    // In J2000, where the velocity is the position's own rate.
    const Vector3 p = {position(a.PositionKm.x, a.VelocityKmPerS.x, b.PositionKm.x, b.VelocityKmPerS.x),
                       position(a.PositionKm.y, a.VelocityKmPerS.y, b.PositionKm.y, b.VelocityKmPerS.y),
                       position(a.PositionKm.z, a.VelocityKmPerS.z, b.PositionKm.z, b.VelocityKmPerS.z)};
    const Vector3 v = {velocity(a.PositionKm.x, a.VelocityKmPerS.x, b.PositionKm.x, b.VelocityKmPerS.x),
                       velocity(a.PositionKm.y, a.VelocityKmPerS.y, b.PositionKm.y, b.VelocityKmPerS.y),
                       velocity(a.PositionKm.z, a.VelocityKmPerS.z, b.PositionKm.z, b.VelocityKmPerS.z)};
    // The frame and the equation of the equinoxes turn by a few milliarcseconds
    // in three hours: straight lines between the samples hold them to 1e-9.
    Matrix3 rotation;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            rotation.m[r][c] = a.Rotation.m[r][c] + t * (b.Rotation.m[r][c] - a.Rotation.m[r][c]);
    const double equinoxes = a.EquinoxEquationDeg + t * (b.EquinoxEquationDeg - a.EquinoxEquationDeg);
    // The added turn keeps the sum positive when the correction is negative: 0.001 with -0.004
    // gives 359.997.
    return OfDate(jdUt, p, v, rotation, std::fmod(MeanSiderealDeg(jdUt) + equinoxes + 360.0, 360.0));
}

PreciseMoonPlace PreciseMoonSeenFrom(const LunarGeocentric& moon, double latitude, double longitude,
                                     double frequencyMHz)
{
    const double phi = Rad(latitude);
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    const StationCylinderKm station = StationCylinder(latitude);
    const double axial = station.FromAxisKm;
    const double polar = station.AboveEquatorKm;

    // Local sidereal angle: it places the station in the same equatorial frame of date as the
    // Moon's vectors.
    const double theta = Rad(moon.ApparentSiderealDeg + longitude);
    const double sinT = std::sin(theta), cosT = std::cos(theta);
    const Vector3 observer = {axial * cosT, axial * sinT, polar};
    // The station's velocity is the time derivative of its position as the Earth turns, so it has
    // no part along the axis.
    const Vector3 observerVelocity = {-EarthRotationRadPerS * axial * sinT, EarthRotationRadPerS * axial * cosT, 0.0};

    const Vector3& p = moon.PositionKm;
    const Vector3 t = {p.x - observer.x, p.y - observer.y, p.z - observer.z};
    const Vector3 relative = {moon.VelocityKmPerS.x - observerVelocity.x, moon.VelocityKmPerS.y - observerVelocity.y,
                              moon.VelocityKmPerS.z - observerVelocity.z};
    const double range = std::sqrt(Dot(t, t));

    // The local horizon is square to the ellipsoid's normal (geodetic latitude).
    const Vector3 up = {cosPhi * cosT, cosPhi * sinT, sinPhi};
    const Vector3 east = {-sinT, cosT, 0.0};
    const Vector3 north = {-sinPhi * cosT, -sinPhi * sinT, cosPhi};
    const double e = Dot(t, east), nn = Dot(t, north), u = Dot(t, up);

    PreciseMoonPlace place;
    // East comes first in the arctangent, so the angle runs from north through east: a Moon due
    // east gives 90.
    place.Azimuth = Wrap360(Deg(std::atan2(e, nn)));
    place.Elevation = Deg(std::atan2(u, std::sqrt(e * e + nn * nn)));
    // Right ascension, declination and distance use p, from the Earth's centre; azimuth, elevation
    // and range use t, from the station.
    place.RightAscension = Wrap360(Deg(std::atan2(p.y, p.x)));
    place.Declination = Deg(std::atan2(p.z, std::sqrt(p.x * p.x + p.y * p.y)));
    place.DistanceKm = std::sqrt(Dot(p, p));
    place.RangeKm = range;
    // Only the part of the relative velocity along the line of sight changes the range.
    place.RangeRateKmPerS = Dot(relative, t) / range;

    const double az = Rad(place.Azimuth), el = Rad(place.Elevation);
    place.ParallacticAngle =
        Deg(std::atan2(std::sin(az) * cosPhi, std::cos(el) * sinPhi - std::sin(el) * cosPhi * std::cos(az)));

    // Must be set before the Doppler, which reads it. A Moon receding at 0.3 km/s gives about -288
    // Hz at 144 MHz.
    place.AboveHorizon = place.Elevation >= 0.0;
    // Two-way path: the echo is shifted twice.
    place.Doppler = place.AboveHorizon ? -2.0 * place.RangeRateKmPerS * frequencyMHz * 1e6 / LightSpeedKmPerS : 0.0;

    place.SubLatitude = place.Declination;
    // East-positive, brought into (-180, 180]: right ascension 10 with sidereal angle 200 gives
    // -190, which becomes 170.
    double lon = std::fmod(place.RightAscension - moon.ApparentSiderealDeg, 360.0);
    if (lon > 180.0)
        lon -= 360.0;
    else if (lon <= -180.0)
        lon += 360.0;
    place.SubLongitude = lon;
    return place;
}
