// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 24 sources and the computation of one source for one observer.

#include <ctime>
#include <libnova/ln_types.h>

#include "astro/source_id.h"

enum ComputeFlag {
    CalcPosition = 1,  // position and, for the Moon, the EME figures
    CalcDistance = 2,
    CalcPhase = 4,  // illuminated fraction
    CalcRiseSet = 8,  // always adds CalcPosition
    CalcAll = CalcPosition | CalcDistance | CalcPhase | CalcRiseSet
};

// Figures of one source for one observer. A ComputeSource call writes only the
// fields its flags cover; every other field keeps its last value.
struct SourceEntry {
    bool Computed;  // set by every ComputeSource call, never cleared
    int AboveHorizon;  // 1 when Elevation >= 0
    double Azimuth;  // degrees [0, 360) from north through east
    double Elevation;  // degrees (topocentric for the Moon)
    double Doppler;  // Hz, Moon echo; 0 below the horizon
    double SkyTemp;  // K, behind the Moon
    double ParallacticAngle;  // degrees ("Spatial")
    double Degradation;  // dB
    double PathLoss;  // dB
    double RightAscension;  // hours: J2000 for the planets, the fixed and the
    double Declination;  // degrees  user sources; of date for the Moon and Sun
    double Distance;  // AU; the Moon's in MoonDistanceUnitKm (astro/moon.h)
    double Phase;  // illuminated fraction 0...1
    double SubLatitude;  // degrees
    double SubLongitude;  // degrees
    struct ln_rst_time Rst;  // rise and set, Julian days UT; transit unused
    int RiseState;  // EventState (astro/rise_set.h) of Rst.rise
    int SetState;  // and of Rst.set; a time not found keeps its last value
};

using SourceTable = BySource<SourceEntry>;

// Row labels of the sources table ("Sagittarius A") and the names on the main
// window's source button ("Sagittarius"), in SourceId order.
extern const BySource<const char*> SourceTableNames;
extern const BySource<const char*> SourceShortNames;

// Fills entry for source id at the UTC time for the observer; an id that
// names no source (a number cast to SourceId outside 0-23) computes nothing
// but the Computed/AboveHorizon/Doppler rule.
// frequencyMHz is the home station's operating frequency.
// Azimuth, elevation and sub-point are those of the date: J2000 positions
// are precessed, nutated and aberrated first (astro/frame.h). Rise and set
// follow the one rule of astro/rise_set.h.
void ComputeSource(SourceId id, int flags, const struct tm* utc, double latitude, double longitude, double frequencyMHz,
                   SourceEntry* entry);

class EphemerisCache;

// The same computation, with the Moon's and the Sun's geocentric positions and
// the Moon's illuminated fraction taken from cache when another call (for
// another observer, or for the same instant) already asked libnova for them.
// The results are exactly those of the call without a cache. A null cache is
// the direct path.
void ComputeSource(SourceId id, int flags, const struct tm* utc, double latitude, double longitude, double frequencyMHz,
                   SourceEntry* entry, EphemerisCache* cache);
