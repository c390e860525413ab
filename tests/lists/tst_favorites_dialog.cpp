// The band and favourite list dialog: its table, colours, clicks and refresh.

#include <QHeaderView>
#include <QPixmapCache>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>
#include <cstring>
#include <libnova/julian_day.h>

#include "app/records.h"
#include "astro/ephemeris_cache.h"
#include "astro/locator.h"
#include "astro/rise_set.h"
#include "astro/sources.h"
#include "dialogs/favoritesdialog.h"
#include "list_files.h"
#include "tests/test_support.h"

using listtest::WriteList;

namespace {

const QColor Green(172, 255, 172);
const QColor Grey(190, 190, 190);

QTableWidget* TableOf(FavoritesDialog& dialog)
{
    return dialog.findChild<QTableWidget*>("tableWidget");
}

QStringList CellTexts(QTableWidget* table)
{
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            texts << (table->item(r, c) ? table->item(r, c)->text() : QStringLiteral("<none>"));
    return texts;
}

// A time the rise/set search never wrote stays 0 and shows as an empty cell.
QString RiseSetText(double julianDay)
{
    if (julianDay == 0.0)
        return QString();
    struct ln_date d {};
    ln_get_date(julianDay, &d);
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", d.months, d.days, d.hours, d.minutes);
    return QString(text);
}

struct tm FixedUtc()
{
    struct tm utc {};
    utc.tm_year = 2025 - 1900;
    utc.tm_mon = 2;
    utc.tm_mday = 14;
    utc.tm_hour = 21;
    utc.tm_min = 30;
    utc.tm_sec = 15;
    return utc;
}

const QByteArray Stations =
    "/ test list\n"
    "Q0ABC,JO65,4x17el,1kW,H,JT65,Example Island\n"
    "Q0DEF,FN31pr,3m,500W,R,Q65,Example Coast\n"
    "Q0BAD,1X99,,,,,Broken grid\n"
    "Q0GHI,QF56od,8x13el,1kW,X,JT65,Example Down Under\n"
    "Q0JKL,PM95vq,4m,750W,L,Q65,Example Far East\n"
    "Q0MNO,EM12kx,,,,,Example Plains\n";

}  // namespace

class FavoritesDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void formAndHeaders();
    void fillsNineColumnsFromTheMoon();
    void moonThatDoesNotRiseSaysSo();
    void rowColor_data();
    void rowColor();
    void rowsColouredByElevation();
    void cacheGivesTheSameCells();
    void refreshKeepsRowsAndScroll();
    void commentOnlyFileShowsHeadersAndRuns();
    void missingFileHasNoForm();
    void loaderOnlyHasNoForm();
    void refreshInterval_data();
    void refreshInterval();
    void clickCopiesIntoDxData();
    void rowWithoutCellsIgnoresClicks();
    void closingDropsStylePixmaps_data();
    void closingDropsStylePixmaps();
};

void FavoritesDialogTest::init()
{
    TimeOffset = 0;
    DxData = StationRecord {};
    HomeData.Frequency = 144.1;
}

void FavoritesDialogTest::formAndHeaders()
{
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog("Eme144M.txt", true);
    QCOMPARE(dialog.objectName(), QStringLiteral("FavoritesDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Favorites List"));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QCOMPARE(dialog.size(), QSize(981, 729));
    QTableWidget* table = TableOf(dialog);
    QVERIFY(table);
    QCOMPARE(table->geometry(), QRect(10, 10, 961, 671));
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    const QStringList headers = {"Location",  "Callsign", "Grid",    "Azimuth",       "Elevation",
                                 "Rise Time", "Set Time", "Doppler", "Spatial Offset"};
    QCOMPARE(table->columnCount(), 9);
    for (int c = 0; c < 9; ++c)
        QCOMPARE(table->horizontalHeaderItem(c)->text(), headers[c]);
    QCOMPARE(table->rowCount(), 6);
    for (int r = 0; r < 6; ++r) {
        QVERIFY(table->verticalHeaderItem(r));
        QCOMPARE(table->verticalHeaderItem(r)->text(), QString());
    }
}

