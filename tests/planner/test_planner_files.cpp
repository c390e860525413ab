// SPDX-License-Identifier: GPL-3.0-or-later
// What the planner writes: its [PLANNER] settings, and the table as CSV and
// iCalendar files read back with parsers written from the two RFCs.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include "model/band_lists.h"
#include "model/records.h"
#include "planner/plan_export.h"
#include "planner/planner_settings.h"
#include "platform/time64.h"
#include "tests/test_support.h"

namespace {

// An unopenable or missing file reads as an empty array, so callers can't tell it from an empty
// file; the tests that use it compare against expected content, which makes a missing file fail
// there.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first, then replaces whatever the file held, so repeated calls in a
// loop start from a clean file. QVERIFY returns from this helper only: after a failed open the
// test is marked failed but its caller keeps running.
void Write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// RFC 4180: records end in CRLF; a quoted field may hold commas, CRLF and
// doubled quotes.
QList<QStringList> ParseCsv(const QByteArray& bytes, QString* problem)
{
    // One pass over the bytes, gathering a field, then a record, then the list. Fields stay raw
    // bytes until they are complete and are decoded from UTF-8 as a whole, so a multi-byte
    // character is never decoded in pieces.
    QList<QStringList> records;
    QStringList record;
    QByteArray field;
    bool quoted = false, wasQuoted = false;
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"')
                field += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"' && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            record << QString::fromUtf8(field);
            field.clear();
            wasQuoted = false;
        } else if (c == '\r') {
            // Outside quotes a CR is accepted only as the first half of CRLF. The pair ends both
            // the field and the record, and the extra step of i below skips the LF, which would
            // otherwise be reported as a stray one.
            if (i + 1 >= bytes.size() || bytes[i + 1] != '\n') {
                *problem = "CR without LF";
                // A bad line end gives up everything read so far, so callers must look at the
                // problem text or the record count before they index into the result.
                return {};
            }
            record << QString::fromUtf8(field);
            records << record;
            record.clear();
            field.clear();
            wasQuoted = false;
            ++i;
        } else if (c == '\n') {
            *problem = "LF without CR";
            return {};
        } else {
            field += c;
        }
    }
    // A proper file ends in CRLF, which leaves both buffers empty. Anything still held here is a
    // record that was never closed; it is reported and not added to the list.
    if (!field.isEmpty() || !record.isEmpty())
        *problem = "last record without CRLF";
    return records;
}

// RFC 5545: unfold (CRLF followed by a space or tab), then NAME:VALUE lines.
QList<QMap<QString, QString>> ParseEvents(const QByteArray& bytes, QString* problem)
{
    // The first pass checks the physical lines as written, before unfolding removes the line ends
    // it has to measure. Problems don't stop the parse: a later one overwrites an earlier one, and
    // nothing here clears the text, so callers pass in an empty string. The empty piece after the
    // final LF is skipped.
    for (const QByteArray& physical : bytes.split('\n')) {
        if (physical.isEmpty())
            continue;
        if (!physical.endsWith('\r'))
            *problem = "line without CRLF";
        // The split took away the LF and the subtraction takes away the CR, so the limit of 75
        // octets counts content only: a piece of 76 bytes with its CR passes, one of 77 is
        // reported.
        if (physical.size() - 1 > 75)
            *problem = QString("line of %1 octets").arg(physical.size() - 1);
        // A fold never splits a character: every physical line is whole UTF-8.
        if (QString::fromUtf8(physical).contains(QChar::ReplacementCharacter))
            *problem = "a line that is not whole UTF-8: " + QString::fromLatin1(physical.toHex());
        // Stops one byte short because the last byte is the CR of the line end. The cast keeps
        // UTF-8 bytes from 0x80 upwards from comparing as negative numbers where char is signed.
        // Tabs are let through, and DEL (0x7f) is not covered by this range.
        for (int i = 0; i + 1 < physical.size(); ++i)
            if (static_cast<unsigned char>(physical[i]) < 0x20 && physical[i] != '\t')
                *problem = QString("control character %1 in a line").arg(int(physical[i]));
    }
    // Unfolding works on bytes and takes out the CRLF together with the one blank that marks the
    // continuation, so text split over several physical lines is joined again before it is
    // decoded.
    QByteArray unfolded = bytes;
    unfolded.replace("\r\n ", "").replace("\r\n\t", "");
    QList<QMap<QString, QString>> events;
    QMap<QString, QString> current;
    bool inEvent = false, inCalendar = false, inAlarm = false;
    // The second pass is a small state machine over logical lines. Calendar properties outside an
    // event are dropped, and each END:VEVENT appends the finished map, so events come out in file
    // order. A property that occurs twice in one event keeps its last value.
    for (const QByteArray& line : unfolded.split('\n')) {
        const QString text = QString::fromUtf8(line).remove('\r');
        if (text.isEmpty())
            continue;
        // Splits at the first colon only, so a value may hold more of them. Parameters would stay
        // part of the name, since everything left of the colon becomes the key.
        const int colon = text.indexOf(':');
        const QString name = text.left(colon), value = text.mid(colon + 1);
        if (text == "BEGIN:VCALENDAR")
            inCalendar = true;
        else if (text == "BEGIN:VEVENT")
            inEvent = true, current.clear();
        else if (text == "END:VEVENT")
            inEvent = false, events << current;
        else if (inEvent && text == "BEGIN:VALARM")
            inAlarm = true, current["VALARM"] = "yes";
        else if (inEvent && text == "END:VALARM")
            inAlarm = false;
        else if (inAlarm)
            current["VALARM/" + name] = value;
        else if (inEvent)
            current[name] = value;
        else if (text != "END:VCALENDAR" && !inCalendar)
            *problem = "content outside the calendar";
    }
    return events;
}

