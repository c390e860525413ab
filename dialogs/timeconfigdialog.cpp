// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/timeconfigdialog.h"

#include "dialogs/dialog_placement.h"
#include "platform/time64.h"
#include "ui_timeconfigdialog.h"

namespace {

// Edits a UTC date and time through six combo boxes. The constructor splits the given seconds into
// the fields of Entered, selects the matching rows and only then connects the boxes; after that
// each handler writes one field. EnteredUtc turns the fields back into seconds on demand, so
// Entered holds the result and the boxes merely show it.
constexpr int FirstListedYear = 2000;

// An index the combo box does not hold shows no selection.
void Select(QComboBox* box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

}  // namespace

TimeConfigDialog::TimeConfigDialog(std::int64_t shownUtc, QWidget* parent)
    : QDialog(parent),
      ui(new Ui::TimeConfigDialog)
{
    ui->setupUi(this);
    ui->retranslateUi(this);
    // Opened with no parent by the time panel, like every command's dialog.
    if (!parent)
        CentreOn(this, ProgramMainWindow());

    const __time64_t shown = shownUtc;
    const __time64_t epoch = 0;
    const struct tm* broken = _gmtime64(&shown);
    // _gmtime64 returns null for a time outside its range, and the epoch then stands in. The
    // struct is copied because the pointer refers to a buffer that later calls reuse.
    const struct tm utc = *(broken ? broken : _gmtime64(&epoch));
    Entered.Month = utc.tm_mon + 1;
    Entered.Day = utc.tm_mday;
    // The C calendar struct counts years from 1900 and months from 0, so 2024 arrives as 124 and
    // January as 0.
    Entered.Year = utc.tm_year + 1900;
    Entered.Hours = utc.tm_hour;
    Entered.Minutes = utc.tm_min;
    Entered.Seconds = utc.tm_sec;

    Select(ui->MonthComboBox, Entered.Month - 1);
    Select(ui->DayComboBox, Entered.Day - 1);
    // Year 2024 selects row 24; 1999 gives -1, which clears the selection while Entered.Year stays
    // 1999.
    Select(ui->YearComboBox, Entered.Year - FirstListedYear);
    Select(ui->HoursComboBox, Entered.Hours);
    Select(ui->MinutesComboBox, Entered.Minutes);
    Select(ui->SecondsComboBox, Entered.Seconds);

    // Connected only now, so the initial selection leaves the values alone.
    connect(ui->MonthComboBox, &QComboBox::currentIndexChanged, this, &TimeConfigDialog::MonthChanged);
    connect(ui->DayComboBox, &QComboBox::currentIndexChanged, this, &TimeConfigDialog::DayChanged);
    connect(ui->YearComboBox, &QComboBox::currentIndexChanged, this, &TimeConfigDialog::YearChanged);
    connect(ui->HoursComboBox, &QComboBox::currentIndexChanged, this, &TimeConfigDialog::HoursChanged);
    connect(ui->MinutesComboBox, &QComboBox::currentIndexChanged, this, &TimeConfigDialog::MinutesChanged);
    connect(ui->SecondsComboBox, &QComboBox::currentIndexChanged, this, &TimeConfigDialog::SecondsChanged);
}

std::int64_t TimeConfigDialog::EnteredUtc() const
{
    return platform::UtcFromCalendar(Entered.Year, Entered.Month, Entered.Day, Entered.Hours, Entered.Minutes,
                                     Entered.Seconds);
}

TimeConfigDialog::~TimeConfigDialog()
{
    delete ui;
}

void TimeConfigDialog::MonthChanged(int index)
{
    // Qt reports a cleared selection as -1; without the test the month would become 0.
    if (index >= 0)
        Entered.Month = index + 1;
}

void TimeConfigDialog::DayChanged(int index)
{
    if (index >= 0)
        Entered.Day = index + 1;
}

void TimeConfigDialog::YearChanged(int index)
{
    if (index >= 0)
        Entered.Year = index + FirstListedYear;
}

void TimeConfigDialog::HoursChanged(int index)
{
    if (index >= 0)
        Entered.Hours = index;
}

void TimeConfigDialog::MinutesChanged(int index)
{
    if (index >= 0)
        Entered.Minutes = index;
}

void TimeConfigDialog::SecondsChanged(int index)
{
    if (index >= 0)
        Entered.Seconds = index;
}
