// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/band_lists.h"

#include <cstring>

// Finds a station list by exact, case-sensitive file name; a null or unknown name gives null.
const BandList* FindBandList(const char* fileName)
{
    if (!fileName)
        return nullptr;
    for (const BandList& band : BandLists)
        if (std::strcmp(fileName, band.FileName) == 0)
            return &band;
    return nullptr;
}
