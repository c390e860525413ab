// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The home station dialog: call sign, location, grid, frequency and the
// position, each written into HomeData the moment its field is finished. A
// grid typed with no position change since takes its own position on OK.

#include <QByteArray>
#include <QDialog>

#include "dialogs/position_block.h"

class Model;

namespace Ui {
class HomeStationDialog;
}

class HomeStationDialog : public QDialog {
    Q_OBJECT

public:
    HomeStationDialog(Model& state, QWidget* parent = nullptr);
    ~HomeStationDialog() override;

    // OK or Return: finishes the field being edited, gives a newly typed grid
    // its position, and closes unless the frequency field holds a refused text.
    void accept() override;

private slots:
    void gridConvertPressed();
    void CallsignChanged();
    void LocationChanged();
    void GridChanged();
    void FrequencyChanged();
    void FrequencyEdited(const QString& text);

private:
    void DisplayPosition();
    // The grid was typed (it differs from the one the dialog opened with), it
    // converts, and the position is still the one it had when the grid was
    // finished.
    bool TypedGridNeedsPosition() const;

    Model& State;
    Ui::HomeStationDialog* ui;
    PositionBlock Position;
    QByteArray OpenedGrid;
    bool GridTyped = false;
    double LatitudeAtGrid = 0, LongitudeAtGrid = 0;
};
