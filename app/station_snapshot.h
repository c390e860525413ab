// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a station dialog can change, as it was when the dialog opened: the
// home and DX records, their validity flags and the main window's panels.
// The dialogs write the records the moment a field is finished or a row is
// clicked, and the main loop shows figures for them meanwhile; a cancelled
// dialog puts all of it back, so nothing cancelled stays on the panels, on
// the map or in the next save.

#include <QPointer>
#include <QString>
#include <vector>

#include "model/records.h"

class MainWindow;
class QAbstractButton;

class StationSnapshot {
public:
    // Takes the records, the flags and the texts and styles of the window's
    // panels.
    explicit StationSnapshot(MainWindow* window);

    // Puts them back and recomputes for the restored stations: every source,
    // the overlays and the view at once, and the tracked source with all its
    // figures at the next panel step.
    void Restore() const;

private:
    struct Panel {
        QPointer<QAbstractButton> Button;
        QString Text;
        QString Style;
    };

    MainWindow* Window;
    HomeRecord Home;
    StationRecord Dx;
    bool HomeValidThen;
    bool DxValidThen;
    std::vector<Panel> Panels;
};
