// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mutual Doppler: the shift at which one station hears the other's signal
// over the Moon.

struct SourceEntry;

// A station sees the source when its azimuth and elevation are both above 0,
// the rule the panels colour by (an azimuth of exactly 0 counts as not seen).
bool SourceSeen(const SourceEntry& entry);

// Half the sum of the two stations' echo Dopplers, in Hz: each echo shift is
// the sum of the up- and down-link shifts of one station, so the half sum is
// one station's uplink plus the other's downlink. The figure means something
// only while both stations see the source; false and *hz untouched otherwise.
bool MutualDoppler(const SourceEntry& home, const SourceEntry& dx, double* hz);
