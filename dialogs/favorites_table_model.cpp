// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/favorites_table_model.h"

#include <QBrush>
#include <cmath>
#include <cstdio>
#include <limits>

#include "astro/event_text.h"
#include "astro/locator.h"
#include "astro/sources.h"
#include "astro/visibility.h"
#include "model/number_text.h"

namespace {

// Serves the favourites list as a Qt table of station texts and Moon figures, computing the
// figures per row only when they are needed. SetStations ties the rows to the caller's records,
// and SetMoment then makes every row stale by changing a counter. A row is brought up to date by
// UpdateRows or, failing that, by the first data() call that asks for its figures, and both go
// through Current. Within one minute a row keeps its rise and set times, so a refresh each second
// repeats only the position work.
const QColor AboveHorizonColor(172, 255, 172);
const QColor BelowHorizonColor(190, 190, 190);
// FavoritesFilterModel::lessThan treats NaN as an empty cell and keeps it last in either order; a
// key of 0 would instead sort among the real figures.
constexpr double NoFigure = std::numeric_limits<double>::quiet_NaN();

// A rise or set the search never found stays at Julian day 0.
double EventKey(double julianDay)
{
    return julianDay != 0.0 && std::isfinite(julianDay) ? julianDay : NoFigure;
}

}  // namespace

QColor FavoriteRowColor(double elevation)
{
    return Seen(elevation) ? AboveHorizonColor : BelowHorizonColor;
}

// Packs the date and time into one number, for telling minutes apart and not for measuring time
// between them. Days run from 1 to 31, so a factor of 31 causes no clash: 31 January contributes 0
// * 31 + 31 = 31 and 1 February 1 * 31 + 1 = 32.
long long MinuteKey(const struct tm& utc)
{
    return ((((static_cast<long long>(utc.tm_year) * 12 + utc.tm_mon) * 31 + utc.tm_mday) * 24 + utc.tm_hour) * 60)
        + utc.tm_min;
}

// Texts and SortKeys are filled in column order counted from Azimuth: 0 azimuth, 1 elevation, 2
// rise, 3 set, 4 Doppler, 5 spatial offset. When given, sameMinute must hold the same station's
// figures from the same minute, as its rise and set are copied unchecked.
FavoriteFigures ComputeFavoriteFigures(const StationRecord& station, const struct tm& utc, double frequencyMHz,
                                       EphemerisCache* cache, const FavoriteFigures* sameMinute)
{
    SourceEntry moon{};
    ComputeSource(SourceId::Moon, CalcPosition | CalcDistance, &utc, station.Latitude, station.Longitude, frequencyMHz,
                  &moon, cache);

    FavoriteFigures f;
    f.Background = FavoriteRowColor(moon.Elevation);
    f.Texts[0] = NumberText("%0.2f", moon.Azimuth);
    f.SortKeys[0] = moon.Azimuth;
    f.Texts[1] = NumberText("%0.2f", moon.Elevation);
    f.SortKeys[1] = moon.Elevation;
    if (moon.AboveHorizon) {
        f.Texts[4] = NumberText("%0.1f Hz", moon.Doppler);
        f.SortKeys[4] = moon.Doppler;
    } else {
        // With the Moon down the Doppler text stays empty, and the key marks the cell as having no
        // figure.
        f.SortKeys[4] = NoFigure;
    }
    f.Texts[5] = NumberText("%0.1f", moon.ParallacticAngle);
    f.SortKeys[5] = moon.ParallacticAngle;

    if (sameMinute) {
        for (int i : {2, 3}) {
            f.Texts[i] = sameMinute->Texts[i];
            f.SortKeys[i] = sameMinute->SortKeys[i];
        }
        return f;
    }
    struct tm minute = utc;
    // The seconds are dropped so that rise and set do not depend on which second of the minute a
    // row was first computed in; the result is reused for the rest of that minute.
    minute.tm_sec = 0;
    SourceEntry events{};
    ComputeSource(SourceId::Moon, CalcPosition | CalcRiseSet, &minute, station.Latitude, station.Longitude,
                  frequencyMHz, &events, cache);
    char text[64];
    FormatRise(events, text, sizeof text);
    f.Texts[2] = QString::fromLatin1(text);
    f.SortKeys[2] = EventKey(events.Rst.rise);
    FormatSet(events, text, sizeof text);
    f.Texts[3] = QString::fromLatin1(text);
    f.SortKeys[3] = EventKey(events.Rst.set);
    return f;
}

FavoritesTableModel::FavoritesTableModel(EphemerisCache* lazyCache, QObject* parent)
    : QAbstractTableModel(parent),
      LazyCache(lazyCache)
{ }

