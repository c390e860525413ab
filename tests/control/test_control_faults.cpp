// SPDX-License-Identifier: GPL-3.0-or-later
// The station control when the daemon is absent, dies, or misbehaves: it says
// what went wrong, never waits on the network, and recovers by itself.

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "control/control_target.h"
#include "control/station_control.h"
#include "tests/control/daemon_fixture.h"
#include "tests/test_support.h"

using daemons::Ask;
using daemons::Daemon;

namespace {

constexpr double FrequencyMHz = 1296.0;

// A rotator daemon of the test's own that misbehaves in one way on its first
// connection and answers properly on every later one: position 10/20, every
// set command "RPRT 0".
class StubRotator : public QObject {
public:
    enum Fault { Stall, CloseMidLine, Garbage, Refuse };

    explicit StubRotator(Fault fault)
        : What(fault)
    {
        Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Server, &QTcpServer::newConnection, this, [this] { Accept(); });
    }

    quint16 Port() const { return Server.serverPort(); }
    int Connections = 0;
    QByteArray Received;  // every line the control sent, in order

private:
    void Accept()
    {
        while (QTcpSocket* socket = Server.nextPendingConnection()) {
            // Post-increment: only the connection that finds the count at 0 is the first. The flag
            // is captured by value, so a socket keeps its role however many connect later.
            const bool first = Connections++ == 0;
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, first] { Serve(socket, first); });
        }
    }

    void Serve(QTcpSocket* socket, bool first)
    {
        while (socket->canReadLine()) {
            const QByteArray line = socket->readLine();
            Received += line;
            const bool get = line.startsWith("p");
            if (!first) {
                socket->write(get ? "10.00\n20.00\n" : "RPRT 0\n");
                continue;
            }
            switch (What) {
            case Stall: break;
            case CloseMidLine:
                socket->write("10.0");
                socket->flush();
                socket->disconnectFromHost();
                return;
            case Garbage: socket->write("hello there\n"); break;
            case Refuse: socket->write("RPRT -1\n"); break;
            }
        }
    }

    Fault What;
    QTcpServer Server;
};

// A daemon of the test's own whose every answer comes from Answer(line);
// it counts connections and keeps what it was sent.
class ScriptedDaemon : public QObject {
public:
    explicit ScriptedDaemon(std::function<QByteArray(const QByteArray&)> answer)
        : Answer(std::move(answer))
    {
        Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = Server.nextPendingConnection()) {
                ++Connections;
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    while (socket->canReadLine()) {
                        const QByteArray line = socket->readLine().trimmed();
                        Received << line;
                        socket->write(Answer(line));
                    }
                });
            }
        });
    }
    quint16 Port() const { return Server.serverPort(); }
    // The last line that starts with `command`, empty when none came.
    QByteArray Last(const char* command) const
    {
        for (int i = Received.size() - 1; i >= 0; --i)
            if (Received[i].startsWith(command))
                return Received[i];
        return QByteArray();
    }
    std::function<QByteArray(const QByteArray&)> Answer;
    int Connections = 0;
    QList<QByteArray> Received;

private:
    QTcpServer Server;
};

// A radio as rigctld presents one without split: F and f work, S, I and i
// are refused with Hamlib's "not implemented"; t answers the transmit
// state, or is refused too.
struct NoSplitRadio {
    explicit NoSplitRadio(bool pttReadable, bool splitTaken = false)
        : Daemon([this, pttReadable, splitTaken](const QByteArray& line) -> QByteArray {
              if (line.startsWith("S ") && splitTaken)
                  return "RPRT 0\n";
              if (line.startsWith("F ")) {
                  Hz = line.mid(2).toLongLong();
                  return "RPRT 0\n";
              }
              if (line == "f")
                  return QByteArray::number(Hz) + "\n";
              if (line == "t" && pttReadable)
                  return Transmitting ? "1\n" : "0\n";
              return "RPRT -11\n";
          })
    { }
    long long Hz = 145000000;
    bool Transmitting = false;
    ScriptedDaemon Daemon;
};

ControlSettings RotatorAt(quint16 port)
{
    ControlSettings s;
    s.RotatorEnabled = true;
    s.RotatorPort = port;
    s.Tracking = true;
    return s;
}

ControlTarget SydneyTarget()
{
    const SourceEntry moon = daemons::MoonAt(2024, 1, 25, 12, -33.87, 151.21, FrequencyMHz);
    // The same Moon entry serves for both stations, with the DX marked as not valid. The last
    // argument marks real time, since a simulated target would send nothing.
    return TargetFromSources(moon, moon, true, false, FrequencyMHz, false);
}

}  // namespace

