// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date-and-time dialog: six combo boxes that edit TimeConfigMonth ...
// TimeConfigSeconds, initialised from the simulated time when it opens.

#include <QDialog>

namespace Ui {
class TimeConfigDialog;
}

class TimeConfigDialog : public QDialog {
    Q_OBJECT

public:
    explicit TimeConfigDialog(QWidget* parent = nullptr);
    ~TimeConfigDialog() override;

    Ui::TimeConfigDialog* ui;

public slots:
    // Each sets one value from the selected index (month and day 1-based,
    // year from 2000, the time fields as they are). A negative index (no
    // selection) changes nothing.
    void MonthChanged(int index);
    void DayChanged(int index);
    void YearChanged(int index);
    void HoursChanged(int index);
    void MinutesChanged(int index);
    void SecondsChanged(int index);
};
