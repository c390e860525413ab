// SPDX-License-Identifier: GPL-3.0-or-later
// Locators, the day count, the sub-point, the low-precision Sun, the lunar
// theory and the EME path figures, against worked cases.

#include <cmath>
#include <cstring>
#include <ctime>

#include "astro/eme.h"
#include "astro/locator.h"
#include "astro/moon.h"
#include "astro/mutual_doppler.h"
#include "astro/sources.h"
#include "astro/sun.h"
#include "tests/astro/core_application.h"
#include "tests/test_support.h"

namespace {

// Lies outside the range of latitude and of longitude, so an output that still holds it was never
// written.
constexpr double Untouched = -999.0;

}  // namespace

// Qt Test calls a slot X_data first to fill a table, then runs X once for each row, and QFETCH
// picks the columns by name. A name or type changed in addColumn must therefore change in the
// matching QFETCH too. The slots share no members, so each can run alone, and most of the dated
// cases use 25 January 2024.
class TestFigures : public QObject {
    Q_OBJECT

private slots:
    void VisibilityRules_data();
    void VisibilityRules();
    void GridToLatLongConverts_data();
    void GridToLatLongConverts();
    void GridToLatLongRefuses_data();
    void GridToLatLongRefuses();
    void LatLongToGridWrites_data();
    void LatLongToGridWrites();
    void LatLongToGridRefusesLongitude_data();
    void LatLongToGridRefusesLongitude();
    void DayNumberCounts_data();
    void DayNumberCounts();
    void SunPositionCases_data();
    void SunPositionCases();
    void SubPointAtSiderealAngle_data();
    void SubPointAtSiderealAngle();
    void MoonFromBerlin_data();
    void MoonFromBerlin();
    void MoonDopplerScalesWithFrequency();
    void MoonGeocentricIsSameForEveryObserver();
    void MoonOnEquatorIsTheLimit_data();
    void MoonOnEquatorIsTheLimit();
    void SkyTemperatureCases_data();
    void SkyTemperatureCases();
    void PathLossAndDegradation_data();
    void PathLossAndDegradation();
};

void TestFigures::GridToLatLongConverts_data()
{
    QTest::addColumn<QByteArray>("grid");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    // Field J is the tenth letter, so 9 x 20 - 180 = 0 and 9 x 10 - 90 = 0. Square 00 adds
    // nothing, and what remains is the centre of the first subsquare: 2.5' of longitude and 1.25'
    // of latitude.
    QTest::newRow("JJ00aa") << QByteArray("JJ00aa") << 0.0208333 << 0.0416667;
    // West to east: F gives -80, 4 adds 8, k adds 10 x 5' and the centre 2.5', which makes
    // -71.125. South to north: N gives 40, 2 adds 2, l adds 11 x 2.5' and the centre 1.25', which
    // makes 42.4791667.
    QTest::newRow("FN42kl") << QByteArray("FN42kl") << 42.4791667 << -71.125;
    // The result is the centre of subsquare mm, 2.5' east and 1.25' north of the middle of the
    // square at 42.5, -71.
    QTest::newRow("FN42 takes subsquare mm") << QByteArray("FN42") << 42.5208333 << -70.9583333;
    QTest::newRow("fn42KL any case") << QByteArray("fn42KL") << 42.4791667 << -71.125;
    // A fifth character without a sixth makes no subsquare, so it is dropped and mm is used as for
    // four characters.
    QTest::newRow("FN42k as FN42") << QByteArray("FN42k") << 42.5208333 << -70.9583333;
    QTest::newRow("JO62qm") << QByteArray("JO62qm") << 52.5208333 << 13.375;
}

void TestFigures::GridToLatLongConverts()
{
    QFETCH(QByteArray, grid);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    double lat = Untouched, lon = Untouched;
    QCOMPARE(GridToLatLong(grid.constData(), &lat, &lon), 0);
    // The expected degrees are written to seven decimals, which sets the tolerance.
    QCOMPARE_NEAR(lat, latitude, 1e-7);  // degrees
    QCOMPARE_NEAR(lon, longitude, 1e-7);  // degrees
}

