#include "astro/event_text.h"

#include <cstdio>
#include <libnova/julian_day.h>

void FormatEventTime(double julianDay, char* text, std::size_t size)
{
    if (size == 0)
        return;
    if (julianDay == 0.0) {
        text[0] = '\0';
        return;
    }
    struct ln_date date {};
    ln_get_date(julianDay, &date);
    std::snprintf(text, size, "%02d-%02d %02d:%02d", date.months, date.days, date.hours, date.minutes);
}

void FormatRise(const SourceEntry& entry, char* text, std::size_t size)
{
    FormatEventTime(entry.Rst.rise, text, size);
}

void FormatSet(const SourceEntry& entry, char* text, std::size_t size)
{
    FormatEventTime(entry.Rst.set, text, size);
}
