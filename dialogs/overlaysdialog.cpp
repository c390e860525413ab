#include "dialogs/overlaysdialog.h"

#include "app/records.h"
#include "dialogs/style_pixmaps.h"
#include "ui_overlaysdialog.h"

#include <QPalette>
#include <QRadioButton>

OverlaysDialog::OverlaysDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::OverlaysDialog)
{
    ui->setupUi(this);
    // The form creates the button box before this field, so the box would take the focus.
    ui->SunCheckbox->setFocus();
    // Fusion, the style on Linux, paints a radio button's checked dot in the
    // Text colour, which the form makes white like the button text: on the
    // white indicator checked and unchecked switches then look alike.
    for (QRadioButton* button : findChildren<QRadioButton*>()) {
        QPalette palette = button->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::Text, Qt::black);
        button->setPalette(palette);
    }

    OverlayRecord& o = OverlaySettings;
    ui->SunCheckbox->setChecked(o.Sun);
    ui->MoonCheckbox->setChecked(o.Moon);
    ui->MercuryCheckbox->setChecked(o.Mercury);
    ui->VenusCheckbox->setChecked(o.Venus);
    ui->MarsCheckbox->setChecked(o.Mars);
    ui->SaturnCheckbox->setChecked(o.Saturn);
    ui->JupiterCheckbox->setChecked(o.Jupiter);
    ui->NeptuneCheckbox->setChecked(o.Neptune);
    ui->UranusCheckbox->setChecked(o.Uranus);
    ui->PlutoCheckbox->setChecked(o.Pluto);
    ui->SunShadingCheckbox->setChecked(o.SunShading);
    ui->MoonShadingCheckbox->setChecked(o.MoonShading);
    ui->SkyNoiseCheckbox->setChecked(o.SkyNoise);
    ui->StarsCheckbox->setChecked(o.Stars);
    // An index outside the items leaves the box without a selection.
    ui->StarsMagnitudeComboBox->setCurrentIndex(o.StarsMagnitude);
    ui->ConstellationsCheckbox->setChecked(o.Constellations);
    ui->LatitudeGridlinesCheckbox->setChecked(o.LatitudeGridlines);
    ui->LongitudeGridlinesCheckbox->setChecked(o.LongitudeGridlines);
    ui->MapOffsetComboBox->setCurrentIndex(o.MapOffset);
    ui->StarChartCheckbox->setChecked(o.StarChart);
    ui->FavoriteStationsCheckbox->setChecked(o.FavoriteStations);

    // Connected only now, so the values set above trigger nothing.
    connect(ui->SunCheckbox, SIGNAL(clicked()), this, SLOT(SunOverlayChanged()));
    connect(ui->MoonCheckbox, SIGNAL(clicked()), this, SLOT(MoonOverlayChanged()));
    connect(ui->MercuryCheckbox, SIGNAL(clicked()), this, SLOT(MercuryOverlayChanged()));
    connect(ui->VenusCheckbox, SIGNAL(clicked()), this, SLOT(VenusOverlayChanged()));
    connect(ui->MarsCheckbox, SIGNAL(clicked()), this, SLOT(MarsOverlayChanged()));
    connect(ui->SaturnCheckbox, SIGNAL(clicked()), this, SLOT(SaturnOverlayChanged()));
    connect(ui->JupiterCheckbox, SIGNAL(clicked()), this, SLOT(JupiterOverlayChanged()));
    connect(ui->NeptuneCheckbox, SIGNAL(clicked()), this, SLOT(NeptuneOverlayChanged()));
    connect(ui->UranusCheckbox, SIGNAL(clicked()), this, SLOT(UranusOverlayChanged()));
    connect(ui->PlutoCheckbox, SIGNAL(clicked()), this, SLOT(PlutoOverlayChanged()));
    connect(ui->SunShadingCheckbox, SIGNAL(clicked()), this, SLOT(SunShadingOverlayChanged()));
    connect(ui->MoonShadingCheckbox, SIGNAL(clicked()), this, SLOT(MoonShadingOverlayChanged()));
    connect(ui->SkyNoiseCheckbox, SIGNAL(clicked()), this, SLOT(SkyNoiseOverlayChanged()));
    connect(ui->StarsCheckbox, SIGNAL(clicked()), this, SLOT(StarsOverlayChanged()));
    connect(ui->StarsMagnitudeComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(StarsMagnitudeChanged(int)));
    connect(ui->ConstellationsCheckbox, SIGNAL(clicked()), this, SLOT(ConstellationsOverlayChanged()));
    connect(ui->LatitudeGridlinesCheckbox, SIGNAL(clicked()), this, SLOT(LatitudeGridlinesChanged()));
    connect(ui->LongitudeGridlinesCheckbox, SIGNAL(clicked()), this, SLOT(LongitudeGridlinesChanged()));
    connect(ui->MapOffsetComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(MapOffsetChanged(int)));
    connect(ui->StarChartCheckbox, SIGNAL(clicked()), this, SLOT(StarChartOverlayChanged()));
    connect(ui->FavoriteStationsCheckbox, SIGNAL(clicked()), this, SLOT(FavoritesOverlayChanged()));
}

