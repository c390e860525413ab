// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A station's horizon profile: the lowest usable elevation as a function of
// azimuth, from points given as azimuth and elevation in degrees (azimuth
// from north through east, [0, 360)), joined by straight lines and wrapping
// round through north. Plain data and pure functions: safe on any thread.

#include <string>
#include <vector>

struct MaskPoint {
    double Azimuth;  // degrees [0, 360)
    double Elevation;  // degrees [MaskMinElevationDeg, MaskMaxElevationDeg]
};

constexpr double MaskMinElevationDeg = -2.0;
constexpr double MaskMaxElevationDeg = 60.0;
constexpr int MaskMinPoints = 2;
constexpr int MaskMaxPoints = 3600;

// Points sorted by azimuth, no two at the same azimuth. Empty: no profile.
struct HorizonMask {
    std::vector<MaskPoint> Points;

    bool IsSet() const { return !Points.empty(); }
    // The profile's elevation at azimuth (degrees, any value; taken modulo
    // 360). Without a profile: -infinity, below any Moon.
    double At(double azimuth) const;
    double Lowest() const;
    double Highest() const;
    // The steepest change of elevation with azimuth, degrees per degree.
    double SteepestSlope() const;
};

// The points as the settings file holds them: "az:el az:el ...", each
// number as the C locale writes it (ten significant digits).
std::string MaskText(const HorizonMask& mask);

// Reads a profile: pairs of numbers, azimuth then elevation. parse
// separators: in settings form a colon joins a pair and spaces part the
// pairs; in a file each line holds one pair parted by a comma, semicolon,
// colon or white space, and lines starting with '#', '/' , ';' or '!' are
// comments, as are lines of a header row without digits at their start.
// Checks: at least MaskMinPoints points, azimuths within [0, 360] (360 read
// as 0), elevations within range, no azimuth given twice with two
// elevations, nothing but numbers. On failure *mask is unchanged and *error
// says which line or pair and why.
bool ParseMaskText(const std::string& text, HorizonMask* mask, std::string* error);
bool ParseMaskFile(const std::string& text, HorizonMask* mask, std::string* error);

// The settings key for a station's profile: "Grid_" plus the grid's first
// six characters upper-cased, or "Call_" plus the call sign upper-cased;
// characters other than A-Z, 0-9 and '/' are refused (empty result), as is
// a grid that is not a locator or a call sign longer than 12 characters.
std::string GridMaskKey(const std::string& grid);
std::string CallMaskKey(const std::string& call);
