// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/mutual_doppler.h"

#include "astro/sources.h"

// Tests both stations first, then averages: echoes of +300 and +100 Hz give 200 Hz.
bool MutualDoppler(const SourceEntry& home, const SourceEntry& dx, double* hz)
{
    if (!PanelShowsSeen(home) || !PanelShowsSeen(dx))
        return false;
    *hz = (home.Doppler + dx.Doppler) * 0.5;
    return true;
}
