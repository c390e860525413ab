// SPDX-License-Identifier: GPL-3.0-or-later
// The link budget's computation against figures worked out outside it: the
// isotropic EME path loss as amateur EME references tabulate it, a 1296 MHz
// own echo worked by hand from the radar equation, the Moon's noise through
// two beams from the disc's solid angle, and the spatial offset against
// each station's parallactic angle from the textbook formula.

#include <QTest>
#include <cmath>

#include "astro/moon.h"
#include "astro/moon_data.h"
#include "astro/sources.h"
#include "linkbudget/link_budget.h"
#include "linkbudget/month_view.h"
#include "platform/time64.h"
#include "tests/test_support.h"

namespace {

constexpr double DegreesPerRadian = 57.29577951307855;
constexpr double Pi = 3.14159265358979323846;
constexpr double MeanDistanceKm = 384400.0;

struct tm Utc(int year, int month, int day, int hour, int minute)
{
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

// Meeus, Astronomical Algorithms, eq. 14.1: tan q = sin H / (tan phi cos d -
// sin d cos H), H the hour angle (west positive), d the declination, phi the
// latitude; here from the Moon theory's own topocentric hour angle and
// declination.
double TextbookParallacticDeg(const struct tm& t, double latitude, double longitude)
{
    const double ut = t.tm_hour + t.tm_min / 60.0;
    const MoonFix f = MoonEphemeris(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, ut, longitude, latitude);
    const double h = f.HourAngle / DegreesPerRadian;
    const double d = f.TopoDeclination / DegreesPerRadian;
    const double phi = latitude / DegreesPerRadian;
    return std::atan2(std::sin(h), std::tan(phi) * std::cos(d) - std::sin(d) * std::cos(h)) * DegreesPerRadian;
}

double PlaneDifference(double deg)
{
    double a = std::fmod(deg, 180.0);
    if (a > 90.0)
        a -= 180.0;
    if (a <= -90.0)
        a += 180.0;
    return a;
}

}  // namespace

class LinkBudgetTest : public QObject {
    Q_OBJECT

private slots:
    void isotropicPathLoss_data()
    {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<double>("publishedDb");
        // Two-way isotropic EME path loss at the mean distance as amateur EME
        // references commonly tabulate it. Their figures stand a few tenths
        // above the radar equation with 0.065 (their distance and
        // reflectivity are rounded differently), so 0.5 dB is allowed.
        QTest::newRow("144 MHz") << 144.0 << 252.5;
        QTest::newRow("432 MHz") << 432.0 << 262.0;
        QTest::newRow("1296 MHz") << 1296.0 << 271.5;
        QTest::newRow("10368 MHz") << 10368.0 << 289.5;
    }
    void isotropicPathLoss()
    {
        QFETCH(double, mhz);
        QFETCH(double, publishedDb);
        // An own echo between isotropic antennas of 1 W: its power is minus the path loss.
        QCOMPARE_NEAR(-EchoPowerDbW(1.0, 0.0, 0.0, MeanDistanceKm, MeanDistanceKm, mhz), publishedDb, 0.5);
    }

    void echoWorkedByHand()
    {
        // A 1296 MHz station with a 3 m dish (55 %), 400 W at the feed and a
        // 60 K system, Moon at 384400 km; the class of station whose echoes
        // are reported about +5 dB in 100 Hz. By hand:
        //   lambda = 0.231321 m; G = 0.55 (pi 3 / lambda)^2 = 912.7 = 29.60 dBi
        //   sigma = 0.065 pi (1737.4 km)^2 = 6.1640e11 m^2 = 117.90 dBsm
        //   L = 10 log10((4 pi)^3) + 40 log10(3.844e8) - 117.90 - 20 log10(lambda)
        //     = 32.976 + 343.392 - 117.899 + 12.715 = 271.18 dB
        //   P_r = 26.02 dBW + 2 x 29.60 - 271.18 = -185.96 dBW
        //   N = k T B = -228.60 + 17.78 + 20.00 = -190.82 dBW
        //   S/N = +4.86 dB in 100 Hz.
        StationParameters p;
        p.DishDiameterM = 3.0;
        p.DishEfficiency = 0.55;
        QCOMPARE_NEAR(AntennaGainDbi(p, 1296.0), 29.60, 0.01);
        const double echo = EchoPowerDbW(400.0, 29.60, 29.60, MeanDistanceKm, MeanDistanceKm, 1296.0);
        QCOMPARE_NEAR(echo, -185.96, 0.02);
        QCOMPARE_NEAR(SignalToNoiseDb(echo, 60.0, 100.0), 4.86, 0.03);
    }

