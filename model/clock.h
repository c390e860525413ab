// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's clock: the simulated time (the system clock plus an offset in
// whole seconds), play mode, and the step of each wall-clock second.
//
// Times are UTC seconds since 1970. The clock wakes once a second, aimed at
// the next boundary of the wall clock, so every second of the simulated time
// is shown; a late wake-up (a busy GUI thread) still delivers the work of the
// seconds it covers, in one step.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <ctime>
#include <functional>

// One step of the clock.
struct ClockTick {
    std::int64_t Wall = 0;  // the wall-clock second it is for
    std::int64_t Simulated = 0;  // Wall + the offset: the moment the panels show
    // A simulated second 0 is among the seconds this step covers (the one it
    // is for, and any a late wake-up went past): the minute's figures are due.
    bool MinuteStart = false;
    // Every figure: the first step, or one asked for with RequestFullStep.
    bool Full = false;
    // A step of the second timer; the play step and the slower cadences
    // follow these only, not the steps asked for between seconds.
    bool OnTheSecond = false;
};
Q_DECLARE_METATYPE(ClockTick)

class Clock : public QObject {
    Q_OBJECT

public:
    // Milliseconds since 1970 UTC: the wall clock (the system's unless a test
    // hands in its own).
    using WallSource = std::function<std::int64_t()>;

    // offset: seconds added to the system clock, held by the caller.
    explicit Clock(std::int32_t& offset, QObject* parent = nullptr);

    void SetWallSource(WallSource wall);

    // The simulated time: the wall clock's whole second plus the offset, and
    // its UTC breakdown (1970-01-01 for a moment that cannot be broken down).
    std::int64_t Now() const;
    struct tm NowUtc() const;
    std::int32_t Offset() const { return OffsetS; }
    // The wall clock's whole second.
    std::int64_t WallSecond() const;
    // The UTC breakdown of utcSeconds, 1970-01-01 when it has none.
    static struct tm UtcOf(std::int64_t utcSeconds);

    // Moves the simulated time by seconds, or to utcSeconds; the offset is
    // 32-bit, so a move that would take it outside (about 68 years either
    // way) is not made and returns false. A move made emits Jumped.
    bool MoveBy(std::int64_t seconds);
    bool MoveTo(std::int64_t utcSeconds);
    // Offset 0, play off, play step 0; emits Jumped.
    void ReturnToRealTime();

    // Play mode: while on, each second moves the time by PlayStep() (see
    // TakePlayStep). Turning it on or off moves nothing.
    bool Playing() const { return PlayOn; }
    void SetPlaying(bool on) { PlayOn = on; }
    std::int32_t PlayStep() const { return StepS; }
    void SetPlayStep(std::int32_t seconds) { StepS = seconds; }
    // The play step of one second: moves the time by PlayStep() without
    // Jumped (the second's step that asked for it redraws). False, moving
    // nothing, when play is off or the offset would overflow.
    bool TakePlayStep();

    // The next step computes every figure, and while the clock runs it comes
    // at once (from the event loop) rather than at the next second.
    void RequestFullStep();
    // Delivers a step for the current moment now, outside the second timer
    // (full when one was asked for). Returns what it delivered.
    ClockTick StepNow();

    // The second timer: Start delivers a step from the event loop (the
    // first is always full) and then one each second. A stopped clock
    // delivers nothing by itself.
    void Start();
    void Stop();
    bool Running() const { return Started; }
    // Milliseconds the second timer is set to wait; -1 when stopped.
    int PendingMs() const { return SecondTimer.isActive() ? SecondTimer.remainingTime() : -1; }

public slots:
    // The second timer's wake-up: delivers the step of the wall second it
    // finds, unless that second was delivered already (an early wake-up),
    // and aims at the next boundary.
    void Wake();

signals:
    void Second(const ClockTick& tick);
    // The user moved the time (a step, a date, the return to real time).
    void Jumped();

private:
    ClockTick Make(std::int64_t wall, bool onTheSecond);
    void Aim();
    void Prompt();

    std::int32_t& OffsetS;
    WallSource WallMs;
    bool PlayOn = false;
    std::int32_t StepS = 0;
    bool FullPending = true;
    bool Started = false;
    bool Delivered = false;
    std::int64_t LastWall = 0;
    QTimer SecondTimer;
    QTimer PromptTimer;
};
