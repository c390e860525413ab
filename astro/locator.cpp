// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/locator.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "astro/angles.h"

namespace {

// The last index of each locator pair: fields A-R, squares 0-9, subsquares a-x.
constexpr int LastField = 17;
constexpr int LastSquare = 9;
constexpr int LastSubsquare = 23;

// Letter tests and case mapping by hand: the C library's follow LC_CTYPE, and
// under a Turkish locale 'i' and 'I' are not each other's case.
bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Position of an ASCII letter in the alphabet, either case (0 for 'A' and 'a').
int LetterIndex(char c)
{
    return c >= 'a' ? c - 'a' : c - 'A';
}

int AtMost(int value, int last)
{
    return value > last ? last : value;
}

}  // namespace

int GridToLatLong(const char* grid, double* latitude, double* longitude)
{
    // Checked in order, so a short text stops at its terminating zero and
    // nothing past it is read.
    if (!IsAsciiLetter(grid[0]) || !IsAsciiLetter(grid[1]) || !IsAsciiDigit(grid[2]) || !IsAsciiDigit(grid[3]))
        return 1;

    const int fieldLong = LetterIndex(grid[0]);
    const int fieldLat = LetterIndex(grid[1]);
    if (fieldLong > LastField || fieldLat > LastField)
        return 1;
    const int squareLong = grid[2] - '0';
    const int squareLat = grid[3] - '0';

    // Without a full subsquare the centre of subsquare "mm" is taken.
    int subLong = 12;
    int subLat = 12;
    if (IsAsciiLetter(grid[4]) && IsAsciiLetter(grid[5])) {
        subLong = LetterIndex(grid[4]);
        subLat = LetterIndex(grid[5]);
        if (subLong > LastSubsquare || subLat > LastSubsquare)
            return 1;
    }

    *longitude = 2.0 * squareLong + 20.0 * fieldLong + (subLong + 0.5) * 5.0 / 60.0 - 180.0;
    *latitude = 10.0 * fieldLat - 90.0 + squareLat + (subLat + 0.5) * 2.5 / 60.0;
    return 0;
}

bool LocatorGivesPosition(const char* grid)
{
    for (const char* c = grid; *c; ++c)
        if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f)
            return false;
    double latitude = 0, longitude = 0;
    return GridToLatLong(grid, &latitude, &longitude) == 0;
}

int LatLongToGrid(char* grid, double latitude, double longitude)
{
    for (int i = 0; i < 6; ++i)
        grid[i] = 0;
    // Range tests written so that not-a-number is refused too; inside them
    // every cast below fits an int.
    if (!(longitude >= -180.0 && longitude <= 180.0) || !(latitude >= -90.0 && latitude <= 90.0))
        return 1;

    const double a = latitude + 90.0;
    const double l = longitude + 180.0;

    // The field comes from the square count, not from its own division, so
    // that the two never disagree at a field edge. The pole and the date line
    // belong to the last square and subsquare before them: there is no field
    // past R.
    const int q = AtMost(static_cast<int>(l / 2.0), 10 * LastField + LastSquare);
    const int p = AtMost(static_cast<int>(a), 10 * LastField + LastSquare);
    grid[0] = static_cast<char>('A' + q / 10);
    grid[1] = static_cast<char>('A' + p / 10);
    grid[2] = static_cast<char>('0' + q % 10);
    grid[3] = static_cast<char>('0' + p % 10);
    grid[4] = static_cast<char>('a' + AtMost(static_cast<int>((l - 2.0 * q) * 60.0 / 5.0), LastSubsquare));
    grid[5] = static_cast<char>('a' + AtMost(static_cast<int>((a - p) * 60.0 / 2.5), LastSubsquare));
    grid[6] = 0;
    return 0;
}

double DayNumber(int year, int month, int day, double ut)
{
    // In 64 bits: 367 times a year beyond about 5.8 million overflows an int.
    const std::int64_t y = year;
    const std::int64_t m = month;
    const std::int64_t days = 367 * y - 7 * (y + (m + 9) / 12) / 4 + 275 * m / 9 + day - 730530;
    return static_cast<double>(days) + ut / 24.0;
}

void SubPoint(const struct tm* utc, double rightAscensionHours, double declination, double* latitude, double* longitude)
{
    const double ut = utc->tm_hour + utc->tm_min / 60.0 + utc->tm_sec / 3600.0;
    const double d = DayNumber(CalendarYear(utc), utc->tm_mon + 1, utc->tm_mday, ut);
    // Greenwich mean sidereal angle, counted from 2000-01-01 12:00 UT.
    const double siderealDeg = (4.894961213 + 6.300388099 * (d - 1.5)) * DegreesPerRadian;

    double lon = std::fmod(15.0 * rightAscensionHours - siderealDeg, 360.0);
    if (lon > 180.0)
        lon -= 360.0;
    else if (lon <= -180.0)
        lon += 360.0;
    *longitude = lon;
    *latitude = declination;
}

int CalendarYear(const struct tm* utc)
{
    constexpr int YearBase = 1900;
    constexpr int LastYear = std::numeric_limits<int>::max();
    return utc->tm_year > LastYear - YearBase ? LastYear : utc->tm_year + YearBase;
}
