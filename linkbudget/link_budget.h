// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Expected EME signal-to-noise: the radar equation over the Moon and each
// station's system noise. Pure functions of their arguments.
//
// Units: W, dB, dBW, dBi, K, Hz, km, MHz, degrees. Times UTC. Azimuth from
// north through east, longitude east-positive.
//
// Signal: P_r = P_t G_t G_r lambda^2 sigma / ((4 pi)^3 d_t^2 d_r^2), the
// Moon's radar cross-section sigma = 0.065 pi R^2 (astro/moon_data.h), d_t
// and d_r the topocentric distances of the sending and receiving station
// (the same for an own echo).
//
// Noise, referred to the antenna terminals:
//   T_sys = T_ant + (L - 1) 290 K + L T_rx, L the feed-line loss (linear),
//   T_ant = f_m T_moon + (1 - s - f_m) T_sky + s T_ground + T_sun,
// with a main beam holding 0.75 of the pattern (Gaussian, so its half-power
// width follows from the gain), f_m = 0.75 (1 - exp(-ln 2 (theta_m/theta_b)^2))
// the share of the pattern on the Moon's disc (theta_m its diameter,
// theta_b the beam width; for a wide beam this is Omega_moon G / 4 pi),
// T_moon = 210 K over the disc, T_sky the program's sky model behind the
// Moon at the frequency, s = 0.05 of the pattern on 290 K ground whatever
// the elevation, and T_sun the quiet Sun through the main beam or the
// side-lobe envelope. Faraday rotation and ground reflection gain are left out.

#include <cstdint>
#include <ctime>
#include <vector>

#include "linkbudget/station_parameters.h"

class EphemerisCache;

constexpr double MoonDiscTemperatureK = 210.0;
constexpr double GroundTemperatureK = 290.0;
constexpr double GroundSpillover = 0.05;
constexpr double MainBeamEfficiency = 0.75;
constexpr double SunDiameterDeg = 0.533;
constexpr double BoltzmannJPerK = 1.380649e-23;
// A fixed linear pair 90 degrees apart still hears the other's cross-polar
// leakage; the loss is held at this.
constexpr double MaxPolarisationLossDb = 30.0;

// Half-power width of a Gaussian main beam holding MainBeamEfficiency of
// the antenna solid angle 4 pi / G: theta = sqrt(0.75 4 pi / (1.133 G)).
// About 70 lambda / D for a dish of 55 % efficiency. Degrees; gain any
// finite dBi.
double BeamWidthDeg(double gainDbi);

// Share of a Gaussian main beam's power on a uniform disc centred in it:
// 1 - exp(-ln 2 (disc / beam)^2); 0.5 when the disc is as wide as the
// beam's half-power width. Both widths in degrees, above 0.
double DiscShareOfBeam(double discDiameterDeg, double beamWidthDeg);

// The Moon's noise at the antenna when pointed at it (K): 210 K diluted by
// the share of the pattern on the disc.
double MoonNoiseK(double gainDbi, double moonDiameterDeg);

// The quiet Sun's brightness temperature over its optical disc (K),
// interpolated log-log between rounded quiet-Sun values of the kind radio
// astronomy texts tabulate: 1e6 K at 50 MHz, 8e5 at 144, 3e5 at 432,
// 1.2e5 at 1296, 4.5e4 at 2800 (the 10.7 cm flux of about 70 sfu),
// 1.3e4 at 10368, 8e3 at 47088; held beyond the ends. An active Sun is
// brighter.
double QuietSunTemperatureK(double frequencyMHz);

// The ITU-R S.465 side-lobe envelope separationDeg off the beam's axis
// (dBi): 32 - 25 log10(psi) from 1 to 48 degrees, -10 dBi beyond, never
// above the main beam's gain; nothing (-1e9 dBi) inside 1 degree.
double SidelobeEnvelopeDbi(double gainDbi, double separationDeg);

// The quiet Sun's noise at the antenna (K), its centre separationDeg off the
// beam's axis: through the main beam as the Moon's disc (its share times the
// Gaussian's fall-off at that offset), or where more through the side-lobe
// envelope; 0 while the Sun is below the horizon.
double SunNoiseK(double gainDbi, double separationDeg, double sunElevationDeg, double frequencyMHz);