class TestControlFaults : public QObject {
    Q_OBJECT

private slots:
    void noDaemonRetriesWithGrowingWaits()
    {
        StationControl control;
        ControlSettings s = RotatorAt(daemons::FreePort());
        s.RadioEnabled = true;
        s.RadioPort = daemons::FreePort();
        s.DopplerMode = DopplerCorrection::Echo;
        control.Configure(s);
        control.Update(SydneyTarget());
        QTRY_COMPARE_WITH_TIMEOUT(control.Rotator().CurrentState(), HamlibLink::Retrying, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(control.Radio().CurrentState(), HamlibLink::Retrying, 3000);
        QVERIFY2(!control.Rotator().Problem().isEmpty(), "a refused connection names its fault");
        const QString status = control.StatusText();
        QVERIFY2(status.contains("Rotator") && status.contains("Radio") && status.contains("retry in 1 s"),
                 qPrintable(status));
        // 1 s, then 2 s, then 4 s.
        QTRY_COMPARE_WITH_TIMEOUT(control.Rotator().RetryDelayMs(), 2000, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(control.Rotator().RetryDelayMs(), 4000, 4000);
        QVERIFY2(control.StatusText().contains("retry in 4 s"), qPrintable(control.StatusText()));
    }

    void daemonKilledAndRestarted()
    {
        Daemon first("rotctld");
        QVERIFY(first.Start());
        const quint16 port = first.Port;
        StationControl control;
        control.Configure(RotatorAt(port));
        const ControlTarget target = SydneyTarget();
        control.Update(target);
        QTRY_VERIFY_WITH_TIMEOUT(control.RotatorPositionKnown(), 5000);

        // Stop() kills the process and waits for its end, which frees the port for the second
        // daemon and closes the control's connection.
        first.Stop();
        QTRY_COMPARE_WITH_TIMEOUT(control.Rotator().CurrentState(), HamlibLink::Retrying, 5000);
        QVERIFY2(control.StatusText().contains("retry"), qPrintable(control.StatusText()));

        // The same port again: the new daemon's rotator starts at 0/0 and
        // must be sent the target afresh.
        Daemon second("rotctld", port);
        QVERIFY(second.Start());
        QList<double> p;
        QElapsedTimer clock;
        clock.start();
        // The target is fed on each pass, as the window would. At 6 degrees a second an azimuth of
        // 30 takes about 5 s; the rest of the 40 s allows for the retry waits, which may have
        // grown while the port was dead.
        while (clock.elapsed() < 40000) {
            control.Update(target);
            QTest::qWait(500);
            p = Ask(port, "p\n", 2);
            if (p.size() == 2 && std::fabs(p[0] - target.Azimuth) <= 1.0 && std::fabs(p[1] - target.Elevation) <= 1.0)
                break;
        }
        QCOMPARE(p.size(), 2);
        QCOMPARE_NEAR(p[0], target.Azimuth, 1.0);
        QCOMPARE_NEAR(p[1], target.Elevation, 1.0);
        QCOMPARE(control.Rotator().CurrentState(), HamlibLink::Ready);
        QVERIFY2(control.Rotator().Problem().isEmpty(), qPrintable(control.Rotator().Problem()));
    }

    void misbehavingDaemon_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("problem");
        // Each row pairs a fault with a piece of the text it must produce; a piece suffices
        // because the checks use contains().
        QTest::newRow("stalls") << int(StubRotator::Stall) << "no answer in 2 s";
        QTest::newRow("closes mid-line") << int(StubRotator::CloseMidLine) << "closed mid-line";
        QTest::newRow("answers garbage") << int(StubRotator::Garbage) << "garbage \"hello there\"";
        QTest::newRow("answers RPRT -1") << int(StubRotator::Refuse) << "RPRT -1";
    }

    void misbehavingDaemon()
    {
        QFETCH(int, fault);
        QFETCH(QString, problem);
        StubRotator stub(static_cast<StubRotator::Fault>(fault));
        StationControl control;
        control.Configure(RotatorAt(stub.Port()));
        control.Update(SydneyTarget());
        // The 4 s must exceed the 2 s the control waits for an answer, or the stalling row would
        // time out here first.
        QTRY_COMPARE_WITH_TIMEOUT(control.Rotator().CurrentState(), HamlibLink::Retrying, 4000);
        QVERIFY2(control.Rotator().Problem().contains(problem), qPrintable(control.Rotator().Problem()));
        QVERIFY2(control.StatusText().contains(problem), qPrintable(control.StatusText()));

        // After the first wait it connects again, and the well-behaved second
        // connection clears the fault and reads the position.
        QTRY_VERIFY_WITH_TIMEOUT(control.RotatorPositionKnown(), 6000);
        // One faulty connection and one good one: a third would mean that the well-behaved link
        // had been lost as well.
        QCOMPARE(stub.Connections, 2);
        QCOMPARE_NEAR(control.RotatorAzimuth(), 10.0, 1e-9);
        QCOMPARE_NEAR(control.RotatorElevation(), 20.0, 1e-9);
        QVERIFY2(control.Rotator().Problem().isEmpty(), qPrintable(control.Rotator().Problem()));
        QTRY_VERIFY_WITH_TIMEOUT(stub.Received.contains("P "), 3000);
    }

    void stalledDaemonPilesNothingUp()
    {
        // A daemon that never answers: while one command waits, later ones of
        // the same kind replace each other instead of queueing.
        StubRotator stub(StubRotator::Stall);
        StationControl control;
        control.Configure(RotatorAt(stub.Port()));
        ControlTarget target = SydneyTarget();
        // Fifteen passes of 100 ms take about 1.5 s, under the 2 s after which the control gives
        // up on an answer, so the first command is still waiting throughout. The 2 degrees added
        // each time make every target a new one.
        for (int i = 0; i < 15; ++i) {
            target.Azimuth += 2.0;
            control.Update(target);
            QTest::qWait(100);
        }
        // A single line arrived although 15 targets were given: nothing more goes out before the
        // first answer.
        QCOMPARE(stub.Received.count('\n'), 1);
    }

    // A radio that refuses split: with a readable transmit state the one
    // frequency follows it; without, receive alone is corrected and the
    // status says so. Neither drops the link.
    void radioWithoutSplit_data()
    {
        QTest::addColumn<bool>("pttReadable");
        QTest::addColumn<bool>("splitTaken");
        QTest::addColumn<QString>("said");
        QTest::newRow("transmit state readable")
            << true << false << "no split: transmit frequency set on each transmit";
        QTest::newRow("nothing to read") << false << false
                                         << "refuses split and its transmit state: transmit not corrected";
        // Split switched on, but no transmit frequency of its own.
        QTest::newRow("split without its frequency")
            << true << true << "no split: transmit frequency set on each transmit";
    }

    void radioWithoutSplit()
    {
        QFETCH(bool, pttReadable);
        QFETCH(bool, splitTaken);
        QFETCH(QString, said);
        NoSplitRadio radio(pttReadable, splitTaken);
        StationControl control;
        ControlSettings s;
        s.RadioEnabled = true;
        s.RadioPort = radio.Daemon.Port();
        s.DopplerMode = DopplerCorrection::Moon;
        control.Configure(s);
        SourceEntry home = daemons::MoonAt(2024, 1, 25, 17, 52.5, 13.4, FrequencyMHz);
        home.Doppler = 1000.0;
        const ControlTarget target = TargetFromSources(home, home, true, false, FrequencyMHz, false);
        const long long rx = 1296000500, tx = 1295999500;
        QElapsedTimer clock;
        clock.start();
        while (radio.Hz != rx && clock.elapsed() < 5000) {
            control.Update(target);
            QTest::qWait(200);
        }
        QCOMPARE(radio.Hz, rx);
        QVERIFY2(control.StatusText().contains(said), qPrintable(control.StatusText()));
        QCOMPARE(radio.Daemon.Connections, 1);
        QCOMPARE(control.Radio().CurrentState(), HamlibLink::Ready);
        // Transmit: with the state readable the frequency follows it at once.
        radio.Transmitting = true;
        QTest::qWait(1200);
        control.Update(target);
        QTest::qWait(300);
        QCOMPARE(radio.Hz, pttReadable ? tx : rx);
        radio.Transmitting = false;
        QTest::qWait(1200);
        control.Update(target);
        QTRY_COMPARE_WITH_TIMEOUT(radio.Hz, rx, 2000);
        // The own-tuning offset is not learnt from the transmit frequency.
        QCOMPARE(control.TuningOffsetHz(), 0.0);
        QCOMPARE(radio.Daemon.Connections, 1);
    }

    // A rotator that refuses a position (beyond its own limits: a range set
    // wider than the rotator's) says so in the status; the link stays up and
    // the position is not sent again every second.
    void refusedPositionIsSaidNotRetried()
    {
        ScriptedDaemon stub([](const QByteArray& line) -> QByteArray {
            return line == "p" ? "10.00\n20.00\n" : line.startsWith("P ") ? "RPRT -1\n" : "RPRT 0\n";
        });
        StationControl control;
        control.Configure(RotatorAt(stub.Port()));
        ControlTarget target = SydneyTarget();
        target.Azimuth = 100.0;
        target.Elevation = 20.0;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 4000) {
            control.Update(target);
            QTest::qWait(250);
        }
        QCOMPARE(stub.Connections, 1);
        QCOMPARE(control.Rotator().CurrentState(), HamlibLink::Ready);
        QCOMPARE(int(std::count_if(stub.Received.begin(), stub.Received.end(),
                                   [](const QByteArray& l) { return l.startsWith("P "); })),
                 1);
        QVERIFY2(control.StatusText().contains("the rotator refused P 100.00 20.00 (RPRT -1)"),
                 qPrintable(control.StatusText()));
        // The source moves on by a step: it is tried again, once.
        target.Azimuth = 102.0;
        control.Update(target);
        QTRY_COMPARE_WITH_TIMEOUT(stub.Last("P "), QByteArray("P 102.00 20.00"), 3000);
    }

