// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/nova_adapter.h"

#include <cmath>

#include <libnova/libnova.h>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/delta_t.h"
#include "astro/ephemeris_store.h"

namespace nova {
namespace {

constexpr SourceId FirstPlanet = SourceId::Mercury;
constexpr int PlanetCount = 8;

// Far from any date the program looks at, so that the next nutation is
// always computed afresh for its own time.
constexpr double NutationParkingJd = 0.0;

// libnova reuses its last nutation for any time within 0.1 day. Parking it
// on a fixed far date before each call that reaches it makes that call start
// from one known state, whatever ran before.
void ParkNutation()
{
    struct ln_nutation n;
    ln_get_nutation(NutationParkingJd, &n);
}

typedef void (*EquatorialFn)(double, struct ln_equ_posn*);
typedef double (*ValueFn)(double);

const EquatorialFn PlanetEquatorialFns[PlanetCount] = {
    ln_get_mercury_equ_coords, ln_get_venus_equ_coords,  ln_get_mars_equ_coords,    ln_get_jupiter_equ_coords,
    ln_get_saturn_equ_coords,  ln_get_uranus_equ_coords, ln_get_neptune_equ_coords, ln_get_pluto_equ_coords};
const ValueFn PlanetDistanceFns[PlanetCount] = {
    ln_get_mercury_earth_dist, ln_get_venus_earth_dist,  ln_get_mars_earth_dist,    ln_get_jupiter_earth_dist,
    ln_get_saturn_earth_dist,  ln_get_uranus_earth_dist, ln_get_neptune_earth_dist, ln_get_pluto_earth_dist};
const ValueFn PlanetDiskFns[PlanetCount] = {ln_get_mercury_disk, ln_get_venus_disk,  ln_get_mars_disk,
                                            ln_get_jupiter_disk, ln_get_saturn_disk, ln_get_uranus_disk,
                                            ln_get_neptune_disk, ln_get_pluto_disk};

// The planet's place in the tables above.
int PlanetNumber(SourceId planet)
{
    return SourceIndex(planet) - SourceIndex(FirstPlanet);
}

// A planet's position through the store; a miss is computed as the uncached
// call would.
ln_equ_posn StoredPosition(EphemerisCache::Store& store, SourceId planet, double jd)
{
    ln_equ_posn p;
    if (!store.FindPosition(SourceIndex(planet), jd, &p)) {
        ParkNutation();
        PlanetEquatorialFns[PlanetNumber(planet)](jd, &p);
        store.KeepPosition(SourceIndex(planet), jd, p);
    }
    return p;
}

}  // namespace

double JulianDay(const struct tm* utc)
{
    struct tm t = *utc;
    struct ln_date date;
    ln_get_date_from_tm(&t, &date);
    return ln_get_julian_day(&date);
}

bool IsPlanet(SourceId id)
{
    return PlanetNumber(id) >= 0 && PlanetNumber(id) < PlanetCount;
}

ln_equ_posn PlanetEquatorial(SourceId planet, double jd, EphemerisCache* cache)
{
    if (cache)
        return StoredPosition(cache->Data(), planet, jd);
    ln_equ_posn p;
    ParkNutation();
    PlanetEquatorialFns[PlanetNumber(planet)](jd, &p);
    return p;
}

double PlanetEarthDistance(SourceId planet, double jd)
{
    ParkNutation();
    return PlanetDistanceFns[PlanetNumber(planet)](jd);
}

double PlanetDisk(SourceId planet, double jd)
{
    ParkNutation();
    return PlanetDiskFns[PlanetNumber(planet)](jd);
}

Vector3 LunarGeocentricJ2000Km(double jd)
{
    struct ln_rect_posn r;
    ParkNutation();
    ln_get_lunar_geo_posn(jd + TtMinusUtSeconds(jd) / SecondsPerDay, &r, 0.0);
    return EquatorialFromEclipticJ2000({r.X, r.Y, r.Z});
}

Vector3 LunarSeriesJ2000Km(double jdTt)
{
    struct ln_rect_posn r;
    // Precision 0: every term. libnova's own memo serves only a repeated
    // call at the same day and precision, with the same numbers; the series
    // does not reach the nutation.
    ln_get_lunar_geo_posn(jdTt, &r, 0.0);
    return EquatorialFromEclipticJ2000({r.X, r.Y, r.Z});
}

Vector3 SolarGeocentricJ2000Au(double jd)
{
    struct ln_helio_posn sun;
    ParkNutation();
    ln_get_solar_geom_coords(jd, &sun);
    const double l = Radians(sun.L), b = Radians(sun.B);
    return EquatorialFromEclipticJ2000(
        {sun.R * std::cos(b) * std::cos(l), sun.R * std::cos(b) * std::sin(l), sun.R * std::sin(b)});
}

Vector3 PlanetGeocentricJ2000(SourceId planet, double jd)
{
    const ln_equ_posn p = PlanetEquatorial(planet, jd, nullptr);
    return VectorFromEquatorial({p.ra, p.dec}, 1.0);
}

double LunarDisk(double jd, EphemerisCache* cache)
{
    double value;
    if (cache && cache->Data().FindLunarDisk(jd, &value))
        return value;
    ParkNutation();
    value = ln_get_lunar_disk(jd);
    if (cache)
        cache->Data().KeepLunarDisk(jd, value);
    return value;
}

double EarthSolarDistance(double jd)
{
    ParkNutation();
    return ln_get_earth_solar_dist(jd);
}

ln_lnlat_posn EclipticFromEquatorial(const ln_equ_posn& object, double jd)
{
    ln_equ_posn what = object;
    ln_lnlat_posn ecl;
    // Independent of the remembered nutation, so it needs no parking.
    ln_get_ecl_from_equ(&what, jd, &ecl);
    return ecl;
}

double HmsToDeg(unsigned short hours, unsigned short minutes, double seconds)
{
    struct ln_hms hms = {hours, minutes, seconds};
    return ln_hms_to_deg(&hms);
}

double DmsToDeg(bool negative, unsigned short degrees, unsigned short minutes, double seconds)
{
    struct ln_dms dms = {static_cast<unsigned short>(negative ? 1 : 0), degrees, minutes, seconds};
    return ln_dms_to_deg(&dms);
}

double ApparentSiderealTimeHours(double jd)
{
    ParkNutation();
    return ln_get_apparent_sidereal_time(jd);
}

}  // namespace nova
