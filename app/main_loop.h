// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the main loop that tests and the time panel share.

#include <ctime>

// "Sat Mar  1 09:05:07 2025" for a UTC breakdown: weekday, month, day right-
// aligned in three places, time and four-digit year. Returns a static buffer
// that the next call overwrites. Weekday or month numbers outside their range
// (a record not made by gmtime) show as "???".
const char* UtcTimeText(const struct tm& utc);
