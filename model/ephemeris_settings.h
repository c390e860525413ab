// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings group "EPHEMERIS": the choice of lunar theory. Only its own key
// is read and written; the other groups of the file are left as they are.

#include <QString>

#include "model/records.h"

// "PreciseMoon": true (or 1) turns it on; missing or anything else reads as
// false. A save writes the key only when this run changed it.
EphemerisRecord LoadEphemerisSettings(const QString& path);
void SaveEphemerisSettings(const QString& path, const EphemerisRecord& settings);

// The settings file in the data folder.
QString EphemerisSettingsPath();
