#include "app/mainwindow.h"
// STUB: the time panel.
void MainWindow::TimeAdjustMinMButtonPressed() {}
void MainWindow::TimeAdjustHourMButtonPressed() {}
void MainWindow::TimeAdjustDayMButtonPressed() {}
void MainWindow::TimeAdjustWeekMButtonPressed() {}
void MainWindow::TimeAdjustMinPButtonPressed() {}
void MainWindow::TimeAdjustHourPButtonPressed() {}
void MainWindow::TimeAdjustDayPButtonPressed() {}
void MainWindow::TimeAdjustWeekPButtonPressed() {}
void MainWindow::TimeAdjustPlayButtonPressed() {}
void MainWindow::DateTimeButtonPressed() {}
bool MainWindow::SetDateTime() { return true; }
int MainWindow::GmtTimeOffset() { return 0; }
