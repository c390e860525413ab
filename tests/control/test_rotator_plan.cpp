// SPDX-License-Identifier: GPL-3.0-or-later
// The rotator's wrap and path over whole passes of the Moon, without
// sockets: each pass is foreseen from the home station at a fixed moment and
// followed minute by minute as the station control would command it.

#include <QApplication>
#include <QTest>
#include <cmath>
#include <ctime>

#include "astro/locator.h"
#include "control/control_rules.h"
#include "control/control_track.h"
#include "tests/test_support.h"

namespace {

ControlTarget MoonTarget(const char* grid, int year, int month, int day, int hour, int minute)
{
    ControlTarget t;
    double lat = 0, lon = 0;
    GridToLatLong(grid, &lat, &lon);
    struct tm utc = {};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    t.Simulated = false;
    t.PointingValid = true;
    t.Source = SourceId::Moon;
    t.Latitude = lat;
    t.Longitude = lon;
    t.FrequencyMHz = 1296;
    t.UtcSeconds = static_cast<long long>(timegm(&utc));
    return t;
}

ControlSettings Range(double minAz, double maxAz, double offset = 0)
{
    ControlSettings s;
    s.RotatorMinAzimuth = minAz;
    s.RotatorMaxAzimuth = maxAz;
    s.RotatorAzimuthOffset = offset;
    s.RotatorStep = 1.0;
    return s;
}

// What the rotator was sent, minute by minute, over the pass.
struct FollowedPass {
    double Start = 0;
    double End = 0;
    double Lowest = 1e9, Highest = -1e9;  // scale degrees
    double LargestMove = 0;  // scale degrees in one command
    int Forced = 0;
    double Stop = 0;
    int Commands = 0;
};

// Commands the rotator from standing at `standing` over the whole track,
// acknowledging each command at once, as the station control would.
FollowedPass Follow(const Track& track, const ControlSettings& s, double standing)
{
    FollowedPass f;
    RotatorMemory m;
    m.ReadKnown = true;
    m.ReadAzimuth = standing;
    for (const TrackPoint& p : track) {
        ControlTarget t;
        t.PointingValid = true;
        t.Azimuth = p.Azimuth;
        t.Elevation = p.Elevation;
        if (p.Elevation < s.RotatorMinElevation && f.Commands > 0)
            break;  // the pass is over
        const Track ahead(track.begin() + (&p - track.data()), track.end());
        const RotatorCommand c = NextRotatorCommand(m, t, s, ahead);
        if (c.What != RotatorCommand::Point)
            continue;
        if (f.Commands == 0)
            f.Start = c.Azimuth;
        else
            f.LargestMove = std::fmax(f.LargestMove, std::fabs(c.Azimuth - m.Azimuth));
        if (c.Forced) {
            ++f.Forced;
            f.Stop = c.Stop;
        }
        f.Lowest = std::fmin(f.Lowest, c.Azimuth);
        f.Highest = std::fmax(f.Highest, c.Azimuth);
        f.End = c.Azimuth;
        ++f.Commands;
        m.HasCommand = true;
        m.Parked = false;
        m.Azimuth = c.Azimuth;
        m.Elevation = c.Elevation;
    }
    return f;
}

}  // namespace

class TestRotatorPlan : public QObject {
    Q_OBJECT

private slots:
    void scaleValues_data()
    {
        QTest::addColumn<double>("trueAz");
        QTest::addColumn<double>("minAz");
        QTest::addColumn<double>("maxAz");
        QTest::addColumn<double>("offset");
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("0..360, east") << 90.0 << 0.0 << 360.0 << 0.0 << QList<double>{90.0};
        QTest::newRow("0..360, north is both stops") << 0.0 << 0.0 << 360.0 << 0.0 << QList<double>{0.0, 360.0};
        QTest::newRow("-180..180, west") << 270.0 << -180.0 << 180.0 << 0.0 << QList<double>{-90.0};
        QTest::newRow("0..450, north-east twice") << 30.0 << 0.0 << 450.0 << 0.0 << QList<double>{30.0, 390.0};
        QTest::newRow("0..450, south once") << 180.0 << 0.0 << 450.0 << 0.0 << QList<double>{180.0};
        QTest::newRow("-90..450, west twice") << 280.0 << -90.0 << 450.0 << 0.0 << QList<double>{-80.0, 280.0};
        // A mount whose zero points east: true north is -90 on its scale.
        QTest::newRow("offset 90, north") << 0.0 << -180.0 << 180.0 << 90.0 << QList<double>{-90.0};
        QTest::newRow("offset -10, true 355") << 355.0 << 0.0 << 360.0 << -10.0 << QList<double>{5.0};
    }

    void scaleValues()
    {
        QFETCH(double, trueAz);
        QFETCH(double, minAz);
        QFETCH(double, maxAz);
        QFETCH(double, offset);
        QFETCH(QList<double>, values);
        const AzimuthRange r{minAz, maxAz, offset};
        const std::vector<double> got = ScaleValues(trueAz, r);
        QCOMPARE(int(got.size()), values.size());
        for (int i = 0; i < values.size(); ++i) {
            QCOMPARE_NEAR(got[size_t(i)], values[i], 1e-9);
            // And back to the true azimuth.
            QCOMPARE_NEAR(TrueAzimuth(got[size_t(i)], r), std::fmod(trueAz, 360.0), 1e-9);
        }
    }