void TestFigures::GridToLatLongRefuses_data()
{
    QTest::addColumn<QByteArray>("grid");
    QTest::newRow("digit for field letter") << QByteArray("F142kl");
    QTest::newRow("letter for square digit") << QByteArray("FN4xkl");
    QTest::newRow("3 characters") << QByteArray("FN4");
    QTest::newRow("empty") << QByteArray("");
}

void TestFigures::GridToLatLongRefuses()
{
    QFETCH(QByteArray, grid);
    double lat = Untouched, lon = Untouched;
    // A refusal returns 1 and must leave both outputs alone, so a caller's earlier position
    // survives a bad locator.
    QCOMPARE(GridToLatLong(grid.constData(), &lat, &lon), 1);
    QCOMPARE(lat, Untouched);
    QCOMPARE(lon, Untouched);
}

void TestFigures::LatLongToGridWrites_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QByteArray>("grid");
    // The point need not be a subsquare centre: 0.48 degrees is 28.8', and 28.8 / 2.5 = 11.52 cuts
    // down to 11, the letter l.
    QTest::newRow("FN42kl") << 42.48 << -71.125 << QByteArray("FN42kl");
    // Latitude 52.5 lies exactly on a subsquare edge: 30' / 2.5' = 12, so the edge belongs to the
    // subsquare north of it, m.
    QTest::newRow("JO62qm") << 52.5 << 13.4 << QByteArray("JO62qm");
    // Plain division would put 180 in a nineteenth field, past R. It has to stay in field R,
    // square 9, subsquare x instead.
    QTest::newRow("longitude 180 in the last column") << 0.0 << 180.0 << QByteArray("RJ90xa");
    QTest::newRow("longitude -180") << 0.0 << -180.0 << QByteArray("AJ00aa");
}

void TestFigures::LatLongToGridWrites()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QByteArray, grid);
    char buffer[8];
    // The fill makes a missing terminator or an overrun visible, which a zeroed buffer would hide.
    std::memset(buffer, 'X', sizeof buffer);
    QCOMPARE(LatLongToGrid(buffer, latitude, longitude), 0);
    // QByteArray stops at the first NUL, so this also checks that the terminator comes right after
    // the sixth character.
    QCOMPARE(QByteArray(buffer), grid);
    QCOMPARE(buffer[7], 'X');  // nothing written past the 7-byte field
}

void TestFigures::LatLongToGridRefusesLongitude_data()
{
    QTest::addColumn<double>("longitude");
    // The limits themselves are valid, as the rows for 180 and -180 in LatLongToGridWrites show,
    // so these two rows sit just beyond them.
    QTest::newRow("180.0001") << 180.0001;
    QTest::newRow("-180.0001") << -180.0001;
    // NaN compares false with both limits, so a test that only asks whether the value is too large
    // or too small would let it pass.
    QTest::newRow("not a number") << std::nan("");
}

void TestFigures::LatLongToGridRefusesLongitude()
{
    QFETCH(double, longitude);
    char buffer[7];
    std::memset(buffer, 'X', sizeof buffer);
    QCOMPARE(LatLongToGrid(buffer, 10.0, longitude), 1);
    // After a refusal the buffer must read as an empty string, not as whatever it held before.
    QCOMPARE(buffer[0], '\0');
}

void TestFigures::DayNumberCounts_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<double>("ut");
    QTest::addColumn<double>("days");
    QTest::newRow("2000-01-01 12:00") << 2000 << 1 << 1 << 12.0 << 1.5;
    // Day 0 starts here, which is why noon on 1 January 2000 counts as 1.5 and not 0.5.
    QTest::newRow("1999-12-31 00:00") << 1999 << 12 << 31 << 0.0 << 0.0;
    // 24 years of 365 days and 6 leap days make 8766; 1 January 2024 is therefore 8767, and 24
    // days more give 8791.
    QTest::newRow("2024-01-25 00:00") << 2024 << 1 << 25 << 0.0 << 8791.0;
    // The time is simply added as a fraction of a day: 1 - 6 / 24 = 0.75.
    QTest::newRow("negative ut falls in the day before") << 2000 << 1 << 1 << -6.0 << 0.75;
}

