// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands that open a dialog. Each creates its dialog with no
// parent, runs it centred on the main window and destroys it; only an
// accepted dialog (exec() returning 1) is saved and shown. The dialogs edit
// the records in place: a cancelled station dialog puts back what it changed
// (app/station_snapshot.h), while the Sources dialog keeps the source clicked
// and the frequency and overlays dialogs keep their finished fields in memory
// for the rest of the run, unsaved.

#include <QDialog>

#include "app/control_hold.h"
#include "app/mainwindow.h"
#include "app/station_snapshot.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/dialog_placement.h"
#include "dialogs/dxselectdialog.h"
#include "dialogs/frequencydialog.h"
#include "dialogs/homestationdialog.h"
#include "dialogs/overlaysdialog.h"
#include "dialogs/sourcesdialog.h"
#include "map/map_view.h"
#include "model/model.h"
#include "model/recent_dx.h"
#include "model/station_edit.h"
#include "ui_mainwindow.h"

namespace {

int RunCentred(QDialog* dialog, const QWidget* window)
{
    CentreOn(dialog, window);
    return dialog->exec();
}

}  // namespace

bool MainWindow::About()
{
    AboutDialog* dialog = new AboutDialog(nullptr);
    RunCentred(dialog, this);
    delete dialog;
    return true;
}

bool MainWindow::HomeStation()
{
    StationEdit edit(State);
    const StationSnapshot opened(this, edit);
    const ControlHold hold = HoldControl();
    HomeStationDialog* dialog = new HomeStationDialog(State, nullptr);
    if (RunCentred(dialog, this) == QDialog::Accepted) {
        SaveHomeData(SettingsFile, State.HomeData);
        ConfirmFrequency();
        State.HomeValid = State.HomeData.Grid[0] != '\0';
        edit.Commit();
        UpdateDisplay();
    } else {
        opened.Restore();
    }
    delete dialog;
    return true;
}

bool MainWindow::SourcesDisplay()
{
    SourcesDialog* dialog = new SourcesDialog(State, nullptr);
    if (RunCentred(dialog, this) == QDialog::Accepted) {
        SaveHomeData(SettingsFile, State.HomeData);
        UpdateDisplay();
    }
    // A clicked row changed the tracked source even when the dialog was
    // cancelled: its rise, set and distance are wanted at once.
    State.TimeClock.RequestFullStep();
    UpdateDisplay();
    delete dialog;
    return true;
}

void MainWindow::SourceButtonPressed()
{
    SourcesDisplay();
}

bool MainWindow::SetOverlays()
{
    OverlaysDialog* dialog = new OverlaysDialog(State, nullptr);
    if (RunCentred(dialog, this) == QDialog::Accepted) {
        SaveOverlaySettings(SettingsFile, State.OverlaySettings);
        MapArea->DrawMapOverlay();
        TimeAdjusted();
    }
    delete dialog;
    return true;
}

bool MainWindow::SetDxStation()
{
    StationEdit edit(State);
    const StationSnapshot opened(this, edit);
    const ControlHold hold = HoldControl();
    DxSelectDialog* dialog = new DxSelectDialog(State, nullptr);
    // The dialog has converted the grid itself; the refresh sets DxValid.
    if (RunCentred(dialog, this) == QDialog::Accepted) {
        UpdateDisplay();
        // A call sign cleared in the entry is cleared on the panel too, not
        // left standing beside the new grid.
        ui->DxCallsign->setText(StationText(State.DxData.Callsign, CallsignBytes));
        RecordDxStation(State);
        edit.Commit();
    } else {
        opened.Restore();
    }
    delete dialog;
    return true;
}

bool MainWindow::SetFrequency()
{
    // A cancelled frequency stays in the records for the run, as typed; the
    // radio keeps the confirmed one (ConfirmFrequency).
    const StationEdit edit(State);
    const ControlHold hold = HoldControl();
    FrequencyDialog* dialog = new FrequencyDialog(State, nullptr);
    if (RunCentred(dialog, this) == QDialog::Accepted) {
        SaveHomeData(SettingsFile, State.HomeData);
        ConfirmFrequency();
        UpdateDisplay();
    }
    delete dialog;
    return true;
}
