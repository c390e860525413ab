// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/model.h"

// Answers questions about the program's state from its current fields at each call, keeping no
// copy that could go stale.
Model::Model() = default;
Model::~Model() = default;

EphemerisCache& Model::Ephemerides()
{
    // Passed on at every call, so a changed setting reaches the cache before its next use.
    Cache.SetPreciseMoon(EphemerisSettings.PreciseMoon);
    return Cache;
}

SourceId Model::TrackedSource() const
{
    return SourceIdOf(HomeData.TrackingSource).value_or(SourceId::Moon);
}

RiseSetBasis Model::CurrentRiseSetBasis() const
{
    RiseSetBasis basis;
    basis.Panels = RiseSetBasis::Written::ForBasis;
    basis.Source = TrackedSource();
    basis.HomeLatitude = HomeData.Latitude;
    basis.HomeLongitude = HomeData.Longitude;
    basis.DxValid = DxValid;
    // Without a DX station, coordinates left in DxData stay out of the basis that RiseSetStale
    // compares.
    if (DxValid) {
        basis.DxLatitude = DxData.Latitude;
        basis.DxLongitude = DxData.Longitude;
    }
    return basis;
}
