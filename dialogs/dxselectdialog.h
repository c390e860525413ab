// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The DX station entry: call sign, grid and position, each written into
// DxData the moment its field is finished; a finished grid is converted to a
// position at once. It opens with the call sign selected, so what is typed
// first replaces the last station's call. A grid that gives no position is
// refused as the frequency field refuses a frequency: it stays in the field,
// marked, DxData keeps its grid and position, and OK is off until the text
// gives a position (or is cleared) again.

#include <QDialog>

#include "dialogs/position_block.h"

class Model;

namespace Ui {
class DxSelectDialog;
}

class DxSelectDialog : public QDialog {
    Q_OBJECT

public:
    DxSelectDialog(Model& state, QWidget* parent = nullptr);
    ~DxSelectDialog() override;

public slots:
    // Finishes a field still being edited first; a refused grid keeps the
    // dialog open.
    void accept() override;

private slots:
    void gridConvertPressed();
    void CallsignChanged();
    void GridChanged();
    void GridEdited(const QString& text);

private:
    void DisplayPosition();
    void MarkGrid(bool refused);

    Model& State;
    Ui::DxSelectDialog* ui;
    PositionBlock Position;
};
