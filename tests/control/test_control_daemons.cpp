// SPDX-License-Identifier: GPL-3.0-or-later
// The station control against Hamlib's own dummy rotator and radio: what the
// control sends is read back from the devices over the daemons' sockets.

#include <QApplication>
#include <QTest>
#include <cmath>

#include "control/control_target.h"
#include "control/station_control.h"
#include "tests/control/daemon_fixture.h"
#include "tests/test_support.h"

using daemons::Ask;
using daemons::Daemon;
using daemons::MoonAt;

namespace {

constexpr double FrequencyMHz = 1296.0;
// The dummy radio's frequency before anyone tunes it.
constexpr double DummyStartHz = 145000000.0;

// Sydney at 2024-01-25 12:00 UTC: the Moon at about azimuth 30, elevation
// 24, a few seconds' slew for the dummy, which starts at 0/0 and turns 6
// degrees a second.
SourceEntry SydneyMoon()
{
    return MoonAt(2024, 1, 25, 12, -33.87, 151.21, FrequencyMHz);
}
// Berlin at 17:00 the same day, where both Berlin and Sydney see the Moon.
SourceEntry BerlinMoon()
{
    return MoonAt(2024, 1, 25, 17, 52.5, 13.4, FrequencyMHz);
}
SourceEntry SydneyMoonAtFive()
{
    return MoonAt(2024, 1, 25, 17, -33.87, 151.21, FrequencyMHz);
}

ControlSettings RotatorSettings(quint16 port)
{
    ControlSettings s;
    s.RotatorEnabled = true;
    s.RotatorPort = port;
    s.Tracking = true;
    s.RotatorStep = 1.0;
    // Close to the dummy's start, so parking takes seconds, not a minute.
    s.ParkAzimuth = 20.0;
    s.ParkElevation = 10.0;
    return s;
}

ControlSettings RadioSettings(quint16 port, int mode)
{
    ControlSettings s;
    s.RadioEnabled = true;
    s.RadioPort = port;
    s.DopplerMode = mode;
    s.DopplerStep = 10.0;
    return s;
}

// Feeds the control its target once a second, as the window does, until the
// dummy rotator stands within tolerance of (az, el) or the time is up;
// returns the last position read.
QList<double> FollowUntilNear(StationControl& control, const ControlTarget& target, quint16 port, double az,
                              double el, double tolerance, int timeoutMs)
{
    QList<double> position;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        control.Update(target);
        QTest::qWait(500);
        position = Ask(port, "p\n", 2);
        if (position.size() == 2 && std::fabs(position[0] - az) <= tolerance
            && std::fabs(position[1] - el) <= tolerance)
            break;
    }
    return position;
}

// Feeds the target for a while without expecting anything to change.
void FeedFor(StationControl& control, const ControlTarget& target, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        control.Update(target);
        QTest::qWait(250);
    }
}

double ReadFrequency(quint16 port)
{
    const QList<double> f = Ask(port, "f\n", 1);
    return f.size() == 1 ? f[0] : -1.0;
}

}  // namespace

class TestControlDaemons : public QObject {
    Q_OBJECT

private slots:
    void rotatorFollowsTrackedSource()
    {
        Daemon rotctld("rotctld");
        QVERIFY(rotctld.Start());
        StationControl control;
        control.Configure(RotatorSettings(rotctld.Port));
        const SourceEntry moon = SydneyMoon();
        QVERIFY2(moon.Elevation > 10 && moon.Azimuth < 60, "the fixed moment no longer gives a short slew");
        const ControlTarget target = TargetFromSources(moon, moon, true, false, FrequencyMHz, false);

        const QList<double> p = FollowUntilNear(control, target, rotctld.Port, moon.Azimuth, moon.Elevation, 1.0, 30000);
        QCOMPARE(p.size(), 2);
        QCOMPARE_NEAR(p[0], moon.Azimuth, 1.0);
        QCOMPARE_NEAR(p[1], moon.Elevation, 1.0);

        // The control's own read-back, every 2 s, reaches the status.
        QTRY_VERIFY_WITH_TIMEOUT(control.RotatorPositionKnown()
                                     && std::fabs(control.RotatorAzimuth() - moon.Azimuth) <= 1.0,
                                 6000);
        QCOMPARE_NEAR(control.RotatorElevation(), moon.Elevation, 1.0);
        QVERIFY2(control.StatusText().contains("tracking"), qPrintable(control.StatusText()));
    }

