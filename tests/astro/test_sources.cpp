// SPDX-License-Identifier: GPL-3.0-or-later
// ComputeSource: which fields each source and flag writes, the horizon rule,
// rise/set day windows, and the cached path against the direct one.

#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>

#include <erfa.h>
#include <erfam.h>

#include "astro/ephemeris_cache.h"
#include "astro/event_text.h"
#include "astro/nova_adapter.h"
#include "astro/rise_set.h"
#include "astro/sources.h"
#include "tests/astro/core_application.h"
#include "tests/test_support.h"

namespace {

// A record whose every figure holds a distinct value, to see what a call wrote.
SourceEntry Sentinel(double elevation)
{
    // Clearing the whole struct first leaves the members not set below, such as RiseState and
    // SetState, at zero, so two sentinels with the same elevation start out equal.
    SourceEntry e;
    std::memset(&e, 0, sizeof e);
    e.Computed = false;
    // Neither 0 nor 1, the values the tests expect from the horizon rule, so an AboveHorizon left
    // unwritten shows up.
    e.AboveHorizon = 7;
    // The figures here are fractions a double holds exactly, so an untouched field still equals
    // the literal a test compares it with.
    e.Azimuth = 11.5;
    e.Elevation = elevation;
    e.Doppler = 123.25;
    e.SkyTemp = 456.5;
    e.ParallacticAngle = -33.5;
    e.Degradation = -4.5;
    e.PathLoss = -1.75;
    e.RightAscension = 5.5;
    e.Declination = -12.25;
    e.Distance = 0.625;
    e.Phase = 0.375;
    e.SubLatitude = 21.5;
    e.SubLongitude = -99.5;
    // Julian days with rise, transit and set a quarter day apart. They lie far from the years the
    // tests compute for, so a time that was kept cannot be mistaken for a new one.
    e.Rst.rise = 2400000.25;
    e.Rst.set = 2400000.75;
    e.Rst.transit = 2400000.5;
    return e;
}

// Stricter than == in one way and looser in another: 0.0 and -0.0 count as different, while a
// not-a-number equals one with the same bits.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every field, bit for bit (a not-a-number equals itself).
QString Difference(const SourceEntry& a, const SourceEntry& b)
{
    // Pairs a label for the failure message with a pointer to member, so one loop can read the
    // same field from both entries. A double added to SourceEntry is compared only once it has a
    // row in the table below.
    struct Field {
        const char* name;
        double SourceEntry::*member;
    };
    static const Field fields[] = {{"Azimuth", &SourceEntry::Azimuth},
                                   {"Elevation", &SourceEntry::Elevation},
                                   {"Doppler", &SourceEntry::Doppler},
                                   {"SkyTemp", &SourceEntry::SkyTemp},
                                   {"ParallacticAngle", &SourceEntry::ParallacticAngle},
                                   {"Degradation", &SourceEntry::Degradation},
                                   {"PathLoss", &SourceEntry::PathLoss},
                                   {"RightAscension", &SourceEntry::RightAscension},
                                   {"Declination", &SourceEntry::Declination},
                                   {"Distance", &SourceEntry::Distance},
                                   {"Phase", &SourceEntry::Phase},
                                   {"SubLatitude", &SourceEntry::SubLatitude},
                                   {"SubLongitude", &SourceEntry::SubLongitude}};
    // The first mismatch found is returned, so the order of these checks decides which field a
    // failing test names.
    if (a.Computed != b.Computed)
        return "Computed";
    if (a.AboveHorizon != b.AboveHorizon)
        return "AboveHorizon";
    // 17 significant digits identify a double uniquely, so two values that differ only in the last
    // bit still print differently.
    for (const Field& f : fields)
        if (!SameBits(a.*f.member, b.*f.member))
            return QString("%1 %2 vs %3").arg(f.name).arg(a.*f.member, 0, 'g', 17).arg(b.*f.member, 0, 'g', 17);
    if (!SameBits(a.Rst.rise, b.Rst.rise))
        return QString("Rst.rise %1 vs %2").arg(a.Rst.rise, 0, 'g', 17).arg(b.Rst.rise, 0, 'g', 17);
    if (!SameBits(a.Rst.set, b.Rst.set))
        return QString("Rst.set %1 vs %2").arg(a.Rst.set, 0, 'g', 17).arg(b.Rst.set, 0, 'g', 17);
    if (!SameBits(a.Rst.transit, b.Rst.transit))
        return "Rst.transit";
    // A null string means no difference. Callers test it with isEmpty() or compare it with
    // QString(), and both treat null and empty alike.
    return QString();
}

// Latitude, then longitude, in degrees, north and east positive.
constexpr double Berlin[2] = {52.5, 13.4};
constexpr double FrequencyMHz = 1296.0;

}  // namespace

// Qt Test runs the private slots in the order declared. A slot with the suffix _data fills a
// table, and the slot of the same name then runs once per row, reading it with QFETCH. The class
// has no fields: each test builds its own entries, and a cache where it needs one, so rows pass
// nothing to each other through the object.
class TestSources : public QObject {
    Q_OBJECT

private slots:
    void RiseSetAloneComputesPosition_data();
    void RiseSetAloneComputesPosition();
    void FixedSourceKeepsDistanceAndPhase_data();
    void FixedSourceKeepsDistanceAndPhase();
    void FixedSourceCoordinates();
    void UserAzElKeepsItsValues_data();
    void UserAzElKeepsItsValues();
    void UserRaDecAtSagittariusA();
    void PlanetAzimuthFromNorth_data();
    void PlanetAzimuthFromNorth();
    void IdOutsideTableComputesNothing_data();
    void IdOutsideTableComputesNothing();
    void MoonFiguresFromItsPosition();
    void RiseSetRule_data();
    void RiseSetRule();
    void SamePassSameTimes_data();
    void SamePassSameTimes();
    void NoSearchOutsideTheCalendar_data();
    void NoSearchOutsideTheCalendar();
    void EventTexts_data();
    void EventTexts();
    void PassInProgress_data();
    void PassInProgress();
    void NoEventKeepsPreviousTimes_data();
    void NoEventKeepsPreviousTimes();
    void ResultsDoNotDependOnEarlierCalls_data();
    void ResultsDoNotDependOnEarlierCalls();
    void CachedPathEqualsDirectPath();
};

