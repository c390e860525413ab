// SPDX-License-Identifier: GPL-3.0-or-later
// Station control at its edges, seen in the traffic a daemon of the test's
// own records and in the status line: the retry wait after a good answer,
// the settle delay after the shown time becomes real again, new settings
// sent at once, the units the status prints, and a line that follows a
// reply.

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>
#include <memory>

#include "control/control_target.h"
#include "control/station_control.h"
#include "tests/test_support.h"

namespace {

// A daemon that writes answer(line, connection) for each line it reads (an
// empty answer closes the connection) and keeps every line with the time it
// came, in milliseconds since the daemon started.
class RecordingDaemon : public QObject {
public:
    using Answer = std::function<QByteArray(const QByteArray& line, int connection)>;

    explicit RecordingDaemon(Answer answer)
        : Reply(std::move(answer))
    {
        Clock.start();
        Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = Server.nextPendingConnection()) {
                const int connection = ++Connections;
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, connection] {
                    while (socket->canReadLine()) {
                        const QByteArray line = socket->readLine().trimmed();
                        Lines << Line{Clock.elapsed(), line};
                        const QByteArray answer = Reply(line, connection);
                        if (answer.isEmpty()) {
                            socket->disconnectFromHost();
                            return;
                        }
                        socket->write(answer);
                    }
                });
            }
        });
    }

    struct Line {
        qint64 AtMs;
        QByteArray Text;
    };

    quint16 Port() const { return Server.serverPort(); }
    qint64 Now() const { return Clock.elapsed(); }
    // The lines starting with `command` that came at or after atMs.
    QList<Line> Since(qint64 atMs, const char* command) const
    {
        QList<Line> out;
        for (const Line& l : Lines)
            if (l.AtMs >= atMs && l.Text.startsWith(command))
                out << l;
        return out;
    }

    int Connections = 0;
    QList<Line> Lines;

private:
    Answer Reply;
    QElapsedTimer Clock;
    QTcpServer Server;
};

// A rotator standing at 10/20 that takes every set command.
QByteArray RotatorAnswer(const QByteArray& line)
{
    return line == "p" ? "10.00\n20.00\n" : "RPRT 0\n";
}

ControlSettings Rotator(quint16 port)
{
    ControlSettings s;
    s.RotatorEnabled = true;
    s.RotatorPort = port;
    s.Tracking = true;
    return s;
}

ControlSettings Radio(quint16 port, DopplerCorrection mode = DopplerCorrection::Echo)
{
    ControlSettings s;
    s.RadioEnabled = true;
    s.RadioPort = port;
    s.DopplerMode = mode;
    return s;
}

// The Moon well up, south-east, with a 1 kHz echo Doppler at 1296 MHz.
ControlTarget MoonUp(bool simulated = false)
{
    ControlTarget t;
    t.Simulated = simulated;
    t.PointingValid = true;
    t.Azimuth = 150.0;
    t.Elevation = 45.0;
    t.EchoValid = true;
    t.EchoDopplerHz = 1000.0;
    t.FrequencyMHz = 1296.0;
    return t;
}

}  // namespace

class TestControlEdges : public QObject {
    Q_OBJECT

private slots:
    // Connections that fail before a good answer: after it the next fault
    // waits the first step of the backoff again, 1 s, and the status says so.
    void goodAnswerResetsTheBackoff_data()
    {
        QTest::addColumn<int>("failing");
        QTest::newRow("one failed connection") << 1;
        QTest::newRow("two failed connections") << 2;
    }
    void goodAnswerResetsTheBackoff()
    {
        QFETCH(int, failing);
        // The good connection answers its first command, then drops.
        int answered = 0;
        RecordingDaemon daemon([failing, &answered](const QByteArray& line, int connection) -> QByteArray {
            if (connection == failing + 1 && answered++ == 0)
                return RotatorAnswer(line);
            return QByteArray();
        });
        StationControl control;
        control.Configure(Rotator(daemon.Port()));
        QTRY_VERIFY_WITH_TIMEOUT(daemon.Connections > failing, 8000);
        QTRY_COMPARE_WITH_TIMEOUT(control.Rotator().CurrentState(), HamlibLink::Retrying, 3000);
        QCOMPARE(control.Rotator().RetryDelayMs(), 1000);
        QVERIFY2(control.StatusText().contains("retry in 1 s"), qPrintable(control.StatusText()));
    }

