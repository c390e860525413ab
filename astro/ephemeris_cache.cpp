#include "astro/ephemeris_cache.h"
// STUB
struct EphemerisCache::Store {};
EphemerisCache::EphemerisCache() : Impl(new Store) {}
EphemerisCache::~EphemerisCache() = default;
void EphemerisCache::Clear() {}
