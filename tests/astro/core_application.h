// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The astronomy tests link no widgets; the shared test main needs only an
// application object, and a core one serves. Include after the Qt headers.
// Also the one helper the astronomy tests share.
#include <QCoreApplication>
#define QApplication QCoreApplication

#include <cstring>
#include <ctime>

// A UTC broken-down time from calendar values (month 1-12).
inline struct tm Utc(int year, int month, int day, int hour, int minute, int second)
{
    struct tm t;
    std::memset(&t, 0, sizeof t);
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}
