// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/station_edit.h"

#include <cstring>

#include "model/model.h"

namespace {

// Copies the model's stations so that an edit can compare against them or put them back. The
// constructor takes the copy and makes the edit the model's open one, Commit takes a fresh copy
// and Revert writes the copy back. The destructor touches no station data: changes neither
// committed nor reverted stay in the model.
StationSet StationsOf(const Model& state)
{
    return {state.HomeData, state.DxData, state.HomeValid, state.DxValid};
}

}  // namespace

StationEdit::StationEdit(Model& state)
    : State(state),
      Confirmed(StationsOf(state)),
      Outer(state.OpenStationEdit)
{
    State.OpenStationEdit = this;
}

StationEdit::~StationEdit()
{
    // Nested edits must end in reverse order of their start, or this would put back a pointer to
    // an edit already gone.
    State.OpenStationEdit = Outer;
}

// A change to only a call sign or the location text does not count as an edit.
bool StationEdit::Edited() const
{
    const HomeRecord& home = State.HomeData;
    const StationRecord& dx = State.DxData;
    const HomeRecord& homeThen = Confirmed.HomeData;
    const StationRecord& dxThen = Confirmed.DxData;
    // Written so that a NaN an edit produced counts as an edit.
    const bool homeSame = home.Latitude == homeThen.Latitude && home.Longitude == homeThen.Longitude
        && home.Frequency == homeThen.Frequency && home.TrackingSource == homeThen.TrackingSource
        && std::strncmp(home.Grid, homeThen.Grid, GridBytes) == 0;
    const bool dxSame = dx.Latitude == dxThen.Latitude && dx.Longitude == dxThen.Longitude
        && std::strncmp(dx.Grid, dxThen.Grid, GridBytes) == 0;
    return !(homeSame && dxSame && State.HomeValid == Confirmed.HomeValid && State.DxValid == Confirmed.DxValid);
}

void StationEdit::Commit()
{
    Confirmed = StationsOf(State);
}

void StationEdit::Revert()
{
    State.HomeData = Confirmed.HomeData;
    State.DxData = Confirmed.DxData;
    State.HomeValid = Confirmed.HomeValid;
    State.DxValid = Confirmed.DxValid;
}
