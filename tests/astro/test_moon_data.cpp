// SPDX-License-Identifier: GPL-3.0-or-later
// The Moon Data figures against ERFA (tests/astro/erfa_moon_reference.h),
// almanac new Moons and worked cases of the radar equation.
//
// The tolerances are what the panels' low-precision Moon theory allows: over
// 2000-2047 (1728 instants at three stations) it stood within 270 km of
// ERFA's topocentric range, 0.06 degrees of its declination, 0.09 degrees of
// its Sun separation and 9e-9 rad/s of its libration rate; libnova's
// illuminated fraction within 0.03 %. The age comes from libnova's full
// series and stands within 30 s of the almanacs' new Moons. The precise
// Moon's tolerances are with its test.

#include <cmath>
#include <cstring>
#include <ctime>

#include "astro/eme.h"
#include "astro/ephemeris_cache.h"
#include "astro/moon_data.h"
#include "astro/nova_adapter.h"
#include "astro/precise_moon.h"
#include "astro/sources.h"
#include "platform/time64.h"
#include "tests/astro/core_application.h"
#include "tests/astro/erfa_moon_reference.h"
#include "tests/test_support.h"

namespace {

struct When {
    int Year, Month, Day, Hour, Minute, Second;
};

struct tm TmOf(const When& w)
{
    return Utc(w.Year, w.Month, w.Day, w.Hour, w.Minute, w.Second);
}
erfaref::Instant InstantOf(const When& w)
{
    return erfaref::At(w.Year, w.Month, w.Day, w.Hour, w.Minute, w.Second);
}

}  // namespace

Q_DECLARE_METATYPE(When)

namespace {

// The current row's instant and station, and the Moon Data the program gives
// there with its own theory.
struct Row {
    When when;
    double latitude, longitude, frequency;
    MoonData data;
};

Row FetchRow()
{
    QFETCH(When, when);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, frequency);
    const struct tm utc = TmOf(when);
    return {when, latitude, longitude, frequency, ComputeMoonData(&utc, latitude, longitude, frequency, nullptr)};
}

}  // namespace

class TestMoonData : public QObject {
    Q_OBJECT

private:
    // Instants and stations spread over the years the program is used in.
    void AddInstants();

private slots:
    void EchoDelayAgainstErfa_data() { AddInstants(); }
    void EchoDelayAgainstErfa();
    void PathLossAgainstErfa_data() { AddInstants(); }
    void PathLossAgainstErfa();
    void DeclinationAgainstErfa_data() { AddInstants(); }
    void DeclinationAgainstErfa();
    void IlluminationAgainstErfa_data() { AddInstants(); }
    void IlluminationAgainstErfa();
    void AgeAgainstErfa_data() { AddInstants(); }
    void AgeAgainstErfa();
    void SunSeparationAgainstErfa_data() { AddInstants(); }
    void SunSeparationAgainstErfa();
    void LibrationSpreadAgainstErfa_data() { AddInstants(); }
    void LibrationSpreadAgainstErfa();

    void PreciseMoonAgainstErfa_data() { AddInstants(); }
    void PreciseMoonAgainstErfa();

    void AgeAfterEclipseNewMoons_data();
    void AgeAfterEclipseNewMoons();
    void AgeIsZeroAtTheAlmanacsNewMoons_data();
    void AgeIsZeroAtTheAlmanacsNewMoons();
    void PathLossWorkedCases_data();
    void PathLossWorkedCases();
    void PathLossFollowsRelativeLoss_data();
    void PathLossFollowsRelativeLoss();
    void DelayAndSpreadWorkedCases();
    void PanelFiguresAreTheSourcesTables();
};

