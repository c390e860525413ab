#include "app/mainwindow.h"
// STUB: station list commands.
bool MainWindow::DxStation() { return true; }
bool MainWindow::Favorites(const char*) { return true; }
bool MainWindow::Eme50M() { return Favorites("Eme50M.txt"); }
bool MainWindow::Eme144M() { return Favorites("Eme144M.txt"); }
bool MainWindow::Eme432M() { return Favorites("Eme432M.txt"); }
bool MainWindow::Eme900M() { return Favorites("Eme900M.txt"); }
bool MainWindow::Eme1296M() { return Favorites("Eme1296M.txt"); }
bool MainWindow::Eme2304M() { return Favorites("Eme2304M.txt"); }
bool MainWindow::Eme3400M() { return Favorites("Eme3400M.txt"); }
bool MainWindow::Eme5760M() { return Favorites("Eme5760M.txt"); }
bool MainWindow::Eme10G() { return Favorites("Eme10G.txt"); }
bool MainWindow::Eme47G() { return Favorites("Eme47G.txt"); }
bool MainWindow::EmeFavorites() { return Favorites("Favorites.txt"); }
