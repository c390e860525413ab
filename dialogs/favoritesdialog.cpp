// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/favoritesdialog.h"

#include "model/model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPalette>
#include <cstring>

#include "astro/locator.h"
#include "dialogs/favorites_filter_model.h"
#include "dialogs/favorites_table_model.h"
#include "dialogs/style_pixmaps.h"
#include "model/band_lists.h"
#include "stations/station_list.h"
#include "ui_favoritesdialog.h"

namespace {

const QColor TableWindowColor(197, 197, 197);

}  // namespace

FavoritesDialog::FavoritesDialog(::Model& state, const char* fileName, bool showTable, QWidget* parent)
    : QDialog(parent),
      State(state),
      MoonCache(&State.Ephemerides())
{
    std::memset(Stations, 0, sizeof Stations);
    const QString name = QString::fromLocal8Bit(fileName ? fileName : "");
    const QByteArray path = QFile::encodeName(AppDataDir() + name);
    const int loaded = LoadStationList(path.constData());
    if (!showTable)
        return;

    BandMHz = BandFrequencyMHz(fileName);
    ui = new Ui::FavoritesDialog;
    ui->setupUi(this);
    setPalette(QPalette(Qt::white));
    QTableView* table = ui->tableWidget;
    // The form creates the button box before the table, so the box would take the focus.
    table->setFocus();
    table->setPalette(QPalette(TableWindowColor));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);

    Model = new FavoritesTableModel(MoonCache, this);
    Model->SetStations(Stations, StationCount);
    Filter = new FavoritesFilterModel(this);
    Filter->setSourceModel(Model);
    table->setModel(Filter);
    // File order until a header is clicked; a third click returns to it.
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->horizontalHeader()->setSortIndicatorClearable(true);
    table->setSortingEnabled(true);

    const QString problem = loaded == 0 ? QString() : UnreadableListText(AppDataDir(), name);
    ui->MissingFileLabel->setText(problem);
    ui->MissingFileLabel->setVisible(!problem.isEmpty());
    ui->ListLimitsLabel->setText(LeftOutText());
    ui->ListLimitsLabel->setVisible(!ui->ListLimitsLabel->text().isEmpty());

    connect(table, &QAbstractItemView::clicked, this, &FavoritesDialog::FavoriteSelected);
    // Return on a row picks it as a click does, then goes on to press OK.
    connect(table, &QAbstractItemView::activated, this, &FavoritesDialog::FavoriteSelected);
    connect(ui->FilterEdit, &QLineEdit::textChanged, this, &FavoritesDialog::FilterEdited);
    TimerEvent();
    // Locations are the longest texts; later refreshes keep whatever width the user drags.
    table->resizeColumnToContents(0);
    if (loaded != 0)
        return;
    connect(&RefreshTimer, &QTimer::timeout, this, &FavoritesDialog::TimerEvent);
    // Fixed at opening: a list opened while the time runs fast keeps up with it.
    RefreshTimer.start(State.TimeOffset > 0 ? FastRefreshMs : SlowRefreshMs);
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
    Tally = stationlist::ListTally();
    std::memset(Stations, 0, sizeof Stations);
    const int count = stationlist::ReadStations(path, Stations, Capacity, &Tally);
    if (count < 0)
        return -1;
    StationCount = count;
    return 0;
}

QString FavoritesDialog::LeftOutText() const
{
    return QString::fromStdString(stationlist::LeftOutText(Tally, Capacity, "shown", "the list holds"));
}

QColor FavoritesDialog::RowColor(double elevation)
{
    return FavoriteRowColor(elevation);
}

double FavoritesDialog::BandFrequencyMHz(const char* fileName)
{
    const BandList* band = FindBandList(fileName);
    return band ? band->FrequencyMHz : 0.0;
}

double FavoritesDialog::ListFrequencyMHz() const
{
    return BandMHz > 0 ? BandMHz : State.HomeData.Frequency;
}

QString FavoritesDialog::UnreadableListText(const QString& folder, const QString& fileName)
{
    const QFileInfo file(folder + fileName);
    const QString where = QDir::toNativeSeparators(folder);
    if (!file.exists())
        return tr("The list file %1 was not found in the folder %2").arg(fileName, where);
    if (!file.isFile() || !file.isReadable())
        return tr("The list file %1 in the folder %2 cannot be read").arg(fileName, where);
    return QString();
}

void FavoritesDialog::TimerEvent()
{
    const struct tm utc = State.SimulatedUtc();
    // The displayed time moves in whole seconds: the fast refresh looks ten
    // times a second for a new one, and a second already shown costs nothing.
    if (Model && Model->IsMoment(utc, ListFrequencyMHz()))
        return;
    FillTable(utc, MoonCache);
}

std::vector<int> FavoritesDialog::RowsInView() const
{
    std::vector<int> rows;
    const QTableView* table = ui->tableWidget;
    const int shown = Filter->rowCount();
    const int top = table->rowAt(0);
    if (top < 0)
        return rows;
    int bottom = table->rowAt(table->viewport()->height() - 1);
    if (bottom < 0)
        bottom = shown - 1;
    for (int r = top; r <= bottom; ++r)
        rows.push_back(Filter->mapToSource(Filter->index(r, 0)).row());
    return rows;
}

void FavoritesDialog::FillTable(const struct tm& utc, EphemerisCache* cache)
{
    if (!ui)
        return;
    QTableView* table = ui->tableWidget;
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (StationCount < 1)
        return;

    Model->SetMoment(utc, ListFrequencyMHz());
    const int sortColumn = Filter->sortColumn();
    if (sortColumn < FavoritesTableModel::AzimuthColumn) {
        Model->UpdateRows(RowsInView(), cache);
        return;
    }
    // Sorted by the Moon's figures: the order depends on every row.
    std::vector<int> all(static_cast<size_t>(StationCount));
    for (int i = 0; i < StationCount; ++i)
        all[static_cast<size_t>(i)] = i;
    Model->UpdateRows(all, cache);
    Filter->sort(sortColumn, Filter->sortOrder());
}

void FavoritesDialog::FilterEdited(const QString& text)
{
    Filter->SetFilterText(text);
}

void FavoritesDialog::FavoriteSelected(const QModelIndex& index)
{
    if (!index.isValid() || !Filter)
        return;
    const int row = Filter->mapToSource(index).row();
    if (row < 0 || row >= StationCount || !Model->HasCells(row))
        return;
    const StationRecord& station = Stations[row];
    CopyField(State.DxData.Callsign, CallsignBytes, station.Callsign);
    CopyField(State.DxData.Grid, GridBytes, station.Grid);
    State.DxData.Latitude = station.Latitude;
    State.DxData.Longitude = station.Longitude;
    // The panels must never show the new call sign with the old station's
    // figures: take the grid's point and have the main loop's next step
    // rewrite call, grid and figures together, as OK would.
    if (State.DxData.Grid[0] != '\0')
        GridToLatLong(State.DxData.Grid, &State.DxData.Latitude, &State.DxData.Longitude);
    State.DxValid = State.DxData.Grid[0] != '\0';
    emit DxStationChosen();
}
