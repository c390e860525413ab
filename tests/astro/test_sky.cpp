// SPDX-License-Identifier: GPL-3.0-or-later
// Where the sources stand and when they rise and set, against references
// from outside the program: ERFA (the IAU's SOFA routines) for the frame of
// date and for the radio sources' observed places, and Astronomy Engine's
// tables (tests/astro/sky_reference.h, tools/sky_reference/generate.js) for
// the Sun, the Moon and the planets and for every rise and set.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

#include <erfa.h>
#include <erfam.h>

#include "astro/delta_t.h"
#include "astro/ephemeris_cache.h"
#include "astro/frame.h"
#include "astro/moon.h"
#include "astro/nova_adapter.h"
#include "astro/observer.h"
#include "astro/rise_set.h"
#include "astro/sources.h"
#include "astro/sun.h"
#include "tests/astro/core_application.h"
#include "tests/astro/sky_reference.h"
#include "tests/test_support.h"

namespace {

constexpr double DegreesPerRadian = 57.29577951307855;
constexpr double ArcsecPerDegree = 3600.0;
constexpr double MinutesPerDay = 1440.0;
constexpr double FrequencyMHz = 144.0;

// Angle between two directions given as azimuth and elevation, degrees.
double SeparationDeg(double az1, double el1, double az2, double el2)
{
    const double r = 1.0 / DegreesPerRadian;
    const double c =
        std::sin(el1 * r) * std::sin(el2 * r) + std::cos(el1 * r) * std::cos(el2 * r) * std::cos((az1 - az2) * r);
    return std::acos(std::min(1.0, std::max(-1.0, c))) * DegreesPerRadian;
}

double SeparationDeg(const Vector3& a, const Vector3& b)
{
    const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
    const Vector3 c = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z), dot) * DegreesPerRadian;
}

struct tm At(int year, int month, int day, int hour, int minute)
{
    return Utc(year, month, day, hour, minute, 0);
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Julian day (UT) of a calendar time, by ERFA.
double ErfaJulianDay(int year, int month, int day, int hour, int minute)
{
    double d1 = 0.0, d2 = 0.0;
    eraDtf2d("UTC", year, month, day, hour, minute, 0.0, &d1, &d2);
    return d1 + d2;
}

}  // namespace

class TestSky : public QObject {
    Q_OBJECT

private slots:
    void StationMatchesErfa_data();
    void StationMatchesErfa();
    void FrameMatchesErfa_data();
    void FrameMatchesErfa();
    void FixedSourcesMatchErfa_data();
    void FixedSourcesMatchErfa();
    void PointingMatchesReference_data();
    void PointingMatchesReference();
    void MoonTheoryStaysCloseOnAverage();
    void MoonCentreMatchesReference();
    void RiseSetMoonMatchesReference();
    void SunPositionMatchesReference();
    void SpatialIsTheHourAngleIdentity_data();
    void SpatialIsTheHourAngleIdentity();
    void RiseSetMatchesReference_data();
    void RiseSetMatchesReference();
    void MoonriseOfTheWorkedCase();
};

void TestSky::FrameMatchesErfa_data()
{
    QTest::addColumn<double>("jd");
    QTest::newRow("1950-01-01") << 2433282.5;
    QTest::newRow("1995-03-14 03:15") << 2449790.635417;
    QTest::newRow("J2000") << 2451545.0;
    QTest::newRow("2027-06-27") << 2461583.5;
    QTest::newRow("2047-05-30 15:45") << 2468861.15625;
    QTest::newRow("2100-01-01") << 2488069.5;
}

// The one station model: WGS-84 at the default height, as ERFA's geodetic
// to geocentric conversion places it.
void TestSky::StationMatchesErfa_data()
{
    QTest::addColumn<double>("latitude");
    QTest::newRow("equator") << 0.0;
    QTest::newRow("Berlin") << 52.52;
    QTest::newRow("south") << -33.87;
    QTest::newRow("pole") << 90.0;
}

void TestSky::StationMatchesErfa()
{
    QFETCH(double, latitude);
    double xyz[3];
    QCOMPARE(eraGd2gc(1, 0.0, latitude / DegreesPerRadian, StationHeightKm * 1000.0, xyz), 0);
    const StationCylinderKm station = StationCylinder(latitude);
    QCOMPARE_NEAR(station.FromAxisKm, std::hypot(xyz[0], xyz[1]) / 1000.0, 1e-6);  // km
    QCOMPARE_NEAR(station.AboveEquatorKm, xyz[2] / 1000.0, 1e-6);  // km
}