    // Commands wait SettleMs after the figures became real and confirmed,
    // then go without another update.
    void settleBeforeSending_data()
    {
        QTest::addColumn<int>("blocked");  // 0 simulated time, 1 unconfirmed edits, 2 Resettle()
        QTest::newRow("simulated time ends") << 0;
        QTest::newRow("edits confirmed") << 1;
        QTest::newRow("resettled") << 2;
    }
    void settleBeforeSending()
    {
        QFETCH(int, blocked);
        RecordingDaemon daemon([](const QByteArray& line, int) { return RotatorAnswer(line); });
        StationControl control;
        control.Configure(Rotator(daemon.Port()));
        ControlTarget held = MoonUp(blocked == 0);
        held.Held = blocked == 1;
        control.Update(blocked == 2 ? MoonUp() : held);
        QTRY_VERIFY_WITH_TIMEOUT(control.RotatorPositionKnown(), 3000);
        QTest::qWait(200);
        QCOMPARE(daemon.Since(0, "P").size(), blocked == 2 ? 1 : 0);
        if (blocked == 2) {
            // Sent, acknowledged; the settle starts afresh with a new target.
            control.Resettle();
        }
        const qint64 real = daemon.Now();
        ControlTarget t = MoonUp();
        t.Azimuth = 160.0;
        control.Update(t);
        QTRY_VERIFY_WITH_TIMEOUT(!daemon.Since(real, "P").isEmpty(), StationControl::SettleMs + 1500);
        const qint64 waited = daemon.Since(real, "P").first().AtMs - real;
        QVERIFY2(waited >= StationControl::SettleMs - 20,
                 qPrintable(QString("sent after %1 ms, expected %2 ms").arg(waited).arg(StationControl::SettleMs)));
        QCOMPARE(daemon.Since(real, "P").first().Text, QByteArray("P 160.00 45.00"));
    }

    // New limits reach the rotator at once, however small the change.
    void newLimitsSentAtOnce_data()
    {
        QTest::addColumn<double>("maxElevation");
        QTest::addColumn<double>("step");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("highest elevation lowered a little") << 44.5 << 1.0 << QByteArray("P 150.00 44.50");
        QTest::newRow("with a coarse step") << 42.0 << 5.0 << QByteArray("P 150.00 42.00");
    }
    void newLimitsSentAtOnce()
    {
        QFETCH(double, maxElevation);
        QFETCH(double, step);
        QFETCH(QByteArray, sent);
        RecordingDaemon daemon([](const QByteArray& line, int) { return RotatorAnswer(line); });
        StationControl control;
        ControlSettings s = Rotator(daemon.Port());
        s.RotatorStep = step;
        s.ParkElevation = 10.0;  // within every limit of the rows
        control.Configure(s);
        control.Update(MoonUp());
        QTRY_COMPARE_WITH_TIMEOUT(daemon.Since(0, "P").size(), 1, 3000);
        QCOMPARE(daemon.Since(0, "P").first().Text, QByteArray("P 150.00 45.00"));
        QTest::qWait(100);
        s.RotatorMaxElevation = maxElevation;
        const qint64 changed = daemon.Now();
        control.Configure(s);
        QTRY_VERIFY_WITH_TIMEOUT(!daemon.Since(changed, "P").isEmpty(), 2500);
        QCOMPARE(daemon.Since(changed, "P").first().Text, sent);
    }

    // A new Doppler step sends the corrected frequency afresh.
    void newDopplerStepSentAtOnce()
    {
        long long hz = 1296000000;
        RecordingDaemon daemon([&hz](const QByteArray& line, int) -> QByteArray {
            if (line.startsWith("F ")) {
                hz = line.mid(2).toLongLong();
                return "RPRT 0\n";
            }
            if (line == "f")
                return QByteArray::number(hz) + "\n";
            return line == "i" ? "1296000000\n" : "RPRT 0\n";
        });
        StationControl control;
        ControlSettings s = Radio(daemon.Port());
        control.Configure(s);
        control.Update(MoonUp());
        QTRY_COMPARE_WITH_TIMEOUT(hz, 1296001000LL, 3000);
        QTest::qWait(StationControl::CommandIntervalMs + 100);
        s.DopplerStep = 500.0;
        const qint64 changed = daemon.Now();
        control.Configure(s);
        control.Update(MoonUp());
        QTRY_VERIFY_WITH_TIMEOUT(!daemon.Since(changed, "F").isEmpty(), 2500);
        QCOMPARE(daemon.Since(changed, "F").first().Text, QByteArray("F 1296001000"));
    }

