// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/model.h"

Model::Model() = default;
Model::~Model() = default;

EphemerisCache& Model::Ephemerides()
{
    Cache.SetPreciseMoon(EphemerisSettings.PreciseMoon);
    return Cache;
}

int Model::TrackedSource() const
{
    const int s = HomeData.TrackingSource;
    return (s >= 0 && s < SourceCount) ? s : Moon;
}
