// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/control_target.h"

#include <cmath>

#include "astro/mutual_doppler.h"
#include "astro/sources.h"

// Gathers the home and DX figures into one ControlTarget and decides which may be used. Figures
// are copied even when their flag is false, so a reader must test the flag first.
ControlTarget TargetFromSources(const SourceEntry& home, const SourceEntry& dx, bool homeValid, bool dxValid,
                                double frequencyMHz, bool simulated)
{
    ControlTarget t;
    t.Simulated = simulated;
    t.FrequencyMHz = frequencyMHz;
    const bool finite = std::isfinite(home.Azimuth) && std::isfinite(home.Elevation);
    t.PointingValid = homeValid && home.Computed && finite;
    t.Azimuth = home.Azimuth;
    t.Elevation = home.Elevation;
    t.EchoValid = homeValid && home.Computed && std::isfinite(home.Doppler);
    t.EchoDopplerHz = home.Doppler;
    double mutual = 0;
    // The tests run left to right, so MutualDoppler is called only with two computed entries;
    // otherwise mutual stays 0.
    t.MutualValid = homeValid && dxValid && home.Computed && dx.Computed && MutualDoppler(home, dx, &mutual)
                 && std::isfinite(mutual);
    t.MutualDopplerHz = mutual;
    return t;
}
