// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/homestationdialog.h"

#include "model/model.h"

#include <cmath>
#include <cstring>

#include <QLineEdit>
#include <QPushButton>

#include "astro/locator.h"
#include "dialogs/frequency_field.h"
#include "ui_homestationdialog.h"

namespace {

// A press on a value button re-derives its coordinate from the shown
// seconds, which moves it by up to half a unit of their fifth decimal; that
// is not a change of place.
constexpr double SamePlaceDeg = 1e-6;

// The length stops at GridBytes, so a grid that fills its field without a closing zero is not read
// past the end.
QByteArray GridBytesOf(const char* grid)
{
    return QByteArray(grid, static_cast<int>(strnlen(grid, GridBytes)));
}

}  // namespace

HomeStationDialog::HomeStationDialog(Model& state, QWidget* parent)
    : QDialog(parent),
      State(state),
      ui(new Ui::HomeStationDialog)
{
    ui->setupUi(this);
    // The block gets pointers to HomeData's own coordinates, not copies, so the model must outlive
    // this dialog.
    Position = PositionBlock(LatitudeWidgetsOf(ui), LongitudeWidgetsOf(ui), &State.HomeData.Latitude,
                             &State.HomeData.Longitude);

    ui->CallsignEdit->setText(StationText(State.HomeData.Callsign, CallsignBytes));
    ui->LocationEdit->setText(StationText(State.HomeData.Location, LocationBytes));
    ui->GridEdit->setText(StationText(State.HomeData.Grid, GridBytes));
    ui->FrequencyEdit->setText(FrequencyFieldText(State.HomeData.Frequency));
    // Taken from the record rather than the edit, so TypedGridNeedsPosition later compares stored
    // bytes with stored bytes.
    OpenedGrid = GridBytesOf(State.HomeData.Grid);

    DisplayPosition();

    // Connected only now, so filling the widgets above changed nothing.
    Position.Connect(this);
    connect(ui->CallsignEdit, &QLineEdit::editingFinished, this, &HomeStationDialog::CallsignChanged);
    connect(ui->LocationEdit, &QLineEdit::editingFinished, this, &HomeStationDialog::LocationChanged);
    connect(ui->GridEdit, &QLineEdit::editingFinished, this, &HomeStationDialog::GridChanged);
    connect(ui->FrequencyEdit, &QLineEdit::editingFinished, this, &HomeStationDialog::FrequencyChanged);
    connect(ui->gridConvertButton, &QAbstractButton::clicked, this, &HomeStationDialog::gridConvertPressed);
    connect(ui->FrequencyEdit, &QLineEdit::textEdited, this, &HomeStationDialog::FrequencyEdited);
}

HomeStationDialog::~HomeStationDialog()
{
    // QDialog's destructor hides the dialog, which takes the focus from a
    // field: its editingFinished must no longer reach this dialog.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->disconnect(this);
    delete ui;
}

void HomeStationDialog::accept()
{
    // An OK button that takes no focus leaves the field being edited unfinished.
    QWidget* focus = focusWidget();
    // Running GridChanged a second time on a finished field is harmless: the stored grid no longer
    // differs, so the remembered position stays.
    if (focus == ui->CallsignEdit)
        CallsignChanged();
    else if (focus == ui->LocationEdit)
        LocationChanged();
    else if (focus == ui->GridEdit)
        GridChanged();
    else if (focus == ui->FrequencyEdit)
        FrequencyChanged();
    // Comes after FrequencyChanged, which may have just set the mark, and before the grid
    // conversion, so an OK that is turned down does not move the position.
    if (FrequencyRefused(ui->FrequencyEdit))
        return;
    if (TypedGridNeedsPosition())
        gridConvertPressed();
    QDialog::accept();
}

bool HomeStationDialog::TypedGridNeedsPosition() const
{
    // Case is ignored: a grid opened as JO62qm and retyped as JO62QM is the same place and keeps
    // its finer coordinates.
    if (!GridTyped || GridBytesOf(State.HomeData.Grid).compare(OpenedGrid, Qt::CaseInsensitive) == 0)
        return false;
    double latitude = 0, longitude = 0;
    // The converted values are dropped; the call only tests that the grid converts, and
    // gridConvertPressed does the real conversion.
    if (GridToLatLong(State.HomeData.Grid, &latitude, &longitude) != 0)
        return false;
    // Half a unit of the seconds' fifth decimal is 0.000005 / 3600, about 1.4e-9 degrees, far
    // inside the tolerance. A move of 0.00001 degrees on either axis exceeds it and keeps the
    // user's position.
    return std::fabs(State.HomeData.Latitude - LatitudeAtGrid) <= SamePlaceDeg
        && std::fabs(State.HomeData.Longitude - LongitudeAtGrid) <= SamePlaceDeg;
}

void HomeStationDialog::DisplayPosition()
{
    Position.DisplayPosition();
}

void HomeStationDialog::gridConvertPressed()
{
    // Works from the stored grid, not the edit's text, so accept must run GridChanged first.
    Position.TakeGrid(State.HomeData.Grid);
}

void HomeStationDialog::CallsignChanged()
{
    CopyField(State.HomeData.Callsign, CallsignBytes, ui->CallsignEdit->text().toUtf8());
}

void HomeStationDialog::LocationChanged()
{
    CopyField(State.HomeData.Location, LocationBytes, ui->LocationEdit->text().toUtf8());
}

void HomeStationDialog::GridChanged()
{
    const QByteArray before = GridBytesOf(State.HomeData.Grid);
    CopyField(State.HomeData.Grid, GridBytes, ui->GridEdit->text().toUtf8());
    // The position is remembered only when the stored grid really changes. Otherwise leaving the
    // grid field again after setting the position by hand would remember that new position as the
    // grid's, and OK would overwrite it.
    if (GridBytesOf(State.HomeData.Grid) != before) {
        GridTyped = true;
        LatitudeAtGrid = State.HomeData.Latitude;
        LongitudeAtGrid = State.HomeData.Longitude;
    }
}

void HomeStationDialog::FrequencyChanged()
{
    TakeFrequency(ui->FrequencyEdit, ui->buttonBox->button(QDialogButtonBox::Ok), State.HomeData);
}

void HomeStationDialog::FrequencyEdited(const QString&)
{
    // Typing can only lift a refusal; storing the frequency or refusing it waits for
    // FrequencyChanged.
    ClearRefusalOnceValid(ui->FrequencyEdit, ui->buttonBox->button(QDialogButtonBox::Ok));
}
