// SPDX-License-Identifier: GPL-3.0-or-later
// The precise Moon (libnova's full ELP 2000-82B of date) against references
// built outside the code under test:
//   - ERFA (the IAU's SOFA routines): UTC -> TT through the leap seconds,
//     the IAU 2006/2000A precession-nutation, Greenwich apparent sidereal
//     time, the station on its ellipsoid, horizontal coordinates; libnova's
//     series called directly. The range rate is the reference range's
//     central difference over 20 s.
//   - ERFA's eraMoon98, a lunar theory of its own (Meeus), which its authors
//     compared with ELP/MPP02 over 1950-2100: worst 18.3 arcsec in direction,
//     31.7 km in position, 172 mm/s in velocity.
// UT1 is taken equal to UTC on both sides: the program knows only the clock.
//
// Goals (any date 2000-2047): pointing 0.005 degrees, distance 20 km, echo
// Doppler 5 Hz at 10368 MHz. The tolerances below are tighter, so that a
// fault smaller than the goals still fails: nutation left out moves the Moon
// by 0.0025 degrees or more, TT taken as UT by 0.01 degrees.

#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

#include "astro/delta_t.h"
#include "astro/ephemeris_cache.h"
#include "astro/frame.h"
#include "astro/nova_adapter.h"
#include "astro/precise_moon.h"
#include "astro/sources.h"
#include "tests/astro/core_application.h"
#include "tests/astro/sky_reference.h"
#include "tests/precise_moon_reference.h"
#include "tests/test_support.h"

using namespace moonreference;

namespace {

constexpr double MoonDistanceUnitKm = 150000000.0;
constexpr double FrequencyMHz = 10368.0;

// Against the ERFA assembly: the residual is the Delta T prediction after
// 2026 (up to 4.4 s, 0.0007 degrees by 2047) and the interpolation.
constexpr double PointingToleranceDeg = 0.0015;
constexpr double DistanceToleranceKm = 1.0;
constexpr double DopplerToleranceHz = 1.5;

// The program's own theory against the precise one: its known error (0.1
// degrees of pointing, 205 km of distance, 70 Hz of echo Doppler at
// 10368 MHz against an independent ephemeris over 2027), with a margin.
constexpr double DefaultPointingDeg = 0.15;
constexpr double DefaultDistanceKm = 250.0;
constexpr double DefaultDopplerHz = 90.0;

// Angle between two directions given as longitude-like and latitude-like angles, degrees.
double SeparationDeg(double lon1, double lat1, double lon2, double lat2)
{
    return eraSeps(Rad(lon1), Rad(lat1), Rad(lon2), Rad(lat2)) * DegreesPerRadian;
}

struct Station {
    const char* Name;
    double Latitude, Longitude;
};

const Station Stations[] = {
    {"Boston", 42.36, -71.06},      {"JO65mm", 55.5208333, 13.0416667},
    {"Sydney", -33.87, 151.21},     {"equator at the date line", 0.0, 180.0},
    {"Svalbard 78N", 78.22, 15.65}, {"South Pole 89.5S", -89.5, 0.0},
};

struct Moment {
    int Year, Month, Day, Hour, Minute, Second;
};

// Several decades, every phase of the Moon's orbit; off the nodes' noons.
const Moment Moments[] = {
    {2000, 1, 6, 18, 23, 7},   {2004, 7, 19, 3, 41, 55}, {2009, 11, 2, 9, 5, 30},  {2013, 4, 27, 22, 58, 1},
    {2018, 9, 14, 14, 12, 44}, {2024, 1, 25, 0, 0, 0},   {2027, 1, 21, 13, 34, 0}, {2031, 6, 8, 6, 17, 19},
    {2036, 10, 9, 15, 45, 0},  {2042, 3, 3, 11, 11, 11}, {2047, 5, 30, 3, 15, 0},
};

struct tm ToTm(const Moment& m)
{
    return Utc(m.Year, m.Month, m.Day, m.Hour, m.Minute, m.Second);
}

SourceEntry Precise(const struct tm& utc, double latitude, double longitude, EphemerisCache& cache)
{
    SourceEntry e = {};
    ComputeSource(SourceId::Moon, CalcPosition, &utc, latitude, longitude, FrequencyMHz, &e, &cache);
    return e;
}

void AddMomentStationRows()
{
    QTest::addColumn<int>("moment");
    QTest::addColumn<int>("station");
    for (int m = 0; m < int(sizeof Moments / sizeof Moments[0]); ++m)
        for (int s = 0; s < int(sizeof Stations / sizeof Stations[0]); ++s)
            QTest::addRow("%04d-%02d-%02d %02d:%02d %s", Moments[m].Year, Moments[m].Month, Moments[m].Day,
                          Moments[m].Hour, Moments[m].Minute, Stations[s].Name)
                << m << s;
}

}  // namespace

