// SPDX-License-Identifier: GPL-3.0-or-later
// The band and favourite list dialog: its table, figures, colours, clicks,
// refresh, filter and sort.

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <cstring>
#include <libnova/julian_day.h>
#include <memory>

#include "astro/ephemeris_cache.h"
#include "astro/locator.h"
#include "astro/rise_set.h"
#include "astro/sources.h"
#include "dialogs/favorites_table_model.h"
#include "dialogs/favoritesdialog.h"
#include "list_files.h"
#include "model/model.h"
#include "model/number_text.h"
#include "model/records.h"
#include "moon_reference.h"
#include "tests/platform/watchdog.h"
#include "tests/test_support.h"

using listtest::WriteList;

namespace {

// Row background while the Moon is above the horizon; Grey is for the Moon at or below it. The
// tests build the dialog over a list file, mostly fill it for a fixed moment through FillTable(),
// and read the cells back through the view's own model, so what they see has gone through the
// filter and the sort.
const QColor Green(172, 255, 172);
const QColor Grey(190, 190, 190);

QTableView* ViewOf(FavoritesDialog& dialog)
{
    return dialog.findChild<QTableView*>("tableWidget");
}

// The row is the view's, counted after filter and sort. A cell without data gives an empty string,
// the same as an empty text; where the difference matters, CellTexts() or isValid() on the data
// tells the two apart.
QString Cell(QTableView* view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

// A cell without a brush gives a default QBrush, whose colour is black, so it matches neither
// Green nor Grey.
QColor Background(QTableView* view, int row, int column)
{
    return view->model()->index(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
}

// Every cell of the view in row order, "<none>" for a cell without data.
QStringList CellTexts(QTableView* view)
{
    QStringList texts;
    const QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QVariant v = m->index(r, c).data();
            texts << (v.isValid() ? v.toString() : QStringLiteral("<none>"));
        }
    return texts;
}

// One column from top to bottom as the view orders it, with the rows scrolled out of sight but
// without those filtered away.
QStringList Column(QTableView* view, int column)
{
    QStringList texts;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        texts << Cell(view, r, column);
    return texts;
}

double Number(const QString& text)
{
    bool ok = false;
    const double v = QString(text).remove(QStringLiteral(" Hz")).toDouble(&ok);
    return ok ? v : std::nan("");
}

// "MM-DD hh:mm" in the year of utc as a Julian day; NaN when malformed.
double EventDay(const QString& text, const struct tm& utc)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d\\d)-(\\d\\d) (\\d\\d):(\\d\\d)$")).match(text);
    if (!m.hasMatch())
        return std::nan("");
    struct ln_date d { };
    // The cell carries no year, so that of utc is taken. This holds while the moment filled in is
    // away from the turn of the year, as the tests' March dates are.
    d.years = utc.tm_year + 1900;
    d.months = m.captured(1).toInt();
    d.days = m.captured(2).toInt();
    d.hours = m.captured(3).toInt();
    d.minutes = m.captured(4).toInt();
    // The pattern asks for digits alone: "13-40 25:61" matches it and is turned away here.
    if (d.months < 1 || d.months > 12 || d.days < 1 || d.days > 31 || d.hours > 23 || d.minutes > 59)
        return std::nan("");
    return ln_get_julian_day(&d);
}

// The two lunar theories and observer models differ by about a metre per
// second in range rate (0.007 Hz per MHz) and a few per cent of the figure.
double DopplerToleranceHz(double expectedHz, double frequencyMHz)
{
    // With 200 Hz expected at 144 MHz this allows 1.44 + 10 = 11.44 Hz. The first term keeps some
    // room when the expected figure is close to zero, where five per cent of it would be next to
    // nothing.
    return 0.01 * frequencyMHz + 0.05 * std::fabs(expectedHz);
}

// The row is a view row, and it has to be on the screen of a shown dialog, because the click goes
// to a point of the viewport.
void Click(QTableView* view, int row, int column)
{
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

void ClickHeader(QTableView* view, int column)
{
    QHeaderView* header = view->horizontalHeader();
    // Aims at the middle of the section, away from its edges, where a press would start a resize
    // and not a sort.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// 14 March 2025, 21:30:15 UTC; tm_mon counts from 0, so 2 is March. Several tests depend on where
// the Moon stands for their stations at this moment, so another date or hour can break their
// preconditions.
struct tm FixedUtc()
{
    struct tm utc { };
    utc.tm_year = 2025 - 1900;
    utc.tm_mon = 2;
    utc.tm_mday = 14;
    utc.tm_hour = 21;
    utc.tm_min = 30;
    utc.tm_sec = 15;
    return utc;
}

// Tests refer to these stations by row, counted from the first line after the comment: Q0ABC is 0,
// Q0BAD is 2, Q0STU is 7. A line put in between shifts them. The grid of Q0BAD does not convert,
// q0pqr is in lower case for the filter and the sort, and the grids lie far apart so that the Moon
// is up for some and down for others.
const QByteArray Stations = "/ test list\n"
                            "Q0ABC,JO65,4x17el,1kW,H,JT65,Example Island\n"
                            "Q0DEF,FN31pr,3m,500W,R,Q65,Example Coast\n"
                            "Q0BAD,1X99,,,,,Broken grid\n"
                            "Q0GHI,QF56od,8x13el,1kW,X,JT65,Example Down Under\n"
                            "Q0JKL,PM95vq,4m,750W,L,Q65,Example Far East\n"
                            "Q0MNO,EM12kx,,,,,Example Plains\n"
                            "q0pqr,GG66,,,,,example highlands\n"
                            "Q0STU,KP20le,,,,,Example North\n";
// The comment line does not count, but the station with the broken grid does.
constexpr int StationLines = 8;
constexpr int BrokenRow = 2;

}  // namespace

// The last constructor argument decides what a dialog is here: true builds the form with table,
// filter and refresh, false just loads the stations. Figures for a chosen moment come from calling
// FillTable() directly, with a cache or with null.
class FavoritesDialogTest : public QObject {
    Q_OBJECT
private slots:
    // A fresh state for every test, the list made on it, at 1296 MHz.
    void init();
    void cleanup();
    void formAndHeaders();
    void figuresMatchAnIndependentMoon_data();
    void figuresMatchAnIndependentMoon();
    void dopplerAtTheListsBand_data();
    void dopplerAtTheListsBand();
    void moonThatDoesNotRiseSaysSo();
    void figureText_data();
    void figureText();
    void rowColor_data();
    void rowColor();
    void rowsColouredByElevation();
    void cacheGivesTheSameCells();
    void refreshComputesTheRowsInView();
    void rowsScrolledIntoViewShowTheRefreshedMoment();
    void refreshKeepsRowsAndScroll();
    void riseAndSetFollowANewMinute();
    void aSecondAlreadyShownComputesNothing();
    void filter_data();
    void filter();
    void sortByColumn_data();
    void sortByColumn();
    void riseAndSetSortByTheirOwnTimes_data();
    void riseAndSetSortByTheirOwnTimes();
    void thirdHeaderClickRestoresFileOrder();
    void refreshKeepsFilterSortAndScroll();
    void clickInAFilteredSortedViewCopiesThatStation();
    void commentOnlyFileShowsHeadersAndRuns();
    void limitsAreSaid_data();
    void limitsAreSaid();
    void unreadableFileShowsTitledEmptyList_data();
    void unreadableFileShowsTitledEmptyList();
    void loaderOnlyHasNoForm();
    void refreshInterval_data();
    void refreshInterval();
    void clickCopiesIntoDxData();
    void rowWithoutCellsIgnoresClicks();
    void closingDropsStylePixmaps_data();
    void closingDropsStylePixmaps();

private:
    // The dialogs take this by reference and are locals of the test functions, so they are gone
    // before cleanup() frees it.
    std::unique_ptr<::Model> Fresh;
};

void FavoritesDialogTest::init()
{
    Fresh = std::make_unique<::Model>();
    // Differs from 144 so that a test over Eme144M.txt notices a list that works at the home
    // frequency and not at its own band.
    Fresh->HomeData.Frequency = 1296.0;
}

void FavoritesDialogTest::cleanup()
{
    Fresh.reset();
}

// What the list leaves out is said under the table: stations past the 500
// it holds, and lines too long for the reader, each of which is one station
// (with its grid), never rows of pieces.
void FavoritesDialogTest::limitsAreSaid_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("said");
    QByteArray many, longLines;
    for (int i = 0; i < 2317; ++i)
        many += "Q0N" + QByteArray::number(i) + ",JO65,,,,,Place\n";
    // A line of more than 10,000 characters, cut into pieces of 255, would give some 40 rows. The
    // 50 lines have to come out as 50 rows.
    for (int i = 0; i < 50; ++i)
        longLines += "Q0L" + QByteArray::number(i) + ",FN42,,,,,Place" + QByteArray(10000, ',') + "\n";
    QTest::newRow("a list that fits") << QByteArray("Q0A,JO65,,,,,A\nQ0B,FN42,,,,,B\n") << 2 << QString();
    // 2,317 - 500 = 1,817 stations left out.
    QTest::newRow("2,317 stations") << many << 500
                                    << QString(
                                           "500 of 2,317 stations shown, 1,817 left out; the list holds at most 500.");
    QTest::newRow("50 lines of 10,000 commas")
        << longLines << 50 << QString("50 lines over 255 characters: the rest of each left out.");
}

