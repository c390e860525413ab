// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/time64.h"

#include <cerrno>
#include <climits>

namespace {

// 0001-01-01 00:00:00 and 9999-12-31 23:59:59 UTC. A clock outside them is
// broken; held inside, the time offset can be added, the calendar breakdown
// exists and the day counts of the theories stay far from overflow.
constexpr __time64_t EarliestClockS = -62135596800;
constexpr __time64_t LatestClockS = 253402300799;

}  // namespace

__time64_t _time64(__time64_t* timer)
{
    __time64_t now = static_cast<__time64_t>(::time(nullptr));
    if (now < EarliestClockS)
        now = EarliestClockS;
    else if (now > LatestClockS)
        now = LatestClockS;
    if (timer)
        *timer = now;
    return now;
}

struct tm* _gmtime64(const __time64_t* timer)
{
    static thread_local struct tm result;
    if (!timer)
        return nullptr;
    return platform::UtcBreakdown(*timer, &result) ? &result : nullptr;
}

__time64_t _mktime64(struct tm* tm)
{
    if (!tm)
        return -1;
    return static_cast<__time64_t>(::mktime(tm));
}

double _difftime64(__time64_t time1, __time64_t time0)
{
    return static_cast<double>(time1 - time0);
}

namespace platform {

namespace {
// Days from 1970-01-01 to the given proleptic Gregorian date (month 1-12).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr std::int64_t SecondsPerDay = 86400;
}  // namespace

__time64_t UtcFromCalendar(int year, int month1to12, int day, int hour, int minute, int second)
{
    // Normalise the month first so that day overflow is carried by plain day arithmetic.
    std::int64_t y = year;
    std::int64_t m0 = static_cast<std::int64_t>(month1to12) - 1;
    y += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    m0 = ((m0 % 12) + 12) % 12;
    const std::int64_t days = DaysFromCivil(y, static_cast<int>(m0 + 1), 1) + (day - 1);
    return days * 86400 + static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
}

bool UtcBreakdown(__time64_t t, struct tm* utc)
{
    // Floor division, so that seconds before 1970 fall on the day before.
    std::int64_t days = t / SecondsPerDay;
    std::int64_t second = t % SecondsPerDay;
    if (second < 0) {
        second += SecondsPerDay;
        --days;
    }
    // The inverse of DaysFromCivil (proleptic Gregorian, eras of 400 years).
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    if (year - 1900 < INT_MIN || year - 1900 > INT_MAX)
        return false;
    struct tm out { };
    out.tm_year = static_cast<int>(year - 1900);
    out.tm_mon = month - 1;
    out.tm_mday = day;
    out.tm_hour = static_cast<int>(second / 3600);
    out.tm_min = static_cast<int>(second / 60 % 60);
    out.tm_sec = static_cast<int>(second % 60);
    // 1970-01-01 was a Thursday.
    out.tm_wday = static_cast<int>(((days % 7) + 11) % 7);
    out.tm_yday = static_cast<int>(days - DaysFromCivil(year, 1, 1));
    out.tm_isdst = 0;
#ifdef __USE_MISC
    out.tm_zone = "GMT";
#endif
    *utc = out;
    return true;
}

}  // namespace platform
