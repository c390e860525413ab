// SPDX-License-Identifier: GPL-3.0-or-later
// The window search against windows read off the Moon's elevation curve one
// second at a time, computed through ComputeSource as the panels do.

#include <QTest>
#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

#include "astro/event_text.h"
#include "astro/locator.h"
#include "astro/rise_set.h"
#include "astro/sources.h"
#include "planner/degradation_curve.h"
#include "planner/moon_track.h"
#include "planner/mutual_plan.h"
#include "planner/next_event.h"
#include "platform/time64.h"
#include "tests/planner/span_scan.h"
#include "tests/test_support.h"

// IntersectSpans_data uses this vector as a column type, and Qt Test can store and fetch a column
// only if its type is known to the meta-type system. The macro has to stand at global scope,
// outside the unnamed namespace below, and ahead of the first addColumn or QFETCH that names the
// type.
Q_DECLARE_METATYPE(std::vector<TimeSpan>)

namespace {

// Multiply degrees by this to get radians; divide radians by it to get degrees. The helpers below
// do both.
constexpr double RadPerDeg = 0.017453292519943295;
constexpr std::int64_t DayS = 86400;

std::int64_t Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return platform::UtcFromCalendar(y, mo, d, h, mi, s);
}

// Builds a station from its locator alone. The coordinates start at 0 and GridToLatLong writes the
// real ones through the two pointers.
PlanStation At(const char* grid)
{
    PlanStation s{"", grid, 0, 0};
    GridToLatLong(grid, &s.Latitude, &s.Longitude);
    return s;
}

// The reference figure for the planner tests: one call of ComputeSource for one source, second and
// place. Tests that compare Doppler or degradation must pass the same frequency here as they give
// the planner; the default 144.0 is the value Period puts in its conditions.
SourceEntry Panel(SourceId id, std::int64_t t, double latitude, double longitude, double frequencyMHz = 144.0)
{
    const __time64_t tt = t;
    // The dereference copies the broken-down time into a local, so a later _gmtime64 call cannot
    // change it while ComputeSource reads it.
    const struct tm utc = *_gmtime64(&tt);
    SourceEntry e{};
    ComputeSource(id, CalcPosition, &utc, latitude, longitude, frequencyMHz, &e);
    return e;
}

// Angle between two sky directions from their unit vectors.
double Separation(const SourceEntry& a, const SourceEntry& b)
{
    // The x axis points to azimuth 0 on the horizon, y to azimuth 90 and z to the zenith. Two
    // points on the horizon at azimuths 0 and 90 become (1,0,0) and (0,1,0), whose dot product 0
    // gives 90 degrees.
    auto vec = [](const SourceEntry& e, double v[3]) {
        v[0] = std::cos(e.Elevation * RadPerDeg) * std::cos(e.Azimuth * RadPerDeg);
        v[1] = std::cos(e.Elevation * RadPerDeg) * std::sin(e.Azimuth * RadPerDeg);
        v[2] = std::sin(e.Elevation * RadPerDeg);
    };
    double u[3], w[3];
    vec(a, u);
    vec(b, w);
    const double dot = u[0] * w[0] + u[1] * w[1] + u[2] * w[2];
    // Rounding can leave the dot product of two nearly equal directions a hair above 1, where acos
    // returns NaN. The clamp keeps the argument in range, so equal directions give 0.
    return std::acos(std::fmax(-1.0, std::fmin(1.0, dot))) / RadPerDeg;
}

// Every second of the period: where do both elevations (and the Sun angle)
// meet the conditions.
std::vector<TimeSpan> ScanEverySecond(const PlanStation& home, const PlanStation& dx, const PlanConditions& c)
{
    // A step of 1 means no window can hide between two samples, which makes this the yardstick for
    // the faster search. It is slow: a period of 7 days means 604800 calls of the lambda.
    return ScanSpans(c.Start, c.End, 1, [&](std::int64_t t) {
        const SourceEntry h = Panel(SourceId::Moon, t, home.Latitude, home.Longitude);
        // The conditions are tested in turn, and each further panel is computed only while the
        // earlier ones hold. All limits are inclusive, so an elevation equal to the minimum counts
        // as inside.
        bool ok = h.Elevation >= c.HomeMinElevation;
        if (ok)
            ok = Panel(SourceId::Moon, t, dx.Latitude, dx.Longitude).Elevation >= c.DxMinElevation;
        // The Sun angle is measured from the home station only; the DX station has no say in it.
        if (ok && c.SunLimit)
            ok = Separation(h, Panel(SourceId::Sun, t, home.Latitude, home.Longitude)) >= c.MinSunSeparation;
        return ok;
    });
}

