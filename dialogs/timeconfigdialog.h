// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date-and-time dialog: six combo boxes that edit a UTC date and time,
// starting from the moment it is opened at.

#include <QDialog>
#include <cstdint>

namespace Ui {
class TimeConfigDialog;
}

class TimeConfigDialog : public QDialog {
    Q_OBJECT

public:
    // shownUtc: the moment the boxes start from, UTC seconds since 1970.
    explicit TimeConfigDialog(std::int64_t shownUtc, QWidget* parent = nullptr);
    ~TimeConfigDialog() override;

    // The values as chosen: month 1-12, day 1-31, full year, hours 0-23,
    // minutes and seconds 0-59. A year outside the listed 2000-2047 shows no
    // selection and is kept as it was opened with.
    struct Values {
        int Month = 1, Day = 1, Year = 2000, Hours = 0, Minutes = 0, Seconds = 0;
    };
    const Values& Chosen() const { return Entered; }
    // The chosen values as UTC seconds, whatever the machine's zone; day 31
    // of a 30-day month is the first of the next.
    std::int64_t EnteredUtc() const;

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

private:
    Values Entered;
};