void FavoritesDialogTest::limitsAreSaid()
{
    ::Model& state = *Fresh;
    QFETCH(QByteArray, content);
    QFETCH(int, rows);
    QFETCH(QString, said);
    WriteList("Favorites.txt", content);
    testsupport::Watchdog watchdog(30, "a list dialog over a long list");
    FavoritesDialog dialog(state, "Favorites.txt", true);
    QCOMPARE(ViewOf(dialog)->model()->rowCount(), rows);
    // A row has cells when its grid converts, so a run of commas taken for a station would show up
    // here as a blank row.
    for (int r = 0; r < rows; ++r)
        QVERIFY2(dialog.TableModel()->HasCells(r), qPrintable(QString("row %1 is blank").arg(r)));
    const QLabel* label = dialog.findChild<QLabel*>("ListLimitsLabel");
    // The label exists even when there is nothing to say; it is then empty and hidden, which the
    // next two checks cover.
    QVERIFY(label);
    QCOMPARE(label->text(), said);
    QCOMPARE(label->isVisibleTo(&dialog), !said.isEmpty());
    // Beside the buttons, inside the dialog, clear of the table.
    QVERIFY(QRect(QPoint(0, 0), dialog.size()).contains(label->geometry()));
    QVERIFY(!label->geometry().intersects(ViewOf(dialog)->geometry()));
    QVERIFY(!label->geometry().intersects(dialog.findChild<QDialogButtonBox*>("buttonBox")->geometry()));
}

void FavoritesDialogTest::formAndHeaders()
{
    ::Model& state = *Fresh;
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog(state, "Eme144M.txt", true);
    QCOMPARE(dialog.objectName(), QStringLiteral("FavoritesDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Favorites List"));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QCOMPARE(dialog.size(), QSize(981, 729));
    QTableView* view = ViewOf(dialog);
    QVERIFY(view);
    QCOMPARE(view->geometry(), QRect(10, 10, 961, 671));
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    const QStringList headers = {"Location",  "Callsign", "Grid",    "Azimuth",       "Elevation",
                                 "Rise Time", "Set Time", "Doppler", "Spatial Offset"};
    QAbstractItemModel* model = view->model();
    QCOMPARE(model->columnCount(), 9);
    for (int c = 0; c < 9; ++c)
        QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), headers[c]);
    // The station whose grid does not convert keeps its row, so the count is that of the station
    // lines.
    QCOMPARE(model->rowCount(), StationLines);
    // Without texts of its own the model would fall back on Qt's default headers, which number the
    // rows from 1.
    for (int r = 0; r < StationLines; ++r)
        QCOMPARE(model->headerData(r, Qt::Vertical).toString(), QString());
    auto* filter = dialog.findChild<QLineEdit*>("FilterEdit");
    QVERIFY(filter);
    QVERIFY(filter->text().isEmpty());
    QVERIFY(!dialog.findChild<QLabel*>("MissingFileLabel")->isVisibleTo(&dialog));
}

// Covers rows 0, 1 and 3 to 7; row 2 is the station whose grid does not convert and which has no
// figures to compare. The lower-case entry also shows that location and call sign reach the cells
// unchanged.
void FavoritesDialogTest::figuresMatchAnIndependentMoon_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("callsign");
    QTest::addColumn<QString>("grid");
    QTest::newRow("JO65, a four-character grid") << 0 << "Example Island"
                                                 << "Q0ABC"
                                                 << "JO65";
    QTest::newRow("FN31pr") << 1 << "Example Coast"
                            << "Q0DEF"
                            << "FN31pr";
    QTest::newRow("QF56od, south") << 3 << "Example Down Under"
                                   << "Q0GHI"
                                   << "QF56od";
    QTest::newRow("PM95vq, far east") << 4 << "Example Far East"
                                      << "Q0JKL"
                                      << "PM95vq";
    QTest::newRow("EM12kx") << 5 << "Example Plains"
                            << "Q0MNO"
                            << "EM12kx";
    QTest::newRow("GG66, lower case") << 6 << "example highlands"
                                      << "q0pqr"
                                      << "GG66";
    QTest::newRow("KP20le, north") << 7 << "Example North"
                                   << "Q0STU"
                                   << "KP20le";
}

