// SPDX-License-Identifier: GPL-3.0-or-later
// Source computation: the cached path against libnova's direct calls, for
// the callers that recompute often (main loop, play mode, sources table,
// station lists).

#include <cstring>
#include <ctime>
#include <vector>

#include "astro/ephemeris_cache.h"
#include "astro/moon_data.h"
#include "astro/sources.h"
#include "bench/bench_support.h"

namespace {

// Each block in main times one workload with an EphemerisCache and against a baseline, then prints
// both medians and their ratio. The baseline passes a null cache, except for the precise Moon,
// where it builds a new cache for each run; the Moon's age is timed alone. The two sides of a pair
// have separate clocks with the same start and step, so they walk through the same moments, even
// where the baseline makes fewer runs. Caches are local to their block, so no workload profits
// from what an earlier one left behind.
constexpr double FrequencyMHz = 144.0;

struct Station {
    // Degrees, north and east positive.
    double Latitude, Longitude;
};

// Each run steps the clock on, as the live callers do, so that nothing is
// measured at one instant twice.
class Clock {
public:
    explicit Clock(int stepSeconds)
        : Step(stepSeconds)
    {
        // Clears the fields that are not set below; minutes and seconds start from this zero, so
        // the clock begins at 07:00:00.
        std::memset(&Now, 0, sizeof Now);
        Now.tm_year = 2024 - 1900;
        Now.tm_mon = 0;
        Now.tm_mday = 25;
        Now.tm_hour = 7;
    }
    // Steps first, then returns, so a one-second clock starts at 07:00:01. The carry stops at the
    // hours, so a run has to end before midnight; the longest here, 22 calls of 60 seconds, covers
    // 22 minutes. The pointer is to the clock's own member, which the next call overwrites.
    const struct tm* Next()
    {
        Now.tm_sec += Step;
        Now.tm_min += Now.tm_sec / 60;
        Now.tm_sec %= 60;
        Now.tm_hour += Now.tm_min / 60;
        Now.tm_min %= 60;
        return &Now;
    }

private:
    struct tm Now;
    int Step;
};

// The fixed seed gives the same stations on every run, so timings can be compared. The count must
// be at least 2, because the first two entries are overwritten.
std::vector<Station> Stations(int count)
{
    std::vector<Station> list;
    unsigned seed = 12345u;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        // Uses bits 8 to 23, as the lowest bits of such a generator repeat quickly. The result
        // runs from 0 to 1 inclusive, which makes latitudes -70 to 80 and longitudes -180 to 180.
        return static_cast<double>((seed >> 8) & 0xFFFF) / 65535.0;
    };
    for (int i = 0; i < count; ++i)
        list.push_back({-70.0 + 150.0 * next(), -180.0 + 360.0 * next()});
    list[0] = {89.9, 10.0};  // polar stations are in every real list
    list[1] = {-77.8, 166.7};
    return list;
}

// The set RecalculateSources computes, every planet overlay on.
void Recalculate(const struct tm* utc, const Station* stations, SourceTable* tables, EphemerisCache* cache)
{
    const SourceId planetOrder[] = {SourceId::Mercury, SourceId::Mars,    SourceId::Venus,  SourceId::Saturn,
                                    SourceId::Jupiter, SourceId::Neptune, SourceId::Uranus, SourceId::Pluto};
    // Both stations are computed for the same moment with the same cache, so the second can draw
    // on what the first left there.
    for (int s = 0; s < 2; ++s) {
        SourceTable& table = tables[s];
        const Station& o = stations[s];
        ComputeSource(SourceId::Moon, 15, utc, o.Latitude, o.Longitude, FrequencyMHz, &table[SourceId::Moon], cache);
        ComputeSource(SourceId::Sun, CalcPosition, utc, o.Latitude, o.Longitude, FrequencyMHz, &table[SourceId::Sun],
                      cache);
        for (SourceId p : planetOrder)
            ComputeSource(p, CalcPosition, utc, o.Latitude, o.Longitude, FrequencyMHz, &table[p], cache);
        for (SourceId id : SourceIds(SourceId::SagittariusA, SourceId::Pictor))
            ComputeSource(id, CalcPosition, utc, o.Latitude, o.Longitude, FrequencyMHz, &table[id], cache);
    }
}

}  // namespace

