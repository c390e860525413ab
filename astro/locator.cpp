#include "astro/locator.h"

#include <cctype>
#include <cmath>

namespace {

constexpr double DegreesPerRadian = 57.29577951307855;

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

int GridToLatLong(const char* grid, double* latitude, double* longitude)
{
    // Checked in order, so a short text stops at its terminating zero and
    // nothing past it is read.
    if (!IsLetter(grid[0]) || !IsLetter(grid[1]) || !IsDigit(grid[2]) || !IsDigit(grid[3]))
        return 1;

    const int fieldLong = std::toupper(static_cast<unsigned char>(grid[0])) - 'A';
    const int fieldLat = std::toupper(static_cast<unsigned char>(grid[1])) - 'A';
    const int squareLong = grid[2] - '0';
    const int squareLat = grid[3] - '0';

    // Without a full subsquare the centre of subsquare "mm" is taken.
    int subLong = 12;
    int subLat = 12;
    if (IsLetter(grid[4]) && IsLetter(grid[5])) {
        subLong = std::tolower(static_cast<unsigned char>(grid[4])) - 'a';
        subLat = std::tolower(static_cast<unsigned char>(grid[5])) - 'a';
    }

    *longitude = 2.0 * squareLong + 20.0 * fieldLong + (subLong + 0.5) * 5.0 / 60.0 - 180.0;
    *latitude = 10.0 * fieldLat - 90.0 + squareLat + (subLat + 0.5) * 2.5 / 60.0;
    return 0;
}

int LatLongToGrid(char* grid, double latitude, double longitude)
{
    for (int i = 0; i < 6; ++i)
        grid[i] = 0;
    // Written as a range test so that a not-a-number longitude is refused too.
    if (!(longitude >= -180.0 && longitude <= 180.0))
        return 1;

    const double a = latitude + 90.0;
    const double l = longitude + 180.0;

    grid[0] = static_cast<char>('A' + static_cast<int>(l / 20.0));
    grid[1] = static_cast<char>('A' + static_cast<int>(a / 10.0));
    const int q = static_cast<int>(l / 2.0);
    grid[2] = static_cast<char>('0' + q % 10);
    const int p = static_cast<int>(a);
    grid[3] = static_cast<char>('0' + p % 10);
    grid[4] = static_cast<char>('a' + static_cast<int>((l - 2.0 * q) * 60.0 / 5.0));
    grid[5] = static_cast<char>('a' + static_cast<int>((a - p) * 60.0 / 2.5));
    grid[6] = 0;
    return 0;
}

double DayNumber(int year, int month, int day, double ut)
{
    const int days = 367 * year - 7 * (year + (month + 9) / 12) / 4 + 275 * month / 9 + day - 730530;
    return days + ut / 24.0;
}

void SubPoint(const struct tm* utc, double rightAscensionHours, double declination, double* latitude, double* longitude)
{
    const double ut = utc->tm_hour + utc->tm_min / 60.0 + utc->tm_sec / 3600.0;
    const double d = DayNumber(utc->tm_year + 1900, utc->tm_mon + 1, utc->tm_mday, ut);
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
