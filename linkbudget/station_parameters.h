// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One station's part of an EME link: what it sends, its antenna, its
// receiver and its mode. Plain values, no Qt.
//
// Units: W, dBi, m, dB, K, Hz. The power is the power delivered to the
// antenna feed; the feed-line loss lies between the feed and the receiver.

enum class Polarisation { Linear, Circular, AdjustableLinear };

// The modes offered, with the bandwidth their S/N is quoted in and the
// weakest S/N they still decode (or, for CW, copy by ear), in that bandwidth.
// Digital modes: WSJT-X User Guide, "Protocol Specifications" table, S/N
// thresholds in the 2500 Hz reference bandwidth (JT65A -25, JT4A -23,
// Q65-60A about -27, FT8 -21, FT4 -17.5 dB). CW: about 0 dB in a 50 Hz
// filter for solid copy by an experienced ear, a rule of thumb.
struct LinkMode {
    const char* Name;
    double BandwidthHz;
    double ThresholdDb;
};
extern const LinkMode LinkModes[];
extern const int LinkModeCount;
// Index into LinkModes of a mode name (any case), or -1.
int FindLinkMode(const char* name);

struct StationParameters {
    double PowerW = 100.0;
    // The gain, or a dish of this diameter and aperture efficiency (0...1].
    bool UseGain = false;
    double GainDbi = 20.0;
    double DishDiameterM = 3.0;
    double DishEfficiency = 0.55;
    double FeedLossDb = 0.3;
    // The receiver's own noise as a noise figure, or as a temperature.
    bool UseNoiseFigure = true;
    double NoiseFigureDb = 0.5;
    double ReceiverTempK = 35.0;
    Polarisation Pol = Polarisation::Circular;
    int Mode = 0;  // index into LinkModes
    double BandwidthHz = 0.0;  // 0: the mode's
};

// Antenna gain in dBi at the frequency: GainDbi, or for a dish
// 10 log10(eta (pi D / lambda)^2).
double AntennaGainDbi(const StationParameters& p, double frequencyMHz);
// Receiver noise temperature: 290 (10^(NF/10) - 1) K, or ReceiverTempK.
double ReceiverNoiseK(const StationParameters& p);
// The noise bandwidth of the S/N figures: BandwidthHz, or the mode's.
double NoiseBandwidthHz(const StationParameters& p);
// The mode's threshold turned to NoiseBandwidthHz.
double ThresholdDb(const StationParameters& p);

// Limits of the values a station may hold. Power above 0 up to 10 MW; gain
// above 0 dBi up to 90 dBi; a dish above 0 up to 1000 m, efficiency above 0
// up to 1; feed loss 0...30 dB; noise figure 0...30 dB; receiver temperature
// 0...100000 K; bandwidth 0 (the mode's) or 0.01 Hz...10 MHz.
struct ParameterLimits {
    double Low, High;
    bool LowIncluded;
};
constexpr ParameterLimits PowerLimits = {0.0, 1.0e7, false};
constexpr ParameterLimits GainLimits = {0.0, 90.0, false};
constexpr ParameterLimits DiameterLimits = {0.0, 1000.0, false};
constexpr ParameterLimits EfficiencyLimits = {0.0, 1.0, false};
constexpr ParameterLimits FeedLossLimits = {0.0, 30.0, true};
constexpr ParameterLimits NoiseFigureLimits = {0.0, 30.0, true};
constexpr ParameterLimits ReceiverTempLimits = {0.0, 1.0e5, true};
constexpr ParameterLimits BandwidthLimits = {0.01, 1.0e7, true};
// A finite value inside the limits.
bool WithinLimits(double value, const ParameterLimits& limits);
// Every value the station uses inside its limits and a known mode.
bool ParametersValid(const StationParameters& p);
