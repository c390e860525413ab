// SPDX-License-Identifier: GPL-3.0-or-later
// Maidenhead locators under every locale, at the edges of the globe and of
// the alphabet, and the day count at years no clock reaches. Expected
// positions are worked by hand from the locator definition (field 20 x 10
// degrees, square 2 x 1, subsquare 5' x 2.5', centre of the subsquare).

#include <clocale>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "astro/locator.h"
#include "astro/moon.h"
#include "astro/sun.h"
#include "tests/astro/core_application.h"
#include "tests/test_support.h"

namespace {

constexpr double Untouched = -999.0;
const char* const Turkish = "tr_TR.UTF-8";

// Runs a case under a whole user locale, as QApplication adopts it, and puts
// the previous one back; the numeric part stays C as the program keeps it.
class UserLocale {
public:
    explicit UserLocale(const char* name)
    {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        Previous = previous ? previous : "C";
        Ok = std::setlocale(LC_ALL, name) != nullptr;
        std::setlocale(LC_NUMERIC, "C");
    }
    ~UserLocale() { std::setlocale(LC_ALL, Previous.c_str()); }
    bool Installed() const { return Ok; }

private:
    std::string Previous;
    bool Ok = false;
};

// Rows of every table run once under C and once under Turkish, where 'i'
// and 'I' are not each other's case in the C library.
void AddLocaleRows(const char* name, const QByteArray& grid, double latitude, double longitude)
{
    for (const char* locale : {"C", Turkish})
        QTest::newRow(qPrintable(QString("%1 %2").arg(locale, name)))
            << QByteArray(locale) << grid << latitude << longitude;
}

#define ENTER_LOCALE(name)                                                                                             \
    UserLocale userLocale_(name.constData());                                                                          \
    if (!userLocale_.Installed())                                                                                      \
        QSKIP(qPrintable(                                                                                              \
            QString("locale %1 is not installed (tools/deps.sh install_locales)").arg(QString::fromLatin1(name))));

}  // namespace

class TestLocator : public QObject {
    Q_OBJECT

private slots:
    void GridConvertsInEveryLocale_data();
    void GridConvertsInEveryLocale();
    void GridOutsideTheRangesIsRefused_data();
    void GridOutsideTheRangesIsRefused();
    void EntriesTakeOnlyGridsWithAPlace_data();
    void EntriesTakeOnlyGridsWithAPlace();
    void EdgesGiveTheLastRowAndColumn_data();
    void EdgesGiveTheLastRowAndColumn();
    void PositionOffTheGlobeHasNoGrid_data();
    void PositionOffTheGlobeHasNoGrid();
    void EveryWrittenGridReadsBackAroundItsPoint();
    void DayNumberAtYearsNoClockReaches_data();
    void DayNumberAtYearsNoClockReaches();
    void LargestYearStaysInRange();
};

void TestLocator::GridConvertsInEveryLocale_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("grid");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    AddLocaleRows("London lower case", "io91wm", 51.5208333, -0.125);
    AddLocaleRows("London upper case", "IO91WM", 51.5208333, -0.125);
    AddLocaleRows("Istanbul upper case", "KN41IA", 41.0208333, 28.7083333);
    AddLocaleRows("Istanbul lower case", "kn41ia", 41.0208333, 28.7083333);
    AddLocaleRows("Berlin subsquare qi", "JO62QI", 52.3541667, 13.375);
    AddLocaleRows("dotted and dotless i", "Ii88iI", -1.6458333, -3.2916667);
    AddLocaleRows("first field and subsquare", "AA00aa", -89.9791667, -179.9583333);
    AddLocaleRows("last field and subsquare", "RR99xx", 89.9791667, 179.9583333);
    AddLocaleRows("last, mixed case", "rr99XX", 89.9791667, 179.9583333);
    AddLocaleRows("4 characters take mm", "IO91", 51.5208333, -0.9583333);
    // Not letters in any locale, so not a subsquare: the square's mm as for
    // any other non-letters there.
    AddLocaleRows("Latin-1 bytes after the square", "IO91\xE9\xE9", 51.5208333, -0.9583333);
}

void TestLocator::GridConvertsInEveryLocale()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, grid);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    ENTER_LOCALE(locale);
    double lat = Untouched, lon = Untouched;
    QCOMPARE(GridToLatLong(grid.constData(), &lat, &lon), 0);
    QCOMPARE_NEAR(lat, latitude, 1e-7);  // degrees
    QCOMPARE_NEAR(lon, longitude, 1e-7);  // degrees
}

