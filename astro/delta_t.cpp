// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/delta_t.h"

#include <cmath>

namespace {

// TT - UT1 in seconds on 1 January of 2000, 2001, ... 2026.
constexpr double YearlyDeltaTSeconds[] = {
    63.83, 64.09, 64.30, 64.47, 64.57, 64.69, 64.85, 65.15, 65.46, 65.78,  // 2000-2009
    66.07, 66.32, 66.60, 66.91, 67.28, 67.64, 68.10, 68.59, 68.97, 69.22,  // 2010-2019
    69.36, 69.36, 69.29, 69.20, 69.18, 69.14, 69.10,                       // 2020-2026
};
constexpr int TableYears = sizeof YearlyDeltaTSeconds / sizeof YearlyDeltaTSeconds[0];
constexpr double DaysPerYear = 365.25;
// (2026 value - 2006 value) / 20 years.
constexpr double ExtrapolationSecondsPerYear =
    (YearlyDeltaTSeconds[TableYears - 1] - YearlyDeltaTSeconds[TableYears - 21]) / 20.0;

static_assert(TableYears == 27, "the table runs 2000-2026");

}  // namespace

double TtMinusUtSeconds(double jdUt)
{
    // Calendar years as Julian years from 2000.0: the year boundaries fall
    // within a day of the table's dates, 0.002 s of change.
    const double years = (jdUt - DeltaTTableFirstJd) / DaysPerYear;
    if (!(years > 0.0))
        return YearlyDeltaTSeconds[0];
    const double last = TableYears - 1;
    if (years >= last)
        return YearlyDeltaTSeconds[TableYears - 1] + ExtrapolationSecondsPerYear * (years - last);
    const int i = static_cast<int>(std::floor(years));
    const double f = years - i;
    return YearlyDeltaTSeconds[i] + f * (YearlyDeltaTSeconds[i + 1] - YearlyDeltaTSeconds[i]);
}
