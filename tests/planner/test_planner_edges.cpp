// SPDX-License-Identifier: GPL-3.0-or-later
// What the planner shows and writes, read the way its user and other
// programs read it: each header over its own figure, each minimum line at
// its own minimum, Export's file type, the CSV through a reader written from
// RFC 4180 and the iCalendar file through one written from RFC 5545, the
// worst degradation over a window's ends, and the next window from inside
// an open one.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLineSeries>
#include <QTest>
#include <cmath>

#include "astro/sources.h"
#include "model/model.h"
#include "planner/degradation_curve.h"
#include "planner/elevation_chart.h"
#include "planner/moon_track.h"
#include "planner/next_event.h"
#include "planner/plan_export.h"
#include "planner/plan_table_model.h"
#include "planner/planner_moon.h"
#include "planner/plannerwindow.h"
#include "platform/time64.h"
#include "tests/modal_dialog.h"
#include "tests/test_support.h"

namespace {

// 2026-12-18 00:00:00 UTC.
constexpr std::int64_t Day0 = 1797552000;

// A window whose every figure differs from the others, so a figure in the
// wrong column shows.
PlanRow DistinctRow(const QString& call = "Q0DX", const QString& grid = "PM95vq")
{
    PlanRow r;
    r.Callsign = call;
    r.Grid = grid;
    MutualWindow& w = r.Window;
    w.Span = {Day0 + 3600, Day0 + 3600 + 5400, false, false};
    w.TrueStart = w.Span.Start;
    w.MaxElevationHome = 12.3;
    w.MaxElevationDx = 45.6;
    w.WorstDegradationHome = -1.2;
    w.WorstDegradationDx = -3.4;
    w.Polarisation = 78.9;
    w.MutualDoppler = -321.0;
    w.SunSeparation = 101.5;
    return r;
}

// The header text and the figure the user reads under it.
void AddColumnRows()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("figure");
    QTest::newRow("station") << "Station"
                             << "Q0DX PM95vq";
    QTest::newRow("max el home") << "Max El Home"
                                 << "12.3";
    QTest::newRow("max el dx") << "Max El DX"
                               << "45.6";
    QTest::newRow("dgrd home") << "Dgrd Home"
                               << "-1.2";
    QTest::newRow("dgrd dx") << "Dgrd DX"
                             << "-3.4";
    QTest::newRow("polarisation") << "Polarisation"
                                  << "78.9";
    QTest::newRow("mutual doppler") << "Mutual Doppler"
                                    << "-321";
    QTest::newRow("sun sep") << "Sun Sep"
                             << "101.5";
    QTest::newRow("duration") << "Duration"
                              << "1:30";
}