// Fills the list for the fixed moment and compares one row with the reference Moon at the same
// grid: texts first, then direction and offset angle, then Doppler, and last the rise and set
// times.
void FavoritesDialogTest::figuresMatchAnIndependentMoon()
{
    ::Model& state = *Fresh;
    QFETCH(int, row);
    QFETCH(QString, location);
    QFETCH(QString, callsign);
    QFETCH(QString, grid);
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog(state, "Eme144M.txt", true);
    const struct tm utc = FixedUtc();
    dialog.FillTable(utc, nullptr);
    QTableView* view = ViewOf(dialog);

    QCOMPARE(Cell(view, row, 0), location);
    QCOMPARE(Cell(view, row, 1), callsign);
    QCOMPARE(Cell(view, row, 2), grid);

    double lat = 0, lon = 0;
    QCOMPARE(GridToLatLong(grid.toLatin1().constData(), &lat, &lon), 0);
    const double jd = moonref::JulianDay(utc);
    const moonref::Place moon = moonref::MoonAt(jd, lat, lon);
    // The program's lunar theory against libnova's: up to a third of a degree.
    QCOMPARE_NEAR(moonref::AngleDifference(Number(Cell(view, row, 3)), moon.Azimuth), 0.0, 0.5);
    QCOMPARE_NEAR(Number(Cell(view, row, 4)), moon.Elevation, 0.5);
    // Azimuth and offset are compared as folded differences because they wrap: 359.9 and 0.1 are
    // 0.2 apart, not 359.8. Elevation does not wrap and is compared directly.
    QCOMPARE_NEAR(moonref::AngleDifference(Number(Cell(view, row, 8)), moon.Parallactic), 0.0, 0.3);

    // The Doppler cell holds a figure with the Moon up and is blank with the Moon down. Within 0.2
    // degrees of the horizon the two theories may disagree on which it is, so nothing is asked of
    // the cell there.
    if (moon.Elevation > 0.2) {
        // A 144 MHz list: the echo at 144 MHz, whatever the home frequency.
        QVERIFY2(Cell(view, row, 7).endsWith(" Hz"), qPrintable(Cell(view, row, 7)));
        const double expected = moonref::DopplerHz(jd, lat, lon, 144.0);
        QCOMPARE_NEAR(Number(Cell(view, row, 7)), expected, DopplerToleranceHz(expected, 144.0));
    } else if (moon.Elevation < -0.2) {
        QCOMPARE(Cell(view, row, 7), QString());
    }

    // Each time shown is a moment at which the Moon crosses libnova's lunar
    // horizon, upwards for the rise and downwards for the set, within a day
    // and a half of the time shown.
    const double horizon = LN_LUNAR_STANDART_HORIZON;
    for (int column : {5, 6}) {
        const QString text = Cell(view, row, column);
        // A blank cell gives no time to check.
        if (text.isEmpty())
            continue;
        const double event = EventDay(text, utc);
        QVERIFY2(std::isfinite(event), qPrintable(text));
        QVERIFY2(std::fabs(event - jd) < 1.5, qPrintable(text));
        // Minutes cut off, and libnova's search stops within a few minutes.
        const double before = moonref::MoonAt(event - 300.0 / 86400, lat, lon).GeoAltitude - horizon;
        // One minute more than the 300 seconds looked back, because the seconds are cut off: 21:30
        // in the cell can stand for anything up to 21:30:59.
        const double after = moonref::MoonAt(event + 360.0 / 86400, lat, lon).GeoAltitude - horizon;
        const bool rise = column == 5;
        // The direction of the crossing is part of the check, so rise and set times exchanged
        // between the two columns fail even though both are real crossings.
        QVERIFY2(rise ? (before < 0 && after > 0) : (before > 0 && after < 0),
                 qPrintable(QString("%1 %2: altitude above the horizon %3 before, %4 after")
                                .arg(rise ? "rise" : "set", text)
                                .arg(before)
                                .arg(after)));
    }
    for (int c = 0; c < 9; ++c)
        QCOMPARE(view->model()->index(row, c).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
}

void FavoritesDialogTest::dopplerAtTheListsBand_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("frequencyMHz");
    QTest::newRow("50 MHz") << "Eme50M.txt" << 50.0;
    QTest::newRow("144 MHz") << "Eme144M.txt" << 144.0;
    QTest::newRow("432 MHz") << "Eme432M.txt" << 432.0;
    QTest::newRow("903 MHz") << "Eme900M.txt" << 903.0;
    QTest::newRow("1296 MHz") << "Eme1296M.txt" << 1296.0;
    QTest::newRow("2304 MHz") << "Eme2304M.txt" << 2304.0;
    QTest::newRow("3400 MHz") << "Eme3400M.txt" << 3400.0;
    QTest::newRow("5760 MHz") << "Eme5760M.txt" << 5760.0;
    QTest::newRow("10368 MHz") << "Eme10G.txt" << 10368.0;
    QTest::newRow("47088 MHz") << "Eme47G.txt" << 47088.0;
    // The favourites have no band: the home station's frequency.
    QTest::newRow("favourites at home") << "Favorites.txt" << 2320.1;
    QTest::newRow("another name at home") << "Contest.txt" << 2320.1;
}

void FavoritesDialogTest::dopplerAtTheListsBand()
{
    ::Model& state = *Fresh;
    QFETCH(QString, file);
    QFETCH(double, frequencyMHz);
    // The two data rows without a band of their own expect this same figure.
    state.HomeData.Frequency = 2320.1;
    // A station that sees the Moon well up at the fixed time.
    const double jd = moonref::JulianDay(FixedUtc());
    double lat = 0, lon = 0;
    QByteArray grid;
    // Takes the first grid that has the Moon more than 20 degrees up, where the Doppler cell is
    // filled. After the break, lat and lon still belong to the chosen grid and feed the expected
    // figure below.
    for (const char* candidate : {"FN31pr", "EM12kx", "GG66", "KP20le", "JO65", "PM95vq", "QF56od", "LK18"}) {
        GridToLatLong(candidate, &lat, &lon);
        if (moonref::MoonAt(jd, lat, lon).Elevation > 20) {
            grid = candidate;
            break;
        }
    }
    QVERIFY(!grid.isEmpty());
    WriteList(file, "Q0DEF," + grid + ",,,,,Example Coast\n");
    FavoritesDialog dialog(state, file.toLatin1().constData(), true);
    dialog.FillTable(FixedUtc(), nullptr);
    const double expected = moonref::DopplerHz(jd, lat, lon, frequencyMHz);
    // At 1296 MHz this asks for more than 90 Hz. An echo with hardly any shift would fit inside
    // the tolerance at a wrong frequency too.
    QVERIFY(std::fabs(expected) > 10 * frequencyMHz / 144);  // far from 0 at every band
    QCOMPARE_NEAR(Number(Cell(ViewOf(dialog), 0, 7)), expected, DopplerToleranceHz(expected, frequencyMHz));
}

