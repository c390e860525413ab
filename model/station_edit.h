// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An edit of the stations, for the run of a station, list or frequency
// dialog. The dialog writes its edits into the model the moment a field is
// finished or a row is clicked, so the panels and the map show them live
// (the preview); the edit keeps the stations as they were confirmed, and
// either commits what stands or reverts to them.

#include "model/records.h"
#include "stations/station_record.h"

class Model;

// The stations as a dialog may change them.
struct StationSet {
    HomeRecord HomeData;
    StationRecord DxData;
    bool HomeValid;
    bool DxValid;
};

class StationEdit {
public:
    // Begins an edit of state's stations; while it lives it is the model's
    // open edit (model/model.h, StationsUnconfirmed). An edit begun inside
    // another hands the role back when it ends.
    explicit StationEdit(Model& state);
    ~StationEdit();
    StationEdit(const StationEdit&) = delete;
    StationEdit& operator=(const StationEdit&) = delete;

    // The model's stations differ from the confirmed ones in something a
    // figure or a command uses: a position, the grid, the frequency, the
    // tracked source or a station's being set.
    bool Edited() const;
    // What stands becomes the confirmed stations.
    void Commit();
    // The confirmed stations go back into the model.
    void Revert();

private:
    Model& State;
    StationSet Confirmed;
    const StationEdit* Outer;
};
