// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: product name, version, author and release history.
// It changes nothing.

#include <QDialog>

namespace Ui {
class AboutDialog;
}

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

private:
    Ui::AboutDialog* ui;
};