// RFC 4180: records end in CRLF; a field is either free of commas, quotes
// and line breaks, or quoted with each quote inside doubled. Fails (empty
// result, *ok false) on anything else.
QList<QStringList> ReadCsv(const QByteArray& bytes, bool* ok)
{
    QList<QStringList> records;
    QStringList record;
    QByteArray field;
    int i = 0;
    *ok = false;
    const int n = bytes.size();
    while (i < n) {
        field.clear();
        if (bytes[i] == '"') {
            ++i;
            for (;;) {
                if (i >= n)
                    return {};
                if (bytes[i] == '"') {
                    if (i + 1 < n && bytes[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += bytes[i++];
            }
        } else {
            while (i < n && bytes[i] != ',' && bytes[i] != '\r') {
                if (bytes[i] == '"' || bytes[i] == '\n')
                    return {};
                field += bytes[i++];
            }
        }
        record << QString::fromUtf8(field);
        if (i < n && bytes[i] == ',') {
            ++i;
            continue;
        }
        if (i + 1 >= n || bytes[i] != '\r' || bytes[i + 1] != '\n')
            return {};
        i += 2;
        records << record;
        record.clear();
    }
    *ok = true;
    return records;
}

bool ValidUtf8(const QByteArray& bytes)
{
    QString decoded = QString::fromUtf8(bytes);
    return !decoded.contains(QChar::ReplacementCharacter) && decoded.toUtf8() == bytes;
}

// RFC 5545: content lines of at most 75 octets ending in CRLF, a line that
// starts with a space continuing the one before (the space removed), no
// line split inside a UTF-8 character. Returns the unfolded lines; *problem
// names the first fault.
QStringList Unfold(const QByteArray& bytes, QString* problem)
{
    QList<QByteArray> physical = bytes.split('\n');
    if (physical.isEmpty() || !physical.last().isEmpty()) {
        *problem = "the file does not end in CRLF";
        return {};
    }
    physical.removeLast();
    QList<QByteArray> logical;
    for (QByteArray line : physical) {
        if (!line.endsWith('\r')) {
            *problem = "a line ends in a bare LF";
            return {};
        }
        line.chop(1);
        if (line.size() > 75) {
            *problem = QString("a line of %1 octets: %2").arg(line.size()).arg(QString::fromUtf8(line));
            return {};
        }
        if (!ValidUtf8(line)) {
            *problem = "a fold splits a UTF-8 character: " + QString::fromLatin1(line.toHex());
            return {};
        }
        if (line.startsWith(' ')) {
            if (logical.isEmpty()) {
                *problem = "the first line is a continuation";
                return {};
            }
            logical.last() += line.mid(1);
        } else {
            logical << line;
        }
    }
    QStringList out;
    for (const QByteArray& l : logical)
        out << QString::fromUtf8(l);
    return out;
}

// A TEXT value (RFC 5545 3.3.11): backslash escapes \\ \; \, \n \N; a bare
// comma or semicolon is not text (it would part a list). False on a fault.
bool UnescapeText(const QString& value, QString* text)
{
    text->clear();
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == ',' || c == ';')
            return false;
        if (c != '\\') {
            *text += c;
            continue;
        }
        if (++i == value.size())
            return false;
        const QChar e = value[i];
        if (e == 'n' || e == 'N')
            *text += '\n';
        else if (e == '\\' || e == ';' || e == ',')
            *text += e;
        else
            return false;
    }
    return true;
}

// The value of the first content line NAME:... in lines, from index `from`.
QString Property(const QStringList& lines, const QString& name, int from = 0)
{
    for (int i = from; i < lines.size(); ++i)
        if (lines[i].startsWith(name + ':'))
            return lines[i].mid(name.size() + 1);
    return QString();
}

QLineSeries* SeriesNamed(ElevationChart& chart, const QString& name)
{
    for (QAbstractSeries* s : chart.chart()->series())
        if (s->name() == name)
            return qobject_cast<QLineSeries*>(s);
    return nullptr;
}

}  // namespace