int main()
{
    const Station home = {52.5, 13.4};
    const Station stations[2] = {{-33.9, 151.2}, home};  // DX, then home

    {
        EphemerisCache cache;
        SourceEntry e = {};
        Clock fast(1), direct(1);
        // MedianMs makes one untimed call first, so filling the empty cache stays out of this
        // figure.
        const double ms = bench::MedianMs(51, [&] {
            ComputeSource(SourceId::Moon, 15, fast.Next(), home.Latitude, home.Longitude, FrequencyMHz, &e, &cache);
        });
        const double base = bench::MedianMs(11, [&] {
            ComputeSource(SourceId::Moon, 15, direct.Next(), home.Latitude, home.Longitude, FrequencyMHz, &e, nullptr);
        });
        // The ratio is baseline over cached time, so a value above 1 means the cached path is
        // faster.
        bench::Print("compute_moon_all", ms, base);
    }
    {
        EphemerisCache cache;
        SourceEntry e = {};
        Clock fast(1), direct(1);
        const double ms = bench::MedianMs(501, [&] {
            ComputeSource(SourceId::Moon, CalcPosition, fast.Next(), home.Latitude, home.Longitude, FrequencyMHz, &e,
                          &cache);
        });
        const double base = bench::MedianMs(501, [&] {
            ComputeSource(SourceId::Moon, CalcPosition, direct.Next(), home.Latitude, home.Longitude, FrequencyMHz, &e,
                          nullptr);
        });
        bench::Print("compute_moon_position", ms, base);
    }
    {
        EphemerisCache cache;
        SourceTable tables[2] = {};
        Clock fast(1), direct(1);
        const double ms = bench::MedianMs(51, [&] { Recalculate(fast.Next(), stations, tables, &cache); });
        const double base = bench::MedianMs(11, [&] { Recalculate(direct.Next(), stations, tables, nullptr); });
        bench::Print("recalculate_sources", ms, base);
    }
    {
        EphemerisCache cache;
        SourceTable table = {};
        // Ten-second steps take the 22 cached calls from 07:00:10 to 07:03:40, across several
        // changes of minute.
        Clock fast(10), direct(10);
        auto all = [&](const struct tm* utc, EphemerisCache* c) {
            for (SourceId id : SourceIds())
                ComputeSource(id, 15, utc, home.Latitude, home.Longitude, FrequencyMHz, &table[id], c);
        };
        const double ms = bench::MedianMs(21, [&] { all(fast.Next(), &cache); });
        const double base = bench::MedianMs(7, [&] { all(direct.Next(), nullptr); });
        bench::Print("sources_table", ms, base);
    }
    {
        // Every source with rise and set, stepped a minute at a time as the
        // main loop asks for rise and set at second 0.
        EphemerisCache cache;
        SourceTable table = {};
        // Set once, before both timings: each pass hands this same entry to ComputeSource and
        // nothing here resets it.
        table[SourceId::UserRaDec].RightAscension = 3.3;
        table[SourceId::UserRaDec].Declination = 44.0;
        // A step of 60 is carried whole into the minutes, so tm_sec is 0 at every call.
        Clock fast(60), direct(60);
        auto all = [&](const struct tm* utc, EphemerisCache* c) {
            for (SourceId id : SourceIds())
                ComputeSource(id, 15, utc, home.Latitude, home.Longitude, FrequencyMHz, &table[id], c);
        };
        const double ms = bench::MedianMs(21, [&] { all(fast.Next(), &cache); });
        const double base = bench::MedianMs(5, [&] { all(direct.Next(), nullptr); });
        bench::Print("rise_set_all_sources", ms, base);
    }
    {
        const std::vector<Station> list = Stations(500);
        // One record per station, matched by index and allocated here so that the timed passes
        // don't include it.
        std::vector<SourceEntry> records(list.size(), SourceEntry{});
        EphemerisCache cache;
        Clock fast(1), direct(1);
        auto all = [&](const struct tm* utc, EphemerisCache* c) {
            for (size_t i = 0; i < list.size(); ++i)
                ComputeSource(SourceId::Moon, 15, utc, list[i].Latitude, list[i].Longitude, FrequencyMHz, &records[i],
                              c);
        };
        // Next is called once per pass, so all 500 stations are computed for the same second.
        const double ms = bench::MedianMs(21, [&] { all(fast.Next(), &cache); });
        const double base = bench::MedianMs(3, [&] { all(direct.Next(), nullptr); });
        bench::Print("moon_500_stations", ms, base);
    }
    {
        // The full series: the daily nodes are shared by the stations and by
        // the seconds; the baseline starts every second with no nodes.
        const std::vector<Station> list = Stations(500);
        std::vector<SourceEntry> records(list.size(), SourceEntry{});
        EphemerisCache cache;
        // The baseline's cache needs the same setting, or the ratio would compare two different
        // Moon calculations.
        cache.SetPreciseMoon(true);
        Clock fast(1), cold(1);
        auto all = [&](const struct tm* utc, EphemerisCache* c) {
            for (size_t i = 0; i < list.size(); ++i)
                ComputeSource(SourceId::Moon, 15, utc, list[i].Latitude, list[i].Longitude, FrequencyMHz, &records[i],
                              c);
        };
        const double ms = bench::MedianMs(21, [&] { all(fast.Next(), &cache); });
        const double base = bench::MedianMs(5, [&] {
            // Built inside the timed call, so setting it up and destroying it count towards the
            // baseline too.
            EphemerisCache fresh;
            fresh.SetPreciseMoon(true);
            all(cold.Next(), &fresh);
        });
        bench::Print("moon_500_stations_precise", ms, base);
    }
    {
        // The Moon Data window's age, once a second.
        Clock clock(1);
        // Adding up the results and testing the sum below keeps them in use, so the optimiser
        // can't drop the calls being timed.
        double sink = 0.0;
        const double ms = bench::MedianMs(51, [&] { sink += MoonAgeDays(clock.Next()); });
        bench::Print("moon_age", ms);
        if (sink < 0.0)
            return 1;
    }
    return 0;
}
