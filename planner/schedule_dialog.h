// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Schedule": asks for the sked length, the gap between skeds and whether
// the list's order is the stations' priority.

#include <QDialog>

#include "planner/schedule.h"

class QCheckBox;
class QSpinBox;

class ScheduleDialog : public QDialog {
    Q_OBJECT

public:
    ScheduleDialog(const ScheduleOptions& start, QWidget* parent = nullptr);
    ScheduleOptions Options() const;

    QSpinBox* LengthSpin = nullptr;  // minutes
    QSpinBox* GapSpin = nullptr;  // minutes
    QCheckBox* PriorityCheck = nullptr;
};
