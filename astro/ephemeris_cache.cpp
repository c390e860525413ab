// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/ephemeris_cache.h"

#include "astro/ephemeris_store.h"
#include "astro/precise_moon.h"

// Builds, empties and frees the two heap stores here, where their types are complete for
// unique_ptr's deleter.
EphemerisCache::EphemerisCache()
    : Impl(new Store),
      Nodes(new LunarSeriesNodes)
{ }

EphemerisCache::~EphemerisCache() = default;

void EphemerisCache::Clear()
{
    *Impl = Store();
    Nodes->Clear();
}
