// SPDX-License-Identifier: GPL-3.0-or-later
// The band list refresh: 500 stations, Moon with rise and set, all nine
// cells, through the program's ephemeris cache. The dialog computes the rows
// in view; the baseline is the full refresh the list had before, every row's
// Moon with rise and set at the refresh's second and nine cells made anew in
// a QTableWidget. Both include painting the table once.
//   favorites_refresh_500: each run one second later than the last, the cache
//     kept as the running program keeps it (a list refreshes once a second
//     of displayed time);
//   favorites_refresh_500_new_minute: each run a minute later with the cache
//     emptied, so every run pays for the shared lunar positions and the
//     dialog searches its rows' rise and set again.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <ctime>

#include "astro/ephemeris_cache.h"
#include "astro/event_text.h"
#include "astro/locator.h"
#include "astro/sources.h"
#include "bench/bench_support.h"
#include "dialogs/favorites_table_model.h"
#include "dialogs/favoritesdialog.h"
#include "model/model.h"
#include "model/number_text.h"
#include "model/records.h"

namespace {

// 500 stations on a 10 x 5 degree raster over the inhabited latitudes.
QByteArray FiveHundredStations()
{
    QByteArray text = "/ benchmark list\n";
    for (int i = 0; i < 500; ++i) {
        const char field[3] = {static_cast<char>('A' + i % 18), static_cast<char>('C' + (i / 18) % 14), 0};
        char line[96];
        std::snprintf(line, sizeof line, "Q0B%03d,%s%d%dmm,dish,1kW,H,JT65,Station %d\n", i, field, i % 10,
                      (i / 7) % 10, i);
        text += line;
    }
    return text;
}

// The refresh as it was: every station's grid converted, its Moon computed
// with rise and set at the refresh's second and nine new items set, row by row.
void FullRefresh(QTableWidget* table, StationRecord* stations, int count, const struct tm& utc, double frequencyMHz,
                 EphemerisCache* cache)
{
    for (int i = 0; i < count; ++i) {
        StationRecord& station = stations[i];
        if (table->rowCount() < i + 1)
            table->setRowCount(i + 1);
        table->setVerticalHeaderItem(i, new QTableWidgetItem(QString()));
        if (GridToLatLong(station.Grid, &station.Latitude, &station.Longitude) != 0)
            continue;
        SourceEntry moon{};
        ComputeSource(SourceId::Moon, CalcPosition | CalcDistance | CalcPhase | CalcRiseSet, &utc, station.Latitude,
                      station.Longitude, frequencyMHz, &moon, cache);
        const QColor background = FavoriteRowColor(moon.Elevation);
        char when[2][64];
        FormatRise(moon, when[0], sizeof when[0]);
        FormatSet(moon, when[1], sizeof when[1]);
        // The figures as the dialog writes them, so the rows can be compared.
        const QString texts[9] = {StationText(station.Location, LocationBytes),
                                  StationText(station.Callsign, CallsignBytes),
                                  StationText(station.Grid, GridBytes),
                                  NumberText("%0.2f", moon.Azimuth),
                                  NumberText("%0.2f", moon.Elevation),
                                  QString::fromLatin1(when[0]),
                                  QString::fromLatin1(when[1]),
                                  moon.AboveHorizon ? NumberText("%0.1f Hz", moon.Doppler) : QString(),
                                  NumberText("%0.1f", moon.ParallacticAngle)};
        for (int column = 0; column < 9; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setForeground(Qt::black);
            item->setBackground(background);
            table->setItem(i, column, item);
        }
    }
}

// One second (or minute) later, normalised.
void Advance(struct tm& utc, int seconds)
{
    utc.tm_sec += seconds;
    const std::time_t t = timegm(&utc);
    gmtime_r(&t, &utc);
}

QStringList RowTexts(const QAbstractItemModel* model, int first, int last)
{
    QStringList texts;
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->index(r, c).data().toString();
    return texts;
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

    QDir().mkpath(AppDataDir());
    QFile file(AppDataDir() + "Eme144M.txt");
    file.open(QIODevice::WriteOnly);
    file.write(FiveHundredStations());
    file.close();

    Model state;
    state.HomeData.Frequency = 144.1;
    FavoritesDialog dialog(state, "Eme144M.txt", true);
    auto* view = dialog.findChild<QTableView*>("tableWidget");
    if (dialog.StationCount != 500 || !view) {
        std::fprintf(stderr, "list not loaded (%d stations)\n", dialog.StationCount);
        return 1;
    }
    dialog.show();
    QCoreApplication::processEvents();
    const struct tm utc = state.SimulatedUtc();

    const double loadMs = bench::MedianMs(20, [&] { FavoritesDialog loader(state, "Eme144M.txt", false); });
    bench::Print("favorites_load_500", loadMs);

    // The old table beside the dialog, the same size, palette and station copy.
    QTableWidget old(0, 9);
    old.setGeometry(view->geometry());
    old.setPalette(view->palette());
    old.show();
    static StationRecord copies[FavoritesDialog::Capacity];
    std::copy(dialog.Stations, dialog.Stations + dialog.StationCount, copies);
    const double frequency = dialog.ListFrequencyMHz();

    struct tm oldTime = utc, newTime = utc;
    const double fullMs = bench::MedianMs(5, [&] {
        Advance(oldTime, 1);
        FullRefresh(&old, copies, dialog.StationCount, oldTime, frequency, &state.Ephemerides());
        old.viewport()->repaint();
    });
    const long long computedBefore = dialog.TableModel()->ComputedRowCount();
    const double viewMs = bench::MedianMs(15, [&] {
        Advance(newTime, 1);
        dialog.FillTable(newTime, &state.Ephemerides());
        view->viewport()->repaint();
    });
    const double rowsPerRefresh = double(dialog.TableModel()->ComputedRowCount() - computedBefore) / 16;

    // The same texts as the full refresh for every row in view, at a second
    // that both compute from the start of its minute, and the same through
    // the cache as directly.
    struct tm check = utc;
    check.tm_sec = 0;
    Advance(check, 3600);
    FullRefresh(&old, copies, dialog.StationCount, check, frequency, &state.Ephemerides());
    dialog.FillTable(check, &state.Ephemerides());
    const int top = view->rowAt(0), bottom = view->rowAt(view->viewport()->height() - 1);
    const QStringList cached = RowTexts(view->model(), top, bottom);
    if (cached != RowTexts(old.model(), top, bottom)) {
        std::fprintf(stderr, "the rows in view differ from the full refresh\n");
        return 1;
    }
    dialog.FillTable(check, nullptr);
    if (RowTexts(view->model(), top, bottom) != cached) {
        std::fprintf(stderr, "cached cells differ from the direct path\n");
        return 1;
    }
    bench::Print("favorites_refresh_500", viewMs, fullMs);

    const double fullMinuteMs = bench::MedianMs(5, [&] {
        Advance(oldTime, 60);
        state.Ephemerides().Clear();
        FullRefresh(&old, copies, dialog.StationCount, oldTime, frequency, &state.Ephemerides());
        old.viewport()->repaint();
    });
    const double viewMinuteMs = bench::MedianMs(9, [&] {
        Advance(newTime, 60);
        state.Ephemerides().Clear();
        dialog.FillTable(newTime, &state.Ephemerides());
        view->viewport()->repaint();
    });
    bench::Print("favorites_refresh_500_new_minute", viewMinuteMs, fullMinuteMs);
    std::fprintf(stderr, "rows computed per refresh: %.1f of %d\n", rowsPerRefresh, dialog.StationCount);
    return 0;
}