// The expected state comes from the program's own ComputeSource(), so this is a test of what the
// two cells say about a given state and not of the astronomy behind it.
void FavoritesDialogTest::moonThatDoesNotRiseSaysSo()
{
    ::Model& state = *Fresh;
    // Near 80 degrees north the Moon stays up (or down) for whole days in
    // 2025, a year of the Moon's major standstill.
    WriteList("Polar.txt", "Q0POL,JQ09mm,,,,,Example Polar Station\n");
    FavoritesDialog dialog(state, "Polar.txt", true);
    QTableView* view = ViewOf(dialog);
    struct tm utc = FixedUtc();
    utc.tm_hour = 12;
    int found = 0;
    // Tries each day at noon and stops at the first one without a rise or a set, as found is part
    // of the loop condition. The Moon runs through its whole range of declination in about 27.3
    // days, so 28 days take in both its northern and its southern extreme.
    for (int day = 1; day <= 28 && !found; ++day) {
        utc.tm_mday = day;
        SourceEntry moon{};
        ComputeSource(SourceId::Moon, 15, &utc, dialog.Stations[0].Latitude, dialog.Stations[0].Longitude, 144.1,
                      &moon);
        if (moon.RiseState == EventFound && moon.SetState == EventFound)
            continue;
        ++found;
        dialog.FillTable(utc, &state.Ephemerides());
        // No time from another date: the cell says the Moon stays up or down.
        const auto expected = [](int state, double julianDay) {
            if (state == EventUpAllDay)
                return QString("up all day");
            if (state == EventDownAllDay)
                return QString("down all day");
            // A time that was found is written as month-day hour:minute with the seconds dropped
            // and not rounded, the form that EventDay() reads.
            struct ln_date d { };
            ln_get_date(julianDay, &d);
            char text[32];
            std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", d.months, d.days, d.hours, d.minutes);
            return QString(text);
        };
        QCOMPARE(Cell(view, 0, 5), expected(moon.RiseState, moon.Rst.rise));
        QCOMPARE(Cell(view, 0, 6), expected(moon.SetState, moon.Rst.set));
        // One of the two cells may still hold a time; at least one has to carry the words.
        QVERIFY(Cell(view, 0, 5).endsWith("all day") || Cell(view, 0, 6).endsWith("all day"));
        QVERIFY(!Cell(view, 0, 4).isEmpty());
    }
    QVERIFY2(found, "no day without a moonrise or moonset found in March 2025 at 79.5 N");
}

// Printf-style formatting keeps the sign of a value that rounds to zero: -0.004 with two decimals
// comes out as "-0.00" and has to become "0.00". The value -0.006 rounds to -0.01 and keeps its
// sign, as does -10.0 for all its zeros. A value that is not finite gives an empty text, without
// the unit.
void FavoritesDialogTest::figureText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "%0.2f" << 12.25 << "12.25";
    QTest::newRow("negative") << "%0.2f" << -3.5 << "-3.50";
    QTest::newRow("rounds to minus zero") << "%0.2f" << -0.004 << "0.00";
    QTest::newRow("minus zero") << "%0.1f" << -0.0 << "0.0";
    QTest::newRow("just below the last digit") << "%0.2f" << -0.006 << "-0.01";
    QTest::newRow("minus zero with a unit") << "%0.1f Hz" << -0.04 << "0.0 Hz";
    QTest::newRow("negative with a unit") << "%0.1f Hz" << -120.0 << "-120.0 Hz";
    QTest::newRow("minus ten is not zero") << "%0.1f" << -10.0 << "-10.0";
    QTest::newRow("not a number") << "%0.2f" << std::nan("") << "";
    QTest::newRow("infinite") << "%0.1f Hz" << HUGE_VAL << "";
}

void FavoritesDialogTest::figureText()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText(format.toLatin1().constData(), value), text);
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

// The colour follows the unrounded elevation: 1e-9 degrees would print as 0.00 with two decimals
// and is green all the same.
void FavoritesDialogTest::rowColor()
{
    QFETCH(double, elevation);
    QFETCH(QColor, color);
    QCOMPARE(FavoritesDialog::RowColor(elevation), color);
}

void FavoritesDialogTest::rowsColouredByElevation()
{
    ::Model& state = *Fresh;
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog(state, "Eme144M.txt", true);
    const struct tm utc = FixedUtc();
    dialog.FillTable(utc, nullptr);
    QTableView* view = ViewOf(dialog);
    const double jd = moonref::JulianDay(utc);
    int green = 0, grey = 0;
    for (int r = 0; r < dialog.StationCount; ++r) {
        if (r == BrokenRow) {
            // The row without figures has no background at all, neither green nor grey.
            for (int c = 0; c < 9; ++c)
                QVERIFY(!view->model()->index(r, c).data(Qt::BackgroundRole).isValid());
            continue;
        }
        // Uses the position the dialog converted from the grid, so both sides look at the Moon
        // from the same point.
        const double elevation =
            moonref::MoonAt(jd, dialog.Stations[r].Latitude, dialog.Stations[r].Longitude).Elevation;
        // With the Moon this close to the horizon the two theories could give a station different
        // colours. Changed grids or another fixed time may trip this check before any colour is
        // wrong.
        QVERIFY(std::fabs(elevation) > 0.2);  // no station on the fence
        const QColor expected = elevation > 0 ? Green : Grey;
        (elevation > 0 ? green : grey)++;
        for (int c = 0; c < 9; ++c)
            QCOMPARE(Background(view, r, c), expected);
    }
    // Stations spread round the world, so the Moon is up for some and down for others.
    QVERIFY(green > 0);
    QVERIFY(grey > 0);
}

