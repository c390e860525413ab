#pragma once
#include <ctime>

// Low-precision Sun for one observer; all degrees.
struct SunPlace {
    double Azimuth;         // [0, 360) from north through east
    double Elevation;       // geometric, no refraction
    double RightAscension;  // [0, 360)
    double Declination;
};

SunPlace SunPosition(const struct tm* utc, double latitude, double longitude);
