// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/plan_table_model.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// Shows a plan's windows as a table that can be sorted and ticked for export. The rows stay in
// Given in the order they came; sorting changes only Order (shown row to given index) and its
// inverse Place, and the ticks are kept by given index, so they stay with their windows. SetRows
// replaces all of this at once, and every access by shown row goes through GivenIndex.
// ShowPlanTable ties the model to a view and FitPlanColumns sets the widths from the model's
// texts. The header names are indexed by column number.
const char* const Headers[PlanTableModel::ColumnCount] = {"",         "Station",      "Start (UTC)",    "End (UTC)",
                                                          "Duration", "Max El Home",  "Max El DX",      "Dgrd Home",
                                                          "Dgrd DX",  "Polarisation", "Mutual Doppler", "Sun Sep"};

// Indexed by column number like Headers, so a new or moved column has to change in both arrays.
const char* const HeaderTips[PlanTableModel::ColumnCount] = {
    "Tick the windows to export; with none ticked every window is exported",
    "The DX station: call sign and grid",
    "When the Moon's centre has reached the minimum elevation at both stations (and the Sun condition "
    "holds); in italics: already open when the period starts",
    "When the Moon's centre sinks below the minimum elevation at either station (or the Sun condition "
    "ends); in italics: still open when the period ends",
    "Length of the window, hours:minutes",
    "Highest Moon elevation at the home station within the window, degrees",
    "Highest Moon elevation at the DX station within the window, degrees",
    "EME degradation at the home station, dB: the worst (lowest) value within the window",
    "EME degradation at the DX station, dB, as the DX panel shows it: the worst (lowest) value within "
    "the window",
    "Polarisation offset between the stations (spatial), degrees, at the middle of the window",
    "Mutual Doppler, Hz, at the start of the window",
    "Angle between the Moon and the Sun seen from the home station, degrees, at the middle of the window"};

// Stands for "no number to sort by"; sort() puts such rows last.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

QString StationText(const PlanRow& r)
{
    return r.Callsign.isEmpty() ? r.Grid : r.Callsign + ' ' + r.Grid;
}

// Sorts by the figure itself, not its text: as text "10.0" would come before "9.5", and two starts
// shown as the same minute would lose their order in seconds.
double SortNumber(const PlanRow& r, int column)
{
    const MutualWindow& w = r.Window;
    switch (column) {
    case PlanTableModel::StartColumn: return static_cast<double>(w.Span.Start);
    case PlanTableModel::EndColumn: return static_cast<double>(w.Span.End);
    case PlanTableModel::DurationColumn: return static_cast<double>(w.Span.End - w.Span.Start);
    case PlanTableModel::MaxElHomeColumn: return w.MaxElevationHome;
    case PlanTableModel::MaxElDxColumn: return w.MaxElevationDx;
    case PlanTableModel::DegradationColumn: return w.WorstDegradationHome;
    case PlanTableModel::DegradationDxColumn: return w.WorstDegradationDx;
    case PlanTableModel::PolarisationColumn: return w.Polarisation;
    case PlanTableModel::DopplerColumn: return w.MutualDoppler;
    case PlanTableModel::SunColumn: return w.SunSeparation;
    // The station and tick columns end up here; callers give those two keys of their own.
    default: return NaN;
    }
}

// True for a start or end that is the period's edge rather than the window's own; data() takes
// both the italics and the tooltip from this.
bool CutEdge(const PlanRow& r, int column)
{
    return (column == PlanTableModel::StartColumn && r.Window.Span.OpenAtStart)
        || (column == PlanTableModel::EndColumn && r.Window.Span.OpenAtEnd);
}

}  // namespace

PlanTableModel::PlanTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

QString PlanTableModel::CellText(const PlanRow& row, int column)
{
    const MutualWindow& w = row.Window;
    switch (column) {
    case StationColumn: return StationText(row);
    case StartColumn: return TableTime(w.Span.Start);
    case EndColumn: return TableTime(w.Span.End);
    case DurationColumn: return DurationText(w.Span.End - w.Span.Start);
    case MaxElHomeColumn: return FigureText(w.MaxElevationHome, 1);
    case MaxElDxColumn: return FigureText(w.MaxElevationDx, 1);
    case DegradationColumn: return FigureText(w.WorstDegradationHome, 1);
    case DegradationDxColumn: return FigureText(w.WorstDegradationDx, 1);
    case PolarisationColumn: return FigureText(w.Polarisation, 1);
    case DopplerColumn: return FigureText(w.MutualDoppler, 0);
    case SunColumn: return FigureText(w.SunSeparation, 1);
    // The tick column has no text, only the check box from Qt::CheckStateRole.
    default: return QString();
    }
}