// The records are not copied: the array must outlive its use here, because Current reads it again
// for each computation. The positions found from the grids are written back into it. Each row
// starts afresh, so no figures carry over from an earlier list, and a negative count gives an
// empty table.
void FavoritesTableModel::SetStations(StationRecord* stations, int count)
{
    beginResetModel();
    Stations = stations;
    Rows.assign(static_cast<size_t>(count > 0 ? count : 0), Row{});
    for (size_t i = 0; i < Rows.size(); ++i) {
        StationRecord& s = Stations[i];
        Row& row = Rows[i];
        row.HasCells = GridToLatLong(s.Grid, &s.Latitude, &s.Longitude) == 0;
        row.StationTexts[LocationColumn] = StationText(s.Location, LocationBytes);
        row.StationTexts[CallsignColumn] = StationText(s.Callsign, CallsignBytes);
        row.StationTexts[GridColumn] = StationText(s.Grid, GridBytes);
    }
    endResetModel();
}

void FavoritesTableModel::SetMoment(const struct tm& utc, double frequencyMHz)
{
    HaveMoment = true;
    Utc = utc;
    FrequencyMHz = frequencyMHz;
    // No signal is sent here. Rows with an older number are recomputed when next asked for, and
    // views hear of it through UpdateRows.
    ++Moment;
    if (Moment == 0)  // after four billion refreshes; 0 marks a row never computed
        Moment = 1;
}

bool FavoritesTableModel::IsMoment(const struct tm& utc, double frequencyMHz) const
{
    // Compares just the six date and time fields, so differences in weekday, day of year or
    // daylight saving do not count.
    return HaveMoment && utc.tm_sec == Utc.tm_sec && utc.tm_min == Utc.tm_min && utc.tm_hour == Utc.tm_hour
        && utc.tm_mday == Utc.tm_mday && utc.tm_mon == Utc.tm_mon && utc.tm_year == Utc.tm_year
        && frequencyMHz == FrequencyMHz;
}

// The row must be valid and have cells, as neither is checked here. Going from 12:30:15 to
// 12:30:16 changes the moment but not the minute, so the old rise and set are passed on; at
// 12:31:00 they are searched for again.
const FavoriteFigures& FavoritesTableModel::Current(int row, EphemerisCache* cache) const
{
    Row& r = Rows[static_cast<size_t>(row)];
    if (r.Moment != Moment) {
        const long long minute = MinuteKey(Utc);
        r.Figures = ComputeFavoriteFigures(Stations[row], Utc, FrequencyMHz, cache,
                                           r.RiseSetMinute == minute ? &r.Figures : nullptr);
        r.RiseSetMinute = minute;
        r.Moment = Moment;
        ++Computations;
    }
    return r.Figures;
}

void FavoritesTableModel::UpdateRows(const std::vector<int>& rows, EphemerisCache* cache)
{
    const int count = rowCount();
    // Announced in runs of consecutive rows, so a screenful in file order is one signal.
    int first = -1, last = -2;
    auto announce = [&] {
        if (first >= 0)
            emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
    };
    for (int row : rows) {
        if (row < 0 || row >= count)
            continue;
        // Computed before the row is announced, so a view that reads it in response finds the
        // figures ready and does not compute them through LazyCache.
        if (Rows[static_cast<size_t>(row)].HasCells)
            Current(row, cache);
        // Rows 3, 4, 5, 9 are announced as 3-5 and then 9. The starting last of -2 makes the first
        // valid row, even row 0, open a run, and announce does nothing while first is -1.
        if (row != last + 1) {
            announce();
            first = row;
        }
        last = row;
    }
    announce();
}

bool FavoritesTableModel::HasCells(int row) const
{
    return row >= 0 && row < rowCount() && Rows[static_cast<size_t>(row)].HasCells;
}

int FavoritesTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(Rows.size());
}

int FavoritesTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FavoritesTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const Row& row = Rows[static_cast<size_t>(index.row())];
    const int column = index.column();
    // Answered before the HasCells test so that the filter can still match a row whose grid gives
    // no position.
    if (role == StationTextRole)
        return column < AzimuthColumn ? row.StationTexts[column] : QVariant();
    if (!row.HasCells)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (column < AzimuthColumn)
            return row.StationTexts[column];
        // A stale row is computed here on demand, so painting or sorting never shows figures of an
        // earlier moment.
        return Current(index.row(), LazyCache).Texts[column - AzimuthColumn];
    case Qt::ForegroundRole: return QBrush(Qt::black);
    case Qt::BackgroundRole: return QBrush(Current(index.row(), LazyCache).Background);
    case SortKeyRole:
        if (column < AzimuthColumn)
            return row.StationTexts[column];
        // The plain number is returned because text would sort 10.25 before 9.50.
        return Current(index.row(), LazyCache).SortKeys[column - AzimuthColumn];
    default: return {};
    }
}

QVariant FavoritesTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // The rows carry no numbers.
    if (orientation == Qt::Vertical)
        return QString();
    // The order must match the column numbers and, from Azimuth on, the order of Texts: Doppler
    // stands four places after Azimuth and is Texts[4].
    static const char* const Headers[ColumnCount] = {"Location",  "Callsign", "Grid",    "Azimuth",       "Elevation",
                                                     "Rise Time", "Set Time", "Doppler", "Spatial Offset"};
    if (section < 0 || section >= ColumnCount)
        return {};
    return tr(Headers[section]);
}

Qt::ItemFlags FavoritesTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A row without cells is still selected by a click, as an empty row of
    // cells would be; it just never becomes the DX station.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
