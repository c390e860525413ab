// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A station list as a table with live Moon data per station; constructed with
// showTable false it is only the list loader (the map's favourite stations).

#include <QColor>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <ctime>
#include <vector>

#include "model/records.h"
#include "stations/station_list.h"

class EphemerisCache;
class FavoritesFilterModel;
class FavoritesTableModel;
class QModelIndex;

class Model;

namespace Ui {
class FavoritesDialog;
}

class FavoritesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int Capacity = stationlist::FavoritesCapacity;
    // The table's refresh period when the displayed time runs ahead of the
    // clock at opening (TimeOffset > 0), and otherwise.
    static constexpr int FastRefreshMs = 100;
    static constexpr int SlowRefreshMs = 5000;

    // fileName is a name inside AppDataDir().
    FavoritesDialog(::Model& state, const char* fileName, bool showTable, QWidget* parent = nullptr);
    ~FavoritesDialog() override;

    // Fills Stations and StationCount from the file at path; 0 when read, -1
    // when it cannot be opened. Counts what the file holds past Capacity.
    int LoadStationList(const char* path);

    // What the last loading left out (stations past Capacity, the rest of
    // over-long lines), as the dialog shows it under the table; empty when
    // nothing.
    QString LeftOutText() const;

    // Refreshes the table for the UTC time utc: the rows in view are computed
    // now through cache (null: libnova directly, the reference path), the
    // others when they come into view; every row when the table is sorted by
    // one of the Moon's columns. Does nothing without a form.
    void FillTable(const struct tm& utc, EphemerisCache* cache);

    // Background of a row: green while the Moon is above the horizon
    // (elevation in degrees greater than 0), grey otherwise.
    static QColor RowColor(double elevation);

    // The echo frequency (MHz) of a band list's file name ("Eme432M.txt":
    // 432); 0 for any other list, which is shown at the home frequency.
    static double BandFrequencyMHz(const char* fileName);
    // The frequency the list's Doppler is computed at now, in MHz.
    double ListFrequencyMHz() const;

    // The line shown over the empty table when the list file at folder +
    // fileName cannot be read; empty when it can.
    static QString UnreadableListText(const QString& folder, const QString& fileName);

    int RefreshIntervalMs() const { return RefreshTimer.interval(); }
    bool RefreshActive() const { return RefreshTimer.isActive(); }
    const FavoritesTableModel* TableModel() const { return Model; }

    StationRecord Stations[Capacity];
    std::int32_t StationCount = 0;
    stationlist::ListTally Tally;

    // The Moon's shared positions for the refresh; the program's cache unless
    // a caller (the benchmark) swaps in null for the direct path.
    ::Model& State;
    EphemerisCache* MoonCache = nullptr;

signals:
    // A row clicked made its station the DX station: the panels should show
    // its call, grid and figures together, at once.
    void DxStationChosen();

private slots:
    void FavoriteSelected(const QModelIndex& index);
    void TimerEvent();
    void FilterEdited(const QString& text);

private:
    // Model rows shown in the view's viewport now, top to bottom.
    std::vector<int> RowsInView() const;

    Ui::FavoritesDialog* ui = nullptr;
    QTimer RefreshTimer;
    double BandMHz = 0.0;
    FavoritesTableModel* Model = nullptr;
    FavoritesFilterModel* Filter = nullptr;
};