    void receiverAndFeedNoise()
    {
        // NF 0.5 dB: 290 (10^0.05 - 1) = 35.38 K. A 1 dB feed line adds
        // (1.2589 - 1) 290 = 75.1 K and lifts the receiver to 44.5 K.
        StationParameters p;
        p.NoiseFigureDb = 0.5;
        p.FeedLossDb = 1.0;
        QCOMPARE_NEAR(ReceiverNoiseK(p), 35.38, 0.01);
        StationSky sky = {};
        sky.MoonDiameterDeg = 0.518;
        sky.SkyTempK = 0.0;
        sky.SunElevationDeg = -10.0;
        const NoiseBudget n = SystemNoise(p, sky, 1296.0);
        QCOMPARE_NEAR(n.FeedK, 75.09, 0.05);
        QCOMPARE_NEAR(n.ReceiverK, 44.54, 0.05);
        QCOMPARE_NEAR(n.GroundK, 14.5, 1e-9);
        QCOMPARE_NEAR(n.SystemK, n.AntennaK + 75.09 + 44.54, 0.1);
    }

    void moonNoiseDilution_data()
    {
        QTest::addColumn<double>("gainDbi");
        QTest::addColumn<double>("expectedK");
        QTest::addColumn<double>("toleranceK");
        const double diameter = 0.518;
        // A beam much wider than the Moon (a 21 dBi 144 MHz array): the
        // textbook dilution T = T_moon Omega_moon / Omega_A, Omega_A = 4 pi / G,
        // with the disc's solid angle 2 pi (1 - cos r).
        const double discSr = 2.0 * Pi * (1.0 - std::cos(diameter / 2.0 / DegreesPerRadian));
        QTest::newRow("21 dBi, wide beam") << 21.0 << 210.0 * discSr * std::pow(10.0, 2.1) / (4.0 * Pi) << 0.002;
        // A beam as wide (half power) as the Moon: half of a Gaussian main
        // beam's power falls on the disc, the main beam holds 0.75 of the pattern.
        const double gainForMoonWide = 10.0
            * std::log10(0.75 * 4.0 * Pi * DegreesPerRadian * DegreesPerRadian
                         / (1.1330900354567985 * diameter * diameter));
        QTest::newRow("beam as wide as the Moon") << gainForMoonWide << 0.75 * 0.5 * 210.0 << 0.01;
    }
    void moonNoiseDilution()
    {
        QFETCH(double, gainDbi);
        QFETCH(double, expectedK);
        QFETCH(double, toleranceK);
        QCOMPARE_NEAR(MoonNoiseK(gainDbi, 0.518), expectedK, toleranceK);
    }

    void beamWidthOfADish()
    {
        // A 55 % dish's beam is close to the rule of thumb 70 lambda / D.
        StationParameters p;
        p.DishDiameterM = 3.0;
        p.DishEfficiency = 0.55;
        const double lambda = 299792458.0 / 10368.0e6;
        QCOMPARE_NEAR(BeamWidthDeg(AntennaGainDbi(p, 10368.0)), 70.0 * lambda / 3.0, 0.05);
    }