void TestSources::RiseSetAloneComputesPosition_data()
{
    QTest::addColumn<SourceId>("id");
    // One row for each kind of source: Moon, Sun, a planet and a fixed position.
    QTest::newRow("Moon") << SourceId::Moon;
    QTest::newRow("Sun") << SourceId::Sun;
    QTest::newRow("Mars") << SourceId::Mars;
    QTest::newRow("Sagittarius A") << SourceId::SagittariusA;
}

// A rise/set request must bring the position with it. Two equal sentinels go through separate
// calls, one with each flag, and the position fields have to agree afterwards.
void TestSources::RiseSetAloneComputesPosition()
{
    QFETCH(SourceId, id);
    const struct tm t = Utc(2024, 1, 25, 9, 30, 0);
    SourceEntry position = Sentinel(1.0), riseSet = Sentinel(1.0);
    ComputeSource(id, CalcPosition, &t, Berlin[0], Berlin[1], FrequencyMHz, &position);
    ComputeSource(id, CalcRiseSet, &t, Berlin[0], Berlin[1], FrequencyMHz, &riseSet);
    // Shows that the position call wrote something. Without this check the comparisons below would
    // also pass if both calls left their sentinels alone.
    QVERIFY(position.Azimuth != 11.5);
    QCOMPARE(riseSet.Azimuth, position.Azimuth);
    QCOMPARE(riseSet.Elevation, position.Elevation);
    QCOMPARE(riseSet.RightAscension, position.RightAscension);
    QCOMPARE(riseSet.SubLongitude, position.SubLongitude);
    // The sentinel times must be replaced, so these rows need sources that rise and set in Berlin
    // on this date.
    QVERIFY(riseSet.Rst.rise != 2400000.25);
    QVERIFY(riseSet.Rst.set != 2400000.75);
}

void TestSources::FixedSourceKeepsDistanceAndPhase_data()
{
    QTest::addColumn<SourceId>("id");
    QTest::addColumn<int>("flags");
    for (SourceId id : SourceIds(SourceId::SagittariusA, SourceId::Pictor)) {
        // Flag value 6 asks for distance and phase without position (1) or rise/set (8), and 15
        // asks for the four together. Distance and phase are requested in both rows, so the fields
        // stay put because of the kind of source, not because of a missing flag.
        QTest::newRow(qPrintable(QString("%1 distance+phase").arg(SourceTableNames[id]))) << id << 6;
        QTest::newRow(qPrintable(QString("%1 all").arg(SourceTableNames[id]))) << id << 15;
    }
}

void TestSources::FixedSourceKeepsDistanceAndPhase()
{
    QFETCH(SourceId, id);
    QFETCH(int, flags);
    const struct tm t = Utc(2024, 1, 25, 9, 30, 0);
    // Two starting values are needed. The sentinel run catches a call that clears the fields, and
    // the zeroed run catches one that fills in figures of its own.
    SourceEntry e = Sentinel(1.0);
    ComputeSource(id, flags, &t, Berlin[0], Berlin[1], FrequencyMHz, &e);
    QCOMPARE(e.Distance, 0.625);
    QCOMPARE(e.Phase, 0.375);
    SourceEntry fresh;
    std::memset(&fresh, 0, sizeof fresh);
    ComputeSource(id, flags, &t, Berlin[0], Berlin[1], FrequencyMHz, &fresh);
    QCOMPARE(fresh.Distance, 0.0);
    QCOMPARE(fresh.Phase, 0.0);
    // Set even when the flags ask only for figures that a fixed source does not provide.
    QVERIFY(fresh.Computed);
}

void TestSources::FixedSourceCoordinates()
{
    // Right ascension in hours and declination in degrees as catalogued.
    const double expected[12][2] = {{17.7611225, -29.007811}, {23.3905556, 58.8}, {19.99, 40.73}, {5.58, 22.01},
                                    {12.51, 12.39},           {13.42, -43.0},     {5.59, -5.38},  {18.29, -16.14},
                                    {3.325, 41.51},           {22.47, 0.0},       {9.99, 30.75},  {5.5, -44.99}};
    const struct tm t = Utc(2024, 1, 25, 9, 30, 0);
    // The rows of the table above must follow the order of the enum, because the offset from
    // SagittariusA picks the row: SagittariusA itself gives row 0, the next id row 1.
    for (SourceId id : SourceIds(SourceId::SagittariusA, SourceId::Pictor)) {
        SourceEntry e;
        std::memset(&e, 0, sizeof e);
        ComputeSource(id, CalcPosition, &t, Berlin[0], Berlin[1], FrequencyMHz, &e);
        // 1e-7 hours is 0.36 ms of time, or about 0.005 arc seconds, so the catalogue value must
        // come back unrotated: precession to the date would move it by far more.
        QCOMPARE_NEAR(e.RightAscension, expected[SourceIndex(id) - SourceIndex(SourceId::SagittariusA)][0],
                      1e-7);  // hours
        QCOMPARE_NEAR(e.Declination, expected[SourceIndex(id) - SourceIndex(SourceId::SagittariusA)][1],
                      1e-6);  // degrees
    }
}

