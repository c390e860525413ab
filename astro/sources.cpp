#include "astro/sources.h"
// STUB
const char* const SourceTableNames[SourceCount] = {
    "Moon", "Sun", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto",
    "Sagittarius A", "Cassiopeia A", "Cygnus A", "Taurus A", "Virgo A", "Centaurus A", "Orion M42",
    "M17", "Perseus A", "Aquarius", "Leo", "Pictor", "User Az/El", "User RA/Dec"};
const char* const SourceShortNames[SourceCount] = {
    "Moon", "Sun", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto",
    "Sagittarius", "Cassiopeia", "Cygnus", "Taurus", "Virgo", "Centaurus", "Orion",
    "M17", "Perseus A", "Aquarius", "Leo", "Pictor", "User Az/El", "User RA/Dec"};
void ComputeSource(int, int, const struct tm*, double, double, double, SourceEntry* e, EphemerisCache*) { e->Computed = true; }
void ComputeSource(int id, int flags, const struct tm* utc, double la, double lo, double f, SourceEntry* e)
{ ComputeSource(id, flags, utc, la, lo, f, e, nullptr); }