// Undoes TEXT escaping from left to right, consuming the backslash and the character after it
// together. That is why an escaped backslash followed by the letter n yields a backslash and an n,
// not a line feed, which chained replacements could get wrong. A lone backslash at the end is
// kept.
QString Unescape(QString text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const QChar n = text[++i];
            out += (n == 'n' || n == 'N') ? QChar('\n') : n;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Gives seconds since 1970 in UTC, the same scale as QDateTime::toSecsSinceEpoch, so the tests can
// compare the two directly.
std::int64_t Utc(int y, int mo, int d, int h, int mi, int s)
{
    return platform::UtcFromCalendar(y, mo, d, h, mi, s);
}

// Three rows that differ in what the writers must handle. They are deliberately not in time order
// (20, 18 and 24 December), so the read-back tests, which match row i with record or event i, also
// show that the writers keep the given order.
QVector<PlanRow> SampleRows()
{
    // An ordinary window with both edges inside the plan. It lasts 597 seconds, and its true start
    // equals the start of its span.
    MutualWindow a{{Utc(2026, 12, 20, 18, 7, 58), Utc(2026, 12, 20, 18, 17, 55), false, false},
                   1.6,
                   1.8,
                   -2.35,
                   -83.2,
                   48.4,
                   134.2,
                   -2.35,
                   Utc(2026, 12, 20, 18, 7, 58)};
    // Cut by the start of the plan: the span opens at midnight while the true start lies on the
    // evening before. The two NaN figures are unknown degradations, which must come out as empty
    // CSV fields, and the row using this window has no call sign.
    MutualWindow b{{Utc(2026, 12, 18, 0, 0, 0), Utc(2026, 12, 18, 5, 40, 7), true, false},
                   27.3,
                   31.2,
                   std::numeric_limits<double>::quiet_NaN(),
                   77.7,
                   -114.6,
                   100.3,
                   std::numeric_limits<double>::quiet_NaN(),
                   Utc(2026, 12, 17, 21, 12, 40)};
    // Cut by the end of the plan at midnight, so only the end is marked open.
    MutualWindow c{{Utc(2026, 12, 24, 22, 1, 9), Utc(2026, 12, 25, 0, 0, 0), false, true},
                   7.9,
                   9.2,
                   -1.0,
                   0.0,
                   -0.4,
                   166.6,
                   -1.0,
                   Utc(2026, 12, 24, 22, 1, 9)};
    // A call sign with the characters both formats must escape.
    return {{"Q0ABC", "PM95", a}, {"", "JO65", b}, {"Q0\"X\",;\\", "FN42kl", c}};
}

// One short window of a station, cut at nothing.
PlanRow RowOf(const QString& call, const QString& grid, std::int64_t start = Utc(2026, 12, 20, 18, 7, 58))
{
    // Lasts exactly one hour and has its true start at the start of the span. The negative figures
    // matter to the CSV formula test, which expects them written without a leading apostrophe.
    MutualWindow w{{start, start + 3600, false, false}, 10, 12, -1.5, -20.0, -300.0, 90.0, -1.5, start};
    return {call, grid, w};
}

// A fixed stamp makes the calendar output repeatable; the other options keep their defaults, under
// which the summary carries no band.
PlanExportOptions StampedAt(std::int64_t stamp)
{
    PlanExportOptions o;
    o.StampUtc = stamp;
    return o;
}

}  // namespace

