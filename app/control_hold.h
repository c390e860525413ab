// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Holds the station control for the run of a station, list or frequency
// dialog. While the model's open station edit (model/station_edit.h) holds
// unconfirmed edits nothing is sent; when the dialog closes (confirmed or
// put back), commands wait until the panels have been computed for what
// stands.

class StationControl;

class ControlHold {
public:
    explicit ControlHold(StationControl* control);
    ~ControlHold();
    ControlHold(const ControlHold&) = delete;
    ControlHold& operator=(const ControlHold&) = delete;

private:
    StationControl* Control;
};
