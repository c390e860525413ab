#include "astro/nova_adapter.h"

#include <cmath>

#include <libnova/libnova.h>

#include "astro/ephemeris_store.h"

namespace nova {
namespace {

constexpr int FirstPlanet = 2;  // SourceId of Mercury
constexpr int PlanetCount = 8;
constexpr int MoonBody = 0;     // EphemerisCache::Store body indices = SourceId
constexpr int SunBody = 1;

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
typedef int (*RiseSetFn)(double, struct ln_lnlat_posn*, struct ln_rst_time*);

const EquatorialFn PlanetEquatorialFns[PlanetCount] = {
    ln_get_mercury_equ_coords, ln_get_venus_equ_coords,  ln_get_mars_equ_coords,   ln_get_jupiter_equ_coords,
    ln_get_saturn_equ_coords,  ln_get_uranus_equ_coords, ln_get_neptune_equ_coords, ln_get_pluto_equ_coords};
const ValueFn PlanetDistanceFns[PlanetCount] = {
    ln_get_mercury_earth_dist, ln_get_venus_earth_dist,  ln_get_mars_earth_dist,    ln_get_jupiter_earth_dist,
    ln_get_saturn_earth_dist,  ln_get_uranus_earth_dist, ln_get_neptune_earth_dist, ln_get_pluto_earth_dist};
const ValueFn PlanetDiskFns[PlanetCount] = {
    ln_get_mercury_disk, ln_get_venus_disk,  ln_get_mars_disk,    ln_get_jupiter_disk,
    ln_get_saturn_disk,  ln_get_uranus_disk, ln_get_neptune_disk, ln_get_pluto_disk};
const RiseSetFn PlanetRiseSetFns[PlanetCount] = {
    ln_get_mercury_rst, ln_get_venus_rst,  ln_get_mars_rst,    ln_get_jupiter_rst,
    ln_get_saturn_rst,  ln_get_uranus_rst, ln_get_neptune_rst, ln_get_pluto_rst};

// The libnova position routine of each cached body, by store index.
EquatorialFn BodyEquatorialFn(int body)
{
    if (body == MoonBody)
        return ln_get_lunar_equ_coords;
    if (body == SunBody)
        return ln_get_solar_equ_coords;
    return PlanetEquatorialFns[body - FirstPlanet];
}

// Position of a body through the store; a miss is computed as the uncached
// call would at that point: parked when called on its own, and left alone
// inside a rise/set search, whose earlier steps leave the nutation either at
// this very day or a whole day away, so it is computed afresh either way.
ln_equ_posn StoredPosition(EphemerisCache::Store& store, int body, double jd, bool park)
{
    ln_equ_posn p;
    if (!store.FindPosition(body, jd, &p)) {
        if (park)
            ParkNutation();
        BodyEquatorialFn(body)(jd, &p);
        store.KeepPosition(body, jd, p);
    }
    return p;
}

// libnova's rise/set search takes a plain function for the body's position;
// it reaches the caller's cache through this pointer, set only while one
// search runs.
thread_local EphemerisCache::Store* SearchStore = nullptr;

class ScopedSearchStore {
public:
    explicit ScopedSearchStore(EphemerisCache::Store* store) : Previous(SearchStore) { SearchStore = store; }
    ~ScopedSearchStore() { SearchStore = Previous; }
    ScopedSearchStore(const ScopedSearchStore&) = delete;
    ScopedSearchStore& operator=(const ScopedSearchStore&) = delete;

private:
    EphemerisCache::Store* Previous;
};

template <int Body>
void SearchPosition(double jd, struct ln_equ_posn* position)
{
    *position = StoredPosition(*SearchStore, Body, jd, false);
}

const EquatorialFn PlanetSearchFns[PlanetCount] = {
    SearchPosition<2>, SearchPosition<3>, SearchPosition<4>, SearchPosition<5>,
    SearchPosition<6>, SearchPosition<7>, SearchPosition<8>, SearchPosition<9>};

// libnova's named rise/set routines are its general body search with the
// body's own position routine and standard horizon (checked bit for bit);
// the search asks for the body at jd - 1, jd and jd + 1, so every observer at
// one instant asks for the same three days. The cached form runs that same
// search over the remembered positions.
int CachedSearch(double jd, const ln_lnlat_posn& observer, EquatorialFn position, double horizon,
                 ln_rst_time* rst, EphemerisCache* cache)
{
    ln_lnlat_posn where = observer;
    ln_rst_time found;
    ScopedSearchStore scope(&cache->Data());
    ParkNutation();
    const int result = ln_get_body_rst_horizon(jd, &where, position, horizon, &found);
    if (result == 0)
        *rst = found;
    return result;
}

int DirectSearch(double jd, const ln_lnlat_posn& observer, RiseSetFn search, ln_rst_time* rst)
{
    ln_lnlat_posn where = observer;
    ln_rst_time found;
    ParkNutation();
    const int result = search(jd, &where, &found);
    if (result == 0)
        *rst = found;
    return result;
}

}  // namespace

double JulianDay(const struct tm* utc)
{
    struct tm t = *utc;
    struct ln_date date;
    ln_get_date_from_tm(&t, &date);
    return ln_get_julian_day(&date);
}

bool IsPlanet(int id)
{
    return id >= FirstPlanet && id < FirstPlanet + PlanetCount;
}

ln_equ_posn PlanetEquatorial(int planet, double jd, EphemerisCache* cache)
{
    if (cache)
        return StoredPosition(cache->Data(), planet, jd, true);
    ln_equ_posn p;
    ParkNutation();
    PlanetEquatorialFns[planet - FirstPlanet](jd, &p);
    return p;
}

double PlanetEarthDistance(int planet, double jd)
{
    ParkNutation();
    return PlanetDistanceFns[planet - FirstPlanet](jd);
}

double PlanetDisk(int planet, double jd)
{
    ParkNutation();
    return PlanetDiskFns[planet - FirstPlanet](jd);
}

int PlanetRiseSet(int planet, double jd, const ln_lnlat_posn& observer, ln_rst_time* rst, EphemerisCache* cache)
{
    if (cache)
        return CachedSearch(jd, observer, PlanetSearchFns[planet - FirstPlanet], LN_STAR_STANDART_HORIZON, rst, cache);
    return DirectSearch(jd, observer, PlanetRiseSetFns[planet - FirstPlanet], rst);
}

int LunarRiseSet(double jd, const ln_lnlat_posn& observer, ln_rst_time* rst, EphemerisCache* cache)
{
    if (cache)
        return CachedSearch(jd, observer, SearchPosition<MoonBody>, LN_LUNAR_STANDART_HORIZON, rst, cache);
    return DirectSearch(jd, observer, ln_get_lunar_rst, rst);
}

int SolarRiseSet(double jd, const ln_lnlat_posn& observer, ln_rst_time* rst, EphemerisCache* cache)
{
    if (cache)
        return CachedSearch(jd, observer, SearchPosition<SunBody>, LN_SOLAR_STANDART_HORIZON, rst, cache);
    return DirectSearch(jd, observer, ln_get_solar_rst, rst);
}

int ObjectRiseSet(double jd, const ln_lnlat_posn& observer, const ln_equ_posn& object, ln_rst_time* rst)
{
    ln_lnlat_posn where = observer;
    ln_equ_posn what = object;
    ln_rst_time found;
    ParkNutation();
    const int result = ln_get_object_rst(jd, &where, &what, &found);
    if (result == 0)
        *rst = found;
    return result;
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

Horizontal HorizontalFromEquatorial(const ln_equ_posn& object, const ln_lnlat_posn& observer, double jd)
{
    ln_equ_posn what = object;
    ln_lnlat_posn where = observer;
    ln_hrz_posn h;
    // Mean sidereal time only: no nutation, nothing to park.
    ln_get_hrz_from_equ(&what, &where, jd, &h);
    return {std::fmod(h.az + 180.0, 360.0), h.alt};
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