void TestLocator::GridOutsideTheRangesIsRefused_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("grid");
    const struct {
        const char* name;
        const char* grid;
    } rows[] = {
        {"ZZ99zz would be 170 N", "ZZ99zz"},
        {"field S east of R", "SA00aa"},
        {"field S north of R", "AS00aa"},
        {"field s lower case", "as00aa"},
        {"subsquare y east of x", "RR99ya"},
        {"subsquare y north of x", "RR99xy"},
        {"subsquare Y upper case", "JJ00aY"},
        {"UTF-8 dotted capital I", "\xC4\xB0O91wm"},
        {"UTF-8 dotless small i", "\xC4\xB1o91wm"},
        {"Latin-1 letter in the field", "\xC9O91wm"},
        {"Arabic-Indic digit", "IO\xD9\xA1\xD9\xA1wm"},
        {"punctuation for a field letter", "[O91wm"},
    };
    for (const char* locale : {"C", Turkish})
        for (const auto& row : rows)
            QTest::newRow(qPrintable(QString("%1 %2").arg(locale, row.name)))
                << QByteArray(locale) << QByteArray(row.grid);
}

void TestLocator::GridOutsideTheRangesIsRefused()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, grid);
    ENTER_LOCALE(locale);
    double lat = Untouched, lon = Untouched;
    QCOMPARE(GridToLatLong(grid.constData(), &lat, &lon), 1);
    QCOMPARE(lat, Untouched);
    QCOMPARE(lon, Untouched);
}

void TestLocator::EntriesTakeOnlyGridsWithAPlace_data()
{
    QTest::addColumn<QByteArray>("grid");
    QTest::addColumn<bool>("taken");
    QTest::newRow("square") << QByteArray("FN20") << true;
    QTest::newRow("subsquare") << QByteArray("FN20pg") << true;
    QTest::newRow("field letters past R") << QByteArray("ZZ99") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("line end") << QByteArray("FN20\n") << false;
    QTest::newRow("carriage return inside") << QByteArray("FN20\rp") << false;
    QTest::newRow("tab") << QByteArray("FN20\t") << false;
    QTest::newRow("delete") << QByteArray("FN20\x7f") << false;
}

void TestLocator::EntriesTakeOnlyGridsWithAPlace()
{
    QFETCH(QByteArray, grid);
    QFETCH(bool, taken);
    QCOMPARE(LocatorGivesPosition(grid.constData()), taken);
}

void TestLocator::EdgesGiveTheLastRowAndColumn_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QByteArray>("grid");
    QTest::newRow("north pole on the meridian") << 90.0 << 0.0 << QByteArray("JR09ax");
    QTest::newRow("north pole at the date line") << 90.0 << 180.0 << QByteArray("RR99xx");
    QTest::newRow("date line on the equator") << 0.0 << 180.0 << QByteArray("RJ90xa");
    QTest::newRow("south pole at -180") << -90.0 << -180.0 << QByteArray("AA00aa");
    QTest::newRow("just short of both edges") << 89.9999999 << 179.9999999 << QByteArray("RR99xx");
    QTest::newRow("field edge at -160") << 0.0 << -160.0 << QByteArray("BJ00aa");
    // 20 degrees less one unit in the last place: the square count says
    // field A, square 9, and the field must agree with it.
    QTest::newRow("one ulp west of field B") << 0.0 << std::nextafter(-160.0, -180.0) << QByteArray("AJ90xa");
    QTest::newRow("just south of row K") << 9.999999999999986 << 0.0 << QByteArray("JJ09ax");
}

void TestLocator::EdgesGiveTheLastRowAndColumn()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QByteArray, grid);
    char buffer[8];
    std::memset(buffer, 'X', sizeof buffer);
    QCOMPARE(LatLongToGrid(buffer, latitude, longitude), 0);
    QCOMPARE(QByteArray(buffer), grid);
    QCOMPARE(buffer[7], 'X');  // nothing written past the 7-byte field
}

void TestLocator::PositionOffTheGlobeHasNoGrid_data()
{
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::newRow("latitude 90.0001") << 90.0001 << 0.0;
    QTest::newRow("latitude -90.0001") << -90.0001 << 0.0;
    QTest::newRow("latitude 1e300 (a hand-edited file)") << 1e300 << 0.0;
    QTest::newRow("latitude -1e300") << -1e300 << 0.0;
    QTest::newRow("latitude infinite") << inf << 0.0;
    QTest::newRow("latitude not a number") << std::nan("") << 0.0;
    QTest::newRow("longitude 1e300") << 0.0 << 1e300;
    QTest::newRow("longitude -infinite") << 0.0 << -inf;
}

