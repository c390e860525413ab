// The band list refresh: 500 stations, Moon with rise and set, all nine cells,
// through the program's ephemeris cache (emptied before every run, so each
// run pays for the shared lunar positions once) against libnova directly.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

#include "app/records.h"
#include "astro/ephemeris_cache.h"
#include "bench/bench_support.h"
#include "dialogs/favoritesdialog.h"

namespace {

QStringList CellTexts(QTableWidget* table)
{
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            texts << (table->item(r, c) ? table->item(r, c)->text() : QString());
    return texts;
}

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

    HomeData.Frequency = 144.1;
    FavoritesDialog dialog("Eme144M.txt", true);
    auto* table = dialog.findChild<QTableWidget*>("tableWidget");
    if (dialog.StationCount != 500 || !table) {
        std::fprintf(stderr, "list not loaded (%d stations)\n", dialog.StationCount);
        return 1;
    }
    const struct tm utc = SimulatedUtc();

    const double loadMs = bench::MedianMs(20, [&] {
        FavoritesDialog loader("Eme144M.txt", false);
    });
    bench::Print("favorites_load_500", loadMs);

    dialog.FillTable(utc, nullptr);
    const QStringList direct = CellTexts(table);
    const double cachedMs = bench::MedianMs(15, [&] {
        Ephemerides().Clear();
        dialog.FillTable(utc, &Ephemerides());
    });
    const QStringList cached = CellTexts(table);
    if (cached != direct) {
        std::fprintf(stderr, "cached cells differ from the direct path\n");
        return 1;
    }
    const double directMs = bench::MedianMs(2, [&] { dialog.FillTable(utc, nullptr); });
    bench::Print("favorites_refresh_500", cachedMs, directMs);
    return 0;
}