class TestPreciseMoon : public QObject {
    Q_OBJECT

private slots:
    void DeltaTFollowsTheLeapSeconds_data();
    void DeltaTFollowsTheLeapSeconds();
    void DeltaTExtrapolation();
    void AgreesWithErfaAssembly_data();
    void AgreesWithErfaAssembly();
    void AgreesWithAstronomyEngineTable();
    void AgreesWithIndependentTheory_data();
    void AgreesWithIndependentTheory();
    void InterpolationErrorBound();
    void DefaultTheoryWithinItsKnownError_data();
    void DefaultTheoryWithinItsKnownError();
    void SwitchOffIsTheDefaultPath_data();
    void SwitchOffIsTheDefaultPath();
    void SeriesIsShared();
    void StoreChangesNothing();
    void TrackIsTheSameMoon();
};

void TestPreciseMoon::DeltaTFollowsTheLeapSeconds_data()
{
    QTest::addColumn<int>("year");
    for (int y = 2000; y <= 2026; ++y)
        QTest::addRow("%d", y) << y;
}

// TT - UT1 = 32.184 s + (TAI - UTC) - (UT1 - UTC), and UTC is kept within
// 0.9 s of UT1: the table's values lie within 0.9 s of ERFA's leap seconds.
void TestPreciseMoon::DeltaTFollowsTheLeapSeconds()
{
    QFETCH(int, year);
    double taiMinusUtc;
    QCOMPARE(eraDat(year, 1, 1, 0.0, &taiMinusUtc), 0);
    double djm0, djm;
    eraCal2jd(year, 1, 1, &djm0, &djm);
    QCOMPARE_NEAR(TtMinusUtSeconds(djm0 + djm), 32.184 + taiMinusUtc, 0.9);
}

// The stated rule after the table: 0.2125 s a year from 69.10 s.
void TestPreciseMoon::DeltaTExtrapolation()
{
    const double year = 365.25;
    QCOMPARE_NEAR(TtMinusUtSeconds(DeltaTTableLastJd), 69.10, 0.01);
    QCOMPARE_NEAR(TtMinusUtSeconds(DeltaTTableLastJd + 21.0 * year), 69.10 + 21.0 * 0.2125, 0.01);
    // Continuous at the table's end (within one day's change).
    QCOMPARE_NEAR(TtMinusUtSeconds(DeltaTTableLastJd - 1.0), TtMinusUtSeconds(DeltaTTableLastJd + 1.0), 0.002);
    // Before the table the polynomials: 1986 April, observed 55.0 s (IERS:
    // 54.87 s on 1 January 1986, 55.32 s on 1 January 1987); continuous at
    // the table's start within 0.05 s.
    QCOMPARE_NEAR(TtMinusUtSeconds(DeltaTTableFirstJd - 5000.0), 55.0, 0.5);
    QCOMPARE_NEAR(TtMinusUtSeconds(DeltaTTableFirstJd - 0.5), TtMinusUtSeconds(DeltaTTableFirstJd + 0.5), 0.05);
}

void TestPreciseMoon::AgreesWithErfaAssembly_data()
{
    AddMomentStationRows();
}

