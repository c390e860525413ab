// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a station sees a source. Elevations in degrees above the
// geometric horizon, azimuths from north through east.

struct SourceEntry;

// The one rule: strictly above the horizon (a not-a-number elevation is not
// seen). At exactly 0 the path grazes the ground; the planner's minimum
// elevation is a threshold over this same rule (elevation above the
// minimum), and the list colours and the Sources dialog use it.
bool Seen(double elevationDeg);
bool SourceSeen(const SourceEntry& entry);

// The main panels' colour (green when true): seen, and an azimuth above 0, so
// a source due north (azimuth exactly 0) shows red. The panels keep it, and
// with them the mutual Doppler (astro/mutual_doppler.h), shown only while
// both stations' panels are green and sent to the radio only then. It differs
// from Seen only at the instant of azimuth exactly 0.
bool PanelShowsSeen(const SourceEntry& entry);
