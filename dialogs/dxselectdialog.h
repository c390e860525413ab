// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The DX station entry: call sign, grid and position, each written into
// DxData the moment its field is finished; a finished grid is converted to a
// position at once.

#include <QDialog>

#include "dialogs/position_block.h"

namespace Ui {
class DxSelectDialog;
}

class DxSelectDialog : public QDialog {
    Q_OBJECT

public:
    explicit DxSelectDialog(QWidget* parent = nullptr);
    ~DxSelectDialog() override;

private slots:
    void gridConvertPressed();
    void CallsignChanged();
    void GridChanged();

private:
    void DisplayPosition();

    Ui::DxSelectDialog* ui;
    PositionBlock Position;
};
