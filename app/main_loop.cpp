// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop, driven by the clock's second: the panels, the hover expiry,
// play mode, the overlay rebuild and the redraw.

#include "app/main_loop.h"
#include "model/model.h"

#include <cstdio>
#include <cstring>

#include "app/mainwindow.h"
#include "app/styles.h"
#include "astro/event_text.h"
#include "astro/moon.h"
#include "astro/mutual_doppler.h"
#include "astro/sources.h"
#include "map/map_view.h"
#include "model/number_text.h"
#include "ui_mainwindow.h"

namespace {

// In wall-clock seconds.
constexpr std::int64_t HoverPeriodS = 5;
constexpr std::int64_t OverlayPeriodS = 60;

void SetText(QAbstractButton* button, const char* text)
{
    button->setText(QString::fromLatin1(text));
}

// Re-applying an unchanged style sheet repolishes the widget; skipping it
// keeps the once-a-second step cheap without changing what is shown.
void SetStyle(QWidget* widget, const char* style)
{
    const QString text = QString::fromLatin1(style);
    if (widget->styleSheet() != text)
        widget->setStyleSheet(text);
}

// "Rise: MM-DD hh:mm" or "Set: MM-DD hh:mm".
void SetEventText(QAbstractButton* button, const char* label, const SourceEntry& entry, bool rise)
{
    char when[64];
    if (rise)
        FormatRise(entry, when, sizeof when);
    else
        FormatSet(entry, when, sizeof when);
    char buffer[80];
    // The label "Rise: " has 6 characters and when holds at most 63, so the joined text of up to
    // 69 characters fits the 80 bytes with its terminator.
    std::snprintf(buffer, sizeof buffer, "%s%s", label, when);
    SetText(button, buffer);
}

void SetNumber(QAbstractButton* button, const char* format, double value)
{
    char buffer[80];
    FormatNumber(buffer, sizeof buffer, format, value);
    SetText(button, buffer);
}

}  // namespace

const char* UtcTimeText(const struct tm& utc)
{
    static const char* const Days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const Months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static char buffer[80];
    std::memset(buffer, 0, sizeof buffer);
    const char* day = (utc.tm_wday >= 0 && utc.tm_wday < 7) ? Days[utc.tm_wday] : "???";
    const char* month = (utc.tm_mon >= 0 && utc.tm_mon < 12) ? Months[utc.tm_mon] : "???";
    // %3d supplies the gap between month and day: day 1 after Mar gives "Mar  1", day 28 gives
    // "Mar 28". tm_year counts from 1900, so 125 prints as 2025.
    std::snprintf(buffer, sizeof buffer, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", day, month, utc.tm_mday, utc.tm_hour,
                  utc.tm_min, utc.tm_sec, utc.tm_year + 1900);
    return buffer;
}

void MainWindow::TimerEvent()
{
    State.TimeClock.StepNow();
}

void MainWindow::SecondStep(const ClockTick& tick)
{
    PanelStep(tick);
    if (tick.OnTheSecond) {
        // The hover label goes at a fixed five-second cadence, so it lasts
        // between 0 and 5 s after the mouse last moved on the map.
        if (tick.Wall >= NextHoverSecond || tick.Wall + HoverPeriodS < NextHoverSecond) {
            NextHoverSecond = tick.Wall + HoverPeriodS;
            if (MapArea->HideHover())
                RedrawPending = true;
        }
        if (State.TimeClock.Playing()) {
            State.TimeClock.TakePlayStep();
            RecalculateSources();
            OverlaysDirty = true;
        }
        if (tick.Wall >= NextOverlaySecond || tick.Wall + OverlayPeriodS < NextOverlaySecond)
            OverlaysDirty = true;
    }
    ServiceRedraw();
}

void MainWindow::RequestRedraw()
{
    RedrawPending = true;
    RedrawTimer.start();
}

void MainWindow::RequestOverlayRebuild()
{
    OverlaysDirty = true;
    RedrawPending = true;
    RedrawTimer.start();
}

void MainWindow::ServiceRedraw()
{
    RedrawTimer.stop();
    if (OverlaysDirty) {
        NextOverlaySecond = State.TimeClock.WallSecond() + OverlayPeriodS;
        OverlaysDirty = false;
        MapArea->RebuildOverlays();
        RedrawPending = true;
    }
    if (!RedrawPending)
        return;
    MapArea->DrawView();
    RedrawPending = false;
}

