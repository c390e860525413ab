// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station on the Earth, the one model of it for every theory: the WGS-84
// ellipsoid and, since no station gives its height, one default height.
// Latitudes are geodetic, degrees, north positive.

// WGS-84: equatorial radius and flattening.
constexpr double EarthEquatorialRadiusKm = 6378.137;
constexpr double EarthFlattening = 1.0 / 298.257223563;
constexpr double EarthEccentricitySquared = EarthFlattening * (2.0 - EarthFlattening);

// Height above the ellipsoid of every station, km.
constexpr double StationHeightKm = 0.200;

// The station's place in the Earth's frame, km: its distance from the axis
// and its height above the equator's plane. Any finite latitude.
struct StationCylinderKm {
    double FromAxisKm;
    double AboveEquatorKm;
};
StationCylinderKm StationCylinder(double latitudeDeg, double heightKm = StationHeightKm);
