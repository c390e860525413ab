// SPDX-License-Identifier: GPL-3.0-or-later
// Resizing (the map follows the width, the panels spread out), the hover
// label, a click that sets the DX station, and the map/chart view switch.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QDebug>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>

#include "app/mainwindow.h"
#include "app/recent_dx.h"
#include "app/records.h"
#include "app/window_fit.h"
#include "astro/locator.h"
#include "ui_mainwindow.h"

namespace {

constexpr int MapLeftPx = 20;
constexpr int HoverWidthPx = 125;
constexpr int HoverHeightPx = 35;
// Where the box goes when it would run past the map's right edge.
constexpr int HoverRightInsetPx = 140;
// The sky-noise picture's Sagittarius A column at its stored 1600-pixel width.
constexpr double SkyCalColumn = 376.0;

void Log(const char* format, int a, int b)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    qDebug("%s", buffer);
}

void LogRect(const char* format, const QRect& r)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, r.left(), r.top(), r.right(), r.bottom());
    qDebug("%s", buffer);
}

// The stored rectangle, or the widget's own geometry while nothing has been
// stored (the images were missing at start, so nothing was measured).
QRect StoredOr(const QRect& stored, const QWidget* widget)
{
    return stored.isNull() ? widget->geometry() : stored;
}

// The map point under a window position with its locator; false off the map
// or when no locator can be formed.
bool HoveredPoint(MainWindow& w, const QPoint& pos, double* latitude, double* longitude, char grid[7])
{
    if (!w.WindowToLatLong(pos, latitude, longitude))
        return false;
    return LatLongToGrid(grid, *latitude, *longitude) == 0;
}

}  // namespace

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    const QSize current = size();
    if (!current.isValid())
        return;
    if (current == LastWindowSize) {
        RedrawPending = true;
        UpdateDisplay();
        return;
    }

    LastWindowSize = current;
    Log("Screen changed to (%d x %d)", current.width(), current.height());
    // A window narrower than the content lays it out at the content's width
    // and scrolls; a wider one as it always did.
    const QSize viewport(current.width(), current.height() - menuBar()->height());
    WindowRect = QRect(geometry().topLeft(),
                       QSize(ContentLayoutWidth(viewport, ContentMinimum, style()->pixelMetric(QStyle::PM_ScrollBarExtent)),
                             current.height()));
    Log("Screen size is (%d x %d)", WindowRect.width(), WindowRect.height());
    LogRect("Screen Geometry (%d,%d to %d,%d)", WindowRect);

    const QRect latStrip = StoredOr(LatLabelRect, ui->LatitudeFrameL);
    MapRect = StoredOr(MapRect, ui->WorldMap);
    MapRect.setLeft(MapLeftPx);
    MapRect.setWidth(WindowRect.width() - 2 * latStrip.width());
    ui->WorldMap->setGeometry(MapRect);
    ui->WorldMap->update();
    MapRect = ui->WorldMap->geometry();
    Log("WorldMap size is: (%d x %d)", MapRect.width(), MapRect.height());
    LogRect("WorldMap Geometry (%d,%d to %d,%d)", MapRect);
    const int W = MapRect.width();
    const int H = MapRect.height();

    LatLabelRect = QRect(MapRect.right(), 0, latStrip.width(), H);
    ui->LatitudeFrameR->setGeometry(LatLabelRect);
    ui->LatitudeFrameR->update();
    LatLabelRect = ui->LatitudeFrameR->geometry();
    Log("Lat labels size is: (%d x %d)", LatLabelRect.width(), LatLabelRect.height());
    LogRect("Lat labels Geometry (%d,%d to %d,%d)", LatLabelRect);

    const int lngHeight = StoredOr(LngLabelRect, ui->LongitudeFrame).height();
    LngLabelRect = QRect(QPoint(0, MapRect.bottom()), QPoint(WindowRect.right(), MapRect.bottom() + lngHeight - 1));
    ui->LongitudeFrame->setGeometry(LngLabelRect);
    ui->LongitudeFrame->update();
    LngLabelRect = ui->LongitudeFrame->geometry();
    Log("Lng labels size is: (%d x %d)", LngLabelRect.width(), LngLabelRect.height());
    LogRect("Lng labels Geometry (%d,%d to %d,%d)", LngLabelRect);

    BaseMap = TopoMap.scaled(W, H, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    SunShadeOverlay = BaseMap;
    MoonShadeOverlay = BaseMap;
    SkyNoiseMap = SkyNoiseSource.scaled(W, H, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // A new picture holds whatever the memory held: the sky overlay must let
    // the map through until it is built (never, without a home station).
    SkyOverlay = QPixmap(W, H);
    SkyOverlay.fill(Qt::transparent);
    ScreenOverlay = QPixmap(W, H);
    ScreenOverlay.fill(Qt::transparent);

    DrawMapOverlay();
    ui->WorldMap->setPixmap(BaseMap);
    ui->WorldMap->update();

    QFrame* frames[4] = {ui->Rect1Frame, ui->Rect2Frame, ui->Rect3Frame, ui->Rect4Frame};
    QRect rects[4];
    int widthSum = 0;
    for (int i = 0; i < 4; ++i) {
        rects[i] = frames[i]->geometry();
        widthSum += rects[i].width();
    }
    Log("Rect1 x:%d width:%d", 10, rects[0].width());
    Log("Rect2 x:%d width:%d", rects[1].x(), rects[1].width());
    Log("Rect3 x:%d width:%d", rects[2].x(), rects[2].width());
    Log("Rect4 x:%d width:%d", rects[3].x(), rects[3].width());
    const int gap = (WindowRect.width() - widthSum) / 5;
    int x = 0;
    for (int i = 0; i < 4; ++i) {
        rects[i].moveLeft(x + gap);
        x = rects[i].left() + rects[i].width();
        frames[i]->setGeometry(rects[i]);
    }

    SkyCalX = TopoMap.width() > 0 ? static_cast<int>(std::trunc(static_cast<double>(W) / TopoMap.width() * SkyCalColumn))
                                  : static_cast<int>(SkyCalColumn);

    OverlaysDirty = true;
    RedrawPending = true;
    UpdateDisplay();
}

QPoint MainWindow::LayoutPoint(const QPoint& windowPos) const
{
    if (!ContentScroll)
        return windowPos;
    return ui->centralWidget->mapFrom(this, windowPos) + ContentScroll->viewport()->mapTo(this, QPoint(0, 0));
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (OverlaySettings.StarChart)
        return;
    const QPoint pos = event->position().toPoint();
    double latitude = 0, longitude = 0;
    if (WindowToLatLong(pos, &latitude, &longitude)) {
        char grid[7];
        if (LatLongToGrid(grid, latitude, longitude) != 0)
            return;
        // The box is placed in the window's unscrolled coordinates, which
        // the map picture's coordinates follow.
        const QPoint at = LayoutPoint(pos);
        const QRect map = ui->WorldMap->geometry();
        const int left = (at.x() + HoverWidthPx <= map.right()) ? at.x() : map.right() - HoverRightInsetPx;
        const int top = std::min(at.y(), map.bottom()) - HoverHeightPx;
        HoverRect = QRect(left, top, HoverWidthPx, HoverHeightPx);
        HoverX = at.x();
        HoverLatitude = latitude;
        HoverLongitude = longitude;
        for (int i = 0; i < 7; ++i)
            HoverGrid[i] = grid[i];
        RedrawPending = true;
        HoverShown = true;
    } else if (HoverShown) {
        RedrawPending = true;
        HoverShown = false;
    }
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    if (OverlaySettings.StarChart)
        return;
    double latitude = 0, longitude = 0;
    char grid[7];
    if (!HoveredPoint(*this, event->position().toPoint(), &latitude, &longitude, grid))
        return;
    if (event->button() == Qt::LeftButton) {
        CopyField(DxData.Grid, GridBytes, grid);
        DxData.Latitude = latitude;
        DxData.Longitude = longitude;
        ui->DxGrid->setText(QString::fromLatin1(DxData.Grid));
        DxValid = 1;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%0.2f", latitude);
        ui->DxLatitude->setText(QString::fromLatin1(buffer));
        std::snprintf(buffer, sizeof buffer, "%0.2f", longitude);
        ui->DxLongitude->setText(QString::fromLatin1(buffer));
        RedrawPending = true;
        RecordDxStation();
    }
    UpdateDisplay();
}

void MainWindow::ViewModeButtonPressed()
{
    OverlaySettings.StarChart = !OverlaySettings.StarChart;
    TimeAdjusted();
}