    // Whole passes of the Moon, from the moment given to its set.
    void passes_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<double>("minAz");
        QTest::addColumn<double>("maxAz");
        QTest::addColumn<double>("standing");  // where the rotator stands at the start
        QTest::addColumn<double>("start");  // the scale value of the first command
        QTest::addColumn<int>("forced");  // commands that go the long way round
        QTest::addColumn<double>("stop");  // the stop such a command passes
        // MF70sm on 2027-01-02: the Moon transits north at 02:30 at 69°
        // (azimuth 66.7 at 00:00, 18.6 at 02:00, 359.4 at 02:30, sets at
        // 244 near 09:50). Two stops in the south keep it on the short way.
        QTest::newRow("south station across north, -180..180")
            << "MF70sm" << 0 << 0 << -180.0 << 180.0 << 0.0 << 66.7 << 0 << 0.0;
        // A stop in the north: the range forces one turn round, said once.
        QTest::newRow("south station across north, 0..360")
            << "MF70sm" << 0 << 0 << 0.0 << 360.0 << 0.0 << 66.7 << 1 << 0.0;
        // From 02:00 the rest of the pass (18.6 through north to 244)
        // fits the overlap only on its upper wrap: 378.6 down to 244, though
        // 18.6 is nearer the rotator.
        QTest::newRow("overlap 0..450 chooses its wrap")
            << "MF70sm" << 2 << 0 << 0.0 << 450.0 << 0.0 << 378.6 << 0 << 0.0;
        QTest::newRow("overlap 0..450, rotator at 20")
            << "MF70sm" << 2 << 0 << 0.0 << 450.0 << 20.0 << 378.6 << 0 << 0.0;
        // JO62qm the same day: rises at 129 near 03:00, transits south at
        // 06:45 at 17°, sets at 233.
        QTest::newRow("north station across south, -180..180")
            << "JO62qm" << 3 << 0 << -180.0 << 180.0 << 0.0 << 129.4 << 1 << 180.0;
        QTest::newRow("north station across south, 0..360")
            << "JO62qm" << 3 << 0 << 0.0 << 360.0 << 0.0 << 129.4 << 0 << 0.0;
        // A wide range that holds the southern transit on its one wrap.
        QTest::newRow("north station, -90..450") << "JO62qm" << 3 << 0 << -90.0 << 450.0 << 0.0 << 129.4 << 0 << 0.0;
    }

    void passes()
    {
        QFETCH(QString, grid);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(double, minAz);
        QFETCH(double, maxAz);
        QFETCH(double, standing);
        QFETCH(double, start);
        QFETCH(int, forced);
        QFETCH(double, stop);
        const ControlTarget origin = MoonTarget(grid.toLatin1().constData(), 2027, 1, 2, hour, minute);
        const Track track = ForeseeTrack(origin, 12.0, 60);
        QVERIFY(!track.empty());
        const ControlSettings s = Range(minAz, maxAz);
        const FollowedPass f = Follow(track, s, standing);
        QVERIFY2(f.Commands > 50, qPrintable(QString::number(f.Commands)));
        QCOMPARE_NEAR(f.Start, start, 0.5);
        QCOMPARE(f.Forced, forced);
        if (forced)
            QCOMPARE_NEAR(f.Stop, stop, 1e-9);
        // Every command inside the range, and none but a forced one moves
        // more than a few degrees.
        QVERIFY2(f.Lowest >= minAz && f.Highest <= maxAz, qPrintable(QString("%1..%2").arg(f.Lowest).arg(f.Highest)));
        if (!forced)
            QVERIFY2(f.LargestMove <= 10.0, qPrintable(QString::number(f.LargestMove)));
        else
            QVERIFY2(f.LargestMove > 180.0, qPrintable(QString::number(f.LargestMove)));
    }

    // The commands' elevation stays within what the rotator takes; the
    // offset turns the command; a park goes to the wrap nearest the rotator.
    void commandLimits_data()
    {
        QTest::addColumn<double>("targetAz");
        QTest::addColumn<double>("targetEl");
        QTest::addColumn<double>("minEl");
        QTest::addColumn<double>("maxEl");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("memoryAz");  // NaN: nothing sent yet
        QTest::addColumn<int>("action");
        QTest::addColumn<double>("az");
        QTest::addColumn<double>("el");
        using C = RotatorCommand;
        const double none = std::nan("");
        QTest::newRow("over the zenith limit")
            << 100.0 << 88.0 << 0.0 << 85.0 << 0.0 << 100.0 << int(C::Point) << 100.0 << 85.0;
        QTest::newRow("at the zenith limit")
            << 100.0 << 85.0 << 0.0 << 85.0 << 0.0 << none << int(C::Point) << 100.0 << 85.0;
        // A negative lowest elevation tracks below the horizon, but the
        // command never points into the ground.
        QTest::newRow("below the horizon, lowest -5")
            << 100.0 << -3.0 << -5.0 << 90.0 << 0.0 << none << int(C::Point) << 100.0 << 0.0;
        QTest::newRow("below -5 parks") << 100.0 << -6.0 << -5.0 << 90.0 << 0.0 << 100.0 << int(C::Park) << 0.0 << 90.0;
        QTest::newRow("offset 20") << 30.0 << 40.0 << 0.0 << 90.0 << 20.0 << none << int(C::Point) << 10.0 << 40.0;
        QTest::newRow("offset -20 through north")
            << 350.0 << 40.0 << 0.0 << 90.0 << -20.0 << none << int(C::Point) << 10.0 << 40.0;
    }

    void commandLimits()
    {
        QFETCH(double, targetAz);
        QFETCH(double, targetEl);
        QFETCH(double, minEl);
        QFETCH(double, maxEl);
        QFETCH(double, offset);
        QFETCH(double, memoryAz);
        QFETCH(int, action);
        QFETCH(double, az);
        QFETCH(double, el);
        ControlSettings s = Range(0, 360, offset);
        s.RotatorMinElevation = minEl;
        s.RotatorMaxElevation = maxEl;
        s.ParkElevation = std::fmin(s.ParkElevation, maxEl);
        RotatorMemory m;
        if (!std::isnan(memoryAz)) {
            m.HasCommand = true;
            m.Azimuth = memoryAz;
            m.Elevation = 30;
        }
        ControlTarget t;
        t.PointingValid = true;
        t.Azimuth = targetAz;
        t.Elevation = targetEl;
        const RotatorCommand c = NextRotatorCommand(m, t, s);
        QCOMPARE(int(c.What), action);
        QCOMPARE_NEAR(c.Azimuth, az, 1e-9);
        QCOMPARE_NEAR(c.Elevation, el, 1e-9);
    }

    void parkOnTheNearerWrap_data()
    {
        QTest::addColumn<double>("memoryAz");
        QTest::addColumn<double>("park");
        QTest::newRow("at 400, park north") << 400.0 << 360.0;
        QTest::newRow("at 50, park north") << 50.0 << 0.0;
    }

    void parkOnTheNearerWrap()
    {
        QFETCH(double, memoryAz);
        QFETCH(double, park);
        ControlSettings s = Range(0, 450);
        s.ParkAzimuth = 0;
        RotatorMemory m;
        m.HasCommand = true;
        m.Azimuth = memoryAz;
        const RotatorCommand c = ParkCommand(m, s);
        QCOMPARE(int(c.What), int(RotatorCommand::Park));
        QCOMPARE_NEAR(c.Azimuth, park, 1e-9);
    }

    // The wrap changes only between passes: after parking, the next pass
    // chooses afresh; while the source is up the short way is kept.
    void wrapChangesOnlyWhenParked()
    {
        const ControlSettings s = Range(0, 450);
        ControlTarget t;
        t.PointingValid = true;
        t.Azimuth = 30;
        t.Elevation = 40;
        // A pass foreseen from 30 through north to 300: only the upper wrap
        // holds it.
        Track pass;
        for (int i = 0; i <= 90; ++i)
            pass.push_back(TrackPoint{i * 60.0, std::fmod(30.0 - i + 360.0, 360.0), 40.0});
        RotatorMemory m;
        m.HasCommand = true;
        m.Azimuth = 40;  // on the lower wrap, mid-pass
        m.Elevation = 40;
        RotatorCommand c = NextRotatorCommand(m, t, s, pass);
        QCOMPARE_NEAR(c.Azimuth, 30.0, 1e-9);  // stays on its wrap
        m.Parked = true;
        c = NextRotatorCommand(m, t, s, pass);
        QCOMPARE_NEAR(c.Azimuth, 390.0, 1e-9);  // a new pass: the wrap that holds it
    }

    // A setting changed while parked: the next command goes to the new park
    // position, not nothing because the rotator was parked already.
    void newSettingsReachAParkedRotator()
    {
        ControlSettings s = Range(0, 360);
        s.ParkAzimuth = 180;
        s.ParkElevation = 10;
        RotatorMemory m;
        m.HasCommand = true;
        m.Parked = true;
        m.Azimuth = 0;
        m.Elevation = 90;
        ControlTarget below;
        below.PointingValid = true;
        below.Azimuth = 100;
        below.Elevation = -20;
        QCOMPARE(int(NextRotatorCommand(m, below, s).What), int(RotatorCommand::None));
        m.Stale = true;
        const RotatorCommand c = NextRotatorCommand(m, below, s);
        QCOMPARE(int(c.What), int(RotatorCommand::Park));
        QCOMPARE_NEAR(c.Azimuth, 180.0, 1e-9);
        QCOMPARE_NEAR(c.Elevation, 10.0, 1e-9);
    }
};

HALVORIN_TEST_MAIN(TestRotatorPlan)
#include "test_rotator_plan.moc"