    void sunNoiseFallsAway()
    {
        // Nearer the Sun, more noise; nothing from a Sun below the horizon.
        double previous = SunNoiseK(47.7, 0.0, 30.0, 10368.0);
        for (double sep : {0.5, 1.0, 2.0, 5.0, 10.0, 30.0, 60.0}) {
            const double t = SunNoiseK(47.7, sep, 30.0, 10368.0);
            QVERIFY2(t < previous, qPrintable(QString("%1 deg: %2 K, not below %3 K").arg(sep).arg(t).arg(previous)));
            previous = t;
        }
        QCOMPARE(SunNoiseK(47.7, 1.0, -1.0, 10368.0), 0.0);
        // A wide beam on the quiet Sun (8e5 K at 144 MHz, 0.533 deg): the
        // textbook dilution T_b Omega_sun G / 4 pi.
        const double sunSr = 2.0 * Pi * (1.0 - std::cos(0.533 / 2.0 / DegreesPerRadian));
        QCOMPARE_NEAR(SunNoiseK(21.0, 0.0, 30.0, 144.0), 8.0e5 * sunSr * std::pow(10.0, 2.1) / (4.0 * Pi), 2.0);
        // Pointed at the quiet Sun, a beam narrower than it takes at most the
        // main beam's share of 13000 K.
        QVERIFY(SunNoiseK(60.0, 0.0, 30.0, 10368.0) <= 0.75 * 13000.0 + 1e-9);
    }

    void polarisationLoss_data()
    {
        QTest::addColumn<int>("sender");
        QTest::addColumn<int>("receiver");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("lossDb");
        const int lin = int(Polarisation::Linear), circ = int(Polarisation::Circular),
                  adj = int(Polarisation::AdjustableLinear);
        QTest::newRow("linear, aligned") << lin << lin << 0.0 << 0.0;
        QTest::newRow("linear, 45 deg: cos^2 = 1/2") << lin << lin << 45.0 << 3.0103;
        QTest::newRow("linear, -60 deg: cos^2 = 1/4") << lin << lin << -60.0 << 6.0206;
        QTest::newRow("linear, crossed: held") << lin << lin << 90.0 << MaxPolarisationLossDb;
        QTest::newRow("linear to circular") << lin << circ << 30.0 << 3.0103;
        QTest::newRow("circular both") << circ << circ << 70.0 << 0.0;
        QTest::newRow("turned feed") << lin << adj << 70.0 << 0.0;
    }
    void polarisationLoss()
    {
        QFETCH(int, sender);
        QFETCH(int, receiver);
        QFETCH(double, offset);
        QFETCH(double, lossDb);
        QCOMPARE_NEAR(PolarisationLossDb(Polarisation(sender), Polarisation(receiver), offset), lossDb, 1e-3);
    }

    void spatialOffset_data()
    {
        QTest::addColumn<double>("homeLat");
        QTest::addColumn<double>("homeLon");
        QTest::addColumn<double>("dxLat");
        QTest::addColumn<double>("dxLon");
        QTest::addColumn<int>("hour");
        QTest::newRow("Berlin - New Jersey, evening") << 52.5 << 13.4 << 40.3 << -74.6 << 0;
        QTest::newRow("Berlin - Tokyo, morning") << 52.5 << 13.4 << 35.7 << 139.7 << 20;
        QTest::newRow("Sydney - California") << -33.9 << 151.2 << 37.4 << -122.1 << 8;
        QTest::newRow("Cape Town - Helsinki") << -33.9 << 18.4 << 60.2 << 24.9 << 22;
    }
    void spatialOffset()
    {
        QFETCH(double, homeLat);
        QFETCH(double, homeLon);
        QFETCH(double, dxLat);
        QFETCH(double, dxLon);
        QFETCH(int, hour);
        const struct tm t = Utc(2024, 1, 25, hour, 0);
        const StationSky home = ObserveMoon(&t, homeLat, homeLon, 144.0, nullptr);
        const StationSky dx = ObserveMoon(&t, dxLat, dxLon, 144.0, nullptr);
        // Each end's zenith on the sky is the parallactic angle...
        QCOMPARE_NEAR(home.ZenithAngleDeg, TextbookParallacticDeg(t, homeLat, homeLon), 0.1);
        QCOMPARE_NEAR(dx.ZenithAngleDeg, TextbookParallacticDeg(t, dxLat, dxLon), 0.1);
        // ...and the offset is the DX's less home's, as a plane.
        const double expected =
            PlaneDifference(TextbookParallacticDeg(t, dxLat, dxLon) - TextbookParallacticDeg(t, homeLat, homeLon));
        QCOMPARE_NEAR(SpatialOffsetDeg(home, dx), expected, 0.1);
        // The panels' Spatial runs the other way: home's less the DX's.
        SourceEntry h = {}, d = {};
        ComputeSource(SourceId::Moon, CalcPosition, &t, homeLat, homeLon, 144.0, &h, nullptr);
        ComputeSource(SourceId::Moon, CalcPosition, &t, dxLat, dxLon, 144.0, &d, nullptr);
        QCOMPARE_NEAR(SpatialOffsetDeg(home, dx), PlaneDifference(h.ParallacticAngle - d.ParallacticAngle), 0.1);
    }