class TestPlannerFiles : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no settings
    // carry over from one case to the next. A file that doesn't exist is fine, as the result of
    // the removal is ignored.
    void init() { QFile::remove(PlannerSettingsPath()); }
    void SettingsRoundTrip_data();
    void SettingsRoundTrip();
    void SettingsDefaultsAndBadValues_data();
    void SettingsDefaultsAndBadValues();
    void SettingsLeaveOtherGroupsAlone();
    void Texts_data();
    void Texts();
    void CsvReadsBack();
    void ICalendarReadsBack();
    void WrittenAtomicallyAndByType();
    void CsvNeutralisesFormulas_data();
    void CsvNeutralisesFormulas();
    void ICalendarNamesBandAndAlarm();
    void ICalendarHoldsNoControlCharacters();
    void FoldingKeepsCharactersWhole();
    void PastTheYear9999IsLeftOut();
    void UidDependsOnStationsAndTrueStart();
    void ExportSettingsRoundTrip();
    void Bands_data();
    void Bands();
};

// The two limit rows sit on the accepted bounds themselves: 1 to 60 days, -2 to 60 degrees of
// elevation, up to 180 degrees of separation from the Sun. Values just beyond them are covered by
// the bad-value rows.
void TestPlannerFiles::SettingsRoundTrip_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<double>("homeMin");
    QTest::addColumn<double>("dxMin");
    QTest::addColumn<bool>("sun");
    QTest::addColumn<double>("sunMin");
    QTest::newRow("defaults") << 7 << 0.0 << 0.0 << false << 0.0;
    QTest::newRow("limits low") << 1 << -2.0 << -2.0 << true << 0.0;
    QTest::newRow("limits high") << 60 << 60.0 << 60.0 << true << 180.0;
    QTest::newRow("fractions") << 14 << 3.5 << 12.25 << true << 17.5;
}

void TestPlannerFiles::SettingsRoundTrip()
{
    QFETCH(int, days);
    QFETCH(double, homeMin);
    QFETCH(double, dxMin);
    QFETCH(bool, sun);
    QFETCH(double, sunMin);
    PlannerSettings s;
    s.Days = days;
    s.HomeMinElevation = homeMin;
    s.DxMinElevation = dxMin;
    s.SunLimit = sun;
    s.MinSunSeparation = sunMin;
    SavePlannerSettings(PlannerSettingsPath(), s);
    const PlannerSettings r = LoadPlannerSettings(PlannerSettingsPath());
    QCOMPARE(r.Days, days);
    QCOMPARE(r.HomeMinElevation, homeMin);
    QCOMPARE(r.DxMinElevation, dxMin);
    QCOMPARE(r.SunLimit, sun);
    // With the limit off the separation is saved as an empty value, so its number can't be
    // expected back and is left uncompared.
    if (sun)
        QCOMPARE(r.MinSunSeparation, sunMin);
    // The keys as the file holds them; off is an empty value.
    QSettings raw(PlannerSettingsPath(), QSettings::IniFormat);
    QCOMPARE(raw.value("PLANNER/Days").toInt(), days);
    // The row "limits low" is the telling one: its limit is on with a separation of 0, which must
    // be written as a non-empty value or loading would take it for off.
    QCOMPARE(raw.value("PLANNER/MinSunSeparation").toString().isEmpty(), !sun);
}

// Each bad value falls back to its own default without spoiling its neighbours: Days=61 gives 7
// while HomeMinElevation=5 beside it is kept. A value isn't pulled to the nearest limit or
// truncated either, so Days=3.5 gives 7 and not 3. "nan" needs its own row because Qt converts it
// to a double without an error.
void TestPlannerFiles::SettingsDefaultsAndBadValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("days");
    QTest::addColumn<double>("homeMin");
    QTest::addColumn<double>("dxMin");
    QTest::addColumn<bool>("sun");
    QTest::newRow("no group") << QByteArray("[HOME_DATA]\nGrid=FN42kl\n") << 7 << 0.0 << 0.0 << false;
    QTest::newRow("days out of range") << QByteArray("[PLANNER]\nDays=61\nHomeMinElevation=5\n") << 7 << 5.0 << 0.0
                                       << false;
    QTest::newRow("days zero, fraction") << QByteArray("[PLANNER]\nDays=0\nDxMinElevation=2.5\n") << 7 << 0.0 << 2.5
                                         << false;
    QTest::newRow("days not whole") << QByteArray("[PLANNER]\nDays=3.5\n") << 7 << 0.0 << 0.0 << false;
    QTest::newRow("elevation below -2") << QByteArray("[PLANNER]\nHomeMinElevation=-3\nDxMinElevation=61\n") << 7 << 0.0
                                        << 0.0 << false;
    QTest::newRow("not numbers") << QByteArray("[PLANNER]\nDays=abc\nHomeMinElevation=nan\nMinSunSeparation=x\n") << 7
                                 << 0.0 << 0.0 << false;
    QTest::newRow("empty separation is off")
        << QByteArray("[PLANNER]\nDays=3\nMinSunSeparation=\n") << 3 << 0.0 << 0.0 << false;
    QTest::newRow("separation on") << QByteArray("[PLANNER]\nMinSunSeparation=15\n") << 7 << 0.0 << 0.0 << true;
    QTest::newRow("separation beyond 180")
        << QByteArray("[PLANNER]\nMinSunSeparation=181\n") << 7 << 0.0 << 0.0 << false;
}