// Writes spans as text such as "[12-20 05:00:00..12-20 07:10:00", with a bracket on the side where
// the span is open. Besides failure messages it serves as a comparison key: two lists give the
// same text when edges and flags agree. The year is left out, so keep compared spans within one
// year.
QString Describe(const std::vector<TimeSpan>& spans)
{
    QStringList parts;
    for (const TimeSpan& s : spans)
        parts << QString("%1%2..%3%4")
                     .arg(s.OpenAtStart ? "[" : "")
                     .arg(QDateTime::fromSecsSinceEpoch(s.Start, Qt::UTC).toString("MM-dd HH:mm:ss"))
                     .arg(QDateTime::fromSecsSinceEpoch(s.End, Qt::UTC).toString("MM-dd HH:mm:ss"))
                     .arg(s.OpenAtEnd ? "]" : "");
    return parts.join(", ");
}

// Compares only the Span of each window; WindowFigures covers the other fields.
void CompareSpans(const std::vector<MutualWindow>& got, const std::vector<TimeSpan>& expected)
{
    std::vector<TimeSpan> spans;
    for (const MutualWindow& w : got)
        spans.push_back(w.Span);
    const QString message = QString("expected %1\n   got %2").arg(Describe(expected), Describe(spans));
    // On failure QVERIFY2 returns from this helper, so the loop below never indexes past the
    // shorter list. It does not end the calling test, so the call should stay the last statement
    // there.
    QVERIFY2(spans.size() == expected.size(), qPrintable(message));
    for (size_t i = 0; i < spans.size(); ++i) {
        // Both read the same figures: the edges agree to the second.
        QVERIFY2(spans[i].Start == expected[i].Start, qPrintable(message));
        QVERIFY2(spans[i].End == expected[i].End, qPrintable(message));
        QVERIFY2(spans[i].OpenAtStart == expected[i].OpenAtStart, qPrintable(message));
        QVERIFY2(spans[i].OpenAtEnd == expected[i].OpenAtEnd, qPrintable(message));
    }
}

// Conditions for a period given as start and length, with the Sun condition off. Tests that need
// the Sun set SunLimit and MinSunSeparation afterwards.
PlanConditions Period(std::int64_t start, std::int64_t seconds, double homeMin = 0, double dxMin = 0)
{
    return {start, start + seconds, homeMin, dxMin, false, 0.0, 144.0};
}

// Polarisation reduced by the double angle: a form independent of the fmod steps.
double DoubleAngleOffset(double a, double b)
{
    // Polarisation repeats every 180 degrees, so doubling the difference turns that into a full
    // circle which atan2 can reduce. For 100 and 0 the doubled angle 200 reduces to -160, and
    // halving gives -80.
    const double d = 2.0 * (a - b) * RadPerDeg;
    double r = std::atan2(std::sin(d), std::cos(d)) / 2.0 / RadPerDeg;
    // Folds the result into the range above -90 up to and including 90. A quarter turn back comes
    // out at -90 or a rounding error beside it, and the 1e-9 margin catches both, so it is
    // reported as +90 like a quarter turn forward.
    return r <= -90.0 + 1e-9 ? r + 180.0 : r;
}

}  // namespace

// Qt Test finds the cases through the private slots: a slot ending in _data runs first and fills a
// table, then the slot of the same name runs once per row. The class has no fields, so cases share
// nothing through it. The one setting that outlives a case is the planner calendar, which
// CalendarArithmeticMatchesTheCLibrary switches and puts back.
class TestWindowSearch : public QObject {
    Q_OBJECT

private slots:
    void PlannerMoonIsThePanelFigure_data();
    void PlannerMoonIsThePanelFigure();
    void RateBoundsHold_data();
    void RateBoundsHold();
    void WindowsMatchTheOneSecondCurve_data();
    void WindowsMatchTheOneSecondCurve();
    void WindowFigures_data();
    void WindowFigures();
    void PolarisationOffsets_data();
    void PolarisationOffsets();
    void IntersectSpans_data();
    void IntersectSpans();
    void SyntheticCrossings();
    void NextEvents_data();
    void NextEvents();
    void NoEventWithinTheHorizon();
    void CutWindowKeepsItsTrueStart_data();
    void CutWindowKeepsItsTrueStart();
    void DegradationIsTheSameForEveryObserver();
    void CalendarArithmeticMatchesTheCLibrary();
};

void TestWindowSearch::PlannerMoonIsThePanelFigure_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<qint64>("time");
    // Qt Test checks each value against the type of its column. The cast is needed because
    // std::int64_t may be long while qint64 is long long, two distinct types even when both have
    // 64 bits. The other tables cast for the same reason.
    QTest::newRow("Berlin 2024-01-25 00:00") << 52.5 << 13.4 << qint64(Utc(2024, 1, 25));
    QTest::newRow("FN42kl 2026-12-20 18:08") << 42.479 << -71.125 << qint64(Utc(2026, 12, 20, 18, 8));
    QTest::newRow("PM95 first second of a day") << 35.5 << 139.0 << qint64(Utc(2026, 12, 21, 0, 0, 1));
    QTest::newRow("equator") << 0.0 << 0.0 << qint64(Utc(2026, 6, 1, 12, 30));
    QTest::newRow("south pole") << -89.9 << 45.0 << qint64(Utc(2027, 3, 3, 3, 3, 3));
}

