#include "dialogs/favoritesdialog.h"

#include <QFile>
#include <QPalette>
#include <QTableWidgetItem>
#include <cstdio>
#include <cstring>

#include "astro/event_text.h"
#include "astro/locator.h"
#include "astro/sources.h"
#include "dialogs/station_list.h"
#include "dialogs/style_pixmaps.h"
#include "ui_favoritesdialog.h"

namespace {

const QColor AboveHorizonColor(172, 255, 172);
const QColor BelowHorizonColor(190, 190, 190);
const QColor TableWindowColor(197, 197, 197);

}  // namespace

FavoritesDialog::FavoritesDialog(const char* fileName, bool showTable, QWidget* parent)
    : QDialog(parent), MoonCache(&Ephemerides())
{
    std::memset(Stations, 0, sizeof Stations);
    const QByteArray path = QFile::encodeName(AppDataDir() + QString::fromLocal8Bit(fileName ? fileName : ""));
    if (LoadStationList(path.constData()) != 0 || !showTable)
        return;

    ui = new Ui::FavoritesDialog;
    ui->setupUi(this);
    setPalette(QPalette(Qt::white));
    ui->tableWidget->setPalette(QPalette(TableWindowColor));
    ui->tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(ui->tableWidget, SIGNAL(itemClicked(QTableWidgetItem*)), this,
            SLOT(FavoriteSelected(QTableWidgetItem*)));
    TimerEvent();
    // Locations are the longest texts; later refreshes keep whatever width the user drags.
    ui->tableWidget->resizeColumnToContents(0);
    connect(&RefreshTimer, SIGNAL(timeout()), this, SLOT(TimerEvent()));
    // Fixed at opening: a list opened while the time runs fast keeps up with it.
    RefreshTimer.start(TimeOffset > 0 ? FastRefreshMs : SlowRefreshMs);
}

FavoritesDialog::~FavoritesDialog()
{
    if (RefreshTimer.isActive())
        RefreshTimer.stop();
    // The loader alone (the map's favourites, every second) draws nothing.
    if (ui)
        DropStylePixmaps();
    delete ui;
}

int FavoritesDialog::LoadStationList(const char* path)
{
    StationCount = 0;
    std::memset(Stations, 0, sizeof Stations);
    stationlist::Reader reader;
    if (!reader.Open(path))
        return -1;
    while (StationCount < Capacity && reader.Next(stationlist::FieldsOf(Stations[StationCount])))
        ++StationCount;
    reader.Close();
    return 0;
}

QColor FavoritesDialog::RowColor(double elevation)
{
    return elevation > 0 ? AboveHorizonColor : BelowHorizonColor;
}

void FavoritesDialog::TimerEvent()
{
    FillTable(SimulatedUtc(), MoonCache);
}

void FavoritesDialog::FillTable(const struct tm& utc, EphemerisCache* cache)
{
    if (!ui)
        return;
    QTableWidget* table = ui->tableWidget;
    table->setSortingEnabled(false);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (StationCount < 1)
        return;

    for (int i = 0; i < StationCount; ++i) {
        StationRecord& station = Stations[i];
        // Growing only: shrinking to i + 1 on a refresh would delete every
        // later row and throw the view back to the top ten times a second.
        if (table->rowCount() < i + 1)
            table->setRowCount(i + 1);
        table->setVerticalHeaderItem(i, new QTableWidgetItem(QString()));
        if (GridToLatLong(station.Grid, &station.Latitude, &station.Longitude) != 0)
            continue;

        SourceEntry moon {};
        ComputeSource(Moon, CalcPosition | CalcDistance | CalcPhase | CalcRiseSet, &utc, station.Latitude,
                      station.Longitude, HomeData.Frequency, &moon, cache);
        const QColor background = RowColor(moon.Elevation);

        char texts[9][96];
        std::snprintf(texts[0], sizeof texts[0], "%s", station.Location);
        std::snprintf(texts[1], sizeof texts[1], "%s", station.Callsign);
        std::snprintf(texts[2], sizeof texts[2], "%s", station.Grid);
        std::snprintf(texts[3], sizeof texts[3], "%0.2f", moon.Azimuth);
        std::snprintf(texts[4], sizeof texts[4], "%0.2f", moon.Elevation);
        FormatRise(moon, texts[5], sizeof texts[5]);
        FormatSet(moon, texts[6], sizeof texts[6]);
        std::snprintf(texts[7], sizeof texts[7], "%0.1f Hz", moon.Doppler);
        std::snprintf(texts[8], sizeof texts[8], "%0.1f", moon.ParallacticAngle);
        for (int column = 0; column < 9; ++column) {
            auto* item = new QTableWidgetItem(QString::fromUtf8(texts[column]));
            item->setForeground(Qt::black);
            item->setBackground(background);
            table->setItem(i, column, item);
        }
    }
}

void FavoritesDialog::FavoriteSelected(QTableWidgetItem* item)
{
    if (!item)
        return;
    const int row = item->row();
    if (row < 0 || row >= StationCount)
        return;
    const StationRecord& station = Stations[row];
    CopyField(DxData.Callsign, CallsignBytes, station.Callsign);
    CopyField(DxData.Grid, GridBytes, station.Grid);
    DxData.Latitude = station.Latitude;
    DxData.Longitude = station.Longitude;
}
