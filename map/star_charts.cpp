#include "app/mainwindow.h"
// STUB: the globes.
void MainWindow::DrawStarChart1() {}
void MainWindow::DrawStarChart2() {}
