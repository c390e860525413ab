// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the main-window tests: the loop's start state, a simulated moment
// that holds for the panel step under test, and the form's widgets by name.

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

#include "app/main_loop.h"
#include "app/mainwindow.h"
#include "map/map_view.h"
#include "model/model.h"
#include "platform/time64.h"
#include "tests/form_child.h"
#include "tests/window_with_state.h"
#include "ui_mainwindow.h"

namespace fixture {

inline void RemoveSettingsFile()
{
    QFile::remove(SettingsFilePath());
}

inline void WriteSettingsFile(const char* text)
{
    QDir().mkpath(AppDataDir());
    QFile f(SettingsFilePath());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text);
}

// A window as the program starts it, on a fresh state and the settings file
// `settings` (none when null), with its clock stopped so that only the test
// steps it.
inline testsupport::WindowWithState StartWindow(const char* settings = nullptr)
{
    if (settings)
        WriteSettingsFile(settings);
    else
        RemoveSettingsFile();
    testsupport::WindowWithState w = testsupport::MakeWindowWithState();
    w.State->TimeClock.Stop();
    return w;
}

// Waits, if needed, until the wall clock is early in its second, so that the
// offset set next still holds when the tick reads the clock.
inline void AwayFromSecondEdge()
{
    using namespace std::chrono;
    for (int i = 0; i < 20; ++i) {
        const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 1000;
        if (ms < 700)
            return;
        std::this_thread::sleep_for(milliseconds(1000 - ms + 5));
    }
}

// Makes the state's clock say utcSeconds: its wall second + TimeOffset. The
// wall second is the clock's own, not time()'s, which may still name the
// second before just after a boundary.
inline void SimulateAt(Model& state, __time64_t utcSeconds)
{
    AwayFromSecondEdge();
    state.TimeOffset = static_cast<std::int32_t>(utcSeconds - state.TimeClock.WallSecond());
}

// The same for the state the window was handed.
inline void SimulateAt(MainWindow& w, __time64_t utcSeconds)
{
    SimulateAt(w.State, utcSeconds);
}

inline struct tm UtcOf(__time64_t t)
{
    struct tm r { };
    if (const struct tm* p = _gmtime64(&t))
        r = *p;
    return r;
}

// Takes the panel step with the clock set to utcSeconds just before it.
// Returns true when the step saw exactly that second (the date/time button
// tells), false when the clock moved on.
inline bool PanelStepAt(MainWindow& w, __time64_t utcSeconds)
{
    SimulateAt(w, utcSeconds);
    w.TimerEvent();
    return testsupport::FormChild<QAbstractButton>(w, "DateTimeButton")->text()
        == QString::fromLatin1(UtcTimeText(UtcOf(utcSeconds)));
}

// Waits for the next second of the wall clock and takes its step, as the
// running clock would: the panels, then the play step.
inline void NextSecond(MainWindow& w)
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 1000;
    std::this_thread::sleep_for(milliseconds(1000 - ms + 3));
    w.TimeClock().Wake();
}

inline QString Text(QAbstractButton* b)
{
    return b->text();
}

}  // namespace fixture

namespace fixture {

// Sunrise or sunset (upper limb at -0.833 degrees) in minutes after 0h UTC of
// the given UTC date, from the low-precision solar formulas of the
// Astronomical Almanac, good to about a minute: an expected value from
// outside the program. latitude and longitude in degrees, east positive.
inline double AlmanacSunEventMinutes(int year, int month, int day, double latitude, double longitude, bool rise)
{
    const double rad = 3.141592653589793 / 180.0;
    // Julian day of 0h UT (Meeus, Astronomical Algorithms, 7.1).
    int y = year, m = month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    const int a = y / 100;
    const int b = 2 - a + a / 4;
    const double jd0 = std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + day + b - 1524.5;
    const double n = jd0 + 0.5 - longitude / 360.0 - 2451545.0;  // about local noon
    const double meanLongitude = std::fmod(280.460 + 0.9856474 * n, 360.0);
    const double anomaly = (357.528 + 0.9856003 * n) * rad;
    const double lambda = (meanLongitude + 1.915 * std::sin(anomaly) + 0.020 * std::sin(2 * anomaly)) * rad;
    const double obliquity = (23.439 - 0.0000004 * n) * rad;
    const double alpha = std::atan2(std::cos(obliquity) * std::sin(lambda), std::cos(lambda)) / rad;
    const double delta = std::asin(std::sin(obliquity) * std::sin(lambda));
    double lag = std::fmod(meanLongitude - alpha, 360.0);
    if (lag > 180)
        lag -= 360;
    if (lag < -180)
        lag += 360;
    const double noon = 720.0 - 4.0 * longitude - 4.0 * lag;
    const double phi = latitude * rad;
    const double cosH = (std::sin(-0.833 * rad) - std::sin(phi) * std::sin(delta)) / (std::cos(phi) * std::cos(delta));
    const double halfDayMinutes = 4.0 * std::acos(cosH) / rad;
    return rise ? noon - halfDayMinutes : noon + halfDayMinutes;
}

// "Rise: MM-DD hh:mm" / "Set: MM-DD hh:mm" checked against a date and a time
// in minutes after 0h UTC of that date, within toleranceMin. Empty on
// success, otherwise what was wrong.
inline QString CheckEventText(const QString& text, const char* label, int month, int day, double minutes,
                              double toleranceMin)
{
    const QString prefix = QString::fromLatin1(label);
    const QString expected = QString::asprintf("%s%02d-%02d %02d:%02d", label, month, day,
                                               static_cast<int>(minutes) / 60, static_cast<int>(minutes) % 60);
    if (!text.startsWith(prefix) || text.size() != prefix.size() + 11)
        return QString("expected about \"%1\", got \"%2\"").arg(expected, text);
    const QString rest = text.mid(prefix.size());
    const int gotMonth = rest.mid(0, 2).toInt(), gotDay = rest.mid(3, 2).toInt();
    const double gotMinutes = rest.mid(6, 2).toInt() * 60 + rest.mid(9, 2).toInt();
    if (gotMonth != month || gotDay != day || std::fabs(gotMinutes - minutes) > toleranceMin)
        return QString("expected about \"%1\", got \"%2\", difference %3 min")
            .arg(expected, text)
            .arg(gotMinutes - minutes, 0, 'f', 1);
    return QString();
}

}  // namespace fixture
