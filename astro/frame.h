// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From catalogue directions (mean equator and equinox of J2000) to where a
// body stands in an observer's sky at a date.
//
// Catalogue positions, libnova's planets and libnova's ELP 2000-82B Moon are
// all referred to J2000. The sky turns about the pole of date, which has
// moved by about 0.014 degrees a year since then, so a J2000 position fed to
// an of-date horizontal transform points 0.4 to 0.7 degrees off between 2027
// and 2047. Every such position goes through DateFrame::ToDate first.
//
// Models: IAU 1976 precession, IAU 1980 nutation (the terms above 0.5 mas
// of longitude; the rest stay below 0.3 arcsec together), annual aberration
// from a circular Earth orbit (error below 0.4 arcsec), Greenwich apparent
// sidereal time from the IAU 1982 mean sidereal time. Together they hold a
// J2000 direction within about 1 arcsec of the IAU 2006/2000A result between
// 1950 and 2100, far inside the 0.01 degree the program needs.
//
// Units: Julian days UT (UT1 taken equal to UTC; the 0.9 s difference moves
// the sky by at most 0.004 degrees), angles in degrees, vectors in any length
// unit. Everything here is a pure function of its arguments.

struct Vector3 {
    double x, y, z;
};

struct Matrix3 {
    double m[3][3];
};

// Right ascension [0, 360) and declination, degrees.
struct EquatorialDeg {
    double RightAscension;
    double Declination;
};

// Azimuth [0, 360) from north through east and geometric altitude, degrees.
struct HorizontalDeg {
    double Azimuth;
    double Altitude;
};

Vector3 VectorFromEquatorial(const EquatorialDeg& position, double length);
EquatorialDeg EquatorialFromVector(const Vector3& v);  // any non-zero length
Vector3 Apply(const Matrix3& rotation, const Vector3& v);

// Mean obliquity of the ecliptic of J2000, degrees.
constexpr double J2000ObliquityDeg = 23.4392911111;

// Ecliptic of J2000 to equator of J2000 (a turn about the x axis).
Vector3 EquatorialFromEclipticJ2000(const Vector3& ecliptic);

// The frame of one date. Build it once per date and reuse it for every body
// at that date: over a day it changes by less than 0.2 arcsec in direction
// and 0.4 arcsec in aberration.
struct DateFrame {
    double JulianDay;  // UT
    Matrix3 Rotation;  // J2000 mean -> true equator and equinox of date
    Vector3 EarthVelocityJ2000;  // Earth's orbital velocity / c, J2000 axes
    double NutationLongitudeDeg;  // delta psi
    double NutationObliquityDeg;  // delta epsilon
    double TrueObliquityDeg;
    double ApparentSiderealDeg;  // Greenwich apparent sidereal angle [0, 360)

    // A J2000 direction as seen at the date in the true equator and equinox
    // of date. withAberration for everything but the Moon, which moves with
    // the Earth (its aberration is the light-time of 1.3 s, left out). The
    // length is kept.
    Vector3 ToDate(const Vector3& j2000, bool withAberration) const;
    EquatorialDeg ToDate(const EquatorialDeg& j2000, bool withAberration) const;
};

DateFrame FrameOfDate(double jdUt);

// Greenwich mean sidereal angle, degrees [0, 360).
double MeanSiderealDeg(double jdUt);

// Horizontal position of a true-of-date equatorial position for an observer
// (latitude, longitude east-positive, degrees), geocentric (no parallax).
HorizontalDeg HorizontalOfDate(const EquatorialDeg& ofDate, const DateFrame& frame, double latitude, double longitude);

// The station (astro/observer.h) in the true-of-date
// equatorial frame, km: subtract it from a geocentric position (km) of date
// for the topocentric one.
Vector3 ObserverOfDateKm(const DateFrame& frame, double latitude, double longitude);
