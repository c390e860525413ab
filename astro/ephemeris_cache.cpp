#include "astro/ephemeris_cache.h"

#include "astro/ephemeris_store.h"

EphemerisCache::EphemerisCache() : Impl(new Store) {}

EphemerisCache::~EphemerisCache() = default;

void EphemerisCache::Clear()
{
    *Impl = Store();
}