void TestPlannerFiles::SettingsDefaultsAndBadValues()
{
    QFETCH(QByteArray, file);
    QFETCH(int, days);
    QFETCH(double, homeMin);
    QFETCH(double, dxMin);
    QFETCH(bool, sun);
    Write(PlannerSettingsPath(), file);
    const PlannerSettings r = LoadPlannerSettings(PlannerSettingsPath());
    QCOMPARE(r.Days, days);
    QCOMPARE(r.HomeMinElevation, homeMin);
    QCOMPARE(r.DxMinElevation, dxMin);
    QCOMPARE(r.SunLimit, sun);
}

// The home and overlay writers fill the file first, then the planner saves into it. The byte
// snapshots before and after show that the text of the other groups survives, and loading the
// groups again shows that it still parses.
void TestPlannerFiles::SettingsLeaveOtherGroupsAlone()
{
    HomeRecord home{};
    CopyField(home.Grid, GridBytes, "FN42kl");
    CopyField(home.Callsign, CallsignBytes, "Q0HOME");
    home.Latitude = 42.4792;
    home.Longitude = -71.125;
    home.Frequency = 144.1;
    SaveHomeData(SettingsFile, home);
    OverlayRecord overlays{};
    overlays.MoonShading = true;
    overlays.MapOffset = 5;
    SaveOverlaySettings(SettingsFile, overlays);
    const QByteArray before = ReadAll(PlannerSettingsPath());

    PlannerSettings s;
    s.Days = 30;
    s.SunLimit = true;
    s.MinSunSeparation = 12;
    SavePlannerSettings(PlannerSettingsPath(), s);
    const QByteArray after = ReadAll(PlannerSettingsPath());
    // Everything that was there stays, line for line; only the group is added.
    for (const QByteArray& line : before.split('\n'))
        QVERIFY2(after.contains(line), line.constData());
    QVERIFY(after.contains("[PLANNER]"));
    HomeRecord back{};
    LoadHomeData(SettingsFile, back);
    QCOMPARE(QByteArray(back.Grid), QByteArray("FN42kl"));
    QCOMPARE(back.Frequency, 144.1);
    OverlayRecord overlaysBack{};
    LoadOverlaySettings(SettingsFile, overlaysBack);
    QCOMPARE(overlaysBack.MapOffset, 5);
}

// The strings are built while the table is filled, so the test function only compares them. Times
// and durations round to the nearest minute: 597 s is 9 min 57 s and gives "0:10", and 5 h 14 min
// 31 s gives "5:15". Hours don't turn into days, hence "48:00". A value that rounds to zero loses
// its sign, and NaN or infinity gives an empty text.
void TestPlannerFiles::Texts_data()
{
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("expected");
    QTest::newRow("table time rounds down") << TableTime(Utc(2026, 12, 20, 18, 8, 29)) << "2026-12-20 18:08";
    QTest::newRow("table time rounds up") << TableTime(Utc(2026, 12, 20, 18, 7, 30)) << "2026-12-20 18:08";
    QTest::newRow("table time over midnight") << TableTime(Utc(2026, 12, 31, 23, 59, 45)) << "2027-01-01 00:00";
    QTest::newRow("iso time") << IsoTime(Utc(2026, 12, 20, 18, 7, 58)) << "2026-12-20T18:07:58Z";
    QTest::newRow("duration short") << DurationText(597) << "0:10";
    QTest::newRow("duration hours") << DurationText(5 * 3600 + 14 * 60 + 31) << "5:15";
    QTest::newRow("duration days") << DurationText(2 * 86400) << "48:00";
    QTest::newRow("figure") << FigureText(-83.24, 1) << "-83.2";
    QTest::newRow("figure without minus zero") << FigureText(-0.04, 1) << "0.0";
    QTest::newRow("figure unknown") << FigureText(std::nan(""), 1) << "";
    QTest::newRow("figure infinite") << FigureText(HUGE_VAL, 1) << "";
}

void TestPlannerFiles::Texts()
{
    QFETCH(QString, got);
    QFETCH(QString, expected);
    QCOMPARE(got, expected);
}

