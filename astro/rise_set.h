// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rise and set times, one rule for every source:
//   Rise: while the source is up, the rise that began the pass in progress;
//         otherwise the next rise.
//   Set:  the next set (after that rise when the source is down).
// So the times shown for one pass are the same events whenever they are
// computed within it. "Up" means above the source's event horizon:
//   the Moon: the upper limb of the topocentric Moon at the horizon lifted by
//             34' of refraction;
//   the Sun:  the centre at -0.8333 degrees;
//   others:   the centre at -0.5667 degrees.
// The search runs on a grid of hours fixed in time and refines each horizon
// crossing to a few milliseconds, so an event does not jitter with the time
// of the call; libnova's own searches were not used because their one-day
// interpolation puts moonrise up to 20 minutes off and loses polar events.
//
// Searched period: the rise up to one day back (while up) or ahead (while
// down); the set up to one day after now (while up) or after that rise.
// An event not found there is reported as "up all day" or "down all day".
// A Julian day outside years -4712 to 9999, or a position that is not a
// number, searches nothing: both states stay EventNotSearched.

#include "astro/frame.h"
#include "astro/source_id.h"

class EphemerisCache;

enum EventState {
    EventNotSearched = 0,  // the record never had rise/set computed
    EventFound = 1,  // the Julian day is valid
    EventUpAllDay = 2,  // up throughout the searched period
    EventDownAllDay = 3,  // down throughout the searched period
};

constexpr double RiseSetSearchDays = 1.0;

struct PassEvents {
    double Rise;  // Julian days UT, when the state is EventFound
    double Set;
    int RiseState;  // EventState
    int SetState;
};

// Degrees above the event horizon at a Julian day (UT): positive while up.
class HorizonHeight {
public:
    virtual ~HorizonHeight() = default;
    virtual double AboveDeg(double jd) = 0;
};

// The rule above for any body, searched from jd.
PassEvents FindPass(double jd, HorizonHeight& body);

// The sources. frame is FrameOfDate(jd); latitude and longitude in degrees
// (east-positive). A null cache computes every knot position afresh; with a
// cache the results are identical.
PassEvents FixedPass(const EquatorialDeg& j2000, const DateFrame& frame, double latitude, double longitude);
PassEvents MoonPass(const DateFrame& frame, double latitude, double longitude, EphemerisCache* cache);
PassEvents SunPass(const DateFrame& frame, double latitude, double longitude, EphemerisCache* cache);
PassEvents PlanetPass(SourceId planet, const DateFrame& frame, double latitude, double longitude,
                      EphemerisCache* cache);
