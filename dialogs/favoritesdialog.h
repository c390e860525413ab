#pragma once
// A station list as a table with live Moon data per station; constructed with
// showTable false it is only the list loader (the map's favourite stations).

#include <QDialog>
#include <QTimer>

#include "app/records.h"

class QTableWidgetItem;

namespace Ui {
class FavoritesDialog;
}

class FavoritesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int Capacity = 500;

    // fileName is a name inside AppDataDir().
    FavoritesDialog(const char* fileName, bool showTable, QWidget* parent = nullptr);
    ~FavoritesDialog() override;

    // Fills Stations and StationCount from the file at path; 0 when read, -1
    // when it cannot be opened.
    int LoadStationList(const char* path);

    StationRecord Stations[Capacity];
    std::int32_t StationCount = 0;

private slots:
    void FavoriteSelected(QTableWidgetItem* item);
    void TimerEvent();

private:
    Ui::FavoritesDialog* ui = nullptr;
    QTimer RefreshTimer;
};
