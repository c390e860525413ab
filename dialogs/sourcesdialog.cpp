#include "dialogs/sourcesdialog.h"

#include <cstdio>
#include <cstdlib>

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidgetItem>

#include "app/records.h"
#include "astro/event_text.h"
#include "astro/sources.h"
#include "ui_sourcesdialog.h"

namespace {

const QColor AboveHorizonColour(172, 255, 172);
const QColor BelowHorizonColour(190, 190, 190);

// The one cell of the user positions that a column of row 22 or 23 is, or
// false for any other cell.
bool IsUserCell(int row, int column)
{
    return (row == UserAzEl && (column == 1 || column == 2)) || (row == UserRaDec && (column == 3 || column == 4));
}

}  // namespace

SourcesDialog::SourcesDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::SourcesDialog)
{
    ui->setupUi(this);
    ui->tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(ui->tableWidget, SIGNAL(itemClicked(QTableWidgetItem*)), this, SLOT(SourceChanged(QTableWidgetItem*)));
    connect(ui->tableWidget, SIGNAL(itemPressed(QTableWidgetItem*)), this, SLOT(ItemPressed(QTableWidgetItem*)));
    RefreshTable();
    FitColumns();
    connect(&RefreshTimer, SIGNAL(timeout()), this, SLOT(TimerEvent()));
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
    const int available = table->width() - 2 * table->frameWidth() - table->verticalHeader()->sizeHint().width() -
                          table->verticalScrollBar()->sizeHint().width();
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
    const struct tm utc = SimulatedUtc();
    for (int i = 0; i < SourceCount; ++i) {
        SourceEntry& e = HomeSources[i];
        ComputeSource(i, 15, &utc, HomeData.Latitude, HomeData.Longitude, HomeData.Frequency, &e, &Ephemerides());

        // Wide enough for any double in these formats.
        char texts[9][400];
        std::snprintf(texts[1], sizeof texts[1], "%7.2f", e.Azimuth);
        std::snprintf(texts[2], sizeof texts[2], "%7.2f", e.Elevation);
        std::snprintf(texts[3], sizeof texts[3], "%7.2f", e.RightAscension);
        std::snprintf(texts[4], sizeof texts[4], "%7.2f", e.Declination);
        std::snprintf(texts[5], sizeof texts[5], "%9.6f", e.Distance);
        std::snprintf(texts[6], sizeof texts[6], "%4.2f", e.Phase);
        FormatRise(e, texts[7], sizeof texts[7]);
        FormatSet(e, texts[8], sizeof texts[8]);

        const QBrush background(e.Elevation > 0 ? AboveHorizonColour : BelowHorizonColour, Qt::SolidPattern);
        for (int column = 1; column <= 8; ++column) {
            auto* item = new QTableWidgetItem(QString::fromLatin1(texts[column]));
            item->setForeground(QBrush(Qt::black));
            item->setBackground(background);
            Qt::ItemFlags flags = item->flags();
            if (IsUserCell(i, column))
                flags |= Qt::ItemIsEditable;
            else
                flags &= ~Qt::ItemIsEditable;
            item->setFlags(flags);
            ui->tableWidget->setItem(i, column, item);
        }
    }
}

void SourcesDialog::TimerEvent()
{
    RefreshTable();
}

void SourcesDialog::SourceChanged(QTableWidgetItem* item)
{
    if (item && item->row() >= 0 && item->row() < SourceCount)
        HomeData.TrackingSource = item->row();
}

void SourcesDialog::ItemPressed(QTableWidgetItem* item)
{
    if (!item)
        return;
    const int row = item->row();
    const int column = item->column();
    if (IsUserCell(row, column)) {
        RefreshTimer.stop();
        // C atof: the leading number, 0 when the text does not start with one.
        const double value = std::atof(item->text().toLatin1().constData());
        if (row == UserAzEl && column == 1)
            HomeSources[UserAzEl].Azimuth = value;
        else if (row == UserAzEl && column == 2)
            HomeSources[UserAzEl].Elevation = value;
        else if (row == UserRaDec && column == 3)
            HomeSources[UserRaDec].RightAscension = value;
        else
            HomeSources[UserRaDec].Declination = value;
    }
    RefreshTimer.start(RefreshIntervalMs);
}
