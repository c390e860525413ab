// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The planner's table as a file: CSV (RFC 4180) or iCalendar (RFC 5545),
// chosen by the file name's suffix, written through QSaveFile so that a
// failed write leaves any earlier file whole.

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

// Texts the table and the files share.
QString TableTime(std::int64_t utcSeconds);     // "YYYY-MM-DD HH:MM", nearest minute
QString IsoTime(std::int64_t utcSeconds);       // "YYYY-MM-DDTHH:MM:SSZ"
QString DurationText(std::int64_t seconds);     // "h:mm", rounded to the minute
QString FigureText(double value, int decimals); // empty when not finite, never "-0.0"

// Header row and one record per row, CRLF line ends.
QByteArray PlanCsv(const QVector<PlanRow>& rows);
// One VEVENT per row; stampUtc is the DTSTAMP of every event.
QByteArray PlanICalendar(const QVector<PlanRow>& rows, std::int64_t stampUtc);

// ".csv" or ".ics" (any case); anything else is refused with a message in
// *error, as is a file that cannot be written.
bool WritePlanFile(const QString& path, const QVector<PlanRow>& rows, std::int64_t stampUtc, QString* error);
