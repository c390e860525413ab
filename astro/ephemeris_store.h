// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside of EphemerisCache, shared by the cache and the libnova adapter only.

#include <libnova/ln_types.h>

#include "astro/ephemeris_cache.h"
#include "astro/frame.h"

struct EphemerisCache::Store {
    // Bodies whose geocentric position is remembered: the Moon, the Sun and
    // the eight planets, by SourceIndex (the Moon and the Sun only as knots).
    static constexpr int BodyCount = 10;
    // Positions at the instants asked for (the planets'): the main loop and
    // a station list running at another time.
    static constexpr int SlotsPerBody = 8;
    static constexpr int DiskSlots = 4;
    // J2000 positions at the rise/set search's knots, which lie on a grid
    // fixed in time, so every observer and every second of a day asks for
    // the same ones. By knot number modulo the slot count: 32 slots hold 16
    // days at half-day knots, more than two searches at different times need.
    static constexpr int KnotSlots = 32;

    struct KnotSlot {
        bool Used;
        long long Index;
        Vector3 Position;
    };
    KnotSlot Knots[BodyCount][KnotSlots] = {};

    static int KnotSlotOf(long long index) { return static_cast<int>(((index % KnotSlots) + KnotSlots) % KnotSlots); }
    bool FindKnot(int body, long long index, Vector3* position) const
    {
        const KnotSlot& s = Knots[body][KnotSlotOf(index)];
        if (!s.Used || s.Index != index)
            return false;
        *position = s.Position;
        return true;
    }
    void KeepKnot(int body, long long index, const Vector3& position)
    {
        Knots[body][KnotSlotOf(index)] = {true, index, position};
    }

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
