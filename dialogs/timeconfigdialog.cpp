// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/timeconfigdialog.h"

#include "app/records.h"
#include "dialogs/dialog_placement.h"
#include "ui_timeconfigdialog.h"

namespace {

// Lets the user pick a date and time through six combo boxes and stores each choice at once in the
// shared TimeConfig values. The constructor takes one snapshot of the simulated time, copies it
// into those values, selects the matching entries and then connects the signals. From then on each
// slot turns an index back into its value, the reverse of the offset used for the selection. This
// constant is the year at index 0 and serves both directions, so it must match the first entry of
// the year list.
constexpr int FirstListedYear = 2000;

// An index the combo box does not hold shows no selection.
void Select(QComboBox* box, int index)
{
    // A simulated year of 1999 gives index -1: the box shows nothing, while TimeConfigYear stays
    // 1999 until a year is picked.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

}  // namespace

TimeConfigDialog::TimeConfigDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::TimeConfigDialog)
{
    ui->setupUi(this);
    ui->retranslateUi(this);
    // Opened with no parent by the time panel, like every command's dialog.
    if (!parent)
        CentreOn(this, ProgramMainWindow());

    const struct tm utc = SimulatedUtc();
    // struct tm counts months from 0 and years from 1900, so March 2024 arrives as 2 and 124 and
    // is stored as 3 and 2024.
    TimeConfigMonth = utc.tm_mon + 1;
    TimeConfigDay = utc.tm_mday;
    TimeConfigYear = utc.tm_year + 1900;
    TimeConfigHours = utc.tm_hour;
    TimeConfigMinutes = utc.tm_min;
    TimeConfigSeconds = utc.tm_sec;

    Select(ui->MonthComboBox, TimeConfigMonth - 1);
    Select(ui->DayComboBox, TimeConfigDay - 1);
    // The year 2024 selects index 24, which YearChanged turns back into 2024.
    Select(ui->YearComboBox, TimeConfigYear - FirstListedYear);
    Select(ui->HoursComboBox, TimeConfigHours);
    Select(ui->MinutesComboBox, TimeConfigMinutes);
    Select(ui->SecondsComboBox, TimeConfigSeconds);

    // Connected only now, so the initial selection leaves the values alone.
    connect(ui->MonthComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(MonthChanged(int)));
    connect(ui->DayComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(DayChanged(int)));
    connect(ui->YearComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(YearChanged(int)));
    connect(ui->HoursComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(HoursChanged(int)));
    connect(ui->MinutesComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(MinutesChanged(int)));
    connect(ui->SecondsComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(SecondsChanged(int)));
}

TimeConfigDialog::~TimeConfigDialog()
{
    delete ui;
}

void TimeConfigDialog::MonthChanged(int index)
{
    // Without this test a cleared selection, index -1, would store month 0.
    if (index >= 0)
        TimeConfigMonth = index + 1;
}

void TimeConfigDialog::DayChanged(int index)
{
    if (index >= 0)
        TimeConfigDay = index + 1;
}

void TimeConfigDialog::YearChanged(int index)
{
    if (index >= 0)
        TimeConfigYear = index + FirstListedYear;
}

void TimeConfigDialog::HoursChanged(int index)
{
    // Index 0 is a real choice here, midnight, so only negative values are ignored.
    if (index >= 0)
        TimeConfigHours = index;
}

void TimeConfigDialog::MinutesChanged(int index)
{
    if (index >= 0)
        TimeConfigMinutes = index;
}

void TimeConfigDialog::SecondsChanged(int index)
{
    if (index >= 0)
        TimeConfigSeconds = index;
}