// Writes the sample rows and reads them back with the independent parser. There is one more record
// than there are rows because of the header.
void TestPlannerFiles::CsvReadsBack()
{
    const QVector<PlanRow> rows = SampleRows();
    QString problem;
    const QList<QStringList> records = ParseCsv(PlanCsv(rows), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(records.size(), rows.size() + 1);
    const QStringList header = records[0];
    // Only the first twelve columns are pinned by position; later ones are looked up by name, so
    // further columns may follow without breaking this comparison.
    QCOMPARE(header.mid(0, 12),
             QStringList({"Station", "Grid", "Start (UTC)", "End (UTC)", "Duration", "Max El Home", "Max El DX",
                          "Dgrd Home", "Dgrd DX", "Polarisation", "Mutual Doppler", "Sun Sep"}));
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList& r = records[i + 1];
        QCOMPARE(r.size(), header.size());
        QCOMPARE(r[0], rows[i].Callsign);
        QCOMPARE(r[1], rows[i].Grid);
        const QDateTime start = QDateTime::fromString(r[2], Qt::ISODate);
        const QDateTime end = QDateTime::fromString(r[3], Qt::ISODate);
        // The trailing Z in the text is what makes Qt read it as UTC. Without it the time would be
        // taken as local, and the seconds compared below would depend on the machine's time zone.
        QVERIFY2(start.isValid() && start.timeSpec() == Qt::UTC, qPrintable(r[2]));
        QCOMPARE(start.toSecsSinceEpoch(), rows[i].Window.Span.Start);
        QCOMPARE(end.toSecsSinceEpoch(), rows[i].Window.Span.End);
        QCOMPARE(r[header.indexOf("Open At Start")], QString(rows[i].Window.Span.OpenAtStart ? "true" : "false"));
        QCOMPARE(r[header.indexOf("Open At End")], QString(rows[i].Window.Span.OpenAtEnd ? "true" : "false"));
    }
    QCOMPARE(records[1][header.indexOf("Mutual Doppler")], QString("48"));
    // Unknown degradation stays empty.
    QCOMPARE(records[2][header.indexOf("Dgrd Home")], QString());
    QCOMPARE(records[2][header.indexOf("Dgrd DX")], QString());
    QCOMPARE(records[3][0], QString("Q0\"X\",;\\"));
}

