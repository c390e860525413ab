// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's panels as they were when a station dialog opened. The
// dialog's edits show on them live (model/station_edit.h); a cancelled
// dialog puts the stations and the panels back, so nothing cancelled stays
// on the panels, on the map or in the next save.

#include <QPointer>
#include <QString>
#include <vector>

class MainWindow;
class StationEdit;
class QAbstractButton;

class StationSnapshot {
public:
    // Takes the texts and styles of the window's panels; edit is the
    // dialog's edit of the stations.
    StationSnapshot(MainWindow* window, StationEdit& edit);

    // Reverts the edit, puts the panels back and recomputes for the
    // restored stations: every source, the overlays and the view at once,
    // and the tracked source with all its figures at the next panel step.
    void Restore() const;

private:
    struct Panel {
        QPointer<QAbstractButton> Button;
        QString Text;
        QString Style;
    };

    MainWindow* Window;
    StationEdit& Edit;
    std::vector<Panel> Panels;
};
