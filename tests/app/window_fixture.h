#pragma once
// Shared by the main-window tests: the loop's start state, a simulated moment
// that holds for the panel step under test, and a look into the form.

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <chrono>
#include <cstring>
#include <thread>

#include "app/main_loop.h"
#include "app/mainwindow.h"
#include "app/records.h"
#include "platform/time64.h"
#include "ui_mainwindow.h"

namespace fixture {

// The loop's counters and flags as a freshly started program has them.
inline void ResetLoopState()
{
    PanelElapsedMs = 0;
    HoverElapsedMs = 0;
    PlayElapsedMs = 0;
    OverlayElapsedMs = 60000;
    FirstTick = true;
    FullUpdateRequest = true;
    HomeSourceVisible = 0;
    DxSourceVisible = 0;
    TimeOffset = 0;
    HomeValid = 0;
    DxValid = 0;
    std::memset(&DxData, 0, sizeof DxData);
    std::memset(HomeSources, 0, sizeof HomeSources);
    std::memset(DxSources, 0, sizeof DxSources);
}

inline void RemoveSettingsFile()
{
    QFile::remove(AppDataDir() + SettingsFile);
}

inline void WriteSettingsFile(const char* text)
{
    QDir().mkpath(AppDataDir());
    QFile f(AppDataDir() + SettingsFile);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text);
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

// Makes system time + TimeOffset equal utcSeconds.
inline void SimulateAt(__time64_t utcSeconds)
{
    AwayFromSecondEdge();
    TimeOffset = static_cast<std::int32_t>(utcSeconds - _time64(nullptr));
}

inline struct tm UtcOf(__time64_t t)
{
    struct tm r {};
    if (const struct tm* p = _gmtime64(&t))
        r = *p;
    return r;
}

// Runs ticks until one takes the panel step (at most 101), with the clock set
// to utcSeconds just before that tick. Returns true when the step saw exactly
// that second (the date/time button tells), false when the clock moved on.
inline bool PanelStepAt(MainWindow& w, __time64_t utcSeconds)
{
    if (!FirstTick) {
        while (PanelElapsedMs + 10 <= 1000)
            w.TimerEvent();
    }
    SimulateAt(utcSeconds);
    w.TimerEvent();
    return w.ui->DateTimeButton->text() == QString::fromLatin1(UtcTimeText(UtcOf(utcSeconds)));
}

inline QString Text(QAbstractButton* b) { return b->text(); }

}  // namespace fixture
