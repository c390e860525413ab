// SPDX-License-Identifier: GPL-3.0-or-later
// The station list commands: the DX station list and the eleven band and
// favourite lists. Each runs its dialog modally, centred on the main window;
// on OK the chosen DX station takes the position of its grid and the panels
// are refreshed, on Cancel the stations are put back as they were.

#include <memory>

#include "app/control_hold.h"
#include "app/mainwindow.h"
#include "app/recent_dx.h"
#include "app/records.h"
#include "app/station_snapshot.h"
#include "astro/locator.h"
#include "dialogs/dialog_placement.h"
#include "dialogs/dxstationdialog.h"
#include "dialogs/favoritesdialog.h"

namespace {

// The grid decides the DX position, not the coordinates the list entry
// carried; a grid that does not convert keeps the coordinates the dialog set.
void ConvertDxGrid()
{
    if (DxData.Grid[0] != '\0')
        GridToLatLong(DxData.Grid, &DxData.Latitude, &DxData.Longitude);
}

// The snapshot comes first: building a list dialog already reads its list
// into the records.
template <class MakeDialog>
bool RunListDialog(MainWindow* window, MakeDialog makeDialog)
{
    const StationSnapshot opened(window);
    const ControlHold hold = window->HoldControl();
    const std::unique_ptr<QDialog> dialog = makeDialog();
    CentreOn(dialog.get(), window);
    if (dialog->exec() == QDialog::Accepted) {
        ConvertDxGrid();
        window->UpdateDisplay();
        RecordDxStation();
    } else {
        opened.Restore();
    }
    return true;
}

}  // namespace

bool MainWindow::DxStation()
{
    return RunListDialog(this, [] { return std::make_unique<DxStationDialog>(nullptr); });
}

bool MainWindow::Favorites(const char* filename)
{
    return RunListDialog(this, [this, filename] {
        auto dialog = std::make_unique<FavoritesDialog>(filename, true, nullptr);
        connect(dialog.get(), &FavoritesDialog::DxStationChosen, &SimClock, &Clock::RequestFullStep);
        return dialog;
    });
}

bool MainWindow::Eme50M() { return Favorites("Eme50M.txt"); }
bool MainWindow::Eme144M() { return Favorites("Eme144M.txt"); }
bool MainWindow::Eme432M() { return Favorites("Eme432M.txt"); }
bool MainWindow::Eme900M() { return Favorites("Eme900M.txt"); }
bool MainWindow::Eme1296M() { return Favorites("Eme1296M.txt"); }
bool MainWindow::Eme2304M() { return Favorites("Eme2304M.txt"); }
bool MainWindow::Eme3400M() { return Favorites("Eme3400M.txt"); }
bool MainWindow::Eme5760M() { return Favorites("Eme5760M.txt"); }
bool MainWindow::Eme10G() { return Favorites("Eme10G.txt"); }
bool MainWindow::Eme47G() { return Favorites("Eme47G.txt"); }
bool MainWindow::EmeFavorites() { return Favorites("Favorites.txt"); }
