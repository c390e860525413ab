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
#include "map/map_view.h"
#include "model/model.h"
#include "platform/time64.h"

namespace {

// 2025-03-01 09:05:30 UTC, where the panel steps start.
constexpr __time64_t StepMoment = 1740819930;

// One panel step and nothing else, each at a new second (as the running
// program sees them, so no ephemeris is reused from the step before), never
// at second 0. Every step serves its own redraw requests, so none is left
// over for the next.
void PanelStep(MainWindow& w, bool full)
{
    static __time64_t moment = StepMoment;
    if (++moment % 60 == 0)
        ++moment;
    if (full)
        w.TimeClock().RequestFullStep();
    w.State.TimeOffset = static_cast<std::int32_t>(moment - _time64(nullptr));
    w.TimerEvent();
}

// Work left unserved after a step would fall into the next one's time.
void CheckServed(const MainWindow& w, const char* after)
{
    if (w.RedrawRequested() || w.OverlaysStale())
        std::fprintf(stderr, "a redraw was left pending after %s\n", after);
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

    Model state;
    MainWindow w(state);
    w.TimeClock().Stop();
    w.TimerEvent();

    // A home station in Berlin and a DX station in Sydney.
    CopyField(state.HomeData.Grid, GridBytes, "JO62qm");
    state.HomeData.Latitude = 52.52;
    state.HomeData.Longitude = 13.40;
    CopyField(state.DxData.Grid, GridBytes, "QF56od");
    state.DxData.Latitude = -33.87;
    state.DxData.Longitude = 151.21;
    w.UpdateDisplay();
    // Whatever the display asked to be redrawn is drawn before the timing.
    QCoreApplication::processEvents();
    CheckServed(w, "the start");

    const int idleTicks = 1000;
    // One wall second, delivered once: every wake-up after that is idle.
    const std::int64_t heldMs = std::int64_t(_time64(nullptr)) * 1000 + 500;
    w.TimeClock().SetWallSource([heldMs] { return heldMs; });
    w.TimeClock().Wake();
    CheckServed(w, "the held second");
    const double idle = bench::MedianMs(200, [&] {
        for (int i = 0; i < idleTicks; ++i)
            w.TimeClock().Wake();
    });
    CheckServed(w, "the idle wake-ups");
    w.TimeClock().SetWallSource(nullptr);
    // An idle wake-up is well under a microsecond: six decimals.
    std::printf("tick_idle median_ms=%.6f\n", idle / idleTicks);
    std::fflush(stdout);

    // Flags 1 needs a tracked source other than the Moon, whose distance is
    // asked for every second.
    state.HomeData.TrackingSource = SourceIndex(SourceId::Sun);
    bench::Print("panel_step", bench::MedianMs(300, [&] { PanelStep(w, false); }));
    state.HomeData.TrackingSource = SourceIndex(SourceId::Moon);
    bench::Print("panel_step_moon", bench::MedianMs(300, [&] { PanelStep(w, false); }));
    bench::Print("panel_step_full", bench::MedianMs(100, [&] { PanelStep(w, true); }));
    // The full series for both stations, a new second each step, with the
    // program's own theory as the baseline.
    state.EphemerisSettings.PreciseMoon = true;
    const double precise = bench::MedianMs(300, [&] { PanelStep(w, false); });
    state.EphemerisSettings.PreciseMoon = false;
    bench::Print("panel_step_precise", precise, bench::MedianMs(300, [&] { PanelStep(w, false); }));
    CheckServed(w, "the panel steps");

    // RecalculateSources fills the Sun, Moon and Sagittarius A entries so the
    // rebuild draws every overlay the default settings ask for. The resize
    // asks for the overlay rebuild and the redraw; the step serves both.
    w.RecalculateSources();
    bench::Print("resize_rebuild", bench::MedianMs(20, [&] {
                     w.ForgetLayout();
                     ResizeTo(w, 1700);
                     w.TimerEvent();
                 }));
    CheckServed(w, "the resize");
    const int mapWidth = w.Map().Layout().MapRect.width();
    if (mapWidth != 1660 || w.Map().Pictures().ScreenOverlay.width() != 1660)
        std::fprintf(stderr, "resize_rebuild ran at map width %d, not 1660\n", mapWidth);
    return 0;
}