    void skedBetweenLikeStationsIsSymmetric()
    {
        // Two like stations see each other as well as their own echoes, less
        // the polarisation loss and the difference of their distances.
        StationParameters p;
        p.Pol = Polarisation::Linear;
        p.UseGain = true;
        p.GainDbi = 21.0;
        p.Mode = FindLinkMode("JT65");
        const struct tm t = Utc(2024, 1, 25, 0, 0);
        const LinkBudget b = ComputeLinkBudget(&t, 144.0, 52.5, 13.4, p, true, 40.3, -74.6, p, nullptr);
        const double distanceDb = 20.0 * std::log10(b.Dx.RangeKm / b.Home.RangeKm);
        QCOMPARE_NEAR(b.DxSnrDb, b.EchoSnrDb - distanceDb - b.PolarisationLossDb, 1e-9);
        QCOMPARE_NEAR(b.PolarisationLossDb,
                      -10.0 * std::log10(std::pow(std::cos(b.SpatialOffsetDeg / DegreesPerRadian), 2.0)), 1e-9);
        QCOMPARE_NEAR(b.EchoMarginDb, b.EchoSnrDb + 25.0, 1e-9);
    }

    void thresholdFollowsTheBandwidth()
    {
        // JT65's -25 dB in 2500 Hz is -11.0 dB in 100 Hz: the same signal,
        // 14 dB less noise.
        StationParameters p;
        p.Mode = FindLinkMode("jt65");
        QCOMPARE(NoiseBandwidthHz(p), 2500.0);
        QCOMPARE_NEAR(ThresholdDb(p), -25.0, 1e-12);
        p.BandwidthHz = 100.0;
        QCOMPARE_NEAR(ThresholdDb(p), -11.0206, 1e-4);
        QCOMPARE(FindLinkMode("RTTY"), -1);
    }

    void monthRows()
    {
        StationParameters p;
        const std::int64_t start = 1706140800 + 3600;  // 2024-01-25 01:00 UTC
        const std::vector<MonthDay> rows = MonthAtAGlance(start, 30, 52.5, 13.4, 1296.0, p, nullptr);
        QCOMPARE(int(rows.size()), 30);
        for (size_t i = 0; i < rows.size(); ++i) {
            const MonthDay& r = rows[i];
            QCOMPARE(r.DayStartUtc, std::int64_t(1706140800 + 86400 * std::int64_t(i)));
            QVERIFY(r.AtUtc >= r.DayStartUtc && r.AtUtc < r.DayStartUtc + 86400);
            QVERIFY(std::fabs(r.DeclinationDeg) < 30.0);
            QVERIFY(r.RangeKm > 350000.0 && r.RangeKm < 410000.0);
            QCOMPARE(std::isfinite(r.EchoSnrDb), r.MoonUp);
            if (!r.MoonUp)
                continue;
            // The chosen moment is the day's best of every 10 minutes with the Moon 10 deg up.
            for (std::int64_t s = r.DayStartUtc; s < r.DayStartUtc + 86400; s += MonthScanStepS) {
                const __time64_t when = s;
                const struct tm utc = *_gmtime64(&when);
                SourceEntry m = {};
                ComputeSource(SourceId::Moon, CalcPosition | CalcDistance, &utc, 52.5, 13.4, 1296.0, &m, nullptr);
                if (m.Elevation >= MonthMinElevationDeg)
                    QVERIFY2(m.Degradation <= r.DegradationDb + 1e-12, qPrintable(QString::number(s)));
            }
        }
        // From Berlin in a month, the Moon is up on most days.
        int up = 0;
        for (const MonthDay& r : rows)
            up += r.MoonUp;
        QVERIFY(up >= 25);
    }
};

QTEST_APPLESS_MAIN(LinkBudgetTest)
#include "test_link_budget.moc"