void TestSources::UserAzElKeepsItsValues_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<int>("above");
    // The above column states the horizon rule for an elevation the user typed in: 25 gives 1, -5
    // gives 0, and exactly 0 still counts as above.
    QTest::newRow("no flags, above") << 0 << 25.0 << 1;
    QTest::newRow("position, below") << 1 << -5.0 << 0;
    QTest::newRow("all, exactly on the horizon") << 15 << 0.0 << 1;
    // Comparisons with a not-a-number are false, so such an elevation counts as below the horizon.
    QTest::newRow("rise/set, not a number") << 8 << std::numeric_limits<double>::quiet_NaN() << 0;
}

// For this source azimuth and elevation are input. They must survive whatever flags are given,
// while the equatorial, distance, Doppler, phase and rise/set fields are cleared, even with no
// flags at all.
void TestSources::UserAzElKeepsItsValues()
{
    QFETCH(int, flags);
    QFETCH(double, elevation);
    QFETCH(int, above);
    const struct tm t = Utc(2024, 1, 25, 9, 30, 0);
    SourceEntry e = Sentinel(elevation);
    ComputeSource(SourceId::UserAzEl, flags, &t, Berlin[0], Berlin[1], FrequencyMHz, &e);
    QCOMPARE(e.Azimuth, 11.5);
    // Compared by bits because one row holds a not-a-number, which is unequal to itself under ==.
    QVERIFY(SameBits(e.Elevation, elevation));
    QCOMPARE(e.RightAscension, 0.0);
    QCOMPARE(e.Declination, 0.0);
    QCOMPARE(e.Distance, 0.0);
    QCOMPARE(e.Doppler, 0.0);
    QCOMPARE(e.Phase, 0.0);
    // Zeroed rather than kept, unlike a source that merely has no event that day:
    // NoEventKeepsPreviousTimes expects the old times to stay.
    QCOMPARE(e.Rst.rise, 0.0);
    QCOMPARE(e.Rst.set, 0.0);
    QCOMPARE(e.Rst.transit, 0.0);
    QCOMPARE(e.AboveHorizon, above);
    QVERIFY(e.Computed);
}

// A user position with the coordinates of a catalogued source must give the same figures as that
// source. The two ids thus check each other without reference values for azimuth or times.
void TestSources::UserRaDecAtSagittariusA()
{
    const struct tm times[] = {Utc(2024, 1, 25, 9, 30, 0), Utc(2024, 7, 1, 22, 5, 17)};
    // One observer north, one south and one on the equator. Sagittarius A rises and sets for each:
    // even at latitude 52.5 it climbs to 90 - 52.5 - 29 = 8.5 degrees.
    const double observers[][2] = {{52.5, 13.4}, {-33.9, 151.2}, {0.0, -75.0}};
    for (const struct tm& t : times)
        for (const auto& o : observers) {
            SourceEntry sgr, user;
            std::memset(&sgr, 0, sizeof sgr);
            std::memset(&user, 0, sizeof user);
            // The same figures as the first row in FixedSourceCoordinates; if one changes, so must
            // the other.
            user.RightAscension = 17.7611225;
            user.Declination = -29.007811;
            // Planted so that the check below can tell a cleared distance from one that was zero
            // from the start.
            user.Distance = 3.0;
            ComputeSource(SourceId::SagittariusA, 15, &t, o[0], o[1], FrequencyMHz, &sgr);
            ComputeSource(SourceId::UserRaDec, 15, &t, o[0], o[1], FrequencyMHz, &user);
            QCOMPARE_NEAR(user.Azimuth, sgr.Azimuth, 1e-5);  // degrees
            QCOMPARE_NEAR(user.Elevation, sgr.Elevation, 1e-5);  // degrees
            // 1e-6 days is about 0.09 seconds.
            QCOMPARE_NEAR(user.Rst.rise, sgr.Rst.rise, 1e-6);  // days
            QCOMPARE_NEAR(user.Rst.set, sgr.Rst.set, 1e-6);  // days
            // Right ascension and declination are the user's input here, so the call must leave
            // them as given, whereas the distance is reset.
            QCOMPARE(user.RightAscension, 17.7611225);
            QCOMPARE(user.Declination, -29.007811);
            QCOMPARE(user.Distance, 0.0);
            QCOMPARE(user.AboveHorizon, sgr.AboveHorizon);
        }
}

void TestSources::PlanetAzimuthFromNorth_data()
{
    QTest::addColumn<SourceId>("id");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("azimuth");
    // A planet that crosses the meridian south of the zenith must show 180 and one that crosses
    // north of it 0. An azimuth counted from the south would swap the two.
    QTest::newRow("Jupiter due south from the north") << SourceId::Jupiter << 52.5 << 180.0;
    QTest::newRow("Mars due south from the north") << SourceId::Mars << 40.0 << 180.0;
    QTest::newRow("Saturn due north from the south") << SourceId::Saturn << -60.0 << 0.0;
}

