// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dxstationdialog.h"

#include "model/model.h"

#include <QFile>
#include <QPalette>
#include <QTableWidgetItem>
#include <cstring>

#include "astro/locator.h"
#include "dialogs/style_pixmaps.h"
#include "model/number_text.h"
#include "stations/station_list.h"
#include "ui_dxstationdialog.h"

namespace {

// Reads the station file into the Model, shows it as a table tinted in groups, and copies the
// picked row into DxData. The constructor loads the list again each time a dialog is made, works
// out each entry's position from its grid and keeps it in the shared record. A pick finds its
// record by row number alone, so table row i must stay DxStations[i], which is why sorting is off.
// The pick reaches the Model at once, without waiting for the dialog to close.
const QColor BandColors[DxStationDialog::BandCount] = {QColor(172, 255, 172), QColor(239, 255, 85),
                                                       QColor(85, 255, 255), QColor(255, 170, 85)};
const QColor DialogColor(197, 197, 197);
constexpr int LocationColumnWidthPx = 200;

QTableWidgetItem* Cell(const char* text, const QColor& background)
{
    // Black is set explicitly because the band tints are light whatever the desktop palette. The
    // table owns the item once setItem has taken it.
    auto* item = new QTableWidgetItem(QString::fromUtf8(text));
    item->setForeground(Qt::black);
    item->setBackground(background);
    return item;
}

}  // namespace

int LoadDxStations(Model& State, const char* path, stationlist::ListTally* tally)
{
    State.DxStationCount = 0;
    const int count = stationlist::ReadStations(path, State.DxStations, DxStationCapacity, tally);
    // The count is still 0 here, so after a failed open the constructor's loop adds no rows.
    if (count < 0)
        return -1;
    State.DxStationCount = count;
    return 0;
}

QColor DxStationDialog::BandColor(int band)
{
    // In C++ the remainder keeps the sign of the dividend, hence the second step: -1 gives -1,
    // then 3, and stays 3, while 5 gives 1, then 5, then 1.
    return BandColors[((band % BandCount) + BandCount) % BandCount];
}

DxStationDialog::DxStationDialog(Model& state, QWidget* parent)
    : QDialog(parent),
      State(state),
      ui(new Ui::DxStationDialog)
{
    const QByteArray path = QFile::encodeName(AppDataDir() + QStringLiteral("DxStations.txt"));
    stationlist::ListTally tally;
    LoadDxStations(State, path.constData(), &tally);

    ui->setupUi(this);
    ui->ListLimitsLabel->setText(
        QString::fromStdString(stationlist::LeftOutText(tally, DxStationCapacity, "shown", "the list holds")));
    ui->ListLimitsLabel->setVisible(!ui->ListLimitsLabel->text().isEmpty());
    // The form creates the button box before this field, so the box would take the focus.
    ui->tableWidget->setFocus();
    setPalette(QPalette(DialogColor, DialogColor));

    QTableWidget* table = ui->tableWidget;
    table->setSortingEnabled(false);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setColumnWidth(0, LocationColumnWidthPx);

    int band = 0;
    for (int i = 0; i < State.DxStationCount; ++i) {
        StationRecord& entry = State.DxStations[i];
        table->setRowCount(i + 1);
        table->setVerticalHeaderItem(i, new QTableWidgetItem(QString()));
        // A separator moves the band on before its own row is coloured, so it shares the tint of
        // the entries below it.
        if (entry.Callsign[0] == '\0')
            band = (band + 1) % BandCount;
        const QColor background = BandColor(band);
        table->setItem(i, 0, Cell(entry.Location, background));
        table->setItem(i, 1, Cell(entry.Callsign, background));
        table->setItem(i, 2, Cell(entry.Grid, background));
        char latitude[32] = "";
        char longitude[32] = "";
        // The position is written into the shared record, where DxStationSelected reads it later.
        // When the grid cannot be converted, both texts stay empty and the cells are blank.
        if (GridToLatLong(entry.Grid, &entry.Latitude, &entry.Longitude) == 0) {
            FormatNumber(latitude, sizeof latitude, "%5.2f", entry.Latitude);
            FormatNumber(longitude, sizeof longitude, "%5.2f", entry.Longitude);
        }
        table->setItem(i, 3, Cell(latitude, background));
        table->setItem(i, 4, Cell(longitude, background));
    }

    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(table, &QTableWidget::itemClicked, this, &DxStationDialog::DxStationSelected);
    // Return on a row picks it as a click does, then goes on to press OK.
    connect(table, &QTableWidget::itemActivated, this, &DxStationDialog::DxStationSelected);
}

DxStationDialog::~DxStationDialog()
{
    DropStylePixmaps();
    delete ui;
}

void DxStationDialog::DxStationSelected(QTableWidgetItem* item)
{
    if (!item)
        return;
    const int row = item->row();
    // The row indexes DxStations directly, so it must lie within the loaded count.
    if (row < 0 || row >= State.DxStationCount)
        return;
    const StationRecord& entry = State.DxStations[row];
    CopyField(State.DxData.Callsign, CallsignBytes, entry.Callsign);
    CopyField(State.DxData.Grid, GridBytes, entry.Grid);
    State.DxData.Latitude = entry.Latitude;
    State.DxData.Longitude = entry.Longitude;
}
