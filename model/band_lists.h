// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station lists of the Favorites menu, each once: its file in the data
// folder, its title (the menu entry and the planner's choice), the menu
// entry's action, the frequency operators use on the band, the band's edges
// (the union of the three IARU regions' allocations) and the name operators
// give it.

#include <QString>

struct BandList {
    const char* FileName;
    const char* Title;
    const char* ActionName;
    double FrequencyMHz;  // 0 for the favourites: the home station's frequency
    double LowMHz;  // the band's edges; 0 for the favourites
    double HighMHz;
    const char* Name;  // "1296 MHz"; empty for the favourites
};

// In menu order: the ten bands, then the favourites.
constexpr BandList BandLists[] = {
    {"Eme50M.txt", "50Mhz EME", "actionEme50M", 50, 50, 54, "50 MHz"},
    {"Eme144M.txt", "144Mhz EME", "actionEme144M", 144, 144, 148, "144 MHz"},
    {"Eme432M.txt", "432Mhz EME", "actionEme432M", 432, 420, 450, "432 MHz"},
    {"Eme900M.txt", "900Mhz EME", "actionEme900M", 903, 902, 928, "903 MHz"},
    {"Eme1296M.txt", "1296Mhz EME", "actionEme1296M", 1296, 1240, 1300, "1296 MHz"},
    {"Eme2304M.txt", "2304Mhz EME", "actionEme2304M", 2304, 2300, 2450, "2304 MHz"},
    {"Eme3400M.txt", "3400Mhz EME", "actionEme3400M", 3400, 3300, 3500, "3400 MHz"},
    {"Eme5760M.txt", "5760Mhz EME", "actionEme5760M", 5760, 5650, 5925, "5760 MHz"},
    {"Eme10G.txt", "10Ghz EME", "actionEme10G", 10368, 10000, 10500, "10 GHz"},
    {"Eme47G.txt", "47Ghz EME", "actionEme47G", 47088, 47000, 47200, "47 GHz"},
    {"Favorites.txt", "Favorites", "actionFavorites", 0, 0, 0, ""},
};
constexpr int BandListCount = sizeof BandLists / sizeof BandLists[0];
inline constexpr const BandList& FavoritesList = BandLists[BandListCount - 1];

// The entry for a file name, null for a file not in the table (or null).
const BandList* FindBandList(const char* fileName);

// The band a frequency (MHz) lies in, edges included; null for none (the
// favourites are in no band).
const BandList* BandOfFrequency(double frequencyMHz);

// The band's name, or the frequency itself ("1299.5 MHz") outside every band;
// empty for a frequency that is not finite.
QString BandName(double frequencyMHz);
