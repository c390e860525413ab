// SPDX-License-Identifier: GPL-3.0-or-later
// A system clock far outside any real use and a hand-edited position off the
// globe: the clock reads inside years 1-9999, the date line and the time
// dialog show a real date, and the position reads as missing. The clock is
// replaced for this process by defining the C library's time() here; expected
// instants and weekdays were worked with a calendar outside this program.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <limits>
#include <memory>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>

#include "app/main_loop.h"
#include "app/mainwindow.h"
#include "dialogs/timeconfigdialog.h"
#include "model/records.h"
#include "platform/time64.h"
#include "tests/app/window_fixture.h"
#include "tests/form_child.h"
#include "tests/test_support.h"
#include "tests/window_with_state.h"
#include "ui_timeconfigdialog.h"

namespace {

// Read by the time() defined below on whatever thread calls it, hence atomic. While this is false,
// FakedSeconds is ignored.
std::atomic<bool> ClockFaked{false};
std::atomic<std::int64_t> FakedSeconds{0};

// Sets the system clock as the program sees it, for one scope.
class FakeClock {
public:
    // The seconds are stored before the flag, so a call to time() that sees the flag set also sees
    // the new value.
    explicit FakeClock(std::int64_t seconds)
    {
        FakedSeconds = seconds;
        ClockFaked = true;
    }
    // Clears the flag instead of restoring an earlier state, so these objects must not be nested:
    // the end of the inner one would bring back the real clock for the outer one too.
    ~FakeClock() { ClockFaked = false; }
};

constexpr std::int64_t FirstSecondOfYear1 = -62135596800;  // 0001-01-01 00:00:00
constexpr std::int64_t LastSecondOfYear9999 = 253402300799;  // 9999-12-31 23:59:59
constexpr std::int64_t Year100000 = 3093527980800;  // 100000-01-01 00:00:00
constexpr std::int64_t Dec18Of2026Noon = 1797595200;  // 2026-12-18 12:00:00
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();

}  // namespace

// C linkage gives this the library function's name, so calls to time() linked against this program
// come here. It therefore serves Qt and the test code as well as the code under test, and must
// return the true time whenever no FakeClock is alive.
extern "C" time_t time(time_t* timer) noexcept
{
    time_t now;
    if (ClockFaked) {
        now = static_cast<time_t>(FakedSeconds.load());
    } else {
        struct timespec ts;
        // The real time comes from clock_gettime because calling time() here would call this
        // function again.
        clock_gettime(CLOCK_REALTIME, &ts);
        now = ts.tv_sec;
    }
    // time() may be called with a null pointer when only the return value is wanted.
    if (timer)
        *timer = now;
    return now;
}

class TestAbsurdInputs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void ClockReadsInsideYears1To9999_data();
    void ClockReadsInsideYears1To9999();
    void DateLineShowsTheHeldClock_data();
    void DateLineShowsTheHeldClock();
    void TimeDialogOpensOnTheHeldClock();
    void PositionOffTheGlobeReadsAsMissing_data();
    void PositionOffTheGlobeReadsAsMissing();

private:
    // One window serves all the tests, so whatever a test changes in its State must be put back in
    // cleanup().
    testsupport::WindowWithState w;
};

void TestAbsurdInputs::initTestCase()
{
    w = fixture::StartWindow();
}

// Qt Test runs this after every test function and data row, also when a failed check returned
// early. Without it the offset of 3600 from one date line row would shift what later tests see.
void TestAbsurdInputs::cleanup()
{
    ClockFaked = false;
    w->State.TimeOffset = 0;
}

// Each row pairs a raw clock with the expected reading: a clock within the range comes back
// unchanged, one outside it as the nearer bound. The rows at a bound and one second past it would
// catch a limit that is off by one.
void TestAbsurdInputs::ClockReadsInsideYears1To9999_data()
{
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<qint64>("read");
    QTest::newRow("2026, as it is") << qint64(Dec18Of2026Noon) << qint64(Dec18Of2026Noon);
    QTest::newRow("last second of 9999") << qint64(LastSecondOfYear9999) << qint64(LastSecondOfYear9999);
    QTest::newRow("first second of 10000") << qint64(LastSecondOfYear9999 + 1) << qint64(LastSecondOfYear9999);
    QTest::newRow("year 100000") << qint64(Year100000) << qint64(LastSecondOfYear9999);
    QTest::newRow("largest 64-bit count") << qint64(Int64Max) << qint64(LastSecondOfYear9999);
    QTest::newRow("first second of year 1") << qint64(FirstSecondOfYear1) << qint64(FirstSecondOfYear1);
    QTest::newRow("year 0") << qint64(FirstSecondOfYear1 - 1) << qint64(FirstSecondOfYear1);
    QTest::newRow("smallest 64-bit count") << qint64(Int64Min) << qint64(FirstSecondOfYear1);
}

void TestAbsurdInputs::ClockReadsInsideYears1To9999()
{
    QFETCH(qint64, clock);
    QFETCH(qint64, read);
    const FakeClock fake(clock);
    __time64_t stored = 0;
    // The result is delivered twice, as the return value and through the pointer, and both must be
    // the held one.
    QCOMPARE(qint64(_time64(&stored)), read);
    QCOMPARE(qint64(stored), read);
}

