// SPDX-License-Identifier: GPL-3.0-or-later
// Horizon profiles: the interpolation at worked points, the two text forms
// and what they refuse, the settings keys, and the masked window search
// against the Moon of the panels read every 20 seconds.

#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astro/locator.h"
#include "astro/sources.h"
#include "planner/horizon_mask.h"
#include "planner/masked_spans.h"
#include "planner/mutual_plan.h"
#include "planner/next_event.h"
#include "platform/time64.h"
#include "tests/planner/span_scan.h"
#include "tests/test_support.h"

namespace {

constexpr std::int64_t DayS = 86400;
// Also the tolerance for edges in CompareWithScan. The periods compared, 7 days and 2 days, are
// whole multiples of it (604800 / 20 = 30240 steps), so the last sample falls exactly on the end.
constexpr std::int64_t ScanStepS = 20;

// Only for profiles that must parse: a refusal ends the whole test program through qFatal, since
// QVERIFY cannot be used in a function that returns a value. Tests of refusals call the parsers
// directly.
HorizonMask Mask(const char* text)
{
    HorizonMask m;
    std::string error;
    if (!ParseMaskText(text, &m, &error))
        qFatal("test profile refused: %s", error.c_str());
    return m;
}

// The Moon's place from the panels' own calculation, so the search is checked against figures it
// did not produce itself. _gmtime64 hands back a shared buffer, hence the copy into utc.
SourceEntry PanelMoon(std::int64_t t, double latitude, double longitude)
{
    const __time64_t tt = t;
    const struct tm utc = *_gmtime64(&tt);
    SourceEntry e{};
    ComputeSource(SourceId::Moon, CalcPosition, &utc, latitude, longitude, 144.0, &e);
    return e;
}

// Used for failure messages and, in FlatProfileIsAMinimumElevation, as the comparison itself:
// equal texts mean the same spans to the second, while the open-at-start and open-at-end flags are
// left out.
QString Describe(const std::vector<TimeSpan>& spans)
{
    QStringList parts;
    for (const TimeSpan& s : spans)
        parts << QDateTime::fromSecsSinceEpoch(s.Start, Qt::UTC).toString("MM-dd HH:mm:ss") + ".."
                + QDateTime::fromSecsSinceEpoch(s.End, Qt::UTC).toString("MM-dd HH:mm:ss");
    return parts.join(", ");
}

// A failed QVERIFY2 in here returns only from this helper and not from the test that called it, so
// callers make it their last statement.
void CompareWithScan(double latitude, double longitude, double minElevation, const HorizonMask& mask,
                     std::int64_t start, std::int64_t end)
{
    const std::vector<TimeSpan> got = UsableSpans(latitude, longitude, minElevation, mask, start, end);
    const std::vector<TimeSpan> expected = ScanSpans(start, end, ScanStepS, [&](std::int64_t t) {
        const SourceEntry e = PanelMoon(t, latitude, longitude);
        return e.Elevation >= std::max(minElevation, mask.At(e.Azimuth));
    });
    const QString message = QString("expected %1\n   got %2").arg(Describe(expected), Describe(got));
    // With no span expected and none found the loop below would check nothing and the test would
    // pass.
    QVERIFY2(!expected.empty(), qPrintable(message));
    // Must come before the loop, which indexes both lists with one counter. A span or gap shorter
    // than 20 seconds could fall between two samples and make the counts differ.
    QVERIFY2(got.size() == expected.size(), qPrintable(message));
    // The bounds are one-sided. A true edge at 12:00:07 is first sampled at 12:00:20, 13 seconds
    // later, and passes; a found edge after the sampled one fails, as does one more than 20
    // seconds before it.
    for (size_t i = 0; i < got.size(); ++i) {
        // The scan sees an edge up to one step late.
        QVERIFY2(got[i].Start <= expected[i].Start && expected[i].Start - got[i].Start <= ScanStepS,
                 qPrintable(message));
        QVERIFY2(got[i].End <= expected[i].End && expected[i].End - got[i].End <= ScanStepS, qPrintable(message));
    }
}

}  // namespace

