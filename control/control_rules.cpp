// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/control_rules.h"

#include <cmath>
#include <cstdlib>

// Turns the target and the memory of the last acknowledged commands into decisions: whether the
// rotator points or parks, which frequency the radio gets and when, and how long a reconnection
// waits. The functions keep no state, so the caller must update the memory after an
// acknowledgement, or the same command is decided again. NextRotatorCommand measures movement with
// AxisMove.
double AxisMove(const RotatorMemory& memory, double azimuthDeg, double elevationDeg)
{
    // fmod keeps the sign and stays within 360 either way, so a single correction is enough: from
    // 10 to 350 gives 340, then -20, a move of 20.
    double az = std::fmod(azimuthDeg - memory.Azimuth, 360.0);
    if (az > 180.0)
        az -= 360.0;
    else if (az < -180.0)
        az += 360.0;
    return std::fmax(std::fabs(az), std::fabs(elevationDeg - memory.Elevation));
}

RotatorCommand NextRotatorCommand(const RotatorMemory& memory, const ControlTarget& target,
                                  const ControlSettings& settings)
{
    RotatorCommand c;
    if (!target.PointingValid)
        return c;
    if (target.Elevation < settings.RotatorMinElevation) {
        if (!memory.Parked) {
            c.What = RotatorCommand::Park;
            c.Azimuth = settings.ParkAzimuth;
            c.Elevation = settings.ParkElevation;
        }
        return c;
    }
    if (!memory.HasCommand || memory.Parked
        || AxisMove(memory, target.Azimuth, target.Elevation) >= settings.RotatorStep) {
        c.What = RotatorCommand::Point;
        c.Azimuth = target.Azimuth;
        c.Elevation = target.Elevation;
    }
    return c;
}

bool CorrectedFrequencyHz(int dopplerMode, const ControlTarget& target, long long* hz)
{
    double doppler = 0;
    // A mode whose figure is not valid ends in the last branch, and hz is left untouched.
    if (dopplerMode == DopplerEcho && target.EchoValid)
        doppler = target.EchoDopplerHz;
    else if (dopplerMode == DopplerDx && target.MutualValid)
        doppler = target.MutualDopplerHz;
    else
        return false;
    const double f = target.FrequencyMHz * 1e6 + doppler;
    // Beyond any radio, and beyond what a long long holds exactly.
    if (!std::isfinite(f) || f <= 0 || f > 1e12)
        return false;
    *hz = std::llround(f);
    return true;
}

bool RetuneDue(bool hasLast, long long lastHz, long long hz, double stepHz)
{
    return !hasLast || static_cast<double>(std::llabs(hz - lastHz)) >= stepHz;
}

int BackoffDelayMs(int failures)
{
    if (failures < 1)
        failures = 1;
    if (failures > 5)
        return 30000;
    // Counts 1 to 5 shift 1000 by 0 to 4 bits, so 3 gives 4000 ms; the cap above also keeps the
    // shift small.
    return 1000 << (failures - 1);
}
