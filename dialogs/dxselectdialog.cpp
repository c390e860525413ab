// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dxselectdialog.h"

#include "model/model.h"

#include <QLineEdit>

#include <cstring>

#include <QPushButton>

#include "astro/locator.h"
#include "dialogs/number_input.h"
#include "ui_dxselectdialog.h"

namespace {

// The grid as DxData would hold it (cut to its field), and whether it may be
// stored: an empty grid clears the DX station, any other must give a place.
bool GridAcceptable(const QString& text, char (&field)[GridBytes])
{
    CopyField(field, GridBytes, text.toUtf8());
    return field[0] == '\0' || LocatorGivesPosition(field);
}

}  // namespace

DxSelectDialog::DxSelectDialog(Model& state, QWidget* parent)
    : QDialog(parent),
      State(state),
      ui(new Ui::DxSelectDialog)
{
    ui->setupUi(this);
    Position =
        PositionBlock(LatitudeWidgetsOf(ui), LongitudeWidgetsOf(ui), &State.DxData.Latitude, &State.DxData.Longitude);

    ui->CallsignEdit->setText(StationText(State.DxData.Callsign, CallsignBytes));
    ui->GridEdit->setText(StationText(State.DxData.Grid, GridBytes));
    // Typing starts a new station's call rather than adding to the last one.
    ui->CallsignEdit->setFocus();
    ui->CallsignEdit->selectAll();

    DisplayPosition();

    // Connected only now, so filling the widgets above changed nothing.
    Position.Connect(this);
    connect(ui->CallsignEdit, &QLineEdit::editingFinished, this, &DxSelectDialog::CallsignChanged);
    connect(ui->GridEdit, &QLineEdit::editingFinished, this, &DxSelectDialog::GridChanged);
    connect(ui->GridEdit, &QLineEdit::textEdited, this, &DxSelectDialog::GridEdited);
    connect(ui->gridConvertButton, &QAbstractButton::clicked, this, &DxSelectDialog::gridConvertPressed);
}

DxSelectDialog::~DxSelectDialog()
{
    // QDialog's destructor hides the dialog, which takes the focus from a
    // field: its editingFinished must no longer reach this dialog.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->disconnect(this);
    delete ui;
}

void DxSelectDialog::accept()
{
    // An OK button that takes no focus leaves the edit unfinished.
    if (ui->CallsignEdit->hasFocus())
        CallsignChanged();
    if (ui->GridEdit->hasFocus())
        GridChanged();
    if (!ui->GridEdit->property("refused").toBool())
        QDialog::accept();
}

void DxSelectDialog::DisplayPosition()
{
    Position.DisplayPosition();
}

void DxSelectDialog::gridConvertPressed()
{
    Position.TakeGrid(State.DxData.Grid);
}

void DxSelectDialog::CallsignChanged()
{
    CopyField(State.DxData.Callsign, CallsignBytes, ui->CallsignEdit->text().toUtf8());
}

void DxSelectDialog::GridChanged()
{
    char grid[GridBytes];
    const bool taken = GridAcceptable(ui->GridEdit->text(), grid);
    MarkGrid(!taken);
    if (taken) {
        std::memcpy(State.DxData.Grid, grid, sizeof grid);
        gridConvertPressed();
    } else {
        DisplayPosition();
    }
}

void DxSelectDialog::GridEdited(const QString& text)
{
    char grid[GridBytes];
    if (ui->GridEdit->property("refused").toBool() && GridAcceptable(text, grid))
        MarkGrid(false);
}

void DxSelectDialog::MarkGrid(bool refused)
{
    const QString kept = StationText(State.DxData.Grid, GridBytes);
    const QString why =
        QStringLiteral("\"%1\" gives no position. A grid is two letters A-R, two digits and, if wanted, two "
                       "letters a-x (FN20, FN20pg); %2 is kept.")
            .arg(ui->GridEdit->text().trimmed(), kept.isEmpty() ? QStringLiteral("no grid") : kept);
    ShowRefused(ui->GridEdit, refused, why);
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(!refused);
}