void TestWindowSearch::PlannerMoonIsThePanelFigure()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(qint64, time);
    const SourceEntry panel = Panel(SourceId::Moon, time, latitude, longitude, 1296.0);
    const MoonSample m = PlannerMoon(time, latitude, longitude, 1296.0);
    // For doubles QCOMPARE allows a relative difference of about one part in 10^12, so only
    // rounding noise could pass here, not a different formula.
    QCOMPARE(m.Elevation, panel.Elevation);
    QCOMPARE(m.Azimuth, panel.Azimuth);
    QCOMPARE(m.ParallacticAngle, panel.ParallacticAngle);
    QCOMPARE(m.Doppler, panel.Doppler);
    // Asking for the position alone must not change the position. Only elevation and azimuth are
    // compared, as the other figures are not requested.
    const MoonSample position = PlannerMoon(time, latitude, longitude, 1296.0, MoonFigures::Position);
    QCOMPARE(position.Elevation, panel.Elevation);
    QCOMPARE(position.Azimuth, panel.Azimuth);
}

void TestWindowSearch::RateBoundsHold_data()
{
    QTest::addColumn<double>("latitude");
    for (double lat : {0.0, 23.0, 42.5, 66.0, 80.0, -35.0, -89.9})
        QTest::newRow(qPrintable(QString("latitude %1").arg(lat))) << lat;
}

// The search only steps over what the bounds say cannot change sign; a month
// of minutes (a whole cycle of the Moon's declination) must stay inside them.
void TestWindowSearch::RateBoundsHold()
{
    QFETCH(double, latitude);
    const std::int64_t start = Utc(2026, 12, 1);
    double worstElevation = 0, worstSeparation = 0;
    // The first sample is taken before the loop, so that every pass has a previous value to
    // subtract.
    double lastEl = PlannerMoon(start, latitude, 10.0, 0).Elevation;
    double lastSep = SunSeparation(start, latitude, 10.0);
    for (std::int64_t t = start + 60; t <= start + 30 * DayS; t += 60) {
        const double el = PlannerMoon(t, latitude, 10.0, 0).Elevation;
        const double sep = SunSeparation(t, latitude, 10.0);
        // A mean rate over one minute: a change of 0.25 degrees in 60 s counts as 0.00417 deg/s.
        // Both differences are taken as absolute values, so rising and setting weigh the same.
        worstElevation = std::fmax(worstElevation, std::fabs(el - lastEl) / 60.0);
        worstSeparation = std::fmax(worstSeparation, std::fabs(sep - lastSep) / 60.0);
        lastEl = el;
        lastSep = sep;
    }
    // If a real rate exceeded the bound, the search could step over a short window without any
    // error, so this check underpins the window tests that follow.
    QVERIFY2(
        worstElevation < ElevationRateBound(latitude),
        qPrintable(QString("elevation rate %1 deg/s, bound %2").arg(worstElevation).arg(ElevationRateBound(latitude))));
    QVERIFY2(
        worstSeparation < SunSeparationRateBound(),
        qPrintable(QString("separation rate %1 deg/s, bound %2").arg(worstSeparation).arg(SunSeparationRateBound())));
}

void TestWindowSearch::WindowsMatchTheOneSecondCurve_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("dx");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<double>("homeMin");
    QTest::addColumn<double>("dxMin");
    QTest::addColumn<double>("sunMin");  // negative: no Sun condition
    // The number of windows the scan must find, or -1 where the row leaves the count unchecked.
    QTest::addColumn<int>("windows");

    // Holds the short window at 18:08 on the 20th that hourly steps miss.
    QTest::newRow("FN42kl-PM95 7 days") << "FN42kl"
                                        << "PM95" << qint64(Utc(2026, 12, 18)) << qint64(7 * DayS) << 0.0 << 0.0 << -1.0
                                        << -1;
    QTest::newRow("JO65-FN42 raised minimums")
        << "JO65"
        << "FN42" << qint64(Utc(2026, 12, 19)) << qint64(2 * DayS) << 10.0 << 5.0 << -1.0 << -1;
    QTest::newRow("KP20le-GG66rd below the horizon")
        << "KP20le"
        << "GG66rd" << qint64(Utc(2027, 1, 2)) << qint64(2 * DayS) << -2.0 << -2.0 << -1.0 << -1;
    // Open at the start (the Moon is up at both ends at 05:00 on the 20th)
    // and still open when the period ends (06:00 on the 21st).
    QTest::newRow("FN42kl-PM95 cut at both ends")
        << "FN42kl"
        << "PM95" << qint64(Utc(2026, 12, 20, 5)) << qint64(DayS + 3600) << 0.0 << 0.0 << -1.0 << 3;
    // Near new Moon: a 20-degree distance from the Sun removes or shortens windows.
    QTest::newRow("FN42kl-JO65 Sun condition")
        << "FN42kl"
        << "JO65" << qint64(Utc(2026, 12, 6, 12)) << qint64(2 * DayS) << 0.0 << 0.0 << 20.0 << -1;
    // At the pole the elevation is the declination, below 0 all week.
    QTest::newRow("polar station, none") << "JR99mm"
                                         << "JO65" << qint64(Utc(2026, 12, 4)) << qint64(7 * DayS) << 0.0 << 0.0 << -1.0
                                         << 0;
}

