// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the tests: a scratch home folder (so no test touches the user's
// settings), the C numeric locale, and a near-comparison that prints
// expected, got and the difference.

#include <clocale>
#include <cmath>

#include <QByteArray>
#include <QTemporaryDir>
#include <QTest>

namespace testsupport {

// Points HOME at a fresh folder for the whole test process; returns its path.
inline QString ScratchHome()
{
    static QTemporaryDir dir;
    static bool set = false;
    if (!set) {
        qputenv("HOME", dir.path().toLocal8Bit());
        set = true;
    }
    return dir.path();
}

}  // namespace testsupport

// QCOMPARE for doubles with a tolerance in the unit of the value.
#define QCOMPARE_NEAR(actual, expected, tolerance)                                                                     \
    do {                                                                                                               \
        const double a_ = (actual), e_ = (expected), t_ = (tolerance);                                                 \
        if (!(std::fabs(a_ - e_) <= t_)) {                                                                             \
            QFAIL(qPrintable(QString("%1: expected %2, got %3, difference %4 (tolerance %5)")                          \
                                 .arg(#actual)                                                                         \
                                 .arg(e_, 0, 'g', 12)                                                                  \
                                 .arg(a_, 0, 'g', 12)                                                                  \
                                 .arg(a_ - e_, 0, 'g', 6)                                                              \
                                 .arg(t_, 0, 'g', 6)));                                                                \
        }                                                                                                              \
    } while (0)

// QTEST_MAIN with a scratch HOME set before the application object exists
// and printf's decimal point kept whatever the user's locale.
#define HALVORIN_TEST_MAIN(TestClass)                                                                                  \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        testsupport::ScratchHome();                                                                                    \
        QApplication app(argc, argv);                                                                                  \
        std::setlocale(LC_NUMERIC, "C");                                                                               \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestClass tc;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
