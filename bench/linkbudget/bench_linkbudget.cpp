// SPDX-License-Identifier: GPL-3.0-or-later
// The Link Budget window's once-a-second refresh (home and DX, the lines
// and the label) with either lunar theory, and the month view's 30 days
// for home.
#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

#include "astro/locator.h"
#include "bench/bench_support.h"
#include "linkbudget/linkbudgetwindow.h"
#include "linkbudget/month_view.h"
#include "model/model.h"
#include "platform/time64.h"

namespace {

// 2025-03-01 09:05:30 UTC.
constexpr __time64_t Moment = 1740819930;

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    Model state;
    std::snprintf(state.HomeData.Grid, GridBytes, "JO62qm");
    GridToLatLong(state.HomeData.Grid, &state.HomeData.Latitude, &state.HomeData.Longitude);
    state.HomeData.Frequency = 1296.0;
    state.HomeValid = 1;
    std::snprintf(state.DxData.Callsign, CallsignBytes, "K2UYH");
    std::snprintf(state.DxData.Grid, GridBytes, "FN20qg");
    GridToLatLong(state.DxData.Grid, &state.DxData.Latitude, &state.DxData.Longitude);
    state.DxValid = 1;

    LinkBudgetWindow* window = LinkBudgetWindow::Open(state, nullptr);
    // Each refresh at a new second, as the running program sees them.
    __time64_t at = Moment;
    bench::Print("link_budget_refresh", bench::MedianMs(200, [&] {
                     state.TimeOffset = std::int32_t(++at - _time64(nullptr));
                     window->Refresh();
                 }));
    // The same with libnova's full lunar series for every Moon figure.
    state.EphemerisSettings.PreciseMoon = true;
    bench::Print("link_budget_refresh_precise_moon", bench::MedianMs(200, [&] {
                     state.TimeOffset = std::int32_t(++at - _time64(nullptr));
                     window->Refresh();
                 }));
    state.EphemerisSettings.PreciseMoon = false;
    delete window;

    const StationParameters p;
    std::int64_t start = Moment;
    bench::Print("month_30_days", bench::MedianMs(20, [&] {
                     start += 86400;
                     MonthAtAGlance(start, 30, state.HomeData.Latitude, state.HomeData.Longitude,
                                    state.HomeData.Frequency, p, &state.Ephemerides());
                 }));
    return 0;
}