void TestWindowSearch::WindowsMatchTheOneSecondCurve()
{
    QFETCH(QString, home);
    QFETCH(QString, dx);
    QFETCH(qint64, start);
    QFETCH(qint64, seconds);
    QFETCH(double, homeMin);
    QFETCH(double, dxMin);
    QFETCH(double, sunMin);
    QFETCH(int, windows);
    const PlanStation h = At(home.toLatin1().constData()), d = At(dx.toLatin1().constData());
    PlanConditions c = Period(start, seconds, homeMin, dxMin);
    // A negative sunMin also lands in MinSunSeparation, but SunLimit is then false and
    // ScanEverySecond ignores it.
    c.SunLimit = sunMin >= 0;
    c.MinSunSeparation = sunMin;
    const std::vector<TimeSpan> expected = ScanEverySecond(h, d, c);
    // Checks the yardstick itself before it is used: if the scan and the search both returned
    // nothing by mistake, they would still agree with each other.
    if (windows >= 0)
        QCOMPARE(int(expected.size()), windows);
    // Comparing with a QByteArray compares the text of the tag, not two pointers. The tag must
    // match the row name in the _data slot exactly; after a rename this block would be skipped
    // silently. front() and back() are valid here because the count of 3 has just been checked.
    if (QTest::currentDataTag() == QByteArray("FN42kl-PM95 cut at both ends")) {
        QVERIFY(expected.front().OpenAtStart);
        QVERIFY(expected.back().OpenAtEnd);
    }
    if (QTest::currentDataTag() == QByteArray("FN42kl-PM95 7 days")) {
        // The short window of the 20th: opening a little after 18:00, about ten minutes long.
        int shortOnes = 0;
        for (const TimeSpan& w : expected)
            if (w.Start >= Utc(2026, 12, 20, 18) && w.Start < Utc(2026, 12, 20, 18, 15) && w.End - w.Start < 15 * 60)
                ++shortOnes;
        QCOMPARE(shortOnes, 1);
    }
    // The scan is repeated without the Sun condition, which doubles the time this row takes.
    if (c.SunLimit) {
        // The condition must matter here, or the row proves nothing.
        PlanConditions free = c;
        free.SunLimit = false;
        QVERIFY(Describe(ScanEverySecond(h, d, free)) != Describe(expected));
    }
    // The conditions reach the search only through the home track, since FindMutualWindows itself
    // is given just that track and the DX station.
    CompareSpans(FindMutualWindows(TrackHome(h, c), d), expected);
}

void TestWindowSearch::WindowFigures_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("dx");
    QTest::addColumn<qint64>("start");
    QTest::newRow("FN42kl-PM95, short and long windows") << "FN42kl"
                                                         << "PM95" << qint64(Utc(2026, 12, 20));
    // Moon far north: windows of over half a day between two northern stations.
    QTest::newRow("KP20le-JO59jw, Moon far north") << "KP20le"
                                                   << "JO59jw" << qint64(Utc(2026, 12, 23));
    QTest::newRow("GG66rd-QF56, southern sky") << "GG66rd"
                                               << "QF56" << qint64(Utc(2027, 1, 5));
}

void TestWindowSearch::WindowFigures()
{
    QFETCH(QString, home);
    QFETCH(QString, dx);
    QFETCH(qint64, start);
    const PlanStation h = At(home.toLatin1().constData()), d = At(dx.toLatin1().constData());
    const PlanConditions c = Period(start, DayS);
    const std::vector<MutualWindow> windows = FindMutualWindows(TrackHome(h, c), d);
    // Without a window the loop below would check nothing and the row would still pass.
    QVERIFY(!windows.empty());
    for (const MutualWindow& w : windows) {
        // Starts at the lowest possible elevation, so the first sample always replaces it.
        double highHome = -90, highDx = -90;
        // Spans are half open: End is the first second after the window, so it must not count
        // towards the highest elevation.
        for (std::int64_t t = w.Span.Start; t < w.Span.End; ++t) {
            highHome = std::fmax(highHome, Panel(SourceId::Moon, t, h.Latitude, h.Longitude).Elevation);
            highDx = std::fmax(highDx, Panel(SourceId::Moon, t, d.Latitude, d.Longitude).Elevation);
        }
        QCOMPARE_NEAR(w.MaxElevationHome, highHome, 1e-6);
        QCOMPARE_NEAR(w.MaxElevationDx, highDx, 1e-6);
        const SourceEntry hs = Panel(SourceId::Moon, w.Span.Start, h.Latitude, h.Longitude);
        const SourceEntry ds = Panel(SourceId::Moon, w.Span.Start, d.Latitude, d.Longitude);
        // The mutual Doppler is the mean of both stations' figures at the opening second: +300 and
        // -100 would give 100.
        QCOMPARE_NEAR(w.MutualDoppler, (hs.Doppler + ds.Doppler) / 2.0, 1e-9);
        // The middle is taken between the first and the last second inside the window, hence End -
        // 1. A span from 100 to 110 holds 100 to 109, and 9 / 2 rounds down to 4, so the middle is
        // 104. Polarisation and Sun separation are both read at this second.
        const std::int64_t mid = w.Span.Start + (w.Span.End - 1 - w.Span.Start) / 2;
        const SourceEntry hm = Panel(SourceId::Moon, mid, h.Latitude, h.Longitude);
        const SourceEntry dm = Panel(SourceId::Moon, mid, d.Latitude, d.Longitude);
        QCOMPARE_NEAR(w.Polarisation, DoubleAngleOffset(hm.ParallacticAngle, dm.ParallacticAngle), 1e-9);
        // Period left the Sun condition off, so this also shows that the separation is reported
        // when it is not used as a limit.
        QCOMPARE_NEAR(w.SunSeparation, Separation(hm, Panel(SourceId::Sun, mid, h.Latitude, h.Longitude)), 1e-6);
        QVERIFY(std::isnan(w.WorstDegradationHome));  // no curve given
    }
}

