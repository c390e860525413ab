// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hamlib's dummy daemons for the control tests: each started on a free
// loopback port and stopped by its destructor, and read back over a socket of
// the test's own, blocking, as a person at a terminal would with rotctl.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <cstring>
#include <unistd.h>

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

// Sends a command to a daemon on a connection of its own and reads `lines`
// answer lines; empty when the daemon does not answer in time. Hamlib's
// daemons now and then reset a connection they have just accepted (seen
// about once in 200 connections, with or without other clients): a reset
// before the answer is tried again on a new connection, a silence is not.
inline QList<QByteArray> Exchange(quint16 port, const QByteArray& command, int lines, int timeoutMs = 3000)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(timeoutMs))
            return {};
        socket.write(command);
        QList<QByteArray> answer;
        while (answer.size() < lines) {
            const QByteArray line = ReadLine(socket, timeoutMs);
            if (line.isEmpty())
                break;
            answer << line;
        }
        if (answer.size() == lines)
            return answer;
        if (socket.state() == QAbstractSocket::ConnectedState)
            return {};
    }
    return {};
}

// The same with the answer lines read as numbers; empty when one is not.
inline QList<double> Ask(quint16 port, const QByteArray& command, int lines)
{
    QList<double> values;
    for (const QByteArray& line : Exchange(port, command, lines)) {
        bool ok = false;
        const double v = line.toDouble(&ok);
        if (!ok)
            return {};
        values << v;
    }
    return values;
}

// Whether process pid holds the socket listening on 127.0.0.1:port: the
// listener's inode from /proc/net/tcp, found among the process's open files.
inline bool ListensOn(qint64 pid, quint16 port)
{
    QFile table("/proc/net/tcp");
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    QByteArray inode;
    table.readLine();  // the heading
    while (!table.atEnd()) {
        const QList<QByteArray> f = table.readLine().simplified().split(' ');
        if (f.size() > 9 && f[1] == local && f[3] == "0A")  // 0A: LISTEN
            inode = f[9];
    }
    if (inode.isEmpty())
        return false;
    const QByteArray wanted = "socket:[" + inode + "]";
    const QString fds = QString("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64];
        const ssize_t n = ::readlink(QFile::encodeName(fds + "/" + fd).constData(), target, sizeof target);
        if (n > 0 && QByteArray(target, int(n)) == wanted)
            return true;
    }
    return false;
}

class Daemon {
public:
    // program: "rotctld" or "rigctld", run with the dummy model (-m 1).
    Daemon(const char* program, quint16 port = 0)
        : Program(program),
          Port(port ? port : FreePort()),
          PortChosen(port == 0)
    { }
    ~Daemon() { Stop(); }

    // Starts the daemon and waits until it listens. Tests run side by side:
    // a port found free can be taken by another test's daemon before this
    // one binds it, and then a probe that connects proves nothing, and this
    // daemon exits at once. So the listener must be this process's own; a
    // port of our choosing is chosen again when it was taken.
    bool Start()
    {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(Program));
        if (path.isEmpty()) {
            qWarning("%s is not installed (Debian package libhamlib-utils)", Program);
            return false;
        }
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (attempt > 0 && !PortChosen)
                break;
            if (attempt > 0)
                Port = FreePort();
            Process.setProgram(path);
            Process.setArguments({"-m", "1", "-T", "127.0.0.1", "-t", QString::number(Port)});
            Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            Process.start();
            if (!Process.waitForStarted(5000))
                return false;
            for (int i = 0; i < 200 && Process.state() == QProcess::Running; ++i) {
                if (ListensOn(Process.processId(), Port))
                    return true;
                QTest::qWait(25);
            }
            Stop();
            qWarning("%s did not listen on port %u (taken?)", Program, unsigned(Port));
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
    bool PortChosen;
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
