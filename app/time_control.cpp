// SPDX-License-Identifier: GPL-3.0-or-later
// The time panel: the eight step buttons, play mode, the return to real time
// and the date-and-time dialog.

#include <cstdint>
#include <limits>

#include "app/mainwindow.h"
#include "app/records.h"
#include "app/styles.h"
#include "app/time_step.h"
#include "dialogs/timeconfigdialog.h"
#include "platform/time64.h"
#include "ui_mainwindow.h"

namespace {

// Every control here works by changing TimeOffset, the number of seconds SimulatedTime() adds to
// the system clock, and then calls TimeAdjusted() so the display follows. Steps add to the offset
// through AddToTimeOffset, the dialog replaces it through SetSimulatedTime, and the date-and-time
// button sets it to zero. PlayStep keeps the last step pressed, and PlayMode says whether play is
// on.
constexpr std::int32_t TenMinutesS = 600;
constexpr std::int32_t HourS = 3600;
constexpr std::int32_t DayS = 86400;
constexpr std::int32_t WeekS = 604800;

bool FitsOffset(std::int64_t offset)
{
    return offset >= std::numeric_limits<std::int32_t>::min() && offset <= std::numeric_limits<std::int32_t>::max();
}

void GrayStepButtons(Ui::MainWindow* ui)
{
    for (QWidget* w : {ui->TimeAdjustMinMButton, ui->TimeAdjustHourMButton, ui->TimeAdjustDayMButton,
                       ui->TimeAdjustWeekMButton, ui->TimeAdjustMinPButton, ui->TimeAdjustHourPButton,
                       ui->TimeAdjustDayPButton, ui->TimeAdjustWeekPButton})
        w->setStyleSheet(GradientGray);
}

}  // namespace

// The sum is formed in 64 bits, so it cannot overflow before the range check. With TimeOffset at
// 2147483000, a step of 600 gives 2147483600 and is stored; a step of 3600 passes 2147483647 and
// is refused.
bool AddToTimeOffset(std::int64_t seconds)
{
    const std::int64_t sum = static_cast<std::int64_t>(TimeOffset) + seconds;
    if (!FitsOffset(sum))
        return false;
    TimeOffset = static_cast<std::int32_t>(sum);
    return true;
}

bool SetSimulatedTime(std::int64_t utcSeconds)
{
    // The offset is measured from the clock as it reads now, so simulated time runs on from
    // utcSeconds: with the clock at 1000000 and a target of 1003600, TimeOffset becomes 3600.
    const std::int64_t offset = utcSeconds - _time64(nullptr);
    if (!FitsOffset(offset))
        return false;
    TimeOffset = static_cast<std::int32_t>(offset);
    return true;
}

void MainWindow::StepPressed(QWidget* pressed, std::int32_t step)
{
    // All eight go gray before the pressed one turns blue; in the other order the mark would be
    // wiped at once.
    GrayStepButtons(ui);
    pressed->setStyleSheet(GradientBlue);
    PlayStep = step;
    AddToTimeOffset(step);
    TimeAdjusted();
}

void MainWindow::TimeAdjustMinMButtonPressed() { StepPressed(ui->TimeAdjustMinMButton, -TenMinutesS); }
void MainWindow::TimeAdjustHourMButtonPressed() { StepPressed(ui->TimeAdjustHourMButton, -HourS); }
void MainWindow::TimeAdjustDayMButtonPressed() { StepPressed(ui->TimeAdjustDayMButton, -DayS); }
void MainWindow::TimeAdjustWeekMButtonPressed() { StepPressed(ui->TimeAdjustWeekMButton, -WeekS); }
void MainWindow::TimeAdjustMinPButtonPressed() { StepPressed(ui->TimeAdjustMinPButton, TenMinutesS); }
void MainWindow::TimeAdjustHourPButtonPressed() { StepPressed(ui->TimeAdjustHourPButton, HourS); }
void MainWindow::TimeAdjustDayPButtonPressed() { StepPressed(ui->TimeAdjustDayPButton, DayS); }
void MainWindow::TimeAdjustWeekPButtonPressed() { StepPressed(ui->TimeAdjustWeekPButton, WeekS); }

void MainWindow::TimeAdjustPlayButtonPressed()
{
    if (!PlayMode) {
        ui->TimeAdjustPlayButton->setStyleSheet(GradientBlue);
        PlayMode = true;
    } else {
        ui->TimeAdjustPlayButton->setStyleSheet(GradientGray);
        PlayMode = false;
        // Stopping leaves TimeOffset and PlayStep alone, so the simulated time stays displaced.
        GrayStepButtons(ui);
    }
}

void MainWindow::DateTimeButtonPressed()
{
    PlayMode = false;
    ui->TimeAdjustPlayButton->setStyleSheet(GradientGray);
    GrayStepButtons(ui);
    TimeOffset = 0;
    PlayStep = 0;
    TimeAdjusted();
}

bool MainWindow::SetDateTime()
{
    TimeConfigDialog* dialog = new TimeConfigDialog(nullptr);
    if (dialog->exec() == QDialog::Accepted) {
        // The entered values are UTC whatever the machine's zone; the calendar
        // conversion also carries day 31 of a 30-day month into the next one.
        const __time64_t entered = platform::UtcFromCalendar(TimeConfigYear, TimeConfigMonth, TimeConfigDay,
                                                             TimeConfigHours, TimeConfigMinutes, TimeConfigSeconds);
        if (SetSimulatedTime(entered))
            TimeAdjusted();
    }
    // The dialog was created without a parent, so nothing else would free it.
    delete dialog;
    return true;
}

int MainWindow::GmtTimeOffset()
{
    const __time64_t now = _time64(nullptr);
    const struct tm* utc = _gmtime64(&now);
    if (!utc)
        return 0;
    // A copy is needed because mktime rewrites the structure it is given.
    struct tm broken = *utc;
    broken.tm_isdst = 0;
    // Reads the UTC fields as local standard time, so the result is off by the zone's offset. In a
    // zone two hours east at 12:00 UTC, 12:00 local is 10:00 UTC, and the difference returned is
    // +7200. With tm_isdst at 0, summer time is not counted.
    const __time64_t asLocal = _mktime64(&broken);
    if (asLocal == -1)
        return 0;
    return static_cast<int>(_difftime64(now, asLocal));
}
