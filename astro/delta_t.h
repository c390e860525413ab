// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TT - UT, the one model of it for every theory that counts its days in TT
// (the full lunar theory, libnova's series, the precession of the frame of
// date). The Moon moves 0.55 arcsec a second, so every second of error here
// moves it that far.

// Seconds to add to a Julian day UT (UT1 taken equal to UTC, as the system
// clock gives it) for TT, at any finite jdUt.
//   2000.0 to 2026.0: the observed yearly values (IERS / USNO, TT - UT1 at the
//     start of each year), interpolated linearly; within 0.1 s of the truth.
//   After 2026.0: the last value rising at the mean rate of the table's last
//     twenty years, 0.21 s a year (69.1 s in 2026, 73.6 s in 2047). Nobody can
//     predict the Earth's spin: the truth may lie 10 s either side by 2047,
//     0.0015 degrees of lunar motion.
//   1900.0 to 2000.0: Espenak and Meeus' polynomials, within about a second
//     of the observed values; before 1900.0 the 1900 value held (-2.8 s).
double TtMinusUtSeconds(double jdUt);

// The table's range, Julian days UT (for the tests).
constexpr double DeltaTTableFirstJd = 2451544.5;  // 2000-01-01 00:00 UT
constexpr double DeltaTTableLastJd = 2461041.5;  // 2026-01-01 00:00 UT
