// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program-wide records as a freshly started process holds them, for the
// tests that build windows and dialogs one after another in one process.

#include <cstring>

#include "model/records.h"

namespace testsupport {

// Zeroed records, no station, no source computed, no time offset.
inline void ResetRecords()
{
    std::memset(&HomeData, 0, sizeof HomeData);
    std::memset(&DxData, 0, sizeof DxData);
    std::memset(&OverlaySettings, 0, sizeof OverlaySettings);
    std::memset(HomeSources, 0, sizeof HomeSources);
    std::memset(DxSources, 0, sizeof DxSources);
    HomeValid = false;
    DxValid = false;
    TimeOffset = 0;
    HomeSourceVisible = 0;
    DxSourceVisible = 0;
}

}  // namespace testsupport
