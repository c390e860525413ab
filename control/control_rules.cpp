// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/control_rules.h"

#include <cmath>
#include <cstdlib>

// The larger of the two axis moves, not their sum: from 100/20 to 103/21 gives 3. Azimuths are
// compared as scale values without wrapping, so 359 to 1 counts as 358.
double AxisMove(const RotatorMemory& memory, double scaleAzimuthDeg, double elevationDeg)
{
    return std::fmax(std::fabs(scaleAzimuthDeg - memory.Azimuth), std::fabs(elevationDeg - memory.Elevation));
}

double CommandElevation(double elevationDeg, const ControlSettings& settings)
{
    // The floor is 0, not RotatorMinElevation, which only decides when to park. With a maximum of
    // 90, -3 becomes 0 and 95 becomes 90.
    return std::fmin(std::fmax(elevationDeg, 0.0), settings.RotatorMaxElevation);
}

bool PassPlanDue(const RotatorMemory& memory)
{
    return !memory.HasCommand || memory.Parked;
}

RotatorCommand ParkCommand(const RotatorMemory& memory, const ControlSettings& settings)
{
    RotatorCommand c;
    // With an unusable range the command goes back as constructed, with no target filled in.
    if (!RotatorRangeProblem(settings).isEmpty())
        return c;
    const AzimuthRange range = RangeOf(settings);
    // The starting point is the last commanded azimuth, else the one read back, else the lower end
    // of the scale.
    const double from = memory.HasCommand ? memory.Azimuth : memory.ReadKnown ? memory.ReadAzimuth : range.Min;
    c.What = RotatorCommand::Park;
    c.Azimuth = NearestScaleValue(settings.ParkAzimuth, range, from);
    c.Elevation = CommandElevation(settings.ParkElevation, settings);
    return c;
}

// Decides in order: no usable target, below the minimum elevation, start of a pass, following. The
// memory is only read, so the caller has to record what was sent; otherwise the same command comes
// out again on the next call.
RotatorCommand NextRotatorCommand(const RotatorMemory& memory, const ControlTarget& target,
                                  const ControlSettings& settings, const Track& track)
{
    RotatorCommand c;
    // The finite checks matter because a NaN elevation compares false with the minimum and would
    // pass as a target that is up.
    if (!target.PointingValid || !std::isfinite(target.Azimuth) || !std::isfinite(target.Elevation)
        || !RotatorRangeProblem(settings).isEmpty())
        return c;
    if (target.Elevation < settings.RotatorMinElevation) {
        // Parks once, then repeats the command only while the memory is stale.
        if (!memory.Parked || memory.Stale)
            c = ParkCommand(memory, settings);
        return c;
    }
    const AzimuthRange range = RangeOf(settings);
    const double el = CommandElevation(target.Elevation, settings);
    // The first command of a pass is not held back by the step size, and its azimuth is chosen
    // with the track ahead in view.
    if (PassPlanDue(memory)) {
        const double from = memory.HasCommand ? memory.Azimuth : memory.ReadKnown ? memory.ReadAzimuth : range.Min;
        c.What = RotatorCommand::Point;
        c.Azimuth = PassStart(target.Azimuth, track, settings.RotatorMinElevation, range, from);
        c.Elevation = el;
        return c;
    }
    const AzimuthStep step = FollowAzimuth(target.Azimuth, memory.Azimuth, range);
    // Small moves add up, since each is measured from the remembered position: with a step of 2
    // and 100 remembered, 101.5 sends nothing and 102 does. A stale memory or a forced step skips
    // this threshold.
    if (memory.Stale || step.Forced || AxisMove(memory, step.Azimuth, el) >= settings.RotatorStep) {
        c.What = RotatorCommand::Point;
        c.Azimuth = step.Azimuth;
        c.Elevation = el;
        c.Forced = step.Forced;
        c.Stop = step.Stop;
    }
    return c;
}

// Returns false, with *out untouched, when the mode lacks its Doppler figures, applies no
// correction, or gives a frequency out of bounds.
bool DopplerFrequencies(DopplerCorrection dopplerMode, const ControlTarget& target, double offsetHz,
                        RadioFrequencies* out)
{
    // The offset goes in before the mode is applied, so it moves receive and transmit alike.
    const double f = target.FrequencyMHz * 1e6 + offsetHz;
    const double own = target.EchoDopplerHz;
    const double mutual = target.MutualDopplerHz;
    double rx = 0, tx = 0;
    switch (dopplerMode) {
    case DopplerCorrection::Echo:
        if (!target.EchoValid)
            return false;
        rx = f + own;
        tx = f;
        break;
    case DopplerCorrection::Dx:
        if (!target.MutualValid)
            return false;
        rx = f + mutual;
        tx = f;
        break;
    case DopplerCorrection::Moon:
        if (!target.EchoValid)
            return false;
        // Half the echo shift belongs to each leg: with 2000 Hz, sending at f - 1000 arrives at
        // the Moon on f and returns at f + 1000.
        rx = f + own / 2;
        tx = f - own / 2;
        break;
    case DopplerCorrection::Full:
        if (!target.MutualValid)
            return false;
        rx = f + mutual;
        tx = f - mutual;
        break;
    case DopplerCorrection::OnDxEcho:
        if (!target.MutualValid || !target.DxEchoValid)
            return false;
        rx = f + mutual;
        // Our signal gains the mutual shift on its way to the DX, so that is taken off first. With
        // a DX echo of 500 Hz and a mutual shift of 300, sending at f + 200 arrives at f + 500, on
        // the DX's own echo.
        tx = f + target.DxEchoDopplerHz - mutual;
        break;
    default: return false;
    }
    // Beyond any radio, and beyond what a long long holds exactly.
    const auto sane = [](double hz) { return std::isfinite(hz) && hz >= 1 && hz <= 1e12; };
    // Both are checked before rounding, as llround has no defined result for NaN or values out of
    // range.
    if (!sane(rx) || !sane(tx))
        return false;
    out->RxHz = std::llround(rx);
    out->TxHz = std::llround(tx);
    return true;
}

// The receive frequency alone, without an offset; *hz keeps its value on failure.
bool CorrectedFrequencyHz(DopplerCorrection dopplerMode, const ControlTarget& target, long long* hz)
{
    RadioFrequencies f;
    if (!DopplerFrequencies(dopplerMode, target, 0, &f))
        return false;
    *hz = f.RxHz;
    return true;
}

const char* DopplerModeName(DopplerCorrection dopplerMode)
{
    switch (dopplerMode) {
    case DopplerCorrection::None: return "no Doppler correction";
    case DopplerCorrection::Echo: return "own echo";
    case DopplerCorrection::Dx: return "DX (mutual)";
    case DopplerCorrection::Moon: return "constant on the Moon";
    case DopplerCorrection::Full: return "full Doppler to the DX";
    case DopplerCorrection::OnDxEcho: return "on DX echo";
    default: return "";
    }
}

bool RetuneDue(bool hasLast, long long lastHz, long long hz, double stepHz)
{
    // A change equal to the step counts: with 10 Hz, 9 waits and 10 retunes. A step of 0 makes
    // every call due.
    return !hasLast || static_cast<double>(std::llabs(hz - lastHz)) >= stepHz;
}

int BackoffDelayMs(int failures)
{
    if (failures < 1)
        failures = 1;
    if (failures > 5)
        return 30000;
    // Doubles from 1 s to 16 s over failures one to five, then stays at 30 s. The limits above
    // also keep the shift count between 0 and 4.
    return 1000 << (failures - 1);
}
