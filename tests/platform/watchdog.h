// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A hang must fail a test, not stall the suite until CTest's timeout: while a
// Watchdog lives, the process ends with a message and exit status 1 once its
// seconds have passed. Used around anything that could block for good (a
// named pipe opened for reading waits for a writer that never comes).

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace testsupport {

class Watchdog {
public:
    explicit Watchdog(unsigned seconds, const char* what)
    {
        What() = what;
        std::signal(SIGALRM, &Watchdog::Bark);
        alarm(seconds);
    }
    ~Watchdog() { alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    static const char*& What()
    {
        static const char* what = "";
        return what;
    }
    static void Bark(int)
    {
        static const char head[] = "FAIL! watchdog: still waiting on ";
        (void)!write(2, head, sizeof head - 1);
        (void)!write(2, What(), std::strlen(What()));
        (void)!write(2, "\n", 1);
        _exit(1);
    }
};

}  // namespace testsupport
