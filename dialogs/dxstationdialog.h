// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The DX station list: prefixes and calls from "DxStations.txt" in coloured
// bands; a click makes that entry the DX station. No live data, no timer.

#include <QColor>
#include <QDialog>

#include "stations/station_list.h"

class QTableWidgetItem;

class Model;

namespace Ui {
class DxStationDialog;
}

// Fills state.DxStations and state.DxStationCount from the list file at
// path (8-bit). DxStationCount is 0 before the file is opened; the records are
// cleared only once it is open. Returns 0 when read, -1 when it cannot be
// opened. A line that begins with a comma (empty field 1) is a band separator.
// With a tally the rest of the file is counted too (stationlist::ReadStations).
int LoadDxStations(Model& state, const char* path, stationlist::ListTally* tally = nullptr);

class DxStationDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int BandCount = 4;

    DxStationDialog(Model& state, QWidget* parent = nullptr);
    ~DxStationDialog() override;

    // Background of band 0-3 (any other band is taken modulo 4).
    static QColor BandColor(int band);

private slots:
    void DxStationSelected(QTableWidgetItem* item);

private:
    Model& State;
    Ui::DxStationDialog* ui;
};
