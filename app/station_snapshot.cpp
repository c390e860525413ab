// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/station_snapshot.h"
#include "model/station_edit.h"

#include <QAbstractButton>

#include "app/mainwindow.h"

StationSnapshot::StationSnapshot(MainWindow* window, StationEdit& edit)
    : Window(window),
      Edit(edit)
{
    if (!window)
        return;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // The clock shows no station's figure, and an old time put back would
        // stand until the next second.
        if (button->objectName() == QLatin1String("DateTimeButton"))
            continue;
        Panels.push_back({button, button->text(), button->styleSheet()});
    }
}

void StationSnapshot::Restore() const
{
    Edit.Revert();
    // A panel the dialog left alone keeps its text and style untouched, so
    // nothing is repolished for nothing.
    for (const Panel& p : Panels) {
        if (!p.Button)
            continue;
        if (p.Button->text() != p.Text)
            p.Button->setText(p.Text);
        if (p.Button->styleSheet() != p.Style)
            p.Button->setStyleSheet(p.Style);
    }
    if (Window) {
        Window->TimeAdjusted();
        Window->TimeClock().RequestFullStep();
    }
}
