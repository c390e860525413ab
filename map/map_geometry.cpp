#include "app/mainwindow.h"
#include <QPainter>
// STUB: projection.
void MainWindow::LatLongToPoint(double, double, QPoint* p) { *p = QPoint(); }
int MainWindow::MapOffsetHours() const { return 0; }
int MainWindow::HourStep() const { return 66; }
void MainWindow::DrawRotated(QPainter* painter, const QPixmap& picture) { painter->drawPixmap(0, 0, picture); }
bool MainWindow::WindowToLatLong(const QPoint&, double*, double*) { return false; }
