// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving the simulated time. TimeOffset is 32-bit: a move that would take it
// outside what it can hold (about 68 years either way) is not made.

#include <cstdint>

// Adds seconds to TimeOffset if the sum fits; returns false, leaving
// TimeOffset unchanged, when it would not.
bool AddToTimeOffset(std::int64_t seconds);

// Sets TimeOffset so that the simulated time is utcSeconds (seconds since
// 1970, UTC) now; returns false, leaving it unchanged, when that offset does
// not fit.
bool SetSimulatedTime(std::int64_t utcSeconds);