void TestWindowSearch::PolarisationOffsets_data()
{
    QTest::addColumn<double>("home");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("offset");
    // The offset is home minus dx, folded by half turns into the range above -90 up to 90. For
    // "across 180" the difference 179 - (-179) = 358 loses two half turns and becomes -2.
    QTest::newRow("small") << 10.0 << 0.0 << 10.0;
    QTest::newRow("past a quarter turn") << 100.0 << 0.0 << -80.0;
    QTest::newRow("past a quarter turn back") << -100.0 << 0.0 << 80.0;
    QTest::newRow("quarter turn") << 90.0 << 0.0 << 90.0;
    QTest::newRow("quarter turn back is the same") << -90.0 << 0.0 << 90.0;
    QTest::newRow("three quarters") << 270.0 << 0.0 << 90.0;
    QTest::newRow("half turn is none") << 0.0 << 180.0 << 0.0;
    QTest::newRow("across 180") << 179.0 << -179.0 << -2.0;
    QTest::newRow("both negative") << -170.0 << 170.0 << 20.0;
}

void TestWindowSearch::PolarisationOffsets()
{
    QFETCH(double, home);
    QFETCH(double, dx);
    QFETCH(double, offset);
    QCOMPARE_NEAR(PolarisationOffset(home, dx), offset, 1e-9);
}

void TestWindowSearch::IntersectSpans_data()
{
    QTest::addColumn<std::vector<TimeSpan>>("a");
    QTest::addColumn<std::vector<TimeSpan>>("b");
    QTest::addColumn<std::vector<TimeSpan>>("both");
    using V = std::vector<TimeSpan>;
    // The four values are start, end, open at start and open at end.
    QTest::newRow("disjoint") << V{{0, 10, true, false}} << V{{20, 30, false, false}} << V{};
    // The result runs from the later start, 5, to the earlier end, 10. Neither edge is open: the
    // start comes from b, which is closed there, and the end comes from a, also closed.
    QTest::newRow("overlap") << V{{0, 10, true, false}} << V{{5, 30, false, true}} << V{{5, 10, false, false}};
    // Second 10 lies outside the first span and inside the second, so they share no second and no
    // span of zero length may appear.
    QTest::newRow("touching is empty") << V{{0, 10, false, false}} << V{{10, 20, false, false}} << V{};
    QTest::newRow("one holds two") << V{{0, 100, true, true}} << V{{10, 20, false, false}, {30, 40, false, false}}
                                   << V{{10, 20, false, false}, {30, 40, false, false}};
    // The second span of a, 60 to 100, meets both spans of b and is split into 60 to 70 and 80 to
    // 100. Only the outer edges 0 and 100 are open, because both inputs are open there.
    QTest::newRow("open only where both are")
        << V{{0, 50, true, false}, {60, 100, false, true}} << V{{0, 70, true, false}, {80, 100, false, true}}
        << V{{0, 50, true, false}, {60, 70, false, false}, {80, 100, false, true}};
    QTest::newRow("empty side") << V{{0, 50, true, false}} << V{} << V{};
}

void TestWindowSearch::IntersectSpans()
{
    QFETCH(std::vector<TimeSpan>, a);
    QFETCH(std::vector<TimeSpan>, b);
    QFETCH(std::vector<TimeSpan>, both);
    // The :: is required: inside this class the plain name means the test slot, which hides the
    // free function.
    const std::vector<TimeSpan> got = ::IntersectSpans(a, b);
    QCOMPARE(Describe(got), Describe(both));
    // The order of the arguments must not matter, so each row is checked both ways round.
    QCOMPARE(Describe(::IntersectSpans(b, a)), Describe(both));
}

