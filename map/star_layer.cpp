#include "app/mainwindow.h"
// STUB: stars and constellations.
void MainWindow::DrawMapStars(QPainter*, int) {}
void MainWindow::DrawMapConstellation(QPainter*, int) {}
void MainWindow::StarAttributes(double, double, QColor*, int*) {}
void MainWindow::DrawConstellationLabel(QPainter*, int, const struct tm&) {}