void TestFigures::DayNumberCounts()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(double, ut);
    QFETCH(double, days);
    QCOMPARE_NEAR(DayNumber(year, month, day, ut), days, 1e-12);  // days
}

void TestFigures::SunPositionCases_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<double>("rightAscension");
    QTest::addColumn<double>("declination");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("equinox 2024-03-20 03:06") << 20 << 3 << 3 << 6 << 0.0 << 0.0 << 0.01;
    // The same direction could be written as -52.39 degrees; the right ascension has to come out
    // in 0 to 360.
    QTest::newRow("2024-01-25 17:54 ra not negative") << 25 << 1 << 17 << 54 << 307.61 << -18.95 << 0.005;
}

void TestFigures::SunPositionCases()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(double, rightAscension);
    QFETCH(double, declination);
    QFETCH(double, tolerance);
    const struct tm t = Utc(2024, month, day, hour, minute, 0);
    const SunPlace sun = SunPosition(&t, 52.5, 13.4);
    double ra = sun.RightAscension;
    // At the equinox a tiny error can give 359.998 where 0 is expected. Folding turns that into
    // -0.002, so the tolerance works across the wrap.
    if (rightAscension == 0.0 && ra > 180.0)
        ra -= 360.0;  // just below 360 is just below 0
    // This tests the value as returned, not the folded copy, so the range rule holds at the
    // equinox too.
    QVERIFY(sun.RightAscension >= 0.0 && sun.RightAscension < 360.0);
    QCOMPARE_NEAR(ra, rightAscension, tolerance);  // degrees
    QCOMPARE_NEAR(sun.Declination, declination, tolerance);  // degrees
    QVERIFY(sun.Azimuth >= 0.0 && sun.Azimuth < 360.0);
}

void TestFigures::SubPointAtSiderealAngle_data()
{
    QTest::addColumn<double>("declination");
    QTest::addColumn<int>("hour");
    QTest::newRow("dec 20 at 00 UT") << 20.0 << 0;
    QTest::newRow("dec -45 at 13 UT") << -45.0 << 13;
}

void TestFigures::SubPointAtSiderealAngle()
{
    QFETCH(double, declination);
    QFETCH(int, hour);
    const struct tm t = Utc(2024, 1, 25, hour, 30, 15);
    // The fraction must name the same instant as the 30 minutes and 15 seconds in t, or the
    // sidereal angle below would belong to another moment.
    const double d = DayNumber(2024, 1, 25, hour + 30 / 60.0 + 15 / 3600.0);
    // Greenwich sidereal angle in degrees: its value in radians at 2000-01-01 12:00, where the day
    // count is 1.5, plus slightly more than one turn per day. A body whose right ascension equals
    // this angle stands over longitude 0.
    double sidereal = std::fmod((4.894961213 + 6.300388099 * (d - 1.5)) * 57.29577951307855, 360.0);
    double lat = Untouched, lon = Untouched;
    // SubPoint takes right ascension in hours, hence the division by 15. The offsets added further
    // down are not reduced to one turn: at 13 UT the angle is about 327 degrees, so 90 more is
    // passed as about 27.8 hours.
    SubPoint(&t, sidereal / 15.0, declination, &lat, &lon);
    QCOMPARE(lat, declination);
    QCOMPARE_NEAR(lon, 0.0, 1e-6);  // degrees
    // 90 degrees of right ascension further east is 90 degrees of longitude further east.
    SubPoint(&t, (sidereal + 90.0) / 15.0, declination, &lat, &lon);
    QCOMPARE_NEAR(lon, 90.0, 1e-6);  // degrees
    SubPoint(&t, (sidereal + 180.0) / 15.0, declination, &lat, &lon);
    // The range is half open, so the date line is written as 180 and not as -180.
    QVERIFY(lon > -180.0 && lon <= 180.0);
    // Rounding may land on either side of the date line, so only the size of the longitude is
    // compared.
    QCOMPARE_NEAR(std::fabs(lon), 180.0, 1e-6);  // degrees
}

