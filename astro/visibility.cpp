// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/visibility.h"

#include "astro/sources.h"

// Tests whether a source is above the horizon, with both entry-based checks going through Seen.
bool Seen(double elevationDeg)
{
    return elevationDeg > 0.0;
}

bool SourceSeen(const SourceEntry& entry)
{
    return Seen(entry.Elevation);
}

bool PanelShowsSeen(const SourceEntry& entry)
{
    return entry.Azimuth > 0 && Seen(entry.Elevation);
}
