// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/event_text.h"

#include <cmath>
#include <cstdio>
#include <libnova/julian_day.h>

#include "astro/rise_set.h"

// Turns a source's rise or set into short text. The search state is tested first, and the Julian
// day is formatted only when neither all-day state applies.
const char* const UpAllDayText = "up all day";
const char* const DownAllDayText = "down all day";

namespace {

// 9999-12-31 24:00 UT; beyond it the year needs a fifth digit and far beyond
// libnova's calendar arithmetic overflows int.
constexpr double LastJulianDay = 5373484.5;

void FormatState(int state, double julianDay, char* text, std::size_t size)
{
    // With no room even for the terminator, nothing may be written.
    if (size == 0)
        return;
    if (state == EventUpAllDay)
        std::snprintf(text, size, "%s", UpAllDayText);
    else if (state == EventDownAllDay)
        std::snprintf(text, size, "%s", DownAllDayText);
    else
        FormatEventTime(julianDay, text, size);
}

}  // namespace

void FormatEventTime(double julianDay, char* text, std::size_t size)
{
    if (size == 0)
        return;
    // Negated so that a NaN, which fails both comparisons, also gets the empty text.
    if (!(julianDay > 0.0 && julianDay < LastJulianDay)) {
        text[0] = '\0';
        return;
    }
    struct ln_date date { };
    ln_get_date(julianDay, &date);
    // Seconds are dropped, not rounded: 12:34:59 shows as 12:34, so no carry into the hour or date
    // is needed.
    std::snprintf(text, size, "%02d-%02d %02d:%02d", date.months, date.days, date.hours, date.minutes);
}

void FormatRise(const SourceEntry& entry, char* text, std::size_t size)
{
    FormatState(entry.RiseState, entry.Rst.rise, text, size);
}

void FormatSet(const SourceEntry& entry, char* text, std::size_t size)
{
    FormatState(entry.SetState, entry.Rst.set, text, size);
}
