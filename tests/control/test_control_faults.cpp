// SPDX-License-Identifier: GPL-3.0-or-later
// The station control when the daemon is absent, dies, or misbehaves: it says
// what went wrong, never waits on the network, and recovers by itself.

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <cmath>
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
            // Kept with its newline, so counting newlines in Received counts the commands that
            // came in.
            const QByteArray line = socket->readLine();
            Received += line;
            const bool get = line.startsWith("p");
            if (!first) {
                socket->write(get ? "10.00\n20.00\n" : "RPRT 0\n");
                continue;
            }
            switch (What) {
            // The command is recorded but nothing is written and the socket stays open, so only a
            // time limit on the control's side can end the wait.
            case Stall:
                break;
            case CloseMidLine:
                // Four bytes with no newline. flush() pushes them towards the peer before the
                // close begins, and the return leaves any further lines on this connection
                // unanswered.
                socket->write("10.0");
                socket->flush();
                socket->disconnectFromHost();
                return;
            case Garbage:
                socket->write("hello there\n");
                break;
            case Refuse:
                // Sent whatever the command was, so a position request gets an error report where
                // two numbers belong.
                socket->write("RPRT -1\n");
                break;
            }
        }
    }

    Fault What;
    QTcpServer Server;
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
        s.DopplerMode = 1;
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
};

HALVORIN_TEST_MAIN(TestControlFaults)
#include "test_control_faults.moc"
