#include "dialogs/favoritesdialog.h"
// STUB: replaced by the station lists.
FavoritesDialog::FavoritesDialog(const char*, bool, QWidget* parent) : QDialog(parent) {}
FavoritesDialog::~FavoritesDialog() {}
int FavoritesDialog::LoadStationList(const char*) { StationCount = 0; return -1; }
void FavoritesDialog::FavoriteSelected(QTableWidgetItem*) {}
void FavoritesDialog::TimerEvent() {}
