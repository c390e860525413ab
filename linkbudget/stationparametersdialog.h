// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One station's link parameters, edited. A field whose text is not a number
// within its limits is marked (red, with a tool tip saying why) and OK stays
// off until every field in use reads again; what OK takes is always what the
// fields show.

#include <QDialog>

#include "linkbudget/station_parameters.h"

class QLineEdit;

namespace Ui {
class StationParametersDialog;
}

class StationParametersDialog : public QDialog {
    Q_OBJECT

public:
    // who names the station in the dialog ("Home", "DX DL1ABC").
    StationParametersDialog(const QString& who, const StationParameters& p, QWidget* parent = nullptr);
    ~StationParametersDialog() override;

    // The fields as parameters; only meaningful while OK is on.
    StationParameters Parameters() const;

    // Runs the dialog; true and *p set on OK.
    static bool Edit(QWidget* parent, const QString& who, StationParameters* p);

private:
    void Check();

    Ui::StationParametersDialog* ui = nullptr;
};
