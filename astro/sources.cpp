// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/sources.h"

#include "astro/eme.h"
#include "astro/ephemeris_cache.h"
#include "astro/frame.h"
#include "astro/locator.h"
#include "astro/moon.h"
#include "astro/nova_adapter.h"
#include "astro/precise_moon.h"
#include "astro/rise_set.h"
#include "astro/sun.h"

// Names the sources and fills a caller's SourceEntry for one source, one observer and one instant.
// The public ComputeSource derives the Julian day from the UTC time, picks one helper by the kind
// of source, then applies a horizon rule common to all of them. Planets, catalogued sources and
// the user's equatorial source start from J2000 coordinates and are brought to the date for
// azimuth, elevation and sub-point; the Moon and Sun get theirs from routines of their own.
// Nothing is kept here between calls: earlier values live in the entry, and reusable ephemeris
// results in the optional cache.
const BySource<const char*> SourceTableNames = {
    {"Moon",      "Sun",   "Mercury",       "Venus",        "Mars",     "Jupiter",  "Saturn",     "Uranus",
     "Neptune",   "Pluto", "Sagittarius A", "Cassiopeia A", "Cygnus A", "Taurus A", "Virgo A",    "Centaurus A",
     "Orion M42", "M17",   "Perseus A",     "Aquarius",     "Leo",      "Pictor",   "User Az/El", "User RA/Dec"}};

// Rows are matched to sources by position alone, so both name tables must follow SourceId order. A
// list left too short would still compile, with null pointers in its last rows.
const BySource<const char*> SourceShortNames = {
    {"Moon",    "Sun",   "Mercury",     "Venus",      "Mars",   "Jupiter", "Saturn",     "Uranus",
     "Neptune", "Pluto", "Sagittarius", "Cassiopeia", "Cygnus", "Taurus",  "Virgo",      "Centaurus",
     "Orion",   "M17",   "Perseus A",   "Aquarius",   "Leo",    "Pictor",  "User Az/El", "User RA/Dec"}};

