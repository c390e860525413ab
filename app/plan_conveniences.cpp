// SPDX-License-Identifier: GPL-3.0-or-later
// Plan > Recent DX and Plan > Moon Data.

#include <cstring>

#include <QAction>
#include <QMenu>

#include "app/mainwindow.h"
#include "app/moondatawindow.h"
#include "app/recent_dx.h"
#include "astro/locator.h"
#include "model/records.h"
#include "ui_mainwindow.h"

void MainWindow::FillRecentDxMenu()
{
    QMenu* menu = ui->menuRecentDx;
    menu->clear();
    // Nothing to offer: the entry is greyed, and the keyboard passes it by.
    bool offered = false;
    for (int i = 0; i < RecentDx.size(); ++i) {
        if (!UsableRecentDx(RecentDx[i]))
            continue;
        QAction* action = menu->addAction(RecentDxText(RecentDx[i]));
        action->setData(i);
        offered = true;
    }
    menu->menuAction()->setEnabled(offered);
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
    // An entry with no place of its own would leave the station before's
    // position under its grid.
    if (index < 0 || index >= RecentDx.size() || !UsableRecentDx(RecentDx[index]))
        return true;
    const RecentDxEntry chosen = RecentDx[index];
    std::memset(&DxData, 0, sizeof DxData);
    CopyField(DxData.Callsign, CallsignBytes, chosen.Callsign.toUtf8());
    CopyField(DxData.Grid, GridBytes, chosen.Grid.toUtf8());
    // As the DX entry's OK: the position is the grid's.
    GridToLatLong(DxData.Grid, &DxData.Latitude, &DxData.Longitude);
    UpdateDisplay();
    // A grid alone names no call: the panel does not keep the last one.
    ui->DxCallsign->setText(chosen.Callsign);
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