    // The figures the daemons report, in the units the status names.
    void statusUnits_data()
    {
        QTest::addColumn<QByteArray>("position");
        QTest::addColumn<QByteArray>("frequency");
        QTest::addColumn<QString>("rotator");
        QTest::addColumn<QString>("radio");
        QTest::newRow("23 cm") << QByteArray("123.40\n56.70\n") << QByteArray("1296000500\n")
                               << "Rotator az 123.4 el 56.7"
                               << "Radio 1296.000500 MHz";
        QTest::newRow("2 m, low") << QByteArray("3.00\n0.50\n") << QByteArray("144049999\n") << "Rotator az 3.0 el 0.5"
                                  << "Radio 144.049999 MHz";
    }
    void statusUnits()
    {
        QFETCH(QByteArray, position);
        QFETCH(QByteArray, frequency);
        QFETCH(QString, rotator);
        QFETCH(QString, radio);
        RecordingDaemon rot(
            [position](const QByteArray& line, int) -> QByteArray { return line == "p" ? position : "RPRT 0\n"; });
        RecordingDaemon rig(
            [frequency](const QByteArray& line, int) -> QByteArray { return line == "f" ? frequency : "RPRT 0\n"; });
        StationControl control;
        ControlSettings s = Radio(rig.Port(), DopplerCorrection::None);
        s.RotatorEnabled = true;
        s.RotatorPort = rot.Port();
        control.Configure(s);
        QTRY_VERIFY_WITH_TIMEOUT(control.RotatorPositionKnown() && control.RadioFrequencyKnown(), 3000);
        QVERIFY2(control.StatusText().contains(rotator), qPrintable(control.StatusText()));
        QVERIFY2(control.StatusText().contains(radio), qPrintable(control.StatusText()));
    }

    // Lines after a reply: the reply said again is read as one (even when the
    // next command is already waiting to go); any other line means the
    // daemon is out of step, and the link starts afresh, saying why.
    void lineAfterAReply_data()
    {
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("kept");
        QTest::newRow("the reply again") << QByteArray("RPRT 0\n") << true;
        QTest::newRow("a stray line") << QByteArray("hello\n") << false;
        QTest::newRow("another status") << QByteArray("RPRT -1\n") << false;
    }
    void lineAfterAReply()
    {
        QFETCH(QByteArray, after);
        QFETCH(bool, kept);
        long long hz = 1296000000;
        // After F the control reads the frequency back at once: the extra
        // line comes just when the read is due.
        RecordingDaemon daemon([&hz, after](const QByteArray& line, int connection) -> QByteArray {
            if (line.startsWith("F ")) {
                hz = line.mid(2).toLongLong();
                return connection == 1 ? "RPRT 0\n" + after : QByteArray("RPRT 0\n");
            }
            if (line == "f")
                return QByteArray::number(hz) + "\n";
            return line == "i" ? "1296000000\n" : "RPRT 0\n";
        });
        StationControl control;
        control.Configure(Radio(daemon.Port()));
        control.Update(MoonUp());
        QTRY_VERIFY_WITH_TIMEOUT(!daemon.Since(0, "F").isEmpty(), 3000);
        if (kept) {
            QTRY_COMPARE_WITH_TIMEOUT(control.RadioFrequencyHz(), 1296001000LL, 3000);
            QTest::qWait(300);
            QCOMPARE(daemon.Connections, 1);
            QCOMPARE(control.Radio().CurrentState(), HamlibLink::Ready);
            QVERIFY2(control.Radio().Problem().isEmpty(), qPrintable(control.Radio().Problem()));
        } else {
            const QString said = "garbage \"" + QString::fromLatin1(after.trimmed()) + '"';
            QTRY_VERIFY_WITH_TIMEOUT(control.StatusText().contains(said), 3000);
            QTRY_COMPARE_WITH_TIMEOUT(daemon.Connections, 2, 3000);
            QTRY_COMPARE_WITH_TIMEOUT(control.RadioFrequencyHz(), 1296001000LL, 3000);
        }
    }
};

HALVORIN_TEST_MAIN(TestControlEdges)
#include "test_control_edges.moc"
