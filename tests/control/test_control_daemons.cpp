// SPDX-License-Identifier: GPL-3.0-or-later
// The station control against Hamlib's own dummy rotator and radio: what the
// control sends is read back from the devices over the daemons' sockets.

#include <QApplication>
#include <QTest>
#include <cmath>
#include <cstring>
#include <ctime>

#include "astro/locator.h"
#include "control/control_target.h"
#include "control/station_control.h"
#include "tests/control/daemon_fixture.h"
#include "tests/test_support.h"

using daemons::Ask;
using daemons::Daemon;
using daemons::MoonAt;

Q_DECLARE_METATYPE(DopplerCorrection)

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

ControlSettings RadioSettings(quint16 port, DopplerCorrection mode)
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
QList<double> FollowUntilNear(StationControl& control, const ControlTarget& target, quint16 port, double az, double el,
                              double tolerance, int timeoutMs)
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

double ReadSplitFrequency(quint16 port)
{
    const QList<double> f = Ask(port, "i\n", 1);
    return f.size() == 1 ? f[0] : -1.0;
}

// Feeds targets until both VFOs of the dummy radio stand within 0.5 Hz of
// rx and tx, or the time is up.
bool TunedTo(StationControl& control, const ControlTarget& target, quint16 port, double rx, double tx, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        control.Update(target);
        QTest::qWait(300);
        if (std::fabs(ReadFrequency(port) - rx) <= 0.5 && std::fabs(ReadSplitFrequency(port) - tx) <= 0.5)
            return true;
    }
    qWarning("expected rx %.0f tx %.0f, got rx %.0f tx %.0f", rx, tx, ReadFrequency(port), ReadSplitFrequency(port));
    return false;
}