void TestPreciseMoon::AgreesWithErfaAssembly()
{
    QFETCH(int, moment);
    QFETCH(int, station);
    const struct tm utc = ToTm(Moments[moment]);
    const Station& s = Stations[station];
    EphemerisCache cache;
    cache.SetPreciseMoon(true);
    const SourceEntry e = Precise(utc, s.Latitude, s.Longitude, cache);
    const double jd = JulianDayUtc(utc);
    const Reference ref = ReferenceAt(jd, s.Latitude, s.Longitude);

    // Pointing as the angle on the sky between the two directions.
    QCOMPARE_NEAR(SeparationDeg(e.Azimuth, e.Elevation, ref.Azimuth, ref.Elevation), 0.0, PointingToleranceDeg);
    QCOMPARE_NEAR(e.Elevation, ref.Elevation, PointingToleranceDeg);
    QCOMPARE_NEAR(SeparationDeg(15.0 * e.RightAscension, e.Declination, ref.RightAscension, ref.Declination), 0.0,
                  PointingToleranceDeg);
    QCOMPARE_NEAR(e.Distance * MoonDistanceUnitKm, ref.DistanceKm, DistanceToleranceKm);

    const double rate = ReferenceRangeRateKmPerS(jd, s.Latitude, s.Longitude);
    const double doppler = ref.Elevation >= 0.0 ? -2.0 * rate * FrequencyMHz * 1e6 / LightSpeedKmPerS : 0.0;
    if (std::fabs(ref.Elevation) > 0.01)  // not on the horizon, where the panel shows 0 on one side
        QCOMPARE_NEAR(e.Doppler, doppler, DopplerToleranceHz);
    // The same range rate below the horizon, where the echo is not shown.
    const PreciseMoonPlace place =
        PreciseMoonSeenFrom(PreciseGeocentricMoon(jd, &cache.LunarNodes()), s.Latitude, s.Longitude, FrequencyMHz);
    QCOMPARE_NEAR(place.RangeRateKmPerS * 1000.0, rate * 1000.0, 0.02);  // m/s
    QCOMPARE_NEAR(place.RangeKm, ref.RangeKm, DistanceToleranceKm);

    // The sub-point: the Moon in the zenith, geocentrically.
    const double lonRef = std::remainder(ref.RightAscension - eraGst06a(jd, 0.0, jd, 0.0) * DegreesPerRadian, 360.0);
    QCOMPARE_NEAR(SeparationDeg(e.SubLongitude, e.SubLatitude, lonRef, ref.Declination), 0.0, PointingToleranceDeg);
}

// Astronomy Engine's Moon (tests/astro/sky_reference.h, generated by
// tools/sky_reference/: an independent ephemeris checked against JPL),
// geocentric of date (every fifth of its rows, 400 dates: each costs the
// series ten runs) and topocentric at seven stations, 1995 to 2047. Its TT comes from its own Delta T (Espenak and
// Meeus), which by 2047 runs 17 s ahead of this program's extrapolation: 0.0026 degrees of lunar motion, inside the
// goal of 0.005 degrees that the tolerance is.
void TestPreciseMoon::AgreesWithAstronomyEngineTable()
{
    using namespace skyreference;
    EphemerisCache cache;
    cache.SetPreciseMoon(true);
    double worstCentreDeg = 0.0, worstDistanceKm = 0.0, worstPointingDeg = 0.0;
    for (size_t i = 0; i < sizeof MoonCentres / sizeof MoonCentres[0]; i += 5) {
        const MoonCentre& r = MoonCentres[i];
        const struct tm utc = Utc(r.Year, r.Month, r.Day, r.Hour, r.Minute, 0);
        const SourceEntry e = Precise(utc, 0.0, 0.0, cache);
        const double sep = SeparationDeg(15.0 * e.RightAscension, e.Declination, r.RightAscension, r.Declination);
        const double dd = std::fabs(e.Distance * MoonDistanceUnitKm - r.DistanceKm);
        worstCentreDeg = std::fmax(worstCentreDeg, sep);
        worstDistanceKm = std::fmax(worstDistanceKm, dd);
        QVERIFY2(sep <= 0.005 && dd <= 20.0, r.Name);
    }
    for (const Pointing& r : Pointings) {
        if (SourceIdOf(r.Source) != SourceId::Moon)
            continue;
        const struct tm utc = Utc(r.Year, r.Month, r.Day, r.Hour, r.Minute, 0);
        const SourceEntry e = Precise(utc, r.Latitude, r.Longitude, cache);
        const double sep = SeparationDeg(e.Azimuth, e.Elevation, r.Azimuth, r.Elevation);
        worstPointingDeg = std::fmax(worstPointingDeg, sep);
        QVERIFY2(sep <= 0.005, r.Name);
    }
    qInfo("Astronomy Engine: worst %.5f degrees geocentric, %.2f km, %.5f degrees topocentric", worstCentreDeg,
          worstDistanceKm, worstPointingDeg);
}

