// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/clock.h"

#include <chrono>
#include <limits>

#include "platform/time64.h"

namespace {

// Qt's timers may wake a millisecond before they are due; a little later
// than the boundary is safe, before it is an extra wake-up.
constexpr int BoundaryMarginMs = 3;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The system clock in milliseconds; its seconds are the platform's clock,
// which holds the time to the years 1-9999. Within a second of each other
// the two are one clock read at two instants, and the finer one is kept.
std::int64_t SystemMs()
{
    using namespace std::chrono;
    const std::int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::int64_t second = FloorDiv(ms, 1000);
    const std::int64_t held = _time64(nullptr);
    if (held >= second - 1 && held <= second + 1)
        return ms;
    return held * 1000 + (ms - second * 1000);
}

bool FitsOffset(std::int64_t offset)
{
    return offset >= std::numeric_limits<std::int32_t>::min() && offset <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

Clock::Clock(std::int32_t& offset, QObject* parent)
    : QObject(parent),
      OffsetS(offset),
      WallMs(SystemMs)
{
    qRegisterMetaType<ClockTick>();
    SecondTimer.setSingleShot(true);
    SecondTimer.setTimerType(Qt::PreciseTimer);
    connect(&SecondTimer, &QTimer::timeout, this, &Clock::Wake);
    PromptTimer.setSingleShot(true);
    PromptTimer.setInterval(0);
    connect(&PromptTimer, &QTimer::timeout, this, &Clock::Prompt);
}

void Clock::SetWallSource(WallSource wall)
{
    WallMs = wall ? std::move(wall) : WallSource(SystemMs);
}

std::int64_t Clock::WallSecond() const
{
    return FloorDiv(WallMs(), 1000);
}

std::int64_t Clock::Now() const
{
    return WallSecond() + OffsetS;
}

struct tm Clock::UtcOf(std::int64_t utcSeconds)
{
    const __time64_t t = utcSeconds;
    if (const struct tm* p = _gmtime64(&t))
        return *p;
    const __time64_t epoch = 0;
    return *_gmtime64(&epoch);
}

struct tm Clock::NowUtc() const
{
    return UtcOf(Now());
}

bool Clock::MoveBy(std::int64_t seconds)
{
    const std::int64_t sum = static_cast<std::int64_t>(OffsetS) + seconds;
    if (!FitsOffset(sum))
        return false;
    OffsetS = static_cast<std::int32_t>(sum);
    emit Jumped();
    return true;
}

bool Clock::MoveTo(std::int64_t utcSeconds)
{
    const std::int64_t offset = utcSeconds - WallSecond();
    if (!FitsOffset(offset))
        return false;
    OffsetS = static_cast<std::int32_t>(offset);
    emit Jumped();
    return true;
}

void Clock::ReturnToRealTime()
{
    PlayOn = false;
    StepS = 0;
    OffsetS = 0;
    emit Jumped();
}

bool Clock::TakePlayStep()
{
    if (!PlayOn)
        return false;
    const std::int64_t sum = static_cast<std::int64_t>(OffsetS) + StepS;
    if (!FitsOffset(sum))
        return false;
    OffsetS = static_cast<std::int32_t>(sum);
    return true;
}

void Clock::RequestFullStep()
{
    FullPending = true;
    if (Started)
        PromptTimer.start();
}

ClockTick Clock::Make(std::int64_t wall, bool onTheSecond)
{
    ClockTick tick;
    tick.Wall = wall;
    tick.Simulated = wall + OffsetS;
    tick.Full = FullPending;
    tick.OnTheSecond = onTheSecond;
    FullPending = false;
    if (onTheSecond) {
        // The seconds covered run from the one after the last delivered up
        // to this one; a clock set back, or the first step, covers one.
        std::int64_t covered = Delivered ? wall - LastWall : 1;
        if (covered < 1)
            covered = 1;
        const std::int64_t second = ((tick.Simulated % 60) + 60) % 60;
        tick.MinuteStart = covered >= 60 || second < covered;
        Delivered = true;
        LastWall = wall;
    } else {
        tick.MinuteStart = ((tick.Simulated % 60) + 60) % 60 == 0;
    }
    return tick;
}

// At the boundary after the last second delivered: a step that ran past it
// (a busy GUI thread) has the next second follow at once, late but shown.
void Clock::Aim()
{
    const std::int64_t ms = WallMs();
    const std::int64_t nextBoundaryMs = (FloorDiv(ms, 1000) + 1) * 1000;
    std::int64_t dueMs = Delivered ? (LastWall + 1) * 1000 : nextBoundaryMs;
    if (dueMs > nextBoundaryMs)  // the clock was set back
        dueMs = nextBoundaryMs;
    const std::int64_t waitMs = dueMs - ms;
    SecondTimer.start(waitMs > 0 ? static_cast<int>(waitMs) + BoundaryMarginMs : 0);
}

void Clock::Wake()
{
    const std::int64_t wall = WallSecond();
    if (!Delivered || wall != LastWall) {
        // A step asked for and not yet taken goes with this one.
        PromptTimer.stop();
        const ClockTick tick = Make(wall, true);
        emit Second(tick);
    }
    if (Started)
        Aim();
}

void Clock::Prompt()
{
    if (!Started)
        return;
    if (!Delivered) {
        // The first step is a step of the second: it starts the cadences.
        Wake();
        return;
    }
    StepNow();
}

ClockTick Clock::StepNow()
{
    PromptTimer.stop();
    const ClockTick tick = Make(WallSecond(), false);
    emit Second(tick);
    return tick;
}

void Clock::Start()
{
    Started = true;
    PromptTimer.start();
}

void Clock::Stop()
{
    Started = false;
    SecondTimer.stop();
    PromptTimer.stop();
}
