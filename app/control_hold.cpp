// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/control_hold.h"

#include "control/station_control.h"

// Resettles the control, if any, as the hold leaves its owner's scope.
ControlHold::ControlHold(StationControl* control)
    : Control(control)
{ }

ControlHold::~ControlHold()
{
    if (Control)
        Control->Resettle();
}
