// SPDX-License-Identifier: GPL-3.0-or-later
// The time panel: the eight step buttons, play mode, the return to real time
// and the date-and-time dialog.

#include <cstdint>

#include "app/mainwindow.h"
#include "app/styles.h"
#include "dialogs/timeconfigdialog.h"
#include "model/model.h"
#include "platform/time64.h"
#include "ui_mainwindow.h"

namespace {

constexpr std::int32_t TenMinutesS = 600;
constexpr std::int32_t HourS = 3600;
constexpr std::int32_t DayS = 86400;
constexpr std::int32_t WeekS = 604800;

// Clears the highlight from all eight buttons, so callers need not know which one was blue. A new
// step button must be listed here too.
void GrayStepButtons(Ui::MainWindow* ui)
{
    for (QWidget* w :
         {ui->TimeAdjustMinMButton, ui->TimeAdjustHourMButton, ui->TimeAdjustDayMButton, ui->TimeAdjustWeekMButton,
          ui->TimeAdjustMinPButton, ui->TimeAdjustHourPButton, ui->TimeAdjustDayPButton, ui->TimeAdjustWeekPButton})
        w->setStyleSheet(GradientGray);
}

}  // namespace

// Graying comes first, or the pressed button would lose its blue again. The step, in seconds and
// negative for the past, is also stored as the play step, even when the move itself is not made.
void MainWindow::StepPressed(QWidget* pressed, std::int32_t step)
{
    GrayStepButtons(ui);
    pressed->setStyleSheet(GradientBlue);
    State.TimeClock.SetPlayStep(step);
    // A move that would overflow the offset is not made, and nothing is
    // recomputed for it.
    State.TimeClock.MoveBy(step);
}

void MainWindow::TimeAdjustMinMButtonPressed()
{
    StepPressed(ui->TimeAdjustMinMButton, -TenMinutesS);
}
void MainWindow::TimeAdjustHourMButtonPressed()
{
    StepPressed(ui->TimeAdjustHourMButton, -HourS);
}
void MainWindow::TimeAdjustDayMButtonPressed()
{
    StepPressed(ui->TimeAdjustDayMButton, -DayS);
}
void MainWindow::TimeAdjustWeekMButtonPressed()
{
    StepPressed(ui->TimeAdjustWeekMButton, -WeekS);
}
void MainWindow::TimeAdjustMinPButtonPressed()
{
    StepPressed(ui->TimeAdjustMinPButton, TenMinutesS);
}
void MainWindow::TimeAdjustHourPButtonPressed()
{
    StepPressed(ui->TimeAdjustHourPButton, HourS);
}
void MainWindow::TimeAdjustDayPButtonPressed()
{
    StepPressed(ui->TimeAdjustDayPButton, DayS);
}
void MainWindow::TimeAdjustWeekPButtonPressed()
{
    StepPressed(ui->TimeAdjustWeekPButton, WeekS);
}

// The clock's state decides the direction, not the button's colour. Starting leaves the chosen
// step button blue; stopping grays it.
void MainWindow::TimeAdjustPlayButtonPressed()
{
    if (!State.TimeClock.Playing()) {
        ui->TimeAdjustPlayButton->setStyleSheet(GradientBlue);
        State.TimeClock.SetPlaying(true);
    } else {
        ui->TimeAdjustPlayButton->setStyleSheet(GradientGray);
        State.TimeClock.SetPlaying(false);
        GrayStepButtons(ui);
    }
}

void MainWindow::DateTimeButtonPressed()
{
    ui->TimeAdjustPlayButton->setStyleSheet(GradientGray);
    GrayStepButtons(ui);
    State.TimeClock.ReturnToRealTime();
}

bool MainWindow::SetDateTime()
{
    // The dialog opens at the simulated time, not the system's. It has no parent to delete it, so
    // it is deleted below, after EnteredUtc has been read. Cancelling leaves the clock alone, and
    // the result is true either way.
    TimeConfigDialog* dialog = new TimeConfigDialog(State.TimeClock.Now(), nullptr);
    if (dialog->exec() == QDialog::Accepted)
        State.TimeClock.MoveTo(dialog->EnteredUtc());
    delete dialog;
    return true;
}

// Seconds the local zone is ahead of UTC, found by reading the UTC fields as if they were local
// time. In a zone two hours ahead, 12:00 UTC read as local is 10:00 UTC, so the difference is
// 7200.
int MainWindow::GmtTimeOffset()
{
    const __time64_t now = _time64(nullptr);
    const struct tm* utc = _gmtime64(&now);
    if (!utc)
        return 0;
    struct tm broken = *utc;
    // Zero makes the conversion use standard time, so summer time is not counted in the offset.
    broken.tm_isdst = 0;
    const __time64_t asLocal = _mktime64(&broken);
    // A failed conversion gives 0, the same result as a zone on UTC.
    if (asLocal == -1)
        return 0;
    return static_cast<int>(_difftime64(now, asLocal));
}
