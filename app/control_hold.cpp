// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/control_hold.h"
#include "model/model.h"

#include <cstring>

#include "control/station_control.h"

ControlHold::ControlHold(const ControlHold** slot, StationControl* control, const Model& state)
    : Slot(slot),
      Control(control),
      State(state),
      Home(State.HomeData),
      Dx(State.DxData),
      HomeValidThen(State.HomeValid),
      DxValidThen(State.DxValid)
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
    const bool homeSame = State.HomeData.Latitude == Home.Latitude && State.HomeData.Longitude == Home.Longitude
        && State.HomeData.Frequency == Home.Frequency && State.HomeData.TrackingSource == Home.TrackingSource
        && std::strncmp(State.HomeData.Grid, Home.Grid, GridBytes) == 0;
    const bool dxSame = State.DxData.Latitude == Dx.Latitude && State.DxData.Longitude == Dx.Longitude
        && std::strncmp(State.DxData.Grid, Dx.Grid, GridBytes) == 0;
    return !(homeSame && dxSame && State.HomeValid == HomeValidThen && State.DxValid == DxValidThen);
}