void PlanTableModel::SetRows(QVector<PlanRow> rows)
{
    // Given, Order, Place and Ticked must agree in size whenever a view reads them, so all are
    // replaced between the begin and end of the reset.
    beginResetModel();
    Given = std::move(rows);
    Given.squeeze();
    const size_t n = static_cast<size_t>(Given.size());
    // Fresh vectors, not resized ones: the old capacity goes with them.
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Both start as the identity: the rows are shown as given until sort() is called.
    Order = order;
    Place = std::move(order);
    Ticked = std::vector<char>(n, 0);
    Ticks = 0;
    endResetModel();
    // Sent after the reset has ended, so a listener that reads the model back finds the new rows
    // with nothing ticked.
    emit TicksChanged(0);
}

QString PlanTableModel::LongestStationText() const
{
    // By characters: a measure of every row would be the cost this avoids.
    int longest = -1;
    // Only a strictly longer text replaces the choice, so the first of equals stays.
    for (int i = 0; i < Given.size(); ++i)
        if (longest < 0
            || Given[i].Callsign.size() + Given[i].Grid.size()
                > Given[longest].Callsign.size() + Given[longest].Grid.size())
            longest = i;
    return longest < 0 ? QString() : StationText(Given[longest]);
}

// Gives -1 for a row outside the table, which callers test for instead of checking the range
// themselves.
int PlanTableModel::GivenIndex(int shownRow) const
{
    return shownRow >= 0 && static_cast<size_t>(shownRow) < Order.size() ? Order[static_cast<size_t>(shownRow)] : -1;
}

// The inverse of GivenIndex, also -1 when out of range.
int PlanTableModel::ShownRow(int givenIndex) const
{
    return givenIndex >= 0 && static_cast<size_t>(givenIndex) < Place.size() ? Place[static_cast<size_t>(givenIndex)]
                                                                             : -1;
}

bool PlanTableModel::IsTicked(int shownRow) const
{
    const int i = GivenIndex(shownRow);
    return i >= 0 && Ticked[static_cast<size_t>(i)];
}

void PlanTableModel::SetTicked(int shownRow, bool ticked)
{
    const int i = GivenIndex(shownRow);
    // Leaving early when nothing changes keeps Ticks equal to the number of set entries, and sends
    // no signal for a change that did not happen.
    if (i < 0 || bool(Ticked[static_cast<size_t>(i)]) == ticked)
        return;
    Ticked[static_cast<size_t>(i)] = ticked;
    Ticks += ticked ? 1 : -1;
    // The signal needs the shown row, while the tick itself is stored under the given index.
    const QModelIndex cell = index(shownRow, TickColumn);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
    emit TicksChanged(Ticks);
}

QVector<PlanRow> PlanTableModel::RowsToExport() const
{
    // No ticks means the whole plan, not an empty export.
    if (Ticks == 0)
        return Given;
    QVector<PlanRow> out;
    out.reserve(Ticks);
    // Walks the given order, so the export does not depend on how the table is sorted.
    for (int i = 0; i < Given.size(); ++i)
        if (Ticked[static_cast<size_t>(i)])
            out.push_back(Given[i]);
    return out;
}

int PlanTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a cell has no children, and Qt asks for them with a valid parent.
    return parent.isValid() ? 0 : Given.size();
}

int PlanTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PlanTableModel::data(const QModelIndex& index, int role) const
{
    const int i = GivenIndex(index.row());
    if (!index.isValid() || i < 0)
        return QVariant();
    const PlanRow& r = Given[i];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return CellText(r, column);
    case Qt::CheckStateRole:
        return column == TickColumn ? QVariant(Ticked[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked)
                                    : QVariant();
    case Qt::TextAlignmentRole:
        return column == StationColumn || column == TickColumn ? QVariant()
                                                               : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::FontRole:
        if (CutEdge(r, column)) {
            // FitPlanColumns takes any font returned here as a sign that the cell is italic, so a
            // font set for another reason would be measured wrongly.
            QFont f;
            f.setItalic(true);
            return f;
        }
        return QVariant();
    case Qt::ToolTipRole:
        if (CutEdge(r, column))
            return column == StartColumn ? QString("Already open when the period starts")
                                         : QString("Still open when the period ends");
        return QVariant();
    // Raw keys: the station as text, the tick as 1 or 0, the rest as numbers, NaN where a figure
    // is unknown.
    case SortRole:
        if (column == StationColumn)
            return StationText(r);
        if (column == TickColumn)
            return Ticked[static_cast<size_t>(i)] ? 1.0 : 0.0;
        return SortNumber(r, column);
    default: return QVariant();
    }
}

bool PlanTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != TickColumn || role != Qt::CheckStateRole)
        return false;
    // Anything but Qt::Checked clears the tick.
    SetTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant PlanTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(Headers[section]);
    if (role == Qt::ToolTipRole)
        return QString::fromLatin1(HeaderTips[section]);
    return QVariant();
}