void TestSources::PlanetAzimuthFromNorth()
{
    // The observer's meridian is put through the planet: local apparent
    // sidereal time equal to its right ascension of date, which ERFA gives
    // from the J2000 one (IAU 2006/2000A precession-nutation, aberration).
    QFETCH(SourceId, id);
    // Two calls are made. The first supplies the planet's coordinates, from which the longitude
    // with the planet on its meridian is worked out; the second computes the azimuth for an
    // observer there.
    QFETCH(double, latitude);
    QFETCH(double, azimuth);
    const struct tm t = Utc(2024, 1, 25, 9, 30, 0);
    SourceEntry e;
    std::memset(&e, 0, sizeof e);
    // Only the right ascension and declination of this call are used; its azimuth and elevation
    // belong to longitude 0 and are overwritten by the second call.
    ComputeSource(id, CalcPosition, &t, 0.0, 0.0, FrequencyMHz, &e);
    const double jd = nova::JulianDay(&t);
    double npb[3][3], pvh[2][3], pvb[2][3], v[3], j2000[3], aberrated[3], ofDate[3];
    // ERFA expects dynamical time here while jd is universal time. The difference, a little over a
    // minute, moves precession, nutation and the Earth's velocity by far less than the tolerances
    // below.
    eraPnm06a(jd, 0.0, npb);
    eraEpv00(jd, 0.0, pvh, pvb);
    // eraAb wants the velocity as a fraction of the speed of light, and eraEpv00 gives au per day.
    // The Earth's 0.0172 au per day becomes about 29.8 km/s, or 9.9e-5.
    for (int i = 0; i < 3; ++i)
        v[i] = pvb[1][i] * 149597870.7e3 / 86400.0 / 299792458.0;
    // Hours times 15 are degrees, then radians, for a unit vector on the J2000 axes.
    eraS2c(e.RightAscension * 15.0 * ERFA_DD2R, e.Declination * ERFA_DD2R, j2000);
    // Aberration comes before the rotation below because the velocity v is on the same J2000 axes
    // as the direction. The other arguments are the distance to the Sun in au and the inverse
    // Lorentz factor.
    eraAb(j2000, v, eraPm(pvh[0]), std::sqrt(1.0 - eraPm(v) * eraPm(v)), aberrated);
    eraRxp(npb, aberrated, ofDate);
    double ra = 0.0, dec = 0.0;
    // The right ascension comes back between -180 and 180 degrees once converted, so it can be
    // negative.
    eraC2s(ofDate, &ra, &dec);
    const double gast = nova::ApparentSiderealTimeHours(jd);
    // East longitude is right ascension minus Greenwich sidereal time. The 720 keeps the fmod
    // argument positive: -150 degrees at 10 hours gives -150 - 150 + 720 = 420, hence 60 degrees
    // east.
    double longitude = std::fmod(ra * ERFA_DR2D - 15.0 * gast + 720.0, 360.0);
    // Folds the result into -180 to 180, so 300 becomes -60.
    if (longitude > 180.0)
        longitude -= 360.0;
    ComputeSource(id, CalcPosition, &t, latitude, longitude, FrequencyMHz, &e);
    // Due north is where azimuth wraps. 359.99 is turned into -0.01 so that it lies close to the
    // expected 0; the range check below still uses the value as returned.
    double az = e.Azimuth;
    if (azimuth == 0.0 && az > 180.0)
        az -= 360.0;
    QVERIFY(e.Azimuth >= 0.0 && e.Azimuth < 360.0);
    QCOMPARE_NEAR(az, azimuth, 0.02);  // degrees; the meridian is found to about 1 s of time
    // On the meridian the elevation is the co-latitude plus the declination (or minus, looking north).
    const double culmination = azimuth == 180.0 ? 90.0 - latitude + dec * ERFA_DR2D : 90.0 + latitude - dec * ERFA_DR2D;
    // Latitude 40 with declination -23 gives 90 - 40 - 23 = 27 degrees. Refraction at that height
    // is about 0.03 degrees, more than the tolerance, so the elevation expected here is the
    // geometric one.
    QCOMPARE_NEAR(e.Elevation, culmination, 0.01);  // degrees
}

void TestSources::IdOutsideTableComputesNothing_data()
{
    QTest::addColumn<SourceId>("id");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<int>("above");
    QTest::addColumn<double>("doppler");
    // The doppler column records that the horizon rule still applies to an unknown id: above or on
    // the horizon the sentinel's 123.25 stays, below it or with a not-a-number elevation the
    // Doppler becomes 0.
    QTest::newRow("-1 above") << static_cast<SourceId>(-1) << 10.0 << 1 << 123.25;
    QTest::newRow("-1 on the horizon") << static_cast<SourceId>(-1) << 0.0 << 1 << 123.25;
    QTest::newRow("24 below") << static_cast<SourceId>(24) << -3.0 << 0 << 0.0;
    QTest::newRow("24 not a number") << static_cast<SourceId>(24) << std::numeric_limits<double>::quiet_NaN() << 0
                                     << 0.0;
    QTest::newRow("1000 above") << static_cast<SourceId>(1000) << 45.0 << 1 << 123.25;
}

void TestSources::IdOutsideTableComputesNothing()
{
    QFETCH(SourceId, id);
    QFETCH(double, elevation);
    QFETCH(int, above);
    QFETCH(double, doppler);
    const struct tm t = Utc(2024, 1, 25, 9, 30, 0);
    SourceEntry e = Sentinel(elevation);
    // The expected entry is the same sentinel with just the three fields an unknown id may change.
    // Comparing through Difference then shows that the other fields it checks were left alone,
    // although all four flags were given.
    SourceEntry expected = Sentinel(elevation);
    expected.Computed = true;
    expected.AboveHorizon = above;
    expected.Doppler = doppler;
    ComputeSource(id, 15, &t, Berlin[0], Berlin[1], FrequencyMHz, &e);
    QCOMPARE(Difference(e, expected), QString());
}

