#pragma once
// The rotation from the mean equator and equinox of J2000 to the true
// equator and equinox of a date, and the Greenwich apparent sidereal angle:
// what the full lunar theory needs to stand in an observer's sky.
//
// Models: IAU 1976 precession, IAU 1980 nutation (its terms of 0.003 arcsec
// and more), the IAU 1982 mean sidereal time plus the equation of the
// equinoxes. Together within 0.1 arcsec of the IAU 2006/2000A result over
// 2000-2050.

struct LunarFrame {
    double Rotation[3][3];       // J2000 mean -> true of date, applied to column vectors
    double ApparentSiderealDeg;  // Greenwich apparent sidereal angle [0, 360)
};

// jdUt: Julian day UT (UT1 taken equal to UTC); jdTt the same instant in TT,
// for the precession and nutation arguments.
LunarFrame LunarFrameOfDate(double jdUt, double jdTt);
