// SPDX-License-Identifier: GPL-3.0-or-later
// A 60-day plan for a 1000-station list in the "Mutual Windows" window of a
// running main window, planned twice in a row as a user presses Plan again:
// the plan's wall time, the longest the GUI thread went without running a
// 5 ms timer (during both plans and the second after), and the private
// memory the shown plan holds.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

#include "app/mainwindow.h"
#include "astro/locator.h"
#include "bench/bench_support.h"
#include "model/model.h"
#include "planner/plan_table_model.h"
#include "planner/plannerwindow.h"
#include "platform/time64.h"
#include "ui_plannerwindow.h"

namespace {

constexpr int Stations = 1000;
constexpr int Days = 60;
constexpr int ProbeMs = 5;
constexpr int PlanTimeoutMs = 120000;
constexpr int Plans = 3;

// Private_Dirty of this process in MB (0 when the kernel does not say).
double PrivateDirtyMb()
{
    QFile f("/proc/self/smaps_rollup");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("Private_Dirty:"))
            return line.mid(14).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void WriteList()
{
    QByteArray list;
    for (int i = 0; i < Stations; ++i) {
        char grid[8] = {};
        LatLongToGrid(grid, -55.0 + 125.0 * ((i * 37) % Stations) / Stations,
                      -180.0 + 360.0 * ((i * 101) % Stations) / Stations);
        list += "Q0B" + QByteArray::number(i) + "," + grid + ",,,,,bench\n";
    }
    QDir().mkpath(AppDataDir());
    QFile f(AppDataDir() + "Eme1296M.txt");
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(list);
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    Model state;
    MainWindow w(state);
    CopyField(state.HomeData.Grid, GridBytes, "JO62qm");
    state.HomeData.Latitude = 52.52;
    state.HomeData.Longitude = 13.40;
    state.HomeData.Frequency = 1296.0;
    w.show();
    w.UpdateDisplay();
    WriteList();

    PlannerWindow planner(state, &w, nullptr);
    planner.show();
    planner.ui->ListRadio->setChecked(true);
    planner.ui->ListCombo->setCurrentIndex(planner.ui->ListCombo->findData("Eme1296M.txt"));
    planner.ui->DaysSpin->setValue(Days);

    // The probe: the longest gap between two of its ticks, less its period.
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.elapsed(), longest = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last - ProbeMs);
        last = now;
    });
    probe.start(ProbeMs);

    auto settle = [&](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, ProbeMs);
    };
    settle(300);
    const double before = PrivateDirtyMb();
    std::vector<double> planMs;
    int windows = 0;
    qint64 blocked = 0;
    for (int i = 0; i < Plans; ++i) {
        bool done = false;
        const QMetaObject::Connection ended =
            QObject::connect(&planner, &PlannerWindow::PlanFinished, [&done] { done = true; });
        last = clock.elapsed();
        longest = 0;
        QElapsedTimer t;
        t.start();
        planner.PlanPressed();
        while (!done && t.elapsed() < PlanTimeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, ProbeMs);
        QObject::disconnect(ended);
        if (!done) {
            std::fprintf(stderr, "plan_list_1000_60d: no end within %d ms\n", PlanTimeoutMs);
            return 1;
        }
        planMs.push_back(static_cast<double>(t.elapsed()));
        // Shown: the view lays out and paints its first rows.
        settle(1000);
        windows = planner.Rows().size();
        blocked = std::max(blocked, longest);
    }
    const double after = PrivateDirtyMb();
    std::sort(planMs.begin(), planMs.end());
    if (windows == 0)
        return 1;
    std::printf("plan_list_1000_60d median_ms=%.4f gui_block_ms=%lld windows=%d private_mb_added=%.1f\n",
                planMs[planMs.size() / 2], static_cast<long long>(blocked), windows, after - before);
    std::fflush(stdout);

    // A click on a header of the shown plan: the slowest sort (the station
    // texts) and a number column, each the GUI thread's whole work.
    PlanTableModel* model = planner.Table();
    bool descending = false;
    const double textMs = bench::MedianMs(5, [&] {
        model->sort(PlanTableModel::StationColumn, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        descending = !descending;
    });
    const double numberMs = bench::MedianMs(5, [&] {
        model->sort(PlanTableModel::MaxElDxColumn, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        descending = !descending;
    });
    bench::Print("plan_table_sort_station_54k", textMs);
    bench::Print("plan_table_sort_number_54k", numberMs);
    return 0;
}
