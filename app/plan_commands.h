// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Plan" menu's work, kept out of the main window's slots.

#include <cstdint>

class MainWindow;

enum class NextEvent { Moonrise, Moonset, MutualWindow };

// Sets the simulated time to utcSeconds and brings every panel to it at
// once, as the time controls do; play stops, since it would move the time
// straight on. False (nothing changed) when the time does not fit TimeOffset.
bool JumpToTime(MainWindow& window, std::int64_t utcSeconds);

// Opens the single "Mutual Windows" window, or raises it.
bool OpenMutualWindows(MainWindow& window);

// Runs the "Horizon Profiles" dialog.
bool OpenHorizonProfiles(MainWindow& window);

// Jumps to the next event after the simulated time; says so in a message
// when there is none within 60 days (or no DX station for a mutual window).
// A mutual window clears both stations' horizon profiles where they are set.
bool JumpToNextEvent(MainWindow& window, NextEvent event);

// The "Precise Moon" switch: records and saves the choice and brings every
// Moon figure to it at once.
bool SetPreciseMoon(MainWindow& window, bool precise);
