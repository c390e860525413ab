// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/sourcesdialog.h"

#include "model/model.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidgetItem>

#include "astro/event_text.h"
#include "astro/sources.h"
#include "astro/visibility.h"
#include "dialogs/number_input.h"
#include "model/number_text.h"
#include "ui_sourcesdialog.h"

// Knows the one cell whose editor is open: the refresh must not replace it,
// since a replaced item resets the editor to the item's text and the typing
// is lost.
class EditedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        Edited = index;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (Edited == index)
            Edited = QPersistentModelIndex();
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    bool IsEdited(int row, int column) const
    {
        return Edited.isValid() && Edited.row() == row && Edited.column() == column;
    }

private:
    mutable QPersistentModelIndex Edited;
};

namespace {

const QColor AboveHorizonColour(172, 255, 172);
const QColor BelowHorizonColour(190, 190, 190);

// The one cell of the user positions that a column of row 22 or 23 is, or
// false for any other cell.
bool IsUserCell(int row, int column)
{
    const std::optional<SourceId> id = SourceIdOf(row);
    return (id == SourceId::UserAzEl && (column == 1 || column == 2))
        || (id == SourceId::UserRaDec && (column == 3 || column == 4));
}

// The field of the user position a cell edits, with its range (inclusive)
// and what the range means.
struct UserField {
    double* value;
    double low, high;
    const char* meaning;
};

UserField UserFieldOf(SourceTable& sources, int row, int column)
{
    const std::optional<SourceId> id = SourceIdOf(row);
    if (id == SourceId::UserAzEl && column == 1)
        return {&sources[SourceId::UserAzEl].Azimuth, 0.0, 360.0, "an azimuth of 0 to 360 degrees"};
    if (id == SourceId::UserAzEl && column == 2)
        return {&sources[SourceId::UserAzEl].Elevation, -90.0, 90.0, "an elevation of -90 to 90 degrees"};
    if (id == SourceId::UserRaDec && column == 3)
        return {&sources[SourceId::UserRaDec].RightAscension, 0.0, 24.0, "a right ascension of 0 to 24 hours"};
    return {&sources[SourceId::UserRaDec].Declination, -90.0, 90.0, "a declination of -90 to 90 degrees"};
}

QString CellText(double value)
{
    // Wide enough for any double in "%7.2f".
    char text[400];
    FormatNumber(text, sizeof text, "%7.2f", value);
    return QString::fromLatin1(text);
}

}  // namespace

SourcesDialog::SourcesDialog(Model& state, QWidget* parent)
    : QDialog(parent),
      State(state),
      ui(new Ui::SourcesDialog)
{
    ui->setupUi(this);
    Delegate = new EditedCellDelegate(ui->tableWidget);
    ui->tableWidget->setItemDelegate(Delegate);
    ui->tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(ui->tableWidget, &QTableWidget::itemClicked, this, &SourcesDialog::SourceChanged);
    // Return on a row picks it as a click does, then goes on to press OK.
    connect(ui->tableWidget, &QTableWidget::itemActivated, this, &SourcesDialog::SourceChanged);
    connect(ui->tableWidget, &QTableWidget::itemPressed, this, &SourcesDialog::ItemPressed);
    RefreshTable();
    FitColumns();
    connect(&RefreshTimer, &QTimer::timeout, this, &SourcesDialog::TimerEvent);
    RefreshTimer.start(RefreshIntervalMs);
}

SourcesDialog::~SourcesDialog()
{
    RefreshTimer.stop();
    delete ui;
}

void SourcesDialog::FitColumns()
{
    // "Sagittarius A" and "01-01 12:00" at 12 pt do not fit the default
    // 100-pixel columns: each column gets its contents' width and the rest of
    // the table's width is shared out. Done once, so a user's widths stay.
    QTableWidget* table = ui->tableWidget;
    table->resizeColumnsToContents();
    const int available = table->width() - 2 * table->frameWidth() - table->verticalHeader()->sizeHint().width()
        - table->verticalScrollBar()->sizeHint().width();
    int used = 0;
    for (int column = 0; column < table->columnCount(); ++column)
        used += table->columnWidth(column);
    const int extra = (available - used) / table->columnCount();
    if (extra > 0)
        for (int column = 0; column < table->columnCount(); ++column)
            table->setColumnWidth(column, table->columnWidth(column) + extra);
}

void SourcesDialog::RefreshTable()
{
    const struct tm utc = State.SimulatedUtc();
    for (SourceId id : SourceIds()) {
        const int row = SourceIndex(id);
        SourceEntry& e = State.HomeSources[id];
        ComputeSource(id, 15, &utc, State.HomeData.Latitude, State.HomeData.Longitude, State.HomeData.Frequency, &e,
                      &State.Ephemerides());

        // Wide enough for any double in these formats.
        char texts[9][400];
        FormatNumber(texts[1], sizeof texts[1], "%7.2f", e.Azimuth);
        FormatNumber(texts[2], sizeof texts[2], "%7.2f", e.Elevation);
        FormatNumber(texts[3], sizeof texts[3], "%7.2f", e.RightAscension);
        FormatNumber(texts[4], sizeof texts[4], "%7.2f", e.Declination);
        FormatNumber(texts[5], sizeof texts[5], "%9.6f", e.Distance);
        FormatNumber(texts[6], sizeof texts[6], "%4.2f", e.Phase);
        FormatRise(e, texts[7], sizeof texts[7]);
        FormatSet(e, texts[8], sizeof texts[8]);

        const QBrush background(SourceSeen(e) ? AboveHorizonColour : BelowHorizonColour, Qt::SolidPattern);
        for (int column = 1; column <= 8; ++column) {
            if (Delegate->IsEdited(row, column))
                continue;
            auto* item = new QTableWidgetItem(QString::fromLatin1(texts[column]));
            item->setForeground(QBrush(Qt::black));
            item->setBackground(background);
            Qt::ItemFlags flags = item->flags();
            if (IsUserCell(row, column))
                flags |= Qt::ItemIsEditable;
            else
                flags &= ~Qt::ItemIsEditable;
            item->setFlags(flags);
            ui->tableWidget->setItem(row, column, item);
        }
    }
}

void SourcesDialog::TimerEvent()
{
    RefreshTable();
}

void SourcesDialog::SourceChanged(QTableWidgetItem* item)
{
    if (item && SourceIdOf(item->row()))
        State.HomeData.TrackingSource = item->row();
}

void SourcesDialog::ItemPressed(QTableWidgetItem* item)
{
    if (!item)
        return;
    const int row = item->row();
    const int column = item->column();
    if (IsUserCell(row, column)) {
        RefreshTimer.stop();
        const UserField field = UserFieldOf(State.HomeSources, row, column);
        double value = 0;
        if (ReadTypedNumber(item->text(), &value) && value >= field.low && value <= field.high) {
            *field.value = value;
            item->setToolTip(QString());
        } else {
            // Refused: the cell shows again the position still in use, and says why.
            item->setToolTip(
                QStringLiteral("\"%1\" is not %2; %3 is kept.")
                    .arg(item->text().trimmed(), QString::fromLatin1(field.meaning), CellText(*field.value).trimmed()));
            item->setText(CellText(*field.value));
        }
    }
    RefreshTimer.start(RefreshIntervalMs);
}
