// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/favorites_filter_model.h"

#include <cmath>

#include "dialogs/favorites_table_model.h"

FavoritesFilterModel::FavoritesFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(FavoritesTableModel::SortKeyRole);
    // A refresh announces a screenful of new figures; resorting on each
    // announcement would sort by a mix of old and new figures. The dialog
    // sorts again after a refresh that computed every row.
    setDynamicSortFilter(false);
}

void FavoritesFilterModel::SetFilterText(const QString& text)
{
    if (text == Filter)
        return;
    Filter = text;
    invalidateFilter();
}

bool FavoritesFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (Filter.isEmpty())
        return true;
    const QAbstractItemModel* model = sourceModel();
    for (int column :
         {FavoritesTableModel::CallsignColumn, FavoritesTableModel::GridColumn, FavoritesTableModel::LocationColumn}) {
        const QString text =
            model->data(model->index(sourceRow, column, sourceParent), FavoritesTableModel::StationTextRole).toString();
        if (text.contains(Filter, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool FavoritesFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    if (left.column() < FavoritesTableModel::AzimuthColumn) {
        const bool aEmpty = !a.isValid(), bEmpty = !b.isValid();
        if (aEmpty || bEmpty)
            return aEmpty != bEmpty
                && (bEmpty ? sortOrder() == Qt::AscendingOrder : sortOrder() == Qt::DescendingOrder);
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) < 0;
    }
    const double x = a.isValid() ? a.toDouble() : NAN;
    const double y = b.isValid() ? b.toDouble() : NAN;
    const bool xEmpty = std::isnan(x), yEmpty = std::isnan(y);
    // The view reverses the comparison for a descending sort; blanks stay last.
    if (xEmpty || yEmpty)
        return xEmpty != yEmpty && (yEmpty ? sortOrder() == Qt::AscendingOrder : sortOrder() == Qt::DescendingOrder);
    return x < y;
}
