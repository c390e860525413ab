// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/rise_set.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/ephemeris_cache.h"
#include "astro/ephemeris_store.h"
#include "astro/nova_adapter.h"

namespace {

constexpr double SiderealDegPerDay = 360.98564736629;

// One sample an hour finds every crossing of a pass longer than an hour;
// the midpoint check below catches most shorter grazes.
constexpr double GridStepDays = 1.0 / 24.0;
// An hour that starts or ends this close to the horizon gets its midpoint
// looked at too: a source that dips under and back within the hour.
constexpr double NearHorizonDeg = 1.0;
// Year 9999; the program's clock never gets there.
constexpr double LastSearchJulianDay = 5373484.5;
// Refined until the bracket is this narrow (about 9 ms).
constexpr double RefineDays = 1e-7;

constexpr double RefractionDeg = 34.0 / 60.0;
constexpr double SunHorizonDeg = -0.8333;
constexpr double StarHorizonDeg = -0.5667;
constexpr double MoonRadiusKm = 1738.1;

// Knots every half day: a cubic through four of them holds the Moon's
// direction to 0.0003 degrees, the planets' and the Sun's far better.
constexpr double KnotSpacingDays = 0.5;
// The search reaches one day back and two ahead, plus the cubic's margins.
constexpr int KnotMemoSize = 12;

bool Up(double height)
{
    return height >= 0.0;
}

// Into asin's domain against rounding; a not-a-number stays one.
double Clamp(double x)
{
    return x > 1.0 ? 1.0 : x < -1.0 ? -1.0 : x;
}

// A horizon crossing between lo and hi (lo < hi, heights of opposite sides),
// by the Illinois form of regula falsi.
double Refine(HorizonHeight& f, double lo, double flo, double hi, double fhi)
{
    int kept = 0;
    double c = lo;
    for (int i = 0; i < 80 && hi - lo > RefineDays; ++i) {
        c = (lo * fhi - hi * flo) / (fhi - flo);
        if (!(c > lo && c < hi))
            c = 0.5 * (lo + hi);
        const double fc = f.AboveDeg(c);
        if (fc == 0.0)
            return c;
        if (Up(fc) == Up(fhi)) {
            hi = c;
            fhi = fc;
            if (kept == -1)
                flo *= 0.5;
            kept = -1;
        } else {
            lo = c;
            flo = fc;
            if (kept == 1)
                fhi *= 0.5;
            kept = 1;
        }
    }
    return 0.5 * (lo + hi);
}

struct Resume {
    double When;
    double Height;
};

// The crossing nearest to `from` inside the interval [lo, hi] (time order),
// looking forward (the earliest) or backward (the latest). On success also
// where a further scan in the same direction picks up.
bool CrossingIn(HorizonHeight& f, double lo, double flo, double hi, double fhi, bool forward, double* when,
                Resume* resume)
{
    if (Up(flo) != Up(fhi)) {
        *when = Refine(f, lo, flo, hi, fhi);
        *resume = forward ? Resume{hi, fhi} : Resume{lo, flo};
        return true;
    }
    if (std::fmin(std::fabs(flo), std::fabs(fhi)) >= NearHorizonDeg)
        return false;
    const double mid = 0.5 * (lo + hi);
    const double fmid = f.AboveDeg(mid);
    if (Up(fmid) == Up(flo))
        return false;
    if (forward) {
        *when = Refine(f, lo, flo, mid, fmid);
        *resume = {mid, fmid};
    } else {
        *when = Refine(f, mid, fmid, hi, fhi);
        *resume = {mid, fmid};
    }
    return true;
}

// First crossing after (forward) or before `from`, no further than limit.
bool FirstCrossing(HorizonHeight& f, Resume from, double limit, bool forward, double* when, Resume* resume)
{
    double a = from.When, fa = from.Height;
    long long k = forward ? static_cast<long long>(std::floor(a / GridStepDays)) + 1
                          : static_cast<long long>(std::ceil(a / GridStepDays)) - 1;
    for (;;) {
        double b = static_cast<double>(k) * GridStepDays;
        const bool last = forward ? b >= limit : b <= limit;
        if (last)
            b = limit;
        const double fb = f.AboveDeg(b);
        const bool found = forward ? CrossingIn(f, a, fa, b, fb, true, when, resume)
                                   : CrossingIn(f, b, fb, a, fa, false, when, resume);
        if (found)
            return true;
        if (last)
            return false;
        a = b;
        fa = fb;
        k += forward ? 1 : -1;
    }
}

// Cubic interpolation through the four knots around a time, J2000 axes.
class KnotTrack {
public:
    KnotTrack(SourceId body, double jd, EphemerisCache* cache)
        : Body(body),
          Cache(cache),
          First(static_cast<long long>(std::floor((jd - RiseSetSearchDays) / KnotSpacingDays)) - 2)
    {
        for (bool& k : Known)
            k = false;
    }

