// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The planner's windows as a file: CSV (RFC 4180) or iCalendar (RFC 5545),
// chosen by the file name's suffix, written through QSaveFile so that a
// failed write leaves any earlier file whole. Any list of windows can be
// written: a plan's ticked rows, all of them, or a schedule.
//
// Safe to open: a CSV text field that a spreadsheet would read as a formula
// is written with a leading apostrophe, no control character reaches an
// iCalendar value, and a window that ends past the year 9999 (which neither
// format's dates can hold) is left out.

#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>

#include "planner/mutual_plan.h"

struct PlanRow {
    QString Callsign;  // the DX station's; may be empty
    QString Grid;
    MutualWindow Window;
};

// What the files say beyond the rows.
struct PlanExportOptions {
    QString Band;  // "1296 MHz", in each event's summary; may be empty
    QString HomeCallsign;  // the home station, part of every UID
    QString HomeGrid;
    int AlarmMinutes = -1;  // an alarm this many minutes before each start; negative: none
    std::int64_t StampUtc = 0;  // DTSTAMP of every event: when the file was made
};

// Texts the table and the files share.
QString TableTime(std::int64_t utcSeconds);  // "YYYY-MM-DD HH:MM", nearest minute
QString IsoTime(std::int64_t utcSeconds);  // "YYYY-MM-DDTHH:MM:SSZ"
QString DurationText(std::int64_t seconds);  // "h:mm", rounded to the minute
QString FigureText(double value, int decimals);  // empty when not finite, never "-0.0"

// Last second both formats can write: 9999-12-31 23:59:59 UTC.
constexpr std::int64_t LatestWritableUtc = 253402300799;
// False for a window a file cannot hold (past LatestWritableUtc or before the year 1).
bool Writable(const PlanRow& row);

// Header row and one record per writable row, CRLF line ends.
QByteArray PlanCsv(const QVector<PlanRow>& rows);
// One VEVENT per writable row.
QByteArray PlanICalendar(const QVector<PlanRow>& rows, const PlanExportOptions& options);

// The event's UID: the two stations and the minute the window truly opens
// (MutualWindow::TrueStart), nothing else, so the same window planned again,
// or seen cut at the start of a later plan, keeps its UID and a calendar
// replaces the event instead of adding a second.
QString PlanEventUid(const PlanRow& row, const PlanExportOptions& options);

// ".csv" or ".ics" (any case); anything else is refused with a message in
// *error, as is a file that cannot be written. *leftOut, when given, counts
// the rows no file can hold.
bool WritePlanFile(const QString& path, const QVector<PlanRow>& rows, const PlanExportOptions& options, QString* error,
                   int* leftOut = nullptr);
