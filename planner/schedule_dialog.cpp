// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/schedule_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace {

// Converts schedule options held in seconds into a form edited in whole minutes, and back. The
// constructor fills the widgets from the options it is given, and Options() reads whatever the
// widgets hold when it is called. Cancel does not put the start values back, so the dialog's
// result decides whether Options() counts.
constexpr int MinuteS = 60;
constexpr int LongestSkedMin = 24 * 60;
constexpr int LongestGapMin = 12 * 60;
constexpr int LengthStepMin = 15;

}  // namespace

ScheduleDialog::ScheduleDialog(const ScheduleOptions& start, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle("Schedule");
    LengthSpin = new QSpinBox;
    LengthSpin->setRange(static_cast<int>(SkedMinLengthS / MinuteS), LongestSkedMin);
    LengthSpin->setSingleStep(LengthStepMin);
    LengthSpin->setSuffix(" min");
    LengthSpin->setValue(static_cast<int>(start.LengthS / MinuteS));
    GapSpin = new QSpinBox;
    GapSpin->setRange(0, LongestGapMin);
    GapSpin->setSingleStep(5);
    GapSpin->setSuffix(" min");
    // The range is set first because a spin box clamps its value to it. Division drops odd
    // seconds: a gap of 100 s shows as 1 min and comes back as 60 s.
    GapSpin->setValue(static_cast<int>(start.GapS / MinuteS));
    PriorityCheck = new QCheckBox("Earlier stations of the list first");
    PriorityCheck->setChecked(start.ListPriority);
    QDialogButtonBox* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Being the dialog's layout, it makes the dialog the parent of the widgets added below.
    QFormLayout* form = new QFormLayout(this);
    form->addRow("Sked length", LengthSpin);
    form->addRow("Gap between skeds", GapSpin);
    form->addRow("Priority", PriorityCheck);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ScheduleOptions ScheduleDialog::Options() const
{
    ScheduleOptions o;
    o.LengthS = static_cast<std::int64_t>(LengthSpin->value()) * MinuteS;
    o.GapS = static_cast<std::int64_t>(GapSpin->value()) * MinuteS;
    o.ListPriority = PriorityCheck->isChecked();
    return o;
}