// Received power in dBW from the radar equation above.
double EchoPowerDbW(double powerW, double gainTxDbi, double gainRxDbi, double rangeTxKm, double rangeRxKm,
                    double frequencyMHz);
// S/N in dB of a power in the noise of tsysK over bandwidthHz: P - 10 log10(k T B).
double SignalToNoiseDb(double powerDbW, double tsysK, double bandwidthHz);

// Loss in dB of the spatial polarisation offset (degrees) between a sender's
// and a receiver's polarisation: cos^2 for two fixed linear antennas (held
// at MaxPolarisationLossDb), 3.01 dB between linear and circular, 0 for two
// circular (sense reversed at the Moon, received in the opposite sense) or
// when either linear antenna is turned to match.
double PolarisationLossDb(Polarisation sender, Polarisation receiver, double offsetDeg);

// What one station sees of the Moon and the Sun at an instant.
struct StationSky {
    double RangeKm;  // topocentric distance to the Moon's centre
    double MoonAzimuthDeg;
    double MoonElevationDeg;
    double MoonDiameterDeg;  // 2 asin(R / d)
    double SkyTempK;  // the sky model behind the Moon at the frequency
    double SunSeparationDeg;  // Moon-Sun angle at the station
    double SunElevationDeg;
    double ZenithAngleDeg;  // position angle of the zenith at the Moon, see SpatialOffsetDeg
    double LibrationSpreadHz;
};

// The Moon's and the Sun's places for the station (latitude north, longitude
// east, degrees) at utc, the sky model at frequencyMHz. The cache carries the
// choice of lunar theory; a null cache is the program's own theory.
StationSky ObserveMoon(const struct tm* utc, double latitude, double longitude, double frequencyMHz,
                       EphemerisCache* cache);

// The angle between the stations' polarisation planes as the DX's linear
// polarisation arrives at home: the position angle (on the sky, from north
// through east, i.e. counter-clockwise as home sees the Moon) of the DX's
// plane less that of home's plane, both referred to their own horizontal,
// in (-90, 90]. Positive: the DX's plane arrives turned counter-clockwise
// from home's, as seen looking at the Moon. Each station's plane turns with
// the position angle of its zenith at the Moon, which is the textbook
// parallactic angle q (positive west of the meridian) and the negative of
// the panels' "Spatial". The same angle, turned the same way, is where a
// rotatable linear feed at home is set, for sending and receiving alike.
// Faraday rotation is left out.
double SpatialOffsetDeg(const StationSky& home, const StationSky& dx);

struct NoiseBudget {
    double SkyK, MoonK, SunK, GroundK;  // parts of the antenna temperature
    double AntennaK;
    double FeedK;  // (L - 1) 290 K
    double ReceiverK;  // L T_rx
    double SystemK;
};
NoiseBudget SystemNoise(const StationParameters& p, const StationSky& sky, double frequencyMHz);

struct LinkBudget {
    StationSky Home, Dx;
    NoiseBudget HomeNoise, DxNoise;
    double HomeGainDbi, DxGainDbi;
    double HomeBeamWidthDeg;
    double EchoPathLossDb;  // isotropic, two-way, home's own echo
    double EchoPowerDbW;  // home's own echo at home
    double EchoSnrDb;  // in home's noise bandwidth
    double EchoMarginDb;  // over home's mode threshold
    bool HaveDx;
    double SpatialOffsetDeg;
    double PolarisationLossDb;  // on the DX path, both ways
    double DxPathLossDb;  // isotropic, DX to home
    double DxSnrDb;  // the DX at home, in home's bandwidth
    double DxMarginDb;
    double HomeAtDxSnrDb;  // home at the DX, in the DX's bandwidth
    double HomeAtDxMarginDb;
};

// Every figure for home (and the DX when haveDx) at utc and frequencyMHz.
LinkBudget ComputeLinkBudget(const struct tm* utc, double frequencyMHz, double homeLatitude, double homeLongitude,
                             const StationParameters& home, bool haveDx, double dxLatitude, double dxLongitude,
                             const StationParameters& dx, EphemerisCache* cache);
