// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station control settings: rotator and radio daemons, steps, limits,
// park position and Doppler mode. Works on a copy; OK writes it back.

#include <QDialog>

#include "control/control_settings.h"

namespace Ui {
class StationControlDialog;
}

class StationControlDialog : public QDialog {
    Q_OBJECT

public:
    explicit StationControlDialog(ControlSettings* settings, QWidget* parent = nullptr);
    ~StationControlDialog() override;

public slots:
    void accept() override;

private slots:
    void InputsChanged();

private:
    // Empty when every field holds an accepted value, else what is wrong.
    QString Problem() const;
    // The settings as the fields hold them.
    ControlSettings Edited() const;

    ControlSettings* Settings;
    Ui::StationControlDialog* ui;
};