void TestPlannerFiles::ICalendarReadsBack()
{
    const QVector<PlanRow> rows = SampleRows();
    const std::int64_t stamp = Utc(2026, 12, 18, 22, 35, 0);
    const QByteArray ics = PlanICalendar(rows, StampedAt(stamp));
    QVERIFY(ics.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:"));
    QVERIFY(ics.endsWith("END:VCALENDAR\r\n"));
    QString problem;
    const QList<QMap<QString, QString>> events = ParseEvents(ics, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(events.size(), rows.size());
    QSet<QString> uids;
    for (int i = 0; i < rows.size(); ++i) {
        const QMap<QString, QString>& e = events[i];
        // The quoted Z in the format is a plain letter to Qt, so the result counts as local time.
        // Setting the time spec afterwards keeps the same clock digits and declares them UTC;
        // otherwise the seconds would be off by the local offset.
        auto when = [](const QString& v) { return QDateTime::fromString(v, "yyyyMMdd'T'HHmmss'Z'"); };
        QDateTime start = when(e["DTSTART"]), end = when(e["DTEND"]), dtstamp = when(e["DTSTAMP"]);
        start.setTimeSpec(Qt::UTC);
        end.setTimeSpec(Qt::UTC);
        dtstamp.setTimeSpec(Qt::UTC);
        QCOMPARE(start.toSecsSinceEpoch(), rows[i].Window.Span.Start);
        QCOMPARE(end.toSecsSinceEpoch(), rows[i].Window.Span.End);
        QCOMPARE(dtstamp.toSecsSinceEpoch(), stamp);
        const QString summary = Unescape(e["SUMMARY"]);
        QVERIFY2(summary.contains(rows[i].Grid), qPrintable(summary));
        QVERIFY2(rows[i].Callsign.isEmpty() || summary.contains(rows[i].Callsign), qPrintable(summary));
        QVERIFY(!e["UID"].isEmpty());
        uids.insert(e["UID"]);
    }
    // The set drops duplicates, so an equal count means that every row got a UID of its own.
    QCOMPARE(uids.size(), rows.size());
    // Escaped on the wire: no bare comma or semicolon left in the summary.
    QVERIFY(events[2]["SUMMARY"].contains("\\,") && events[2]["SUMMARY"].contains("\\;"));
}

// The file type follows the extension without regard to case, as "plan.CSV" shows. An unknown
// extension or an unusable folder must return false with a message and must leave the folder as it
// was.
void TestPlannerFiles::WrittenAtomicallyAndByType()
{
    const QString dir = QDir::homePath() + "/export";
    QDir().mkpath(dir);
    QString error;
    QVERIFY2(WritePlanFile(dir + "/plan.CSV", SampleRows(), PlanExportOptions{}, &error), qPrintable(error));
    QVERIFY(ReadAll(dir + "/plan.CSV").startsWith("Station,Grid,"));
    QVERIFY2(WritePlanFile(dir + "/plan.ics", SampleRows(), PlanExportOptions{}, &error), qPrintable(error));
    QVERIFY(ReadAll(dir + "/plan.ics").startsWith("BEGIN:VCALENDAR"));
    QVERIFY(!WritePlanFile(dir + "/plan.txt", SampleRows(), PlanExportOptions{}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(dir + "/plan.txt"));
    // A place that cannot hold a file (its folder is a file): refused with a
    // message, and nothing left behind.
    Write(dir + "/blocker", "not a folder");
    // Still holds the message from the refused .txt file, which would make the check for a new
    // message pass by itself.
    error.clear();
    QVERIFY(!WritePlanFile(dir + "/blocker/plan.ics", SampleRows(), PlanExportOptions{}, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(ReadAll(dir + "/blocker"), QByteArray("not a folder"));
    // Comparing the whole listing also catches an extra file under a name nobody expected. Qt
    // sorts it by name, ignoring case, which gives this order.
    QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList({"blocker", "plan.CSV", "plan.ics"}));
}

// Spreadsheets may run a cell that begins with one of these characters as a formula, so the writer
// puts an apostrophe in front. Only the first character counts: "Q0=1" stays as it is. The tab and
// carriage return rows also show that such characters survive inside the field.
void TestPlannerFiles::CsvNeutralisesFormulas_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Q0ABC"
                           << "Q0ABC";
    QTest::newRow("equals") << "=HYPERLINK(\"http://x\")"
                            << "'=HYPERLINK(\"http://x\")";
    QTest::newRow("plus") << "+1+1"
                          << "'+1+1";
    QTest::newRow("minus") << "-2+3"
                           << "'-2+3";
    QTest::newRow("at") << "@SUM(A1)"
                        << "'@SUM(A1)";
    QTest::newRow("tab") << "\tQ0T"
                         << "'\tQ0T";
    QTest::newRow("carriage return") << "\rQ0R"
                                     << "'\rQ0R";
    QTest::newRow("inside is harmless") << "Q0=1"
                                        << "Q0=1";
}

void TestPlannerFiles::CsvNeutralisesFormulas()
{
    QFETCH(QString, call);
    QFETCH(QString, expected);
    QString problem;
    // The grid is text from outside as well, so it starts with an equals sign here and must get
    // the same apostrophe as the call sign.
    const QList<QStringList> records = ParseCsv(PlanCsv({RowOf(call, "=A1")}), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[1][0], expected);
    QCOMPARE(records[1][1], QString("'=A1"));
    // The program's own negative numbers stay numbers.
    const QStringList& header = records[0];
    // A leading minus alone must not trigger the apostrophe: these columns hold computed figures,
    // and a prefix would turn them into text.
    QCOMPARE(records[1][header.indexOf("Polarisation")], QString("-20.0"));
    QCOMPARE(records[1][header.indexOf("Mutual Doppler")], QString("-300"));
    QCOMPARE(records[1][header.indexOf("Dgrd DX")], QString("-1.5"));
}

// Covers the optional parts of an event. The second row has no call sign, and its summary must
// close up with no double blank where the call sign would stand.
void TestPlannerFiles::ICalendarNamesBandAndAlarm()
{
    PlanExportOptions o = StampedAt(Utc(2026, 12, 18, 22, 35, 0));
    // The frequency goes through BandName, so 1296.05 appears in the summary as the band name
    // "1296 MHz".
    o.Band = BandName(1296.05);
    o.AlarmMinutes = 15;
    QString problem;
    QList<QMap<QString, QString>> events =
        ParseEvents(PlanICalendar({RowOf("Q0VKA", "QF56od"), RowOf("", "PM95")}, o), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(events.size(), 2);
    QCOMPARE(Unescape(events[0]["SUMMARY"]), QString("EME 1296 MHz Q0VKA QF56od"));
    QCOMPARE(Unescape(events[1]["SUMMARY"]), QString("EME 1296 MHz PM95"));
    for (const auto& e : events) {
        QCOMPARE(e["VALARM/TRIGGER"], QString("-PT15M"));
        QCOMPARE(e["VALARM/ACTION"], QString("DISPLAY"));
        QVERIFY(!e["VALARM/DESCRIPTION"].isEmpty());
    }
    // Minus one switches the alarm off. The parser stores a "VALARM" key whenever it meets an
    // alarm block, so its absence shows that none was written.
    o.AlarmMinutes = -1;
    events = ParseEvents(PlanICalendar({RowOf("Q0VKA", "QF56od")}, o), &problem);
    QVERIFY(!events[0].contains("VALARM"));
}

// Terminal escapes, line breaks and other controls go in through both the home data and the row.
// The tab in the home grid would pass the parser's line check, so the strict pattern on the UID is
// what catches it there.
void TestPlannerFiles::ICalendarHoldsNoControlCharacters()
{
    PlanExportOptions o = StampedAt(0);
    o.HomeCallsign = "Q0\x1b[2JH";
    o.HomeGrid = "FN42\tkl";
    // The literals are split because a hex escape in C++ takes as many hex digits as follow: \x01
    // directly before an A would be read as one larger number. The same holds before the C here
    // and the 65 in the grid below.
    const QString call = QString::fromUtf8("Q0\x01"
                                           "A\x1b[31mB\x7f\xc2\x85"
                                           "C\nD\rE");
    const QByteArray ics = PlanICalendar({RowOf(call,
                                                "JO\x02"
                                                "65")},
                                         o);
    QString problem;
    const QList<QMap<QString, QString>> events = ParseEvents(ics, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(events.size(), 1);
    const QString uid = events[0]["UID"];
    QVERIFY2(QRegularExpression("^[0-9A-Za-z/._@-]+$").match(uid).hasMatch(), qPrintable(uid));
    // The visible characters stay; a line feed is the escaped "\n" of TEXT.
    QCOMPARE(Unescape(events[0]["SUMMARY"]), QString("EME Q0A[31mBC\nDE JO65"));
    // Checks the raw bytes as well, since the parser only reports controls below 0x20. DEL and the
    // two-byte U+0085 lie above that and would go unnoticed.
    QVERIFY(!ics.contains('\x1b') && !ics.contains('\x01') && !ics.contains('\x7f') && !ics.contains("\xc2\x85"));
}

void TestPlannerFiles::FoldingKeepsCharactersWhole()
{
    // Two- to four-octet characters at every offset against the fold.
    const QString call = QString::fromUtf8("\xc3\x98\xe2\x82\xac\xf0\x9f\x93\xa1").repeated(15);
    // Each step moves the text by one octet. "SUMMARY:EME x " takes 14 octets, leaving 61 of the
    // first 75; six groups of 9 use 54, so a plain cut would fall 7 octets into a group, inside
    // its four-octet character. Steps two and four also cut into a character, and step three meets
    // a boundary.
    for (int pad = 1; pad <= 4; ++pad) {
        PlanExportOptions o = StampedAt(0);
        o.Band = QString(pad, 'x');
        const QByteArray ics = PlanICalendar({RowOf(call, "PM95")}, o);
        QString problem;
        const QList<QMap<QString, QString>> events = ParseEvents(ics, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(Unescape(events[0]["SUMMARY"]), "EME " + o.Band + ' ' + call + " PM95");
    }
}

// Years have four digits in the calendar format, so 9999 is the last one it can express. The first
// window ends on the very last second and stays; the second ends 1800 s later and is left out of
// both formats.
void TestPlannerFiles::PastTheYear9999IsLeftOut()
{
    const std::int64_t last = Utc(9999, 12, 31, 23, 59, 59);
    PlanRow inside = RowOf("Q0IN", "PM95", last - 3600);
    PlanRow past = RowOf("Q0OUT", "PM95", last - 1800);  // ends half an hour into the year 10000
    const QVector<PlanRow> rows{inside, past};
    QString problem;
    const QList<QMap<QString, QString>> events = ParseEvents(PlanICalendar(rows, StampedAt(0)), &problem);
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0]["DTEND"], QString("99991231T235959Z"));
    const QList<QStringList> records = ParseCsv(PlanCsv(rows), &problem);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[1][0], QString("Q0IN"));
    const QString dir = QDir::homePath() + "/far";
    QDir().mkpath(dir);
    // Starts at an impossible count, so the comparison fails if the writer never sets it.
    int leftOut = -1;
    QString error;
    QVERIFY2(WritePlanFile(dir + "/far.ics", rows, StampedAt(0), &error, &leftOut), qPrintable(error));
    QCOMPARE(leftOut, 1);
}

// Calendar programs recognise an event by its UID, so planning the same window again must give the
// same one. The test changes one input at a time and sorts them into those that alter the UID and
// those that must not.
void TestPlannerFiles::UidDependsOnStationsAndTrueStart()
{
    PlanExportOptions o = StampedAt(0);
    o.HomeCallsign = "Q0HOME";
    o.HomeGrid = "FN42kl";
    const std::int64_t opens = Utc(2026, 12, 20, 18, 7, 58);
    const PlanRow whole = RowOf("Q0VKA", "QF56od", opens);
    // The same window seen by a plan that starts 40 minutes into it.
    PlanRow cut = whole;
    // Moves only the visible start by 2400 s; the true start is left alone, and that is what the
    // UID must follow.
    cut.Window.Span.Start = opens + 2400;
    cut.Window.Span.OpenAtStart = true;
    const QString uid = PlanEventUid(whole, o);
    QCOMPARE(PlanEventUid(cut, o), uid);
    PlanRow later = whole;
    later.Window.TrueStart += 60;
    PlanRow otherDx = whole;
    otherDx.Callsign = "Q0VKB";
    PlanExportOptions otherHome = o;
    otherHome.HomeGrid = "FN42km";
    // Four distinct entries mean that a later opening, another DX station and another home grid
    // each change the UID, and that no two of them give the same result.
    const QSet<QString> uids{uid, PlanEventUid(later, o), PlanEventUid(otherDx, o), PlanEventUid(whole, otherHome)};
    QCOMPARE(uids.size(), 4);
    // Only the stations and the opening: not the figures, the end or the stamp.
    PlanRow figures = whole;
    figures.Window.Span.End += 999;
    figures.Window.MaxElevationHome = 45;
    PlanExportOptions stamped = o;
    stamped.StampUtc = 12345;
    stamped.AlarmMinutes = 10;
    stamped.Band = "144 MHz";
    QCOMPARE(PlanEventUid(figures, stamped), uid);
}

void TestPlannerFiles::ExportSettingsRoundTrip()
{
    PlannerSettings s;
    s.AlarmMinutes = 30;
    // A folder name with a blank, a comma and a letter beyond ASCII: in an INI file an unquoted
    // comma separates list items, so the path comes back whole only if it was saved with proper
    // quoting.
    s.ExportFolder = QDir::homePath() + "/Dokumente/Pläne, 2027";
    SavePlannerSettings(PlannerSettingsPath(), s);
    PlannerSettings r = LoadPlannerSettings(PlannerSettingsPath());
    QCOMPARE(r.AlarmMinutes, 30);
    QCOMPARE(r.ExportFolder, s.ExportFolder);
    // Anything that isn't a whole number in range loads as -1, the value for no alarm. 1441 is one
    // minute more than a day, and -5 shows that other negative numbers aren't passed through.
    for (const char* bad : {"1441", "-5", "x", "2.5", ""}) {
        Write(PlannerSettingsPath(), QByteArray("[PLANNER]\nAlarmMinutes=") + bad + "\n");
        QCOMPARE(LoadPlannerSettings(PlannerSettingsPath()).AlarmMinutes, -1);
    }
}

// Both edges of a band belong to it, so 1240 and 1300 still give "1296 MHz". Half a megahertz
// further no band matches: the name becomes the frequency itself and there is no list file.
void TestPlannerFiles::Bands_data()
{
    QTest::addColumn<double>("mhz");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("list");
    QTest::newRow("144.1") << 144.1 << "144 MHz"
                           << "Eme144M.txt";
    QTest::newRow("432.0") << 432.0 << "432 MHz"
                           << "Eme432M.txt";
    QTest::newRow("1296 edge low") << 1240.0 << "1296 MHz"
                                   << "Eme1296M.txt";
    QTest::newRow("1296 edge high") << 1300.0 << "1296 MHz"
                                    << "Eme1296M.txt";
    QTest::newRow("10368") << 10368.1 << "10 GHz"
                           << "Eme10G.txt";
    QTest::newRow("47088") << 47088.0 << "47 GHz"
                           << "Eme47G.txt";
    QTest::newRow("between bands") << 1300.5 << "1300.5 MHz"
                                   << "";
    QTest::newRow("none") << 0.0 << "0 MHz"
                          << "";
}

void TestPlannerFiles::Bands()
{
    QFETCH(double, mhz);
    QFETCH(QString, name);
    QFETCH(QString, list);
    QCOMPARE(BandName(mhz), name);
    const BandList* b = BandOfFrequency(mhz);
    // The lookup returns null between bands, which is turned into an empty string here so that it
    // can be compared with the empty list name of those rows.
    QCOMPARE(b ? QString::fromLatin1(b->FileName) : QString(), list);
}

HALVORIN_TEST_MAIN(TestPlannerFiles)
#include "test_planner_files.moc"
