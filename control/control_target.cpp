// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/control_target.h"

#include <cmath>

#include "astro/mutual_doppler.h"
#include "astro/sources.h"

// Turns the home and DX entries into one ControlTarget. Figures are copied even when their flag is
// false, so a reader must test the flag first; the DX echo counts as valid only where the mutual
// Doppler does.
ControlTarget TargetFromSources(const SourceEntry& home, const SourceEntry& dx, bool homeValid, bool dxValid,
                                double frequencyMHz, bool simulated, double figuresMHz)
{
    // Entries computed at 144 MHz for an operating frequency of 432 give 3, so a Doppler of 300 Hz
    // becomes 900.
    const double scale = figuresMHz > 0 && figuresMHz != frequencyMHz ? frequencyMHz / figuresMHz : 1.0;
    ControlTarget t;
    t.Simulated = simulated;
    t.FrequencyMHz = frequencyMHz;
    const bool finite = std::isfinite(home.Azimuth) && std::isfinite(home.Elevation);
    t.PointingValid = homeValid && home.Computed && finite;
    t.Azimuth = home.Azimuth;
    t.Elevation = home.Elevation;
    t.EchoValid = homeValid && home.Computed && std::isfinite(home.Doppler) && std::isfinite(scale);
    t.EchoDopplerHz = home.Doppler * scale;
    double mutual = 0;
    t.MutualValid = homeValid && dxValid && home.Computed && dx.Computed && MutualDoppler(home, dx, &mutual)
        && std::isfinite(mutual);
    t.MutualDopplerHz = mutual * scale;
    t.DxEchoValid = t.MutualValid && std::isfinite(dx.Doppler);
    t.DxEchoDopplerHz = dx.Doppler * scale;
    return t;
}
