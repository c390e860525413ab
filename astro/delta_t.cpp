// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/delta_t.h"

#include <cmath>

#include "astro/constants.h"

namespace {

// TT - UT1 in seconds on 1 January of 2000, 2001, ... 2026.
constexpr double YearlyDeltaTSeconds[] = {
    63.83, 64.09, 64.30, 64.47, 64.57, 64.69, 64.85, 65.15, 65.46, 65.78,  // 2000-2009
    66.07, 66.32, 66.60, 66.91, 67.28, 67.64, 68.10, 68.59, 68.97, 69.22,  // 2010-2019
    69.36, 69.36, 69.29, 69.20, 69.18, 69.14, 69.10,  // 2020-2026
};
constexpr int TableYears = sizeof YearlyDeltaTSeconds / sizeof YearlyDeltaTSeconds[0];
// (2026 value - 2006 value) / 20 years.
constexpr double ExtrapolationSecondsPerYear =
    (YearlyDeltaTSeconds[TableYears - 1] - YearlyDeltaTSeconds[TableYears - 21]) / 20.0;

static_assert(TableYears == 27, "the table runs 2000-2026");

// Espenak and Meeus' polynomials (NASA's eclipse canon, 2006) for
// 1900.0-2000.0, year as a decimal; held at the 1900 value before that.
double BeforeTableSeconds(double year)
{
    double y = year;
    if (!(y >= 1900.0))
        y = 1900.0;
    if (y < 1920.0) {
        const double t = y - 1900.0;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * t * t * t * t;
    }
    if (y < 1941.0) {
        const double t = y - 1920.0;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961.0) {
        const double t = y - 1950.0;
        return 29.07 + 0.407 * t - t * t / 233.0 + t * t * t / 2547.0;
    }
    if (y < 1986.0) {
        const double t = y - 1975.0;
        return 45.45 + 1.067 * t - t * t / 260.0 - t * t * t / 718.0;
    }
    const double t = y - 2000.0;
    return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * t * t * t * t
        + 0.00002373599 * t * t * t * t * t;
}

}  // namespace

double TtMinusUtSeconds(double jdUt)
{
    // Calendar years as Julian years from 2000.0: the year boundaries fall
    // within a day of the table's dates, 0.002 s of change.
    const double years = (jdUt - DeltaTTableFirstJd) / DaysPerJulianYear;
    if (!(years > 0.0))
        return std::isnan(years) ? YearlyDeltaTSeconds[0] : BeforeTableSeconds(2000.0 + years);
    const double last = TableYears - 1;
    if (years >= last)
        return YearlyDeltaTSeconds[TableYears - 1] + ExtrapolationSecondsPerYear * (years - last);
    const int i = static_cast<int>(std::floor(years));
    const double f = years - i;
    return YearlyDeltaTSeconds[i] + f * (YearlyDeltaTSeconds[i + 1] - YearlyDeltaTSeconds[i]);
}