void TestSky::FrameMatchesErfa()
{
    // IAU 2006 precession with IAU 2000A nutation (eraPnm06a), Greenwich
    // apparent sidereal time (eraGst06a) and the aberration of a direction
    // for the Earth's barycentric velocity (eraEpv00, eraAb) are the
    // modern references; this program's simpler models must stay within an
    // arcsecond of them.
    QFETCH(double, jd);
    const DateFrame f = FrameOfDate(jd);
    const double tt = jd + TtMinusUtSeconds(jd) / 86400.0;
    double npb[3][3];
    eraPnm06a(tt, 0.0, npb);
    double pvh[2][3], pvb[2][3];
    eraEpv00(tt, 0.0, pvh, pvb);
    double v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = pvb[1][i] * ERFA_DAU / 86400.0 / ERFA_CMPS;
    const double sunDistance = std::sqrt(pvh[0][0] * pvh[0][0] + pvh[0][1] * pvh[0][1] + pvh[0][2] * pvh[0][2]);
    const double bm1 = std::sqrt(1.0 - v[0] * v[0] - v[1] * v[1] - v[2] * v[2]);

    const EquatorialDeg directions[] = {{0.0, 0.0},     {90.0, 0.0},  {266.4, -29.0},
                                        {350.86, 58.8}, {45.0, 89.0}, {200.0, -60.0}};
    for (const EquatorialDeg& d : directions) {
        const Vector3 j2000 = VectorFromEquatorial(d, 1.0);
        double p[3] = {j2000.x, j2000.y, j2000.z}, mean[3], apparent[3], ofDate[3];
        eraRxp(npb, p, mean);
        eraAb(p, v, sunDistance, bm1, apparent);
        eraRxp(npb, apparent, ofDate);
        const Vector3 ours = f.ToDate(j2000, false);
        const Vector3 oursAberrated = f.ToDate(j2000, true);
        QCOMPARE_NEAR(SeparationDeg(ours, {mean[0], mean[1], mean[2]}) * ArcsecPerDegree, 0.0, 0.5);  // arcsec
        QCOMPARE_NEAR(SeparationDeg(oursAberrated, {ofDate[0], ofDate[1], ofDate[2]}) * ArcsecPerDegree, 0.0,
                      1.0);  // arcsec; includes light bending near the Sun, left out here
    }
    // ERFA's sidereal time counts from the equinox like this program's.
    double gast = eraGst06a(jd, 0.0, tt, 0.0) * DegreesPerRadian;
    double difference = std::remainder(f.ApparentSiderealDeg - gast, 360.0);
    QCOMPARE_NEAR(difference * ArcsecPerDegree, 0.0, 0.5);  // arcsec; IAU 1982 against the Earth rotation angle
    QCOMPARE_NEAR(TtMinusUtSeconds(2451545.0), 63.8, 0.2);  // seconds; measured 63.83 s in 2000
}

void TestSky::FixedSourcesMatchErfa_data()
{
    QTest::addColumn<SourceId>("id");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::newRow("Cassiopeia A, Boston, 2027") << SourceId::CassiopeiaA << 42.36 << -71.06 << 2027 << 1 << 21 << 3;
    QTest::newRow("Cassiopeia A, Svalbard, 2047") << SourceId::CassiopeiaA << 78.22 << 15.65 << 2047 << 5 << 30 << 22;
    QTest::newRow("Sagittarius A, Sydney, 2000") << SourceId::SagittariusA << -33.87 << 151.21 << 2000 << 7 << 1 << 12;
    QTest::newRow("Sagittarius A, South Pole, 2036") << SourceId::SagittariusA << -89.5 << 0.0 << 2036 << 10 << 9 << 6;
    QTest::newRow("Cygnus A, Denmark, 1995") << SourceId::CygnusA << 55.68 << 12.57 << 1995 << 3 << 14 << 4;
    QTest::newRow("Taurus A, equator, 2012") << SourceId::TaurusA << 0.0 << 180.0 << 2012 << 12 << 21 << 11;
    QTest::newRow("Virgo A, Boston, 2047") << SourceId::VirgoA << 42.36 << -71.06 << 2047 << 2 << 1 << 4;
    QTest::newRow("Centaurus A, Sydney, 2027") << SourceId::CentaurusA << -33.87 << 151.21 << 2027 << 6 << 27 << 9;
    QTest::newRow("Orion M42, Denmark, 2018") << SourceId::OrionM42 << 55.68 << 12.57 << 2018 << 11 << 5 << 23;
    QTest::newRow("Pictor, South Pole, 2003") << SourceId::Pictor << -89.5 << 0.0 << 2003 << 8 << 2 << 15;
}