void TestSources::MoonFiguresFromItsPosition()
{
    const struct tm t = Utc(2024, 1, 25, 0, 0, 0);
    SourceEntry e;
    std::memset(&e, 0, sizeof e);
    ComputeSource(SourceId::Moon, CalcPosition, &t, Berlin[0], Berlin[1], FrequencyMHz, &e);
    QCOMPARE_NEAR(e.Azimuth, 214.0, 0.05);  // degrees
    QCOMPARE_NEAR(e.Elevation, 59.6, 0.05);  // degrees
    // Negative because the Moon is receding: at azimuth 214 it is past the meridian, and the
    // Earth's rotation carries the observer away from it.
    QCOMPARE_NEAR(e.Doppler, -948.0, 1.0);  // Hz
    QCOMPARE(e.AboveHorizon, 1);
    QVERIFY(e.RightAscension >= 0.0 && e.RightAscension < 24.0);
    // The distance is in au; the limits are about 359,000 and 404,000 km.
    QVERIFY(e.Distance > 0.0024 && e.Distance < 0.0027);
    // Full Moon that evening: the sky temperature is that of the ecliptic
    // opposite the Sun, near longitude 125 degrees, scaled to 1296 MHz.
    QVERIFY(e.SkyTemp > 0.5 && e.SkyTemp < 5.0);
    QVERIFY(e.PathLoss < 0.0 && e.PathLoss > -2.5);
    // Both figures are negative, and the degradation has to be the lower of the two.
    QVERIFY(e.Degradation < e.PathLoss);
    QCOMPARE(e.Phase, 0.0);  // not asked for
    // The same entry is used again with only the phase flag, after the check that the position
    // call left it at zero. The phase is the lit fraction from 0 to 1: some 18 hours before full
    // the Moon is about 9 degrees short of it, which gives roughly 0.99.
    ComputeSource(SourceId::Moon, CalcPhase, &t, Berlin[0], Berlin[1], FrequencyMHz, &e);
    QVERIFY(e.Phase > 0.98 && e.Phase <= 1.0);
}

void TestSources::RiseSetRule_data()
{
    QTest::addColumn<SourceId>("id");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    // The hours put sources before, within and after a pass, so both halves of the rule below are
    // met. The days are in January 2024.
    QTest::newRow("Virgo A 06 UT") << SourceId::VirgoA << 25 << 6;
    QTest::newRow("Virgo A 12 UT") << SourceId::VirgoA << 25 << 12;
    QTest::newRow("Jupiter 18 UT") << SourceId::Jupiter << 25 << 18;
    QTest::newRow("Jupiter 03 UT") << SourceId::Jupiter << 25 << 3;
    QTest::newRow("User RA/Dec 06 UT") << SourceId::UserRaDec << 25 << 6;
    QTest::newRow("Sun 04 UT") << SourceId::Sun << 25 << 4;
    QTest::newRow("Sun 12 UT") << SourceId::Sun << 25 << 12;
    QTest::newRow("Sun 18 UT") << SourceId::Sun << 25 << 18;
    QTest::newRow("Moon 03 UT") << SourceId::Moon << 16 << 3;
    QTest::newRow("Moon 20 UT") << SourceId::Moon << 11 << 20;
    QTest::newRow("Moon 12 UT") << SourceId::Moon << 25 << 12;
}

void TestSources::RiseSetRule()
{
    // Up: the rise behind, the set ahead, less than a day apart. Down: the
    // next rise, then the set that ends that pass. Never a time from a pass
    // already over.
    QFETCH(SourceId, id);
    QFETCH(int, day);
    QFETCH(int, hour);
    const struct tm t = Utc(2024, 1, day, hour, 0, 0);
    const double jd = nova::JulianDay(&t);
    SourceEntry e;
    std::memset(&e, 0, sizeof e);
    // Input for the user RA/Dec row only; it is set for the other rows too because the entry is
    // built the same way for each.
    e.RightAscension = 12.51;  // the user position at Virgo A
    e.Declination = 12.39;
    ComputeSource(id, 15, &t, Berlin[0], Berlin[1], FrequencyMHz, &e);
    // The states are checked first, since the times mean something only when both events were
    // found.
    QCOMPARE(e.RiseState, int(EventFound));
    QCOMPARE(e.SetState, int(EventFound));
    // Holds whether the source is up or down: a set already behind would belong to a pass that is
    // over.
    QVERIFY2(e.Rst.set > jd, qPrintable(QString::number(e.Rst.set - jd)));
    QVERIFY2(e.Rst.set > e.Rst.rise && e.Rst.set - e.Rst.rise < 1.0,
             qPrintable(QString::number(e.Rst.set - e.Rst.rise)));
    // The rise time decides which case applies, and the elevation must agree with it. The limits
    // leave some slack around zero because rise and set are not defined by a geometric elevation
    // of exactly 0.
    if (e.Rst.rise < jd)
        QVERIFY(e.Elevation > -1.5);  // up (or within the refraction and limb allowance of it)
    else
        QVERIFY(e.Elevation < 0.5);
}

void TestSources::SamePassSameTimes_data()
{
    QTest::addColumn<SourceId>("id");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("month");
    QTest::newRow("Moon, JO65") << SourceId::Moon << 55.5208333 << 13.0416667 << 1;
    // Far from the equator a source can stay up or down for days, so steps without a rise or a set
    // occur here; the test compares a time only where both steps found one.
    QTest::newRow("Moon, Svalbard") << SourceId::Moon << 78.22 << 15.65 << 1;
    QTest::newRow("Moon, South Pole station") << SourceId::Moon << -89.5 << 0.0 << 6;
    QTest::newRow("Sun, Boston") << SourceId::Sun << 42.36 << -71.06 << 6;
    QTest::newRow("Sun, Svalbard in spring") << SourceId::Sun << 78.22 << 15.65 << 4;
    QTest::newRow("Jupiter, Sydney") << SourceId::Jupiter << -33.87 << 151.21 << 9;
    QTest::newRow("Cassiopeia A, Denmark") << SourceId::CassiopeiaA << 55.68 << 12.57 << 2;
    QTest::newRow("Sagittarius A, Boston") << SourceId::SagittariusA << 42.36 << -71.06 << 7;
}