void MainWindow::PanelStep(const ClockTick& tick)
{
    const SourceId src = State.TrackedSource();
    const struct tm utc = Clock::UtcOf(tick.Simulated);
    SetText(ui->DateTimeButton, UtcTimeText(utc));

    int flags = (tick.Full || State.TimeClock.Playing()) ? CalcAll : CalcPosition;
    if (tick.MinuteStart)
        flags |= CalcDistance | CalcRiseSet;
    if (src == SourceId::Moon)
        flags |= CalcDistance;
    // A station edited while a dialog is still open changes no panel
    // through UpdateDisplay; its rise and set follow here.
    if (State.RiseSetStale())
        flags |= CalcRiseSet;

    SourceEntry& home = State.HomeSources[src];
    ComputeSource(src, flags, &utc, State.HomeData.Latitude, State.HomeData.Longitude, State.HomeData.Frequency, &home,
                  &State.Ephemerides());

    State.HomeSourceVisible = PanelShowsSeen(home) ? 1 : 0;
    const char* homeStyle = State.HomeSourceVisible ? GradientGreen : GradientRed;
    for (QWidget* w : {ui->HomeAzimuth, ui->HomeElevation, ui->HomeDoppler, ui->HomeSpatialOffset, ui->HomeSkyTemp,
                       ui->HomeDegradation})
        SetStyle(w, homeStyle);

    SetNumber(ui->HomeAzimuth, "%7.2f", home.Azimuth);
    SetNumber(ui->HomeElevation, "%7.2f", home.Elevation);
    SetNumber(ui->HomeSpatialOffset, "%0.1f", home.ParallacticAngle);
    SetNumber(ui->HomeSkyTemp, "%0.1f", home.SkyTemp);
    SetNumber(ui->HomeDegradation, "%0.1f", home.Degradation);
    SetNumber(ui->PathLoss, "%0.1f", home.PathLoss);

    if (flags == CalcAll)
        UpdateDisplay();

    if (flags & CalcRiseSet) {
        SetEventText(ui->HomeRiseTime, "Rise: ", home, true);
        SetEventText(ui->HomeSetTime, "Set: ", home, false);
    }

    if (flags & CalcDistance) {
        if (src == SourceId::Moon)
            SetNumber(ui->Distance, "%6.0f km", home.Distance * MoonDistanceUnitKm);
        else
            SetNumber(ui->Distance, "%9.6f AU", home.Distance);
    }

    if (State.HomeValid)
        SetNumber(ui->HomeDoppler, "%7.0f Hz", home.Doppler);
    else
        SetText(ui->HomeDoppler, " ");

    if (State.DxValid) {
        SourceEntry& dx = State.DxSources[src];
        ComputeSource(src, flags, &utc, State.DxData.Latitude, State.DxData.Longitude, State.HomeData.Frequency, &dx,
                      &State.Ephemerides());
        State.DxSourceVisible = PanelShowsSeen(dx) ? 1 : 0;
        const char* dxStyle = State.DxSourceVisible ? GradientGreen : GradientRed;
        for (QWidget* w :
             {ui->DxAzimuth, ui->DxElevation, ui->DxDoppler, ui->DxSpatialOffset, ui->DxSkyTemp, ui->DxDegradation})
            SetStyle(w, dxStyle);
        SetStyle(ui->MutualDoppler, (State.HomeSourceVisible && State.DxSourceVisible) ? GradientGreen : GradientRed);

        SetNumber(ui->DxAzimuth, "%7.2f", dx.Azimuth);
        SetNumber(ui->DxElevation, "%7.2f", dx.Elevation);
        SetNumber(ui->DxDoppler, "%7.0f Hz", dx.Doppler);
        SetNumber(ui->DxSpatialOffset, "%0.1f", dx.ParallacticAngle);
        SetNumber(ui->DxSkyTemp, "%0.1f", dx.SkyTemp);
        SetNumber(ui->DxDegradation, "%0.1f", dx.Degradation);

        if (flags & CalcRiseSet) {
            SetEventText(ui->DxRiseTime, "Rise: ", dx, true);
            SetEventText(ui->DxSetTime, "Set: ", dx, false);
        }
    } else {
        // Without a DX station there is no mutual Doppler, not one made
        // from the figures of a station that has been cleared.
        State.DxSourceVisible = 0;
        SetText(ui->DxDoppler, " ");
    }

    if (flags & CalcRiseSet)
        State.ShownRiseSet = State.CurrentRiseSetBasis();

    double mutual = 0;
    if (State.HomeSourceVisible && State.DxSourceVisible && MutualDoppler(home, State.DxSources[src], &mutual))
        SetNumber(ui->MutualDoppler, "%7.0f Hz", mutual);
    else
        SetText(ui->MutualDoppler, " ");
}

// The panel step writes rise and set once a minute; after a jump in time or
// a new station that would leave another moment's or station's times up for
// as long, so every refresh of the panels comes through here.
void MainWindow::RefreshRiseSet()
{
    const RiseSetBasis basis = State.CurrentRiseSetBasis();
    if (State.ShownRiseSet.Panels == RiseSetBasis::Written::Never || State.ShownRiseSet == basis)
        return;
    const struct tm utc = State.SimulatedUtc();
    const SourceId src = basis.Source;
    SourceEntry& home = State.HomeSources[src];
    // Play mode recomputes every second; the Moon's rise and set need not be
    // searched twice for one moment.
    if (!(src == SourceId::Moon && State.HomeMoonFresh))
        ComputeSource(src, CalcRiseSet, &utc, State.HomeData.Latitude, State.HomeData.Longitude,
                      State.HomeData.Frequency, &home, &State.Ephemerides());
    SetEventText(ui->HomeRiseTime, "Rise: ", home, true);
    SetEventText(ui->HomeSetTime, "Set: ", home, false);
    if (State.DxValid) {
        SourceEntry& dx = State.DxSources[src];
        if (!(src == SourceId::Moon && State.DxMoonFresh))
            ComputeSource(src, CalcRiseSet, &utc, State.DxData.Latitude, State.DxData.Longitude,
                          State.HomeData.Frequency, &dx, &State.Ephemerides());
        SetEventText(ui->DxRiseTime, "Rise: ", dx, true);
        SetEventText(ui->DxSetTime, "Set: ", dx, false);
    }
    State.ShownRiseSet = basis;
}

void MainWindow::TimeAdjusted()
{
    RecalculateSources();
    MapArea->RebuildOverlays();
    MapArea->DrawView();
}