// Qt Test finds the slots by name: a slot ending in _data fills the table, and the slot without
// the ending then runs once for each row.
class TestHorizonMask : public QObject {
    Q_OBJECT

private slots:
    void Interpolates_data();
    void Interpolates();
    void ReadsSettingsText_data();
    void ReadsSettingsText();
    void ReadsFiles_data();
    void ReadsFiles();
    void RefusalChangesNothing();
    void TextRoundTrip();
    void Keys_data();
    void Keys();
    void MaskedSpansMatchTheScan_data();
    void MaskedSpansMatchTheScan();
    void NarrowTowerIsSeen();
    void FlatProfileIsAMinimumElevation();
    void NextMutualWindowClearsTheProfile();
};

void TestHorizonMask::Interpolates_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("expected");
    QTest::newRow("on a point") << "0:5 90:20 180:5 270:5" << 90.0 << 20.0;
    // Halfway from 0 to 90: 5 + 0.5 * (20 - 5) = 12.5.
    QTest::newRow("between two") << "0:5 90:20 180:5 270:5" << 45.0 << 12.5;
    // The last point joins the first across 360: 315 is halfway from 270:9 to 0:5, so 7.
    QTest::newRow("last segment") << "0:5 90:20 180:5 270:9" << 315.0 << 7.0;
    QTest::newRow("across north, after 0") << "10:4 350:8" << 0.0 << 6.0;
    // The arc from 350 over north to 10 is 20 degrees wide and 355 is a quarter of the way: 8 -
    // 0.25 * 4 = 7.
    QTest::newRow("across north, before 360") << "10:4 350:8" << 355.0 << 7.0;
    QTest::newRow("azimuth above 360") << "0:5 90:20 180:5 270:5" << 405.0 << 12.5;
    // -45 wraps to 315. Lookups accept an azimuth outside 0-360, while the text forms refuse one.
    QTest::newRow("negative azimuth") << "0:5 90:20 180:5 270:5" << -45.0 << 5.0;
    // The arc from 270 over north to 90 is 180 degrees wide, with 0 at its middle: halfway between
    // 0 and 10.
    QTest::newRow("two points, far side") << "90:10 270:0" << 0.0 << 5.0;
}

void TestHorizonMask::Interpolates()
{
    QFETCH(QString, profile);
    QFETCH(double, azimuth);
    QFETCH(double, expected);
    QCOMPARE_NEAR(Mask(profile.toLatin1().constData()).At(azimuth), expected, 1e-9);
}

void TestHorizonMask::ReadsSettingsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("example") << "0:5 90:20 180:5 270:5" << true << 4 << "";
    QTest::newRow("unsorted, decimals") << "270:5.5 0:5 90:20.25" << true << 3 << "";
    // 360 and 0 are one direction, so equal heights there merge and three pairs give two points.
    // With different heights, as in the "north twice" row, there is no telling which one holds,
    // and the text is refused.
    QTest::newRow("360 is north") << "0:5 90:20 360:5" << true << 2 << "";
    // The second character of the height is the letter O. Pairs are counted from 1 in the message.
    QTest::newRow("letters") << "0:5 90:2O 180:5" << false << 0 << "Pair 2";
    QTest::newRow("azimuth beyond 360") << "0:5 361:20" << false << 0 << "outside 0-360";
    QTest::newRow("negative azimuth") << "-10:5 90:20" << false << 0 << "outside 0-360";
    QTest::newRow("elevation too high") << "0:5 90:75" << false << 0 << "outside -2 to 60";
    QTest::newRow("one point") << "90:20" << false << 0 << "at least two";
    QTest::newRow("empty") << "" << false << 0 << "at least two";
    QTest::newRow("north twice, two heights") << "0:5 90:20 360:7" << false << 0 << "twice";
    QTest::newRow("missing elevation") << "0:5 90:" << false << 0 << "Pair 2";
    QTest::newRow("three numbers") << "0:5:7 90:2" << false << 0 << "Pair 1";
    QTest::newRow("nan") << "0:nan 90:2" << false << 0 << "Pair 1";
    // Common number parsers read 1e1 as 10, which is within range, so this row pins that only
    // plain decimals are taken.
    QTest::newRow("exponent") << "0:1e1 90:2" << false << 0 << "Pair 1";
}

