// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the rotator and the radio are given a new command. Pure decisions on
// plain values; the sockets are elsewhere.

#include "control/control_settings.h"
#include "control/control_target.h"
#include "control/rotator_plan.h"

// What the rotator was last told and acknowledged, azimuth on its own scale.
struct RotatorMemory {
    bool HasCommand = false;
    double Azimuth = 0;  // scale degrees
    double Elevation = 0;  // degrees
    bool Parked = false;  // the last command was the park position
    // The settings changed since: the next command goes whatever the step
    // (a parked rotator goes to the new park position).
    bool Stale = false;
    // Where the rotator reported standing, scale degrees, for the first
    // command's choice of wrap.
    bool ReadKnown = false;
    double ReadAzimuth = 0;
};

struct RotatorCommand {
    enum Action { None, Point, Park };
    Action What = None;
    double Azimuth = 0;  // scale degrees, inside the range
    double Elevation = 0;  // degrees, within 0..RotatorMaxElevation
    bool Forced = false;  // the long way round: the short way passes Stop
    double Stop = 0;  // scale degrees
};

// The larger of the two axis moves from the memory to (az, el), degrees, on
// the rotator's scale: 359 to 361 is 2, 359 to 1 is 358.
double AxisMove(const RotatorMemory& memory, double scaleAzimuthDeg, double elevationDeg);

// The elevation a command carries: never below 0 (a dish is not pointed
// into the ground, and rotators refuse it) nor above RotatorMaxElevation.
double CommandElevation(double elevationDeg, const ControlSettings& settings);

// A new pass begins at the next command (nothing sent yet, or parked): the
// window's foreseen track is wanted to choose its wrap.
bool PassPlanDue(const RotatorMemory& memory);

// Below RotatorMinElevation: the park position, once. Above it: the start of
// the pass foreseen in `track` (see PassStart) when nothing was sent yet or
// after parking; else the short way from the last command (the long way
// only where the range forces it) when either axis has moved by at least
// RotatorStep. Nothing for settings that do not work together.
RotatorCommand NextRotatorCommand(const RotatorMemory& memory, const ControlTarget& target,
                                  const ControlSettings& settings, const Track& track = Track());

// The park position on the rotator's scale, the wrap nearest the rotator.
RotatorCommand ParkCommand(const RotatorMemory& memory, const ControlSettings& settings);

// The receive and transmit frequencies in whole Hz for the Doppler mode (see
// DopplerCorrection), each with offsetHz (the operator's own tuning) added,
// rounded to the nearest Hz. False for DopplerCorrection::None, when a figure the mode needs
// is not available, and for a result outside 1 Hz..1 THz.
struct RadioFrequencies {
    long long RxHz = 0;
    long long TxHz = 0;
};
bool DopplerFrequencies(DopplerCorrection dopplerMode, const ControlTarget& target, double offsetHz,
                        RadioFrequencies* out);

// The receive frequency of DopplerFrequencies without an offset.
bool CorrectedFrequencyHz(DopplerCorrection dopplerMode, const ControlTarget& target, long long* hz);

// The mode's name for the status and the dialog, "" for an unknown mode.
const char* DopplerModeName(DopplerCorrection dopplerMode);

// A retune is due when nothing was sent yet or the corrected frequency has
// moved by at least stepHz from the last acknowledged one.
bool RetuneDue(bool hasLast, long long lastHz, long long hz, double stepHz);

// The wait before reconnection attempt `failures` (1 after the first fault):
// 1, 2, 4, 8, 16 s, then 30 s for good.
int BackoffDelayMs(int failures);
