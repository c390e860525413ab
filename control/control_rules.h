// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the rotator and the radio are given a new command. Pure decisions on
// plain values; the sockets are elsewhere.

#include "control/control_settings.h"
#include "control/control_target.h"

// What the rotator was last told and acknowledged.
struct RotatorMemory {
    bool HasCommand = false;
    double Azimuth = 0;    // degrees
    double Elevation = 0;  // degrees
    bool Parked = false;   // the last command was the park position
};

struct RotatorCommand {
    enum Action { None, Point, Park };
    Action What = None;
    double Azimuth = 0;
    double Elevation = 0;
};

// The larger of the two axis moves from the memory to (az, el), degrees; the
// azimuth move is the short way round, so 359 to 1 is 2.
double AxisMove(const RotatorMemory& memory, double azimuthDeg, double elevationDeg);

// Below RotatorMinElevation: the park position, once. Above it: the target
// when nothing was sent yet, after parking, or when either axis has moved by
// at least RotatorStep since the last acknowledged command.
RotatorCommand NextRotatorCommand(const RotatorMemory& memory, const ControlTarget& target,
                                  const ControlSettings& settings);

// The receive frequency in whole Hz for the Doppler mode: the home frequency
// plus the echo Doppler (mode 1) or the mutual Doppler (mode 2), rounded to
// the nearest Hz. False for mode 0 and when the figure is not available.
bool CorrectedFrequencyHz(int dopplerMode, const ControlTarget& target, long long* hz);

// A retune is due when nothing was sent yet or the corrected frequency has
// moved by at least stepHz from the last acknowledged one.
bool RetuneDue(bool hasLast, long long lastHz, long long hz, double stepHz);

// The wait before reconnection attempt `failures` (1 after the first fault):
// 1, 2, 4, 8, 16 s, then 30 s for good.
int BackoffDelayMs(int failures);