namespace {

constexpr SourceId FirstFixed = SourceId::SagittariusA, LastFixed = SourceId::Pictor;
// 21 - 10 + 1 = 12 rows. The fixed sources must stay contiguous in SourceId, because the range
// test and the row lookup both rely on it.
constexpr int FixedSourceCount = SourceIndex(LastFixed) - SourceIndex(FirstFixed) + 1;

// The radio sources as catalogued (J2000); brought to the date before use.
struct FixedSourceCoordinates {
    unsigned short RaHours, RaMinutes;
    double RaSeconds;
    // The sign is held apart because the degrees are unsigned; this also lets a declination
    // between 0 and -1 degree be written.
    bool DecNegative;
    unsigned short DecDegrees, DecMinutes;
    double DecSeconds;
};

const FixedSourceCoordinates FixedSources[FixedSourceCount] = {
    {17, 45, 40.0409, true, 29, 0, 28.118},  // Sagittarius A
    {23, 23, 26.0, false, 58, 48, 0.0},  // Cassiopeia A
    {19, 59, 24.0, false, 40, 43, 48.0},  // Cygnus A
    {5, 34, 48.0, false, 22, 0, 36.0},  // Taurus A
    {12, 30, 36.0, false, 12, 23, 24.0},  // Virgo A
    {13, 25, 12.0, true, 43, 0, 0.0},  // Centaurus A
    {5, 35, 24.0, true, 5, 22, 48.0},  // Orion M42
    {18, 17, 24.0, true, 16, 8, 24.0},  // M17
    {3, 19, 30.0, false, 41, 30, 36.0},  // Perseus A
    {22, 28, 12.0, false, 0, 0, 0.0},  // Aquarius
    {9, 59, 24.0, false, 30, 45, 0.0},  // Leo
    {5, 30, 0.0, true, 44, 59, 24.0},  // Pictor
};

bool IsFixed(SourceId id)
{
    return SourceIndex(id) >= SourceIndex(FirstFixed) && SourceIndex(id) <= SourceIndex(LastFixed);
}

ln_equ_posn FixedSourcePosition(SourceId id)
{
    // TaurusA is 13, so it reads row 13 - 10 = 3. The id must already have passed IsFixed, since
    // any other would index outside the table.
    const FixedSourceCoordinates& c = FixedSources[SourceIndex(id) - SourceIndex(FirstFixed)];
    ln_equ_posn p;
    p.ra = nova::HmsToDeg(c.RaHours, c.RaMinutes, c.RaSeconds);
    p.dec = nova::DmsToDeg(c.DecNegative, c.DecDegrees, c.DecMinutes, c.DecSeconds);
    return p;
}

// Horizontal position and sub-point of a body at a J2000 equatorial position
// (libnova's degrees), seen at the date.
void PlaceFromJ2000(const ln_equ_posn& equ, const DateFrame& frame, const ln_lnlat_posn& observer, const struct tm* utc,
                    SourceEntry* e)
{
    // Only the local copy is brought to the date. The entry's right ascension and declination stay
    // J2000, as the callers store them.
    const EquatorialDeg ofDate = frame.ToDate(EquatorialDeg{equ.ra, equ.dec}, true);
    const HorizontalDeg h = HorizontalOfDate(ofDate, frame, observer.lat, observer.lng);
    e->Azimuth = h.Azimuth;
    e->Elevation = h.Altitude;
    // SubPoint takes right ascension in hours, hence the division by 15.
    SubPoint(utc, ofDate.RightAscension / 15.0, ofDate.Declination, &e->SubLatitude, &e->SubLongitude);
}

// A time not found keeps its last value; the state says why.
void StorePass(const PassEvents& p, SourceEntry* e)
{
    if (p.RiseState == EventFound)
        e->Rst.rise = p.Rise;
    if (p.SetState == EventFound)
        e->Rst.set = p.Set;
    // The states are stored even when a time is not, and the two can differ: a source that rose
    // within the last day but does not set in the next gets a new rise, EventUpAllDay for the set,
    // and the old Rst.set. Read a time only after checking its state.
    e->RiseState = p.RiseState;
    e->SetState = p.SetState;
}

void ComputeMoon(int flags, const struct tm* utc, double jd, const ln_lnlat_posn& observer, double frequencyMHz,
                 SourceEntry* e, EphemerisCache* cache)
{
    double raDeg = 0.0, decDeg = 0.0;  // geocentric, for the sky behind the Moon
    // Without a cache the precise path is never taken, whatever the flags.
    if ((flags & CalcPosition) && cache && cache->PreciseMoon()) {
        // Every observer at this instant shares one geocentric Moon.
        const PreciseMoonPlace m = PreciseMoonSeenFrom(PreciseGeocentricMoon(jd, &cache->LunarNodes()), observer.lat,
                                                       observer.lng, frequencyMHz);
        e->Azimuth = m.Azimuth;
        e->Elevation = m.Elevation;
        e->RightAscension = m.RightAscension / 15.0;
        e->Declination = m.Declination;
        // Kilometres become the unit that the other branch already delivers, so the path loss
        // below can convert back the same way for both.
        e->Distance = m.DistanceKm / MoonDistanceUnitKm;
        e->ParallacticAngle = m.ParallacticAngle;
        e->Doppler = m.Doppler;
        e->AboveHorizon = m.AboveHorizon ? 1 : 0;
        e->SubLatitude = m.SubLatitude;
        e->SubLongitude = m.SubLongitude;
        raDeg = m.RightAscension;
        decDeg = m.Declination;
    } else if (flags & CalcPosition) {
        const MoonPlace m = MoonPosition(utc, observer.lat, observer.lng, frequencyMHz);
        e->Azimuth = m.Azimuth;
        e->Elevation = m.Elevation;
        e->RightAscension = m.RightAscension / 15.0;
        e->Declination = m.Declination;
        e->Distance = m.Distance;
        e->ParallacticAngle = m.ParallacticAngle;
        e->Doppler = m.Doppler;
        e->AboveHorizon = m.AboveHorizon ? 1 : 0;
        // Must follow the two assignments above: it reads the right ascension in hours from the
        // entry.
        SubPoint(utc, e->RightAscension, e->Declination, &e->SubLatitude, &e->SubLongitude);
        raDeg = m.RightAscension;
        decDeg = m.Declination;
    }
    if (flags & CalcPosition) {
        // Shared by both branches, which leave raDeg and decDeg in degrees. The order matters, as
        // the degradation is computed from the path loss and sky temperature just stored.
        const ln_lnlat_posn ecl = nova::EclipticFromEquatorial({raDeg, decDeg}, jd);
        e->SkyTemp = SkyTemperature(frequencyMHz, ecl.lat, ecl.lng);
        e->PathLoss = PathLossDb(e->Distance * MoonDistanceUnitKm);
        e->Degradation = DegradationDb(e->PathLoss, e->SkyTemp, frequencyMHz);
    }
    if (flags & CalcPhase)
        e->Phase = nova::LunarDisk(jd, cache);
    if (flags & CalcRiseSet)
        StorePass(MoonPass(FrameOfDate(jd), observer.lat, observer.lng, cache), e);
}

void ComputeSun(int flags, const struct tm* utc, double jd, const ln_lnlat_posn& observer, SourceEntry* e,
                EphemerisCache* cache)
{
    if (flags & CalcPosition) {
        const SunPlace s = SunPosition(utc, observer.lat, observer.lng);
        e->Azimuth = s.Azimuth;
        e->Elevation = s.Elevation;
        e->RightAscension = s.RightAscension / 15.0;
        e->Declination = s.Declination;
        e->Doppler = 0.0;
        e->SkyTemp = 0.0;
        e->AboveHorizon = e->Elevation >= 0.0 ? 1 : 0;
        SubPoint(utc, e->RightAscension, e->Declination, &e->SubLatitude, &e->SubLongitude);
    }
    if (flags & CalcDistance)
        e->Distance = nova::EarthSolarDistance(jd);
    if (flags & CalcPhase)
        e->Phase = 1.0;
    if (flags & CalcRiseSet)
        StorePass(SunPass(FrameOfDate(jd), observer.lat, observer.lng, cache), e);
}

void ComputePlanet(SourceId id, int flags, const struct tm* utc, double jd, const ln_lnlat_posn& observer,
                   SourceEntry* e, EphemerisCache* cache)
{
    // Built whatever the flags, because position and rise/set both use it.
    const DateFrame frame = FrameOfDate(jd);
    if (flags & CalcPosition) {
        const ln_equ_posn equ = nova::PlanetEquatorial(id, jd, cache);
        e->RightAscension = equ.ra / 15.0;
        e->Declination = equ.dec;
        PlaceFromJ2000(equ, frame, observer, utc, e);
    }
    if (flags & CalcDistance)
        e->Distance = nova::PlanetEarthDistance(id, jd);
    if (flags & CalcPhase)
        e->Phase = nova::PlanetDisk(id, jd);
    if (flags & CalcRiseSet)
        StorePass(PlanetPass(id, frame, observer.lat, observer.lng, cache), e);
}

void ComputeFixed(SourceId id, int flags, const struct tm* utc, double jd, const ln_lnlat_posn& observer,
                  SourceEntry* e)
{
    const ln_equ_posn equ = FixedSourcePosition(id);
    const DateFrame frame = FrameOfDate(jd);
    // Distance and phase flags have no effect on a catalogued source; those fields keep their last
    // values.
    if (flags & CalcPosition) {
        e->RightAscension = equ.ra / 15.0;
        e->Declination = equ.dec;
        PlaceFromJ2000(equ, frame, observer, utc, e);
    }
    if (flags & CalcRiseSet)
        StorePass(FixedPass({equ.ra, equ.dec}, frame, observer.lat, observer.lng), e);
}

// Takes no flags and clears its fields on every call. Azimuth and elevation are left alone, so the
// horizon rule in ComputeSource judges the elevation already in the entry.
void ComputeUserAzEl(SourceEntry* e)
{
    e->RightAscension = 0.0;
    e->Declination = 0.0;
    e->Distance = 0.0;
    e->Doppler = 0.0;
    e->Phase = 0.0;
    e->Rst.rise = 0.0;
    e->Rst.set = 0.0;
    e->Rst.transit = 0.0;
    e->RiseState = EventNotSearched;
    e->SetState = EventNotSearched;
}

void ComputeUserRaDec(int flags, const struct tm* utc, double jd, const ln_lnlat_posn& observer, SourceEntry* e)
{
    // The user's right ascension and declination are inputs, J2000 like the
    // catalogue's: read, never rewritten.
    const ln_equ_posn equ = {15.0 * e->RightAscension, e->Declination};
    // The hours were turned into degrees above, 15 per hour: 5.5 h gives 82.5 degrees.
    const DateFrame frame = FrameOfDate(jd);
    if (flags & CalcPosition)
        PlaceFromJ2000(equ, frame, observer, utc, e);
    if (flags & CalcRiseSet)
        StorePass(FixedPass({equ.ra, equ.dec}, frame, observer.lat, observer.lng), e);
    e->Distance = 0.0;
}

}  // namespace

