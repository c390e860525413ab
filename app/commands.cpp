#include "app/mainwindow.h"
// STUB: menu commands.
bool MainWindow::About() { return true; }
bool MainWindow::HomeStation() { return true; }
bool MainWindow::SourcesDisplay() { return true; }
void MainWindow::SourceButtonPressed() {}
bool MainWindow::SetOverlays() { return true; }
bool MainWindow::SetDxStation() { return true; }
bool MainWindow::SetFrequency() { return true; }
