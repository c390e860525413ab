// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stations' link parameters in the settings file. Home: group
// "LINK_BUDGET", keys PowerW, GainDbi, DishDiameterM, DishEfficiency,
// FeedLossDb, NoiseFigureDb, ReceiverTempK, Polarisation, Mode, BandwidthHz.
// A DX: group "LINK_BUDGET_DX", the same keys behind the call sign and an
// underscore ("DL1ABC_PowerW"; a "/" in the call is written as "."), one set
// per call sign. A GainDbi holding a number means the gain is used, an
// empty one the dish; likewise NoiseFigureDb against ReceiverTempK; an
// empty BandwidthHz takes the mode's. Polarisation is "Linear", "Circular"
// or "AdjustableLinear"; Mode a name of LinkModes. A value missing,
// unparseable or outside its limits reads as its default; only the keys of
// the group are read and written.

#include <QString>

#include "linkbudget/station_parameters.h"

StationParameters LoadHomeLinkParameters(const QString& path);
void SaveHomeLinkParameters(const QString& path, const StationParameters& p);

// A call sign the settings can carry: letters, digits and "/" only. The
// DX's parameters are remembered only under such a call; found is false
// (and the defaults come back) when none are stored for it.
bool StorableCall(const QString& call);
StationParameters LoadDxLinkParameters(const QString& path, const QString& call, bool* found);
void SaveDxLinkParameters(const QString& path, const QString& call, const StationParameters& p);

// The settings file in the data folder.
QString LinkSettingsPath();

// The settings texts of a polarisation.
const char* PolarisationName(Polarisation p);
