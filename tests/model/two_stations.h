// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stations the model's tests start from.

#include "model/model.h"

namespace modelfixture {

// A model with both stations set: Berlin at 144.1 MHz tracking the Moon, and
// a DX in New York.
inline void SetStations(Model& state)
{
    CopyField(state.HomeData.Callsign, CallsignBytes, "DL0ABC");
    CopyField(state.HomeData.Grid, GridBytes, "JO62qm");
    state.HomeData.Latitude = 52.52;
    state.HomeData.Longitude = 13.40;
    state.HomeData.Frequency = 144.1;
    state.HomeData.TrackingSource = SourceIndex(SourceId::Moon);
    state.HomeValid = true;
    CopyField(state.DxData.Callsign, CallsignBytes, "W2XYZ");
    CopyField(state.DxData.Grid, GridBytes, "FN30as");
    state.DxData.Latitude = 40.75;
    state.DxData.Longitude = -73.96;
    state.DxValid = true;
}

}  // namespace modelfixture
