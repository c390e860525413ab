// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/band_lists.h"

#include <cmath>
#include <cstring>

const BandList* FindBandList(const char* fileName)
{
    if (!fileName)
        return nullptr;
    for (const BandList& band : BandLists)
        if (std::strcmp(fileName, band.FileName) == 0)
            return &band;
    return nullptr;
}

const BandList* BandOfFrequency(double frequencyMHz)
{
    for (const BandList& b : BandLists)
        if (b.HighMHz > 0 && frequencyMHz >= b.LowMHz && frequencyMHz <= b.HighMHz)
            return &b;
    return nullptr;
}

QString BandName(double frequencyMHz)
{
    if (const BandList* b = BandOfFrequency(frequencyMHz))
        return QString::fromLatin1(b->Name);
    if (!std::isfinite(frequencyMHz))
        return QString();
    return QString::number(frequencyMHz, 'g', 8) + " MHz";
}
