// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station lists of the Favorites menu, each once: its file in the data
// folder, its title (the menu entry and the planner's choice), the menu
// entry's action and the frequency operators use on the band.

struct BandList {
    const char* FileName;
    const char* Title;
    const char* ActionName;
    double FrequencyMHz;  // 0 for the favourites: the home station's frequency
};

// In menu order: the ten bands, then the favourites.
constexpr BandList BandLists[] = {
    {"Eme50M.txt", "50Mhz EME", "actionEme50M", 50},
    {"Eme144M.txt", "144Mhz EME", "actionEme144M", 144},
    {"Eme432M.txt", "432Mhz EME", "actionEme432M", 432},
    {"Eme900M.txt", "900Mhz EME", "actionEme900M", 903},
    {"Eme1296M.txt", "1296Mhz EME", "actionEme1296M", 1296},
    {"Eme2304M.txt", "2304Mhz EME", "actionEme2304M", 2304},
    {"Eme3400M.txt", "3400Mhz EME", "actionEme3400M", 3400},
    {"Eme5760M.txt", "5760Mhz EME", "actionEme5760M", 5760},
    {"Eme10G.txt", "10Ghz EME", "actionEme10G", 10368},
    {"Eme47G.txt", "47Ghz EME", "actionEme47G", 47088},
    {"Favorites.txt", "Favorites", "actionFavorites", 0},
};
constexpr int BandListCount = sizeof BandLists / sizeof BandLists[0];

// The entry for a file name, null for a file not in the table (or null).
const BandList* FindBandList(const char* fileName);
