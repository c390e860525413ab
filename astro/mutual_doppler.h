// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mutual Doppler: the shift at which one station hears the other's signal
// over the Moon.

#include "astro/visibility.h"

struct SourceEntry;

// Half the sum of the two stations' echo Dopplers, in Hz: each echo shift is
// the sum of the up- and down-link shifts of one station, so the half sum is
// one station's uplink plus the other's downlink. The figure means something
// only while both stations see the source, by the panels' rule
// (PanelShowsSeen), so the figure sent to a radio is the one the panel shows;
// false and *hz untouched otherwise.
bool MutualDoppler(const SourceEntry& home, const SourceEntry& dx, double* hz);
