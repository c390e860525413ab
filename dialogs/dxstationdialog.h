// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The DX station list: prefixes and calls from "DxStations.txt" in coloured
// bands; a click makes that entry the DX station. No live data, no timer.

#include <QColor>
#include <QDialog>

class QTableWidgetItem;

namespace Ui {
class DxStationDialog;
}

// Fills DxStations and DxStationCount (model/records.h) from the list file at
// path (8-bit). DxStationCount is 0 before the file is opened; the records are
// cleared only once it is open. Returns 0 when read, -1 when it cannot be
// opened. A line that begins with a comma (empty field 1) is a band separator.
int LoadDxStations(const char* path);

class DxStationDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int BandCount = 4;

    explicit DxStationDialog(QWidget* parent = nullptr);
    ~DxStationDialog() override;

    // Background of band 0-3 (any other band is taken modulo 4).
    static QColor BandColor(int band);

private slots:
    void DxStationSelected(QTableWidgetItem* item);

private:
    Ui::DxStationDialog* ui;
};
