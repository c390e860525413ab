// SPDX-License-Identifier: GPL-3.0-or-later
// Resizing (the map follows the width, the panels spread out), the hover
// label, a click that sets the DX station, and the map/chart view switch.

#include <cstdio>

#include <QDebug>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include "app/mainwindow.h"
#include "app/window_fit.h"
#include "astro/locator.h"
#include "map/map_view.h"
#include "model/model.h"
#include "model/number_text.h"
#include "model/recent_dx.h"
#include "ui_mainwindow.h"

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    const QSize current = size();
    if (!current.isValid())
        return;
    if (current == LastWindowSize) {
        RequestRedraw();
        UpdateDisplay();
        return;
    }

    LastWindowSize = current;
    qDebug("Screen changed to (%d x %d)", current.width(), current.height());
    const QSize viewport(current.width(), current.height() - menuBar()->height());
    QFrame* frames[4] = {ui->Rect1Frame, ui->Rect2Frame, ui->Rect3Frame, ui->Rect4Frame};
    QRect rects[4];
    int widthSum = 0;
    for (int i = 0; i < 4; ++i) {
        rects[i] = frames[i]->geometry();
        widthSum += rects[i].width();
    }
    const bool designed = viewport.width() >= ContentMinimum.width() && viewport.height() >= ContentMinimum.height();
    CompactLayout compact;
    if (designed) {
        // A window wider than the content lays it out at its width.
        WindowRect =
            QRect(geometry().topLeft(),
                  QSize(ContentLayoutWidth(viewport, ContentMinimum, style()->pixelMetric(QStyle::PM_ScrollBarExtent)),
                        current.height()));
        ui->centralWidget->setMinimumSize(ContentMinimum);
    } else {
        // Smaller than the designed content: the map shrinks so the panels
        // stay in view. On a screen below the smallest fitted one the
        // content is laid out as there and scrolls (the frame and the menu
        // bar take the same from any screen).
        QSize room = viewport;
        const QScreen* shown = screen();
        if (shown
            && !QRect(QPoint(0, 0), shown->availableGeometry().size())
                    .contains(QRect(QPoint(0, 0), SmallestFittedScreen)))
            room = room.expandedTo(SmallestFittedScreen - (frameGeometry().size() - viewport));
        const QSize sizes[4] = {rects[0].size(), rects[1].size(), rects[2].size(), rects[3].size()};
        compact = LayOutCompact(room, sizes);
        WindowRect =
            QRect(geometry().topLeft(), QSize(compact.Map.width() + 2 * ui->LatitudeFrameL->width(), current.height()));
        ui->centralWidget->setMinimumSize(compact.Content);
    }
    // The scroll area measures its content again only when asked.
    if (ContentScroll)
        ContentScroll->setWidgetResizable(true);
    qDebug("Screen size is (%d x %d)", WindowRect.width(), WindowRect.height());
    qDebug("Screen Geometry (%d,%d to %d,%d)", WindowRect.left(), WindowRect.top(), WindowRect.right(),
           WindowRect.bottom());

    MapArea->Resize(WindowRect, designed ? -1 : compact.Map.height());

    qDebug("Rect1 x:%d width:%d", 10, rects[0].width());
    qDebug("Rect2 x:%d width:%d", rects[1].x(), rects[1].width());
    qDebug("Rect3 x:%d width:%d", rects[2].x(), rects[2].width());
    qDebug("Rect4 x:%d width:%d", rects[3].x(), rects[3].width());
    if (designed) {
        const int gap = (WindowRect.width() - widthSum) / 5;
        int x = 0;
        for (int i = 0; i < 4; ++i) {
            // The designed row, also after a compact layout moved it.
            rects[i].moveTo(x + gap, ContentMinimum.height() - rects[i].height());
            x = rects[i].left() + rects[i].width();
        }
    } else {
        for (int i = 0; i < 4; ++i)
            rects[i] = compact.Frames[i];
    }
    for (int i = 0; i < 4; ++i)
        frames[i]->setGeometry(rects[i]);

    RequestOverlayRebuild();
    UpdateDisplay();
}

QPoint MainWindow::LayoutPoint(const QPoint& windowPos) const
{
    if (!ContentScroll)
        return windowPos;
    // mapFrom() yields a position within the content, scrolled part included; adding the
    // viewport's origin turns it back into window coordinates as if nothing were scrolled. With
    // the viewport at (0,25) and the content scrolled 100 to the right, (300,225) becomes
    // (400,200) and then (400,225).
    return ui->centralWidget->mapFrom(this, windowPos) + ContentScroll->viewport()->mapTo(this, QPoint(0, 0));
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (State.OverlaySettings.StarChart)
        return;
    const QPoint pos = event->position().toPoint();
    double latitude = 0, longitude = 0;
    if (WindowToLatLong(pos, &latitude, &longitude)) {
        char grid[7];
        if (LatLongToGrid(grid, latitude, longitude) != 0)
            return;
        // The box is placed in the window's unscrolled coordinates, which
        // the map picture's coordinates follow.
        MapArea->ShowHover(LayoutPoint(pos), latitude, longitude, grid);
        RequestRedraw();
    } else if (MapArea->HideHover()) {
        RequestRedraw();
    }
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    if (State.OverlaySettings.StarChart)
        return;
    double latitude = 0, longitude = 0;
    char grid[7];
    if (!WindowToLatLong(event->position().toPoint(), &latitude, &longitude)
        || LatLongToGrid(grid, latitude, longitude) != 0)
        return;
    if (event->button() == Qt::LeftButton) {
        // A clicked point is a station of its own: no call sign or location
        // of the station chosen before goes with it, on the panel or into
        // Recent DX.
        State.DxData.Callsign[0] = '\0';
        State.DxData.Location[0] = '\0';
        ui->DxCallsign->setText(QString());
        CopyField(State.DxData.Grid, GridBytes, grid);
        State.DxData.Latitude = latitude;
        State.DxData.Longitude = longitude;
        ui->DxGrid->setText(QString::fromLatin1(State.DxData.Grid));
        State.DxValid = true;
        ui->DxLatitude->setText(NumberText("%0.2f", latitude));
        ui->DxLongitude->setText(NumberText("%0.2f", longitude));
        RequestRedraw();
        RecordDxStation(State);
    }
    UpdateDisplay();
}

void MainWindow::ViewModeButtonPressed()
{
    State.OverlaySettings.StarChart = !State.OverlaySettings.StarChart;
    TimeAdjusted();
}

// Without the topography only the icons are loaded, nothing is measured and
// the map stays empty.
void MainWindow::LoadPixmaps()
{
    if (!MapArea->LoadPixmaps(size(), geometry()))
        return;
    LastWindowSize = size();
    WindowRect = geometry();
}

bool MainWindow::WindowToLatLong(const QPoint& windowPos, double* latitude, double* longitude)
{
    return MapArea->WindowToLatLong(this, windowPos, latitude, longitude);
}
