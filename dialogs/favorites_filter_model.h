// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list dialog's view of its table model: the rows whose call sign, grid
// or location contains the filter text (any case), in the order of the
// column the user sorted by, or in file order when none is.

#include <QSortFilterProxyModel>
#include <QString>

class FavoritesFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FavoritesFilterModel(QObject* parent = nullptr);

    void SetFilterText(const QString& text);
    QString FilterText() const { return Filter; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    // Texts in any case; numbers and times as numbers; a cell without a
    // figure (and a row without cells) after every figure in either order.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString Filter;
};
