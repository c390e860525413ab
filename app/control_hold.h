// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Holds the station control while a station, list or frequency dialog is
// open: those dialogs write the records the moment a field is finished or a
// row is clicked, and the main loop computes figures for the edits, so while
// the records differ from what they were at the opening nothing is sent.
// When the dialog closes (confirmed or put back), commands wait until the
// panels have been computed for what stands.

#include "model/records.h"

class Model;
class StationControl;

class ControlHold {
public:
    // *slot points at this hold while it lives, for the window's updates.
    ControlHold(const ControlHold** slot, StationControl* control, const Model& state);
    ~ControlHold();
    ControlHold(const ControlHold&) = delete;
    ControlHold& operator=(const ControlHold&) = delete;

    // The records differ from what they were at the opening.
    bool Edited() const;

private:
    const ControlHold** Slot;
    StationControl* Control;
    const Model& State;
    HomeRecord Home;
    StationRecord Dx;
    int HomeValidThen;
    int DxValidThen;
};