// Compares three ways of filling the same moment: through an empty cache, through the cache just
// filled, and without one. The texts of the whole table are compared, blank cells told apart from
// empty ones.
void FavoritesDialogTest::cacheGivesTheSameCells()
{
    ::Model& state = *Fresh;
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog(state, "Eme144M.txt", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    struct tm utc = FixedUtc();
    for (int step = 0; step < 3; ++step) {
        utc.tm_sec = 10 * step;
        // A new cache in each step, so that the first fill of a step starts with nothing stored
        // and the second finds what the first put there.
        EphemerisCache cache;
        dialog.FillTable(utc, &cache);
        const QStringList cached = CellTexts(ViewOf(dialog));
        dialog.FillTable(utc, &cache);  // second pass: everything from the cache
        const QStringList warm = CellTexts(ViewOf(dialog));
        dialog.FillTable(utc, nullptr);
        const QStringList direct = CellTexts(ViewOf(dialog));
        QCOMPARE(cached, direct);
        QCOMPARE(warm, direct);
    }
}

// Scrolls a list of 500 to its middle and refreshes it once. The work done and the change
// announced both have to cover just the rows on the screen.
void FavoritesDialogTest::refreshComputesTheRowsInView()
{
    ::Model& state = *Fresh;
    WriteList("Many.txt", listtest::NumberedStations(500, "FN31pr"));
    FavoritesDialog dialog(state, "Many.txt", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableView* view = ViewOf(dialog);
    view->scrollTo(view->model()->index(300, 0), QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    const int top = view->rowAt(0);
    const int bottom = view->rowAt(view->viewport()->height() - 1);
    // rowAt() gives -1 where no row lies, so this also rules out a viewport that reaches past the
    // last row.
    QVERIFY(top >= 290 && bottom > top);

    QSignalSpy changed(dialog.TableModel(), &QAbstractItemModel::dataChanged);
    // The counter runs on from the opening of the dialog, so the test works with differences.
    const long long before = dialog.TableModel()->ComputedRowCount();
    dialog.FillTable(FixedUtc(), &state.Ephemerides());
    const long long computed = dialog.TableModel()->ComputedRowCount() - before;
    // Both ends are in view and count: rows 300 to 320 would make 21.
    QCOMPARE(computed, static_cast<long long>(bottom - top + 1));
    // One announcement for the screenful, all nine columns.
    QCOMPARE(changed.size(), 1);
    // The signal comes from the table model underneath the view. With no filter and no sort its
    // row numbers are the same as the view's, so they can be compared with top and bottom.
    const QModelIndex first = changed[0][0].toModelIndex(), last = changed[0][1].toModelIndex();
    QCOMPARE(first.row(), top);
    QCOMPARE(last.row(), bottom);
    QCOMPARE(first.column(), 0);
    QCOMPARE(last.column(), 8);
    // Painting the screenful computes nothing more.
    view->viewport()->repaint();
    // repaint() draws at once, so a row computed while painting would already be in the counter
    // here.
    QCOMPARE(dialog.TableModel()->ComputedRowCount() - before, computed);
}

// Fills the list for 12:00, paints it, and fills it again for 21:30:15 with the top still on the
// screen. Rows then scrolled into view were not among those the second fill refreshed on the
// screen, and have to show its moment anyway.
void FavoritesDialogTest::rowsScrolledIntoViewShowTheRefreshedMoment()
{
    ::Model& state = *Fresh;
    // Stations round the world, so each row's elevation changes by tens of
    // degrees over six hours.
    QByteArray text;
    const char* grids[] = {"JO65", "FN31pr", "QF56od", "PM95vq", "EM12kx", "GG66", "KP20le", "LK18", "BL11"};
    for (int i = 0; i < 450; ++i)
        text += "Q0N" + QByteArray::number(i) + "," + grids[i % 9] + ",,,,,Place\n";
    WriteList("Many.txt", text);
    FavoritesDialog dialog(state, "Many.txt", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableView* view = ViewOf(dialog);
    struct tm early = FixedUtc();
    early.tm_hour = 12;
    dialog.FillTable(early, &state.Ephemerides());
    view->viewport()->repaint();
    const struct tm late = FixedUtc();
    dialog.FillTable(late, &state.Ephemerides());

    view->scrollToBottom();
    QCoreApplication::processEvents();
    const int row = view->rowAt(view->viewport()->height() / 2);
    QVERIFY(row > 400);
    const double jd = moonref::JulianDay(late);
    // The grids repeat every nine rows, so nine rows in succession take in the whole set.
    for (int r = row; r < row + 9; ++r) {
        const moonref::Place moon = moonref::MoonAt(jd, dialog.Stations[r].Latitude, dialog.Stations[r].Longitude);
        QCOMPARE_NEAR(Number(Cell(view, r, 4)), moon.Elevation, 0.5);
    }
}

void FavoritesDialogTest::refreshKeepsRowsAndScroll()
{
    ::Model& state = *Fresh;
    WriteList("Many.txt", listtest::NumberedStations(200, "FN31pr"));
    FavoritesDialog dialog(state, "Many.txt", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableView* view = ViewOf(dialog);
    QCOMPARE(view->model()->rowCount(), 200);
    view->selectRow(151);
    view->scrollTo(view->model()->index(150, 0));
    // Read after both calls above, as selecting a row and scrolling to one can each move the view.
    const int scrolled = view->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    dialog.FillTable(FixedUtc(), &state.Ephemerides());
    QCOMPARE(view->model()->rowCount(), 200);
    // The last row is out of sight during the refresh and still has its text.
    QCOMPARE(Cell(view, 199, 1), QStringLiteral("Q0N199"));
    QCOMPARE(view->verticalScrollBar()->value(), scrolled);
    QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
    // The selection stays on the same row; a refresh that reset the model would have cleared it.
    QCOMPARE(view->selectionModel()->selectedRows()[0].row(), 151);
}

// A list refreshed from 09:00 to 21:30 has to end up with the same rise and set times as a dialog
// opened afresh and filled for 21:30 without a cache.
void FavoritesDialogTest::riseAndSetFollowANewMinute()
{
    ::Model& state = *Fresh;
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog(state, "Eme144M.txt", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableView* view = ViewOf(dialog);
    struct tm early = FixedUtc();
    early.tm_hour = 9;
    dialog.FillTable(early, &state.Ephemerides());
    const QStringList earlyRises = Column(view, 5);
    // Within the minute the search is not repeated; a new minute searches again.
    early.tm_sec = 59;
    dialog.FillTable(early, &state.Ephemerides());
    QCOMPARE(Column(view, 5), earlyRises);
    const struct tm late = FixedUtc();
    dialog.FillTable(late, &state.Ephemerides());
    FavoritesDialog fresh(state, "Eme144M.txt", true);
    fresh.FillTable(late, nullptr);
    // Guards the comparison after it: if the rises of the two moments were alike, a list that kept
    // its old times would pass.
    QVERIFY(Column(view, 5) != earlyRises);
    QCOMPARE(Column(view, 5), Column(ViewOf(fresh), 5));
    QCOMPARE(Column(view, 6), Column(ViewOf(fresh), 6));
}

void FavoritesDialogTest::aSecondAlreadyShownComputesNothing()
{
    ::Model& state = *Fresh;
    WriteList("Many.txt", listtest::NumberedStations(100, "FN31pr"));
    // Set before the dialog is made, because the refresh interval is chosen at opening; an offset
    // ahead of real time gives the fast one.
    state.TimeOffset = 3600;
    FavoritesDialog dialog(state, "Many.txt", true);
    QCOMPARE(dialog.RefreshIntervalMs(), FavoritesDialog::FastRefreshMs);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The fast refresh fires ten times a second; the displayed time moves once.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Read before the first call and again after the last. If the two agree, all three calls
        // fell within one second: the first brought the table up to it, and the other two must add
        // nothing to the counter.
        const std::int64_t second = state.SimulatedTime();
        QVERIFY(QMetaObject::invokeMethod(&dialog, "TimerEvent"));
        const long long computed = dialog.TableModel()->ComputedRowCount();
        QVERIFY(QMetaObject::invokeMethod(&dialog, "TimerEvent"));
        QVERIFY(QMetaObject::invokeMethod(&dialog, "TimerEvent"));
        if (state.SimulatedTime() != second)
            continue;  // the clock ticked meanwhile: try again
        QCOMPARE(dialog.TableModel()->ComputedRowCount(), computed);
        return;
    }
    // Reached when the second changed in each of the five tries, so that no try could be judged.
    QFAIL("the clock ticked during every attempt");
}

// The expected call signs stand in file order. An empty one is the row of the broken grid, which
// passes the filter by its location but has no cells to show. "EXAMPLE" leaves that row out, since
// its location is "Broken grid". The last entry runs from the call sign Q0ABC into its grid JO65
// and must find nothing, because each field is searched by itself.
void FavoritesDialogTest::filter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("callsigns");
    QTest::newRow("nothing typed") << ""
                                   << QStringList{"Q0ABC", "Q0DEF", "", "Q0GHI", "Q0JKL", "Q0MNO", "q0pqr", "Q0STU"};
    QTest::newRow("call sign, other case") << "q0d" << QStringList{"Q0DEF"};
    QTest::newRow("lower-case call, upper-case text") << "Q0P" << QStringList{"q0pqr"};
    QTest::newRow("grid") << "fn31" << QStringList{"Q0DEF"};
    QTest::newRow("grid, any part") << "95V" << QStringList{"Q0JKL"};
    QTest::newRow("location") << "island" << QStringList{"Q0ABC"};
    QTest::newRow("location, any part") << "far e" << QStringList{"Q0JKL"};
    // A station whose grid does not convert is found too, as its empty row.
    QTest::newRow("station without cells") << "broken" << QStringList{""};
    QTest::newRow("many") << "EXAMPLE" << QStringList{"Q0ABC", "Q0DEF", "Q0GHI", "Q0JKL", "Q0MNO", "q0pqr", "Q0STU"};
    QTest::newRow("none") << "zzz" << QStringList{};
    QTest::newRow("fields are not joined") << "q0abcjo" << QStringList{};
}

void FavoritesDialogTest::filter()
{
    ::Model& state = *Fresh;
    QFETCH(QString, text);
    QFETCH(QStringList, callsigns);
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog(state, "Eme144M.txt", true);
    auto* edit = dialog.findChild<QLineEdit*>("FilterEdit");
    // As typed, one letter at a time.
    for (int n = 1; n <= text.size(); ++n)
        edit->setText(text.left(n));
    // With nothing typed the loop above does not run, and this is the list as it opened. Otherwise
    // the filter has gone through wider matches first: "q0d" comes after "q" and "q0", which must
    // leave nothing behind.
    QCOMPARE(Column(ViewOf(dialog), 1), callsigns);
}

// Nine columns in two orders make 18 runs.
void FavoritesDialogTest::sortByColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    for (int column : {0, 1, 2, 3, 4, 5, 6, 7, 8})
        for (int order : {int(Qt::AscendingOrder), int(Qt::DescendingOrder)})
            QTest::addRow("column %d %s", column, order == Qt::AscendingOrder ? "ascending" : "descending")
                << column << order;
}

// Sorts by clicking the header and then checks the order of the texts the view shows, turned back
// into numbers or days where the column holds those. The fixed moment is filled in before the
// clicks so that there are figures to sort.
void FavoritesDialogTest::sortByColumn()
{
    ::Model& state = *Fresh;
    QFETCH(int, column);
    QFETCH(int, order);
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog(state, "Eme144M.txt", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const struct tm utc = FixedUtc();
    dialog.FillTable(utc, nullptr);
    QTableView* view = ViewOf(dialog);
    ClickHeader(view, column);
    // The first click on a header sorts ascending, the second on the same one descending.
    if (order == Qt::DescendingOrder)
        ClickHeader(view, column);
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), column);
    QCOMPARE(int(view->horizontalHeader()->sortIndicatorOrder()), order);
    // Fills in the fixed moment again, so that the texts read next belong to it even if the
    // dialog's own refresh ran during the clicks. The rows have to be in order for these figures.
    dialog.FillTable(utc, nullptr);

    const QStringList texts = Column(view, column);
    QCOMPARE(texts.size(), StationLines);
    // Blanks (the row without cells; a Doppler with the Moon down; no rise) last either way.
    int filled = 0;
    // Counts the filled texts from the top. Whatever follows has to be blank, so a blank between
    // two figures, or at the top in descending order, fails.
    while (filled < texts.size() && !texts[filled].isEmpty())
        ++filled;
    for (int i = filled; i < texts.size(); ++i)
        QVERIFY2(texts[i].isEmpty(), qPrintable(texts.join('|')));
    // One text alone is in order whichever way it is sorted.
    QVERIFY(filled >= 2);
    const bool ascending = order == Qt::AscendingOrder;
    for (int i = 1; i < filled; ++i) {
        double a = 0, b = 0;
        if (column <= 2) {
            // compare() gives a negative, zero or positive result for the pair, so against b = 0
            // the check below reads the same as for numbers: a <= b means that the upper text does
            // not come after the lower.
            a = texts[i - 1].compare(texts[i], Qt::CaseInsensitive);
            b = 0;
        } else if (column == 5 || column == 6) {
            a = EventDay(texts[i - 1], utc);
            b = EventDay(texts[i], utc);
        } else {
            a = Number(texts[i - 1]);
            b = Number(texts[i]);
        }
        QVERIFY2(std::isfinite(a) && std::isfinite(b), qPrintable(texts.join('|')));
        // Equal neighbours are allowed in both orders.
        QVERIFY2(ascending ? a <= b : a >= b, qPrintable(texts.join('|')));
    }
    // Numbers of different lengths, so that sorting the texts would fail.
    if (column == 3)
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return Number(t) < 100; })
                && std::any_of(texts.begin(), texts.end(), [](const QString& t) { return Number(t) >= 100; }));
    // Without regard to case q0pqr stands between Q0MNO and Q0STU: index 5 of seven ascending,
    // index 1 descending. Sorted by character code, the lower-case q would put it last or first.
    if (column == 1)
        QCOMPARE(texts.indexOf("q0pqr"), ascending ? 5 : 1);
}

