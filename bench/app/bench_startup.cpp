// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up time to panels with figures: the wall time from starting the
// program's process to the moment the window is on the screen and the first
// main-loop step has written the home station's azimuth, with a home station
// in a scratch settings file. Run without arguments it starts itself that
// way a number of times and prints the median; with "--once" it is the
// program: the same construction as main(), ending as soon as the figures
// are there. Needs an X server (run under xvfb-run) and the source folder
// as the working directory for the pictures.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "app/mainwindow.h"
#include "bench/bench_support.h"
#include "model/model.h"
#include "platform/heap.h"
#include "tests/form_child.h"

extern char** environ;

namespace {

int Once(int argc, char** argv)
{
    KeepLargeBlocksMapped();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    Model state;
    auto* window = new MainWindow(state, nullptr);
    window->show();
    const QAbstractButton* azimuth = testsupport::FormChild<QAbstractButton>(*window, "HomeAzimuth");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [window, azimuth] {
        if (azimuth->text().trimmed().isEmpty() || !window->windowHandle() || !window->windowHandle()->isExposed())
            return;
        // The frame with the figures is painted and on its way to the server.
        QCoreApplication::processEvents();
        std::fflush(stdout);
        _exit(0);
    });
    poll.start(1);
    return app.exec();
}

void WriteSettings(const QString& home)
{
    const QString folder = home + "/AppData/Roaming/Halvorin";
    QDir().mkpath(folder);
    QFile file(folder + "/Halvorin.ini");
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write("[HOME_DATA]\nCallsign=DL0ABC\nGrid=JO62qm\nLocation=Berlin\nTrackingSource=0\n"
                   "Latitude=52.52\nLongitude=13.4\nFrequency=1296.0\n");
}

// Wall milliseconds of one start of this program with "--once"; negative
// when it could not be started or failed.
double StartOnce(const char* self)
{
    char once[] = "--once";
    char* args[] = {const_cast<char*>(self), once, nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0)
        return Once(argc, argv);

    QTemporaryDir home;
    WriteSettings(home.path());
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("QT_LOGGING_RULES", "*.debug=false", 1);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return 1;
    self[n] = '\0';

    bool failed = false;
    const double ms = bench::MedianMs(11, [&] { failed = StartOnce(self) < 0 || failed; });
    if (failed) {
        std::fprintf(stderr, "bench_startup: the program did not start; run under xvfb-run -a\n");
        return 1;
    }
    bench::Print("startup_to_panels", ms);
    return 0;
}
