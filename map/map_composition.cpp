#include "app/mainwindow.h"
// STUB: map composition.
void MainWindow::LoadPixmaps() {}
void MainWindow::DrawMapOverlay() {}
void MainWindow::DrawLatitudeLabels() {}
void MainWindow::DrawLongitudeLabels() {}
void MainWindow::CreateScreenOverlay() {}
void MainWindow::DrawOverlay(QPainter*, QPixmap*) {}
void MainWindow::DrawMap() {}
void MainWindow::DrawFavorites(QPainter*, const char*) {}