void TestPreciseMoon::AgreesWithIndependentTheory_data()
{
    QTest::addColumn<double>("jd");
    // Twice a month over 2000-2047, away from the nodes' noons.
    for (int i = 0; i < 48 * 24; i += 7) {
        const double jd = 2451545.0 + i * 15.2184 + 0.3137;
        QTest::addRow("JD %.4f", jd) << jd;
    }
}

// Geocentric position and velocity in the GCRS, against eraMoon98 within its
// authors' worst case (plus 2 arcsec and 3 km for ELP 2000-82B's own difference
// from ELP/MPP02 and the frames' ties).
void TestPreciseMoon::AgreesWithIndependentTheory()
{
    QFETCH(double, jd);
    const double tt = jd + TtMinusUtSeconds(jd) / SecondsPerDay;
    double pv[2][3];
    eraMoon98(tt, 0.0, pv);

    const LunarGeocentric moon = PreciseGeocentricMoon(jd, nullptr);
    double npb[3][3], ofDate[3] = {moon.PositionKm.x, moon.PositionKm.y, moon.PositionKm.z},
                      velocity[3] = {moon.VelocityKmPerS.x, moon.VelocityKmPerS.y, moon.VelocityKmPerS.z}, p[3], v[3];
    eraPnm06a(tt, 0.0, npb);
    eraTrxp(npb, ofDate, p);
    eraTrxp(npb, velocity, v);

    const double auKm = ERFA_DAU / 1000.0;
    double ref[3], refV[3];
    for (int i = 0; i < 3; ++i) {
        ref[i] = pv[0][i] * auKm;
        refV[i] = pv[1][i] * auKm / SecondsPerDay;
    }
    QCOMPARE_NEAR(eraSepp(p, ref) * DegreesPerRadian * 3600.0, 0.0, 20.3);  // arcsec
    double d[3], dv[3];
    eraPmp(p, ref, d);
    eraPmp(v, refV, dv);
    QCOMPARE_NEAR(eraPm(d), 0.0, 34.7);  // km
    QCOMPARE_NEAR(eraPm(dv) * 1e6, 0.0, 180.0);  // mm/s
}

// The polynomial through ten daily nodes against the series itself, at
// 400 instants over 2000-2047; the series' velocity by a 120 s central
// difference (truncation below 0.01 mm/s, rounding about 0.3 mm/s).
// Measured: 20.4 m and 0.83 mm/s at worst; stated bound 30 m and 1.5 mm/s.
void TestPreciseMoon::InterpolationErrorBound()
{
    double worstPositionM = 0.0, worstVelocityMmPerS = 0.0;
    LunarSeriesNodes nodes;
    for (int i = 0; i < 400; ++i) {
        const double jd = 2451545.0 + i * 43.3791 + 0.1 * (i % 10);
        const LunarGeocentric moon = PreciseGeocentricMoon(jd, &nodes);
        const double tt = jd + TtMinusUtSeconds(jd) / SecondsPerDay;
        const DateFrame frame = FrameOfDate(jd);
        auto ofDate = [&frame](const Vector3& v) { return Apply(frame.Rotation, v); };
        const Vector3 p = ofDate(nova::LunarSeriesJ2000Km(tt));
        const double h = 60.0 / SecondsPerDay;
        const Vector3 a = ofDate(nova::LunarSeriesJ2000Km(tt + h)), b = ofDate(nova::LunarSeriesJ2000Km(tt - h));
        const double vx = (a.x - b.x) / 120.0, vy = (a.y - b.y) / 120.0, vz = (a.z - b.z) / 120.0;
        const double dp = std::sqrt(std::pow(moon.PositionKm.x - p.x, 2) + std::pow(moon.PositionKm.y - p.y, 2)
                                    + std::pow(moon.PositionKm.z - p.z, 2))
            * 1000.0;
        const double dv = std::sqrt(std::pow(moon.VelocityKmPerS.x - vx, 2) + std::pow(moon.VelocityKmPerS.y - vy, 2)
                                    + std::pow(moon.VelocityKmPerS.z - vz, 2))
            * 1e6;
        worstPositionM = std::fmax(worstPositionM, dp);
        worstVelocityMmPerS = std::fmax(worstVelocityMmPerS, dv);
    }
    qInfo("interpolation: worst %.1f m, %.2f mm/s", worstPositionM, worstVelocityMmPerS);
    QCOMPARE_NEAR(worstPositionM, 0.0, 30.0);
    QCOMPARE_NEAR(worstVelocityMmPerS, 0.0, 1.5);
}