void TestFigures::MoonFromBerlin_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("azimuthTolerance");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<double>("elevationTolerance");
    QTest::addColumn<double>("doppler");
    QTest::addColumn<double>("dopplerTolerance");
    QTest::addColumn<bool>("above");
    // Tolerances follow how the figures are stated: to 0.1 degree where given
    // to one decimal, to 1 degree where "about", Doppler to its last digit.
    QTest::newRow("00 UT") << 0 << 214.0 << 0.05 << 59.6 << 0.05 << -948.0 << 1.0 << true;
    // An azimuth of -1 means that none is stated for the row, and the test then skips that
    // comparison.
    QTest::newRow("06 UT setting") << 6 << -1.0 << 0.0 << 10.0 << 1.0 << -2350.0 << 5.0 << true;
    // Below the horizon the Doppler is reported as exactly 0, so the tolerance is 0 as well.
    QTest::newRow("12 UT below") << 12 << -1.0 << 0.0 << -13.0 << 1.0 << 0.0 << 0.0 << false;
    // A rising Moon gives a positive shift and a setting one a negative shift, because the Earth's
    // rotation carries the station towards the Moon and then away from it.
    QTest::newRow("18 UT rising") << 18 << -1.0 << 0.0 << 23.0 << 1.0 << 1890.0 << 5.0 << true;
}

void TestFigures::MoonFromBerlin()
{
    QFETCH(int, hour);
    QFETCH(double, azimuth);
    QFETCH(double, azimuthTolerance);
    QFETCH(double, elevation);
    QFETCH(double, elevationTolerance);
    QFETCH(double, doppler);
    QFETCH(double, dopplerTolerance);
    QFETCH(bool, above);
    const struct tm t = Utc(2024, 1, 25, hour, 0, 0);
    const MoonPlace moon = MoonPosition(&t, 52.5, 13.4, 1296.0);
    if (azimuth >= 0.0)
        QCOMPARE_NEAR(moon.Azimuth, azimuth, azimuthTolerance);  // degrees
    QCOMPARE_NEAR(moon.Elevation, elevation, elevationTolerance);  // degrees
    QCOMPARE_NEAR(moon.Doppler, doppler, dopplerTolerance);  // Hz
    QCOMPARE(moon.AboveHorizon, above);
    // Distance is in units of 150000000 km, so the Moon's range of 356000 to 407000 km becomes
    // roughly 0.00237 to 0.00271.
    QVERIFY(moon.Distance > 356000.0 / 150000000.0 && moon.Distance < 407000.0 / 150000000.0);
    QVERIFY(moon.Azimuth >= 0.0 && moon.Azimuth < 360.0);
    QVERIFY(moon.ParallacticAngle >= -180.0 && moon.ParallacticAngle <= 180.0);
}

void TestFigures::MoonDopplerScalesWithFrequency()
{
    // At 06 UT the Moon is up over this station. Below the horizon both shifts would be 0 and the
    // ratio would prove nothing.
    const struct tm t = Utc(2024, 1, 25, 6, 0, 0);
    const MoonPlace high = MoonPosition(&t, 52.5, 13.4, 1296.0);
    const MoonPlace low = MoonPosition(&t, 52.5, 13.4, 144.0);
    // The shift is proportional to frequency, and 144 / 1296 is one ninth: about -2350 Hz becomes
    // about -261 Hz.
    QCOMPARE_NEAR(low.Doppler, high.Doppler * 144.0 / 1296.0, 1e-9);  // Hz
    QCOMPARE(low.Azimuth, high.Azimuth);
}