void TestMoonData::AddInstants()
{
    QTest::addColumn<When>("when");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("frequency");
    QTest::newRow("Berlin 2000-03-08 at 10 GHz") << When{2000, 3, 8, 15, 39, 17} << 52.5 << 13.4 << 10368.0;
    QTest::newRow("Sydney 2003-06-19 at 1296 MHz") << When{2003, 6, 19, 2, 18, 0} << -33.9 << 151.2 << 1296.0;
    QTest::newRow("Quito 2007-07-02 at 432 MHz") << When{2007, 7, 2, 22, 31, 45} << 0.3 << -78.5 << 432.0;
    QTest::newRow("Boston 2012-11-14 at 144 MHz") << When{2012, 11, 14, 9, 5, 7} << 42.36 << -71.06 << 144.0;
    QTest::newRow("Berlin 2016-09-01 at 10 GHz") << When{2016, 9, 1, 12, 0, 0} << 52.5 << 13.4 << 10368.0;
    QTest::newRow("Tromso 2020-03-24 at 2304 MHz") << When{2020, 3, 24, 9, 28, 0} << 69.65 << 18.96 << 2304.0;
    QTest::newRow("Berlin 2024-01-25 full Moon") << When{2024, 1, 25, 18, 0, 0} << 52.5 << 13.4 << 1296.0;
    QTest::newRow("Cape Town 2028-12-31 at 5760 MHz") << When{2028, 12, 31, 23, 59, 59} << -33.92 << 18.42 << 5760.0;
    QTest::newRow("Honolulu 2034-10-05 at 24 GHz") << When{2034, 10, 5, 6, 40, 0} << 21.3 << -157.86 << 24048.0;
    QTest::newRow("McMurdo 2040-02-29 at 50 MHz") << When{2040, 2, 29, 0, 0, 30} << -77.85 << 166.67 << 50.0;
    QTest::newRow("Sydney 2047-10-10 at 10 GHz") << When{2047, 10, 10, 17, 45, 0} << -33.9 << 151.2 << 10368.0;
}

void TestMoonData::EchoDelayAgainstErfa()
{
    const Row r = FetchRow();
    const double range = erfaref::RangeKm(InstantOf(r.when), r.latitude, r.longitude);
    QCOMPARE_NEAR(r.data.RangeKm, range, 300.0);  // km
    QCOMPARE_NEAR(r.data.EchoDelayS, 2.0 * range / erfaref::LightKmPerS, 0.002);  // s
}

void TestMoonData::PathLossAgainstErfa()
{
    const Row r = FetchRow();
    const double range = erfaref::RangeKm(InstantOf(r.when), r.latitude, r.longitude);
    // The radar equation written out here with ERFA's range: (4 pi)^3 d^4 / (sigma lambda^2).
    const double pi = 3.14159265358979323846;
    const double sigma = 0.065 * pi * 1737.4e3 * 1737.4e3;
    const double lambda = 299792458.0 / (r.frequency * 1e6);
    const double expected =
        10.0 * std::log10(std::pow(4.0 * pi, 3) * std::pow(range * 1e3, 4) / (sigma * lambda * lambda));
    QCOMPARE_NEAR(r.data.PathLossDb, expected, 0.02);  // dB
}

void TestMoonData::DeclinationAgainstErfa()
{
    const Row r = FetchRow();
    QCOMPARE_NEAR(r.data.DeclinationDeg, erfaref::DeclinationOfDate(InstantOf(r.when)), 0.08);  // degrees
}

void TestMoonData::IlluminationAgainstErfa()
{
    const Row r = FetchRow();
    QCOMPARE_NEAR(r.data.IlluminationPercent, 100.0 * erfaref::Illumination(InstantOf(r.when)), 0.05);  // percent
}

void TestMoonData::AgeAgainstErfa()
{
    const Row r = FetchRow();
    QCOMPARE_NEAR(r.data.AgeDays, erfaref::AgeDays(InstantOf(r.when)), 0.008);  // days
}

void TestMoonData::SunSeparationAgainstErfa()
{
    const Row r = FetchRow();
    QCOMPARE_NEAR(r.data.SunSeparationDeg, erfaref::SunSeparationDeg(InstantOf(r.when), r.latitude, r.longitude),
                  0.12);  // degrees
}

void TestMoonData::LibrationSpreadAgainstErfa()
{
    const Row r = FetchRow();
    const double rate = erfaref::LibrationRateRadPerS(InstantOf(r.when), r.latitude, r.longitude);
    QCOMPARE_NEAR(r.data.LibrationRateRadPerS, rate, 1.2e-8);  // rad/s
    // Limb to limb: 4 omega R f / c.
    const double expected = 4.0 * rate * 1737.4 * r.frequency * 1e6 / erfaref::LightKmPerS;
    QCOMPARE_NEAR(r.data.LibrationSpreadHz, expected,
                  1.2e-8 * 4.0 * 1737.4 * r.frequency * 1e6 / erfaref::LightKmPerS);  // Hz
}