Qt::ItemFlags PlanTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Without this flag the box would be drawn but would not react to clicks.
    if (index.isValid() && index.column() == TickColumn)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void PlanTableModel::sort(int column, Qt::SortOrder order)
{
    // Column -1, a header without a sort indicator, leaves the current order alone.
    if (column < 0 || column >= ColumnCount)
        return;
    // Must come before the persistent indexes are read: views answer this signal by saving their
    // selection and current cell as such indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // The old order is still needed below, to tell which window each saved index pointed at.
    const std::vector<int> previous = Order;
    std::vector<int> sorted(Order.size());
    // Starts from the given order, not the one now shown. With the stable sort, equal rows
    // therefore come in plan order whatever was sorted before.
    std::iota(sorted.begin(), sorted.end(), 0);
    const bool descending = order == Qt::DescendingOrder;
    if (column == StationColumn) {
        // The keys are built once per row, so the comparisons do not put the texts together again
        // each time.
        std::vector<QString> keys(Given.size());
        for (int i = 0; i < Given.size(); ++i)
            keys[static_cast<size_t>(i)] = StationText(Given[i]);
        std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
            const int c = keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)], Qt::CaseInsensitive);
            // Descending turns the comparison round instead of reversing the result, so that equal
            // rows still keep plan order.
            return descending ? c > 0 : c < 0;
        });
    } else {
        std::vector<double> keys(Given.size());
        for (int i = 0; i < Given.size(); ++i)
            keys[static_cast<size_t>(i)] =
                column == TickColumn ? (Ticked[static_cast<size_t>(i)] ? 1.0 : 0.0) : SortNumber(Given[i], column);
        // An empty cell sorts last either way.
        std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
            const double x = keys[static_cast<size_t>(a)], y = keys[static_cast<size_t>(b)];
            // A number goes before NaN, and two NaNs count as equal. Plain < and > are false for
            // any NaN, which would make it equal to every number and break the consistent order
            // std::stable_sort requires.
            if (std::isnan(x) || std::isnan(y))
                return !std::isnan(x) && std::isnan(y);
            return descending ? x > y : x < y;
        });
    }
    Order = std::move(sorted);
    // Rebuilds the inverse: Order {2, 0, 1} gives Place {1, 2, 0}.
    for (size_t shown = 0; shown < Order.size(); ++shown)
        Place[static_cast<size_t>(Order[shown])] = static_cast<int>(shown);
    // The selection and the current row follow their windows.
    QModelIndexList after;
    after.reserve(before.size());
    // From old row to window to new row: if row 0 showed window 4 and Place[4] is now 7, the index
    // moves to row 7. The list must match "before" entry by entry, so an index that cannot be
    // mapped becomes an invalid one instead of being skipped.
    for (const QModelIndex& old : before)
        after.push_back(old.row() >= 0 && static_cast<size_t>(old.row()) < previous.size()
                            ? index(Place[static_cast<size_t>(previous[static_cast<size_t>(old.row())])], old.column())
                            : QModelIndex());
    // The indexes have to be moved before layoutChanged, when the views pick their selection up
    // from them again.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ShowPlanTable(QTableView* view, PlanTableModel* model)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // The check boxes still work: a click on one is handled by the item delegate, not by an edit
    // trigger.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setVisible(false);
    // All rows get one set height, so the view need not work it out from their contents.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setSortIndicatorShown(true);
    // Time order, as the plan comes, until a header is clicked.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the header's indicator. The indicator must already stand
    // at -1, or the plan's order would be lost here.
    view->setSortingEnabled(true);
    // Needs the model in place, since the widths come from its texts.
    FitPlanColumns(view);
}

void FitPlanColumns(QTableView* view, int sampleRows)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const QFontMetrics text(view->font());
    QFont italicFont = view->font();
    italicFont.setItalic(true);
    const QFontMetrics italic(italicFont);
    const QFontMetrics header(view->horizontalHeader()->font());
    constexpr int PaddingPx = 16;
    // Room for the sort arrow beside a header's text.
    constexpr int SortArrowPx = 18;
    // Only the first sampleRows rows as shown are measured, so the cost does not grow with the
    // plan; a wider text further down may be cut off.
    const int rows = std::min(model->rowCount(), sampleRows);
    for (int c = 0; c < model->columnCount(); ++c) {
        // The header sets the least width, arrow included: a header of 50 px makes 68, so cells of
        // 60 px leave the column at 68 + 16 = 84.
        int width = header.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString()) + SortArrowPx;
        // This column has neither header nor cell text, so the check box sets its width.
        if (c == PlanTableModel::TickColumn)
            width = std::max(width, view->style()->pixelMetric(QStyle::PM_IndicatorWidth) + PaddingPx);
        // Station texts vary in length, so the longest of the whole plan counts here, not only the
        // sampled rows. With another kind of model the sample alone decides.
        if (c == PlanTableModel::StationColumn)
            if (const auto* plan = qobject_cast<const PlanTableModel*>(model))
                width = std::max(width, text.horizontalAdvance(plan->LongestStationText()));
        for (int r = 0; r < rows; ++r) {
            const QModelIndex i = model->index(r, c);
            const QFontMetrics& m = i.data(Qt::FontRole).isValid() ? italic : text;
            width = std::max(width, m.horizontalAdvance(i.data().toString()));
        }
        view->setColumnWidth(c, width + PaddingPx);
    }
}
