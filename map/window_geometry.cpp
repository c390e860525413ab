#include "app/mainwindow.h"
#include <QResizeEvent>
// STUB: resize, mouse and view mode.
void MainWindow::resizeEvent(QResizeEvent* e) { QMainWindow::resizeEvent(e); }
void MainWindow::mouseMoveEvent(QMouseEvent*) {}
void MainWindow::mousePressEvent(QMouseEvent*) {}
void MainWindow::ViewModeButtonPressed() {}