// Stations far apart in latitude, the southern one a little east: its Moon
// rises first and sets last, so the Rise and Set columns give different
// orders and a column sorted by the other's times shows it.
void FavoritesDialogTest::riseAndSetSortByTheirOwnTimes_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("otherColumn");
    QTest::newRow("Rise") << 5 << 6;
    QTest::newRow("Set") << 6 << 5;
}

void FavoritesDialogTest::riseAndSetSortByTheirOwnTimes()
{
    ::Model& state = *Fresh;
    QFETCH(int, column);
    QFETCH(int, otherColumn);
    // By their grids the stations lie near 80.5 north and 0.5 north at 25 east, 79.5 south at 29
    // east, and 60.5 north at 15 west.
    WriteList("Eme144M.txt",
              "Q0N,KR20,,,,,North\nQ0E,KJ20,,,,,Equator\nQ0S,KB40,,,,,South\n"
              "Q0W,IP20,,,,,North West\n");
    FavoritesDialog dialog(state, "Eme144M.txt", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const struct tm utc = FixedUtc();
    dialog.FillTable(utc, nullptr);
    QTableView* view = ViewOf(dialog);
    ClickHeader(view, column);
    dialog.FillTable(utc, nullptr);
    const QStringList texts = Column(view, column);
    const QStringList others = Column(view, otherColumn);
    QVector<double> days, otherDays;
    for (int i = 0; i < texts.size(); ++i) {
        days << EventDay(texts[i], utc);
        otherDays << EventDay(others[i], utc);
        // All four stations need a time in both columns at the fixed moment. A blank or an "all
        // day" text gives NaN and stops the test here, before the order is judged.
        QVERIFY2(std::isfinite(days.last()) && std::isfinite(otherDays.last()), qPrintable(texts.join('|')));
    }
    // One click on the header was an ascending sort, which is what is_sorted() checks; equal times
    // pass.
    QVERIFY2(std::is_sorted(days.begin(), days.end()), qPrintable(texts.join('|')));
    // The fixture's point: the other column is out of order in this one's order.
    QVERIFY2(!std::is_sorted(otherDays.begin(), otherDays.end()), qPrintable(others.join('|')));
}

void FavoritesDialogTest::thirdHeaderClickRestoresFileOrder()
{
    ::Model& state = *Fresh;
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog(state, "Eme144M.txt", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableView* view = ViewOf(dialog);
    // The call signs serve as the mark of the order, while the clicks below sort by azimuth.
    const QStringList fileOrder = Column(view, 1);
    QCOMPARE(fileOrder.first(), QStringLiteral("Q0ABC"));
    ClickHeader(view, 3);
    ClickHeader(view, 3);
    // The azimuths have to give an order other than the file's, or a third click that did nothing
    // would pass.
    QVERIFY(Column(view, 1) != fileOrder);
    ClickHeader(view, 3);
    // A section of -1 means that the header shows no sorted column.
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), -1);
    QCOMPARE(Column(view, 1), fileOrder);
}