void TestFigures::MoonGeocentricIsSameForEveryObserver()
{
    const struct tm t = Utc(2024, 1, 25, 3, 17, 42);
    const MoonPlace a = MoonPosition(&t, 52.5, 13.4, 144.0);
    const MoonPlace b = MoonPosition(&t, -33.9, 151.2, 144.0);
    // Compared without a tolerance: these three are seen from the Earth's centre, so the
    // observer's place must not enter them at all.
    QCOMPARE(a.RightAscension, b.RightAscension);
    QCOMPARE(a.Declination, b.Declination);
    QCOMPARE(a.Distance, b.Distance);
    // Shows that the observer's place does reach the calculation; otherwise the equalities above
    // would hold trivially.
    QVERIFY(std::fabs(a.Azimuth - b.Azimuth) > 1.0);
}

void TestFigures::MoonOnEquatorIsTheLimit_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<double>("longitude");
    QTest::newRow("00 UT 13.4E") << 0 << 13.4;
    QTest::newRow("06 UT 0E") << 6 << 0.0;
    QTest::newRow("18 UT 120W") << 18 << -120.0;
}

void TestFigures::MoonOnEquatorIsTheLimit()
{
    // On the equator the general declination correction is 0/0; the value
    // must join those just north and south of it.
    QFETCH(int, hour);
    QFETCH(double, longitude);
    // Longitude comes before latitude here, the reverse of MoonPosition.
    const MoonFix onEquator = MoonEphemeris(2024, 1, 25, hour, longitude, 0.0);
    const MoonFix north = MoonEphemeris(2024, 1, 25, hour, longitude, 1e-7);
    const MoonFix south = MoonEphemeris(2024, 1, 25, hour, longitude, -1e-7);
    QVERIFY(std::isfinite(onEquator.TopoDeclination));
    // A step of 1e-7 degrees in latitude moves the true value by far less than the tolerance, so a
    // larger gap means a jump at the equator.
    QCOMPARE_NEAR(onEquator.TopoDeclination, north.TopoDeclination, 1e-6);  // degrees
    QCOMPARE_NEAR(onEquator.TopoDeclination, south.TopoDeclination, 1e-6);  // degrees
    QCOMPARE_NEAR(onEquator.Elevation, north.Elevation, 1e-6);  // degrees
    // The three latitudes would also agree if the correction were left out everywhere, so it must
    // be seen to move the declination.
    QVERIFY(std::fabs(onEquator.TopoDeclination - onEquator.Declination) > 0.01);
}

void TestFigures::SkyTemperatureCases_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("kelvin");
    QTest::addColumn<double>("tolerance");
    // The rows fit one entry per 2 degrees, numbered trunc(longitude / 2) - 1, with -1 wrapping to
    // 179. So 0.5 gives 179, 2.0 gives 0, and 359.9 gives 179 - 1 = 178.
    QTest::newRow("0.5 deg uses entry 179") << 144.0 << 0.5 << 231.0 << 1e-9;
    QTest::newRow("2.0 deg uses entry 0") << 144.0 << 2.0 << 234.0 << 1e-9;
    QTest::newRow("359.9 deg uses entry 178") << 144.0 << 359.9 << 238.0 << 1e-9;
    QTest::newRow("267 deg uses entry 132") << 144.0 << 267.0 << 3018.0 << 1e-9;
    QTest::newRow("268 deg is the maximum") << 144.0 << 268.0 << 3038.0 << 1e-9;
    // Agrees with a fixed 2.7 K plus the rest of the 144 MHz figure scaled by (144 / 1296) to the
    // power 2.6: 3015.3 x 0.0033035 is about 9.96, and 2.7 more makes 12.66.
    QTest::newRow("1296 MHz at 267 deg") << 1296.0 << 267.0 << 12.66 << 0.005;
    QTest::newRow("50 MHz at 130 deg") << 50.0 << 130.0 << 3168.0 << 0.05;
    // Without the wrap, 360 would be a special case at the end of the circle; it shares the entry,
    // and the 231 K, of 0.5 degrees.
    QTest::newRow("exactly 360 wraps to entry 179") << 144.0 << 360.0 << 231.0 << 1e-9;
}

