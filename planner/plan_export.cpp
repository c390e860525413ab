// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/plan_export.h"

#include "model/number_text.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Turns planned windows into the bytes of a CSV or iCalendar file and puts them on disk.
// WritePlanFile picks the format by suffix, has PlanCsv or PlanICalendar build the whole content
// in memory, and only then opens the file. Both builders skip the rows Writable refuses, keep the
// caller's row order and take their figures from FigureText, so a value reads the same in either
// format. These column names must stay in step with the call sign, the grid and then the entries
// of FigureFields.
const char* const CsvHeader[] = {"Station",        "Grid",      "Start (UTC)",   "End (UTC)",  "Duration",
                                 "Max El Home",    "Max El DX", "Dgrd Home",     "Dgrd DX",    "Polarisation",
                                 "Mutual Doppler", "Sun Sep",   "Open At Start", "Open At End"};
constexpr std::int64_t EarliestWritableUtc = -62135596800;  // 0001-01-01 00:00:00

// RFC 5545 lines are at most 75 octets; longer ones continue after CRLF and a space.
constexpr int ICalendarLineOctets = 75;

QDateTime Utc(std::int64_t utcSeconds)
{
    return QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC);
}

// Quotes a field only when it holds a comma, a quote or a line break; other text passes unchanged.
QByteArray CsvField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\r') || bytes.contains('\n')) {
        // Inner quotes are doubled before the outer pair goes on, or the outer pair would be
        // doubled too: 5" becomes "5""".
        bytes.replace("\"", "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

// A text from outside (a call sign, a grid): one that a spreadsheet would
// take for a formula starts with an apostrophe. The program's own numbers
// go through CsvField: a negative number is a number, not a formula.
QByteArray CsvText(const QString& text)
{
    static const QString FormulaLeads = QStringLiteral("=+-@\t\r");
    // Only the first character decides. The apostrophe goes in before CsvField quotes the text, so
    // it ends up inside the quotes, as the first character of the cell.
    if (!text.isEmpty() && FormulaLeads.contains(text[0]))
        return CsvField('\'' + text);
    return CsvField(text);
}

// The C0 range, DEL and C1. The line feed is among them, so ICalendarText has to deal with it
// before asking here.
bool IsControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
}

// RFC 5545 TEXT: the separators escaped, a line feed written as "\n", and
// every other control character (tabs, CR, escapes, C1) left out.
QString ICalendarText(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == '\\' || c == ';' || c == ',')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n";
        else if (!IsControl(c))
            out += c;
    }
    return out;
}

// A UID part: letters, digits and a few marks that need no escaping.
QString UidPart(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if ((c.unicode() < 0x80 && c.isLetterOrNumber()) || c == '/' || c == '.' || c == '_')
            out += c;
    // The dash separates the parts of a UID and is filtered out of the parts themselves, so a lone
    // dash can only mean an empty part.
    return out.isEmpty() ? QString("-") : out;
}

QString ICalendarTime(std::int64_t utcSeconds)
{
    return Utc(utcSeconds).toString("yyyyMMdd'T'HHmmss'Z'");
}

// Folds one content line; never splits a UTF-8 sequence.
QByteArray Folded(const QString& line)
{
    // The limit counts octets, not characters, so the line is measured after conversion to UTF-8.
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    int used = 0;
    int limit = ICalendarLineOctets;
    for (int i = 0; i < bytes.size();) {
        int n = 1;
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte tells how many octets the sequence has. As i steps over whole sequences,
        // it does not land on a continuation byte.
        if (lead >= 0xF0)
            n = 4;
        else if (lead >= 0xE0)
            n = 3;
        else if (lead >= 0xC0)
            n = 2;
        if (used + n > limit) {
            out += "\r\n ";
            used = 0;
            // The space that opens a continuation counts towards its 75 octets, which leaves 74: a
            // line of 160 ASCII characters folds into 75, 74 and 11.
            limit = ICalendarLineOctets - 1;
        }
        out += bytes.mid(i, n);
        used += n;
        i += n;
    }
    return out + "\r\n";
}

// The program's own texts of a row, after the station's call sign and grid.
QStringList FigureFields(const PlanRow& r)
{
    const MutualWindow& w = r.Window;
    // Twelve texts in the order of CsvHeader from its third name on; a change here needs the same
    // change there.
    return {IsoTime(w.Span.Start),
            IsoTime(w.Span.End),
            DurationText(w.Span.End - w.Span.Start),
            FigureText(w.MaxElevationHome, 1),
            FigureText(w.MaxElevationDx, 1),
            FigureText(w.WorstDegradationHome, 1),
            FigureText(w.WorstDegradationDx, 1),
            FigureText(w.Polarisation, 1),
            FigureText(w.MutualDoppler, 0),
            FigureText(w.SunSeparation, 1),
            w.Span.OpenAtStart ? "true" : "false",
            w.Span.OpenAtEnd ? "true" : "false"};
}

}  // namespace

