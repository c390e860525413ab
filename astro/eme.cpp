// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/eme.h"

#include <cmath>
#include <limits>

// Estimates how the Moon's distance and the sky noise behind it weaken an echo, in dB. The
// ecliptic longitude picks a table entry, which is scaled to the operating frequency; the
// resulting temperature and the distance loss then both feed DegradationDb. No state is kept
// between calls.
const int SkyTemp144[180] = {
    234,  246,  257,  267,  275,  280,  283,  286,  291,  298,  // 0-9
    305,  313,  322,  331,  341,  351,  361,  369,  376,  381,  // 10-19
    383,  382,  379,  374,  370,  366,  363,  361,  363,  368,  // 20-29
    376,  388,  401,  415,  428,  440,  453,  467,  487,  512,  // 30-39
    544,  579,  607,  618,  609,  588,  563,  539,  512,  482,  // 40-49
    450,  422,  398,  379,  363,  349,  334,  319,  302,  282,  // 50-59
    262,  242,  226,  213,  205,  200,  198,  197,  196,  197,  // 60-69
    200,  202,  204,  205,  204,  203,  202,  201,  203,  206,  // 70-79
    212,  218,  223,  227,  231,  236,  240,  243,  247,  257,  // 80-89
    276,  301,  324,  339,  346,  344,  339,  331,  323,  316,  // 90-99
    312,  310,  312,  317,  327,  341,  358,  375,  392,  407,  // 100-109
    422,  437,  451,  466,  480,  494,  511,  530,  552,  579,  // 110-119
    612,  653,  702,  768,  863,  1008, 1232, 1557, 1966, 2385,  // 120-129
    2719, 2924, 3018, 3038, 2986, 2836, 2570, 2213, 1823, 1461,  // 130-139
    1163, 939,  783,  677,  602,  543,  494,  452,  419,  392,  // 140-149
    373,  360,  353,  350,  350,  350,  350,  350,  350,  348,  // 150-159
    344,  337,  329,  319,  307,  295,  284,  276,  272,  272,  // 160-169
    273,  274,  274,  271,  266,  260,  252,  245,  238,  231,  // 170-179
};

namespace {

constexpr double TableFrequencyMHz = 144.0;
constexpr double SpectralIndex = 2.6;
constexpr double CosmicBackgroundK = 2.7;
constexpr double PerigeeReferenceKm = 356903.0;
constexpr double SystemNoiseK = 80.0;
constexpr double ColdSkyK = 13.0;
constexpr double ColdSkyFrequencyMHz = 408.0;

}  // namespace

double SkyTemperature(double frequencyMHz, double /*eclipticLatitude*/, double eclipticLongitude)
{
    // Converting a NaN to int below would be undefined, so it is answered before the index is
    // formed.
    if (!std::isfinite(eclipticLongitude))
        return std::numeric_limits<double>::quiet_NaN();
    // A longitude just below 0 can come back from a range reduction as exactly
    // 360; both wrap to the entry for 0-2 degrees instead of reading past the table.
    double lambda = std::fmod(eclipticLongitude, 360.0);
    if (lambda < 0.0)
        lambda += 360.0;
    // The table starts at 2 degrees: longitude 5 gives floor(2.5) - 1 = 1, the entry for 4 to 6
    // degrees, while longitude 1 gives -1 and wraps to 179.
    int k = static_cast<int>(std::floor(lambda / 2.0)) - 1;
    if (k < 0 || k > 179)
        k = 179;
    // Only the part above the cosmic background follows the power law, so the background is taken
    // off first and put back after. A table value of 231 K becomes about 15.8 K at 432 MHz.
    return std::pow(TableFrequencyMHz / frequencyMHz, SpectralIndex) * (SkyTemp144[k] - CosmicBackgroundK)
        + CosmicBackgroundK;
}

double PathLossDb(double moonDistanceKm)
{
    // Received power falls with the fourth power of distance, hence 40 rather than 20: twice the
    // reference distance gives -12.04 dB.
    return -40.0 * std::log10(moonDistanceKm / PerigeeReferenceKm);
}

double DegradationDb(double pathLossDb, double skyTemperatureK, double frequencyMHz)
{
    // The cold-sky reference is scaled to the same frequency; 13 K at 408 MHz is about 195 K at
    // 144 MHz.
    const double referenceSkyK = ColdSkyK * std::pow(ColdSkyFrequencyMHz / frequencyMHz, SpectralIndex);
    return pathLossDb - 10.0 * std::log10((skyTemperatureK + SystemNoiseK) / (referenceSkyK + SystemNoiseK));
}
