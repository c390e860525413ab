// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The amateur bands the program keeps station lists for: the list each
// band's stations are in, the band's edges (the union of the three IARU
// regions' allocations) and the name operators give it.

#include <QString>

struct PlanBand {
    const char* ListText;  // as the list chooser shows it
    const char* ListFile;  // in the data folder
    double LowMHz;
    double HighMHz;
    const char* Name;      // "1296 MHz"
};

constexpr int PlanBandCount = 10;
extern const PlanBand PlanBands[PlanBandCount];

// The favourites' list, for a frequency in no band.
extern const char* const FavoritesListText;
extern const char* const FavoritesListFile;

// The band a frequency (MHz) lies in, edges included; null for none.
const PlanBand* BandOfFrequency(double frequencyMHz);

// The band's name, or the frequency itself ("1299.5 MHz") outside every band.
QString BandName(double frequencyMHz);
