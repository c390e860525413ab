// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the station control steers to, taken from the figures the panels show.

#include "astro/source_id.h"

struct SourceEntry;

struct ControlTarget {
    // The shown time is not the real clock (a time offset or play): nothing
    // may be sent.
    bool Simulated = true;
    bool PointingValid = false;  // a home station with a computed source
    double Azimuth = 0;  // degrees [0, 360) from north through east
    double Elevation = 0;  // degrees
    bool EchoValid = false;
    double EchoDopplerHz = 0;  // home echo Doppler
    bool MutualValid = false;  // a DX station, both stations see the source
    double MutualDopplerHz = 0;
    bool DxEchoValid = false;  // a DX station that sees the source
    double DxEchoDopplerHz = 0;  // the DX's own echo Doppler at the home frequency
    double FrequencyMHz = 0;  // the home operating frequency
    // Held back: a dialog holds edits nobody has confirmed yet, so the
    // figures may be those of a station that is not the user's.
    bool Held = false;
    // Where to foresee the source's track from (see ForeseeTrack); no track
    // without a time.
    SourceId Source = SourceId::Moon;
    double Latitude = 0, Longitude = 0;  // degrees, the home station
    long long UtcSeconds = 0;  // seconds since 1970, 0 when not known
};

// The one place the control's inputs come from: the home and DX entries of
// the tracked source as the main loop last computed them, the validity flags,
// the home frequency in MHz and whether the shown time is simulated. The
// entries are read, never kept. figuresMHz is the frequency the entries'
// Dopplers were computed at, when it is not frequencyMHz (an edit not yet
// confirmed): the Doppler scales with the frequency.
ControlTarget TargetFromSources(const SourceEntry& home, const SourceEntry& dx, bool homeValid, bool dxValid,
                                double frequencyMHz, bool simulated, double figuresMHz = 0);