void TestPreciseMoon::DefaultTheoryWithinItsKnownError_data()
{
    AddMomentStationRows();
}

// A frame or sign mix-up between the two theories would show here.
void TestPreciseMoon::DefaultTheoryWithinItsKnownError()
{
    QFETCH(int, moment);
    QFETCH(int, station);
    const struct tm utc = ToTm(Moments[moment]);
    const Station& s = Stations[station];
    EphemerisCache cache;
    cache.SetPreciseMoon(true);
    const SourceEntry p = Precise(utc, s.Latitude, s.Longitude, cache);
    SourceEntry d = {};
    ComputeSource(SourceId::Moon, CalcPosition, &utc, s.Latitude, s.Longitude, FrequencyMHz, &d, nullptr);

    QCOMPARE_NEAR(SeparationDeg(p.Azimuth, p.Elevation, d.Azimuth, d.Elevation), 0.0, DefaultPointingDeg);
    QCOMPARE_NEAR(SeparationDeg(15.0 * p.RightAscension, p.Declination, 15.0 * d.RightAscension, d.Declination), 0.0,
                  DefaultPointingDeg);
    QCOMPARE_NEAR(SeparationDeg(p.SubLongitude, p.SubLatitude, d.SubLongitude, d.SubLatitude), 0.0, DefaultPointingDeg);
    QCOMPARE_NEAR(p.Distance * MoonDistanceUnitKm, d.Distance * MoonDistanceUnitKm, DefaultDistanceKm);
    if (p.AboveHorizon && d.AboveHorizon)
        QCOMPARE_NEAR(p.Doppler, d.Doppler, DefaultDopplerHz);
    if (p.Elevation > 1.0 && p.Elevation < 80.0) {
        QCOMPARE_NEAR(std::remainder(p.ParallacticAngle - d.ParallacticAngle, 360.0), 0.0, 1.0);
        QCOMPARE_NEAR(p.SkyTemp, d.SkyTemp, 0.05 * d.SkyTemp + 0.01);  // the same sky unless on a bin's edge
        QCOMPARE_NEAR(p.PathLoss, d.PathLoss, 0.01);
    }
}

void TestPreciseMoon::SwitchOffIsTheDefaultPath_data()
{
    QTest::addColumn<int>("moment");
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("flags");
    for (int m : {0, 5, 6, 10})
        for (int s = 0; s < int(sizeof Stations / sizeof Stations[0]); ++s)
            for (int flags : {1, 15})
                QTest::addRow("%04d %s flags %d", Moments[m].Year, Stations[s].Name, flags) << m << s << flags;
}

