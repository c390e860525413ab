// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 64-bit clock and calendar calls the program is written against, for
// Linux. Every part of the program takes the current time and its UTC
// breakdown from here and nowhere else.
//
// __time64_t is a signed 64-bit count of seconds since 1970-01-01 00:00 UTC.

#include <cstdint>
#include <ctime>

typedef std::int64_t __time64_t;

// Current time in whole seconds; also stored through `timer` when it is not
// null. A system clock before the year 1 or after 9999 reads as the first or
// last second of that range.
__time64_t _time64(__time64_t* timer);

// UTC breakdown of *timer into a per-thread static record, as the C library's
// gmtime does. Returns null when the time cannot be represented (a year
// outside what int tm_year holds) or when timer is null.
struct tm* _gmtime64(const __time64_t* timer);

// Reverse of the local-time breakdown: fields may be out of range and are
// normalised (day 31 of a 30-day month becomes the 1st of the next month),
// and *tm is rewritten with the normalised values. Returns -1 when the result
// cannot be represented.
__time64_t _mktime64(struct tm* tm);

// time1 - time0 in seconds.
double _difftime64(__time64_t time1, __time64_t time0);

namespace platform {

// Seconds since 1970 of a UTC calendar date: the direct conversion, free of
// the machine's time zone. Fields may be out of range as for _mktime64.
__time64_t UtcFromCalendar(int year, int month1to12, int day, int hour, int minute, int second);

// The UTC calendar breakdown of t by day arithmetic alone (no C library
// call, so no lock: safe on many threads at once). Fills every field as
// gmtime does (tm_wday, tm_yday, tm_isdst 0); false, and *utc untouched,
// when the year does not fit tm_year.
bool UtcBreakdown(__time64_t t, struct tm* utc);

}  // namespace platform