void FavoritesDialogTest::refreshKeepsFilterSortAndScroll()
{
    ::Model& state = *Fresh;
    WriteList("Many.txt", listtest::NumberedStations(300, "FN31pr") + "Q0X1,JO65,,,,,Elsewhere\n");
    FavoritesDialog dialog(state, "Many.txt", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableView* view = ViewOf(dialog);
    dialog.findChild<QLineEdit*>("FilterEdit")->setText("place 1");  // Place 1, 10-19, 100-199
    QCOMPARE(view->model()->rowCount(), 111);
    ClickHeader(view, 1);
    ClickHeader(view, 1);  // call signs descending
    // Call signs are compared as text: of those that begin with Q0N1, Q0N199 is the largest, ahead
    // of Q0N19 and Q0N2 is not among them.
    QCOMPARE(Cell(view, 0, 1), QStringLiteral("Q0N199"));
    view->scrollTo(view->model()->index(80, 0), QAbstractItemView::PositionAtTop);
    const int scrolled = view->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    // Taken after filter, sort and scroll are in place, so the comparison below covers both which
    // rows are shown and their order.
    const QStringList before = Column(view, 1);
    dialog.FillTable(FixedUtc(), &state.Ephemerides());
    QTest::qWait(250);  // refreshes of the dialog's own timer too
    QCOMPARE(dialog.findChild<QLineEdit*>("FilterEdit")->text(), QStringLiteral("place 1"));
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), 1);
    QCOMPARE(view->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(Column(view, 1), before);
    QCOMPARE(view->verticalScrollBar()->value(), scrolled);
}

void FavoritesDialogTest::clickInAFilteredSortedViewCopiesThatStation()
{
    ::Model& state = *Fresh;
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog(state, "Eme144M.txt", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableView* view = ViewOf(dialog);
    dialog.findChild<QLineEdit*>("FilterEdit")->setText("example");
    ClickHeader(view, 2);
    ClickHeader(view, 2);  // grids descending: QF56od first
    QCOMPARE(Cell(view, 0, 1), QStringLiteral("Q0GHI"));
    // View row 0 is file row 3 here. Taken as a row of the file, it would copy Q0ABC.
    Click(view, 0, 5);
    QCOMPARE(QByteArray(state.DxData.Callsign), QByteArray("Q0GHI"));
    QCOMPARE(QByteArray(state.DxData.Grid), QByteArray("QF56od"));
    // Another filter while the sort stays on: one row is left, and view row 0 now stands for file
    // row 5.
    dialog.findChild<QLineEdit*>("FilterEdit")->setText("plains");
    Click(view, 0, 0);
    QCOMPARE(QByteArray(state.DxData.Callsign), QByteArray("Q0MNO"));
}

// A file without stations is not a missing file: the table is empty, but the refresh runs and no
// message about the file is shown.
void FavoritesDialogTest::commentOnlyFileShowsHeadersAndRuns()
{
    ::Model& state = *Fresh;
    WriteList("Favorites.txt", "/ nothing here\n/ yet\n");
    FavoritesDialog dialog(state, "Favorites.txt", true);
    QTableView* view = ViewOf(dialog);
    QVERIFY(view);
    QCOMPARE(view->model()->rowCount(), 0);
    QCOMPARE(view->model()->columnCount(), 9);
    QVERIFY(dialog.RefreshActive());
    QVERIFY(!dialog.findChild<QLabel*>("MissingFileLabel")->isVisibleTo(&dialog));
}

// The %1 stays in the expected line and is replaced in the test, since the scratch folder is not
// known until run time. The second entry puts a folder under the list's name: the name exists, so
// the message has to speak of reading and not of finding.
void FavoritesDialogTest::unreadableFileShowsTitledEmptyList_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("line");
    QTest::newRow("missing") << "Eme47G.txt" << false << "The list file Eme47G.txt was not found in the folder %1";
    QTest::newRow("a folder") << "Eme10G.txt" << true << "The list file Eme10G.txt in the folder %1 cannot be read";
}