// Off, every field is the default theory's, bit for bit, also after the
// switch was on.
void TestPreciseMoon::SwitchOffIsTheDefaultPath()
{
    QFETCH(int, moment);
    QFETCH(int, station);
    QFETCH(int, flags);
    const struct tm utc = ToTm(Moments[moment]);
    const Station& s = Stations[station];
    SourceEntry direct = {}, off = {}, toggled = {}, on = {};
    ComputeSource(SourceId::Moon, flags, &utc, s.Latitude, s.Longitude, FrequencyMHz, &direct, nullptr);
    EphemerisCache cache;
    ComputeSource(SourceId::Moon, flags, &utc, s.Latitude, s.Longitude, FrequencyMHz, &off, &cache);
    cache.SetPreciseMoon(true);
    ComputeSource(SourceId::Moon, flags, &utc, s.Latitude, s.Longitude, FrequencyMHz, &on, &cache);
    cache.SetPreciseMoon(false);
    ComputeSource(SourceId::Moon, flags, &utc, s.Latitude, s.Longitude, FrequencyMHz, &toggled, &cache);

    const double fields[][3] = {
        {direct.Azimuth, off.Azimuth, toggled.Azimuth},
        {direct.Elevation, off.Elevation, toggled.Elevation},
        {direct.Doppler, off.Doppler, toggled.Doppler},
        {direct.SkyTemp, off.SkyTemp, toggled.SkyTemp},
        {direct.ParallacticAngle, off.ParallacticAngle, toggled.ParallacticAngle},
        {direct.Degradation, off.Degradation, toggled.Degradation},
        {direct.PathLoss, off.PathLoss, toggled.PathLoss},
        {direct.RightAscension, off.RightAscension, toggled.RightAscension},
        {direct.Declination, off.Declination, toggled.Declination},
        {direct.Distance, off.Distance, toggled.Distance},
        {direct.Phase, off.Phase, toggled.Phase},
        {direct.SubLatitude, off.SubLatitude, toggled.SubLatitude},
        {direct.SubLongitude, off.SubLongitude, toggled.SubLongitude},
        {direct.Rst.rise, off.Rst.rise, toggled.Rst.rise},
        {direct.Rst.set, off.Rst.set, toggled.Rst.set},
    };
    for (const auto& f : fields) {
        QCOMPARE(f[1], f[0]);
        QCOMPARE(f[2], f[0]);
    }
    QCOMPARE(off.AboveHorizon, direct.AboveHorizon);
    QCOMPARE(toggled.AboveHorizon, direct.AboveHorizon);
    // And on, the switch is not ignored.
    QVERIFY(on.Azimuth != direct.Azimuth);
    QVERIFY(on.Distance != direct.Distance);
}

// 500 stations at one instant run the series for the ten nodes once; the
// next second runs it not at all; a week of curve once per day.
void TestPreciseMoon::SeriesIsShared()
{
    EphemerisCache cache;
    cache.SetPreciseMoon(true);
    const LunarSeriesNodes& nodes = cache.LunarNodes();
    struct tm utc = Utc(2027, 1, 21, 13, 34, 0);
    for (int i = 0; i < 500; ++i) {
        SourceEntry e = {};
        ComputeSource(SourceId::Moon, CalcPosition, &utc, -70.0 + i * 0.28, -180.0 + i * 0.72, FrequencyMHz, &e,
                      &cache);
    }
    QCOMPARE(nodes.SeriesEvaluations(), static_cast<long long>(LunarSeriesNodes::NodesPerInstant));
    utc.tm_sec = 1;
    SourceEntry e = {};
    ComputeSource(SourceId::Moon, CalcPosition, &utc, 52.5, 13.4, FrequencyMHz, &e, &cache);
    QCOMPARE(nodes.SeriesEvaluations(), static_cast<long long>(LunarSeriesNodes::NodesPerInstant));

    LunarSeriesNodes week;
    const double start = 2461427.0;
    for (int minute = 0; minute <= 7 * 1440; minute += 10)
        PreciseGeocentricMoon(start + minute / 1440.0, &week);
    QVERIFY2(week.SeriesEvaluations() <= 7 + LunarSeriesNodes::NodesPerInstant,
             qPrintable(QString("series ran %1 times for a week").arg(week.SeriesEvaluations())));
}

// The store only remembers: with or without it, and with a store that has
// seen other instants, the figures are the same bit for bit.
void TestPreciseMoon::StoreChangesNothing()
{
    LunarSeriesNodes busy;
    for (int i = 0; i < 40; ++i)
        PreciseGeocentricMoon(2455000.0 + 3.7 * i, &busy);
    for (double jd : {2451545.25, 2458849.5, 2461427.0668, 2468600.9})
        for (LunarSeriesNodes* store : {&busy, static_cast<LunarSeriesNodes*>(nullptr)}) {
            LunarSeriesNodes fresh;
            const LunarGeocentric a = PreciseGeocentricMoon(jd, &fresh);
            const LunarGeocentric b = PreciseGeocentricMoon(jd, store);
            QCOMPARE(b.PositionKm.x, a.PositionKm.x);
            QCOMPARE(b.PositionKm.y, a.PositionKm.y);
            QCOMPARE(b.PositionKm.z, a.PositionKm.z);
            QCOMPARE(b.VelocityKmPerS.x, a.VelocityKmPerS.x);
            QCOMPARE(b.VelocityKmPerS.z, a.VelocityKmPerS.z);
            QCOMPARE(b.ApparentSiderealDeg, a.ApparentSiderealDeg);
        }
}

