// SPDX-License-Identifier: GPL-3.0-or-later
// Plan > Recent DX and Plan > Moon Data.

#include <cstring>

#include <QAction>
#include <QMenu>

#include "app/mainwindow.h"
#include "app/moondatawindow.h"
#include "astro/locator.h"
#include "model/model.h"
#include "model/recent_dx.h"
#include "ui_mainwindow.h"

void MainWindow::FillRecentDxMenu()
{
    QMenu* menu = ui->menuRecentDx;
    menu->clear();
    // Nothing to offer: the entry is greyed, and the keyboard passes it by.
    bool offered = false;
    for (int i = 0; i < State.RecentDx.size(); ++i) {
        if (!UsableRecentDx(State.RecentDx[i]))
            continue;
        QAction* action = menu->addAction(RecentDxText(State.RecentDx[i]));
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
    if (index < 0 || index >= State.RecentDx.size() || !UsableRecentDx(State.RecentDx[index]))
        return true;
    const RecentDxEntry chosen = State.RecentDx[index];
    std::memset(&State.DxData, 0, sizeof State.DxData);
    CopyField(State.DxData.Callsign, CallsignBytes, chosen.Callsign.toUtf8());
    CopyField(State.DxData.Grid, GridBytes, chosen.Grid.toUtf8());
    // As the DX entry's OK: the position is the grid's.
    GridToLatLong(State.DxData.Grid, &State.DxData.Latitude, &State.DxData.Longitude);
    UpdateDisplay();
    // A grid alone names no call: the panel does not keep the last one.
    ui->DxCallsign->setText(chosen.Callsign);
    RecordDxStation(State);
    // Figures, rise and set for the new station now, not at the next minute.
    State.TimeClock.RequestFullStep();
    RequestRedraw();
    FillRecentDxMenu();
    return true;
}

bool MainWindow::ShowMoonData()
{
    MoonDataWindow::Open(State, this);
    return true;
}
