// SPDX-License-Identifier: GPL-3.0-or-later
// The clock on a wall clock of the test's: where it aims, what each wake-up
// delivers (a second, second 0 after a late wake-up, nothing when early),
// moves and their limits, play steps and steps asked for between seconds.

#include <QSignalSpy>
#include <QTest>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/clock.h"

namespace {

// 2025-03-01 09:06:00 UTC: a second 0.
constexpr std::int64_t MinuteStartS = 1740819960;
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

struct TestWall {
    std::int64_t Ms = 0;
    Clock::WallSource Source()
    {
        return [this] { return Ms; };
    }
};

std::vector<ClockTick> Ticks(const QSignalSpy& spy)
{
    std::vector<ClockTick> ticks;
    for (const QList<QVariant>& args : spy)
        ticks.push_back(args[0].value<ClockTick>());
    return ticks;
}

}  // namespace

class ClockTest : public QObject {
    Q_OBJECT

private slots:
    // Each wake-up after a step at lastS (relative to a second 0), with the
    // simulated time offsetS ahead: whether it steps, for which simulated
    // second, and whether that step is the minute's.
    void wakeUps_data()
    {
        QTest::addColumn<int>("offsetS");
        QTest::addColumn<int>("lastS");
        QTest::addColumn<int>("wakeMs");  // after lastS began
        QTest::addColumn<bool>("steps");
        QTest::addColumn<int>("simulatedS");
        QTest::addColumn<bool>("minuteStart");
        QTest::newRow("next second") << 0 << -30 << 1002 << true << -29 << false;
        QTest::newRow("early by a millisecond") << 0 << -30 << 999 << false << 0 << false;
        QTest::newRow("second 0") << 0 << -1 << 1002 << true << 0 << true;
        QTest::newRow("second 0 slept past") << 0 << -1 << 2300 << true << 1 << true;
        QTest::newRow("three seconds late, mid-minute") << 0 << -31 << 3300 << true << -28 << false;
        QTest::newRow("a whole minute late") << 0 << -30 << 60500 << true << 30 << true;
        // The minute is the simulated time's: 20 s ahead, the wall clock's
        // second 0 is simulated second 20.
        QTest::newRow("second 0 of the simulated time") << 20 << -1 << 1002 << true << 0 << true;
        QTest::newRow("wall second 0 is not the minute") << 20 << 19 << 1002 << true << 20 << false;
        QTest::newRow("clock set back") << 0 << -30 << -5000 << true << -35 << false;
    }
    void wakeUps()
    {
        QFETCH(int, offsetS);
        QFETCH(int, lastS);
        QFETCH(int, wakeMs);
        QFETCH(bool, steps);
        QFETCH(int, simulatedS);
        QFETCH(bool, minuteStart);
        std::int32_t offset = offsetS;
        TestWall wall;
        Clock clock(offset);
        clock.SetWallSource(wall.Source());
        const std::int64_t lastMs = (MinuteStartS - offsetS + lastS) * 1000;
        wall.Ms = lastMs + 2;
        QSignalSpy spy(&clock, &Clock::Second);
        clock.Wake();
        QCOMPARE(spy.count(), 1);
        const ClockTick first = Ticks(spy)[0];
        QVERIFY(first.Full);
        QVERIFY(first.OnTheSecond);
        QCOMPARE(first.Simulated, MinuteStartS + lastS);

        wall.Ms = lastMs + wakeMs;
        clock.Wake();
        QCOMPARE(spy.count(), steps ? 2 : 1);
        if (!steps)
            return;
        const ClockTick tick = Ticks(spy)[1];
        QCOMPARE(tick.Simulated, MinuteStartS + simulatedS);
        QCOMPARE(tick.Wall, tick.Simulated - offsetS);
        QCOMPARE(tick.MinuteStart, minuteStart);
        QVERIFY(!tick.Full);
        QVERIFY(tick.OnTheSecond);
    }

    // The timer is aimed just past the next boundary, whatever the moment of
    // the wake-up; the first step comes from the event loop at once.
    void aimsAtTheNextBoundary_data()
    {
        QTest::addColumn<int>("intoSecondMs");
        QTest::newRow("at the boundary") << 0;
        QTest::newRow("late by 300 ms") << 300;
        QTest::newRow("just before the next") << 998;
    }
    void aimsAtTheNextBoundary()
    {
        QFETCH(int, intoSecondMs);
        std::int32_t offset = 0;
        TestWall wall;
        wall.Ms = MinuteStartS * 1000 + intoSecondMs;
        Clock clock(offset);
        clock.SetWallSource(wall.Source());
        QSignalSpy spy(&clock, &Clock::Second);
        clock.Start();
        QVERIFY(clock.Running());
        QVERIFY(spy.wait(1000));
        QVERIFY(Ticks(spy)[0].Full);
        const int pending = clock.PendingMs();
        const int due = 1000 - intoSecondMs;
        QVERIFY2(pending >= due && pending <= due + 5,
                 qPrintable(QString("expected %1-%2 ms, got %3").arg(due).arg(due + 5).arg(pending)));
        clock.Stop();
        QVERIFY(!clock.Running());
        QCOMPARE(clock.PendingMs(), -1);
    }

