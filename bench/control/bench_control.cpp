// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop's tick with the station control running against Hamlib's
// dummy daemons, against the same tick with the control off: the control
// lives beside the loop, so the two should cost the same. Each tick is
// followed by one pass of the event loop, where the control's socket work
// runs; every hundredth tick hands the control its target, as the window's
// once-a-second timer does (that timer runs too, in both runs alike).
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <clocale>
#include <cstdio>

#include "app/mainwindow.h"
#include "bench/bench_support.h"
#include "control/station_control.h"
#include "model/model.h"

namespace {

// Two different free loopback ports: both probes stay open until both are known.
void FreePorts(quint16* a, quint16* b)
{
    QTcpServer first, second;
    first.listen(QHostAddress::LocalHost, 0);
    second.listen(QHostAddress::LocalHost, 0);
    *a = first.serverPort();
    *b = second.serverPort();
}

bool StartDaemon(QProcess& process, const char* program, quint16 port)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
    if (path.isEmpty())
        return false;
    process.start(path, {"-m", "1", "-T", "127.0.0.1", "-t", QString::number(port)});
    if (!process.waitForStarted(5000))
        return false;
    for (int i = 0; i < 100; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        if (probe.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    return false;
}

constexpr int Ticks = 1000;

double TicksMs(MainWindow& w, bool feedControl)
{
    return bench::MedianMs(100,
                           [&] {
                               for (int i = 0; i < Ticks; ++i) {
                                   // The clock's wake-up: a second's step once a second, else nothing.
                                   w.TimeClock().Wake();
                                   if (feedControl && i % 100 == 0)
                                       w.ControlUpdate();
                                   QCoreApplication::processEvents();
                               }
                           })
        / Ticks;
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    QProcess rotctld, rigctld;
    quint16 rotatorPort = 0, radioPort = 0;
    FreePorts(&rotatorPort, &radioPort);
    if (!StartDaemon(rotctld, "rotctld", rotatorPort) || !StartDaemon(rigctld, "rigctld", radioPort)) {
        std::fprintf(stderr, "rotctld and rigctld (libhamlib-utils) must be installed\n");
        return 1;
    }

    Model state;
    MainWindow w(state);
    w.TimeClock().Stop();
    w.TimerEvent();
    // Berlin, so the Moon's figures are those of a real station.
    CopyField(state.HomeData.Grid, GridBytes, "JO62qm");
    state.HomeData.Latitude = 52.52;
    state.HomeData.Longitude = 13.40;
    w.UpdateDisplay();
    StationControl& control = *w.Controller();

    // The baseline: the same ticks and event-loop passes with the control off.
    const double idle = TicksMs(w, false);

    ControlSettings s;
    s.RotatorEnabled = true;
    s.RotatorPort = rotatorPort;
    s.RadioEnabled = true;
    s.RadioPort = radioPort;
    s.DopplerMode = DopplerCorrection::Echo;
    s.Tracking = true;
    control.Configure(s);
    QElapsedTimer wait;
    wait.start();
    while (
        (control.Rotator().CurrentState() != HamlibLink::Ready || control.Radio().CurrentState() != HamlibLink::Ready)
        && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (control.Rotator().CurrentState() != HamlibLink::Ready)
        std::fprintf(stderr, "the control did not connect: %s\n", qPrintable(control.StatusText()));

    const double withControl = TicksMs(w, true);
    std::printf("tick_with_control median_ms=%.6f baseline_ms=%.6f ratio=%.2f\n", withControl, idle,
                idle / withControl);
    bench::Print("control_update", bench::MedianMs(200, [&] { w.ControlUpdate(); }));
    std::fflush(stdout);

    control.Configure(ControlSettings());
    rotctld.kill();
    rigctld.kill();
    rotctld.waitForFinished(3000);
    rigctld.waitForFinished(3000);
    return 0;
}
