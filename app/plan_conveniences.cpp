// SPDX-License-Identifier: GPL-3.0-or-later
// Plan > Recent DX and Plan > Moon Data.

#include <QAction>
#include <QMenu>

#include "app/mainwindow.h"
#include "app/moondatawindow.h"
#include "app/recent_dx.h"
#include "model/records.h"
#include "astro/locator.h"
#include "ui_mainwindow.h"

void MainWindow::FillRecentDxMenu()
{
    QMenu* menu = ui->menuRecentDx;
    menu->clear();
    // Nothing to offer: the entry is greyed, and the keyboard passes it by.
    menu->menuAction()->setEnabled(!RecentDx.isEmpty());
    for (int i = 0; i < RecentDx.size(); ++i) {
        QAction* action = menu->addAction(RecentDxText(RecentDx[i]));
        action->setData(i);
    }
}

void MainWindow::RecentDxTriggered(QAction* action)
{
    bool ok = false;
    const int index = action->data().toInt(&ok);
    if (ok)
        ChooseRecentDx(index);
}

bool MainWindow::ChooseRecentDx(int index)
{
    if (index < 0 || index >= RecentDx.size())
        return true;
    const RecentDxEntry chosen = RecentDx[index];
    CopyField(DxData.Callsign, CallsignBytes, chosen.Callsign.toUtf8());
    CopyField(DxData.Grid, GridBytes, chosen.Grid.toUtf8());
    // As the DX entry's OK: the position is the grid's.
    GridToLatLong(DxData.Grid, &DxData.Latitude, &DxData.Longitude);
    UpdateDisplay();
    RecordDxStation();
    // Figures, rise and set for the new station now, not at the next minute.
    SimClock.RequestFullStep();
    RequestRedraw();
    FillRecentDxMenu();
    return true;
}

bool MainWindow::ShowMoonData()
{
    MoonDataWindow::Open(this);
    return true;
}
