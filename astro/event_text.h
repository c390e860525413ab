// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of a source's rise or set, as the panels, the sources table and the
// station lists show it.

#include <cstddef>

#include "astro/sources.h"

// Shown instead of a time when the search found no rise or set (polar day
// and night, circumpolar sources).
extern const char* const UpAllDayText;  // "up all day"
extern const char* const DownAllDayText;  // "down all day"

// "MM-DD hh:mm" (UTC) of the entry's rise (or set), written into text of size
// bytes (at least 32); UpAllDayText or DownAllDayText when the search found
// none. A time that was never searched (left at Julian day 0) gives an empty
// text rather than the date of Julian day 0.
void FormatRise(const SourceEntry& entry, char* text, std::size_t size);
void FormatSet(const SourceEntry& entry, char* text, std::size_t size);

// The same for one Julian day (UT). A day that is not a finite number
// between the years -4712 and 9999 (Julian days 0 to 5373484.5) gives an
// empty text: no calendar field can overflow.
void FormatEventTime(double julianDay, char* text, std::size_t size);