void FavoritesDialogTest::unreadableFileShowsTitledEmptyList()
{
    ::Model& state = *Fresh;
    QFETCH(QString, file);
    QFETCH(bool, folder);
    QFETCH(QString, line);
    // Other tests write lists of these names into the same folder. One left over would be read as
    // a valid list, or would keep mkpath() from making a folder of that name.
    QFile::remove(AppDataDir() + file);
    if (folder)
        QVERIFY(QDir().mkpath(AppDataDir() + file));
    FavoritesDialog dialog(state, file.toLatin1().constData(), true);
    QCOMPARE(dialog.StationCount, 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Favorites List"));
    QTableView* view = ViewOf(dialog);
    QVERIFY(view);
    QCOMPARE(view->model()->rowCount(), 0);
    QCOMPARE(view->model()->columnCount(), 9);
    QVERIFY(dialog.findChild<QDialogButtonBox*>("buttonBox"));
    auto* label = dialog.findChild<QLabel*>("MissingFileLabel");
    QVERIFY(label->isVisibleTo(&dialog));
    QCOMPARE(label->text(),
             line.arg(QDir::toNativeSeparators(testsupport::ScratchHome() + "/AppData/Roaming/Halvorin/")));
    // There is nothing to refresh without a file, unlike with a file that holds just comments.
    QVERIFY(!dialog.RefreshActive());
    // Left in place, the folder would keep a later test from writing a list file of this name.
    if (folder)
        QDir(AppDataDir() + file).removeRecursively();
}

// With false as the last argument the dialog is a plain reader of the file: stations and their
// count are there, the broken grid's included, but no child widgets and no running refresh.
void FavoritesDialogTest::loaderOnlyHasNoForm()
{
    ::Model& state = *Fresh;
    WriteList("Favorites.txt", Stations);
    FavoritesDialog loader(state, "Favorites.txt", false);
    QCOMPARE(loader.StationCount, StationLines);
    QCOMPARE(QByteArray(loader.Stations[4].Callsign), QByteArray("Q0JKL"));
    QVERIFY(loader.findChildren<QWidget*>().isEmpty());
    QVERIFY(!loader.RefreshActive());

    // A missing file leaves a loader empty, and with no label to say so the count of 0 is the sign
    // of it.
    FavoritesDialog missing(state, "NoSuchList.txt", false);
    QCOMPARE(missing.StationCount, 0);
    QVERIFY(missing.findChildren<QWidget*>().isEmpty());
}

// One second ahead is enough for the fast refresh of 100 ms; real time and an offset behind it
// both give 5000 ms.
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
    ::Model& state = *Fresh;
    QFETCH(int, offset);
    QFETCH(int, intervalMs);
    WriteList("Eme144M.txt", Stations);
    state.TimeOffset = offset;
    FavoritesDialog dialog(state, "Eme144M.txt", true);
    state.TimeOffset = 0;  // fixed at opening
    QVERIFY(dialog.RefreshActive());
    QCOMPARE(dialog.RefreshIntervalMs(), intervalMs);
}

// Clicks two rows of an unsorted list, where view rows and file rows are the same. The location is
// filled beforehand to show that a click leaves that field alone.
void FavoritesDialogTest::clickCopiesIntoDxData()
{
    ::Model& state = *Fresh;
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog(state, "Eme144M.txt", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableView* view = ViewOf(dialog);
    std::strcpy(state.DxData.Location, "untouched");
    QSignalSpy chosen(&dialog, &FavoritesDialog::DxStationChosen);

    Click(view, 1, 4);
    QCOMPARE(QByteArray(state.DxData.Callsign), QByteArray("Q0DEF"));
    QCOMPARE(QByteArray(state.DxData.Grid), QByteArray("FN31pr"));
    // The centre of subsquare FN31pr, worked by hand.
    QCOMPARE_NEAR(state.DxData.Latitude, 41.0 + 17 * 2.5 / 60 + 1.25 / 60, 1e-9);
    // p is the 15th and r the 17th letter counted from a = 0, and a subsquare is 5 minutes of
    // longitude by 2.5 of latitude. This gives -74 + 1.25 + 0.0417 = -72.7083 and, above, 41 +
    // 0.7083 + 0.0208 = 41.7292.
    QCOMPARE_NEAR(state.DxData.Longitude, -74.0 + 15 * 5.0 / 60 + 2.5 / 60, 1e-9);
    QCOMPARE(QByteArray(state.DxData.Location), QByteArray("untouched"));
    // The main loop's next step shows the new station's call, grid and figures together.
    QVERIFY(state.DxValid);
    // One click sends the signal once.
    QCOMPARE(chosen.count(), 1);
    // The click selects the whole row: nine columns, nine indexes.
    QCOMPARE(view->selectionModel()->selectedIndexes().size(), 9);
    QVERIFY(dialog.isVisible());

    Click(view, 4, 0);
    QCOMPARE(QByteArray(state.DxData.Callsign), QByteArray("Q0JKL"));
    QCOMPARE(QByteArray(state.DxData.Grid), QByteArray("PM95vq"));
    QCOMPARE(state.DxData.Latitude, dialog.Stations[4].Latitude);
    QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
    // The second click replaces the selection of row 1 and does not add to it.
    QCOMPARE(view->selectionModel()->selectedRows()[0].row(), 4);
}

void FavoritesDialogTest::rowWithoutCellsIgnoresClicks()
{
    ::Model& state = *Fresh;
    WriteList("Eme144M.txt", Stations);
    FavoritesDialog dialog(state, "Eme144M.txt", true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableView* view = ViewOf(dialog);
    // Asks for no data at all and not for an empty text, a difference that Cell() would hide.
    for (int c = 0; c < 9; ++c)
        QVERIFY(!view->model()->index(BrokenRow, c).data().isValid());  // grid 1X99 does not convert
    QSignalSpy chosen(&dialog, &FavoritesDialog::DxStationChosen);
    Click(view, BrokenRow, 1);
    // The Model is new for this test, so an empty call sign and a false DxValid mean that the
    // click changed nothing.
    QCOMPARE(state.DxData.Callsign[0], '\0');
    QVERIFY(!state.DxValid);
    QCOMPARE(chosen.count(), 0);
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

// The probe stands for whatever else is in the application's pixmap cache. It has to be gone once
// a shown list is destroyed, and still be there after a loader, which must not cost the rest of
// the program its cached pictures.
void FavoritesDialogTest::closingDropsStylePixmaps()
{
    ::Model& state = *Fresh;
    QFETCH(bool, showTable);
    QFETCH(bool, probeKept);
    WriteList("Favorites.txt", Stations);
    QPixmap probe(4, 4);
    probe.fill(Qt::red);
    // The insertion is checked because a probe that was not stored would look the same as one that
    // was dropped.
    QVERIFY(QPixmapCache::insert(QStringLiteral("probe"), probe));
    {
        // The inner block destroys the dialog before the cache is searched.
        FavoritesDialog dialog(state, "Favorites.txt", showTable);
        if (showTable) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // Draws the form at once, so that the style has had its chance to cache pictures
            // before the dialog goes.
            dialog.repaint();
        }
    }
    QPixmap found;
    QCOMPARE(QPixmapCache::find(QStringLiteral("probe"), &found), probeKept);
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// has to be included after it, as the next line does.
HALVORIN_TEST_MAIN(FavoritesDialogTest)
#include "tst_favorites_dialog.moc"