void TestFigures::SkyTemperatureCases()
{
    QFETCH(double, frequency);
    QFETCH(double, longitude);
    QFETCH(double, kelvin);
    QFETCH(double, tolerance);
    QCOMPARE_NEAR(SkyTemperature(frequency, 0.0, longitude), kelvin, tolerance);  // kelvin
}

void TestFigures::PathLossAndDegradation_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("sky");
    QTest::addColumn<double>("pathLoss");
    QTest::addColumn<double>("degradation");
    // Perigee is the reference distance, so its loss is 0 and the -0.08 dB comes from the sky
    // alone.
    QTest::newRow("perigee, 200 K") << 356903.0 << 200.0 << 0.0 << -0.08;
    // The loss follows the fourth power of distance, out and back: 40 log10(356903 / 406700) =
    // -2.27. With the same sky, the degradation is that plus the same -0.08.
    QTest::newRow("apogee, 200 K") << 406700.0 << 200.0 << -2.27 << -2.35;
    // Here the hot sky dominates: -11.78 less the -1.29 of distance leaves -10.49 dB for 3000 K.
    QTest::newRow("mean distance, 3000 K") << 384400.0 << 3000.0 << -1.29 << -11.78;
}

void TestFigures::PathLossAndDegradation()
{
    QFETCH(double, distance);
    QFETCH(double, sky);
    QFETCH(double, pathLoss);
    QFETCH(double, degradation);
    const double loss = PathLossDb(distance);
    QCOMPARE_NEAR(loss, pathLoss, 0.005);  // dB
    QCOMPARE_NEAR(DegradationDb(loss, sky, 144.0), degradation, 0.005);  // dB
}

// One rule for "seen" (elevation above 0) and the panels' colour, which also
// wants an azimuth above 0; the mutual Doppler follows the panels.
void TestFigures::VisibilityRules_data()
{
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<bool>("seen");
    QTest::addColumn<bool>("panelGreen");
    QTest::newRow("high in the south") << 180.0 << 40.0 << true << true;
    // The one row where the two rules part: the source is up, but an azimuth of exactly 0 keeps
    // the panel from showing it.
    QTest::newRow("due north") << 0.0 << 30.0 << true << false;
    QTest::newRow("just east of north") << 0.001 << 30.0 << true << true;
    QTest::newRow("on the horizon") << 200.0 << 0.0 << false << false;
    QTest::newRow("just above") << 359.99 << 0.01 << true << true;
    QTest::newRow("below") << 90.0 << -0.01 << false << false;
    // A NaN elevation is not above 0, so it counts as not seen.
    QTest::newRow("not a number") << 90.0 << std::nan("") << false << false;
}

void TestFigures::VisibilityRules()
{
    QFETCH(double, azimuth);
    QFETCH(double, elevation);
    QFETCH(bool, seen);
    QFETCH(bool, panelGreen);
    SourceEntry e{};
    e.Azimuth = azimuth;
    e.Elevation = elevation;
    e.Doppler = 1200.0;
    QCOMPARE(SourceSeen(e), seen);
    QCOMPARE(PanelShowsSeen(e), panelGreen);
    // This station is up with an azimuth above 0 in every row, so the outcome below depends on e
    // alone.
    SourceEntry other{};
    other.Azimuth = 150.0;
    other.Elevation = 20.0;
    other.Doppler = -400.0;
    // A starting value that differs from the expected 400, so a refused call can be shown to leave
    // it alone.
    double hz = 7.0;
    // For the due north row this must be false although SourceSeen is true.
    QCOMPARE(MutualDoppler(e, other, &hz), panelGreen);
    QCOMPARE(hz, panelGreen ? 400.0 : 7.0);  // Hz: (1200 - 400) / 2, or untouched
}

// The moc include after this is needed because the Q_OBJECT class is defined in a source file and
// not in a header.
HALVORIN_TEST_MAIN(TestFigures)
#include "test_figures.moc"
