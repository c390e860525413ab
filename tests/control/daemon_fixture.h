// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hamlib's dummy daemons for the control tests: each started on a free
// loopback port and stopped by its destructor, and read back over a socket of
// the test's own, blocking, as a person at a terminal would with rotctl.

#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <cstring>

#include "astro/sources.h"

namespace daemons {

// A loopback port nothing listens on at this moment, never the same one
// twice in a process (the system may hand a just-closed port out again).
inline quint16 FreePort()
{
    static QList<quint16> given;
    for (int attempt = 0; attempt < 50; ++attempt) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return 0;
        const quint16 port = probe.serverPort();
        probe.close();
        if (!given.contains(port)) {
            given << port;
            return port;
        }
    }
    return 0;
}

// One line of a blocking exchange, newline removed; empty on timeout.
inline QByteArray ReadLine(QTcpSocket& socket, int timeoutMs = 3000)
{
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(timeoutMs))
            return QByteArray();
    return socket.readLine().trimmed();
}

// Sends a command to a daemon and reads `lines` answer lines as numbers;
// empty when the daemon does not answer or an answer is not a number.
inline QList<double> Ask(quint16 port, const QByteArray& command, int lines)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(3000))
        return {};
    socket.write(command);
    QList<double> values;
    for (int i = 0; i < lines; ++i) {
        bool ok = false;
        const double v = ReadLine(socket).toDouble(&ok);
        if (!ok)
            return {};
        values << v;
    }
    return values;
}

class Daemon {
public:
    // program: "rotctld" or "rigctld", run with the dummy model (-m 1).
    Daemon(const char* program, quint16 port = 0)
        : Program(program),
          Port(port ? port : FreePort())
    { }
    ~Daemon() { Stop(); }

    // Starts the daemon and waits until it accepts connections.
    bool Start()
    {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(Program));
        if (path.isEmpty()) {
            qWarning("%s is not installed (Debian package libhamlib-utils)", Program);
            return false;
        }
        Process.setProgram(path);
        Process.setArguments({"-m", "1", "-T", "127.0.0.1", "-t", QString::number(Port)});
        Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Process.start();
        if (!Process.waitForStarted(5000))
            return false;
        for (int i = 0; i < 100; ++i) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, Port);
            if (probe.waitForConnected(200))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    void Stop()
    {
        if (Process.state() == QProcess::NotRunning)
            return;
        Process.kill();
        Process.waitForFinished(5000);
    }

    const char* Program;
    quint16 Port;
    QProcess Process;
};

// A SourceEntry computed for the Moon at a fixed UTC moment.
inline SourceEntry MoonAt(int year, int month, int day, int hour, double latitude, double longitude,
                          double frequencyMHz)
{
    struct tm utc;
    std::memset(&utc, 0, sizeof utc);
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    SourceEntry entry;
    std::memset(&entry, 0, sizeof entry);
    ComputeSource(SourceId::Moon, CalcPosition | CalcDistance, &utc, latitude, longitude, frequencyMHz, &entry);
    return entry;
}

}  // namespace daemons
