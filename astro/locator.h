// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Maidenhead locators, the day count of the low-precision theories and the
// sub-point of a sky position.
//
// Conventions for all of astro/: angles in degrees; latitude north-positive,
// longitude east-positive; azimuth from north through east in [0, 360);
// times UTC; Julian days UT.

#include <ctime>

// Locator (at least 4 characters, zero-terminated) to the centre of its
// subsquare; a 4- or 5-character locator gives subsquare "mm", and so do a
// fifth and sixth character that are not both letters. Letters in either
// case, ASCII only whatever the locale. Returns 0 when converted, 1 for a
// malformed locator (outputs then untouched): fewer than 4 characters, a
// field letter past R, a square that is not a digit 0-9, or a subsquare
// letter past X.
int GridToLatLong(const char* grid, double* latitude, double* longitude);

// A station's grid as the entries take it: GridToLatLong converts it and no
// byte of it is a control character (below 0x20, or 0x7f), so no line end,
// tab or other unseen byte rides along with the locator.
bool LocatorGivesPosition(const char* grid);

// Writes exactly 6 characters and a zero into grid (7 bytes): field letters
// upper case, subsquare letters lower case. Latitude +90 and longitude +180
// fall in the last row and column (R, 9, x), so every text written is a
// locator GridToLatLong accepts. Returns 0, or 1 with an empty text for a
// latitude outside -90...90 or a longitude outside -180...180 (not-a-number
// included).
int LatLongToGrid(char* grid, double latitude, double longitude);

// Days since 1999-12-31 00:00 UT (1.5 at 2000-01-01 12:00 UT); month 1-12,
// ut in hours. The low-precision count, without the century leap-year rules,
// as the Sun and Moon theories expect it. Defined for every int year.
double DayNumber(int year, int month, int day, double ut);

// tm_year + 1900, or the largest int for a tm_year so large that the sum
// would overflow (no real clock gets there).
int CalendarYear(const struct tm* utc);

// Point on Earth where a body at (right ascension in hours, declination in
// degrees) stands in the zenith at the UTC time. Longitude in (-180, 180].
void SubPoint(const struct tm* utc, double rightAscensionHours, double declination, double* latitude,
              double* longitude);
