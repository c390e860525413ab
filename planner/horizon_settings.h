// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The horizon profiles in the settings file's group "HORIZON": the home
// station's as key "Home", other stations' as "Grid_<GRID>" or
// "Call_<CALL>", each value the points as "az:el az:el ..." (an empty value:
// no profile). The other groups are left as they are.

#include <QString>
#include <map>
#include <string>

#include "planner/horizon_mask.h"

struct HorizonProfiles {
    HorizonMask Home;
    // By key, "Grid_JO65MM" or "Call_Q0VKA"; a value that does not read as a
    // profile is left out (and kept in the file as it is).
    std::map<std::string, HorizonMask> Stations;
};

HorizonProfiles LoadHorizonProfiles(const QString& path);
// Writes Home and every key of profiles.Stations; keys in `removed` are
// written empty.
void SaveHorizonProfiles(const QString& path, const HorizonProfiles& profiles,
                         const std::vector<std::string>& removed = {});

// The profile of a station: by its call sign first, then by its grid (the
// first six characters, then four); none when neither is stored.
HorizonMask StationProfile(const HorizonProfiles& profiles, const std::string& call, const std::string& grid);
