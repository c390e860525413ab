// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the map and the star charts show: one switch per option, each written
// into OverlaySettings the moment it changes. Nothing is redrawn or saved here.

#include <QDialog>

class Model;

namespace Ui {
class OverlaysDialog;
}

class OverlaysDialog : public QDialog {
    Q_OBJECT

public:
    OverlaysDialog(Model& state, QWidget* parent = nullptr);
    ~OverlaysDialog() override;

private:
    Model& State;
    Ui::OverlaysDialog* ui;
};
