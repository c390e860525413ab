#include "dialogs/homestationdialog.h"

#include <cstdio>
#include <cstring>

#include "app/records.h"
#include "astro/locator.h"
#include "ui_homestationdialog.h"

HomeStationDialog::HomeStationDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::HomeStationDialog)
{
    ui->setupUi(this);
    Position = PositionBlock(LatitudeWidgetsOf(ui), LongitudeWidgetsOf(ui), &HomeData.Latitude, &HomeData.Longitude);

    ui->CallsignEdit->setText(StationText(HomeData.Callsign, CallsignBytes));
    ui->LocationEdit->setText(StationText(HomeData.Location, LocationBytes));
    ui->GridEdit->setText(StationText(HomeData.Grid, GridBytes));
    // Wide enough for any double in "%7.2f".
    char frequency[400];
    std::snprintf(frequency, sizeof frequency, "%7.2f", HomeData.Frequency);
    ui->FrequencyEdit->setText(QString::fromLatin1(frequency));

    DisplayPosition();

    // Connected only now, so filling the widgets above changed nothing.
    connect(ui->CallsignEdit, SIGNAL(editingFinished()), this, SLOT(CallsignChanged()));
    connect(ui->LocationEdit, SIGNAL(editingFinished()), this, SLOT(LocationChanged()));
    connect(ui->GridEdit, SIGNAL(editingFinished()), this, SLOT(GridChanged()));
    connect(ui->FrequencyEdit, SIGNAL(editingFinished()), this, SLOT(FrequencyChanged()));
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

HomeStationDialog::~HomeStationDialog()
{
    delete ui;
}

void HomeStationDialog::DisplayPosition()
{
    Position.DisplayPosition();
}

void HomeStationDialog::gridConvertPressed()
{
    double latitude = 0, longitude = 0;
    if (GridToLatLong(HomeData.Grid, &latitude, &longitude) == 0) {
        HomeData.Latitude = latitude;
        HomeData.Longitude = longitude;
    }
    DisplayPosition();
}

void HomeStationDialog::CallsignChanged()
{
    CopyField(HomeData.Callsign, CallsignBytes, ui->CallsignEdit->text().toUtf8());
}

void HomeStationDialog::LocationChanged()
{
    CopyField(HomeData.Location, LocationBytes, ui->LocationEdit->text().toUtf8());
}

void HomeStationDialog::GridChanged()
{
    CopyField(HomeData.Grid, GridBytes, ui->GridEdit->text().toUtf8());
}

void HomeStationDialog::FrequencyChanged()
{
    HomeData.Frequency = ui->FrequencyEdit->text().toDouble();
}

void HomeStationDialog::UpdateLatitude()
{
    Position.UpdateLatitude();
}

void HomeStationDialog::LatitudeDegEditPressed()
{
    PositionBlock::ButtonPressStep(ui->LatitudeDegEdit);
    UpdateLatitude();
}

void HomeStationDialog::LatitudeMinEditPressed()
{
    PositionBlock::ButtonPressStep(ui->LatitudeMinEdit);
    UpdateLatitude();
}

void HomeStationDialog::LatitudeSecEditPressed()
{
    PositionBlock::ButtonPressStep(ui->LatitudeSecEdit);
    UpdateLatitude();
}

void HomeStationDialog::LatitudeNSChanged(int)
{
    UpdateLatitude();
}

void HomeStationDialog::UpdateLongitude()
{
    Position.UpdateLongitude();
}

void HomeStationDialog::LongitudeDegEditPressed()
{
    PositionBlock::ButtonPressStep(ui->LongitudeDegEdit);
    UpdateLongitude();
}

void HomeStationDialog::LongitudeMinEditPressed()
{
    PositionBlock::ButtonPressStep(ui->LongitudeMinEdit);
    UpdateLongitude();
}

void HomeStationDialog::LongitudeSecEditPressed()
{
    PositionBlock::ButtonPressStep(ui->LongitudeSecEdit);
    UpdateLongitude();
}

void HomeStationDialog::LongitudeEWChanged(int)
{
    UpdateLongitude();
}