    // A step that runs past the boundary (a busy GUI thread of 300 ms at
    // the end of a second) has the next second follow at once: late, but
    // shown, each second in turn.
    void busyStepDelaysTheNextSecond()
    {
        std::int32_t offset = 0;
        TestWall wall;
        wall.Ms = MinuteStartS * 1000 + 800;
        Clock clock(offset);
        clock.SetWallSource(wall.Source());
        std::vector<std::int64_t> seen;
        connect(&clock, &Clock::Second, this, [&](const ClockTick& tick) {
            seen.push_back(tick.Simulated);
            wall.Ms += 300;
        });
        clock.Start();
        // The test's wall clock stands still between steps: only a timer
        // re-armed at once (it is 1.100 past the first second) steps again.
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 2, 500);
        clock.Stop();
        QCOMPARE(seen[0], MinuteStartS);
        QCOMPARE(seen[1], MinuteStartS + 1);
    }

    void movesAndTheirLimits()
    {
        std::int32_t offset = 0;
        TestWall wall;
        wall.Ms = MinuteStartS * 1000 + 400;
        Clock clock(offset);
        clock.SetWallSource(wall.Source());
        QSignalSpy jumped(&clock, &Clock::Jumped);
        QVERIFY(clock.MoveBy(3600));
        QCOMPARE(clock.Now(), MinuteStartS + 3600);
        QVERIFY(clock.MoveTo(MinuteStartS - 86400));
        QCOMPARE(offset, -86400);
        QCOMPARE(jumped.count(), 2);
        QVERIFY(clock.MoveBy(std::int64_t(Int32Max) + 86400));
        QCOMPARE(offset, Int32Max);
        QVERIFY(!clock.MoveBy(1));
        QVERIFY(!clock.MoveTo(MinuteStartS + std::int64_t(Int32Max) + 1));
        QCOMPARE(offset, Int32Max);
        QCOMPARE(jumped.count(), 3);  // none for a move not made
        clock.SetPlaying(true);
        clock.SetPlayStep(600);
        clock.ReturnToRealTime();
        QCOMPARE(offset, 0);
        QVERIFY(!clock.Playing());
        QCOMPARE(clock.PlayStep(), 0);
        QCOMPARE(jumped.count(), 4);
        QCOMPARE(clock.NowUtc().tm_sec, 0);
        QCOMPARE(clock.NowUtc().tm_min, 6);
    }

    void playSteps()
    {
        std::int32_t offset = Int32Max - 100;
        Clock clock(offset);
        QSignalSpy jumped(&clock, &Clock::Jumped);
        clock.SetPlayStep(60);
        QVERIFY(!clock.TakePlayStep());  // play is off
        clock.SetPlaying(true);
        QVERIFY(clock.TakePlayStep());
        QCOMPARE(offset, Int32Max - 40);
        QVERIFY(!clock.TakePlayStep());  // it would overflow
        QCOMPARE(offset, Int32Max - 40);
        QCOMPARE(jumped.count(), 0);
    }

    // A step asked for comes from the event loop with every figure, once, and
    // leaves the second's delivery alone.
    void requestedStep()
    {
        std::int32_t offset = 0;
        TestWall wall;
        wall.Ms = MinuteStartS * 1000 + 2;
        Clock clock(offset);
        clock.SetWallSource(wall.Source());
        QSignalSpy spy(&clock, &Clock::Second);
        clock.Wake();
        wall.Ms += 400;
        clock.RequestFullStep();  // stopped: only the next step is full
        QTest::qWait(20);
        QCOMPARE(spy.count(), 1);
        clock.Start();
        clock.RequestFullStep();
        QVERIFY(spy.wait(1000));
        QTest::qWait(20);
        clock.Stop();
        QCOMPARE(spy.count(), 2);  // Start's step and the one asked for are one
        const ClockTick asked = Ticks(spy)[1];
        QVERIFY(asked.Full);
        QVERIFY(!asked.OnTheSecond);
        QCOMPARE(asked.Simulated, MinuteStartS);
        wall.Ms += 600;
        clock.Wake();
        QCOMPARE(spy.count(), 3);
        QCOMPARE(Ticks(spy)[2].Simulated, MinuteStartS + 1);
        QVERIFY(!Ticks(spy)[2].Full);
        QVERIFY(!Ticks(spy)[2].MinuteStart);
    }
};

QTEST_GUILESS_MAIN(ClockTest)
#include "test_clock.moc"