void TestSky::FixedSourcesMatchErfa()
{
    // eraAtco13: catalogue place to observed azimuth and zenith distance,
    // with precession-nutation, aberration, light bending and diurnal
    // aberration; a pressure of 0 leaves refraction out, as the program does.
    QFETCH(SourceId, id);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    const struct tm t = At(year, month, day, hour, 0);
    SourceEntry e;
    std::memset(&e, 0, sizeof e);
    ComputeSource(id, CalcPosition, &t, latitude, longitude, FrequencyMHz, &e);
    double u1 = 0.0, u2 = 0.0;
    // 1 warns of a year past the leap-second table; the conversion stands.
    QVERIFY(eraDtf2d("UTC", year, month, day, hour, 0, 0.0, &u1, &u2) >= 0);
    double aob, zob, hob, dob, rob, eo;
    eraAtco13(e.RightAscension * 15.0 / DegreesPerRadian, e.Declination / DegreesPerRadian, 0.0, 0.0, 0.0, 0.0, u1, u2,
              0.0, longitude / DegreesPerRadian, latitude / DegreesPerRadian, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, &aob,
              &zob, &hob, &dob, &rob, &eo);
    const double az = aob * DegreesPerRadian, el = 90.0 - zob * DegreesPerRadian;
    QCOMPARE_NEAR(SeparationDeg(e.Azimuth, e.Elevation, az, el), 0.0, 0.01);  // degrees
    QCOMPARE_NEAR(e.Elevation, el, 0.01);  // degrees
}

void TestSky::PointingMatchesReference_data()
{
    QTest::addColumn<SourceId>("id");
    QTest::addColumn<double>("tolerance");  // degrees
    // The Moon and the Sun are the program's own low-precision theories;
    // every other source is a J2000 position brought to the date.
    for (SourceId id : SourceIds(SourceId::Moon, SourceId::Pictor))
        QTest::newRow(SourceTableNames[id]) << id << (id == SourceId::Moon ? 0.12 : 0.01);
}

void TestSky::PointingMatchesReference()
{
    QFETCH(SourceId, id);
    QFETCH(double, tolerance);
    std::vector<double> errors;
    for (const skyreference::Pointing& p : skyreference::Pointings) {
        if (SourceIdOf(p.Source) != id)
            continue;
        const struct tm t = At(p.Year, p.Month, p.Day, p.Hour, p.Minute);
        SourceEntry e;
        std::memset(&e, 0, sizeof e);
        ComputeSource(id, CalcPosition, &t, p.Latitude, p.Longitude, FrequencyMHz, &e);
        const double error = SeparationDeg(e.Azimuth, e.Elevation, p.Azimuth, p.Elevation);
        errors.push_back(error);
        if (!(error <= tolerance))
            QFAIL(qPrintable(QString("%1: expected az %2 el %3, got az %4 el %5, off by %6 degrees (tolerance %7)")
                                 .arg(p.Name)
                                 .arg(p.Azimuth, 0, 'f', 4)
                                 .arg(p.Elevation, 0, 'f', 4)
                                 .arg(e.Azimuth, 0, 'f', 4)
                                 .arg(e.Elevation, 0, 'f', 4)
                                 .arg(error, 0, 'f', 4)
                                 .arg(tolerance)));
    }
    QVERIFY(errors.size() >= 100);
    qInfo("%s: %d cases, median %.4f, max %.4f degrees", SourceTableNames[id], int(errors.size()), Median(errors),
          *std::max_element(errors.begin(), errors.end()));
}

