// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A station list as a table model: the nine columns of the list dialog, with
// the Moon's figures at each station for one moment. A refresh only marks
// the figures stale; a row is computed when it is asked for (it is visible,
// or it is scrolled into view, or a sort needs it), so a 500-station list
// costs what its two dozen visible rows cost.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <ctime>
#include <vector>

#include "model/records.h"

class EphemerisCache;

// The live part of one row: the texts of the Moon's columns (azimuth to
// spatial offset), the numbers they sort by and the row's background.
struct FavoriteFigures {
    static constexpr int Count = 6;
    QString Texts[Count];
    // Degrees, Julian days (UT) for the rise and set, Hz; NaN where the cell
    // shows no figure (no rise or set found, the Moon down for the Doppler).
    double SortKeys[Count];
    QColor Background;
};

// Background of a row: green while the Moon is above the horizon (elevation
// in degrees greater than 0), grey otherwise (exactly 0 included).
QColor FavoriteRowColor(double elevation);

// The Moon at a station whose Latitude and Longitude (degrees) are set, at
// the UTC time utc, for the echo at frequencyMHz; through cache (null: libnova
// directly, with the same results). The Doppler cell is empty while the Moon
// is below the horizon, where the computation gives no echo.
//
// The rise and set are those found from the start of utc's minute, as the
// main window's panels find theirs once a minute: the cells show whole
// minutes, and the search is the whole cost of a row at a new instant (three
// days of the lunar theory). sameMinute, when given, holds figures of the
// same minute whose rise and set are taken instead of searching again.
FavoriteFigures ComputeFavoriteFigures(const StationRecord& station, const struct tm& utc, double frequencyMHz,
                                       EphemerisCache* cache, const FavoriteFigures* sameMinute = nullptr);

// A number that differs for every UTC minute.
long long MinuteKey(const struct tm& utc);

class FavoritesTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        LocationColumn,
        CallsignColumn,
        GridColumn,
        AzimuthColumn,
        ElevationColumn,
        RiseColumn,
        SetColumn,
        DopplerColumn,
        SpatialColumn,
        ColumnCount
    };
    // A double for the sort (the text for the first three columns).
    static constexpr int SortKeyRole = Qt::UserRole;
    // The station's own text in the first three columns, also for a row
    // without cells, for the filter.
    static constexpr int StationTextRole = Qt::UserRole + 1;

    // lazyCache serves the rows computed on demand; it must outlive the model.
    explicit FavoritesTableModel(EphemerisCache* lazyCache, QObject* parent = nullptr);

    // The list shown: count records at stations (kept by the caller). Each
    // grid is converted here, writing the record's Latitude and Longitude; a
    // row whose grid does not convert has no cells.
    void SetStations(StationRecord* stations, int count);

    // The moment and frequency (MHz) of the figures from now on; every row's
    // figures become stale.
    void SetMoment(const struct tm& utc, double frequencyMHz);

    // Computes the stale ones of rows (model rows) through cache and announces
    // them with dataChanged.
    void UpdateRows(const std::vector<int>& rows, EphemerisCache* cache);

    // True when the figures are those of utc and frequencyMHz already.
    bool IsMoment(const struct tm& utc, double frequencyMHz) const;

    bool HasCells(int row) const;
    // How many rows have been computed since the model was made (for the tests
    // and the benchmark, which check that a refresh stays with what is seen).
    long long ComputedRowCount() const { return Computations; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row {
        bool HasCells = false;
        QString StationTexts[3];
        FavoriteFigures Figures;
        unsigned Moment = 0;  // the moment Figures belong to; 0 for none
        long long RiseSetMinute = -1;  // MinuteKey of their rise and set
    };

    const FavoriteFigures& Current(int row, EphemerisCache* cache) const;

    StationRecord* Stations = nullptr;
    mutable std::vector<Row> Rows;
    unsigned Moment = 1;
    bool HaveMoment = false;
    struct tm Utc { };
    double FrequencyMHz = 0.0;
    EphemerisCache* LazyCache;
    mutable long long Computations = 0;
};
