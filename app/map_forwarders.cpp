// SPDX-License-Identifier: GPL-3.0-or-later
// The window's map functions: the map owns the pictures and does the work.
#include "app/mainwindow.h"

#include "map/map_view.h"

void MainWindow::LatLongToPoint(double latitude, double longitude, QPoint* point)
{
    Map->LatLongToPoint(latitude, longitude, point);
}

// Without the topography only the icons are loaded, nothing is measured and
// the map stays empty.
void MainWindow::LoadPixmaps()
{
    if (!Map->LoadPixmaps(size(), geometry()))
        return;
    LastWindowSize = size();
    WindowRect = geometry();
}

void MainWindow::DrawMapOverlay()
{
    Map->DrawMapOverlay();
}
void MainWindow::DrawLatitudeLabels()
{
    Map->DrawLatitudeLabels();
}
void MainWindow::DrawLongitudeLabels()
{
    Map->DrawLongitudeLabels();
}
void MainWindow::CreateScreenOverlay()
{
    Map->CreateScreenOverlay();
}
void MainWindow::DrawOverlay(QPainter* painter, QPixmap* overlay)
{
    Map->DrawOverlay(painter, overlay);
}
void MainWindow::DrawMap()
{
    Map->DrawMap();
}
void MainWindow::DrawFavorites(QPainter* painter, const char* filename)
{
    Map->DrawFavorites(painter, filename);
}

void MainWindow::CreateShadeOverlay(QPixmap* overlay, double latitude, double longitude, double distance)
{
    Map->CreateShadeOverlay(overlay, latitude, longitude, distance);
}

void MainWindow::CreateSkyOverlay(QPixmap* overlay, QPixmap* source_overlay, int cal_x)
{
    Map->CreateSkyOverlay(overlay, source_overlay, cal_x);
}

void MainWindow::DrawMapStars(QPainter* painter, int source)
{
    Map->DrawMapStars(painter, source);
}
void MainWindow::DrawMapConstellation(QPainter* painter, int source)
{
    Map->DrawMapConstellation(painter, source);
}

void MainWindow::StarAttributes(double magnitude, double dimension, QColor* color, int* radius)
{
    MapView::StarAttributes(magnitude, dimension, color, radius);
}

void MainWindow::DrawConstellationLabel(QPainter* painter, int source, const struct tm& utc)
{
    Map->DrawConstellationLabel(painter, source, utc);
}

void MainWindow::DrawStarChart1()
{
    Map->DrawStarChart1();
}
void MainWindow::DrawStarChart2()
{
    Map->DrawStarChart2();
}
int MainWindow::MapOffsetHours() const
{
    return Map->MapOffsetHours();
}
int MainWindow::HourStep() const
{
    return Map->HourStep();
}
void MainWindow::DrawRotated(QPainter* painter, const QPixmap& picture)
{
    Map->DrawRotated(painter, picture);
}

bool MainWindow::WindowToLatLong(const QPoint& windowPos, double* latitude, double* longitude)
{
    return Map->WindowToLatLong(this, windowPos, latitude, longitude);
}