void TestLocator::PositionOffTheGlobeHasNoGrid()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    char buffer[7];
    std::memset(buffer, 'X', sizeof buffer);
    QCOMPARE(LatLongToGrid(buffer, latitude, longitude), 1);
    QCOMPARE(QByteArray(buffer, 6), QByteArray(6, '\0'));
}

// The identity the map relies on: any point of the globe, edges included,
// gets a locator that converts back to a subsquare centre at most half a
// subsquare away.
void TestLocator::EveryWrittenGridReadsBackAroundItsPoint()
{
    const double halfLongitude = 2.5 / 60.0, halfLatitude = 1.25 / 60.0;  // degrees
    int checked = 0;
    for (int i = 0; i <= 720; ++i) {
        const double latitude = -90.0 + i * 0.25;
        for (int j = 0; j <= 360; ++j) {
            const double longitude = -180.0 + j * 1.0 + (j % 7) * 0.013;
            if (longitude > 180.0)
                continue;
            char grid[7];
            if (LatLongToGrid(grid, latitude, longitude) != 0)
                QFAIL(qPrintable(QString("no grid for %1, %2").arg(latitude).arg(longitude)));
            double lat = Untouched, lon = Untouched;
            if (GridToLatLong(grid, &lat, &lon) != 0)
                QFAIL(qPrintable(
                    QString("%1 written for %2, %3 does not read back").arg(grid).arg(latitude).arg(longitude)));
            if (std::fabs(lat - latitude) > halfLatitude + 1e-9 || std::fabs(lon - longitude) > halfLongitude + 1e-9)
                QFAIL(qPrintable(QString("%1 for %2, %3 reads back as %4, %5")
                                     .arg(grid)
                                     .arg(latitude)
                                     .arg(longitude)
                                     .arg(lat)
                                     .arg(lon)));
            ++checked;
        }
    }
    QVERIFY(checked > 250000);
}

void TestLocator::DayNumberAtYearsNoClockReaches_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<double>("days");
    // 367 Y - trunc(7 (Y + trunc((M + 9) / 12)) / 4) + trunc(275 M / 9) + D - 730530,
    // worked in exact integers.
    QTest::newRow("2000-01-01") << 2000 << 1 << 1 << 1.0;
    QTest::newRow("year 100000") << 100000 << 1 << 1 << 35794501.0;
    QTest::newRow("largest int year, Jan 1") << std::numeric_limits<int>::max() << 1 << 1 << 784367671568.0;
    QTest::newRow("largest int year, Dec 31") << std::numeric_limits<int>::max() << 12 << 31 << 784367671932.0;
    QTest::newRow("smallest int year") << std::numeric_limits<int>::min() << 1 << 1 << -784369132931.0;
}

void TestLocator::DayNumberAtYearsNoClockReaches()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(double, days);
    QCOMPARE_NEAR(DayNumber(year, month, day, 0.0), days, 0.0);  // days
}

// A broken-down time whose year is the largest tm_year holds: the year is
// taken as the largest int rather than overflowing, and the figures stay
// numbers.
void TestLocator::LargestYearStaysInRange()
{
    struct tm utc = Utc(2000, 1, 1, 12, 0, 0);
    utc.tm_year = std::numeric_limits<int>::max();
    QCOMPARE(CalendarYear(&utc), std::numeric_limits<int>::max());
    utc.tm_year = std::numeric_limits<int>::max() - 1900;
    QCOMPARE(CalendarYear(&utc), std::numeric_limits<int>::max());
    utc.tm_year = 124;
    QCOMPARE(CalendarYear(&utc), 2024);

    utc.tm_year = std::numeric_limits<int>::max();
    double lat = Untouched, lon = Untouched;
    SubPoint(&utc, 6.0, 20.0, &lat, &lon);
    QCOMPARE(lat, 20.0);
    QVERIFY2(lon > -180.0 && lon <= 180.0, qPrintable(QString("longitude %1").arg(lon)));

    // The Sun's low-precision theory has no meaning there (its eccentricity
    // turns negative and the figures are not numbers); what counts is that
    // the call runs clean under the sanitizers.
    const SunPlace sun = SunPosition(&utc, 52.5, 13.4);
    QVERIFY(!(sun.Elevation > 90.0));

    const MoonPlace moon = MoonPosition(&utc, 52.5, 13.4, 1296.0);
    QVERIFY2(std::isfinite(moon.Azimuth) && std::isfinite(moon.Elevation),
             qPrintable(QString("azimuth %1, elevation %2").arg(moon.Azimuth).arg(moon.Elevation)));
}

HALVORIN_TEST_MAIN(TestLocator)
#include "test_locator.moc"