void TestSources::SamePassSameTimes()
{
    // Computed every 7 minutes for two days: until the set shown has passed,
    // every later computation shows the same rise and set (a time shown at
    // both steps is the same event to the second).
    QFETCH(SourceId, id);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(int, month);
    // One cache serves the whole run, so times that jump when a cached value is replaced would be
    // caught as well.
    EphemerisCache cache;
    SourceEntry previous;
    std::memset(&previous, 0, sizeof previous);
    int compared = 0;
    // Integer division gives 411 steps, the last one 2870 minutes after the start.
    for (int step = 0; step < 2 * 24 * 60 / 7; ++step) {
        const int minutes = step * 7;
        // Step 300 is minute 2100, which gives day 11, hour 35 % 24 = 11, minute 0.
        const struct tm t = Utc(2027, month, 10 + minutes / 1440, (minutes / 60) % 24, minutes % 60, 0);
        const double jd = nova::JulianDay(&t);
        SourceEntry e;
        std::memset(&e, 0, sizeof e);
        ComputeSource(id, 15, &t, latitude, longitude, FrequencyMHz, &e, &cache);
        // True when the set shown at the previous step has passed by now. The next pass may then
        // be shown, so old and new times are not compared for this step.
        const bool setBetween = previous.SetState == EventFound && jd >= previous.Rst.set;
        if (step > 0 && !setBetween) {
            // Differences are turned into seconds and compared with 0. Near these dates a double
            // resolves a Julian day to some 40 microseconds, so rounding plays no part in the 1
            // second allowed.
            if (e.RiseState == EventFound && previous.RiseState == EventFound)
                QCOMPARE_NEAR((e.Rst.rise - previous.Rst.rise) * 86400.0, 0.0, 1.0);  // seconds
            if (e.SetState == EventFound && previous.SetState == EventFound)
                QCOMPARE_NEAR((e.Rst.set - previous.Rst.set) * 86400.0, 0.0, 1.0);  // seconds
            // A set once announced may not vanish before it has happened; a rise has no such
            // check.
            if (previous.SetState == EventFound)
                QCOMPARE(e.SetState, int(EventFound));
            ++compared;
        }
        if (e.RiseState == EventFound && e.SetState == EventFound)
            QVERIFY(e.Rst.rise < e.Rst.set);
        // Updated on skipped steps too, so the comparison resumes with the new pass.
        previous = e;
    }
    // Guards against an empty test: if nearly all steps had been skipped, the checks above would
    // have passed without comparing anything.
    QVERIFY(compared > 100);
}

void TestSources::NoSearchOutsideTheCalendar_data()
{
    QTest::addColumn<SourceId>("id");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<int>("year");
    // Each row holds an input for which no search is possible: a year beyond 9999, where
    // EventTexts also stops printing, or a latitude that is not a number.
    QTest::newRow("Moon, year 12000") << SourceId::Moon << 52.5 << 12000;
    QTest::newRow("Sagittarius A, year 99999") << SourceId::SagittariusA << 52.5 << 99999;
    QTest::newRow("Jupiter, latitude not a number") << SourceId::Jupiter << std::nan("") << 2027;
}

void TestSources::NoSearchOutsideTheCalendar()
{
    QFETCH(SourceId, id);
    QFETCH(double, latitude);
    QFETCH(int, year);
    const struct tm t = Utc(year, 3, 1, 12, 0, 0);
    SourceEntry e = Sentinel(1.0);
    ComputeSource(id, CalcRiseSet, &t, latitude, 13.4, FrequencyMHz, &e);
    // The state reports that nothing was searched, which is distinct from up or down all day, and
    // the previous times remain in the entry.
    QCOMPARE(e.RiseState, int(EventNotSearched));
    QCOMPARE(e.SetState, int(EventNotSearched));
    QCOMPARE(e.Rst.rise, 2400000.25);
    QCOMPARE(e.Rst.set, 2400000.75);
}

void TestSources::EventTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("julianDay");
    QTest::addColumn<QString>("text");
    // 2027-01-21 13:34:03 UT; month and day differ, so a swap shows.
    QTest::newRow("found") << int(EventFound) << 2461427.065315 << "01-21 13:34";
    // 23.99 hours is 23:59:24. The minute is cut, not rounded, so the text cannot spill into 24:00
    // or the next day.
    QTest::newRow("found, December") << int(EventFound) << 2461770.5 + 23.99 / 24.0 << "12-31 23:59";
    // The state takes precedence over the time, which is a valid one here and must not be printed.
    QTest::newRow("up all day") << int(EventUpAllDay) << 2461427.065315 << "up all day";
    QTest::newRow("down all day") << int(EventDownAllDay) << 0.0 << "down all day";
    QTest::newRow("never searched") << int(EventNotSearched) << 0.0 << "";
    // Without a search the text depends on the time alone: zero prints nothing, while a time kept
    // from before is still shown.
    QTest::newRow("never searched, old time") << int(EventNotSearched) << 2461427.065315 << "01-21 13:34";
    QTest::newRow("absurd: 1e300") << int(EventFound) << 1e300 << "";
    // Midnight at the start of year 10000, the first moment outside the range. The last row, half
    // a day earlier, must still print; a whole Julian day number falls at noon.
    QTest::newRow("absurd: year 10000") << int(EventFound) << 5373484.5 << "";
    QTest::newRow("absurd: before year -4712") << int(EventFound) << -1.0 << "";
    QTest::newRow("absurd: not a number") << int(EventFound) << std::nan("") << "";
    QTest::newRow("absurd: infinite") << int(EventFound) << HUGE_VAL << "";
    QTest::newRow("last day of year 9999") << int(EventFound) << 5373484.0 << "12-31 12:00";
}