// A triangle wave of slope 1 with zeros known exactly: at or above 0 on
// [k P, k P + P/2] and below in between.
void TestWindowSearch::SyntheticCrossings()
{
    const std::int64_t period = 7200;
    auto margin = [&](std::int64_t t) {
        // With P = 7200 this is 1800 - |(t + 1800) % 7200 - 3600|: 0 at t = 0, 1800 at the peak t
        // = 1800, 0 again at 3600 and -1 at 3601. It holds for t from -1800 up, as % gives
        // negative remainders below that.
        return static_cast<double>(period / 4 - std::llabs((t + period / 4) % period - period / 2));
    };
    // The 1.0 equals the slope of the wave, the most the margin can change in a second. At t =
    // 1000 the margin is 1000, so no zero can lie before t = 2000. The margin is still 0 at 3600,
    // which counts as inside, so the span ends at 3601.
    const std::vector<TimeSpan> spans = FindSpans(margin, 1000, 20000, 1.0);
    QCOMPARE(Describe(spans),
             Describe({{1000, 3601, true, false}, {7200, 10801, false, false}, {14400, 18001, false, false}}));
    int calls = 0;
    FindSpans(
        [&](std::int64_t t) {
            ++calls;
            return margin(t);
        },
        0, 7 * DayS, 1.0);
    // A scan of every minute would take 10080, even with 168 crossings to bisect.
    QVERIFY2(calls < 10080 / 3, qPrintable(QString("%1 evaluations").arg(calls)));
}

void TestWindowSearch::NextEvents_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<qint64>("from");
    QTest::newRow("FN42kl") << "FN42kl" << qint64(Utc(2026, 12, 18, 12));
    QTest::newRow("PM95") << "PM95" << qint64(Utc(2026, 12, 20, 3, 17, 41));
    QTest::newRow("high north") << "KP40" << qint64(Utc(2026, 12, 14));
    QTest::newRow("FN20, new Moon morning") << "FN20" << qint64(Utc(2027, 5, 6, 4, 30));
    QTest::newRow("JO65, Moon up") << "JO65" << qint64(Utc(2025, 9, 7, 22, 10, 5));
    QTest::newRow("QF56, southern winter") << "QF56" << qint64(Utc(2026, 7, 1, 9, 59, 59));
    QTest::newRow("KP40, pole-ward summer") << "KP40" << qint64(Utc(2026, 6, 21, 12));
}

void TestWindowSearch::NextEvents()
{
    QFETCH(QString, grid);
    QFETCH(qint64, from);
    const PlanStation s = At(grid.toLatin1().constData());
    std::int64_t rise = 0, set = 0;
    QVERIFY(NextMoonrise(from, s.Latitude, s.Longitude, &rise));
    QVERIFY(NextMoonset(from, s.Latitude, s.Longitude, &set));
    // Read off the Rise and Set panels as the user sees them at `from`: the
    // set shown is the next one; the rise shown is the next one unless the
    // Moon is up, when the next is the one the panel shows after that set.
    auto panel = [&](std::int64_t t) {
        const __time64_t tt = t;
        const struct tm utc = *_gmtime64(&tt);
        SourceEntry e{};
        ComputeSource(SourceId::Moon, CalcRiseSet, &utc, s.Latitude, s.Longitude, 144.0, &e);
        return e;
    };
    // Julian day 2440587.5 is the Unix epoch, so day 2440588.0 gives 43200. Around the present a
    // double resolves a Julian day to about 40 microseconds, far below the tolerance of 1 s used
    // below.
    auto seconds = [](double jd) { return (jd - 2440587.5) * 86400.0; };
    // Sends a Unix time through FormatEventTime, so that the planner's event is compared as the
    // text a user would read.
    auto minute = [](std::int64_t t) {
        char text[32];
        FormatEventTime(2440587.5 + static_cast<double>(t) / 86400.0, text, sizeof text);
        return QString::fromLatin1(text);
    };
    SourceEntry shown = panel(from);
    QCOMPARE(shown.SetState, int(EventFound));
    QCOMPARE_NEAR(double(set), seconds(shown.Rst.set), 1.0);  // seconds
    char text[32];
    FormatSet(shown, text, sizeof text);
    QCOMPARE(minute(set), QString::fromLatin1(text));
    // A rise that is missing or not after `from` is not the next one. The panel is then read again
    // just after the set: for a set at 1000.3 the ceil and the + 1 give 1002, which is surely past
    // it.
    if (!(shown.RiseState == EventFound && seconds(shown.Rst.rise) > double(from)))
        shown = panel(static_cast<std::int64_t>(std::ceil(seconds(shown.Rst.set))) + 1);
    QCOMPARE(shown.RiseState, int(EventFound));
    QCOMPARE_NEAR(double(rise), seconds(shown.Rst.rise), 1.0);  // seconds
    FormatRise(shown, text, sizeof text);
    QCOMPARE(minute(rise), QString::fromLatin1(text));
    // Landed there, the panels show that very event.
    const SourceEntry atRise = panel(rise);
    FormatRise(atRise, text, sizeof text);
    QCOMPARE(minute(rise), QString::fromLatin1(text));

    // The mutual window is the planner's: read off the curve, the first
    // change of state after `from` + 1.
    auto firstChange = [&](auto holds, bool toHolding) {
        std::int64_t t = from + 2;
        bool before = holds(from + 1);
        for (;; ++t) {
            const bool now = holds(t);
            if (now == toHolding && before != now)
                return t;
            before = now;
        }
    };
    const PlanStation dx = At("JO65");
    std::int64_t mutual = 0;
    QVERIFY(NextMutualWindow(from, s, dx, 5.0, 5.0, &mutual));
    auto both = [&](std::int64_t u) {
        return Panel(SourceId::Moon, u, s.Latitude, s.Longitude).Elevation >= 5.0
            && Panel(SourceId::Moon, u, dx.Latitude, dx.Longitude).Elevation >= 5.0;
    };
    QCOMPARE(mutual, firstChange(both, true));
}