void TestHorizonMask::ReadsSettingsText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, points);
    QFETCH(QString, errorPart);
    HorizonMask m;
    std::string error;
    QCOMPARE(ParseMaskText(text.toStdString(), &m, &error), ok);
    if (ok) {
        // The strict comparison below demands both sorting and no repeated azimuth, whatever order
        // the text had.
        QCOMPARE(static_cast<int>(m.Points.size()), points);
        for (size_t i = 1; i < m.Points.size(); ++i)
            QVERIFY(m.Points[i - 1].Azimuth < m.Points[i].Azimuth);
    } else {
        QVERIFY2(QString::fromStdString(error).contains(errorPart), error.c_str());
    }
}

// Accepted rows are judged by the height at 45, halfway between 0:5 and 90:20. The 12.5 comes out
// only if both rows were read with the right columns.
void TestHorizonMask::ReadsFiles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("at45");
    QTest::addColumn<QString>("errorPart");
    // Words are let through as a header before the first data row; the "words after the data" row
    // shows that the same kind of line is refused once data has begun.
    QTest::newRow("csv with header and comments")
        << "# exported profile\r\nazimuth,elevation\r\n0,5\r\n90,20\r\n// note\r\n180,5\r\n270,5\r\n"
        << true << 12.5 << "";
    QTest::newRow("white space, extra column") << "0 5 1200\n\t90   20 3400\n\n180 5 800\n" << true << 12.5 << "";
    // A semicolon starts a comment at the head of a line but parts the columns inside one.
    QTest::newRow("semicolons") << "; comment\n0;5\n90;20\n" << true << 12.5 << "";
    QTest::newRow("letters in a row") << "0,5\n90,2O\n180,5\n" << false << 0.0 << "Line 2";
    QTest::newRow("words after the data") << "0,5\n90,20\nend\n" << false << 0.0 << "Line 3";
    QTest::newRow("azimuth out of range") << "0,5\n400,20\n" << false << 0.0 << "Line 2";
    QTest::newRow("a lone number") << "0,5\n90\n" << false << 0.0 << "Line 2";
    QTest::newRow("one pair") << "# x\n90,20\n" << false << 0.0 << "at least two";
    QTest::newRow("nothing") << "# only a comment\n" << false << 0.0 << "at least two";
}

void TestHorizonMask::ReadsFiles()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, at45);
    QFETCH(QString, errorPart);
    HorizonMask m;
    std::string error;
    QCOMPARE(ParseMaskFile(text.toStdString(), &m, &error), ok);
    if (ok)
        QCOMPARE_NEAR(m.At(45.0), at45, 1e-9);
    else
        QVERIFY2(QString::fromStdString(error).contains(errorPart), error.c_str());
}

// Both refused texts begin with a valid point, so a parser that stored points as it read them
// would leave the mask changed.
void TestHorizonMask::RefusalChangesNothing()
{
    HorizonMask m = Mask("0:5 90:20");
    std::string error;
    QVERIFY(!ParseMaskText("0:5 abc", &m, &error));
    QVERIFY(!ParseMaskFile("0,5\n999,1\n", &m, &error));
    QCOMPARE(static_cast<int>(m.Points.size()), 2);
    QCOMPARE(m.At(90.0), 20.0);
}

void TestHorizonMask::TextRoundTrip()
{
    const HorizonMask m = Mask("0:5 90:20.25 180.5:-1.5 270:5");
    QCOMPARE(QString::fromStdString(MaskText(m)), QString("0:5 90:20.25 180.5:-1.5 270:5"));
    const HorizonMask again = Mask(MaskText(m).c_str());
    QCOMPARE(again.Points.size(), m.Points.size());
    // 135 lies between 90:20.25 and 180.5:-1.5, so the height there depends on both points having
    // survived.
    QCOMPARE(again.At(135.0), m.At(135.0));
    // Points closer than a hundredth of a degree stay two points.
    const HorizonMask close = Mask("10.001:5 10.004:30 200:1");
    // Rounded to two decimals both would be written at 10, one azimuth with the heights 5 and 30.
    QCOMPARE(Mask(MaskText(close).c_str()).Points.size(), size_t{3});
}

