// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/plan_bands.h"

#include <cmath>

// Maps a frequency in MHz to its band and to a text for it. BandOfFrequency walks this table from
// the top and BandName words the result; the ranges do not overlap, so at most one row matches.
const PlanBand PlanBands[PlanBandCount] = {
    {"50Mhz EME", "Eme50M.txt", 50, 54, "50 MHz"},
    {"144Mhz EME", "Eme144M.txt", 144, 148, "144 MHz"},
    {"432Mhz EME", "Eme432M.txt", 420, 450, "432 MHz"},
    {"900Mhz EME", "Eme900M.txt", 902, 928, "903 MHz"},
    {"1296Mhz EME", "Eme1296M.txt", 1240, 1300, "1296 MHz"},
    {"2304Mhz EME", "Eme2304M.txt", 2300, 2450, "2304 MHz"},
    {"3400Mhz EME", "Eme3400M.txt", 3300, 3500, "3400 MHz"},
    {"5760Mhz EME", "Eme5760M.txt", 5650, 5925, "5760 MHz"},
    {"10Ghz EME", "Eme10G.txt", 10000, 10500, "10 GHz"},
    {"47Ghz EME", "Eme47G.txt", 47000, 47200, "47 GHz"},
};

const char* const FavoritesListText = "Favorites";
const char* const FavoritesListFile = "Favorites.txt";

const PlanBand* BandOfFrequency(double frequencyMHz)
{
    // NaN fails both comparisons and so falls through to null.
    for (const PlanBand& b : PlanBands)
        if (frequencyMHz >= b.LowMHz && frequencyMHz <= b.HighMHz)
            return &b;
    return nullptr;
}

QString BandName(double frequencyMHz)
{
    if (const PlanBand* b = BandOfFrequency(frequencyMHz))
        return QString::fromLatin1(b->Name);
    if (!std::isfinite(frequencyMHz))
        return QString();
    // Up to eight significant digits without trailing zeros: 24048.1 gives "24048.1 MHz".
    return QString::number(frequencyMHz, 'g', 8) + " MHz";
}
