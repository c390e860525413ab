// SPDX-License-Identifier: GPL-3.0-or-later
// The window's map functions: the map owns the pictures and does the work.
#include "app/mainwindow.h"

#include "map/map_view.h"

// MapArea is dereferenced without a test, here and in the other forwarders, so none of them may
// run before the window has made its map or after the map is gone. The exception is
// StarAttributes, which needs no map object.
void MainWindow::LatLongToPoint(double latitude, double longitude, QPoint* point)
{
    MapArea->LatLongToPoint(latitude, longitude, point);
}

// Without the topography only the icons are loaded, nothing is measured and
// the map stays empty.
void MainWindow::LoadPixmaps()
{
    // False leaves both records below untouched, so they go on describing the last layout that was
    // really made.
    if (!MapArea->LoadPixmaps(size(), geometry()))
        return;
    // Recorded only after the map has loaded for this same size; set any earlier, a failed load
    // would pass for a finished layout.
    LastWindowSize = size();
    WindowRect = geometry();
}

void MainWindow::DrawMapOverlay()
{
    MapArea->DrawMapOverlay();
}
void MainWindow::DrawLatitudeLabels()
{
    MapArea->DrawLatitudeLabels();
}
void MainWindow::DrawLongitudeLabels()
{
    MapArea->DrawLongitudeLabels();
}
void MainWindow::CreateScreenOverlay()
{
    MapArea->CreateScreenOverlay();
}
void MainWindow::DrawOverlay(QPainter* painter, QPixmap* overlay)
{
    MapArea->DrawOverlay(painter, overlay);
}
void MainWindow::DrawMap()
{
    MapArea->DrawMap();
}
void MainWindow::DrawFavorites(QPainter* painter, const char* filename)
{
    MapArea->DrawFavorites(painter, filename);
}

void MainWindow::CreateShadeOverlay(QPixmap* overlay, double latitude, double longitude, double distance)
{
    MapArea->CreateShadeOverlay(overlay, latitude, longitude, distance);
}

void MainWindow::CreateSkyOverlay(QPixmap* overlay, QPixmap* source_overlay, int cal_x)
{
    MapArea->CreateSkyOverlay(overlay, source_overlay, cal_x);
}

void MainWindow::DrawMapStars(QPainter* painter, int source)
{
    MapArea->DrawMapStars(painter, source);
}
void MainWindow::DrawMapConstellation(QPainter* painter, int source)
{
    MapArea->DrawMapConstellation(painter, source);
}

// Called through the class, not through MapArea: colour and radius follow from the arguments
// alone, with no state of the map involved.
void MainWindow::StarAttributes(double magnitude, double dimension, QColor* color, int* radius)
{
    MapView::StarAttributes(magnitude, dimension, color, radius);
}

void MainWindow::DrawConstellationLabel(QPainter* painter, int source, const struct tm& utc)
{
    MapArea->DrawConstellationLabel(painter, source, utc);
}

void MainWindow::DrawStarChart1()
{
    MapArea->DrawStarChart1();
}
void MainWindow::DrawStarChart2()
{
    MapArea->DrawStarChart2();
}
int MainWindow::MapOffsetHours() const
{
    return MapArea->MapOffsetHours();
}
int MainWindow::HourStep() const
{
    return MapArea->HourStep();
}
void MainWindow::DrawRotated(QPainter* painter, const QPixmap& picture)
{
    MapArea->DrawRotated(painter, picture);
}

// The window passes itself along because windowPos is in its own coordinates and the map has to
// relate them to where it stands. Test the result before using latitude and longitude.
bool MainWindow::WindowToLatLong(const QPoint& windowPos, double* latitude, double* longitude)
{
    return MapArea->WindowToLatLong(this, windowPos, latitude, longitude);
}