void TestWindowSearch::NoEventWithinTheHorizon()
{
    // The Moon never stands 60 degrees high near the pole.
    const PlanStation pole{"", "", 89.9, 0.0}, dx = At("JO65");
    std::int64_t at = 12345;
    QVERIFY(!NextMutualWindow(Utc(2026, 12, 18), pole, dx, 60.0, 0.0, &at));
    // On failure the output must keep its old value; 12345 is a marker that would show any write.
    QCOMPARE(at, std::int64_t(12345));
}

void TestWindowSearch::CutWindowKeepsItsTrueStart_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("dx");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<bool>("sun");
    QTest::newRow("FN42kl-PM95") << "FN42kl"
                                 << "PM95" << qint64(Utc(2026, 12, 20)) << false;
    // Windows of over half a day: the home station was up long before.
    QTest::newRow("KP20le-JO59jw, Moon far north") << "KP20le"
                                                   << "JO59jw" << qint64(Utc(2026, 12, 23)) << false;
    QTest::newRow("GG66rd-QF56, Sun condition") << "GG66rd"
                                                << "QF56" << qint64(Utc(2027, 1, 5)) << true;
}

void TestWindowSearch::CutWindowKeepsItsTrueStart()
{
    QFETCH(QString, home);
    QFETCH(QString, dx);
    QFETCH(qint64, start);
    QFETCH(bool, sun);
    const PlanStation h = At(home.toLatin1().constData()), d = At(dx.toLatin1().constData());
    PlanConditions c = Period(start, 2 * DayS, 2.0, 1.0);
    c.SunLimit = sun;
    c.MinSunSeparation = 20.0;
    const std::vector<MutualWindow> first = FindMutualWindows(TrackHome(h, c), d);
    QVERIFY(!first.empty());
    int checked = 0;
    for (const MutualWindow& w : first) {
        // A window that opens inside the period has nothing to look back for, so both starts must
        // be the same second.
        if (!w.Span.OpenAtStart)
            QCOMPARE(w.TrueStart, w.Span.Start);
        // A window already open at the start shows only the cut in its Span, so it cannot serve as
        // the reference. The minimum of 120 s keeps the two restart points well apart: at least 60
        // s and 1 s into the window.
        if (w.Span.OpenAtStart || w.Span.OpenAtEnd || w.Span.End - w.Span.Start < 120)
            continue;
        // Planned again from a moment inside the window (and from its second
        // second): cut there, it keeps the second it really opened.
        for (const std::int64_t from : {w.Span.Start + (w.Span.End - w.Span.Start) / 2, w.Span.Start + 1}) {
            // Copying the conditions keeps the minimums and the Sun condition, since the true
            // start is the second when all of them began to hold together.
            PlanConditions later = c;
            later.Start = from;
            later.End = from + DayS;
            const std::vector<MutualWindow> again = FindMutualWindows(TrackHome(h, later), d);
            QVERIFY(!again.empty());
            QVERIFY(again.front().Span.OpenAtStart);
            QCOMPARE(again.front().Span.Start, from);
            QCOMPARE(again.front().TrueStart, w.Span.Start);
            ++checked;
        }
    }
    // The filter above may skip windows; this makes sure at least one was planned again.
    QVERIFY(checked > 0);
}

void TestWindowSearch::DegradationIsTheSameForEveryObserver()
{
    // The panels' figure comes from the Moon's geocentric place: the DX
    // panel shows the home panel's value, and one curve serves both.
    const std::int64_t from = Utc(2026, 12, 18), to = from + 2 * DayS;
    // Two stations far apart, one in each hemisphere, share the frequency and the period, so only
    // the place could make the curves differ.
    const SampledCurve home = HomeDegradationCurve(42.5, -71.1, 1296.0, from, to, nullptr);
    const SampledCurve dx = HomeDegradationCurve(-33.9, 151.2, 1296.0, from, to, nullptr);
    QCOMPARE(home.Values.size(), dx.Values.size());
    // Every 17th sample is enough here and saves panel computations.
    for (size_t i = 0; i < home.Values.size(); i += 17) {
        QCOMPARE(home.Values[i], dx.Values[i]);
        // Sample i belongs to the second from + i * DegradationStepS, so this also checks that the
        // curve starts exactly at `from`.
        const std::int64_t t = from + static_cast<std::int64_t>(i) * DegradationStepS;
        QCOMPARE(Panel(SourceId::Moon, t, -33.9, 151.2, 1296.0).Degradation, dx.Values[i]);
    }
}

