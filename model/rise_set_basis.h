// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the rise and set times on the panels were worked out for: the tracked
// source and the stations' positions. The times are searched once a minute;
// a basis that no longer matches the stations' says they are stale now.

#include "astro/source_id.h"

struct RiseSetBasis {
    // Never: not written yet (the panels keep the form's texts);
    // MomentMoved: the tables have since been computed for another moment.
    enum class Written { Never, MomentMoved, ForBasis };
    Written Panels = Written::Never;
    SourceId Source = SourceId::Moon;
    double HomeLatitude = 0, HomeLongitude = 0;  // degrees
    bool DxValid = false;
    double DxLatitude = 0, DxLongitude = 0;  // degrees, only with DxValid
    // The DX position counts only while a DX station is chosen.
    bool operator==(const RiseSetBasis& other) const;
    bool operator!=(const RiseSetBasis& other) const { return !(*this == other); }
};