void TestHorizonMask::Keys_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QString>("expected");
    QTest::newRow("grid, six") << "qf56od" << true << "Grid_QF56OD";
    QTest::newRow("grid, four") << "JO65" << true << "Grid_JO65";
    QTest::newRow("grid, eight cut to six") << "JO65mm12" << true << "Grid_JO65MM";
    // Field letters of a Maidenhead locator run from A to R.
    QTest::newRow("grid, bad field") << "ZZ65" << true << "";
    QTest::newRow("grid, with bracket") << "JO65]x" << true << "";
    QTest::newRow("grid, equals sign") << "JO6=" << true << "";
    QTest::newRow("call") << "q0vka" << false << "Call_Q0VKA";
    QTest::newRow("call with slash") << "PA/Q0VKA/P" << false << "Call_PA/Q0VKA/P";
    // A line break, an equals sign or a bracket inside a key would be read as structure of the
    // settings file, here as a new section.
    QTest::newRow("call, key injection") << "X=1\n[HOME_DATA]" << false << "";
    QTest::newRow("call, space") << "Q0 VKA" << false << "";
    QTest::newRow("call, too long") << "Q0VKAQ0VKAQ0V" << false << "";
    QTest::newRow("call, empty") << "" << false << "";
}

void TestHorizonMask::Keys()
{
    QFETCH(QString, input);
    QFETCH(bool, grid);
    QFETCH(QString, expected);
    const std::string key = grid ? GridMaskKey(input.toStdString()) : CallMaskKey(input.toStdString());
    QCOMPARE(QString::fromStdString(key), expected);
}

// The profiles differ in what they ask of the search: slow slopes, walls that climb 32 degrees
// within one degree of azimuth, a floor up to 55 degrees, and two floors that take turns.
void TestHorizonMask::MaskedSpansMatchTheScan_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<double>("minElevation");
    QTest::addColumn<QString>("profile");
    QTest::newRow("gentle hills") << "JO65mm" << 0.0 << "0:4 90:12 180:3 270:8";
    QTest::newRow("a building, steep sides") << "FN42kl" << 2.0 << "0:3 140:3 141:35 150:35 151:3";
    QTest::newRow("high profile, low latitude") << "QF56od" << 0.0 << "0:30 120:55 240:20";
    // The profile rises 0.23 degrees per degree of azimuth up to 100 and falls as fast after it,
    // so it is above the minimum of 10 from about azimuth 35 to 165; elsewhere the minimum
    // decides.
    QTest::newRow("minimum above part of it") << "PM95" << 10.0 << "0:2 100:25 200:2";
    QTest::newRow("high latitude") << "KP20" << 0.0 << "0:1 180:9";
}

void TestHorizonMask::MaskedSpansMatchTheScan()
{
    QFETCH(QString, grid);
    QFETCH(double, minElevation);
    QFETCH(QString, profile);
    double latitude = 0, longitude = 0;
    QCOMPARE(GridToLatLong(grid.toLatin1().constData(), &latitude, &longitude), 0);
    const HorizonMask mask = Mask(profile.toLatin1().constData());
    const std::int64_t start = platform::UtcFromCalendar(2026, 12, 18, 0, 0, 0), end = start + 7 * DayS;

    CompareWithScan(latitude, longitude, minElevation, mask, start, end);
}

