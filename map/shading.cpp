#include "app/mainwindow.h"
// STUB: shading and sky noise.
void MainWindow::CreateShadeOverlay(QPixmap*, double, double, double) {}
void MainWindow::CreateSkyOverlay(QPixmap*, QPixmap*, int) {}
