// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// All 24 sources as seen from the home station, refreshed every 10 s. A click
// on a row makes that source the tracked one; the azimuth and elevation cells
// of "User Az/El" and the RA and declination cells of "User RA/Dec" take the
// user positions. The refresh leaves a cell being edited alone, and a typed
// position that is not a number in its range is refused.

#include <QDialog>
#include <QTimer>

class QTableWidgetItem;
class EditedCellDelegate;

class Model;

namespace Ui {
class SourcesDialog;
}

class SourcesDialog : public QDialog {
    Q_OBJECT

public:
    SourcesDialog(Model& state, QWidget* parent = nullptr);
    ~SourcesDialog() override;

    static constexpr int RefreshIntervalMs = 10000;

private slots:
    void TimerEvent();
    void SourceChanged(QTableWidgetItem* item);
    void ItemPressed(QTableWidgetItem* item);

private:
    // Recomputes every source for the home station and rewrites columns 1-8.
    void RefreshTable();
    void FitColumns();

    Model& State;
    Ui::SourcesDialog* ui;
    QTimer RefreshTimer;
    EditedCellDelegate* Delegate;
};
