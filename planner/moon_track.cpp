// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/moon_track.h"

#include <atomic>
#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>

#include "astro/constants.h"
#include "astro/moon.h"
#include "astro/precise_moon.h"
#include "astro/sun.h"
#include "platform/time64.h"

namespace {

// Gives the Moon's place, its angle from the Sun and bounds on how fast these change, for one
// observer and second. PlannerMoon breaks the second into a date, then takes the shared track
// where it covers the instant and the built-in theory otherwise; SunSeparation builds on it. The
// track and the calendar choice are the shared state: the track is swapped under a mutex with a
// generation counter, the calendar is a lone atomic.
constexpr double RadPerDeg = 0.017453292519943295;
constexpr double DegPerHourToDegPerS = 1.0 / 3600.0;
constexpr double SkyRateDegPerHour = 15.1;
constexpr double MoonOwnRateDegPerHour = 1.0;
constexpr double SeparationRateDegPerHour = 1.2;

std::atomic<PlannerCalendar> Calendar{PlannerCalendar::Arithmetic};

bool Breakdown(std::int64_t utcSeconds, struct tm* utc)
{
    if (Calendar.load(std::memory_order_relaxed) == PlannerCalendar::Arithmetic)
        return platform::UtcBreakdown(utcSeconds, utc);
    const time_t t = static_cast<time_t>(utcSeconds);
    // Casting back catches a second that does not fit time_t, which would otherwise turn into
    // another date.
    return static_cast<std::int64_t>(t) == utcSeconds && gmtime_r(&t, utc) != nullptr;
}

// The track in use. Every call of PlannerMoon looks at it, on many threads at
// once: each thread keeps its own reference and takes a new one under the
// lock only when the generation has moved on.
std::mutex TrackMutex;
std::shared_ptr<const LunarTrack> Track;
std::atomic<unsigned> TrackGeneration{0};

const LunarTrack* CurrentTrack()
{
    // Differs from the starting generation 0, so a thread's first call fetches the track.
    thread_local unsigned seen = ~0u;
    thread_local std::shared_ptr<const LunarTrack> held;
    if (TrackGeneration.load(std::memory_order_acquire) != seen) {
        std::lock_guard<std::mutex> lock(TrackMutex);
        held = Track;
        // Relaxed is enough here: the generation changes only under this same lock, so it matches
        // the track just copied.
        seen = TrackGeneration.load(std::memory_order_relaxed);
    }
    // The raw pointer stays valid until this thread's next call, because held keeps the track
    // alive even after it has been replaced.
    return held.get();
}

}  // namespace

void UsePlannerMoonTrack(std::shared_ptr<const LunarTrack> track)
{
    std::lock_guard<std::mutex> lock(TrackMutex);
    Track = std::move(track);
    // Raised after the track is in place; a thread that sees the new number then takes the lock
    // and finds the new track.
    TrackGeneration.fetch_add(1, std::memory_order_release);
}

void UsePlannerCalendar(PlannerCalendar calendar)
{
    Calendar.store(calendar, std::memory_order_relaxed);
}

std::shared_ptr<const LunarTrack> PlannerMoonTrack()
{
    std::lock_guard<std::mutex> lock(TrackMutex);
    return Track;
}

MoonSample PlannerMoon(std::int64_t utcSeconds, double latitude, double longitude, double frequencyMHz,
                       MoonFigures figures)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct tm utc;
    // Comes before the choice of theory, so a second without a calendar date gives NaN even if the
    // track would cover it.
    if (!Breakdown(utcSeconds, &utc))
        return {nan, nan, nan, nan};
    const LunarTrack* track = CurrentTrack();
    const double jd = PlanJulianDay(utcSeconds);
    if (track && track->Covers(jd)) {
        const PreciseMoonPlace m = PreciseMoonSeenFrom(track->At(jd), latitude, longitude, frequencyMHz);
        if (figures == MoonFigures::Position)
            return {m.Azimuth, m.Elevation, nan, nan};
        return {m.Azimuth, m.Elevation, m.ParallacticAngle, m.Doppler};
    }
    if (figures == MoonFigures::Position) {
        // MoonPosition takes its position from this very evaluation, with the
        // hour formed the same way.
        const double ut = utc.tm_hour + utc.tm_min / 60.0 + utc.tm_sec / 3600.0;
        // Longitude goes before latitude here, unlike in the other calls. The hour is a decimal,
        // 06:30:00 being 6.5.
        const MoonFix f = MoonEphemeris(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, ut, longitude, latitude);
        return {f.Azimuth, f.Elevation, nan, nan};
    }
    const MoonPlace m = MoonPosition(&utc, latitude, longitude, frequencyMHz);
    return {m.Azimuth, m.Elevation, m.ParallacticAngle, m.Doppler};
}

double SunSeparation(std::int64_t utcSeconds, double latitude, double longitude)
{
    struct tm utc;
    if (!Breakdown(utcSeconds, &utc))
        return std::numeric_limits<double>::quiet_NaN();
    const MoonSample moon = PlannerMoon(utcSeconds, latitude, longitude, 0.0, MoonFigures::Position);
    const SunPlace sun = SunPosition(&utc, latitude, longitude);
    const double h1 = moon.Elevation * RadPerDeg, h2 = sun.Elevation * RadPerDeg;
    // Needs no wrapping at north: azimuths 355 and 5 differ by 350, and the squared sine of 175
    // degrees equals that of 5.
    const double dA = (moon.Azimuth - sun.Azimuth) * RadPerDeg;
    // The haversine form keeps its precision near 0 and 180 degrees.
    const double s1 = std::sin((h2 - h1) / 2.0), s2 = std::sin(dA / 2.0);
    const double a = s1 * s1 + std::cos(h1) * std::cos(h2) * s2 * s2;
    // Rounding can push the value just past 1, where asin would give NaN, hence the clamp.
    return 2.0 * std::asin(std::sqrt(std::fmin(1.0, std::fmax(0.0, a)))) / RadPerDeg;
}

double ElevationRateBound(double latitude)
{
    // At latitude 60 this is (7.55 + 1) / 3600, about 0.0024 degrees a second; at the poles the
    // Moon's own share keeps it above zero.
    return (SkyRateDegPerHour * std::fabs(std::cos(latitude * RadPerDeg)) + MoonOwnRateDegPerHour)
        * DegPerHourToDegPerS;
}

double SunSeparationRateBound()
{
    return SeparationRateDegPerHour * DegPerHourToDegPerS;
}

double PlanJulianDay(std::int64_t utcSeconds)
{
    return static_cast<double>(utcSeconds) / SecondsPerDay + UnixEpochJulianDay;
}