void FavoritesDialogTest::fillsNineColumnsFromTheMoon()
{
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog("Eme144M.txt", true);
    const struct tm utc = FixedUtc();
    dialog.FillTable(utc, nullptr);
    QTableWidget* table = TableOf(dialog);

    double lat = 0, lon = 0;
    QCOMPARE(GridToLatLong("JO65", &lat, &lon), 0);
    QCOMPARE_NEAR(dialog.Stations[0].Latitude, lat, 1e-12);
    QCOMPARE_NEAR(dialog.Stations[0].Longitude, lon, 1e-12);
    SourceEntry moon {};
    ComputeSource(Moon, 15, &utc, lat, lon, 144.1, &moon);
    char text[64];
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Example Island"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Q0ABC"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("JO65"));
    std::snprintf(text, sizeof text, "%0.2f", moon.Azimuth);
    QCOMPARE(table->item(0, 3)->text(), QString(text));
    std::snprintf(text, sizeof text, "%0.2f", moon.Elevation);
    QCOMPARE(table->item(0, 4)->text(), QString(text));
    QCOMPARE(table->item(0, 5)->text(), RiseSetText(moon.Rst.rise));
    QCOMPARE(table->item(0, 6)->text(), RiseSetText(moon.Rst.set));
    std::snprintf(text, sizeof text, "%0.1f Hz", moon.Doppler);
    QCOMPARE(table->item(0, 7)->text(), QString(text));
    std::snprintf(text, sizeof text, "%0.1f", moon.ParallacticAngle);
    QCOMPARE(table->item(0, 8)->text(), QString(text));
    for (int c = 0; c < 9; ++c)
        QCOMPARE(table->item(0, c)->foreground().color(), QColor(Qt::black));
}

void FavoritesDialogTest::moonThatDoesNotRiseSaysSo()
{
    // Near 80 degrees north the Moon stays up (or down) for whole days in
    // 2025, a year of the Moon's major standstill.
    WriteList("Polar.txt", "Q0POL,JQ09mm,,,,,Example Polar Station\n");
    FavoritesDialog dialog("Polar.txt", true);
    QTableWidget* table = TableOf(dialog);
    struct tm utc = FixedUtc();
    utc.tm_hour = 12;
    int found = 0;
    for (int day = 1; day <= 28 && !found; ++day) {
        utc.tm_mday = day;
        SourceEntry moon {};
        ComputeSource(Moon, 15, &utc, dialog.Stations[0].Latitude, dialog.Stations[0].Longitude, 144.1, &moon);
        if (moon.RiseState == EventFound && moon.SetState == EventFound)
            continue;
        ++found;
        dialog.FillTable(utc, &Ephemerides());
        // No time from another date: the cell says the Moon stays up or down.
        const auto expected = [](int state, double julianDay) {
            return state == EventUpAllDay ? QString("up all day")
                   : state == EventDownAllDay ? QString("down all day") : RiseSetText(julianDay);
        };
        QCOMPARE(table->item(0, 5)->text(), expected(moon.RiseState, moon.Rst.rise));
        QCOMPARE(table->item(0, 6)->text(), expected(moon.SetState, moon.Rst.set));
        QVERIFY(table->item(0, 5)->text().endsWith("all day") || table->item(0, 6)->text().endsWith("all day"));
        QVERIFY(!table->item(0, 4)->text().isEmpty());
    }
    QVERIFY2(found, "no day without a moonrise or moonset found in March 2025 at 79.5 N");
}

