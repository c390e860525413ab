// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The coming days at a glance for the home station: one row per UTC day.

#include <cstdint>
#include <vector>

#include "linkbudget/station_parameters.h"

class EphemerisCache;

// Elevation above which a moment counts for the day's best degradation.
constexpr double MonthMinElevationDeg = 10.0;
// The scan's step through each day.
constexpr int MonthScanStepS = 600;

struct MonthDay {
    std::int64_t DayStartUtc;  // 00:00 UTC, seconds since 1970
    bool MoonUp;  // above MonthMinElevationDeg at some scanned moment
    // The day's moment of least degradation while the Moon is up, else 12:00
    // UTC; every figure below is at that moment.
    std::int64_t AtUtc;
    double DeclinationDeg;  // geocentric
    double RangeKm;  // from the station
    double DegradationDb;  // the panels' degradation; NaN unless MoonUp
    double SunSeparationDeg;
    double LibrationSpreadHz;
    double EchoSnrDb;  // own echo at the home parameters; NaN unless MoonUp
};

// days rows from the UTC day holding startUtc. The scan runs on the
// program's own Moon; the figures at each day's moment follow the cache's
// choice of theory (null: the program's own).
std::vector<MonthDay> MonthAtAGlance(std::int64_t startUtc, int days, double latitude, double longitude,
                                     double frequencyMHz, const StationParameters& home, EphemerisCache* cache);
