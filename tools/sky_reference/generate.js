// SPDX-License-Identifier: GPL-3.0-or-later
// Writes tests/astro/sky_reference.h: where the sources stand and when they
// rise and set, by Astronomy Engine (checked by its authors against JPL
// Horizons to about an arcsecond), for stations in both hemispheres and at
// the poles over several decades. Not run by CI; the output is committed.
//   cd tools/sky_reference && npm install && node generate.js > ../../tests/astro/sky_reference.h
'use strict';
const A = require('astronomy-engine');

const Stations = [
    ['Boston', 42.36, -71.06],
    ['Denmark', 55.68, 12.57],
    ['JO65mm', 55.5208333, 13.0416667],
    ['Sydney', -33.87, 151.21],
    ['Equator at the date line', 0.0, 180.0],
    ['Svalbard 78N', 78.22, 15.65],
    ['South Pole 89.5S', -89.5, 0.0],
];

// SourceId order; the user positions are left out.
const Sources = [
    [0, 'Moon', A.Body.Moon], [1, 'Sun', A.Body.Sun], [2, 'Mercury', A.Body.Mercury], [3, 'Venus', A.Body.Venus],
    [4, 'Mars', A.Body.Mars], [5, 'Jupiter', A.Body.Jupiter], [6, 'Saturn', A.Body.Saturn],
    [7, 'Uranus', A.Body.Uranus], [8, 'Neptune', A.Body.Neptune], [9, 'Pluto', A.Body.Pluto],
];
// The catalogue as the program holds it (J2000, hours and degrees).
const Fixed = [
    [10, 'Sagittarius A', 17.7611225, -29.007811], [11, 'Cassiopeia A', 23.3905556, 58.8],
    [12, 'Cygnus A', 19.99, 40.73], [13, 'Taurus A', 5.58, 22.01], [14, 'Virgo A', 12.51, 12.39],
    [15, 'Centaurus A', 13.42, -43.0], [16, 'Orion M42', 5.59, -5.38], [17, 'M17', 18.29, -16.14],
    [18, 'Perseus A', 3.325, 41.51], [19, 'Aquarius', 22.47, 0.0], [20, 'Leo', 9.99, 30.75],
    [21, 'Pictor', 5.5, -44.99],
];
const Stars = [A.Body.Star1, A.Body.Star2, A.Body.Star3, A.Body.Star4, A.Body.Star5, A.Body.Star6,
               A.Body.Star7, A.Body.Star8];

// Astronomy Engine holds eight user stars: the fixed sources go in two rounds.
function FixedBodies(round)
{
    const list = [];
    for (let i = round * 8; i < Math.min(Fixed.length, round * 8 + 8); ++i) {
        const [id, name, ra, dec] = Fixed[i];
        A.DefineStar(Stars[i - round * 8], ra, dec, 1000.0);
        list.push([id, name, Stars[i - round * 8]]);
    }
    return list;
}

const Times = [];
for (const [y, m, d] of [[1995, 3, 14], [2003, 8, 2], [2012, 12, 21], [2027, 1, 21], [2027, 6, 27],
                         [2036, 10, 9], [2047, 5, 30]])
    for (const h of [3.25, 12.5, 15.75])
        Times.push(new Date(Date.UTC(y, m - 1, d, Math.floor(h), Math.round((h % 1) * 60), 0)));

const Jd = (time) => time.ut + 2451545.0;
const RefractionDeg = 34.0 / 60.0;

// Degrees of the body's top above the refracted horizon, as Astronomy
// Engine's own rise/set search counts it (observer at sea level).
function Above(body, observer, time)
{
    const eq = A.Equator(body, time, observer, true, true);
    const hor = A.Horizon(time, observer, eq.ra, eq.dec);
    let radiusKm = 0;
    if (body === A.Body.Moon) radiusKm = 1738.1;
    if (body === A.Body.Sun) radiusKm = 695700.0;
    const semi = radiusKm ? Math.asin(radiusKm / (eq.dist * A.KM_PER_AU)) * 180 / Math.PI : 0;
    return hor.altitude + semi + RefractionDeg;
}

function Search(body, observer, direction, start, days)
{
    return A.SearchRiseSet(body, observer, direction, start, days);
}

// The program's rule: rise of the pass in progress while up, else the next;
// set the next one (after that rise while down); each within one day.
function Pass(body, observer, time, window)
{
    const t = A.MakeTime(time);
    const up = Above(body, observer, t) >= 0;
    if (up) {
        const r = Search(body, observer, +1, t, -window);
        const s = Search(body, observer, -1, t, window);
        return {up, rise: r ? Jd(r) : 'up', set: s ? Jd(s) : 'up'};
    }
    const r = Search(body, observer, +1, t, window);
    if (!r) return {up, rise: 'down', set: 'down'};
    const s = Search(body, observer, -1, r, window);
    return {up, rise: Jd(r), set: s ? Jd(s) : 'up'};
}