OverlaysDialog::~OverlaysDialog()
{
    DropStylePixmaps();
    delete ui;
}

void OverlaysDialog::SunOverlayChanged() { OverlaySettings.Sun = ui->SunCheckbox->isChecked(); }
void OverlaysDialog::MoonOverlayChanged() { OverlaySettings.Moon = ui->MoonCheckbox->isChecked(); }
void OverlaysDialog::MercuryOverlayChanged() { OverlaySettings.Mercury = ui->MercuryCheckbox->isChecked(); }
void OverlaysDialog::VenusOverlayChanged() { OverlaySettings.Venus = ui->VenusCheckbox->isChecked(); }
void OverlaysDialog::MarsOverlayChanged() { OverlaySettings.Mars = ui->MarsCheckbox->isChecked(); }
void OverlaysDialog::SaturnOverlayChanged() { OverlaySettings.Saturn = ui->SaturnCheckbox->isChecked(); }
void OverlaysDialog::JupiterOverlayChanged() { OverlaySettings.Jupiter = ui->JupiterCheckbox->isChecked(); }
void OverlaysDialog::NeptuneOverlayChanged() { OverlaySettings.Neptune = ui->NeptuneCheckbox->isChecked(); }
void OverlaysDialog::UranusOverlayChanged() { OverlaySettings.Uranus = ui->UranusCheckbox->isChecked(); }
void OverlaysDialog::PlutoOverlayChanged() { OverlaySettings.Pluto = ui->PlutoCheckbox->isChecked(); }

void OverlaysDialog::SunShadingOverlayChanged()
{
    OverlaySettings.SunShading = ui->SunShadingCheckbox->isChecked();
}

void OverlaysDialog::MoonShadingOverlayChanged()
{
    OverlaySettings.MoonShading = ui->MoonShadingCheckbox->isChecked();
}

void OverlaysDialog::SkyNoiseOverlayChanged()
{
    OverlaySettings.SkyNoise = ui->SkyNoiseCheckbox->isChecked();
}

void OverlaysDialog::StarsOverlayChanged()
{
    OverlaySettings.Stars = ui->StarsCheckbox->isChecked();
}

void OverlaysDialog::ConstellationsOverlayChanged()
{
    OverlaySettings.Constellations = ui->ConstellationsCheckbox->isChecked();
}

void OverlaysDialog::LatitudeGridlinesChanged()
{
    OverlaySettings.LatitudeGridlines = ui->LatitudeGridlinesCheckbox->isChecked();
}

void OverlaysDialog::LongitudeGridlinesChanged()
{
    OverlaySettings.LongitudeGridlines = ui->LongitudeGridlinesCheckbox->isChecked();
}

void OverlaysDialog::StarChartOverlayChanged()
{
    OverlaySettings.StarChart = ui->StarChartCheckbox->isChecked();
}

void OverlaysDialog::FavoritesOverlayChanged()
{
    OverlaySettings.FavoriteStations = ui->FavoriteStationsCheckbox->isChecked();
}

void OverlaysDialog::MapOffsetChanged(int index)
{
    OverlaySettings.MapOffset = index;
}

void OverlaysDialog::StarsMagnitudeChanged(int index)
{
    OverlaySettings.StarsMagnitude = index;
}
