#pragma once
// Remembers libnova's geocentric positions of the Moon, the Sun and the
// planets and the Moon's disk by Julian day, so that many observers at one
// instant (a 500-station list, the two stations in play mode) share the
// expensive lunar theory. Owned by the caller; a fixed size (the oldest entry
// of a body gives way); the values it returns are exactly libnova's.

#include <memory>

class EphemerisCache {
public:
    EphemerisCache();
    ~EphemerisCache();
    EphemerisCache(const EphemerisCache&) = delete;
    EphemerisCache& operator=(const EphemerisCache&) = delete;

    void Clear();

    struct Store;
    Store& Data() { return *Impl; }

private:
    std::unique_ptr<Store> Impl;
};