class TestPlannerEdges : public QObject {
    Q_OBJECT

private slots:
    void tableHeaderOverItsFigure_data() { AddColumnRows(); }
    void tableHeaderOverItsFigure()
    {
        QFETCH(QString, header);
        QFETCH(QString, figure);
        PlanTableModel model;
        model.SetRows({DistinctRow()});
        int column = -1;
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.headerData(c, Qt::Horizontal).toString() == header)
                column = c;
        QVERIFY2(column >= 0, qPrintable("no column headed " + header));
        QCOMPARE(model.index(0, column).data().toString(), figure);
    }

    void csvHeaderOverItsFigure_data() { AddColumnRows(); }
    void csvHeaderOverItsFigure()
    {
        QFETCH(QString, header);
        QFETCH(QString, figure);
        bool ok = false;
        const QList<QStringList> records = ReadCsv(PlanCsv({DistinctRow()}), &ok);
        QVERIFY(ok);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[1].size(), records[0].size());
        // The file gives the station as two fields.
        if (header == "Station") {
            QCOMPARE(records[1][records[0].indexOf("Station")] + ' ' + records[1][records[0].indexOf("Grid")], figure);
            return;
        }
        const int column = records[0].indexOf(header);
        QVERIFY2(column >= 0, qPrintable("no CSV column headed " + header));
        QCOMPARE(records[1][column], figure);
    }

    // Texts from outside in the two text fields come back as they went in.
    void csvQuotesAnyText_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("comma") << "Q0,DX";
        QTest::newRow("quote") << "Q0\"DX\"";
        QTest::newRow("quote alone") << "\"";
        QTest::newRow("line feed") << "Q0\nDX";
        QTest::newRow("carriage return") << "Q0\rDX";
        QTest::newRow("CR LF") << "Q0\r\nDX";
        QTest::newRow("letters") << "ÅØ0XYZ";
    }
    void csvQuotesAnyText()
    {
        QFETCH(QString, call);
        bool ok = false;
        const QList<QStringList> records = ReadCsv(PlanCsv({DistinctRow(call, call), DistinctRow()}), &ok);
        QVERIFY2(ok, "not RFC 4180");
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[1][0], call);
        QCOMPARE(records[1][1], call);
        QCOMPARE(records[2][0], QString("Q0DX"));
    }

    // Long lines of letters of two, three and four octets: every fold falls
    // between characters, no line is longer than 75 octets, and the summary
    // reads back as the station's text.
    void icsFoldsAndEscapes_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("ascii") << QString(90, 'W');
        QTest::newRow("two octets") << QString(60, QChar(0x00D8));
        QTest::newRow("two octets shifted") << "Q" + QString(60, QChar(0x00D8));
        QTest::newRow("three octets") << QString(40, QChar(0x20AC));
        QTest::newRow("four octets") << QString::fromUtf8("\xF0\x9F\x8C\x95").repeated(30);
        QTest::newRow("separators") << "Q0,DX;\\x,y";
    }
    void icsFoldsAndEscapes()
    {
        QFETCH(QString, call);
        PlanExportOptions o;
        o.Band = "1296 MHz";
        o.AlarmMinutes = 10;
        o.StampUtc = Day0;
        QString problem;
        const QStringList lines = Unfold(PlanICalendar({DistinctRow(call, "PM95")}, o), &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QString summary;
        QVERIFY2(UnescapeText(Property(lines, "SUMMARY"), &summary), qPrintable(Property(lines, "SUMMARY")));
        QCOMPARE(summary, "EME 1296 MHz " + call + " PM95");
        QString description;
        QVERIFY2(UnescapeText(Property(lines, "DESCRIPTION"), &description),
                 qPrintable(Property(lines, "DESCRIPTION")));
        QVERIFY2(description.contains("Max El Home 12.3") && description.contains("Max El DX 45.6"),
                 qPrintable(description));
        QCOMPARE(Property(lines, "DTSTART"), QString("20261218T010000Z"));
        QCOMPARE(Property(lines, "DTEND"), QString("20261218T023000Z"));
    }

    // Each minimum line, under the name its legend gives it, stands at its
    // own station's minimum over the whole period; with a DX profile the DX
    // floor is the higher of the minimum and the profile.
    void chartMinimumLines_data()
    {
        QTest::addColumn<double>("homeMin");
        QTest::addColumn<double>("dxMin");
        QTest::addColumn<bool>("dxProfile");
        QTest::newRow("home higher") << 15.0 << 3.0 << false;
        QTest::newRow("dx higher") << 2.0 << 11.0 << false;
        QTest::newRow("dx profile") << 25.0 << 4.0 << true;
    }
    void chartMinimumLines()
    {
        QFETCH(double, homeMin);
        QFETCH(double, dxMin);
        QFETCH(bool, dxProfile);
        ElevationChart chart;
        chart.resize(800, 400);
        const PlanStation home{"Q0HOME", "FN42kl", 42.48, -71.125};
        PlanStation dx{"Q0DX", "PM95vq", 35.7, 139.8};
        constexpr double ProfileDeg = 8.0;  // flat, between the two minimums
        if (dxProfile)
            dx.Mask.Points = {{0.0, ProfileDeg}, {180.0, ProfileDeg}};
        PlanConditions c{};
        c.Start = Day0;
        c.End = Day0 + 2 * 86400;
        c.HomeMinElevation = homeMin;
        c.DxMinElevation = dxMin;
        c.FrequencyMHz = 1296.0;
        chart.SetPlan(home, &dx, c, {});
        const double hours = 48.0;
        const struct {
            const char* name;
            double at;
        } lines[] = {{"Min El Home", homeMin},
                     {dxProfile ? "Floor DX" : "Min El DX", dxProfile ? std::max(dxMin, ProfileDeg) : dxMin}};
        for (const auto& line : lines) {
            QLineSeries* s = SeriesNamed(chart, line.name);
            QVERIFY2(s && s->count() >= 2, line.name);
            for (const QPointF& p : s->points())
                QVERIFY2(
                    p.y() == line.at,
                    qPrintable(
                        QString("%1: expected %2, got %3 at %4 h").arg(line.name).arg(line.at).arg(p.y()).arg(p.x())));
            QCOMPARE_NEAR(s->points().first().x(), 0.0, 0.01);  // hours
            QCOMPARE_NEAR(s->points().last().x(), hours, 0.01);  // hours
        }
    }

    // The file type chosen decides a missing suffix; a typed one is kept.
    void exportFileType_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("begins");
        QTest::newRow("csv chosen") << "plain" << 0 << "plain.csv" << QByteArray("Station,Grid,");
        QTest::newRow("ics chosen") << "plain" << 1 << "plain.ics" << QByteArray("BEGIN:VCALENDAR\r\n");
        QTest::newRow("csv typed, ics chosen") << "typed.csv" << 1 << "typed.csv" << QByteArray("Station,Grid,");
        QTest::newRow("ics typed, csv chosen") << "typed.ics" << 0 << "typed.ics" << QByteArray("BEGIN:VCALENDAR\r\n");
    }
    void exportFileType()
    {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, begins);
        const QString dir = QDir::homePath() + "/export-" + QString::number(filter);
        QDir().mkpath(dir);
        Model state;
        PlannerWindow window(state, nullptr, {});
        window.Table()->SetRows({DistinctRow()});
        testsupport::WhenModal<QFileDialog>([&](QFileDialog* d) {
            d->setDirectory(dir);
            d->selectNameFilter(d->nameFilters().value(filter));
            // As the user types it, after choosing the type.
            QLineEdit* name = d->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            name->setText(typed);
            QMetaObject::invokeMethod(d, "accept");
        });
        window.ExportPressed();
        QFile f(dir + '/' + written);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(QDir(dir).entryList(QDir::Files).join(", ")));
        QVERIFY2(f.readAll().startsWith(begins), qPrintable(written));
        QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{written});
        QFile::remove(dir + '/' + written);
    }

    // The worst degradation over [from, to] of a curve sampled every 600 s:
    // the samples inside and both ends, interpolated where they fall between.
    void worstDegradationOverTheEnds_data()
    {
        QTest::addColumn<std::int64_t>("from");
        QTest::addColumn<std::int64_t>("to");
        QTest::addColumn<double>("lowest");
        // Samples at 0, 600, ..., 3000 s: -1, -2, -3, -2, -1, -4 dB.
        QTest::newRow("lowest sample inside") << std::int64_t(300) << std::int64_t(1500) << -3.0;
        QTest::newRow("falling at the start") << std::int64_t(1500) << std::int64_t(2100) << -2.5;
        QTest::newRow("falling at the end") << std::int64_t(2400) << std::int64_t(2700) << -2.5;
        QTest::newRow("first sample at from") << std::int64_t(1200) << std::int64_t(1500) << -3.0;
        QTest::newRow("last sample at to") << std::int64_t(2500) << std::int64_t(3000) << -4.0;
        QTest::newRow("between two samples") << std::int64_t(610) << std::int64_t(1190) << -2.0 - 590.0 / 600.0;
    }
    void worstDegradationOverTheEnds()
    {
        QFETCH(std::int64_t, from);
        QFETCH(std::int64_t, to);
        QFETCH(double, lowest);
        SampledCurve curve;
        curve.Start = 0;
        curve.StepS = 600;
        curve.Values = {-1.0, -2.0, -3.0, -2.0, -1.0, -4.0};
        QCOMPARE_NEAR(curve.LowestIn(from, to), lowest, 1e-9);  // dB
    }

    // The planner's curve reaches to the period's end (a window ending there
    // has a figure) and agrees with the panel's degradation at its samples.
    void degradationCurveCoversThePeriod_data()
    {
        QTest::addColumn<std::int64_t>("length");
        QTest::newRow("whole steps") << std::int64_t(6 * 600);
        QTest::newRow("part of a step over") << std::int64_t(6 * 600 + 1);
        QTest::newRow("one second") << std::int64_t(1);
    }
    void degradationCurveCoversThePeriod()
    {
        QFETCH(std::int64_t, length);
        const std::int64_t from = Day0 + 123, to = from + length;
        const SampledCurve c = HomeDegradationCurve(42.48, -71.125, 1296.0, from, to, nullptr);
        QCOMPARE(c.Start, from);
        QVERIFY2(std::isfinite(c.At(to)), qPrintable(QString("no figure at the end, %1 samples").arg(c.Values.size())));
        const __time64_t last = from + static_cast<std::int64_t>(c.Values.size() - 1) * c.StepS;
        SourceEntry moon{};
        struct tm utc = *_gmtime64(&last);
        ComputeSource(SourceId::Moon, CalcPosition, &utc, 42.48, -71.125, 1296.0, &moon, nullptr);
        QCOMPARE_NEAR(c.Values.back(), moon.Degradation, 1e-9);  // dB
    }

    // From inside a mutual window, or at its first second, the next one is
    // the window after it; a second before a window opens it is that one.
    // Found here by a plain scan of both stations' elevations.
    void nextWindowFromAnOpenOne_data()
    {
        QTest::addColumn<int>("offset");  // seconds after the first window's start
        QTest::addColumn<bool>("same");  // the first window is the next one
        QTest::newRow("a second before it opens") << -1 << true;
        QTest::newRow("at its start") << 0 << false;
        QTest::newRow("a minute in") << 60 << false;
        QTest::newRow("an hour in") << 3600 << false;
    }
    void nextWindowFromAnOpenOne()
    {
        QFETCH(int, offset);
        QFETCH(bool, same);
        const PlanStation home{"", "", 42.48, -71.125}, dx{"", "", 52.5, 13.4};
        auto both = [&](std::int64_t t) {
            return PlannerMoon(t, home.Latitude, home.Longitude, 0.0, MoonFigures::Position).Elevation >= 0.0
                && PlannerMoon(t, dx.Latitude, dx.Longitude, 0.0, MoonFigures::Position).Elevation >= 0.0;
        };
        // The first two windows opening after Day0, to the minute, then to the second.
        std::int64_t opens[2] = {0, 0};
        bool was = both(Day0);
        for (std::int64_t t = Day0 + 60; t < Day0 + 5 * 86400 && !opens[1]; t += 60) {
            const bool now = both(t);
            if (now && !was)
                opens[opens[0] ? 1 : 0] = t;
            was = now;
        }
        QVERIFY(opens[0] && opens[1]);
        for (std::int64_t& start : opens)
            while (both(start - 1))
                --start;
        QCOMPARE(both(opens[0] + offset), offset >= 0);
        std::int64_t at = 0;
        QVERIFY(NextMutualWindow(opens[0] + offset, home, dx, 0.0, 0.0, &at));
        const std::int64_t expected = same ? opens[0] : opens[1];
        QVERIFY2(std::llabs(at - expected) <= 1,
                 qPrintable(QString("expected %1, got %2, difference %3 s").arg(expected).arg(at).arg(at - expected)));
    }
};

HALVORIN_TEST_MAIN(TestPlannerEdges)
#include "test_planner_edges.moc"