void TestSky::MoonTheoryStaysCloseOnAverage()
{
    // The lunar theory's residual against the reference is a few hundredths
    // of a degree (median 0.024, rms 0.031, max 0.06 over 147 cases from 1995 to 2047).
    // A term of the series 0.05 degrees off stays inside the 0.12 degree
    // tolerance of single cases but shows in their spread.
    std::vector<double> errors;
    double sumSquares = 0.0;
    for (const skyreference::Pointing& p : skyreference::Pointings) {
        if (SourceIdOf(p.Source) != SourceId::Moon)
            continue;
        const struct tm t = At(p.Year, p.Month, p.Day, p.Hour, p.Minute);
        SourceEntry e;
        std::memset(&e, 0, sizeof e);
        ComputeSource(SourceId::Moon, CalcPosition, &t, p.Latitude, p.Longitude, FrequencyMHz, &e);
        const double error = SeparationDeg(e.Azimuth, e.Elevation, p.Azimuth, p.Elevation);
        errors.push_back(error);
        sumSquares += error * error;
    }
    const double rms = std::sqrt(sumSquares / errors.size());
    qInfo("Moon: median %.4f, rms %.4f degrees", Median(errors), rms);
    QCOMPARE_NEAR(Median(errors), 0.0, 0.032);  // degrees
    QCOMPARE_NEAR(rms, 0.0, 0.036);  // degrees
}

void TestSky::MoonCentreMatchesReference()
{
    // The geocentric Moon every 9.37 days from 1995 to 2046, in ecliptic
    // longitude and latitude of date (obliquity 23.4393 degrees is close
    // enough for differences). Each case within 0.12 degrees; the spread of
    // each coordinate shows a single term of the series gone wrong by 0.05
    // degrees (measured: longitude rms 0.029, latitude rms 0.017, max 0.10
    // degrees).
    const double eps = 23.4393 / DegreesPerRadian;
    const auto ecliptic = [eps](double ra, double dec, double* lon, double* lat) {
        const Vector3 v = VectorFromEquatorial({ra, dec}, 1.0);
        const Vector3 e = {v.x, v.y * std::cos(eps) + v.z * std::sin(eps), -v.y * std::sin(eps) + v.z * std::cos(eps)};
        *lon = std::atan2(e.y, e.x) * DegreesPerRadian;
        *lat = std::asin(e.z) * DegreesPerRadian;
    };
    double lonSquares = 0.0, latSquares = 0.0, worst = 0.0;
    QString worstCase;
    int cases = 0;
    for (const skyreference::MoonCentre& m : skyreference::MoonCentres) {
        const struct tm t = At(m.Year, m.Month, m.Day, m.Hour, m.Minute);
        const MoonPlace place = MoonPosition(&t, 0.0, 0.0, FrequencyMHz);
        const double error = SeparationDeg(VectorFromEquatorial({place.RightAscension, place.Declination}, 1.0),
                                           VectorFromEquatorial({m.RightAscension, m.Declination}, 1.0));
        if (error > worst) {
            worst = error;
            worstCase = QString("%1: expected RA %2 Dec %3, got RA %4 Dec %5")
                            .arg(m.Name)
                            .arg(m.RightAscension)
                            .arg(m.Declination)
                            .arg(place.RightAscension)
                            .arg(place.Declination);
        }
        QCOMPARE_NEAR(place.Distance * 150000000.0, m.DistanceKm, 300.0);  // km
        double lon1, lat1, lon2, lat2;
        ecliptic(place.RightAscension, place.Declination, &lon1, &lat1);
        ecliptic(m.RightAscension, m.Declination, &lon2, &lat2);
        const double dlon = std::remainder(lon1 - lon2, 360.0);
        lonSquares += dlon * dlon;
        latSquares += (lat1 - lat2) * (lat1 - lat2);
        ++cases;
    }
    QVERIFY(cases >= 1000);
    const double lonRms = std::sqrt(lonSquares / cases), latRms = std::sqrt(latSquares / cases);
    qInfo("Moon centre: %d cases, longitude rms %.4f, latitude rms %.4f, max %.4f degrees", cases, lonRms, latRms,
          worst);
    QVERIFY2(worst <= 0.12, qPrintable(QString("%1, off by %2 degrees (tolerance 0.12)").arg(worstCase).arg(worst)));
    QCOMPARE_NEAR(lonRms, 0.0, 0.035);  // degrees
    QCOMPARE_NEAR(latRms, 0.0, 0.025);  // degrees
}

namespace {

// TT - UT in seconds as the reference's generator takes it (Espenak and
// Meeus' polynomials, the library's default), for its dates 1995-2046. After
// 2026 no one knows the value; the program extrapolates the observed trend,
// the generator its polynomial: 13 s apart by 2041, 0.002 degrees of Moon.
double GeneratorTtMinusUtSeconds(double jdUt)
{
    const double t = (jdUt - 2451545.0) / 365.25;  // years from 2000.0
    if (t < 5.0)
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * t * t * t * t
            + 0.00002373599 * t * t * t * t * t;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
}

}  // namespace

