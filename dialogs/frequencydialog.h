// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operating frequency alone: the Frequency of HomeData, written the
// moment the field is finished. Text that is not a frequency is refused.

#include <QDialog>

class Model;

namespace Ui {
class FrequencyDialog;
}

class FrequencyDialog : public QDialog {
    Q_OBJECT

public:
    FrequencyDialog(Model& state, QWidget* parent = nullptr);
    ~FrequencyDialog() override;

    // Closes only when the field holds a frequency that was taken.
    void accept() override;

private slots:
    void FrequencyChanged();
    void FrequencyEdited(const QString& text);

private:
    Model& State;
    Ui::FrequencyDialog* ui;
};
