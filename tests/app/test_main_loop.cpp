// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop driven step by step at fixed simulated moments: the clock's
// second and what it shows, request flags, panel texts and styles, the mutual
// Doppler, play mode.

#include <QApplication>
#include <QSignalSpy>
#include <cstdio>
#include <memory>
#include <utility>

#include "app/styles.h"
#include <QRegularExpression>
#include <libnova/julian_day.h>

#include "astro/ephemeris_cache.h"
#include "dialogs/timeconfigdialog.h"
#include "tests/app/window_fixture.h"
#include "tests/modal_dialog.h"
#include "tests/test_support.h"
#include "ui_timeconfigdialog.h"

namespace {

// 2025-03-01 09:05:30 UTC (second 30) and 09:06:00 UTC (second 0).
constexpr __time64_t MidMinute = 1740819930;
constexpr __time64_t MinuteStart = 1740819960;
constexpr int AllFlags = 15;

enum MomentOrStationChange { PlusDay, MinusWeek, TimeDialog, PlayDay, SwapStations };
enum BetweenSteps { Nothing, JumpAnHour, PlayAnHour };

// The almanac's times and the program's differ by up to about 2.5 minutes;
// a wrong day or a wrong station is off by far more (or shows another date).
constexpr double ToleranceMin = 3.0;

// Put into a panel before a step. A panel that still shows it afterwards was not written by that
// step, which is how the tests tell "left alone" from "rewritten with the same text".
const char* const Sentinel = "unchanged";

// Builds the expected panel text with a printf format for one double. Text beyond 79 characters
// would be cut by the buffer.
QString Format(const char* format, double value)
{
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

// A place where the source stands clear of the horizon and of azimuth 0 at
// utc, found by asking ComputeSource itself; the entry starts from seed, so a
// computation that leaves the position alone keeps the seed's.
bool FindVisiblePlace(SourceId source, const struct tm& utc, const SourceEntry& seed, double skip_latitude,
                      double* latitude, double* longitude)
{
    for (double la = -60; la <= 60; la += 20) {
        for (double lo = -180; lo < 180; lo += 20) {
            if (la == skip_latitude)
                continue;
            SourceEntry e = seed;
            ComputeSource(source, CalcPosition, &utc, la, lo, 1296.0, &e, nullptr);
            if (e.Elevation > 5 && e.Azimuth > 1 && e.Azimuth < 359) {
                *latitude = la;
                *longitude = lo;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class MainLoopTest : public QObject {
    Q_OBJECT

    testsupport::WindowWithState w;
    Model* state = nullptr;

    // The form's button of that name.
    QPushButton* Button(const char* name) const { return testsupport::FormChild<QPushButton>(*w, name); }

    // Runs the panel step at utc with the given panels set to the sentinel
    // first; retried when the wall clock moved on to the next second.
    void StepAt(__time64_t utc, std::initializer_list<QAbstractButton*> watched)
    {
        // The sentinels are set again on each attempt, because an attempt that missed its second
        // may already have written the panels.
        for (int attempt = 0; attempt < 3; ++attempt) {
            for (QAbstractButton* b : watched)
                b->setText(Sentinel);
            if (fixture::PanelStepAt(*w, utc))
                return;
        }
        // Like any QtTest check in a helper, this returns from StepAt alone; the test that called
        // it is marked as failed but continues.
        QFAIL("the clock kept moving past the simulated second");
    }

    // Gets past the first step's full update so the next steps use the plain flags.
    void SettleAt(__time64_t utc) { fixture::PanelStepAt(*w, utc); }

    // The window's clock on a wall clock the test moves (milliseconds since
    // 1970), so every second boundary and every late wake-up is exact.
    std::int64_t wallMs = 0;
    void UseTestWall(std::int64_t ms)
    {
        wallMs = ms;
        w->TimeClock().SetWallSource([this] { return wallMs; });
    }
    void WakeAt(std::int64_t ms)
    {
        wallMs = ms;
        w->TimeClock().Wake();
    }

private slots:
    void init()
    {
        w = fixture::StartWindow();
        state = w.State.get();
        state->HomeData.TrackingSource = SourceIndex(SourceId::Moon);
    }
    void cleanup()
    {
        w.reset();
        state = nullptr;
    }

    // The layout is that of C's asctime without the line feed: the day padded with a space, the
    // time with zeros. The 2047 row is past 2147483647, the largest signed 32-bit count, so it
    // fails if the seconds pass through 32 bits.
    void utcTimeText_data()
    {
        QTest::addColumn<qint64>("utc");
        QTest::addColumn<QString>("text");
        QTest::newRow("day right-aligned") << qint64(1740819907) << "Sat Mar  1 09:05:07 2025";
        QTest::newRow("two-digit day") << qint64(947505600) << "Mon Jan 10 12:00:00 2000";
        QTest::newRow("leap day") << qint64(1709164800) << "Thu Feb 29 00:00:00 2024";
        QTest::newRow("last second of 2047") << qint64(2461449599) << "Tue Dec 31 23:59:59 2047";
        QTest::newRow("epoch") << qint64(0) << "Thu Jan  1 00:00:00 1970";
    }
    void utcTimeText()
    {
        QFETCH(qint64, utc);
        QFETCH(QString, text);
        QCOMPARE(QString(UtcTimeText(fixture::UtcOf(utc))), text);
    }

    void utcTimeTextGuardsItsTables()
    {
        struct tm odd = fixture::UtcOf(0);
        odd.tm_wday = 9;
        odd.tm_mon = -1;
        QCOMPARE(QString(UtcTimeText(odd)), QString("??? ???  1 00:00:00 1970"));
    }

    // What each wake-up of the second timer shows, tracking the Sun from a
    // step taken at second lastS (relative to MinuteStart): the date button
    // and, at the minute's second 0 (also one a busy GUI thread slept past),
    // rise and set. The play step follows the panel step of its second.
    void clockSteps_data()
    {
        QTest::addColumn<int>("lastS");
        QTest::addColumn<int>("wakeMs");  // after lastS began
        QTest::addColumn<int>("between");
        QTest::addColumn<bool>("stepped");
        QTest::addColumn<int>("shownS");
        QTest::addColumn<bool>("riseSet");
        QTest::addColumn<int>("offsetAfter");
        QTest::newRow("second boundary") << -30 << 1003 << int(Nothing) << true << -29 << false << 0;
        QTest::newRow("early wake-up") << -30 << 999 << int(Nothing) << false << 0 << false << 0;
        QTest::newRow("second 0") << -1 << 1003 << int(Nothing) << true << 0 << true << 0;
        QTest::newRow("second 0 after a busy second") << -1 << 2300 << int(Nothing) << true << 1 << true << 0;
        QTest::newRow("busy second mid-minute") << -31 << 2300 << int(Nothing) << true << -29 << false << 0;
        QTest::newRow("jump of an hour") << -30 << 1003 << int(JumpAnHour) << true << 3600 - 29 << false << 3600;
        QTest::newRow("play step") << -30 << 1003 << int(PlayAnHour) << true << -29 << true << 3600;
    }
    void clockSteps()
    {
        QFETCH(int, lastS);
        QFETCH(int, wakeMs);
        QFETCH(int, between);
        QFETCH(bool, stepped);
        QFETCH(int, shownS);
        QFETCH(bool, riseSet);
        QFETCH(int, offsetAfter);
        state->HomeData.TrackingSource = SourceIndex(SourceId::Sun);
        const std::int64_t lastMs = (MinuteStart + lastS) * std::int64_t(1000);
        UseTestWall(lastMs + 3);
        w->TimeClock().Wake();  // the first step, with every figure
        QCOMPARE(Button("DateTimeButton")->text(), QString(UtcTimeText(fixture::UtcOf(MinuteStart + lastS))));
        for (QAbstractButton* b : {Button("DateTimeButton"), Button("HomeRiseTime"), Button("HomeSetTime")})
            b->setText(Sentinel);
        if (between == JumpAnHour)
            w->TimeClock().MoveBy(3600);
        if (between == PlayAnHour) {
            w->TimeClock().SetPlayStep(3600);
            w->TimeClock().SetPlaying(true);
        }
        if (between == JumpAnHour)
            Button("HomeRiseTime")->setText(Sentinel);  // the jump's own refresh is another test's
        WakeAt(lastMs + wakeMs);
        const QString shown = stepped ? QString(UtcTimeText(fixture::UtcOf(MinuteStart + shownS))) : Sentinel;
        QCOMPARE(Button("DateTimeButton")->text(), shown);
        QCOMPARE(Button("HomeRiseTime")->text() != QString(Sentinel), riseSet);
        QCOMPARE(state->TimeOffset, offsetAfter);
        w->TimeClock().SetPlaying(false);
    }

    // A step asked for between seconds (a command's) takes every figure and
    // leaves the second's cadences alone: no play step, no second skipped.
    void requestedStepBetweenSeconds()
    {
        state->HomeData.TrackingSource = SourceIndex(SourceId::Sun);
        const std::int64_t lastMs = MidMinute * std::int64_t(1000);
        UseTestWall(lastMs + 3);
        w->TimeClock().Wake();
        w->TimeClock().SetPlayStep(3600);
        w->TimeClock().SetPlaying(true);
        Button("HomeRiseTime")->setText(Sentinel);
        wallMs = lastMs + 400;
        w->TimeClock().Start();
        w->TimeClock().RequestFullStep();
        QVERIFY(QTest::qWaitFor([&] { return Button("HomeRiseTime")->text() != QString(Sentinel); }, 2000));
        w->TimeClock().Stop();
        QCOMPARE(state->TimeOffset, 0);
        Button("DateTimeButton")->setText(Sentinel);
        WakeAt(lastMs + 1003);
        QCOMPARE(Button("DateTimeButton")->text(), QString(UtcTimeText(fixture::UtcOf(MidMinute + 1))));
        QCOMPARE(state->TimeOffset, 3600);
        w->TimeClock().SetPlaying(false);
    }

    void dateTimeButtonShowsTheSimulatedUtc()
    {
        QVERIFY(fixture::PanelStepAt(*w, MidMinute) || fixture::PanelStepAt(*w, MidMinute));
        QCOMPARE(Button("DateTimeButton")->text(), QString("Sat Mar  1 09:05:30 2025"));
    }

    void distanceAndRiseSetOnlyAtSecondZero_data()
    {
        QTest::addColumn<SourceId>("source");
        QTest::addColumn<qint64>("utc");
        QTest::addColumn<bool>("distanceWritten");
        QTest::addColumn<bool>("riseSetWritten");
        QTest::newRow("Sun at second 30") << SourceId::Sun << qint64(MidMinute) << false << false;
        QTest::newRow("Sun at second 0") << SourceId::Sun << qint64(MinuteStart) << true << true;
        QTest::newRow("Moon at second 30") << SourceId::Moon << qint64(MidMinute) << true << false;
        QTest::newRow("Moon at second 0") << SourceId::Moon << qint64(MinuteStart) << true << true;
        QTest::newRow("Jupiter at second 0") << SourceId::Jupiter << qint64(MinuteStart) << true << true;
    }
    void distanceAndRiseSetOnlyAtSecondZero()
    {
        QFETCH(SourceId, source);
        QFETCH(qint64, utc);
        QFETCH(bool, distanceWritten);
        QFETCH(bool, riseSetWritten);
        state->HomeData.TrackingSource = SourceIndex(source);
        SettleAt(MidMinute - 20);
        StepAt(utc, {Button("Distance"), Button("HomeRiseTime"), Button("HomeSetTime")});
        QCOMPARE(Button("Distance")->text() != QString(Sentinel), distanceWritten);
        QCOMPARE(Button("HomeRiseTime")->text() != QString(Sentinel), riseSetWritten);
        QCOMPARE(Button("HomeSetTime")->text() != QString(Sentinel), riseSetWritten);
        const SourceEntry& e = state->HomeSources[source];
        if (distanceWritten) {
            if (source == SourceId::Moon)
                QCOMPARE(Button("Distance")->text(), Format("%6.0f km", e.Distance * 1.5e8));
            else
                QCOMPARE(Button("Distance")->text(), Format("%9.6f AU", e.Distance));
        }
        if (riseSetWritten) {
            QVERIFY2(Button("HomeRiseTime")->text().contains(QRegularExpression("^Rise: \\d\\d-\\d\\d \\d\\d:\\d\\d$")),
                     qPrintable(Button("HomeRiseTime")->text()));
            QVERIFY2(Button("HomeSetTime")->text().contains(QRegularExpression("^Set: \\d\\d-\\d\\d \\d\\d:\\d\\d$")),
                     qPrintable(Button("HomeSetTime")->text()));
        }
    }

    // Rise and set as month-day hour:minute of the Julian days in the entry.
    void riseSetTexts()
    {
        state->HomeData.TrackingSource = SourceIndex(SourceId::Sun);
        SettleAt(MidMinute);
        w->TimeClock().RequestFullStep();
        // What the panel shows must be the times of the entry as it stands
        // after the step.
        StepAt(MinuteStart, {Button("HomeRiseTime")});
        struct ln_date rise { };
        ln_get_date(state->HomeSources[SourceId::Sun].Rst.rise, &rise);
        char expected[80];
        std::snprintf(expected, sizeof expected, "Rise: %02d-%02d %02d:%02d", rise.months, rise.days, rise.hours,
                      rise.minutes);
        QCOMPARE(Button("HomeRiseTime")->text(), QString(expected));
    }

    void fullUpdateOnFirstTickAndOnRequest()
    {
        state->HomeData.TrackingSource = SourceIndex(SourceId::Sun);
        CopyField(state->HomeData.Callsign, CallsignBytes, "FIRST");
        StepAt(MidMinute, {Button("HomeRiseTime"), Button("Distance")});
        QCOMPARE(Button("HomeCallsign")->text(), QString("FIRST"));  // UpdateDisplay ran
        QVERIFY(Button("HomeRiseTime")->text() != QString(Sentinel));
        QVERIFY(Button("Distance")->text().endsWith(" AU"));

        CopyField(state->HomeData.Callsign, CallsignBytes, "SECOND");
        StepAt(MidMinute, {Button("HomeRiseTime"), Button("Distance")});
        QCOMPARE(Button("HomeCallsign")->text(), QString("FIRST"));
        QCOMPARE(Button("HomeRiseTime")->text(), QString(Sentinel));
        QCOMPARE(Button("Distance")->text(), QString(Sentinel));

        w->TimeClock().RequestFullStep();
        StepAt(MidMinute, {Button("HomeRiseTime"), Button("Distance")});
        QCOMPARE(Button("HomeCallsign")->text(), QString("SECOND"));
        QVERIFY(Button("HomeRiseTime")->text() != QString(Sentinel));
        QVERIFY(Button("Distance")->text() != QString(Sentinel));
        // Taken once: the step after it is a plain one again.
        CopyField(state->HomeData.Callsign, CallsignBytes, "THIRD");
        StepAt(MidMinute, {Button("HomeRiseTime")});
        QCOMPARE(Button("HomeCallsign")->text(), QString("SECOND"));
        state->HomeData.Callsign[0] = '\0';
    }

    // At second 0 the flags are 11, not 15: no full refresh of the panels.
    void secondZeroIsNotAFullUpdate()
    {
        state->HomeData.TrackingSource = SourceIndex(SourceId::Sun);
        SettleAt(MidMinute);
        CopyField(state->HomeData.Callsign, CallsignBytes, "LATER");
        StepAt(MinuteStart, {});
        QVERIFY(Button("HomeCallsign")->text() != QString("LATER"));
        state->HomeData.Callsign[0] = '\0';
    }

    void noDxStationLeavesDxPanels()
    {
        SettleAt(MidMinute);
        StepAt(MidMinute,
               {Button("DxDoppler"), Button("MutualDoppler"), Button("DxAzimuth"), Button("DxElevation"),
                Button("DxSkyTemp"), Button("DxRiseTime")});
        QVERIFY(!state->DxValid);
        QCOMPARE(Button("DxDoppler")->text(), QString(" "));
        QCOMPARE(Button("MutualDoppler")->text(), QString(" "));
        QCOMPARE(Button("DxAzimuth")->text(), QString(Sentinel));
        QCOMPARE(Button("DxElevation")->text(), QString(Sentinel));
        QCOMPARE(Button("DxSkyTemp")->text(), QString(Sentinel));
        QCOMPARE(Button("DxRiseTime")->text(), QString(Sentinel));
        QCOMPARE(Button("DxAzimuth")->styleSheet(), QString(GradientRed));
    }

    void homeDopplerBlankWithoutHomeStation()
    {
        state->HomeValid = false;
        state->HomeData.Grid[0] = '\0';
        StepAt(MidMinute, {Button("HomeDoppler"), Button("HomeAzimuth")});
        QCOMPARE(Button("HomeDoppler")->text(), QString(" "));
        QCOMPARE(Button("HomeAzimuth")->text(), Format("%7.2f", state->HomeSources[SourceId::Moon].Azimuth));
    }

    // Visibility needs azimuth and elevation both above 0; the user position
    // keeps what was typed, so the edges can be set exactly.
    void visibilityStyles_data()
    {
        QTest::addColumn<double>("homeAz");
        QTest::addColumn<double>("homeEl");
        QTest::addColumn<double>("dxAz");
        QTest::addColumn<double>("dxEl");
        QTest::addColumn<int>("homeVisible");
        QTest::addColumn<int>("dxVisible");
        QTest::newRow("azimuth exactly 0") << 0.0 << 30.0 << 120.0 << 10.0 << 0 << 1;
        QTest::newRow("just east of north") << 0.001 << 30.0 << 120.0 << 10.0 << 1 << 1;
        QTest::newRow("on the horizon") << 200.0 << 0.0 << 120.0 << 10.0 << 0 << 1;
        QTest::newRow("below") << 200.0 << -12.5 << 359.99 << -0.01 << 0 << 0;
        QTest::newRow("dx azimuth 0") << 359.99 << 0.01 << 0.0 << 45.0 << 1 << 0;
    }
    void visibilityStyles()
    {
        QFETCH(double, homeAz);
        QFETCH(double, homeEl);
        QFETCH(double, dxAz);
        QFETCH(double, dxEl);
        QFETCH(int, homeVisible);
        QFETCH(int, dxVisible);
        state->HomeData.TrackingSource = SourceIndex(SourceId::UserAzEl);
        CopyField(state->DxData.Grid, GridBytes, "PM95vq");
        state->DxData.Latitude = 35.7;
        state->DxData.Longitude = 139.8;
        w->UpdateDisplay();
        QVERIFY(state->DxValid);
        state->HomeSources[SourceId::UserAzEl].Azimuth = homeAz;
        state->HomeSources[SourceId::UserAzEl].Elevation = homeEl;
        state->DxSources[SourceId::UserAzEl].Azimuth = dxAz;
        state->DxSources[SourceId::UserAzEl].Elevation = dxEl;
        StepAt(MidMinute, {});
        QCOMPARE(state->HomeSourceVisible, homeVisible);
        QCOMPARE(state->DxSourceVisible, dxVisible);
        const QString homeStyle = homeVisible ? GradientGreen : GradientRed;
        const QString dxStyle = dxVisible ? GradientGreen : GradientRed;
        for (QWidget* b : {Button("HomeAzimuth"), Button("HomeElevation"), Button("HomeDoppler"),
                           Button("HomeSpatialOffset"), Button("HomeSkyTemp"), Button("HomeDegradation")})
            QCOMPARE(b->styleSheet(), homeStyle);
        for (QWidget* b : {Button("DxAzimuth"), Button("DxElevation"), Button("DxDoppler"), Button("DxSpatialOffset"),
                           Button("DxSkyTemp"), Button("DxDegradation")})
            QCOMPARE(b->styleSheet(), dxStyle);
        QCOMPARE(Button("MutualDoppler")->styleSheet(),
                 QString(homeVisible && dxVisible ? GradientGreen : GradientRed));
        QCOMPARE(Button("HomeAzimuth")->text(), Format("%7.2f", homeAz));
        QCOMPARE(Button("HomeElevation")->text(), Format("%7.2f", homeEl));
        QCOMPARE(Button("DxAzimuth")->text(), Format("%7.2f", dxAz));
        QCOMPARE(Button("DxElevation")->text(), Format("%7.2f", dxEl));
        if (!(homeVisible && dxVisible))
            QCOMPARE(Button("MutualDoppler")->text(), QString(" "));
    }

    // Both stations see the Moon: every figure from its own station's entry,
    // the DX computed for the DX place at the home frequency, and the mutual
    // Doppler the mean of the two.
    void mutualDopplerWithBothStationsVisible()
    {
        const struct tm utc = fixture::UtcOf(MidMinute);
        SourceEntry homeSeed{};
        homeSeed.Azimuth = 123.0;
        homeSeed.Elevation = 45.0;
        homeSeed.Doppler = 1000.0;
        homeSeed.ParallacticAngle = -12.34;
        homeSeed.SkyTemp = 21.06;
        homeSeed.Degradation = 0.44;
        homeSeed.PathLoss = 271.25;
        SourceEntry dxSeed = homeSeed;
        dxSeed.Doppler = -3001.0;
        dxSeed.ParallacticAngle = 77.7;
        double homeLat = 0, homeLon = 0, dxLat = 0, dxLon = 0;
        QVERIFY(FindVisiblePlace(SourceId::Moon, utc, homeSeed, 999, &homeLat, &homeLon));
        QVERIFY(FindVisiblePlace(SourceId::Moon, utc, dxSeed, homeLat, &dxLat, &dxLon));

        state->HomeData.Latitude = homeLat;
        state->HomeData.Longitude = homeLon;
        state->HomeData.Frequency = 432.1;
        CopyField(state->DxData.Grid, GridBytes, "AA00aa");
        state->DxData.Latitude = dxLat;
        state->DxData.Longitude = dxLon;
        w->UpdateDisplay();
        SettleAt(MidMinute);
        state->HomeSources[SourceId::Moon] = homeSeed;
        state->DxSources[SourceId::Moon] = dxSeed;
        SourceEntry homeExpected = homeSeed, dxExpected = dxSeed;
        StepAt(MidMinute, {});
        ComputeSource(SourceId::Moon, CalcPosition | CalcDistance, &utc, homeLat, homeLon, 432.1, &homeExpected,
                      nullptr);
        ComputeSource(SourceId::Moon, CalcPosition | CalcDistance, &utc, dxLat, dxLon, 432.1, &dxExpected, nullptr);

        QCOMPARE(state->HomeSourceVisible, 1);
        QCOMPARE(state->DxSourceVisible, 1);
        QCOMPARE(Button("HomeDoppler")->text(), Format("%7.0f Hz", homeExpected.Doppler));
        QCOMPARE(Button("DxDoppler")->text(), Format("%7.0f Hz", dxExpected.Doppler));
        QCOMPARE(Button("MutualDoppler")->text(),
                 Format("%7.0f Hz", (dxExpected.Doppler + homeExpected.Doppler) * 0.5));
        QCOMPARE(Button("MutualDoppler")->styleSheet(), QString(GradientGreen));
        QCOMPARE(Button("HomeSpatialOffset")->text(), Format("%0.1f", homeExpected.ParallacticAngle));
        QCOMPARE(Button("DxSpatialOffset")->text(), Format("%0.1f", dxExpected.ParallacticAngle));
        QCOMPARE(Button("HomeSkyTemp")->text(), Format("%0.1f", homeExpected.SkyTemp));
        QCOMPARE(Button("DxSkyTemp")->text(), Format("%0.1f", dxExpected.SkyTemp));
        QCOMPARE(Button("HomeDegradation")->text(), Format("%0.1f", homeExpected.Degradation));
        QCOMPARE(Button("DxDegradation")->text(), Format("%0.1f", dxExpected.Degradation));
        QCOMPARE(Button("PathLoss")->text(), Format("%0.1f", homeExpected.PathLoss));
        QCOMPARE(Button("HomeAzimuth")->text(), Format("%7.2f", homeExpected.Azimuth));
        QCOMPARE(Button("DxElevation")->text(), Format("%7.2f", dxExpected.Elevation));

        // Clearing the DX station blanks the mutual Doppler rather than keep
        // one made from the old DX figures.
        state->DxData.Grid[0] = '\0';
        w->UpdateDisplay();
        StepAt(MidMinute, {Button("DxAzimuth")});
        QCOMPARE(state->DxSourceVisible, 0);
        QCOMPARE(Button("MutualDoppler")->text(), QString(" "));
        QCOMPARE(Button("DxDoppler")->text(), QString(" "));
        QCOMPARE(Button("DxAzimuth")->text(), QString(Sentinel));
    }

    // The hover label goes at a five-second cadence of the wall clock.
    void hoverLabelExpires()
    {
        const std::int64_t startMs = MidMinute * std::int64_t(1000) + 3;
        UseTestWall(startMs);
        w->TimeClock().Wake();
        w->Map().Hover().Shown = true;
        int seconds = 0;
        while (w->Map().Hover().Shown && seconds < 100) {
            ++seconds;
            WakeAt(startMs + seconds * 1000);
        }
        QCOMPARE(seconds, 5);
        QVERIFY(!w->RedrawRequested());  // the redraw it asked for ran in that step
    }

    void playModeMovesOneStepPerSecond()
    {
        state->HomeData.TrackingSource = SourceIndex(SourceId::Sun);
        const std::int64_t startMs = MidMinute * std::int64_t(1000) + 3;
        UseTestWall(startMs);
        w->TimeClock().Wake();
        const std::int32_t before = state->TimeOffset;
        w->TimeClock().SetPlaying(true);
        w->TimeClock().SetPlayStep(3600);
        WakeAt(startMs + 1000);  // the play step, with the rebuild and redraw it asks for
        QCOMPARE(state->TimeOffset, before + 3600);
        QVERIFY(!w->OverlaysStale());
        QVERIFY(!w->RedrawRequested());
        w->TimerEvent();  // a step asked for between seconds plays nothing
        WakeAt(startMs + 1500);  // nor does an early wake-up
        QCOMPARE(state->TimeOffset, before + 3600);
        WakeAt(startMs + 2000);
        QCOMPARE(state->TimeOffset, before + 7200);

        // The panel step in play mode runs with every flag: rise and set at second 32.
        Button("HomeRiseTime")->setText(Sentinel);
        WakeAt(startMs + 3000);
        QVERIFY(Button("HomeRiseTime")->text() != QString(Sentinel));
        w->TimeClock().SetPlaying(false);
    }

    void overlaysRebuiltEveryMinute()
    {
        const std::int64_t startMs = MidMinute * std::int64_t(1000) + 3;
        UseTestWall(startMs);
        w->TimeClock().Wake();  // the first step builds them
        QVERIFY(!w->OverlaysStale());
        QVERIFY(!w->RedrawRequested());
        const qint64 built = w->Map().Pictures().ScreenOverlay.cacheKey();
        for (int s = 1; s < 60; ++s)
            WakeAt(startMs + s * 1000);
        QCOMPARE(w->Map().Pictures().ScreenOverlay.cacheKey(), built);
        WakeAt(startMs + 60 * 1000);
        QVERIFY(w->Map().Pictures().ScreenOverlay.cacheKey() != built);
    }

    // After a jump in time or a new station the rise and set panels of both
    // stations show the new moment's and station's times at once, not at the
    // next second 0. Tracking the Sun from the equator at 0 E and from
    // 40 N 45 W, where every event named falls on the same UTC day as the
    // moment it is asked at, so the date shows in "MM-DD" (month and day
    // told apart by days above 12) and the time agrees with the almanac.
    void riseSetFollowAtOnce_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("swapped");
        QTest::newRow("+Day") << int(PlusDay) << 3 << 15 << false;
        QTest::newRow("-Week") << int(MinusWeek) << 3 << 7 << false;
        QTest::newRow("time dialog, 21 June") << int(TimeDialog) << 6 << 21 << false;
        QTest::newRow("play step of a day") << int(PlayDay) << 3 << 15 << false;
        QTest::newRow("stations swapped") << int(SwapStations) << 3 << 14 << true;
    }
    void riseSetFollowAtOnce()
    {
        QFETCH(int, action);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, swapped);
        state->HomeData.TrackingSource = SourceIndex(SourceId::Sun);
        CopyField(state->HomeData.Grid, GridBytes, "JJ00aa");
        state->HomeData.Latitude = 0;
        state->HomeData.Longitude = 0;
        CopyField(state->DxData.Grid, GridBytes, "GN40aa");
        state->DxData.Latitude = 40;
        state->DxData.Longitude = -45;
        w->UpdateDisplay();
        // 2025-03-14 03:00:20 UTC.
        SettleAt(1741921220);
        const QString before =
            fixture::CheckEventText(Button("HomeRiseTime")->text(), "Rise: ", 3, 14,
                                    fixture::AlmanacSunEventMinutes(2025, 3, 14, 0, 0, true), ToleranceMin);
        QVERIFY2(before.isEmpty(), qPrintable(before));
        for (QAbstractButton* b :
             {Button("HomeRiseTime"), Button("HomeSetTime"), Button("DxRiseTime"), Button("DxSetTime")})
            b->setText(Sentinel);

        switch (action) {
        case PlusDay: w->TimeAdjustDayPButtonPressed(); break;
        case MinusWeek: w->TimeAdjustWeekMButtonPressed(); break;
        case TimeDialog:
            testsupport::WhenModal([](QDialog* d) {
                auto* dialog = qobject_cast<TimeConfigDialog*>(d);
                QVERIFY(dialog);
                dialog->ui->MonthComboBox->setCurrentIndex(5);
                dialog->ui->DayComboBox->setCurrentIndex(20);
                dialog->ui->YearComboBox->setCurrentIndex(25);
                dialog->ui->HoursComboBox->setCurrentIndex(3);
                dialog->accept();
            });
            w->SetDateTime();
            break;
        case PlayDay:
            w->TimeClock().SetPlayStep(86400);
            w->TimeClock().SetPlaying(true);
            for (QAbstractButton* b :
                 {Button("HomeRiseTime"), Button("HomeSetTime"), Button("DxRiseTime"), Button("DxSetTime")})
                b->setText(Sentinel);
            fixture::NextSecond(*w);  // the play step; the panel step of this second came before it
            w->TimeClock().SetPlaying(false);
            break;
        case SwapStations:
            std::swap(state->HomeData.Latitude, state->DxData.Latitude);
            std::swap(state->HomeData.Longitude, state->DxData.Longitude);
            w->UpdateDisplay();  // what every station command and a map click end with
            break;
        }

        const double homeLat = swapped ? 40 : 0, homeLon = swapped ? -45 : 0;
        const double dxLat = swapped ? 0 : 40, dxLon = swapped ? 0 : -45;
        const struct {
            QAbstractButton* panel;
            const char* label;
            double latitude, longitude;
            bool rise;
        } panels[] = {
            {Button("HomeRiseTime"), "Rise: ", homeLat, homeLon, true},
            {Button("HomeSetTime"), "Set: ", homeLat, homeLon, false},
            {Button("DxRiseTime"), "Rise: ", dxLat, dxLon, true},
            {Button("DxSetTime"), "Set: ", dxLat, dxLon, false},
        };
        for (const auto& p : panels) {
            const double minutes = fixture::AlmanacSunEventMinutes(2025, month, day, p.latitude, p.longitude, p.rise);
            const QString wrong = fixture::CheckEventText(p.panel->text(), p.label, month, day, minutes, ToleranceMin);
            QVERIFY2(wrong.isEmpty(), qPrintable(p.panel->objectName() + ": " + wrong));
        }
    }

    // A dialog still open edits the DX record without a refresh of the
    // panels; the next panel step (second 30, not 0) rewrites the DX times.
    void riseSetFollowALiveEdit()
    {
        state->HomeData.TrackingSource = SourceIndex(SourceId::Sun);
        CopyField(state->DxData.Grid, GridBytes, "JJ00aa");
        state->DxData.Latitude = 0;
        state->DxData.Longitude = 0;
        w->UpdateDisplay();
        SettleAt(1741921220);
        state->DxData.Latitude = 40;
        state->DxData.Longitude = -45;
        StepAt(1741921230, {Button("DxRiseTime"), Button("DxSetTime"), Button("HomeRiseTime")});
        QVERIFY2(fixture::CheckEventText(Button("DxRiseTime")->text(), "Rise: ", 3, 14,
                                         fixture::AlmanacSunEventMinutes(2025, 3, 14, 40, -45, true), ToleranceMin)
                     .isEmpty(),
                 qPrintable(Button("DxRiseTime")->text()));
        QVERIFY2(fixture::CheckEventText(Button("DxSetTime")->text(), "Set: ", 3, 14,
                                         fixture::AlmanacSunEventMinutes(2025, 3, 14, 40, -45, false), ToleranceMin)
                     .isEmpty(),
                 qPrintable(Button("DxSetTime")->text()));
    }

    // The return to real time: today's times (or the next day's, once an
    // event has passed) at once.
    void riseSetFollowTheReturnToRealTime()
    {
        state->HomeData.TrackingSource = SourceIndex(SourceId::Sun);
        CopyField(state->HomeData.Grid, GridBytes, "JJ00aa");
        state->HomeData.Latitude = 0;
        state->HomeData.Longitude = 0;
        w->UpdateDisplay();
        SettleAt(1741921220);
        Button("HomeRiseTime")->setText(Sentinel);
        w->DateTimeButtonPressed();
        QString wrong;
        for (int days = -1; days <= 1; ++days) {
            const struct tm d = fixture::UtcOf(_time64(nullptr) + days * 86400);
            const double minutes =
                fixture::AlmanacSunEventMinutes(d.tm_year + 1900, d.tm_mon + 1, d.tm_mday, 0, 0, true);
            wrong = fixture::CheckEventText(Button("HomeRiseTime")->text(), "Rise: ", d.tm_mon + 1, d.tm_mday, minutes,
                                            ToleranceMin);
            if (wrong.isEmpty())
                break;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void timeAdjustedLeavesTheClock()
    {
        w->TimerEvent();
        const std::int32_t offset = state->TimeOffset;
        // The step served the redraw and the rebuild it asked for.
        QVERIFY(!w->RedrawRequested());
        QVERIFY(!w->OverlaysStale());
        QSignalSpy steps(&w->TimeClock(), &Clock::Second);
        w->TimeAdjusted();
        QCOMPARE(state->TimeOffset, offset);
        QCOMPARE(steps.count(), 0);
        // No redraw asked for is also none waiting for the event loop: the
        // redraw timer only starts with a request.
        QVERIFY(!w->RedrawRequested());
        QVERIFY(!w->OverlaysStale());
    }
};

HALVORIN_TEST_MAIN(MainLoopTest)
#include "test_main_loop.moc"