    void rotatorMovesOnlyByStep()
    {
        Daemon rotctld("rotctld");
        QVERIFY(rotctld.Start());
        StationControl control;
        ControlSettings s = RotatorSettings(rotctld.Port);
        s.RotatorStep = 2.0;
        control.Configure(s);
        SourceEntry moon = SydneyMoon();
        ControlTarget target = TargetFromSources(moon, moon, true, false, FrequencyMHz, false);
        QList<double> p = FollowUntilNear(control, target, rotctld.Port, moon.Azimuth, moon.Elevation, 0.05, 30000);
        QCOMPARE(p.size(), 2);
        QCOMPARE_NEAR(p[0], moon.Azimuth, 0.05);

        // 1.5 degrees on azimuth is less than the step: the rotator stays.
        SourceEntry nudged = moon;
        nudged.Azimuth += 1.5;
        FeedFor(control, TargetFromSources(nudged, nudged, true, false, FrequencyMHz, false), 2500);
        p = Ask(rotctld.Port, "p\n", 2);
        QCOMPARE(p.size(), 2);
        QCOMPARE_NEAR(p[0], moon.Azimuth, 0.05);

        // 2.5 degrees on elevation alone is a step: it follows.
        nudged = moon;
        nudged.Elevation += 2.5;
        target = TargetFromSources(nudged, nudged, true, false, FrequencyMHz, false);
        p = FollowUntilNear(control, target, rotctld.Port, nudged.Azimuth, nudged.Elevation, 0.05, 10000);
        QCOMPARE(p.size(), 2);
        QCOMPARE_NEAR(p[1], nudged.Elevation, 0.05);
    }

    void rotatorParksBelowLimit()
    {
        Daemon rotctld("rotctld");
        QVERIFY(rotctld.Start());
        StationControl control;
        // Sydney's Moon with the limit put above it.
        const SourceEntry moon = SydneyMoon();
        ControlSettings s = RotatorSettings(rotctld.Port);
        s.RotatorMinElevation = moon.Elevation + 5.0;
        control.Configure(s);
        const ControlTarget target = TargetFromSources(moon, moon, true, false, FrequencyMHz, false);
        const QList<double> p = FollowUntilNear(control, target, rotctld.Port, s.ParkAzimuth, s.ParkElevation, 0.05, 20000);
        QCOMPARE(p.size(), 2);
        QCOMPARE_NEAR(p[0], s.ParkAzimuth, 0.05);
        QCOMPARE_NEAR(p[1], s.ParkElevation, 0.05);
        QTRY_VERIFY_WITH_TIMEOUT(control.StatusText().contains("parked"), 5000);
    }