void TestSky::RiseSetMoonMatchesReference()
{
    // The Moon the rise/set search follows: libnova's ELP 2000-82B (J2000,
    // its days counted as TT) brought to the date, every fourth case of the
    // table above. Measured: 0.0011 degrees and 15 km at most (the
    // reference's own lunar distance is good to about 10 km); without the
    // TT - UT offset the direction is 0.01 degrees off.
    double worst = 0.0, worstKm = 0.0;
    int cases = 0;
    for (size_t i = 0; i < sizeof skyreference::MoonCentres / sizeof skyreference::MoonCentres[0]; i += 4) {
        const skyreference::MoonCentre& m = skyreference::MoonCentres[i];
        const double jd = ErfaJulianDay(m.Year, m.Month, m.Day, m.Hour, m.Minute);
        // The theory at the reference's TT, so its TT - UT is not measured here.
        const double jdAtReferenceTt = jd + (GeneratorTtMinusUtSeconds(jd) - TtMinusUtSeconds(jd)) / 86400.0;
        const Vector3 ofDate = FrameOfDate(jd).ToDate(nova::LunarGeocentricJ2000Km(jdAtReferenceTt), false);
        const double error = SeparationDeg(ofDate, VectorFromEquatorial({m.RightAscension, m.Declination}, 1.0));
        const double km =
            std::fabs(std::sqrt(ofDate.x * ofDate.x + ofDate.y * ofDate.y + ofDate.z * ofDate.z) - m.DistanceKm);
        if (!(error <= 0.002) || !(km <= 20.0))
            QFAIL(qPrintable(QString("%1: expected RA %2 Dec %3 at %4 km, off by %5 degrees and %6 km")
                                 .arg(m.Name)
                                 .arg(m.RightAscension)
                                 .arg(m.Declination)
                                 .arg(m.DistanceKm)
                                 .arg(error)
                                 .arg(km)));
        worst = std::max(worst, error);
        worstKm = std::max(worstKm, km);
        ++cases;
    }
    qInfo("ELP Moon of date: %d cases, max %.5f degrees, %.2f km", cases, worst, worstKm);
}

void TestSky::SunPositionMatchesReference()
{
    // SunPosition itself, without ComputeSource: its azimuth counts from
    // north through east, its elevation is geometric.
    int cases = 0;
    for (const skyreference::Pointing& p : skyreference::Pointings) {
        if (SourceIdOf(p.Source) != SourceId::Sun)
            continue;
        const struct tm t = At(p.Year, p.Month, p.Day, p.Hour, p.Minute);
        const SunPlace s = SunPosition(&t, p.Latitude, p.Longitude);
        const double error = SeparationDeg(s.Azimuth, s.Elevation, p.Azimuth, p.Elevation);
        if (!(error <= 0.01))
            QFAIL(qPrintable(QString("%1: expected az %2 el %3, got az %4 el %5")
                                 .arg(p.Name)
                                 .arg(p.Azimuth)
                                 .arg(p.Elevation)
                                 .arg(s.Azimuth)
                                 .arg(s.Elevation)));
        ++cases;
    }
    QVERIFY(cases >= 100);
}

void TestSky::SpatialIsTheHourAngleIdentity_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("hour");
    QTest::newRow("Berlin, Moon west of the meridian") << 52.5 << 13.4 << 0;
    QTest::newRow("Berlin, Moon east, rising") << 52.5 << 13.4 << 18;
    QTest::newRow("Berlin, Moon down") << 52.5 << 13.4 << 12;
    QTest::newRow("Sydney, 02 UT") << -33.9 << 151.2 << 2;
    QTest::newRow("Sydney, 14 UT") << -33.9 << 151.2 << 14;
    QTest::newRow("Boston, 05 UT") << 42.36 << -71.06 << 5;
    QTest::newRow("near the equator, 09 UT") << 0.5 << -60.0 << 9;
    QTest::newRow("Svalbard, 21 UT") << 78.22 << 15.65 << 21;
    QTest::newRow("South Pole station, 07 UT") << -89.5 << 0.0 << 7;
}