void TestWindowSearch::CalendarArithmeticMatchesTheCLibrary()
{
    // Every field against glibc's gmtime_r, over leap days, centuries, the
    // years before 1970 and before the year 1, and the far future.
    std::vector<std::int64_t> instants = {0,
                                          -1,
                                          59,
                                          86399,
                                          86400,
                                          -86401,
                                          Utc(2000, 2, 29, 23, 59, 59),
                                          Utc(1900, 3, 1),
                                          Utc(2100, 2, 28, 12),
                                          Utc(1, 1, 1),
                                          Utc(0, 12, 31, 23, 59, 59),
                                          Utc(-4713, 11, 24, 12),
                                          Utc(9999, 12, 31, 23, 59, 59),
                                          253402300800LL * 40};
    // The step of 13 days, 1 hour and 7 seconds moves the weekday back by one and shifts the time
    // of day, so about 1790 instants cover many combinations of date, weekday and hour.
    for (std::int64_t t = Utc(1968, 1, 1); t < Utc(2032, 1, 1); t += 86400 * 13 + 3607)
        instants.push_back(t);
    for (const std::int64_t t : instants) {
        struct tm mine {
        }, libc{};
        const time_t tt = static_cast<time_t>(t);
        QVERIFY(gmtime_r(&tt, &libc));
        QVERIFY2(platform::UtcBreakdown(t, &mine), qPrintable(QString::number(t)));
        const QString at = QString("at %1: ").arg(t);
        // The message prints the raw fields: tm_year counts from 1900 and tm_mon from 0, so 20
        // December 2026 reads 126-11-20.
        QVERIFY2(mine.tm_year == libc.tm_year && mine.tm_mon == libc.tm_mon && mine.tm_mday == libc.tm_mday,
                 qPrintable(at
                            + QString("%1-%2-%3, expected %4-%5-%6")
                                  .arg(mine.tm_year)
                                  .arg(mine.tm_mon)
                                  .arg(mine.tm_mday)
                                  .arg(libc.tm_year)
                                  .arg(libc.tm_mon)
                                  .arg(libc.tm_mday)));
        QVERIFY2(mine.tm_hour == libc.tm_hour && mine.tm_min == libc.tm_min && mine.tm_sec == libc.tm_sec,
                 qPrintable(at + "time of day"));
        QVERIFY2(mine.tm_wday == libc.tm_wday && mine.tm_yday == libc.tm_yday && mine.tm_isdst == 0,
                 qPrintable(at
                            + QString("weekday %1 day %2, expected %3 and %4")
                                  .arg(mine.tm_wday)
                                  .arg(mine.tm_yday)
                                  .arg(libc.tm_wday)
                                  .arg(libc.tm_yday)));
    }
    struct tm untouched { };
    // The largest 64-bit second lies about 292 billion years ahead, too far for the int tm_year.
    // The call must return false and leave the struct as it was, which the zero below shows.
    QVERIFY(!platform::UtcBreakdown(std::numeric_limits<std::int64_t>::max(), &untouched));
    QCOMPARE(untouched.tm_year, 0);

    // The planner's Moon is the same, bit for bit, either way.
    const std::int64_t t = Utc(2026, 12, 20, 18, 8, 3);
    const MoonSample a = PlannerMoon(t, 42.5, -71.1, 144.0);
    // This setting stays in force for later calls, so everything wanted from the C library is
    // computed before it is switched back.
    UsePlannerCalendar(PlannerCalendar::CLibrary);
    const MoonSample b = PlannerMoon(t, 42.5, -71.1, 144.0);
    const double sunB = SunSeparation(t, 42.5, -71.1);
    // Restored before the comparisons, not after: a failing QCOMPARE returns at once and would
    // leave the C library calendar on for whatever runs next.
    UsePlannerCalendar(PlannerCalendar::Arithmetic);
    QCOMPARE(a.Elevation, b.Elevation);
    QCOMPARE(a.Azimuth, b.Azimuth);
    QCOMPARE(a.Doppler, b.Doppler);
    QCOMPARE(a.ParallacticAngle, b.ParallacticAngle);
    // The left side is computed now, with the arithmetic calendar, and sunB came from the C
    // library one.
    QCOMPARE(SunSeparation(t, 42.5, -71.1), sunB);
}

// Creates the main function with a QCoreApplication only, so the tests run without a display. The
// .moc include after it is needed because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_GUILESS_MAIN(TestWindowSearch)
#include "test_window_search.moc"