void TestSources::EventTexts()
{
    QFETCH(int, state);
    QFETCH(double, julianDay);
    QFETCH(QString, text);
    SourceEntry e;
    std::memset(&e, 0, sizeof e);
    e.RiseState = state;
    e.SetState = state;
    e.Rst.rise = julianDay;
    e.Rst.set = julianDay;
    char rise[32], set[32];
    // Filled with a visible character so that a missing terminator would show as extra text in the
    // comparison.
    std::memset(rise, 'X', sizeof rise);
    FormatRise(e, rise, sizeof rise);
    FormatSet(e, set, sizeof set);
    QCOMPARE(QString(rise), text);
    QCOMPARE(QString(set), text);
    // Room for five characters and the terminator: "01-21 13:34" becomes "01-21" and "up all day"
    // becomes "up al".
    char small[6];
    FormatRise(e, small, sizeof small);  // cut, never overrun
    QCOMPARE(QString(small), text.left(5));
}

void TestSources::PassInProgress_data()
{
    QTest::addColumn<SourceId>("id");
    QTest::addColumn<int>("hour");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::newRow("Moon 00 UT Berlin") << SourceId::Moon << 0 << 52.5 << 13.4;
    QTest::newRow("Moon 06 UT Berlin") << SourceId::Moon << 6 << 52.5 << 13.4;
    QTest::newRow("Moon 18 UT Berlin") << SourceId::Moon << 18 << 52.5 << 13.4;
    QTest::newRow("Sun 09 UT Berlin") << SourceId::Sun << 9 << 52.5 << 13.4;
    QTest::newRow("Sun 13 UT Berlin") << SourceId::Sun << 13 << 52.5 << 13.4;
    // At Sydney's longitude the UT date changes during the local day. At 02 UT the rise of the
    // pass in progress lies on the previous UT date, so a search confined to the current date
    // would miss it.
    QTest::newRow("Sun 22 UT Sydney") << SourceId::Sun << 22 << -33.9 << 151.2;
    QTest::newRow("Sun 02 UT Sydney") << SourceId::Sun << 2 << -33.9 << 151.2;
}

void TestSources::PassInProgress()
{
    // Above the horizon the rise shown is that of the pass in progress and
    // the set the one that ends it.
    QFETCH(SourceId, id);
    QFETCH(int, hour);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    const struct tm t = Utc(2024, 1, 25, hour, 0, 0);
    const double jd = nova::JulianDay(&t);
    SourceEntry e;
    std::memset(&e, 0, sizeof e);
    ComputeSource(id, 15, &t, latitude, longitude, FrequencyMHz, &e);
    // Checked first, because the claims below hold only for a source that is up; a badly chosen
    // row fails here.
    QCOMPARE(e.AboveHorizon, 1);
    QVERIFY2(e.Rst.rise < jd, qPrintable(QString::number(e.Rst.rise - jd)));
    QVERIFY2(e.Rst.set > jd, qPrintable(QString::number(e.Rst.set - jd)));
    QVERIFY(e.Rst.set - e.Rst.rise < 1.0);
}

void TestSources::NoEventKeepsPreviousTimes_data()
{
    QTest::addColumn<SourceId>("id");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<int>("state");
    QTest::newRow("Sun in the polar night") << SourceId::Sun << 78.2 << int(EventDownAllDay);
    // Cassiopeia A has declination 58.8. At latitude 52.5 its lowest elevation is 52.5 + 58.8 - 90
    // = 21.3 degrees, so it does not set; at latitude -60 its highest is 90 - 118.8 = -28.8, so it
    // does not rise.
    QTest::newRow("Cassiopeia A circumpolar") << SourceId::CassiopeiaA << 52.5 << int(EventUpAllDay);
    QTest::newRow("Cassiopeia A never up") << SourceId::CassiopeiaA << -60.0 << int(EventDownAllDay);
    QTest::newRow("Centaurus A never up") << SourceId::CentaurusA << 52.5 << int(EventDownAllDay);
    QTest::newRow("Sun in the midnight sun") << SourceId::Sun << -78.2 << int(EventUpAllDay);
}

void TestSources::NoEventKeepsPreviousTimes()
{
    QFETCH(SourceId, id);
    QFETCH(double, latitude);
    QFETCH(int, state);
    const struct tm t = Utc(2024, 1, 10, 9, 0, 0);
    SourceEntry e = Sentinel(1.0);
    ComputeSource(id, 15, &t, latitude, 15.0, FrequencyMHz, &e);
    // The old times stay in the entry, so a reader must look at the states before using them.
    // FormatRise and FormatSet do so and print the all-day text instead.
    QCOMPARE(e.Rst.rise, 2400000.25);
    QCOMPARE(e.Rst.set, 2400000.75);
    QCOMPARE(e.RiseState, state);
    QCOMPARE(e.SetState, state);
}