    Vector3 At(double jd)
    {
        const double x = jd / KnotSpacingDays;
        const long long k = static_cast<long long>(std::floor(x));
        const double u = x - static_cast<double>(k);
        const Vector3 p0 = Knot(k - 1), p1 = Knot(k), p2 = Knot(k + 1), p3 = Knot(k + 2);
        const double w0 = -u * (u - 1.0) * (u - 2.0) / 6.0;
        const double w1 = (u + 1.0) * (u - 1.0) * (u - 2.0) / 2.0;
        const double w2 = -(u + 1.0) * u * (u - 2.0) / 2.0;
        const double w3 = (u + 1.0) * u * (u - 1.0) / 6.0;
        return {w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y,
                w0 * p0.z + w1 * p1.z + w2 * p2.z + w3 * p3.z};
    }

private:
    Vector3 Knot(long long index)
    {
        const long long slot = index - First;
        const bool local = slot >= 0 && slot < KnotMemoSize;
        if (local && Known[slot])
            return Memo[slot];
        Vector3 p;
        if (!(Cache && Cache->Data().FindKnot(SourceIndex(Body), index, &p))) {
            p = Compute(static_cast<double>(index) * KnotSpacingDays);
            if (Cache)
                Cache->Data().KeepKnot(SourceIndex(Body), index, p);
        }
        if (local) {
            Memo[slot] = p;
            Known[slot] = true;
        }
        return p;
    }

    Vector3 Compute(double jd) const
    {
        if (Body == SourceId::Moon)
            return nova::LunarGeocentricJ2000Km(jd);
        if (Body == SourceId::Sun)
            return nova::SolarGeocentricJ2000Au(jd);
        return nova::PlanetGeocentricJ2000(Body, jd);
    }

    SourceId Body;
    EphemerisCache* Cache;
    long long First;
    Vector3 Memo[KnotMemoSize];
    bool Known[KnotMemoSize];
};

// The observer's place in the sky frame of date at a time.
class Observer {
public:
    Observer(const DateFrame& frame, double latitude, double longitude)
        : Frame(frame),
          Longitude(longitude),
          SinLat(std::sin(latitude / DegreesPerRadian)),
          CosLat(std::cos(latitude / DegreesPerRadian))
    {
        const Vector3 surface = ObserverOfDateKm(frame, latitude, 0.0);
        SurfaceXY = std::sqrt(surface.x * surface.x + surface.y * surface.y);
        SurfaceZ = surface.z;
    }

    double SiderealRad(double jd) const
    {
        return (Frame.ApparentSiderealDeg + Longitude + SiderealDegPerDay * (jd - Frame.JulianDay)) / DegreesPerRadian;
    }

    // Geometric altitude of a direction of date, degrees.
    double AltitudeDeg(const Vector3& v, double jd) const
    {
        const double s = SiderealRad(jd);
        const double up = CosLat * std::cos(s) * v.x + CosLat * std::sin(s) * v.y + SinLat * v.z;
        const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return std::asin(Clamp(up / n)) * DegreesPerRadian;
    }

