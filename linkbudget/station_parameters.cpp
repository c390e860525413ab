// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkbudget/station_parameters.h"

#include <cctype>
#include <cmath>

namespace {

// Turns a station's stored values into the quantities a link budget needs, and checks them against
// their limits. Where a value can be given in two ways, a flag in StationParameters picks one and
// the other is ignored. The calculations do not check their input; ParametersValid does that
// separately.
constexpr double Pi = 3.14159265358979323846;
constexpr double LightSpeedMPerS = 299792458.0;
constexpr double ReferenceTemperatureK = 290.0;

bool SameName(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    // Equal only when both names end together: "FT" against "FT8" stops at the end of the first
    // and compares the terminator with '8'.
    return *a == *b;
}

}  // namespace

// StationParameters::Mode is an index into this table, so reordering it changes what an index
// means. The first row also serves for an index out of range.
const LinkMode LinkModes[] = {
    {"CW", 50.0, 0.0},      {"JT65", 2500.0, -25.0}, {"JT4", 2500.0, -23.0},
    {"Q65", 2500.0, -27.0}, {"FT8", 2500.0, -21.0},  {"FT4", 2500.0, -17.5},
};
const int LinkModeCount = sizeof LinkModes / sizeof LinkModes[0];

int FindLinkMode(const char* name)
{
    if (!name)
        return -1;
    for (int i = 0; i < LinkModeCount; ++i)
        if (SameName(name, LinkModes[i].Name))
            return i;
    return -1;
}

double AntennaGainDbi(const StationParameters& p, double frequencyMHz)
{
    if (p.UseGain)
        return p.GainDbi;
    // A 3 m dish of efficiency 0.55 at 1296 MHz: the wavelength is 0.2313 m, pi D / lambda is
    // 40.7, and the gain comes to 29.6 dBi.
    const double lambdaM = LightSpeedMPerS / (frequencyMHz * 1.0e6);
    const double aperture = Pi * p.DishDiameterM / lambdaM;
    return 10.0 * std::log10(p.DishEfficiency * aperture * aperture);
}

double ReceiverNoiseK(const StationParameters& p)
{
    // A noise figure of 0.5 dB gives 290 x 0.122 = 35.4 K, and 0 dB gives 0 K.
    if (p.UseNoiseFigure)
        return ReferenceTemperatureK * (std::pow(10.0, p.NoiseFigureDb / 10.0) - 1.0);
    return p.ReceiverTempK;
}

double NoiseBandwidthHz(const StationParameters& p)
{
    if (p.BandwidthHz > 0.0)
        return p.BandwidthHz;
    const int mode = (p.Mode >= 0 && p.Mode < LinkModeCount) ? p.Mode : 0;
    return LinkModes[mode].BandwidthHz;
}

double ThresholdDb(const StationParameters& p)
{
    const int mode = (p.Mode >= 0 && p.Mode < LinkModeCount) ? p.Mode : 0;
    // A narrower band holds less noise, so the same signal needs a higher S/N in it: JT65 at 50 Hz
    // gives -25 + 10 log10(2500 / 50) = -8.0 dB. In the mode's own bandwidth the added term is 0.
    return LinkModes[mode].ThresholdDb + 10.0 * std::log10(LinkModes[mode].BandwidthHz / NoiseBandwidthHz(p));
}

bool WithinLimits(double value, const ParameterLimits& limits)
{
    if (!std::isfinite(value) || value > limits.High)
        return false;
    return limits.LowIncluded ? value >= limits.Low : value > limits.Low;
}

bool ParametersValid(const StationParameters& p)
{
    const bool antenna = p.UseGain
        ? WithinLimits(p.GainDbi, GainLimits)
        : WithinLimits(p.DishDiameterM, DiameterLimits) && WithinLimits(p.DishEfficiency, EfficiencyLimits);
    const bool receiver = p.UseNoiseFigure ? WithinLimits(p.NoiseFigureDb, NoiseFigureLimits)
                                           : WithinLimits(p.ReceiverTempK, ReceiverTempLimits);
    // Zero stands for the mode's bandwidth and lies below the lower limit, so it is let through by
    // itself.
    const bool bandwidth = p.BandwidthHz == 0.0 || WithinLimits(p.BandwidthHz, BandwidthLimits);
    return WithinLimits(p.PowerW, PowerLimits) && antenna && receiver && bandwidth
        && WithinLimits(p.FeedLossDb, FeedLossLimits) && p.Mode >= 0 && p.Mode < LinkModeCount;
}