void TestSources::ResultsDoNotDependOnEarlierCalls_data()
{
    QTest::addColumn<SourceId>("id");
    QTest::addColumn<int>("hour");
    QTest::newRow("Moon near 00 UT") << SourceId::Moon << 0;
    QTest::newRow("Moon at 23 UT") << SourceId::Moon << 23;
    QTest::newRow("Sun at 23 UT") << SourceId::Sun << 23;
    QTest::newRow("Mars at 01 UT") << SourceId::Mars << 1;
    QTest::newRow("Cygnus A at 01 UT") << SourceId::CygnusA << 1;
}

void TestSources::ResultsDoNotDependOnEarlierCalls()
{
    // libnova reuses a nutation computed up to 0.1 day earlier; the figures
    // of a time must not depend on whether a nearby time came first.
    QFETCH(SourceId, id);
    QFETCH(int, hour);
    const struct tm t = Utc(2024, 1, 25, hour, 10, 0);
    const struct tm before = Utc(2024, 1, 25, hour, 0, 0);
    const struct tm far = Utc(2023, 6, 1, 12, 0, 0);
    SourceEntry a, b, scratch;
    std::memset(&a, 0, sizeof a);
    std::memset(&b, 0, sizeof b);
    std::memset(&scratch, 0, sizeof scratch);
    // Moves any reused nutation to a date months away, so that the first computation for t cannot
    // profit from a nearby one.
    ComputeSource(SourceId::Moon, 15, &far, 10.0, 10.0, FrequencyMHz, &scratch);
    ComputeSource(id, 15, &t, 70.0, 25.0, FrequencyMHz, &a);
    // Ten minutes is 0.007 day, well inside the 0.1 day reuse span. The order of these four calls
    // is the test: far, t, nearby, then t again with the same arguments.
    ComputeSource(SourceId::Moon, 15, &before, 10.0, 10.0, FrequencyMHz, &scratch);
    ComputeSource(id, 15, &t, 70.0, 25.0, FrequencyMHz, &b);
    // Bit for bit, because a reused nutation would shift the figures too little for a tolerance to
    // notice.
    QCOMPARE(Difference(a, b), QString());
}

void TestSources::CachedPathEqualsDirectPath()
{
    // Besides ordinary places these include both poles, the equator and longitudes at or next to
    // 180 degrees on either side, where formulas divide by small numbers or wrap.
    const double observers[][2] = {{52.5, 13.4},  {-33.9, 151.2},  {0.0, 0.0},     {0.0, -179.99},
                                   {78.2, 15.6},  {-77.8, 166.7},  {89.9, 45.0},   {-89.9, -120.0},
                                   {90.0, 180.0}, {-90.0, -180.0}, {65.0, -150.0}, {-45.0, 170.0}};
    // Chosen around the moments when a stored value could go stale: 30 seconds apart, one second
    // before noon and at noon, where the Julian day number changes, and either side of midnight.
    // The last time goes back to 1999, so the cache must also cope with time running backwards.
    const struct tm times[] = {Utc(2024, 1, 25, 0, 0, 0),  Utc(2024, 1, 25, 0, 0, 30),    Utc(2024, 1, 25, 11, 59, 59),
                               Utc(2024, 1, 25, 12, 0, 0), Utc(2024, 1, 25, 23, 59, 59),  Utc(2024, 1, 26, 0, 0, 1),
                               Utc(2024, 6, 21, 6, 30, 0), Utc(2024, 12, 21, 18, 45, 12), Utc(1999, 12, 31, 2, 0, 0)};
    const int flagSets[] = {15, 1, 8, 6};
    EphemerisCache cache;
    SourceTable direct, cached;
    for (int f : flagSets) {
        cache.Clear();  // each flag set starts cold, then runs warm
        for (const struct tm& t : times)
            for (const auto& o : observers) {
                // Both tables start from zero for each time and observer, so a field one path
                // fails to write cannot be hidden by a value left from the previous round.
                std::memset(&direct, 0, sizeof direct);
                std::memset(&cached, 0, sizeof cached);
                // The two user sources take input from the table itself, so both tables must be
                // given the same values.
                for (SourceTable* table : {&direct, &cached}) {
                    (*table)[SourceId::UserAzEl].Azimuth = 100.0;
                    (*table)[SourceId::UserAzEl].Elevation = 20.0;
                    (*table)[SourceId::UserRaDec].RightAscension = 3.3;
                    (*table)[SourceId::UserRaDec].Declination = 44.0;
                }
                for (SourceId id : SourceIds()) {
                    // A null cache selects the direct path. The cached call gets the same
                    // arguments and its own entry; the cache carries over between sources,
                    // observers and times, so a value stored for one case and wrongly used for
                    // another shows up as a difference.
                    ComputeSource(id, f, &t, o[0], o[1], FrequencyMHz, &direct[id], nullptr);
                    ComputeSource(id, f, &t, o[0], o[1], FrequencyMHz, &cached[id], &cache);
                    const QString difference = Difference(direct[id], cached[id]);
                    // QFAIL leaves the test at the first difference, so the message carries the
                    // source, flags, observer and time needed to repeat that one case.
                    if (!difference.isEmpty())
                        QFAIL(qPrintable(QString("%1 flags %2 at %3/%4, %5-%6-%7 %8:%9:%10: %11")
                                             .arg(SourceTableNames[id])
                                             .arg(f)
                                             .arg(o[0])
                                             .arg(o[1])
                                             .arg(t.tm_year + 1900)
                                             .arg(t.tm_mon + 1)
                                             .arg(t.tm_mday)
                                             .arg(t.tm_hour)
                                             .arg(t.tm_min)
                                             .arg(t.tm_sec)
                                             .arg(difference)));
                }
            }
    }
}

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code has to be included
// after it; otherwise its meta-object would be undefined at link time.
HALVORIN_TEST_MAIN(TestSources)
#include "test_sources.moc"
