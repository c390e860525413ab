// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/observer.h"

#include <cmath>

#include "astro/angles.h"

// Uses the ellipsoid's east-west radius of curvature n: the equator at zero height gives
// (6378.137, 0), and a pole about (0, 6356.752).
StationCylinderKm StationCylinder(double latitudeDeg, double heightKm)
{
    const double s = SinD(latitudeDeg);
    const double n = EarthEquatorialRadiusKm / std::sqrt(1.0 - EarthEccentricitySquared * s * s);
    return {CosD(latitudeDeg) * (n + heightKm), s * (n * (1.0 - EarthEccentricitySquared) + heightKm)};
}
