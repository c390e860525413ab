#include "dialogs/dxselectdialog.h"

#include <cstring>

#include "app/records.h"
#include "astro/locator.h"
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
    connect(ui->CallsignEdit, SIGNAL(editingFinished()), this, SLOT(CallsignChanged()));
    connect(ui->GridEdit, SIGNAL(editingFinished()), this, SLOT(GridChanged()));
    connect(ui->gridConvertButton, SIGNAL(pressed()), this, SLOT(gridConvertPressed()));
    connect(ui->LatitudeDegEdit, SIGNAL(pressed()), this, SLOT(LatitudeDegEditPressed()));
    connect(ui->LatitudeMinEdit, SIGNAL(pressed()), this, SLOT(LatitudeMinEditPressed()));
    connect(ui->LatitudeSecEdit, SIGNAL(pressed()), this, SLOT(LatitudeSecEditPressed()));
    connect(ui->LatitudeNS, SIGNAL(currentIndexChanged(int)), this, SLOT(LatitudeNSChanged(int)));
    connect(ui->LongitudeDegEdit, SIGNAL(pressed()), this, SLOT(LongitudeDegEditPressed()));
    connect(ui->LongitudeMinEdit, SIGNAL(pressed()), this, SLOT(LongitudeMinEditPressed()));
    connect(ui->LongitudeSecEdit, SIGNAL(pressed()), this, SLOT(LongitudeSecEditPressed()));
    connect(ui->LongitudeEW, SIGNAL(currentIndexChanged(int)), this, SLOT(LongitudeEWChanged(int)));
}

DxSelectDialog::~DxSelectDialog()
{
    delete ui;
}

void DxSelectDialog::DisplayPosition()
{
    Position.DisplayPosition();
}

void DxSelectDialog::gridConvertPressed()
{
    double latitude = 0, longitude = 0;
    if (GridToLatLong(DxData.Grid, &latitude, &longitude) == 0) {
        DxData.Latitude = latitude;
        DxData.Longitude = longitude;
    }
    DisplayPosition();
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

void DxSelectDialog::UpdateLatitude()
{
    Position.UpdateLatitude();
}

void DxSelectDialog::LatitudeDegEditPressed()
{
    PositionBlock::ButtonPressStep(ui->LatitudeDegEdit);
    UpdateLatitude();
}

void DxSelectDialog::LatitudeMinEditPressed()
{
    PositionBlock::ButtonPressStep(ui->LatitudeMinEdit);
    UpdateLatitude();
}

void DxSelectDialog::LatitudeSecEditPressed()
{
    PositionBlock::ButtonPressStep(ui->LatitudeSecEdit);
    UpdateLatitude();
}

void DxSelectDialog::LatitudeNSChanged(int)
{
    UpdateLatitude();
}

void DxSelectDialog::UpdateLongitude()
{
    Position.UpdateLongitude();
}

void DxSelectDialog::LongitudeDegEditPressed()
{
    PositionBlock::ButtonPressStep(ui->LongitudeDegEdit);
    UpdateLongitude();
}

void DxSelectDialog::LongitudeMinEditPressed()
{
    PositionBlock::ButtonPressStep(ui->LongitudeMinEdit);
    UpdateLongitude();
}

void DxSelectDialog::LongitudeSecEditPressed()
{
    PositionBlock::ButtonPressStep(ui->LongitudeSecEdit);
    UpdateLongitude();
}

void DxSelectDialog::LongitudeEWChanged(int)
{
    UpdateLongitude();
}