// Clock and offset vary separately. With the largest count the clock is held at 23:59:59 on 31
// December 9999, and 3600 seconds more give 00:59:59 on the next day, in year 10000. So the limit
// applies to the clock alone, and the shown date may pass it.
void TestAbsurdInputs::DateLineShowsTheHeldClock_data()
{
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("text");
    QTest::newRow("2026") << qint64(Dec18Of2026Noon) << 0 << "Fri Dec 18 12:00:00 2026";
    QTest::newRow("year 100000") << qint64(Year100000) << 0 << "Fri Dec 31 23:59:59 9999";
    QTest::newRow("largest 64-bit count") << qint64(Int64Max) << 0 << "Fri Dec 31 23:59:59 9999";
    // The offset is added to the held clock, never to the raw count.
    QTest::newRow("largest count, an hour ahead") << qint64(Int64Max) << 3600 << "Sat Jan  1 00:59:59 10000";
    QTest::newRow("smallest 64-bit count") << qint64(Int64Min) << 0 << "Mon Jan  1 00:00:00 1";
}

void TestAbsurdInputs::DateLineShowsTheHeldClock()
{
    QFETCH(qint64, clock);
    QFETCH(int, offset);
    QFETCH(QString, text);
    const FakeClock fake(clock);
    w->State.TimeOffset = offset;
    // Called directly so that the button's text is renewed now, with the clock and offset set just
    // above, and the test need not wait for a timer.
    w->TimerEvent();
    QCOMPARE(testsupport::FormChild<QAbstractButton>(*w, "DateTimeButton")->text(), text);
}

// The held clock is 9999-12-31 23:59:59. The boxes count from 0, so December is index 11 and day
// 31 is index 30, while hours, minutes and seconds equal their index.
void TestAbsurdInputs::TimeDialogOpensOnTheHeldClock()
{
    const FakeClock fake(Int64Max);
    TimeConfigDialog dialog(w->State.SimulatedTime());
    QCOMPARE(dialog.ui->MonthComboBox->currentIndex(), 11);
    QCOMPARE(dialog.ui->DayComboBox->currentIndex(), 30);
    QCOMPARE(dialog.ui->HoursComboBox->currentIndex(), 23);
    QCOMPARE(dialog.ui->MinutesComboBox->currentIndex(), 59);
    QCOMPARE(dialog.ui->SecondsComboBox->currentIndex(), 59);
    QCOMPARE(dialog.ui->YearComboBox->currentIndex(), -1);  // 9999 is not in the list
    // No entry is selected in the year box, so the chosen year has to come from the time the
    // dialog was opened with; taking it from the box's index would lose it.
    QCOMPARE(dialog.Chosen().Year, 9999);
}

// Each of the first four rows puts one coordinate out of range and expects only that one to become
// 0, while the other keeps its value. Both a huge number and one just half a degree too far are
// tried.
void TestAbsurdInputs::PositionOffTheGlobeReadsAsMissing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::newRow("latitude 1e300") << QByteArray("[HOME_DATA]\nGrid=JO62qm\nLatitude=1e300\nLongitude=13.4\n") << 0.0
                                    << 13.4;
    QTest::newRow("latitude -90.5") << QByteArray("[HOME_DATA]\nGrid=JO62qm\nLatitude=-90.5\nLongitude=13.4\n") << 0.0
                                    << 13.4;
    QTest::newRow("longitude -1e300") << QByteArray("[HOME_DATA]\nGrid=JO62qm\nLatitude=52.5\nLongitude=-1e300\n")
                                      << 52.5 << 0.0;
    QTest::newRow("longitude 180.5") << QByteArray("[HOME_DATA]\nGrid=JO62qm\nLatitude=52.5\nLongitude=180.5\n") << 52.5
                                     << 0.0;
    // The limits themselves are valid: -90 and 180 must come back as they are, so a check that
    // excludes its bounds fails here.
    QTest::newRow("the poles and the date line are on the globe")
        << QByteArray("[HOME_DATA]\nGrid=JO62qm\nLatitude=-90\nLongitude=180\n") << -90.0 << 180.0;
}

void TestAbsurdInputs::PositionOffTheGlobeReadsAsMissing()
{
    QFETCH(QByteArray, file);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    // A file of its own per row: Qt keeps a parsed settings file per path and
    // may not see a rewrite of the same size within the same second.
    static int row = 0;
    // The static counter goes on from row to row, giving Absurd1.ini, Absurd2.ini and so on.
    const QByteArray name = QByteArray("Absurd") + QByteArray::number(++row) + ".ini";
    // Opening a file for writing does not create its folder, so the folder has to be made first.
    QDir().mkpath(AppDataDir());
    QFile f(AppDataDir() + QString::fromLatin1(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(file), file.size());
    // Closing writes out what QFile still buffers; the file is read by its name just below and
    // would otherwise look empty or short.
    f.close();
    HomeRecord home;
    // Only the bare name is passed, so the loader must look in the same folder the file was
    // written to. The result is 0 in every row: a coordinate off the globe does not make the load
    // fail.
    QCOMPARE(LoadHomeData(name.constData(), home), 0);
    QCOMPARE(home.Latitude, latitude);
    QCOMPARE(home.Longitude, longitude);
}

HALVORIN_TEST_MAIN(TestAbsurdInputs)
#include "test_absurd_inputs.moc"