// The planner's track against the series itself (velocity by a 120 s
// central difference), every 37 minutes over a week at five epochs from
// 2000 to 2047, and its sidereal angle against the frame's. Measured: 4.0 m,
// 0.37 mm/s, 3e-8 degrees; stated bound 10 m and 1 mm/s (0.07 Hz at
// 10368 MHz).
void TestPreciseMoon::TrackIsTheSameMoon()
{
    double worstM = 0.0, worstMmPerS = 0.0, worstSiderealDeg = 0.0;
    for (double epoch : {2451545.0, 2455123.4, 2458849.5, 2463000.7, 2468600.2}) {
        LunarSeriesNodes nodes;
        const LunarTrack track(epoch, epoch + 7.0, &nodes);
        QVERIFY(nodes.SeriesEvaluations() <= 7 + LunarSeriesNodes::NodesPerInstant + 1);
        for (double jd = epoch; jd <= epoch + 7.0; jd += 37.0 / 1440.0) {
            QVERIFY(track.Covers(jd));
            const LunarGeocentric b = track.At(jd);
            const double tt = jd + TtMinusUtSeconds(jd) / SecondsPerDay;
            const DateFrame frame = FrameOfDate(jd);
            const Vector3 p = Apply(frame.Rotation, nova::LunarSeriesJ2000Km(tt));
            const double h = 60.0 / SecondsPerDay;
            const Vector3 u = Apply(frame.Rotation, nova::LunarSeriesJ2000Km(tt + h));
            const Vector3 d = Apply(frame.Rotation, nova::LunarSeriesJ2000Km(tt - h));
            worstM = std::fmax(worstM,
                               1000.0
                                   * std::sqrt(std::pow(p.x - b.PositionKm.x, 2) + std::pow(p.y - b.PositionKm.y, 2)
                                               + std::pow(p.z - b.PositionKm.z, 2)));
            worstMmPerS = std::fmax(worstMmPerS,
                                    1e6
                                        * std::sqrt(std::pow((u.x - d.x) / 120.0 - b.VelocityKmPerS.x, 2)
                                                    + std::pow((u.y - d.y) / 120.0 - b.VelocityKmPerS.y, 2)
                                                    + std::pow((u.z - d.z) / 120.0 - b.VelocityKmPerS.z, 2)));
            worstSiderealDeg = std::fmax(
                worstSiderealDeg, std::fabs(std::remainder(frame.ApparentSiderealDeg - b.ApparentSiderealDeg, 360.0)));
        }
    }
    qInfo("track: worst %.3f m, %.4f mm/s, %.2g degrees of sidereal angle", worstM, worstMmPerS, worstSiderealDeg);
    QCOMPARE_NEAR(worstM, 0.0, 10.0);
    QCOMPARE_NEAR(worstMmPerS, 0.0, 1.0);
    QCOMPARE_NEAR(worstSiderealDeg, 0.0, 1e-7);

    const double from = 2461427.25, to = from + 7.0;
    LunarSeriesNodes nodes;
    const LunarTrack track(from, to, &nodes);
    QVERIFY(track.Covers(to));
    QVERIFY(!track.Covers(to + 0.2));
    QVERIFY(!track.Covers(from - 0.01));
    QVERIFY(std::isnan(track.At(to + 1.5).PositionKm.x));
    QVERIFY(!LunarTrack().Covers(from));
    QVERIFY(!LunarTrack(from, std::nan(""), &nodes).Covers(from));
    for (double absurd : {std::nan(""), 1e300, -1e300, HUGE_VAL}) {
        QVERIFY(std::isnan(PreciseGeocentricMoon(absurd, &nodes).PositionKm.x));
        QVERIFY(!track.Covers(absurd));
    }
}

HALVORIN_TEST_MAIN(TestPreciseMoon)
#include "test_precise_moon.moc"