void TestMoonData::PreciseMoonAgainstErfa()
{
    // With the precise Moon the figures come from the full series the panels
    // then use: over 2000-2047 within 9 km of ERFA's range (its own limit),
    // 0.0012 degrees of its declination, 0.012 degrees of its Sun separation
    // (the panels' Sun) and 6e-10 rad/s of its libration rate.
    QFETCH(When, when);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, frequency);
    const struct tm utc = TmOf(when);
    EphemerisCache cache;
    cache.SetPreciseMoon(true);
    const MoonData data = ComputeMoonData(&utc, latitude, longitude, frequency, &cache);
    const PreciseMoonPlace panels =
        PreciseMoonSeenFrom(PreciseGeocentricMoon(nova::JulianDay(&utc), nullptr), latitude, longitude, frequency);
    QCOMPARE_NEAR(data.RangeKm, panels.RangeKm, 0.001);  // km: the panels' Moon
    QCOMPARE_NEAR(data.DeclinationDeg, panels.Declination, 1e-9);  // degrees
    const erfaref::Instant t = InstantOf(when);
    QCOMPARE_NEAR(data.EchoDelayS, 2.0 * erfaref::RangeKm(t, latitude, longitude) / erfaref::LightKmPerS,
                  0.00008);  // s
    QCOMPARE_NEAR(data.DeclinationDeg, erfaref::DeclinationOfDate(t), 0.003);  // degrees
    QCOMPARE_NEAR(data.SunSeparationDeg, erfaref::SunSeparationDeg(t, latitude, longitude), 0.02);  // degrees
    QCOMPARE_NEAR(data.LibrationRateRadPerS, erfaref::LibrationRateRadPerS(t, latitude, longitude), 1.5e-9);  // rad/s
}

void TestMoonData::AgeAfterEclipseNewMoons_data()
{
    // New Moons of solar eclipses, UTC to the minute from the almanacs, and
    // a time after them.
    QTest::addColumn<When>("newMoon");
    QTest::addColumn<When>("when");
    QTest::newRow("2017-08-21, 3 days on") << When{2017, 8, 21, 18, 30, 0} << When{2017, 8, 24, 18, 30, 0};
    QTest::newRow("2023-10-14, 2 hours on") << When{2023, 10, 14, 17, 55, 0} << When{2023, 10, 14, 19, 55, 0};
    QTest::newRow("2024-04-08, 29 days on") << When{2024, 4, 8, 18, 21, 0} << When{2024, 5, 7, 18, 21, 0};
}

void TestMoonData::AgeAfterEclipseNewMoons()
{
    QFETCH(When, newMoon);
    QFETCH(When, when);
    struct tm a = TmOf(newMoon);
    struct tm b = TmOf(when);
    const double expected = std::difftime(timegm(&b), timegm(&a)) / 86400.0;
    const struct tm utc = TmOf(when);
    QCOMPARE_NEAR(MoonAgeDays(&utc), expected, 0.008);  // days
}

void TestMoonData::AgeIsZeroAtTheAlmanacsNewMoons_data()
{
    // New Moons from Fred Espenak's table "Phases of the Moon: 2001 to 2100"
    // (astropixels.com), UT rounded to the minute, and how long after one the
    // age is read.
    QTest::addColumn<When>("newMoon");
    QTest::addColumn<int>("afterS");
    QTest::newRow("2025-01-29 12:36, 6 h on") << When{2025, 1, 29, 12, 36, 0} << 6 * 3600;
    QTest::newRow("2025-03-29 10:58, 1 min on") << When{2025, 3, 29, 10, 58, 0} << 60;
    QTest::newRow("2025-06-25 10:31, 2 min on") << When{2025, 6, 25, 10, 31, 0} << 120;
    QTest::newRow("2025-09-21 19:54, 6 h on") << When{2025, 9, 21, 19, 54, 0} << 6 * 3600;
    QTest::newRow("2025-12-20 01:43, 2 min on") << When{2025, 12, 20, 1, 43, 0} << 120;
    QTest::newRow("2026-02-17 12:01, 6 h on") << When{2026, 2, 17, 12, 1, 0} << 6 * 3600;
    QTest::newRow("2026-05-16 20:01, 2 min on") << When{2026, 5, 16, 20, 1, 0} << 120;
    QTest::newRow("2026-08-12 17:37, 2 min on") << When{2026, 8, 12, 17, 37, 0} << 120;
    QTest::newRow("2026-12-09 00:52, 12 days on") << When{2026, 12, 9, 0, 52, 0} << 12 * 86400;
    QTest::newRow("2027-02-06 15:56, 2 min on") << When{2027, 2, 6, 15, 56, 0} << 120;
    QTest::newRow("2027-05-06 10:58, 2 min on") << When{2027, 5, 6, 10, 58, 0} << 120;
    QTest::newRow("2027-05-06 10:58, 6 min on") << When{2027, 5, 6, 10, 58, 0} << 360;
    QTest::newRow("2027-08-02 10:05, 2 min on") << When{2027, 8, 2, 10, 5, 0} << 120;
    QTest::newRow("2027-10-29 13:36, 29 days on") << When{2027, 10, 29, 13, 36, 0} << 29 * 86400;
    QTest::newRow("2027-12-27 20:12, 2 min on") << When{2027, 12, 27, 20, 12, 0} << 120;
    // Three minutes before the one of 2027-05-06 10:58 the last new Moon is
    // that of 2027-04-06 23:51.
    struct tm april = TmOf(When{2027, 4, 6, 23, 51, 0});
    struct tm may = TmOf(When{2027, 5, 6, 10, 55, 0});
    QTest::newRow("2027-04-06 23:51, 3 min before the next")
        << When{2027, 4, 6, 23, 51, 0} << int(timegm(&may) - timegm(&april));
}

