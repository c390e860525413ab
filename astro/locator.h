#pragma once
// Maidenhead locators, the day count of the low-precision theories and the
// sub-point of a sky position.
//
// Conventions for all of astro/: angles in degrees; latitude north-positive,
// longitude east-positive; azimuth from north through east in [0, 360);
// times UTC; Julian days UT.

#include <ctime>

// Locator (at least 4 characters, zero-terminated) to the centre of its
// subsquare; a 4- or 5-character locator gives subsquare "mm". Returns 0 when
// converted, 1 for a malformed locator (outputs then untouched).
int GridToLatLong(const char* grid, double* latitude, double* longitude);

// Writes exactly 6 characters and a zero into grid (7 bytes). Returns 0, or 1
// with an empty text for a longitude outside -180...180.
int LatLongToGrid(char* grid, double latitude, double longitude);

// Days since 1999-12-31 00:00 UT (1.5 at 2000-01-01 12:00 UT); month 1-12,
// ut in hours.
double DayNumber(int year, int month, int day, double ut);

// Point on Earth where a body at (right ascension in hours, declination in
// degrees) stands in the zenith at the UTC time. Longitude in (-180, 180].
void SubPoint(const struct tm* utc, double rightAscensionHours, double declination, double* latitude, double* longitude);