    // Topocentric position (km) of a geocentric one of date.
    Vector3 Topocentric(const Vector3& geocentricKm, double jd) const
    {
        const double s = SiderealRad(jd);
        return {geocentricKm.x - SurfaceXY * std::cos(s), geocentricKm.y - SurfaceXY * std::sin(s),
                geocentricKm.z - SurfaceZ};
    }

private:
    const DateFrame& Frame;
    double Longitude;
    double SinLat, CosLat;
    double SurfaceXY = 0.0, SurfaceZ = 0.0;  // km from the axis, above the equator
};

class FixedHeight : public HorizonHeight {
public:
    FixedHeight(const Vector3& ofDate, const Observer& where)
        : Direction(ofDate),
          Where(where)
    { }
    double AboveDeg(double jd) override { return Where.AltitudeDeg(Direction, jd) - StarHorizonDeg; }

private:
    Vector3 Direction;
    const Observer& Where;
};

class MovingHeight : public HorizonHeight {
public:
    MovingHeight(SourceId body, const DateFrame& frame, const Observer& where, EphemerisCache* cache)
        : Body(body),
          Frame(frame),
          Where(where),
          Track(body, frame.JulianDay, cache)
    { }

    double AboveDeg(double jd) override
    {
        if (Body == SourceId::Moon) {
            const Vector3 topo = Where.Topocentric(Frame.ToDate(Track.At(jd), false), jd);
            const double distance = std::sqrt(topo.x * topo.x + topo.y * topo.y + topo.z * topo.z);
            const double semidiameter = std::asin(MoonRadiusKm / distance) * DegreesPerRadian;
            return Where.AltitudeDeg(topo, jd) + semidiameter + RefractionDeg;
        }
        const double horizon = Body == SourceId::Sun ? SunHorizonDeg : StarHorizonDeg;
        return Where.AltitudeDeg(Frame.ToDate(Track.At(jd), true), jd) - horizon;
    }

private:
    SourceId Body;
    const DateFrame& Frame;
    const Observer& Where;
    KnotTrack Track;
};

}  // namespace

PassEvents FindPass(double jd, HorizonHeight& f)
{
    PassEvents p = {0.0, 0.0, EventNotSearched, EventNotSearched};
    // Outside the calendar (or with a position that is not a number) there
    // is nothing to search; the grid's day numbers must also fit an integer.
    if (!(jd > RiseSetSearchDays && jd < LastSearchJulianDay))
        return p;
    const Resume now = {jd, f.AboveDeg(jd)};
    if (std::isnan(now.Height))
        return p;
    double when = 0.0;
    Resume resume;
    if (Up(now.Height)) {
        if (FirstCrossing(f, now, jd - RiseSetSearchDays, false, &when, &resume)) {
            p.Rise = when;
            p.RiseState = EventFound;
        } else {
            p.RiseState = EventUpAllDay;
        }
        if (FirstCrossing(f, now, jd + RiseSetSearchDays, true, &when, &resume)) {
            p.Set = when;
            p.SetState = EventFound;
        } else {
            p.SetState = EventUpAllDay;
        }
        return p;
    }
    if (!FirstCrossing(f, now, jd + RiseSetSearchDays, true, &when, &resume)) {
        p.RiseState = EventDownAllDay;
        p.SetState = EventDownAllDay;
        return p;
    }
    p.Rise = when;
    p.RiseState = EventFound;
    if (FirstCrossing(f, resume, p.Rise + RiseSetSearchDays, true, &when, &resume)) {
        p.Set = when;
        p.SetState = EventFound;
    } else {
        p.SetState = EventUpAllDay;
    }
    return p;
}

PassEvents FixedPass(const EquatorialDeg& j2000, const DateFrame& frame, double latitude, double longitude)
{
    const Observer where(frame, latitude, longitude);
    FixedHeight f(frame.ToDate(VectorFromEquatorial(j2000, 1.0), true), where);
    return FindPass(frame.JulianDay, f);
}

PassEvents MoonPass(const DateFrame& frame, double latitude, double longitude, EphemerisCache* cache)
{
    const Observer where(frame, latitude, longitude);
    MovingHeight f(SourceId::Moon, frame, where, cache);
    return FindPass(frame.JulianDay, f);
}

PassEvents SunPass(const DateFrame& frame, double latitude, double longitude, EphemerisCache* cache)
{
    const Observer where(frame, latitude, longitude);
    MovingHeight f(SourceId::Sun, frame, where, cache);
    return FindPass(frame.JulianDay, f);
}

PassEvents PlanetPass(SourceId planet, const DateFrame& frame, double latitude, double longitude, EphemerisCache* cache)
{
    const Observer where(frame, latitude, longitude);
    MovingHeight f(planet, frame, where, cache);
    return FindPass(frame.JulianDay, f);
}
