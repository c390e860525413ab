#pragma once
// The text of a source's rise or set, as the panels, the sources table and the
// station lists show it.

#include <cstddef>

#include "astro/sources.h"

// "MM-DD hh:mm" (UTC) of the entry's rise (or set), written into text of size
// bytes (at least 32). A time that was never found (left at Julian day 0)
// gives an empty text rather than the date of Julian day 0.
void FormatRise(const SourceEntry& entry, char* text, std::size_t size);
void FormatSet(const SourceEntry& entry, char* text, std::size_t size);

// The same for one Julian day (UT).
void FormatEventTime(double julianDay, char* text, std::size_t size);
