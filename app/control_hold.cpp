// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/control_hold.h"

#include <cstring>

#include "control/station_control.h"

ControlHold::ControlHold(const ControlHold** slot, StationControl* control)
    : Slot(slot),
      Control(control),
      Home(HomeData),
      Dx(DxData),
      HomeValidThen(HomeValid),
      DxValidThen(DxValid)
{
    *Slot = this;
}

ControlHold::~ControlHold()
{
    *Slot = nullptr;
    if (Control)
        Control->Resettle();
}

bool ControlHold::Edited() const
{
    // Written so that a NaN an edit produced counts as an edit.
    const bool homeSame = HomeData.Latitude == Home.Latitude && HomeData.Longitude == Home.Longitude
        && HomeData.Frequency == Home.Frequency && HomeData.TrackingSource == Home.TrackingSource
        && std::strncmp(HomeData.Grid, Home.Grid, GridBytes) == 0;
    const bool dxSame = DxData.Latitude == Dx.Latitude && DxData.Longitude == Dx.Longitude
        && std::strncmp(DxData.Grid, Dx.Grid, GridBytes) == 0;
    return !(homeSame && dxSame && HomeValid == HomeValidThen && DxValid == DxValidThen);
}
