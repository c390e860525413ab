// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/plan_export.h"

#include "model/number_text.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cmath>

namespace {

const char* const CsvHeader[] = {"Station",    "Grid",          "Start (UTC)",   "End (UTC)",
                                 "Duration",   "Max El Home",   "Max El DX",     "Dgrd Home",
                                 "Polarisation", "Mutual Doppler", "Sun Sep",     "Open At Start",
                                 "Open At End"};

// RFC 5545 lines are at most 75 octets; longer ones continue after CRLF and a space.
constexpr int ICalendarLineOctets = 75;

QDateTime Utc(std::int64_t utcSeconds)
{
    return QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC);
}

QByteArray CsvField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\r') || bytes.contains('\n')) {
        bytes.replace("\"", "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

QString ICalendarText(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == '\\' || c == ';' || c == ',')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

QString ICalendarTime(std::int64_t utcSeconds)
{
    return Utc(utcSeconds).toString("yyyyMMdd'T'HHmmss'Z'");
}

// Folds one content line; never splits a UTF-8 sequence.
QByteArray Folded(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    int used = 0;
    int limit = ICalendarLineOctets;
    for (int i = 0; i < bytes.size();) {
        int n = 1;
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead >= 0xF0)
            n = 4;
        else if (lead >= 0xE0)
            n = 3;
        else if (lead >= 0xC0)
            n = 2;
        if (used + n > limit) {
            out += "\r\n ";
            used = 0;
            limit = ICalendarLineOctets - 1;
        }
        out += bytes.mid(i, n);
        used += n;
        i += n;
    }
    return out + "\r\n";
}

QStringList RowFields(const PlanRow& r, bool iso)
{
    const MutualWindow& w = r.Window;
    return {r.Callsign,
            r.Grid,
            iso ? IsoTime(w.Span.Start) : TableTime(w.Span.Start),
            iso ? IsoTime(w.Span.End) : TableTime(w.Span.End),
            DurationText(w.Span.End - w.Span.Start),
            FigureText(w.MaxElevationHome, 1),
            FigureText(w.MaxElevationDx, 1),
            FigureText(w.WorstDegradationHome, 1),
            FigureText(w.Polarisation, 1),
            FigureText(w.MutualDoppler, 0),
            FigureText(w.SunSeparation, 1),
            w.Span.OpenAtStart ? "true" : "false",
            w.Span.OpenAtEnd ? "true" : "false"};
}

}  // namespace

QString TableTime(std::int64_t utcSeconds)
{
    // To the nearest minute: an edge shown is never more than 30 s off.
    const std::int64_t minute = utcSeconds >= 0 ? (utcSeconds + 30) / 60 : -((-utcSeconds + 29) / 60);
    return Utc(minute * 60).toString("yyyy-MM-dd HH:mm");
}

QString IsoTime(std::int64_t utcSeconds)
{
    return Utc(utcSeconds).toString("yyyy-MM-dd'T'HH:mm:ss'Z'");
}

QString DurationText(std::int64_t seconds)
{
    const std::int64_t minutes = (std::max<std::int64_t>(0, seconds) + 30) / 60;
    return QString::asprintf("%lld:%02lld", static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
}

QString FigureText(double value, int decimals)
{
    const QByteArray format = "%." + QByteArray::number(decimals) + "f";
    return NumberText(format.constData(), value);
}

QByteArray PlanCsv(const QVector<PlanRow>& rows)
{
    QByteArray out;
    QByteArrayList header;
    for (const char* h : CsvHeader)
        header << CsvField(QString::fromLatin1(h));
    out += header.join(',') + "\r\n";
    for (const PlanRow& r : rows) {
        QByteArrayList fields;
        for (const QString& f : RowFields(r, true))
            fields << CsvField(f);
        out += fields.join(',') + "\r\n";
    }
    return out;
}

QByteArray PlanICalendar(const QVector<PlanRow>& rows, std::int64_t stampUtc)
{
    QByteArray out;
    out += Folded("BEGIN:VCALENDAR");
    out += Folded("VERSION:2.0");
    out += Folded("PRODID:-//Halvorin//Mutual Windows//EN");
    out += Folded("CALSCALE:GREGORIAN");
    out += Folded("METHOD:PUBLISH");
    for (const PlanRow& r : rows) {
        const MutualWindow& w = r.Window;
        const QString station = r.Callsign.isEmpty() ? r.Grid : r.Callsign + ' ' + r.Grid;
        const QString description =
            QString("Max El Home %1, Max El DX %2, Dgrd Home %3 dB, Polarisation %4, Mutual Doppler %5 Hz, "
                    "Sun Sep %6")
                .arg(FigureText(w.MaxElevationHome, 1), FigureText(w.MaxElevationDx, 1),
                     FigureText(w.WorstDegradationHome, 1), FigureText(w.Polarisation, 1),
                     FigureText(w.MutualDoppler, 0), FigureText(w.SunSeparation, 1));
        QString uid = ICalendarTime(w.Span.Start) + '-' + (r.Grid.isEmpty() ? QString("dx") : r.Grid);
        if (!r.Callsign.isEmpty())
            uid += '-' + r.Callsign;
        out += Folded("BEGIN:VEVENT");
        out += Folded("UID:" + ICalendarText(uid) + "@halvorin");
        out += Folded("DTSTAMP:" + ICalendarTime(stampUtc));
        out += Folded("DTSTART:" + ICalendarTime(w.Span.Start));
        out += Folded("DTEND:" + ICalendarTime(w.Span.End));
        out += Folded("SUMMARY:" + ICalendarText("EME " + station));
        out += Folded("DESCRIPTION:" + ICalendarText(description));
        out += Folded("END:VEVENT");
    }
    out += Folded("END:VCALENDAR");
    return out;
}

bool WritePlanFile(const QString& path, const QVector<PlanRow>& rows, std::int64_t stampUtc, QString* error)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray content;
    if (suffix == "csv")
        content = PlanCsv(rows);
    else if (suffix == "ics")
        content = PlanICalendar(rows, stampUtc);
    else {
        if (error)
            *error = "Choose a file ending in .csv or .ics.";
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        if (error)
            *error = QString("Could not write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
