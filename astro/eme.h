// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sky brightness at 144 MHz along the ecliptic, kelvin, one entry per 2 degrees;
// entry k covers 2k+2 up to 2k+4 degrees, entry 179 covers 0 up to 2 degrees.
extern const int SkyTemp144[180];

// Sky temperature in kelvin behind the Moon at the operating frequency (MHz),
// from its ecliptic longitude in [0, 360). The latitude is not used.
double SkyTemperature(double frequencyMHz, double eclipticLatitude, double eclipticLongitude);

// Path loss in dB relative to the 356903 km perigee reference; 0 or below.
double PathLossDb(double moonDistanceKm);

// EME degradation in dB from the path loss, the sky temperature (K) and the
// operating frequency (MHz).
double DegradationDb(double pathLossDb, double skyTemperatureK, double frequencyMHz);
