// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/control_track.h"

#include <cstring>
#include <ctime>

#include "astro/sources.h"

// Steps forward from the target's time, computes the source's position at each step, and returns
// the points with their offset in seconds from the start. A time that cannot be converted ends the
// track early.
Track ForeseeTrack(const ControlTarget& target, double hours, int stepSeconds)
{
    Track track;
    if (target.UtcSeconds <= 0 || !target.PointingValid || stepSeconds <= 0)
        return track;
    // The + 1 counts the starting point: 12 h at 60 s gives 720 + 1 = 721 samples.
    const int samples = static_cast<int>(hours * 3600.0 / stepSeconds) + 1;
    track.reserve(samples);
    SourceEntry entry;
    std::memset(&entry, 0, sizeof entry);
    for (int i = 0; i < samples; ++i) {
        const std::time_t t = static_cast<std::time_t>(target.UtcSeconds) + static_cast<std::time_t>(i) * stepSeconds;
        struct tm utc;
        if (!gmtime_r(&t, &utc))
            break;
        ComputeSource(target.Source, CalcPosition, &utc, target.Latitude, target.Longitude, target.FrequencyMHz,
                      &entry);
        track.push_back(TrackPoint{static_cast<double>(i) * stepSeconds, entry.Azimuth, entry.Elevation});
    }
    return track;
}