void TestMoonData::AgeIsZeroAtTheAlmanacsNewMoons()
{
    QFETCH(When, newMoon);
    QFETCH(int, afterS);
    struct tm a = TmOf(newMoon);
    const __time64_t when = timegm(&a) + afterS;
    const struct tm utc = *_gmtime64(&when);
    // The almanac's minute is rounded, so the tolerance holds its half
    // minute and half a minute of the program's own.
    QCOMPARE_NEAR(MoonAgeDays(&utc) * 1440.0, afterS / 60.0, 1.0);  // minutes
}

void TestMoonData::PathLossWorkedCases_data()
{
    // The EME path losses at the mean distance that path budgets quote.
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("loss");
    QTest::newRow("144 MHz") << 384400.0 << 144.0 << 252.1;
    QTest::newRow("432 MHz") << 384400.0 << 432.0 << 261.6;
    QTest::newRow("1296 MHz") << 384400.0 << 1296.0 << 271.2;
    QTest::newRow("10368 MHz") << 384400.0 << 10368.0 << 289.2;
}

void TestMoonData::PathLossWorkedCases()
{
    QFETCH(double, range);
    QFETCH(double, frequency);
    QFETCH(double, loss);
    QCOMPARE_NEAR(EmePathLossDb(range, frequency), loss, 0.06);  // dB
}

void TestMoonData::PathLossFollowsRelativeLoss_data()
{
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("frequency");
    QTest::newRow("apogee at 144 MHz") << 406700.0 << 144.0;
    QTest::newRow("mean at 10 GHz") << 384400.0 << 10368.0;
    QTest::newRow("close perigee at 50 MHz") << 356400.0 << 50.0;
}

void TestMoonData::PathLossFollowsRelativeLoss()
{
    QFETCH(double, range);
    QFETCH(double, frequency);
    // The panel's path loss counts from the 356903 km reference, negative beyond it.
    QCOMPARE_NEAR(EmePathLossDb(range, frequency) - EmePathLossDb(356903.0, frequency), -PathLossDb(range),
                  1e-9);  // dB
    // Twice the frequency: a quarter of the wavelength squared.
    QCOMPARE_NEAR(EmePathLossDb(range, 2.0 * frequency) - EmePathLossDb(range, frequency), 20.0 * std::log10(2.0),
                  1e-9);  // dB
}

void TestMoonData::DelayAndSpreadWorkedCases()
{
    QCOMPARE_NEAR(EchoDelaySeconds(384400.0), 2.56444, 0.00001);  // s: 768800 km / c
    // 1e-6 rad/s at 10368 MHz: 4 x 1e-6 x 1737.4 km x 10368e6 Hz / c.
    QCOMPARE_NEAR(LibrationSpreadHz(1e-6, 10368.0), 240.344, 0.001);  // Hz
    QCOMPARE_NEAR(LibrationSpreadHz(0.0, 10368.0), 0.0, 0.0);  // Hz
}

void TestMoonData::PanelFiguresAreTheSourcesTables()
{
    // The declination and the illumination are the figures the Sources table shows.
    const struct tm utc = Utc(2024, 1, 25, 0, 0, 0);
    SourceEntry moon = {};
    ComputeSource(SourceId::Moon, CalcPosition | CalcPhase, &utc, 52.5, 13.4, 1296.0, &moon, nullptr);
    const MoonData data = ComputeMoonData(&utc, 52.5, 13.4, 1296.0, nullptr);
    QCOMPARE(data.DeclinationDeg, moon.Declination);
    QCOMPARE(data.IlluminationPercent, 100.0 * moon.Phase);
}

HALVORIN_TEST_MAIN(TestMoonData)
#include "test_moon_data.moc"
