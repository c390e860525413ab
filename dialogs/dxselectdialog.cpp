// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dxselectdialog.h"

#include <QLineEdit>

#include <cstring>

#include "model/records.h"
#include "ui_dxselectdialog.h"

DxSelectDialog::DxSelectDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::DxSelectDialog)
{
    ui->setupUi(this);
    Position = PositionBlock(LatitudeWidgetsOf(ui), LongitudeWidgetsOf(ui), &DxData.Latitude, &DxData.Longitude);

    ui->CallsignEdit->setText(StationText(DxData.Callsign, CallsignBytes));
    ui->GridEdit->setText(StationText(DxData.Grid, GridBytes));

    DisplayPosition();

    // Connected only now, so filling the widgets above changed nothing.
    Position.Connect(this);
    connect(ui->CallsignEdit, &QLineEdit::editingFinished, this, &DxSelectDialog::CallsignChanged);
    connect(ui->GridEdit, &QLineEdit::editingFinished, this, &DxSelectDialog::GridChanged);
    connect(ui->gridConvertButton, &QAbstractButton::pressed, this, &DxSelectDialog::gridConvertPressed);
}

DxSelectDialog::~DxSelectDialog()
{
    // QDialog's destructor hides the dialog, which takes the focus from a
    // field: its editingFinished must no longer reach this dialog.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->disconnect(this);
    delete ui;
}

void DxSelectDialog::DisplayPosition()
{
    Position.DisplayPosition();
}

void DxSelectDialog::gridConvertPressed()
{
    Position.TakeGrid(DxData.Grid);
}

void DxSelectDialog::CallsignChanged()
{
    CopyField(DxData.Callsign, CallsignBytes, ui->CallsignEdit->text().toUtf8());
}

void DxSelectDialog::GridChanged()
{
    CopyField(DxData.Grid, GridBytes, ui->GridEdit->text().toUtf8());
    gridConvertPressed();
}
