// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/degradation_curve.h"

#include <limits>

#include "astro/sources.h"
#include "platform/time64.h"

// Samples the Moon's degradation at one position on a fixed time grid, one ComputeSource call a
// step. An end before the start gives a curve without values.
SampledCurve HomeDegradationCurve(double latitude, double longitude, double frequencyMHz, std::int64_t from,
                                  std::int64_t to, EphemerisCache* cache)
{
    SampledCurve curve;
    curve.Start = from;
    curve.StepS = DegradationStepS;
    if (to < from)
        return curve;
    // Rounds the span up to whole steps and adds the starting sample: 1500 s gives 2099 / 600 = 3
    // steps, so 4 samples, the last at 1800 s.
    const std::int64_t count = (to - from + DegradationStepS - 1) / DegradationStepS + 1;
    curve.Values.reserve(static_cast<size_t>(count));
    SourceEntry moon{};
    for (std::int64_t i = 0; i < count; ++i) {
        const __time64_t t = from + i * DegradationStepS;
        const struct tm* utc = _gmtime64(&t);
        if (!utc) {
            // The NaN fills the slot, so value i still belongs to from + i * DegradationStepS.
            curve.Values.push_back(std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        const struct tm copy = *utc;
        ComputeSource(SourceId::Moon, CalcPosition, &copy, latitude, longitude, frequencyMHz, &moon, cache);
        curve.Values.push_back(moon.Degradation);
    }
    return curve;
}