void TestHorizonMask::NarrowTowerIsSeen()
{
    // A tower 4 degrees wide where the Moon, rising, passes 30 degrees up:
    // the Moon crosses it within half an hour while far above the rest of
    // the profile, so only the azimuth's pace finds it.
    double latitude = 0, longitude = 0;
    GridToLatLong("FN42kl", &latitude, &longitude);
    const std::int64_t start = platform::UtcFromCalendar(2026, 12, 18, 0, 0, 0), end = start + 2 * DayS;
    std::int64_t t = start;
    // Stops at the first whole minute when the Moon is at 30 degrees or more and no lower a minute
    // later, which leaves out the setting side.
    while (PanelMoon(t, latitude, longitude).Elevation < 30.0
           || PanelMoon(t + 60, latitude, longitude).Elevation < PanelMoon(t, latitude, longitude).Elevation)
        t += 60;
    const double az = PanelMoon(t, latitude, longitude).Azimuth;
    // Adding 360 before fmod keeps the result from going negative: azimuth 1 with offset -3 gives
    // 358. Points that wrap this way come out of order, which the reader accepts.
    auto point = [&](double offset, double elevation) {
        return std::to_string(std::fmod(az + offset + 360.0, 360.0)) + ":" + std::to_string(elevation) + " ";
    };
    // A roof at 45 from 2 degrees before az to 2 degrees after, sides one degree wide, and the
    // point opposite holding the rest of the circle at 2.
    const HorizonMask mask = Mask((point(-3, 2) + point(-2, 45) + point(2, 45) + point(3, 2) + point(180, 2)).c_str());
    const std::vector<TimeSpan> spans = UsableSpans(latitude, longitude, 0.0, mask, start, end);
    // End is the first instant no longer usable, so a span that ends exactly at t does not contain
    // it.
    QVERIFY2(std::none_of(spans.begin(), spans.end(), [&](const TimeSpan& s) { return s.Start <= t && t < s.End; }),
             qPrintable(Describe(spans)));
    CompareWithScan(latitude, longitude, 0.0, mask, start, end);
}

// Two points of equal height interpolate to that height at every azimuth, so the masked search
// must give the same edges as the plain one with 7.5 as its minimum.
void TestHorizonMask::FlatProfileIsAMinimumElevation()
{
    double latitude = 0, longitude = 0;
    GridToLatLong("JO65mm", &latitude, &longitude);
    const std::int64_t start = platform::UtcFromCalendar(2026, 12, 18, 0, 0, 0), end = start + 7 * DayS;
    const std::vector<TimeSpan> flat = UsableSpans(latitude, longitude, 0.0, Mask("0:7.5 180:7.5"), start, end);
    const std::vector<TimeSpan> plain = MoonAboveSpans(latitude, longitude, 7.5, start, end);
    QCOMPARE(Describe(flat), Describe(plain));
    // A profile below the minimum elevation changes nothing.
    const std::vector<TimeSpan> under = UsableSpans(latitude, longitude, 7.5, Mask("0:1 180:6"), start, end);
    QCOMPARE(Describe(under), Describe(plain));
}

void TestHorizonMask::NextMutualWindowClearsTheProfile()
{
    PlanStation home{"", "JO65mm", 0, 0}, dx{"", "FN42kl", 0, 0};
    GridToLatLong(home.Grid.c_str(), &home.Latitude, &home.Longitude);
    GridToLatLong(dx.Grid.c_str(), &dx.Latitude, &dx.Longitude);
    const std::int64_t from = platform::UtcFromCalendar(2026, 12, 18, 0, 0, 0);
    std::int64_t plain = 0, masked = 0, twenty = 0;
    QVERIFY(NextMutualWindow(from, home, dx, 0.0, 0.0, &plain));
    // Different azimuths at the two stations, yet both profiles are flat at 20.
    home.Mask = Mask("0:20 180:20");
    dx.Mask = Mask("90:20 270:20");
    QVERIFY(NextMutualWindow(from, home, dx, 0.0, 0.0, &masked));
    // The same as a 20 degree minimum at both.
    home.Mask = {};
    // Both masks are cleared so that the last call has its floor from the minimum arguments alone.
    dx.Mask = {};
    QVERIFY(NextMutualWindow(from, home, dx, 20.0, 20.0, &twenty));
    QCOMPARE(masked, twenty);
    // Without this the test would also pass if both kinds of floor were ignored, since masked and
    // twenty would still be equal.
    QVERIFY2(masked > plain, qPrintable(QString("plain %1, masked %2").arg(plain).arg(masked)));
}

// Runs on QCoreApplication, so no display is needed. The .moc file is included after the class
// because it needs the full declaration.
QTEST_GUILESS_MAIN(TestHorizonMask)
#include "test_horizon_mask.moc"