void FavoritesDialogTest::rowColor_data()
{
    QTest::addColumn<double>("elevation");
    QTest::addColumn<QColor>("color");
    QTest::newRow("exactly 0 is grey") << 0.0 << Grey;
    QTest::newRow("minus 0 is grey") << -0.0 << Grey;
    QTest::newRow("just above is green") << 1e-9 << Green;
    QTest::newRow("below is grey") << -12.5 << Grey;
    QTest::newRow("high is green") << 60.0 << Green;
}

void FavoritesDialogTest::rowColor()
{
    QFETCH(double, elevation);
    QFETCH(QColor, color);
    QCOMPARE(FavoritesDialog::RowColor(elevation), color);
}

void FavoritesDialogTest::rowsColouredByElevation()
{
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog("Eme144M.txt", true);
    const struct tm utc = FixedUtc();
    dialog.FillTable(utc, nullptr);
    QTableWidget* table = TableOf(dialog);
    int green = 0, grey = 0;
    for (int r = 0; r < dialog.StationCount; ++r) {
        if (!table->item(r, 0))
            continue;
        SourceEntry moon {};
        ComputeSource(Moon, 15, &utc, dialog.Stations[r].Latitude, dialog.Stations[r].Longitude, 144.1, &moon);
        const QColor expected = moon.Elevation > 0 ? Green : Grey;
        (moon.Elevation > 0 ? green : grey)++;
        for (int c = 0; c < 9; ++c)
            QCOMPARE(table->item(r, c)->background().color(), expected);
    }
    // Stations spread round the world, so the Moon is up for some and down for others.
    QVERIFY(green > 0);
    QVERIFY(grey > 0);
}

void FavoritesDialogTest::cacheGivesTheSameCells()
{
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog("Eme144M.txt", true);
    struct tm utc = FixedUtc();
    for (int step = 0; step < 3; ++step) {
        utc.tm_sec = 10 * step;
        EphemerisCache cache;
        dialog.FillTable(utc, &cache);
        const QStringList cached = CellTexts(TableOf(dialog));
        dialog.FillTable(utc, &cache);  // second pass: everything from the cache
        const QStringList warm = CellTexts(TableOf(dialog));
        dialog.FillTable(utc, nullptr);
        const QStringList direct = CellTexts(TableOf(dialog));
        QCOMPARE(cached, direct);
        QCOMPARE(warm, direct);
    }
}

void FavoritesDialogTest::refreshKeepsRowsAndScroll()
{
    WriteList("Many.txt", listtest::NumberedStations(200, "FN31pr"));
    FavoritesDialog dialog("Many.txt", true);
    dialog.show();
    QTableWidget* table = TableOf(dialog);
    QCOMPARE(table->rowCount(), 200);
    table->scrollToItem(table->item(150, 0));
    const int scrolled = table->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    QTableWidgetItem* old = table->item(199, 1);
    dialog.FillTable(FixedUtc(), &Ephemerides());
    QCOMPARE(table->rowCount(), 200);
    QVERIFY(table->item(199, 1) != old);  // cells are made anew
    QCOMPARE(table->item(199, 1)->text(), QStringLiteral("Q0N199"));
    QCOMPARE(table->verticalScrollBar()->value(), scrolled);
}

void FavoritesDialogTest::commentOnlyFileShowsHeadersAndRuns()
{
    WriteList("Favorites.txt", "/ nothing here\n/ yet\n");
    FavoritesDialog dialog("Favorites.txt", true);
    QTableWidget* table = TableOf(dialog);
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 9);
    QVERIFY(dialog.RefreshActive());
}

void FavoritesDialogTest::missingFileHasNoForm()
{
    FavoritesDialog dialog("Eme47G.txt", true);
    QCOMPARE(dialog.StationCount, 0);
    QVERIFY(!TableOf(dialog));
    QVERIFY(dialog.findChildren<QWidget*>().isEmpty());
    QCOMPARE(dialog.windowTitle(), QString());
    QVERIFY(!dialog.RefreshActive());
}

