// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TT - UT for the full lunar theory, which counts its days in TT. The Moon
// moves 0.55 arcsec a second, so every second of error here moves it that far.

// Seconds to add to a Julian day UT (UT1 taken equal to UTC, as the system
// clock gives it) for TT, at any finite jdUt.
//   2000.0 to 2026.0: the observed yearly values (IERS / USNO, TT - UT1 at the
//     start of each year), interpolated linearly; within 0.1 s of the truth.
//   After 2026.0: the last value rising at the mean rate of the table's last
//     twenty years, 0.21 s a year (69.1 s in 2026, 73.6 s in 2047). Nobody can
//     predict the Earth's spin: the truth may lie 10 s either side by 2047,
//     0.0015 degrees of lunar motion.
//   Before 2000.0: the 2000.0 value held (the program's dates lie later;
//     1980 would be 13 s off).
double TtMinusUtSeconds(double jdUt);

// The table's range, Julian days UT (for the tests).
constexpr double DeltaTTableFirstJd = 2451544.5;  // 2000-01-01 00:00 UT
constexpr double DeltaTTableLastJd = 2461041.5;   // 2026-01-01 00:00 UT
