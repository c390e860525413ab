#pragma once
// Inside of EphemerisCache, shared by the cache and the libnova adapter only.

#include <libnova/ln_types.h>

#include "astro/ephemeris_cache.h"

struct EphemerisCache::Store {
    // Bodies whose geocentric position is remembered: the Moon, the Sun and
    // the eight planets, in SourceId order.
    static constexpr int BodyCount = 10;
    // A rise/set search asks for the body at jd - 1, jd and jd + 1; the
    // Moon's second search (jd - 1) adds one day, the Sun's two more. Eight
    // holds the searches of two instants at once (the main loop and a station
    // list running at another time) without evicting each other.
    static constexpr int SlotsPerBody = 8;
    static constexpr int DiskSlots = 4;

    struct PositionSlot {
        bool Used;
        double JulianDay;
        ln_equ_posn Position;
    };
    struct ValueSlot {
        bool Used;
        double JulianDay;
        double Value;
    };

    PositionSlot Positions[BodyCount][SlotsPerBody] = {};
    int NextPosition[BodyCount] = {};
    ValueSlot LunarDisks[DiskSlots] = {};
    int NextLunarDisk = 0;

    // Exact Julian-day match only: nearby days are different questions.
    bool FindPosition(int body, double jd, ln_equ_posn* position) const
    {
        for (const PositionSlot& s : Positions[body])
            if (s.Used && s.JulianDay == jd) {
                *position = s.Position;
                return true;
            }
        return false;
    }
    void KeepPosition(int body, double jd, const ln_equ_posn& position)
    {
        PositionSlot& s = Positions[body][NextPosition[body]];
        s = {true, jd, position};
        NextPosition[body] = (NextPosition[body] + 1) % SlotsPerBody;
    }
    bool FindLunarDisk(double jd, double* value) const
    {
        for (const ValueSlot& s : LunarDisks)
            if (s.Used && s.JulianDay == jd) {
                *value = s.Value;
                return true;
            }
        return false;
    }
    void KeepLunarDisk(double jd, double value)
    {
        LunarDisks[NextLunarDisk] = {true, jd, value};
        NextLunarDisk = (NextLunarDisk + 1) % DiskSlots;
    }
};