void FavoritesDialogTest::loaderOnlyHasNoForm()
{
    WriteList("Favorites.txt", Stations);
    FavoritesDialog loader("Favorites.txt", false);
    QCOMPARE(loader.StationCount, 6);
    QCOMPARE(QByteArray(loader.Stations[4].Callsign), QByteArray("Q0JKL"));
    QVERIFY(loader.findChildren<QWidget*>().isEmpty());
    QVERIFY(!loader.RefreshActive());
}

void FavoritesDialogTest::refreshInterval_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("intervalMs");
    QTest::newRow("an hour ahead") << 3600 << 100;
    QTest::newRow("one second ahead") << 1 << 100;
    QTest::newRow("real time") << 0 << 5000;
    QTest::newRow("behind") << -3600 << 5000;
}

void FavoritesDialogTest::refreshInterval()
{
    QFETCH(int, offset);
    QFETCH(int, intervalMs);
    WriteList("Eme144M.txt", Stations);
    TimeOffset = offset;
    FavoritesDialog dialog("Eme144M.txt", true);
    TimeOffset = 0;  // fixed at opening
    QVERIFY(dialog.RefreshActive());
    QCOMPARE(dialog.RefreshIntervalMs(), intervalMs);
}

void FavoritesDialogTest::clickCopiesIntoDxData()
{
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog("Eme144M.txt", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget* table = TableOf(dialog);
    std::strcpy(DxData.Location, "untouched");

    auto click = [&](int row, int column) {
        const QRect cell = table->visualItemRect(table->item(row, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    };
    click(1, 4);
    QCOMPARE(QByteArray(DxData.Callsign), QByteArray("Q0DEF"));
    QCOMPARE(QByteArray(DxData.Grid), QByteArray("FN31pr"));
    QCOMPARE(DxData.Latitude, dialog.Stations[1].Latitude);
    QCOMPARE(DxData.Longitude, dialog.Stations[1].Longitude);
    QCOMPARE(QByteArray(DxData.Location), QByteArray("untouched"));
    QCOMPARE(table->selectedItems().size(), 9);
    QVERIFY(dialog.isVisible());

    click(4, 0);
    QCOMPARE(QByteArray(DxData.Callsign), QByteArray("Q0JKL"));
    QCOMPARE(QByteArray(DxData.Grid), QByteArray("PM95vq"));
    QCOMPARE(DxData.Latitude, dialog.Stations[4].Latitude);
}

void FavoritesDialogTest::rowWithoutCellsIgnoresClicks()
{
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog("Eme144M.txt", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget* table = TableOf(dialog);
    for (int c = 0; c < 9; ++c)
        QVERIFY(!table->item(2, c));  // grid 1X99 does not convert
    const QRect row2(table->visualRect(table->model()->index(2, 1)));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row2.center());
    QCOMPARE(DxData.Callsign[0], '\0');
}

void FavoritesDialogTest::closingDropsStylePixmaps_data()
{
    QTest::addColumn<bool>("showTable");
    QTest::addColumn<bool>("probeKept");
    // The list's own palette makes every picture the style caches for it
    // unique to this one dialog.
    QTest::newRow("list shown and closed") << true << false;
    // The map's favourites read the list every second and draw nothing.
    QTest::newRow("loader only") << false << true;
}

void FavoritesDialogTest::closingDropsStylePixmaps()
{
    QFETCH(bool, showTable);
    QFETCH(bool, probeKept);
    WriteList("Favorites.txt", Stations);
    QPixmap probe(4, 4);
    probe.fill(Qt::red);
    QVERIFY(QPixmapCache::insert(QStringLiteral("probe"), probe));
    {
        FavoritesDialog dialog("Favorites.txt", showTable);
        if (showTable) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.repaint();
        }
    }
    QPixmap found;
    QCOMPARE(QPixmapCache::find(QStringLiteral("probe"), &found), probeKept);
}

HALVORIN_TEST_MAIN(FavoritesDialogTest)
#include "tst_favorites_dialog.moc"
