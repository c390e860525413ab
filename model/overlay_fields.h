// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 21 fields of OverlayRecord in the order the settings file stores them:
// the one list the settings routines and the Overlays dialog work from, so a
// new option is added in one place.

#include <cstdint>

#include "model/records.h"

struct OverlayField {
    const char* Key;  // key in the "OVERLAYS" group
    const char* Default;  // stored text taken when the key is missing
    const char* Widget;  // object name of its switch or list in the Overlays dialog
    // Exactly one of the two is set: a switch or a number (a list's index).
    bool OverlayRecord::*Switch;
    std::int32_t OverlayRecord::*Number;
};

constexpr int OverlayFieldCount = 21;
extern const OverlayField OverlayFields[OverlayFieldCount];