// Division truncates towards zero, so times before 1970 need their own branch. A half minute goes
// to the later minute on both sides: 30 gives minute 1, -30 gives minute 0 and -31 gives minute
// -1.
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
    // A negative length counts as zero. Hours run on past a day: 90000 s is 1500 minutes, written
    // "25:00".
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
        if (!Writable(r))
            continue;
        QByteArrayList fields{CsvText(r.Callsign), CsvText(r.Grid)};
        for (const QString& f : FigureFields(r))
            fields << CsvField(f);
        out += fields.join(',') + "\r\n";
    }
    return out;
}

QString PlanEventUid(const PlanRow& r, const PlanExportOptions& o)
{
    // To the minute: a later plan finds the same opening, but through a
    // lunar track built over other days the second could differ by one.
    const std::int64_t t = r.Window.TrueStart;
    // Rounds down, unlike TableTime, and before 1970 too: -1 gives -((1 + 59) / 60) = -1, the
    // minute starting at -60, where plain division would give 0.
    const std::int64_t minute = (t >= 0 ? t / 60 : -((-t + 59) / 60)) * 60;
    // The first 13 characters of "yyyyMMddTHHmmssZ" end with the minutes; the Z is then put back.
    return ICalendarTime(minute).left(13) + "Z-" + UidPart(o.HomeCallsign) + '-' + UidPart(o.HomeGrid) + '-'
        + UidPart(r.Callsign) + '-' + UidPart(r.Grid) + "@halvorin";
}

QByteArray PlanICalendar(const QVector<PlanRow>& rows, const PlanExportOptions& o)
{
    QByteArray out;
    out += Folded("BEGIN:VCALENDAR");
    out += Folded("VERSION:2.0");
    out += Folded("PRODID:-//Halvorin//Mutual Windows//EN");
    out += Folded("CALSCALE:GREGORIAN");
    out += Folded("METHOD:PUBLISH");
    for (const PlanRow& r : rows) {
        if (!Writable(r))
            continue;
        const MutualWindow& w = r.Window;
        // Without a call sign the grid alone names the station, with no stray space before it.
        const QString station = r.Callsign.isEmpty() ? r.Grid : r.Callsign + ' ' + r.Grid;
        const QString summary = o.Band.isEmpty() ? "EME " + station : "EME " + o.Band + ' ' + station;
        const QString description =
            QString("Max El Home %1, Max El DX %2, Dgrd Home %3 dB, Dgrd DX %4 dB, Polarisation %5, "
                    "Mutual Doppler %6 Hz, Sun Sep %7")
                .arg(FigureText(w.MaxElevationHome, 1), FigureText(w.MaxElevationDx, 1),
                     FigureText(w.WorstDegradationHome, 1), FigureText(w.WorstDegradationDx, 1),
                     FigureText(w.Polarisation, 1), FigureText(w.MutualDoppler, 0), FigureText(w.SunSeparation, 1));
        out += Folded("BEGIN:VEVENT");
        out += Folded("UID:" + PlanEventUid(r, o));
        out += Folded("DTSTAMP:" + ICalendarTime(o.StampUtc));
        out += Folded("DTSTART:" + ICalendarTime(w.Span.Start));
        out += Folded("DTEND:" + ICalendarTime(w.Span.End));
        // Escaping comes before folding, because the added backslashes count towards the line
        // length.
        out += Folded("SUMMARY:" + ICalendarText(summary));
        out += Folded("DESCRIPTION:" + ICalendarText(description));
        // Zero still gives an alarm, at the start itself. The VALARM block has to lie inside its
        // VEVENT.
        if (o.AlarmMinutes >= 0) {
            out += Folded("BEGIN:VALARM");
            out += Folded("ACTION:DISPLAY");
            out += Folded("DESCRIPTION:" + ICalendarText(summary));
            out += Folded(QString("TRIGGER:-PT%1M").arg(o.AlarmMinutes));
            out += Folded("END:VALARM");
        }
        out += Folded("END:VEVENT");
    }
    out += Folded("END:VCALENDAR");
    return out;
}

bool Writable(const PlanRow& r)
{
    const TimeSpan& s = r.Window.Span;
    // TrueStart is checked as well as the span, because PlanEventUid writes it as a date. It may
    // equal the start but not follow it.
    return s.Start >= EarliestWritableUtc && s.End <= LatestWritableUtc && r.Window.TrueStart >= EarliestWritableUtc
        && r.Window.TrueStart <= s.Start;
}

bool WritePlanFile(const QString& path, const QVector<PlanRow>& rows, const PlanExportOptions& options, QString* error,
                   int* leftOut)
{
    // Counted before anything can fail, so the caller gets the number even when the suffix is
    // refused or the write fails.
    if (leftOut)
        *leftOut =
            static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const PlanRow& r) { return !Writable(r); }));
    // The part after the last dot, in lower case: "plan.june.CSV" gives "csv".
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray content;
    if (suffix == "csv")
        content = PlanCsv(rows);
    else if (suffix == "ics")
        content = PlanICalendar(rows, options);
    else {
        if (error)
            *error = "Choose a file ending in .csv or .ics.";
        return false;
    }
    QSaveFile file(path);
    // The steps run in this order and stop at the first failure. The target is replaced only by
    // commit(); returning before that drops the temporary file. A short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        if (error)
            *error = QString("Could not write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