    void radioCorrected_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("expectedHz");
        const SourceEntry home = BerlinMoon();
        const SourceEntry dx = SydneyMoonAtFive();
        // Hearing one's own echo: the home echo Doppler.
        QTest::newRow("own echo") << 1 << FrequencyMHz * 1e6 + home.Doppler;
        // Hearing the DX: half the sum of both stations' echo Dopplers.
        QTest::newRow("DX mutual") << 2 << FrequencyMHz * 1e6 + (home.Doppler + dx.Doppler) / 2;
    }

    void radioCorrected()
    {
        QFETCH(int, mode);
        QFETCH(double, expectedHz);
        Daemon rigctld("rigctld");
        QVERIFY(rigctld.Start());
        StationControl control;
        control.Configure(RadioSettings(rigctld.Port, mode));
        const SourceEntry home = BerlinMoon();
        const SourceEntry dx = SydneyMoonAtFive();
        QVERIFY(home.Elevation > 0 && dx.Elevation > 0 && home.Doppler != 0 && dx.Doppler != 0);
        const ControlTarget target = TargetFromSources(home, dx, true, true, FrequencyMHz, false);
        QElapsedTimer clock;
        clock.start();
        double f = -1;
        while (clock.elapsed() < 10000) {
            control.Update(target);
            QTest::qWait(300);
            f = ReadFrequency(rigctld.Port);
            if (std::fabs(f - expectedHz) <= 10.0)
                break;
        }
        QCOMPARE_NEAR(f, expectedHz, 10.0);
        // The control reads the radio back after tuning it.
        QTRY_VERIFY_WITH_TIMEOUT(control.RadioFrequencyKnown()
                                     && std::fabs(static_cast<double>(control.RadioFrequencyHz()) - expectedHz) <= 10.0,
                                 1500);
        QCOMPARE_NEAR(static_cast<double>(control.RadioFrequencyHz()), expectedHz, 10.0);
    }

    void radioRetunesOnlyByStep()
    {
        Daemon rigctld("rigctld");
        QVERIFY(rigctld.Start());
        StationControl control;
        ControlSettings s = RadioSettings(rigctld.Port, 1);
        s.DopplerStep = 50.0;
        control.Configure(s);
        SourceEntry home = BerlinMoon();
        home.Doppler = 1000.0;
        FeedFor(control, TargetFromSources(home, home, true, false, FrequencyMHz, false), 1500);
        QCOMPARE_NEAR(ReadFrequency(rigctld.Port), FrequencyMHz * 1e6 + 1000.0, 0.5);
        home.Doppler = 1040.0;  // 40 Hz: less than the step
        FeedFor(control, TargetFromSources(home, home, true, false, FrequencyMHz, false), 2500);
        QCOMPARE_NEAR(ReadFrequency(rigctld.Port), FrequencyMHz * 1e6 + 1000.0, 0.5);
        home.Doppler = 1050.0;  // 50 Hz: a step
        FeedFor(control, TargetFromSources(home, home, true, false, FrequencyMHz, false), 2500);
        QCOMPARE_NEAR(ReadFrequency(rigctld.Port), FrequencyMHz * 1e6 + 1050.0, 0.5);
    }

    void radioLeftAloneWithoutCorrection_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("dxValid");
        QTest::newRow("mode none") << 0 << true;
        // No DX station: no mutual Doppler, so nothing to tune to.
        QTest::newRow("DX mode without a DX station") << 2 << false;
    }

    void radioLeftAloneWithoutCorrection()
    {
        QFETCH(int, mode);
        QFETCH(bool, dxValid);
        Daemon rigctld("rigctld");
        QVERIFY(rigctld.Start());
        StationControl control;
        control.Configure(RadioSettings(rigctld.Port, mode));
        const SourceEntry home = BerlinMoon();
        const SourceEntry dx = SydneyMoonAtFive();
        FeedFor(control, TargetFromSources(home, dx, true, dxValid, FrequencyMHz, false), 3000);
        QCOMPARE_NEAR(ReadFrequency(rigctld.Port), DummyStartHz, 0.5);
        // It still reads the radio back.
        QTRY_VERIFY_WITH_TIMEOUT(control.RadioFrequencyKnown(), 4000);
        QCOMPARE_NEAR(static_cast<double>(control.RadioFrequencyHz()), DummyStartHz, 0.5);
    }

    void simulatedTimeSendsNothingUntilReal()
    {
        Daemon rotctld("rotctld");
        Daemon rigctld("rigctld");
        QVERIFY(rotctld.Start());
        QVERIFY(rigctld.Start());
        StationControl control;
        ControlSettings s = RotatorSettings(rotctld.Port);
        s.RadioEnabled = true;
        s.RadioPort = rigctld.Port;
        s.DopplerMode = 1;
        control.Configure(s);
        const SourceEntry moon = SydneyMoon();
        const ControlTarget simulated = TargetFromSources(moon, moon, true, false, FrequencyMHz, true);
        FeedFor(control, simulated, 3000);
        const QList<double> p = Ask(rotctld.Port, "p\n", 2);
        QCOMPARE(p.size(), 2);
        QCOMPARE_NEAR(p[0], 0.0, 0.01);
        QCOMPARE_NEAR(p[1], 0.0, 0.01);
        QCOMPARE_NEAR(ReadFrequency(rigctld.Port), DummyStartHz, 0.5);
        QVERIFY2(control.StatusText().contains("Simulated time"), qPrintable(control.StatusText()));

        // Back at the real clock it resumes by itself.
        const ControlTarget real = TargetFromSources(moon, moon, true, false, FrequencyMHz, false);
        const QList<double> q = FollowUntilNear(control, real, rotctld.Port, moon.Azimuth, moon.Elevation, 1.0, 30000);
        QCOMPARE(q.size(), 2);
        QCOMPARE_NEAR(q[0], moon.Azimuth, 1.0);
        QCOMPARE_NEAR(ReadFrequency(rigctld.Port), FrequencyMHz * 1e6 + moon.Doppler, 10.0);
        QVERIFY2(!control.StatusText().contains("Simulated time"), qPrintable(control.StatusText()));
    }
};

HALVORIN_TEST_MAIN(TestControlDaemons)
#include "test_control_daemons.moc"
