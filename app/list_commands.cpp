// SPDX-License-Identifier: GPL-3.0-or-later
// The station list commands: the DX station list and the eleven band and
// favourite lists. Each runs its dialog modally, centred on the main window;
// on OK the chosen DX station takes the position of its grid and the panels
// are refreshed, on Cancel the stations are put back as they were.

#include <memory>

#include "app/control_hold.h"
#include "app/mainwindow.h"
#include "app/station_snapshot.h"
#include "astro/locator.h"
#include "dialogs/dialog_placement.h"
#include "dialogs/dxstationdialog.h"
#include "dialogs/favoritesdialog.h"
#include "model/band_lists.h"
#include "model/model.h"
#include "model/recent_dx.h"
#include "model/station_edit.h"

namespace {

// The grid decides the DX position, not the coordinates the list entry
// carried; a grid that does not convert keeps the coordinates the dialog set.
void ConvertDxGrid(StationRecord& dx)
{
    if (dx.Grid[0] != '\0')
        GridToLatLong(dx.Grid, &dx.Latitude, &dx.Longitude);
}

// The snapshot comes first: building a list dialog already reads its list
// into the records.
template <class MakeDialog>
bool RunListDialog(MainWindow* window, MakeDialog makeDialog)
{
    StationEdit edit(window->State);
    const StationSnapshot opened(window, edit);
    const ControlHold hold = window->HoldControl();
    const std::unique_ptr<QDialog> dialog = makeDialog();
    CentreOn(dialog.get(), window);
    if (dialog->exec() == QDialog::Accepted) {
        ConvertDxGrid(window->State.DxData);
        window->UpdateDisplay();
        RecordDxStation(window->State);
        edit.Commit();
    } else {
        opened.Restore();
    }
    return true;
}

}  // namespace

bool MainWindow::DxStation()
{
    return RunListDialog(this, [this] { return std::make_unique<DxStationDialog>(State, nullptr); });
}

bool MainWindow::Favorites(const char* filename)
{
    return RunListDialog(this, [this, filename] {
        auto dialog = std::make_unique<FavoritesDialog>(State, filename, true, nullptr);
        connect(dialog.get(), &FavoritesDialog::DxStationChosen, &State.TimeClock, &Clock::RequestFullStep);
        return dialog;
    });
}

// In the order of model/band_lists.h.
bool MainWindow::Eme50M()
{
    return Favorites(BandLists[0].FileName);
}
bool MainWindow::Eme144M()
{
    return Favorites(BandLists[1].FileName);
}
bool MainWindow::Eme432M()
{
    return Favorites(BandLists[2].FileName);
}
bool MainWindow::Eme900M()
{
    return Favorites(BandLists[3].FileName);
}
bool MainWindow::Eme1296M()
{
    return Favorites(BandLists[4].FileName);
}
bool MainWindow::Eme2304M()
{
    return Favorites(BandLists[5].FileName);
}
bool MainWindow::Eme3400M()
{
    return Favorites(BandLists[6].FileName);
}
bool MainWindow::Eme5760M()
{
    return Favorites(BandLists[7].FileName);
}
bool MainWindow::Eme10G()
{
    return Favorites(BandLists[8].FileName);
}
bool MainWindow::Eme47G()
{
    return Favorites(BandLists[9].FileName);
}
bool MainWindow::EmeFavorites()
{
    return Favorites(BandLists[10].FileName);
}

void MainWindow::ConnectBandLists()
{
    for (const BandList& band : BandLists) {
        QAction* action = findChild<QAction*>(QString::fromLatin1(band.ActionName));
        if (!action)
            continue;
        action->setText(QString::fromLatin1(band.Title));
        const char* file = band.FileName;
        connect(action, &QAction::triggered, this, [this, file] { Favorites(file); });
    }
}