    // Every reply sent twice: read as one, the link stays up and the set
    // command queued behind a read is answered and not lost.
    void doubledRepliesReadAsOne()
    {
        ScriptedDaemon stub([](const QByteArray& line) -> QByteArray {
            const QByteArray once = line == "p" ? "10.00\n20.00\n" : "RPRT 0\n";
            return once + once;
        });
        StationControl control;
        control.Configure(RotatorAt(stub.Port()));
        const ControlTarget target = SydneyTarget();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            control.Update(target);
            QTest::qWait(250);
        }
        QCOMPARE(stub.Connections, 1);
        QCOMPARE(control.Rotator().CurrentState(), HamlibLink::Ready);
        QVERIFY2(control.Rotator().Problem().isEmpty(), qPrintable(control.Rotator().Problem()));
        QVERIFY(control.RotatorPositionKnown());
        QCOMPARE_NEAR(control.RotatorAzimuth(), 10.0, 1e-9);
        QVERIFY2(!stub.Last("P ").isEmpty(), "the set command was lost");
        QVERIFY2(control.StatusText().contains("tracking"), qPrintable(control.StatusText()));
    }

    // Numbers no device has: the status says they are out of range instead
    // of printing them.
    void absurdReadingsShownOutOfRange()
    {
        ScriptedDaemon rotator(
            [](const QByteArray& line) -> QByteArray { return line == "p" ? "1e308\n0\n" : "RPRT 0\n"; });
        ScriptedDaemon radio([](const QByteArray& line) -> QByteArray {
            return line == "f" ? "9.3e18\n" : line == "i" ? "-4e20\n" : "RPRT 0\n";
        });
        StationControl control;
        ControlSettings s = RotatorAt(rotator.Port());
        s.RadioEnabled = true;
        s.RadioPort = radio.Port();
        s.DopplerMode = DopplerCorrection::Echo;
        control.Configure(s);
        control.Update(SydneyTarget());
        QTRY_VERIFY_WITH_TIMEOUT(control.RotatorPositionKnown() && control.RadioFrequencyKnown(), 5000);
        const QString status = control.StatusText();
        QVERIFY2(status.contains("Rotator position out of range") && status.contains("Radio (out of range) MHz"),
                 qPrintable(status));
        QVERIFY2(status.size() < 400, qPrintable(status));
        QCOMPARE(control.RadioFrequencyHz(), -1LL);
        // The nonsense is never taken for the operator's tuning.
        QCOMPARE(control.TuningOffsetHz(), 0.0);
    }

    // A host or port that cannot be right is refused with a message; nothing
    // connects anywhere else in its place.
    void invalidAddressRefused_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("said");
        QTest::newRow("host with a space") << "my host" << 4533 << "rotator host \"my host\" is not a host name";
        QTest::newRow("port 0") << "127.0.0.1" << 0 << "rotator port is not a port number";
    }

    void invalidAddressRefused()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, said);
        StationControl control;
        ControlSettings s = RotatorAt(0);
        s.RotatorHost = host;
        s.RotatorPort = port;
        control.Configure(s);
        control.Update(SydneyTarget());
        QCOMPARE(control.Rotator().CurrentState(), HamlibLink::Off);
        QVERIFY2(control.StatusText().contains("Rotator not started: the " + said), qPrintable(control.StatusText()));
    }
};

HALVORIN_TEST_MAIN(TestControlFaults)
#include "test_control_faults.moc"
