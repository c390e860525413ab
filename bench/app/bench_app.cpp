// SPDX-License-Identifier: GPL-3.0-or-later
// Main-loop costs: a wake-up of the clock within a second it has delivered
// (what is left of the idle tick), the once-a-second panel step for
// home and DX (plain flags and all flags), and a size-changing resize with the
// overlay rebuild and redraw that follow it.
#include <QApplication>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

#include "app/mainwindow.h"
#include "bench/bench_support.h"
#include "model/records.h"
#include "platform/time64.h"
#include "tests/window_probe.h"

namespace {

// 2025-03-01 09:05:30 UTC, where the panel steps start.
constexpr __time64_t StepMoment = 1740819930;

void QuietCounters(MainWindow& w)
{
    Inside(w).OverlaysDirty = false;
    Inside(w).RedrawPending = false;
}

// One panel step and nothing else, each at a new second (as the running
// program sees them, so no ephemeris is reused from the step before), never
// at second 0.
void PanelStep(MainWindow& w, bool full)
{
    static __time64_t moment = StepMoment;
    if (++moment % 60 == 0)
        ++moment;
    QuietCounters(w);
    if (full)
        w.TimeClock().RequestFullStep();
    TimeOffset = static_cast<std::int32_t>(moment - _time64(nullptr));
    w.TimerEvent();
}

void ResizeTo(MainWindow& w, int width)
{
    const QSize old = w.size();
    w.resize(width, 960);
    QResizeEvent event(w.size(), old);
    QApplication::sendEvent(&w, &event);
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    MainWindow w;
    Inside(w).TimeClock.Stop();
    w.TimerEvent();

    // A home station in Berlin and a DX station in Sydney.
    CopyField(HomeData.Grid, GridBytes, "JO62qm");
    HomeData.Latitude = 52.52;
    HomeData.Longitude = 13.40;
    CopyField(DxData.Grid, GridBytes, "QF56od");
    DxData.Latitude = -33.87;
    DxData.Longitude = 151.21;
    w.UpdateDisplay();

    const int idleTicks = 1000;
    // One wall second, delivered once: every wake-up after that is idle.
    const std::int64_t heldMs = std::int64_t(_time64(nullptr)) * 1000 + 500;
    Inside(w).TimeClock.SetWallSource([heldMs] { return heldMs; });
    Inside(w).TimeClock.Wake();
    const double idle = bench::MedianMs(200, [&] {
        QuietCounters(w);
        for (int i = 0; i < idleTicks; ++i)
            Inside(w).TimeClock.Wake();
    });
    Inside(w).TimeClock.SetWallSource(nullptr);
    // An idle wake-up is well under a microsecond: six decimals.
    std::printf("tick_idle median_ms=%.6f\n", idle / idleTicks);
    std::fflush(stdout);

    // Flags 1 needs a tracked source other than the Moon, whose distance is
    // asked for every second.
    HomeData.TrackingSource = Sun;
    bench::Print("panel_step", bench::MedianMs(300, [&] { PanelStep(w, false); }));
    HomeData.TrackingSource = Moon;
    bench::Print("panel_step_moon", bench::MedianMs(300, [&] { PanelStep(w, false); }));
    bench::Print("panel_step_full", bench::MedianMs(100, [&] { PanelStep(w, true); }));
    // The full series for both stations, a new second each step, with the
    // program's own theory as the baseline.
    EphemerisSettings.PreciseMoon = true;
    const double precise = bench::MedianMs(300, [&] { PanelStep(w, false); });
    EphemerisSettings.PreciseMoon = false;
    bench::Print("panel_step_precise", precise, bench::MedianMs(300, [&] { PanelStep(w, false); }));

    // RecalculateSources fills the Sun, Moon and Sagittarius A entries so the
    // rebuild draws every overlay the default settings ask for.
    w.RecalculateSources();
    bench::Print("resize_rebuild", bench::MedianMs(20, [&] {
                     Inside(w).LastWindowSize = QSize();
                     ResizeTo(w, 1700);
                     QuietCounters(w);
                     Inside(w).OverlaysDirty = true;
                     w.TimerEvent();
                 }));
    if (Inside(w).MapRect.width() != 1660 || Inside(w).ScreenOverlay.width() != 1660)
        std::fprintf(stderr, "resize_rebuild ran at map width %d, not 1660\n", Inside(w).MapRect.width());
    return 0;
}