void TestSky::SpatialIsTheHourAngleIdentity()
{
    // The parallactic angle from the Moon's hour angle H and declination d
    // (topocentric) and the latitude: -atan2(sin H, tan(lat) cos d - sin d cos H),
    // the sign making it positive east of the meridian as "Spatial" shows it.
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(int, hour);
    const struct tm t = At(2024, 1, 25, hour, 20);
    const MoonFix fix = MoonEphemeris(2024, 1, 25, hour + 20.0 / 60.0, longitude, latitude);
    const MoonPlace place = MoonPosition(&t, latitude, longitude, FrequencyMHz);
    const double r = 1.0 / DegreesPerRadian;
    const double h = fix.HourAngle * r, d = fix.TopoDeclination * r, phi = latitude * r;
    const double expected =
        -std::atan2(std::sin(h), std::tan(phi) * std::cos(d) - std::sin(d) * std::cos(h)) * DegreesPerRadian;
    QCOMPARE_NEAR(place.ParallacticAngle, expected, 0.01);  // degrees
}

void TestSky::RiseSetMatchesReference_data()
{
    QTest::addColumn<SourceId>("id");
    for (SourceId id : SourceIds(SourceId::Moon, SourceId::Pictor))
        QTest::newRow(SourceTableNames[id]) << id;
}

void TestSky::RiseSetMatchesReference()
{
    // Same rule, same horizon; within a minute at every station where the
    // event exists, and "up all day" or "down all day" where it does not.
    QFETCH(SourceId, id);
    EphemerisCache cache;
    std::vector<double> errors;
    int cases = 0, missing = 0;
    for (const skyreference::RiseSet& r : skyreference::RiseSets) {
        if (SourceIdOf(r.Source) != id)
            continue;
        ++cases;
        const struct tm t = At(r.Year, r.Month, r.Day, r.Hour, r.Minute);
        SourceEntry e;
        std::memset(&e, 0, sizeof e);
        ComputeSource(id, 15, &t, r.Latitude, r.Longitude, FrequencyMHz, &e, &cache);
        const auto failure = [&](const char* what, int expectedState, double expected, int gotState, double got) {
            return QString("%1 %2: expected state %3 at JD %4, got state %5 at JD %6, difference %7 min")
                .arg(r.Name)
                .arg(what)
                .arg(expectedState)
                .arg(expected, 0, 'f', 5)
                .arg(gotState)
                .arg(got, 0, 'f', 5)
                .arg((got - expected) * MinutesPerDay, 0, 'f', 2);
        };
        if (e.RiseState != r.RiseState
            || (r.RiseState == EventFound && !(std::fabs(e.Rst.rise - r.Rise) * MinutesPerDay <= 1.0)))
            QFAIL(qPrintable(failure("rise", r.RiseState, r.Rise, e.RiseState, e.Rst.rise)));
        if (e.SetState != r.SetState
            || (r.SetState == EventFound && !(std::fabs(e.Rst.set - r.Set) * MinutesPerDay <= 1.0)))
            QFAIL(qPrintable(failure("set", r.SetState, r.Set, e.SetState, e.Rst.set)));
        if (r.RiseState == EventFound)
            errors.push_back(std::fabs(e.Rst.rise - r.Rise) * MinutesPerDay);
        if (r.SetState == EventFound)
            errors.push_back(std::fabs(e.Rst.set - r.Set) * MinutesPerDay);
        if (r.RiseState != EventFound || r.SetState != EventFound)
            ++missing;
    }
    QVERIFY(cases >= 80);
    qInfo("%s: %d cases (%d without an event), median %.3f, max %.3f minutes", SourceTableNames[id], cases, missing,
          Median(errors), errors.empty() ? 0.0 : *std::max_element(errors.begin(), errors.end()));
}

void TestSky::MoonriseOfTheWorkedCase()
{
    // JO65mm on 2027-01-21: the Moon rises at 13:34 UT (Astronomy Engine
    // 13:34:03); the rise shown is that one before it rises, just after, and
    // through the pass.
    const double lat = 55.5208333, lon = 13.0416667;
    const double rise = ErfaJulianDay(2027, 1, 21, 13, 34) + 3.0 / 86400.0;
    for (int minute : {0, 93, 95, 120, 600}) {
        const struct tm t = At(2027, 1, 21, 12 + minute / 60, minute % 60);
        SourceEntry e;
        std::memset(&e, 0, sizeof e);
        ComputeSource(SourceId::Moon, 15, &t, lat, lon, FrequencyMHz, &e);
        QCOMPARE(e.RiseState, int(EventFound));
        QCOMPARE_NEAR((e.Rst.rise - rise) * MinutesPerDay, 0.0, 0.5);  // minutes
    }
}

HALVORIN_TEST_MAIN(TestSky)
#include "test_sky.moc"
