// SPDX-License-Identifier: GPL-3.0-or-later
// The time panel: step buttons, play mode, the return to real time, the
// offset's 32-bit limits and the date-and-time dialog in several zones.

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>

#include "app/styles.h"
#include "dialogs/timeconfigdialog.h"
#include "tests/app/window_fixture.h"
#include "tests/form_child.h"
#include "tests/modal_dialog.h"
#include "tests/test_support.h"
#include "ui_timeconfigdialog.h"

namespace {

// Drives a real window through mouse clicks, timer steps and dialog answers, then compares the
// time offset kept in the model, the play state and the button styles with worked values. A fresh
// window is built before every test run, and the model pointer is borrowed from it. Modal dialogs
// need an order of calls: the answer is set up first, then the call or click that opens the dialog
// is made, because that call returns only after the dialog closes. The real clock runs on during a
// test, so checks tied to it allow a few seconds of drift.
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

// Sets TZ for the process and restores it when done.
using testsupport::FormChild;

// TZ belongs to the whole process, so an object of this type must stay in scope for as long as the
// code under test reads the zone. The destructor also runs when a failed check returns early, so
// one test's zone does not leak into the next.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        // The pointer from getenv refers to the environment itself and may go stale once setenv
        // runs, so the text is copied into old_ before the change.
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        if (old)
            old_ = old;
        setenv("TZ", zone, 1);
        // The C library keeps its own parsed copy of the zone; tzset makes it read TZ again after
        // the change.
        tzset();
    }
    ~TimeZone()
    {
        // A variable that was unset before is removed again, not left behind with some value;
        // hadOld_ keeps the two cases apart.
        if (hadOld_)
            setenv("TZ", old_.constData(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool hadOld_ = false;
    QByteArray old_;
};

// Runs fill on the time dialog once it is open, then presses OK or Cancel.
void AnswerTimeDialog(std::function<void(TimeConfigDialog*)> fill, bool ok)
{
    // Call this before the code that opens the dialog. The callback runs later, so fill and ok are
    // captured by value; anything that fill itself holds by reference must still be alive when the
    // dialog appears.
    testsupport::WhenModal([fill, ok](QDialog* shown) {
        auto* dialog = qobject_cast<TimeConfigDialog*>(shown);
        // The cast gives null for any other kind of dialog. In that case fill is not run, so a
        // flag set inside fill also proves which dialog was shown.
        if (!dialog)
            return;
        fill(dialog);
        if (ok)
            dialog->accept();
        else
            dialog->reject();
    });
}

// Takes calendar values and turns them into list positions: 15 July 2025 becomes month index 6,
// day index 14 and year index 25, while hours, minutes and seconds are their own index. The year
// must lie in 2000 to 2047. The boxes are set one by one, so a date such as 31 April can be
// entered on purpose.
void Choose(TimeConfigDialog* d, int month, int day, int year, int hours, int minutes, int seconds)
{
    d->ui->MonthComboBox->setCurrentIndex(month - 1);
    d->ui->DayComboBox->setCurrentIndex(day - 1);
    d->ui->YearComboBox->setCurrentIndex(year - 2000);
    d->ui->HoursComboBox->setCurrentIndex(hours);
    d->ui->MinutesComboBox->setCurrentIndex(minutes);
    d->ui->SecondsComboBox->setCurrentIndex(seconds);
}

}  // namespace

// Qt Test runs init and cleanup around each test function, and around every row when a matching
// _data function supplies a table. No test therefore sees the offset, play step or styles left by
// another.
class TimeControlTest : public QObject {
    Q_OBJECT

    testsupport::WindowWithState w;
    // Not owned: it points into w.State and is valid only between init and cleanup.
    Model* state = nullptr;

    // Looks the buttons up again on each call, so the list belongs to the current window.
    QList<QPushButton*> StepButtons() const
    {
        return {
            FormChild<QPushButton>(*w, "TimeAdjustMinMButton"), FormChild<QPushButton>(*w, "TimeAdjustHourMButton"),
            FormChild<QPushButton>(*w, "TimeAdjustDayMButton"), FormChild<QPushButton>(*w, "TimeAdjustWeekMButton"),
            FormChild<QPushButton>(*w, "TimeAdjustMinPButton"), FormChild<QPushButton>(*w, "TimeAdjustHourPButton"),
            FormChild<QPushButton>(*w, "TimeAdjustDayPButton"), FormChild<QPushButton>(*w, "TimeAdjustWeekPButton")};
    }

    // Only `blue` (or none) is blue; the other step buttons are gray.
    void CheckStepStyles(QPushButton* blue)
    {
        // Passing nullptr matches no button, so all eight must then be gray. A failed QCOMPARE
        // leaves only this helper; the calling test goes on but is still marked as failed.
        for (QPushButton* b : StepButtons())
            QCOMPARE(b->styleSheet(), QString(b == blue ? GradientBlue : GradientGray));
    }

    // Sends a full press and release through the widget's event handling, so the signal
    // connections are tested along with the action.
    void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // The next second of the clock, with its play step.
    void NextPlayStep() { fixture::NextSecond(*w); }

private slots:
    void init()
    {
        w = fixture::StartWindow();
        state = w.State.get();
        // Runs one timer step up front, so each test begins with a window that has already handled
        // its timer once.
        w->TimerEvent();
    }
    void cleanup()
    {
        // The window goes first and the borrowed pointer is cleared right after, so nothing keeps
        // an address into the destroyed state.
        w.reset();
        state = nullptr;
    }

    // Steps are signed seconds: an hour is 3600, a day 86400 and a week 7 * 86400 = 604800.
    void eachStepButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("step");
        QTest::newRow("-10 min") << "TimeAdjustMinMButton" << -600;
        QTest::newRow("-Hour") << "TimeAdjustHourMButton" << -3600;
        QTest::newRow("-Day") << "TimeAdjustDayMButton" << -86400;
        QTest::newRow("-Week") << "TimeAdjustWeekMButton" << -604800;
        QTest::newRow("+10 min") << "TimeAdjustMinPButton" << 600;
        QTest::newRow("+Hour") << "TimeAdjustHourPButton" << 3600;
        QTest::newRow("+Day") << "TimeAdjustDayPButton" << 86400;
        QTest::newRow("+Week") << "TimeAdjustWeekPButton" << 604800;
    }
    // The offset starts at 0, so after one click it equals the step itself. The same click stores
    // the step for play mode without starting play.
    void eachStepButton()
    {
        QFETCH(QString, button);
        QFETCH(int, step);
        auto* b = w->findChild<QPushButton*>(button);
        QVERIFY(b);
        Click(b);
        QCOMPARE(state->TimeOffset, step);
        QCOMPARE(w->TimeClock().PlayStep(), step);
        QVERIFY(!w->TimeClock().Playing());
        CheckStepStyles(b);
    }

    // A button acts when the mouse is released over it: the press alone does
    // nothing, and a press dragged off the button before the release is
    // taken back.
    void buttonsActOnRelease_data()
    {
        // startOffset is set before the click, and the last three columns are the state expected
        // after a full click. The real-time row starts at 7200 because a return to 0 could not be
        // seen from 0.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("startOffset");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("starChart");
        QTest::newRow("+Hour") << "TimeAdjustHourPButton" << 0 << 3600 << false << false;
        QTest::newRow("-Week") << "TimeAdjustWeekMButton" << 0 << -604800 << false << false;
        QTest::newRow("play") << "TimeAdjustPlayButton" << 0 << 0 << true << false;
        QTest::newRow("back to real time") << "DateTimeButton" << 7200 << 0 << false << false;
        QTest::newRow("view mode") << "ViewModeButton" << 0 << 0 << false << true;
    }
    void buttonsActOnRelease()
    {
        QFETCH(QString, button);
        QFETCH(int, startOffset);
        auto* b = w->findChild<QAbstractButton*>(button);
        QVERIFY(b);
        state->TimeOffset = startOffset;
        state->OverlaySettings.StarChart = false;
        // The QCOMPARE macros return from the lambda only, which is why the test asks
        // currentTestFailed after the first calls and stops there itself.
        const auto check = [this](int offset, bool playing, bool starChart) {
            QCOMPARE(state->TimeOffset, offset);
            QCOMPARE(w->TimeClock().Playing(), playing);
            QCOMPARE(state->OverlaySettings.StarChart, starChart);
        };

        // A point 20 pixels past the right edge at half height, so the release falls outside the
        // button.
        const QPoint off(b->width() + 20, b->height() / 2);
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseMove(b, off);
        QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, off);
        check(startOffset, false, false);
        if (QTest::currentTestFailed())
            return;
        // The button must have come up again, or the second half would start from a stuck press.
        QVERIFY(!b->isDown());

        // Second half: the press alone must still leave the starting state, and only the release
        // over the button may bring the row's expected values.
        QTest::mousePress(b, Qt::LeftButton);
        check(startOffset, false, false);
        if (QTest::currentTestFailed())
            return;
        QTest::mouseRelease(b, Qt::LeftButton);
        QFETCH(int, offset);
        QFETCH(bool, playing);
        QFETCH(bool, starChart);
        check(offset, playing, starChart);
    }

    // The offset adds up, 3 * 3600 = 10800, while the play step is the last button's step and not
    // the sum.
    void hourThreeTimes()
    {
        for (int i = 0; i < 3; ++i)
            Click(FormChild<QPushButton>(*w, "TimeAdjustHourPButton"));
        QCOMPARE(state->TimeOffset, 10800);
        QCOMPARE(w->TimeClock().PlayStep(), 3600);
        CheckStepStyles(FormChild<QPushButton>(*w, "TimeAdjustHourPButton"));
    }

    // "+Day" moves the date shown at the next panel step by exactly one day.
    void dayStepMovesTheShownDate()
    {
        const __time64_t start = 1740819930;  // Sat Mar  1 09:05:30 2025
        // The second call runs only if the first returns false, which gives the setup one retry.
        QVERIFY(fixture::PanelStepAt(*w, start) || fixture::PanelStepAt(*w, start));
        Click(FormChild<QPushButton>(*w, "TimeAdjustDayPButton"));
        // The time is read here and again inside the timer step; both must fall in the same
        // second, or the two texts would differ by one.
        fixture::AwayFromSecondEdge();
        const __time64_t shown = state->SimulatedTime();
        w->TimerEvent();
        QCOMPARE(FormChild<QPushButton>(*w, "DateTimeButton")->text(), QString(UtcTimeText(fixture::UtcOf(shown))));
        // The seconds are left out of the prefix because the clock may have moved on since the
        // start time was set.
        QVERIFY(FormChild<QPushButton>(*w, "DateTimeButton")->text().startsWith("Sun Mar  2 09:05:"));
    }

    // One offset is followed through the whole test, so each expected value builds on the one
    // before: 3 hours by hand plus one played hour gives 14400.
    void playModeOnStepAndOff()
    {
        for (int i = 0; i < 3; ++i)
            Click(FormChild<QPushButton>(*w, "TimeAdjustHourPButton"));
        Click(FormChild<QToolButton>(*w, "TimeAdjustPlayButton"));
        QVERIFY(w->TimeClock().Playing());
        QCOMPARE(FormChild<QToolButton>(*w, "TimeAdjustPlayButton")->styleSheet(), QString(GradientBlue));
        NextPlayStep();
        QCOMPARE(state->TimeOffset, 14400);

        // A step button while playing moves once and sets the direction.
        Click(FormChild<QPushButton>(*w, "TimeAdjustDayMButton"));
        // The click moves by a day at once, to 14400 - 86400 = -72000, and the next play step
        // takes another day, to -158400.
        QCOMPARE(state->TimeOffset, 14400 - 86400);
        QVERIFY(w->TimeClock().Playing());
        CheckStepStyles(FormChild<QPushButton>(*w, "TimeAdjustDayMButton"));
        NextPlayStep();
        QCOMPARE(state->TimeOffset, 14400 - 2 * 86400);

        // Off: all gray, time and step kept.
        Click(FormChild<QToolButton>(*w, "TimeAdjustPlayButton"));
        QVERIFY(!w->TimeClock().Playing());
        QCOMPARE(FormChild<QToolButton>(*w, "TimeAdjustPlayButton")->styleSheet(), QString(GradientGray));
        CheckStepStyles(nullptr);
        QCOMPARE(state->TimeOffset, 14400 - 2 * 86400);
        QCOMPARE(w->TimeClock().PlayStep(), -86400);
        // One more second passes with play off; an unchanged offset shows that the stored step is
        // no longer applied.
        NextPlayStep();
        QCOMPARE(state->TimeOffset, 14400 - 2 * 86400);

        // On again: resumes with the last step though no step button is blue.
        Click(FormChild<QToolButton>(*w, "TimeAdjustPlayButton"));
        // The stored -86400 is used again, which takes the offset to 14400 - 259200 = -244800.
        NextPlayStep();
        QCOMPARE(state->TimeOffset, 14400 - 3 * 86400);
        CheckStepStyles(nullptr);
    }

    // With no step button pressed the play step is 0, so play runs and adds nothing.
    void playWithoutStepKeepsTheTime()
    {
        Click(FormChild<QToolButton>(*w, "TimeAdjustPlayButton"));
        NextPlayStep();
        NextPlayStep();
        QCOMPARE(state->TimeOffset, 0);
        QVERIFY(w->TimeClock().Playing());
    }

    void dateTimeButtonResetsEvenWhilePlaying()
    {
        Click(FormChild<QPushButton>(*w, "TimeAdjustWeekPButton"));
        Click(FormChild<QToolButton>(*w, "TimeAdjustPlayButton"));
        NextPlayStep();
        // One week from the click and one from the play step make 1209600.
        QCOMPARE(state->TimeOffset, 2 * 604800);
        Click(FormChild<QPushButton>(*w, "DateTimeButton"));
        QVERIFY(!w->TimeClock().Playing());
        QCOMPARE(state->TimeOffset, 0);
        QCOMPARE(w->TimeClock().PlayStep(), 0);
        QCOMPARE(FormChild<QToolButton>(*w, "TimeAdjustPlayButton")->styleSheet(), QString(GradientGray));
        CheckStepStyles(nullptr);
        // A further second after the reset shows that neither play nor the old step survived it.
        NextPlayStep();
        QCOMPARE(state->TimeOffset, 0);
    }

    // A step that would take the 32-bit offset past its range is not taken;
    // the button still becomes the play step.
    void buttonStepsStopAtTheOffsetLimits_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("after");
        // Int32Max - 604799 is 2146878848; a week more would be 2147483648, one above the largest
        // value. Starting one second lower lands exactly on it. The lower edge is tested the same
        // way, with -2147483648 as the last value allowed.
        QTest::newRow("+Week would overflow")
            << "TimeAdjustWeekPButton" << qint64(Int32Max - 604799) << qint64(Int32Max - 604799);
        QTest::newRow("+Week lands on the top")
            << "TimeAdjustWeekPButton" << qint64(Int32Max - 604800) << qint64(Int32Max);
        QTest::newRow("+10 min at the top") << "TimeAdjustMinPButton" << qint64(Int32Max) << qint64(Int32Max);
        QTest::newRow("-Week would underflow")
            << "TimeAdjustWeekMButton" << qint64(Int32Min + 604799) << qint64(Int32Min + 604799);
        QTest::newRow("-10 min lands on the bottom")
            << "TimeAdjustMinMButton" << qint64(Int32Min + 600) << qint64(Int32Min);
        QTest::newRow("-Day from the top") << "TimeAdjustDayMButton" << qint64(Int32Max) << qint64(Int32Max - 86400);
    }
    void buttonStepsStopAtTheOffsetLimits()
    {
        QFETCH(QString, button);
        QFETCH(qint64, start);
        QFETCH(qint64, after);
        auto* b = w->findChild<QPushButton*>(button);
        // The table holds 64-bit values, but each start fits in 32 bits, so this cast loses
        // nothing.
        state->TimeOffset = static_cast<std::int32_t>(start);
        Click(b);
        QCOMPARE(qint64(state->TimeOffset), after);
        CheckStepStyles(b);
        QVERIFY(w->TimeClock().PlayStep() != 0);
    }

    // "+Week" play runs up to the last week that fits and then holds there.
    void playStopsAtTheOffsetLimit()
    {
        // Leaves room for two weeks and 5 seconds. The click uses one week and the first play step
        // the other, so the 5 seconds left are too few for a third.
        state->TimeOffset = Int32Max - 2 * 604800 - 5;
        Click(FormChild<QPushButton>(*w, "TimeAdjustWeekPButton"));
        QCOMPARE(state->TimeOffset, Int32Max - 604800 - 5);
        Click(FormChild<QToolButton>(*w, "TimeAdjustPlayButton"));
        NextPlayStep();
        QCOMPARE(state->TimeOffset, Int32Max - 5);
        // Two more steps are refused without any change to the offset, and play stays switched on;
        // reaching the limit does not end it.
        NextPlayStep();
        NextPlayStep();
        QCOMPARE(state->TimeOffset, Int32Max - 5);
        QVERIFY(w->TimeClock().Playing());
        // The simulated time is still a real date, 68 years on.
        QVERIFY(state->SimulatedUtc().tm_year + 1900 > 2080);

        // Backwards works from there.
        Click(FormChild<QPushButton>(*w, "TimeAdjustWeekMButton"));
        QCOMPARE(state->TimeOffset, Int32Max - 604800 - 5);
    }

    // Calls the clock directly: MoveBy takes a distance, MoveTo a point in time, and both return
    // false and leave the offset alone when the result would not fit.
    void offsetLimits()
    {
        Clock& clock = w->TimeClock();
        state->TimeOffset = 0;
        QVERIFY(clock.MoveBy(Int32Max));
        QVERIFY(!clock.MoveBy(1));
        QCOMPARE(state->TimeOffset, Int32Max);
        // The way from the top to the bottom is -4294967295 seconds, too far for 32 bits, so the
        // subtraction is done in 64 bits.
        QVERIFY(clock.MoveBy(std::int64_t(Int32Min) - Int32Max));
        QCOMPARE(state->TimeOffset, Int32Min);
        QVERIFY(!clock.MoveBy(-1));
        const __time64_t now = _time64(nullptr);
        // The 10 seconds keep the target out of reach even if the clock ticks between reading now
        // and the call: after one tick the needed offset is still Int32Max + 9.
        QVERIFY(!clock.MoveTo(now + std::int64_t(Int32Max) + 10));
        QVERIFY(!clock.MoveTo(now + std::int64_t(Int32Min) - 10));
        QCOMPARE(state->TimeOffset, Int32Min);
        QVERIFY(clock.MoveTo(now + 100));
        // If a second passes before MoveTo reads the clock, the offset to the same target is 99
        // and not 100.
        QVERIFY(state->TimeOffset >= 99 && state->TimeOffset <= 100);
    }

    void dialogForm()
    {
        TimeConfigDialog d(state->SimulatedTime());
        QCOMPARE(d.windowTitle(), QString("Time and Date Configuration"));
        QCOMPARE(d.size(), QSize(440, 247));
        // One row per box: its entry count, first and last text, and its place in the form.
        struct Box {
            QComboBox* box;
            int count;
            const char* first;
            const char* last;
            QRect geometry;
        };
        const Box boxes[] = {
            {d.ui->MonthComboBox, 12, "January", "December", QRect(20, 50, 151, 31)},
            {d.ui->DayComboBox, 31, "1", "31", QRect(190, 50, 71, 31)},
            {d.ui->YearComboBox, 48, "2000", "2047", QRect(280, 50, 91, 31)},
            {d.ui->HoursComboBox, 24, "00", "23", QRect(20, 130, 71, 31)},
            {d.ui->MinutesComboBox, 60, "00", "59", QRect(110, 130, 71, 31)},
            {d.ui->SecondsComboBox, 60, "00", "59", QRect(200, 130, 71, 31)},
        };
        for (const Box& b : boxes) {
            QCOMPARE(b.box->count(), b.count);
            // The maximum equals the count, so a box cannot take further entries.
            QCOMPARE(b.box->maxCount(), b.count);
            QCOMPARE(b.box->itemText(0), QString(b.first));
            QCOMPARE(b.box->itemText(b.count - 1), QString(b.last));
            QCOMPARE(b.box->geometry(), b.geometry);
        }
        // Samples from inside the lists: index 8 is the ninth month, and hours below ten carry a
        // leading zero.
        QCOMPARE(d.ui->MonthComboBox->itemText(8), QString("September"));
        QCOMPARE(d.ui->HoursComboBox->itemText(7), QString("07"));
        QCOMPARE(d.ui->DateLabel->text(), QString("Date"));
        QCOMPARE(d.ui->TimeLabel->font().pointSize(), 14);
        QCOMPARE(d.ui->buttonBox->geometry(), QRect(140, 200, 161, 32));
        QCOMPARE(d.ui->buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    }

    void dialogStartsAtTheSimulatedTime()
    {
        fixture::SimulateAt(*w, 1740819907);  // Sat Mar  1 09:05:07 2025
        TimeConfigDialog d(state->SimulatedTime());
        QCOMPARE(d.Chosen().Month, 3);
        QCOMPARE(d.Chosen().Day, 1);
        QCOMPARE(d.Chosen().Year, 2025);
        QCOMPARE(d.Chosen().Hours, 9);
        QCOMPARE(d.Chosen().Minutes, 5);
        // A second may pass between setting the simulated time and building the dialog.
        QVERIFY(d.Chosen().Seconds == 7 || d.Chosen().Seconds == 8);
        QCOMPARE(d.ui->MonthComboBox->currentText(), QString("March"));
        QCOMPARE(d.ui->YearComboBox->currentText(), QString("2025"));
        QCOMPARE(d.ui->MinutesComboBox->currentText(), QString("05"));
        // From here the boxes are changed one at a time to show that Chosen follows them: index 30
        // is day 31, and year index 47 is 2047.
        d.ui->DayComboBox->setCurrentIndex(30);
        QCOMPARE(d.Chosen().Day, 31);
        d.ui->YearComboBox->setCurrentIndex(47);
        QCOMPARE(d.Chosen().Year, 2047);
        d.ui->SecondsComboBox->setCurrentIndex(59);
        QCOMPARE(d.Chosen().Seconds, 59);
    }

    // Entered values are UTC whatever the zone and its daylight saving.
    void dialogEntersUtc_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("year");
        // The zones lie on both sides of UTC, with New York in standard time, in daylight time and
        // on the day it switches, and Kolkata at a half-hour offset. The 2047 row uses the last
        // year in the list, past 2038, where the time no longer fits in 32 signed bits.
        QTest::newRow("UTC") << QByteArray("UTC") << 3 << 1 << 2025;
        QTest::newRow("New York winter") << QByteArray("America/New_York") << 1 << 15 << 2025;
        QTest::newRow("New York summer") << QByteArray("America/New_York") << 7 << 15 << 2025;
        QTest::newRow("New York spring-forward day") << QByteArray("America/New_York") << 3 << 9 << 2025;
        QTest::newRow("Kolkata") << QByteArray("Asia/Kolkata") << 7 << 15 << 2025;
        QTest::newRow("Kolkata 2047") << QByteArray("Asia/Kolkata") << 12 << 31 << 2047;
    }
    void dialogEntersUtc()
    {
        QFETCH(QByteArray, zone);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, year);
        // Must come before SetDateTime and last to the end of the test, so the entry is converted
        // under the row's zone.
        TimeZone tz(zone.constData());
        AnswerTimeDialog([=](TimeConfigDialog* d) { Choose(d, month, day, year, 12, 0, 0); }, true);
        QVERIFY(w->SetDateTime());
        const __time64_t expected = platform::UtcFromCalendar(year, month, day, 12, 0, 0);
        // The simulated clock keeps running after OK, so up to 2 seconds over the entry are
        // accepted. Noon exactly leaves the minute at 0 within that margin.
        const std::int64_t late = state->SimulatedTime() - expected;  // seconds since the entry
        QVERIFY2(late >= 0 && late <= 2, qPrintable(QString::number(late)));
        const struct tm utc = state->SimulatedUtc();
        QCOMPARE(utc.tm_mon + 1, month);
        QCOMPARE(utc.tm_mday, day);
        QCOMPARE(utc.tm_hour, 12);
        QCOMPARE(utc.tm_min, 0);
    }

    void dialogCarriesOverlongDays_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("gotMonth");
        QTest::addColumn<int>("gotDay");
        // Days past the end of the month run into the next one: April has 30 days, so the 31st is
        // 1 May. February 2025 has 28, which makes it 3 March, and the 29 days of 2024 make it 2
        // March.
        QTest::newRow("31 April") << 4 << 31 << 2025 << 5 << 1;
        QTest::newRow("31 November") << 11 << 31 << 2030 << 12 << 1;
        QTest::newRow("31 February, common year") << 2 << 31 << 2025 << 3 << 3;
        QTest::newRow("31 February, leap year") << 2 << 31 << 2024 << 3 << 2;
    }
    void dialogCarriesOverlongDays()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, year);
        // A zone 5:30 ahead of UTC: 06:30 read as local time would come out as 01:00 UTC and fail
        // the hour check.
        TimeZone tz("Asia/Kolkata");
        AnswerTimeDialog([=](TimeConfigDialog* d) { Choose(d, month, day, year, 6, 30, 0); }, true);
        w->SetDateTime();
        const struct tm utc = state->SimulatedUtc();
        QTEST(utc.tm_mon + 1, "gotMonth");
        QTEST(utc.tm_mday, "gotDay");
        QCOMPARE(utc.tm_year + 1900, year);
        QCOMPARE(utc.tm_hour, 6);
    }

    void cancelChangesNothing()
    {
        Click(FormChild<QPushButton>(*w, "TimeAdjustHourPButton"));
        // The boxes are filled with a date far from the present before Cancel, so an entry taken
        // by mistake would show in the offset.
        AnswerTimeDialog([](TimeConfigDialog* d) { Choose(d, 1, 1, 2001, 0, 0, 0); }, false);
        // SetDateTime returns true for a cancelled dialog as well; only the offset tells that
        // nothing was taken.
        QVERIFY(w->SetDateTime());
        QCOMPARE(state->TimeOffset, 3600);
    }

    // A simulated year the list does not hold: no selection, but the value is
    // kept, so OK keeps the year.
    void yearOutsideTheList()
    {
        // Year 2060 would need index 60, but the list ends at index 47.
        const __time64_t target = platform::UtcFromCalendar(2060, 6, 1, 10, 0, 0);
        fixture::SimulateAt(*w, target);
        bool noSelection = false;
        AnswerTimeDialog(
            [&noSelection](TimeConfigDialog* d) {
                // Recorded while the dialog is open and checked after it has closed, because the
                // boxes exist only during the call.
                noSelection = d->ui->YearComboBox->currentIndex() == -1 && d->Chosen().Year == 2060;
                // Changing the hour from 10 to 11 proves that OK applied the entry and did not
                // just leave the old time in place.
                d->ui->HoursComboBox->setCurrentIndex(11);
            },
            true);
        w->SetDateTime();
        QVERIFY(noSelection);
        const struct tm utc = state->SimulatedUtc();
        QCOMPARE(utc.tm_year + 1900, 2060);
        QCOMPARE(utc.tm_mon + 1, 6);
        QCOMPARE(utc.tm_hour, 11);
    }

    // An entry whose offset the 32-bit record cannot hold is not taken. The
    // simulated time starts on the last day the offset reaches (00:00:00, or
    // 23:59:59 on the first day for the lower edge) and the entry is the same
    // date at 23:59:59 (00:00:00), past the edge whatever the day of the
    // month; the year, outside the dialog's list, is kept as it stands.
    void dialogEntryBeyondTheOffsetRange_data()
    {
        QTest::addColumn<bool>("top");
        QTest::newRow("past the top, about 68 years on") << true;
        QTest::newRow("past the bottom, about 68 years back") << false;
    }
    void dialogEntryBeyondTheOffsetRange()
    {
        QFETCH(bool, top);
        // Used twice: to keep the entry clear of the edge, and as the largest drift accepted at
        // the end.
        const std::int64_t margin = 3;  // seconds the clock may move during the test
        std::int64_t now = _time64(nullptr);
        std::int64_t edge = now + (top ? std::int64_t(Int32Max) : std::int64_t(Int32Min));
        // The remainder is negative for times before 1970, which the lower edge reaches; adding a
        // day and reducing again gives 0 to 86399. For example, -1 becomes 86399, the last second
        // of its day.
        std::int64_t intoDay = ((edge % 86400) + 86400) % 86400;
        // The entry must lie beyond the edge by more than the margin.
        if (top ? intoDay > 86399 - margin : intoDay < margin) {
            // Waiting twice the margin carries the edge over midnight: 86397 seconds into the day
            // plus 6 is 3 seconds into the next. All three values are then worked out again from
            // the new time.
            QTest::qWait(static_cast<int>(1000 * (2 * margin)));
            now = _time64(nullptr);
            edge = now + (top ? std::int64_t(Int32Max) : std::int64_t(Int32Min));
            intoDay = ((edge % 86400) + 86400) % 86400;
        }
        const std::int64_t dayStart = edge - intoDay;
        const std::int64_t start = top ? dayStart : dayStart + 86399;
        // The start lies between the edge and the present, so the difference fits in 32 bits. At
        // the top it is Int32Max less the seconds the edge is into its day.
        state->TimeOffset = static_cast<std::int32_t>(start - now);
        const std::int32_t before = state->TimeOffset;
        const struct tm shown = state->SimulatedUtc();
        QCOMPARE(shown.tm_hour, top ? 0 : 23);
        // Confirms that the year is not in the dialog's list; the entry relies on the dialog
        // keeping it, since the callbacks set only the time of day.
        QVERIFY(shown.tm_year + 1900 > 2047 || shown.tm_year + 1900 < 2000);
        AnswerTimeDialog(
            [top](TimeConfigDialog* d) {
                d->ui->HoursComboBox->setCurrentIndex(top ? 23 : 0);
                d->ui->MinutesComboBox->setCurrentIndex(top ? 59 : 0);
                d->ui->SecondsComboBox->setCurrentIndex(top ? 59 : 0);
            },
            true);
        // The call returns true here too although the entry is refused, so the unchanged offset is
        // what counts.
        QVERIFY(w->SetDateTime());
        QCOMPARE(state->TimeOffset, before);
        // The starting moment itself, inside the edge, is taken again.
        AnswerTimeDialog(
            [top](TimeConfigDialog* d) {
                d->ui->HoursComboBox->setCurrentIndex(top ? 0 : 23);
                d->ui->MinutesComboBox->setCurrentIndex(top ? 0 : 59);
                d->ui->SecondsComboBox->setCurrentIndex(top ? 0 : 59);
            },
            true);
        QVERIFY(w->SetDateTime());
        // The entry is a fixed moment while the real clock moves on, so the new offset is smaller
        // by the seconds that have passed: 2 seconds later it is before - 2.
        const std::int64_t drift = std::int64_t(before) - state->TimeOffset;  // seconds passed since the start
        QVERIFY2(drift >= 0 && drift <= margin, qPrintable(QString("offset moved by %1 s").arg(drift)));
    }

    void gmtTimeOffsetIsStandardTime_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("offset");
        // Offsets are in seconds and positive east of UTC: 5.5 * 3600 = 19800 and 9 * 3600 =
        // 32400. These zones have no daylight saving, so the result does not depend on the day the
        // test runs.
        QTest::newRow("UTC") << QByteArray("UTC") << 0;
        QTest::newRow("Kolkata") << QByteArray("Asia/Kolkata") << 19800;
        QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo") << 32400;
    }
    void gmtTimeOffsetIsStandardTime()
    {
        QFETCH(QByteArray, zone);
        // Set before the offset is read, so the call works with the row's zone and not the
        // machine's.
        TimeZone tz(zone.constData());
        QTEST(w->GmtTimeOffset(), "offset");
    }

    void setDateTimeButtonOpensTheDialog()
    {
        bool opened = false;
        // The flag is set only if the click brought up the time dialog; Cancel then closes it so
        // that the click can return.
        AnswerTimeDialog([&opened](TimeConfigDialog*) { opened = true; }, false);
        Click(FormChild<QPushButton>(*w, "SetDateTimeButton"));
        QVERIFY(opened);
    }
};

// The class is declared with Q_OBJECT in a source file, so its generated meta-object code has to
// be included here, after the full class definition.
HALVORIN_TEST_MAIN(TimeControlTest)
#include "test_time_control.moc"
