// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Remembers libnova's geocentric positions of the Moon, the Sun and the
// planets and the Moon's disk by Julian day, so that many observers at one
// instant (a 500-station list, the two stations in play mode) share the
// expensive lunar theory. Owned by the caller; a fixed size (the oldest entry
// of a body gives way); the values it returns are exactly libnova's.
//
// It also carries the caller's choice of lunar theory for the Moon's
// position: the program's own (the default) or the full series of
// astro/precise_moon.h, whose nodes it keeps.

#include <memory>

class LunarSeriesNodes;

class EphemerisCache {
public:
    EphemerisCache();
    ~EphemerisCache();
    EphemerisCache(const EphemerisCache&) = delete;
    EphemerisCache& operator=(const EphemerisCache&) = delete;

    // Forgets every remembered value; the choice of theory stays.
    void Clear();

    bool PreciseMoon() const { return Precise; }
    void SetPreciseMoon(bool precise) { Precise = precise; }
    LunarSeriesNodes& LunarNodes() { return *Nodes; }

    struct Store;
    Store& Data() { return *Impl; }

private:
    std::unique_ptr<Store> Impl;
    std::unique_ptr<LunarSeriesNodes> Nodes;
    bool Precise = false;
};
