// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tracked source's path across the home sky for the hours ahead, from
// which the rotator's wrap for a pass is chosen.

#include "control/control_target.h"
#include "control/rotator_plan.h"

// Samples every stepSeconds from the target's time for `hours`; empty when
// the target carries no time or no home station.
Track ForeseeTrack(const ControlTarget& target, double hours = 12.0, int stepSeconds = 60);