void ComputeSource(SourceId id, int flags, const struct tm* utc, double latitude, double longitude, double frequencyMHz,
                   SourceEntry* entry, EphemerisCache* cache)
{
    const double jd = nova::JulianDay(utc);
    // Must come before the dispatch, since the helpers test CalcPosition on its own.
    if (flags & CalcRiseSet)
        flags |= CalcPosition;
    ln_lnlat_posn observer;
    observer.lng = longitude;
    observer.lat = latitude;

    if (id == SourceId::Moon)
        ComputeMoon(flags, utc, jd, observer, frequencyMHz, entry, cache);
    else if (id == SourceId::Sun)
        ComputeSun(flags, utc, jd, observer, entry, cache);
    else if (nova::IsPlanet(id))
        ComputePlanet(id, flags, utc, jd, observer, entry, cache);
    else if (IsFixed(id))
        ComputeFixed(id, flags, utc, jd, observer, entry);
    else if (id == SourceId::UserAzEl)
        ComputeUserAzEl(entry);
    else if (id == SourceId::UserRaDec)
        ComputeUserRaDec(flags, utc, jd, observer, entry);

    // Reached for every id, including one that matched no branch.
    entry->Computed = true;
    // Written so that a not-a-number elevation counts as below the horizon.
    if (entry->Elevation >= 0.0) {
        // Overrides what the Moon and Sun helpers stored. Without CalcPosition it judges the
        // elevation kept from an earlier call; exactly 0 counts as up.
        entry->AboveHorizon = 1;
    } else {
        entry->AboveHorizon = 0;
        entry->Doppler = 0.0;
    }
}

void ComputeSource(SourceId id, int flags, const struct tm* utc, double latitude, double longitude, double frequencyMHz,
                   SourceEntry* entry)
{
    ComputeSource(id, flags, utc, latitude, longitude, frequencyMHz, entry, nullptr);
}