ControlTarget MoonTargetAt(const char* grid, int hour, int minute)
{
    double lat = 0, lon = 0;
    GridToLatLong(grid, &lat, &lon);
    struct tm utc = {};
    utc.tm_year = 2027 - 1900;
    utc.tm_mon = 0;
    utc.tm_mday = 2;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    SourceEntry moon;
    std::memset(&moon, 0, sizeof moon);
    ComputeSource(SourceId::Moon, CalcPosition, &utc, lat, lon, FrequencyMHz, &moon);
    ControlTarget t = TargetFromSources(moon, moon, true, false, FrequencyMHz, false);
    t.Source = SourceId::Moon;
    t.Latitude = lat;
    t.Longitude = lon;
    t.UtcSeconds = static_cast<long long>(timegm(&utc));
    return t;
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

        const QList<double> p =
            FollowUntilNear(control, target, rotctld.Port, moon.Azimuth, moon.Elevation, 1.0, 30000);
        QCOMPARE(p.size(), 2);
        QCOMPARE_NEAR(p[0], moon.Azimuth, 1.0);
        QCOMPARE_NEAR(p[1], moon.Elevation, 1.0);

        // The control's own read-back, every 2 s, reaches the status.
        QTRY_VERIFY_WITH_TIMEOUT(
            control.RotatorPositionKnown() && std::fabs(control.RotatorAzimuth() - moon.Azimuth) <= 1.0, 6000);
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
        const QList<double> p =
            FollowUntilNear(control, target, rotctld.Port, s.ParkAzimuth, s.ParkElevation, 0.05, 20000);
        QCOMPARE(p.size(), 2);
        QCOMPARE_NEAR(p[0], s.ParkAzimuth, 0.05);
        QCOMPARE_NEAR(p[1], s.ParkElevation, 0.05);
        QTRY_VERIFY_WITH_TIMEOUT(control.StatusText().contains("parked"), 5000);
    }

    void radioCorrected_data()
    {
        QTest::addColumn<DopplerCorrection>("mode");
        QTest::addColumn<double>("expectedHz");
        const SourceEntry home = BerlinMoon();
        const SourceEntry dx = SydneyMoonAtFive();
        // Hearing one's own echo: the home echo Doppler.
        QTest::newRow("own echo") << DopplerCorrection::Echo << FrequencyMHz * 1e6 + home.Doppler;
        // Hearing the DX: half the sum of both stations' echo Dopplers.
        QTest::newRow("DX mutual") << DopplerCorrection::Dx << FrequencyMHz * 1e6 + (home.Doppler + dx.Doppler) / 2;
    }

    void radioCorrected()
    {
        QFETCH(DopplerCorrection, mode);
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
        ControlSettings s = RadioSettings(rigctld.Port, DopplerCorrection::Echo);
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
        QTest::addColumn<DopplerCorrection>("mode");
        QTest::addColumn<bool>("dxValid");
        QTest::newRow("mode none") << DopplerCorrection::None << true;
        // No DX station: no mutual Doppler, so nothing to tune to.
        QTest::newRow("DX mode without a DX station") << DopplerCorrection::Dx << false;
    }

    void radioLeftAloneWithoutCorrection()
    {
        QFETCH(DopplerCorrection, mode);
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
        s.DopplerMode = DopplerCorrection::Echo;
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

    // Passes of the Moon on the dummy rotator, fed minute by minute of the
    // track (the time given as real, so commands go): every position the
    // rotator is read at stays on the short way, within the bounds.
    void rotatorPasses_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QList<int>>("minutes");
        QTest::addColumn<double>("minAz");
        QTest::addColumn<double>("maxAz");
        QTest::addColumn<double>("lowest");  // bounds of every read position
        QTest::addColumn<double>("highest");
        QTest::addColumn<double>("last");  // the scale azimuth it ends at, NaN: not awaited
        // MF70sm: the Moon crosses north at 02:30 at 69° (6.0 at 02:20,
        // 352.9 at 02:40). With the stops in the south the dummy, starting
        // at 0, never heads south; it ends at -7.1.
        QTest::newRow("south station across north, -180..180")
            << "MF70sm" << 2 << QList<int>{20, 25, 30, 35, 40} << -180.0 << 180.0 << -8.0 << 7.0 << -7.1;
        // The rest of the pass from 02:00 (18.6 through north to 244) fits
        // 0..450 only on its upper wrap: the dummy heads past 18.6 for 378.6
        // and never below 0.
        QTest::newRow("overlap 0..450 chooses its wrap before the pass")
            << "MF70sm" << 2 << QList<int>{0} << 0.0 << 450.0 << 0.0 << 380.0 << std::nan("");
    }

    void rotatorPasses()
    {
        QFETCH(QString, grid);
        QFETCH(int, hour);
        QFETCH(QList<int>, minutes);
        QFETCH(double, minAz);
        QFETCH(double, maxAz);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(double, last);
        Daemon rotctld("rotctld");
        QVERIFY(rotctld.Start());
        StationControl control;
        ControlSettings s = RotatorSettings(rotctld.Port);
        s.RotatorMinAzimuth = minAz;
        s.RotatorMaxAzimuth = maxAz;
        control.Configure(s);
        double low = 1e9, high = -1e9;
        QList<double> p;
        for (int minute : minutes) {
            const ControlTarget target = MoonTargetAt(grid.toLatin1().constData(), hour, minute);
            const double scale = NearestScaleValue(target.Azimuth, RangeOf(s), p.isEmpty() ? 0.0 : p[0]);
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 16000) {
                control.Update(target);
                QTest::qWait(400);
                p = Ask(rotctld.Port, "p\n", 2);
                QCOMPARE(p.size(), 2);
                low = std::fmin(low, p[0]);
                high = std::fmax(high, p[0]);
                if (std::isnan(last) && clock.elapsed() > 8000)
                    break;
                if (std::fabs(p[0] - scale) <= 0.5 && std::fabs(p[1] - target.Elevation) <= 0.5)
                    break;
            }
        }
        QVERIFY2(low >= lowest && high <= highest, qPrintable(QString("read %1..%2").arg(low).arg(high)));
        if (!std::isnan(last))
            QCOMPARE_NEAR(p[0], last, 0.5);
        else
            QVERIFY2(high > 30.0, qPrintable(QString("stopped at %1: the lower wrap").arg(high)));
        QVERIFY(control.Rotator().Problem().isEmpty());
    }

    // What the dummy rotator is sent stays within what it takes and the
    // limits: the highest elevation, the rotator's own lowest (0 for the
    // dummy, which refuses anything below with RPRT -1), and the offset.
    void rotatorLimits_data()
    {
        QTest::addColumn<double>("targetAz");
        QTest::addColumn<double>("targetEl");
        QTest::addColumn<double>("minEl");
        QTest::addColumn<double>("maxEl");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("az");  // where the dummy goes
        QTest::addColumn<double>("el");
        QTest::newRow("over the zenith limit") << 20.0 << 60.0 << 0.0 << 15.0 << 0.0 << 20.0 << 15.0;
        QTest::newRow("below the horizon, lowest -5") << 20.0 << -3.0 << -5.0 << 90.0 << 0.0 << 20.0 << 0.0;
        QTest::newRow("offset 20") << 30.0 << 10.0 << 0.0 << 90.0 << 20.0 << 10.0 << 10.0;
    }

    void rotatorLimits()
    {
        QFETCH(double, targetAz);
        QFETCH(double, targetEl);
        QFETCH(double, minEl);
        QFETCH(double, maxEl);
        QFETCH(double, offset);
        QFETCH(double, az);
        QFETCH(double, el);
        Daemon rotctld("rotctld");
        QVERIFY(rotctld.Start());
        StationControl control;
        ControlSettings s = RotatorSettings(rotctld.Port);
        s.RotatorMinElevation = minEl;
        s.RotatorMaxElevation = maxEl;
        s.ParkElevation = std::fmin(s.ParkElevation, maxEl);
        s.RotatorAzimuthOffset = offset;
        control.Configure(s);
        ControlTarget target;
        target.Simulated = false;
        target.PointingValid = true;
        target.Azimuth = targetAz;
        target.Elevation = targetEl;
        const QList<double> p = FollowUntilNear(control, target, rotctld.Port, az, el, 0.05, 15000);
        QCOMPARE(p.size(), 2);
        QCOMPARE_NEAR(p[0], az, 0.05);
        QCOMPARE_NEAR(p[1], el, 0.05);
        // A few seconds more: the link never drops (no refused command).
        FeedFor(control, target, 2500);
        QCOMPARE(control.Rotator().CurrentState(), HamlibLink::Ready);
        QVERIFY2(control.Rotator().Problem().isEmpty(), qPrintable(control.Rotator().Problem()));
        // The reading is shown as a true azimuth.
        QTRY_VERIFY_WITH_TIMEOUT(std::fabs(control.RotatorAzimuth() - targetAz) <= 0.05, 4000);
    }

    // A source crossing the stop of a rotator without overlap: the long way
    // round, and the status says why, naming the stop where it stands in
    // the sky (the mount's zero points to 20°, so its 0/360 stop is there).
    void passingTheStopIsSaid()
    {
        Daemon rotctld("rotctld");
        QVERIFY(rotctld.Start());
        StationControl control;
        ControlSettings s = RotatorSettings(rotctld.Port);
        s.RotatorAzimuthOffset = 20.0;
        control.Configure(s);
        ControlTarget target;
        target.Simulated = false;
        target.PointingValid = true;
        target.Azimuth = 25.0;  // 5 on the mount's scale
        target.Elevation = 5.0;
        QList<double> p = FollowUntilNear(control, target, rotctld.Port, 5.0, 5.0, 0.05, 10000);
        QCOMPARE(p.size(), 2);
        QCOMPARE_NEAR(p[0], 5.0, 0.05);
        QVERIFY2(control.StatusText().contains("tracking"), qPrintable(control.StatusText()));
        target.Azimuth = 15.0;  // -5 on the scale: only 355 is inside
        FeedFor(control, target, 2500);
        QVERIFY2(control.StatusText().contains("Passing the stop at 20°: turning the other way round"),
                 qPrintable(control.StatusText()));
        p = Ask(rotctld.Port, "p\n", 2);
        QCOMPARE(p.size(), 2);
        QVERIFY2(p[0] > 5.0, qPrintable(QString::number(p[0])));  // turning up towards 355
        control.StopRotator();
        QVERIFY(!control.Settings().Tracking);
    }

    // Each mode on the dummy radio, which supports split: the receive VFO
    // (f) and the transmit VFO (i) against the formula at a fixed moment.
    // Tests run side by side: a daemon whose port another one took must
    // not pass for started (the probe would reach the other daemon).
    void daemonOnATakenPort()
    {
        Daemon other("rigctld");
        QVERIFY(other.Start());
        Daemon mine("rigctld", other.Port);
        QVERIFY(!mine.Start());
        Daemon again("rigctld");
        again.Port = other.Port;
        QVERIFY(again.Start());
        QVERIFY(again.Port != other.Port);
    }
    void radioModes_data()
    {
        QTest::addColumn<DopplerCorrection>("mode");
        QTest::addColumn<double>("rx");
        QTest::addColumn<double>("tx");
        const SourceEntry home = BerlinMoon();
        const SourceEntry dx = SydneyMoonAtFive();
        const double f = FrequencyMHz * 1e6, dh = home.Doppler, dd = dx.Doppler, dm = (dh + dd) / 2;
        QTest::newRow("own echo") << DopplerCorrection::Echo << f + dh << f;
        QTest::newRow("DX mutual") << DopplerCorrection::Dx << f + dm << f;
        QTest::newRow("constant on the Moon") << DopplerCorrection::Moon << f + dh / 2 << f - dh / 2;
        QTest::newRow("full Doppler to the DX") << DopplerCorrection::Full << f + dm << f - dm;
        QTest::newRow("on DX echo") << DopplerCorrection::OnDxEcho << f + dm << f + dd - dm;
    }

    void radioModes()
    {
        QFETCH(DopplerCorrection, mode);
        QFETCH(double, rx);
        QFETCH(double, tx);
        Daemon rigctld("rigctld");
        QVERIFY(rigctld.Start());
        StationControl control;
        control.Configure(RadioSettings(rigctld.Port, mode));
        const ControlTarget target =
            TargetFromSources(BerlinMoon(), SydneyMoonAtFive(), true, true, FrequencyMHz, false);
        QVERIFY(TunedTo(control, target, rigctld.Port, std::round(rx), std::round(tx), 10000));
        QCOMPARE(control.Path(), StationControl::PathSplit);
        // Split is on, transmitting on VFO B, and both are read back.
        QCOMPARE(daemons::Exchange(rigctld.Port, "s\n", 2), QList<QByteArray>({"1", "VFOB"}));
        QTRY_VERIFY_WITH_TIMEOUT(control.TransmitFrequencyKnown()
                                     && std::fabs(double(control.TransmitFrequencyHz()) - std::round(tx)) <= 0.5,
                                 5000);
        QVERIFY2(control.StatusText().contains("tx "), qPrintable(control.StatusText()));
    }

    // The operator tunes the radio by hand: the correction keeps the
    // difference on both VFOs as Doppler moves, until Reset Offset.
    void ownTuningKeptAndReset()
    {
        Daemon rigctld("rigctld");
        QVERIFY(rigctld.Start());
        StationControl control;
        control.Configure(RadioSettings(rigctld.Port, DopplerCorrection::Full));
        SourceEntry home = BerlinMoon();
        SourceEntry dx = SydneyMoonAtFive();
        home.Doppler = 1000.0;
        dx.Doppler = -600.0;  // mutual +200
        const double f = FrequencyMHz * 1e6;
        QVERIFY(TunedTo(control, TargetFromSources(home, dx, true, true, FrequencyMHz, false), rigctld.Port, f + 200,
                        f - 200, 10000));

        // A turn of the dial, 2.5 kHz up, as rigctl would do it.
        QCOMPARE(daemons::Exchange(rigctld.Port, "F 1296002700\n", 1), QList<QByteArray>({"RPRT 0"}));
        QTRY_COMPARE_WITH_TIMEOUT(control.TuningOffsetHz(), 2500.0, 5000);
        QVERIFY2(control.StatusText().contains("own tuning +2500 Hz"), qPrintable(control.StatusText()));
        // Doppler moves by 100 Hz on each side: the tuning stays.
        home.Doppler = 1100.0;
        dx.Doppler = -500.0;  // mutual +300
        QVERIFY(TunedTo(control, TargetFromSources(home, dx, true, true, FrequencyMHz, false), rigctld.Port,
                        f + 2500 + 300, f + 2500 - 300, 10000));

        control.ResetOffset();
        QCOMPARE(control.TuningOffsetHz(), 0.0);
        QVERIFY(TunedTo(control, TargetFromSources(home, dx, true, true, FrequencyMHz, false), rigctld.Port, f + 300,
                        f - 300, 10000));
        QVERIFY2(!control.StatusText().contains("own tuning"), qPrintable(control.StatusText()));
    }
};

HALVORIN_TEST_MAIN(TestControlDaemons)
#include "test_control_daemons.moc"
