// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/mutual_doppler.h"

#include "astro/sources.h"

// Averages two echo shifts only when both stations see the source; a not-a-number angle fails the
// test as well.
bool SourceSeen(const SourceEntry& entry)
{
    return entry.Azimuth > 0 && entry.Elevation > 0;
}

bool MutualDoppler(const SourceEntry& home, const SourceEntry& dx, double* hz)
{
    if (!SourceSeen(home) || !SourceSeen(dx))
        return false;
    *hz = (home.Doppler + dx.Doppler) * 0.5;
    return true;
}