const MarginDays = 5.0 / 1440.0;
// A row whose outcome changes when the window or the moment moves by a few
// minutes (an event at the window's edge, or right now) says nothing about
// the rule and is left out.
function Stable(body, observer, time)
{
    const p = Pass(body, observer, time, 1.0);
    const shorter = Pass(body, observer, time, 1.0 - MarginDays);
    const longer = Pass(body, observer, time, 1.0 + MarginDays);
    const same = (a, b) => (typeof a === typeof b) && (typeof a === 'string' ? a === b : Math.abs(a - b) < 1e-4);
    if (!same(p.rise, shorter.rise) || !same(p.rise, longer.rise) || !same(p.set, shorter.set) ||
        !same(p.set, longer.set))
        return null;
    const jd = time.getTime() / 86400000.0 + 2440587.5;
    for (const v of [p.rise, p.set])
        if (typeof v === 'number' && Math.abs(v - jd) < MarginDays) return null;
    return p;
}

function Row(fields) { return '    {' + fields.join(', ') + '},'; }
const Quote = (s) => JSON.stringify(s);
const Num = (x, digits) => x.toFixed(digits);
const State = (v) => (typeof v === 'number' ? 'EventFound' : v === 'up' ? 'EventUpAllDay' : 'EventDownAllDay');

const pointing = [], riseSet = [];
for (const time of Times) {
    const t = A.MakeTime(time);
    for (const [station, lat, lon] of Stations) {
        const observer = new A.Observer(lat, lon, 0);
        for (const round of [0, 1]) {
            const bodies = (round === 0 ? Sources : []).concat(FixedBodies(round));
            for (const [id, name, body] of bodies) {
                const eq = A.Equator(body, t, observer, true, true);
                const hor = A.Horizon(t, observer, eq.ra, eq.dec);
                const utc = [time.getUTCFullYear(), time.getUTCMonth() + 1, time.getUTCDate(), time.getUTCHours(),
                             time.getUTCMinutes()];
                pointing.push(Row([Quote(`${name}, ${station}, ${time.toISOString().slice(0, 16)}`), id,
                                   ...utc, lat, lon, Num(hor.azimuth, 5), Num(hor.altitude, 5)]));
                const p = Stable(body, observer, time);
                if (!p) continue;
                riseSet.push(Row([Quote(`${name}, ${station}, ${time.toISOString().slice(0, 16)}`), id, ...utc, lat,
                                  lon, p.up ? 1 : 0, State(p.rise), typeof p.rise === 'number' ? Num(p.rise, 6) : 0,
                                  State(p.set), typeof p.set === 'number' ? Num(p.set, 6) : 0]));
            }
        }
    }
}

// The Moon seen from the Earth's centre, true equator and equinox of date,
// every 9.37 days (so the hour and the lunar phase both wander) from 1995 on.
const moon = [];
for (let k = 0; k < 2000; ++k) {
    const time = new Date(Date.UTC(1995, 0, 1) + k * 9.37 * 86400000);
    if (time.getUTCFullYear() > 2047) break;
    time.setUTCSeconds(0, 0);
    const t = A.MakeTime(time);
    const v = A.RotateVector(A.Rotation_EQJ_EQD(t), A.GeoMoon(t));
    const eq = A.EquatorFromVector(v);
    moon.push(Row([Quote(time.toISOString().slice(0, 16)), time.getUTCFullYear(), time.getUTCMonth() + 1,
                   time.getUTCDate(), time.getUTCHours(), time.getUTCMinutes(), Num(eq.ra * 15, 5), Num(eq.dec, 5),
                   Num(eq.dist * A.KM_PER_AU, 1)]));
}

console.log(`// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Generated by tools/sky_reference/generate.js with Astronomy Engine ${require('fs').readFileSync(require.resolve('astronomy-engine').replace(/astronomy\.js$/, 'package.json'), 'utf8').match(/"version": "([^"]+)"/)[1]}
// (an independent ephemeris, checked against JPL Horizons); do not edit.
// Topocentric apparent positions of date, without refraction, and rise/set
// times by the program's rule: the top of the Sun and the Moon, the centre of
// the others, at the horizon lifted by 34' of refraction.

#include "astro/rise_set.h"

namespace skyreference {

struct Pointing {
    const char* Name;
    int Source;
    int Year, Month, Day, Hour, Minute;
    double Latitude, Longitude;
    double Azimuth, Elevation;  // degrees
};

struct RiseSet {
    const char* Name;
    int Source;
    int Year, Month, Day, Hour, Minute;
    double Latitude, Longitude;
    int Up;  // above the rise/set horizon at that moment
    int RiseState;
    double Rise;  // Julian day UT when found
    int SetState;
    double Set;
};

struct MoonCentre {
    const char* Name;
    int Year, Month, Day, Hour, Minute;
    double RightAscension, Declination;  // degrees, true equator and equinox of date
    double DistanceKm;
};

const MoonCentre MoonCentres[] = {
${moon.join('\n')}
};

const Pointing Pointings[] = {
${pointing.join('\n')}
};

const RiseSet RiseSets[] = {
${riseSet.join('\n')}
};

}  // namespace skyreference`);
