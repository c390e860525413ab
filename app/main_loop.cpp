#include "app/mainwindow.h"
// STUB: the main loop.
void MainWindow::TimerEvent() {}
void MainWindow::TimeAdjusted() {}
