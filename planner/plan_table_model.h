// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The planner's windows as a table model: one row per PlanRow, the texts
// made only for the rows a view asks for, so a plan of fifty thousand windows
// costs its rows and nothing per cell. The model sorts itself (a permutation
// of the rows, numbers as numbers and times as times) and keeps a tick per
// row for the exports. The same model shows any list of windows, a plan's or
// a schedule's.

#include <QAbstractTableModel>
#include <QVector>
#include <vector>

#include "planner/plan_export.h"

class QTableView;

class PlanTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        TickColumn,
        StationColumn,
        StartColumn,
        EndColumn,
        DurationColumn,
        MaxElHomeColumn,
        MaxElDxColumn,
        DegradationColumn,
        DegradationDxColumn,
        PolarisationColumn,
        DopplerColumn,
        SunColumn,
        ColumnCount
    };
    // The value a column sorts by: a double (seconds for the times, NaN for
    // an empty cell, which sorts last) or the station's text.
    static constexpr int SortRole = Qt::UserRole;

    explicit PlanTableModel(QObject* parent = nullptr);

    // Replaces the rows (shown in the order given, none ticked); the old
    // ones are freed.
    void SetRows(QVector<PlanRow> rows);
    // The rows in the order given to SetRows.
    const QVector<PlanRow>& Rows() const { return Given; }
    // Shown row -> index into Rows(), and back (-1 when out of range).
    int GivenIndex(int shownRow) const;
    int ShownRow(int givenIndex) const;
    const PlanRow& RowAt(int shownRow) const { return Given[GivenIndex(shownRow)]; }

    bool IsTicked(int shownRow) const;
    void SetTicked(int shownRow, bool ticked);
    int TickedCount() const { return Ticks; }
    // The ticked rows in the order given; every row when none is ticked.
    QVector<PlanRow> RowsToExport() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Stable: equal values keep the order given (time order for a plan).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The station text with the most characters, for the column's width.
    QString LongestStationText() const;

    // The cell's text, as shown (empty for the tick column).
    static QString CellText(const PlanRow& row, int column);

signals:
    void TicksChanged(int ticked);

private:
    QVector<PlanRow> Given;
    std::vector<int> Order;  // shown row -> given index
    std::vector<int> Place;  // given index -> shown row
    std::vector<char> Ticked;  // by given index
    int Ticks = 0;
};

// Sets a view up for the model: sortable by a header click, rows selected
// whole, fixed row heights, and every column as wide as its header or the
// widest of the first sampleRows rows, whichever is wider (never measured
// over every row: that is what makes a big plan slow to show).
void ShowPlanTable(QTableView* view, PlanTableModel* model);
void FitPlanColumns(QTableView* view, int sampleRows = 64);
