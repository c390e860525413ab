// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The spatial offset between the stations as a tool tip of the main window's
// two "Spatial" panels: their own tip, then the offset and the feed angle at
// the displayed time, worked out when the tip is asked for.

#include <QString>

class Model;
class QWidget;

// The lines added to the tips; a note when no DX station is set.
QString SpatialOffsetTip(Model& state);

// Watches both panels' tool-tip events; the panels keep their own figures.
void InstallSpatialOffsetTips(Model& state, QWidget* homePanel, QWidget* dxPanel);
