#pragma once
// A station list as a table with live Moon data per station; constructed with
// showTable false it is only the list loader (the map's favourite stations).

#include <QColor>
#include <QDialog>
#include <QTimer>
#include <ctime>

#include "app/records.h"

class QTableWidgetItem;
class EphemerisCache;

namespace Ui {
class FavoritesDialog;
}

class FavoritesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int Capacity = 500;
    // The table's refresh period when the displayed time runs ahead of the
    // clock at opening (TimeOffset > 0), and otherwise.
    static constexpr int FastRefreshMs = 100;
    static constexpr int SlowRefreshMs = 5000;

    // fileName is a name inside AppDataDir().
    FavoritesDialog(const char* fileName, bool showTable, QWidget* parent = nullptr);
    ~FavoritesDialog() override;

    // Fills Stations and StationCount from the file at path; 0 when read, -1
    // when it cannot be opened.
    int LoadStationList(const char* path);

    // Fills the table for the UTC time utc, computing the Moon at each station
    // through cache (null: libnova directly, the reference path). Does nothing
    // without a form.
    void FillTable(const struct tm& utc, EphemerisCache* cache);

    // Background of a row: green while the Moon is above the horizon
    // (elevation in degrees greater than 0), grey otherwise.
    static QColor RowColor(double elevation);

    int RefreshIntervalMs() const { return RefreshTimer.interval(); }
    bool RefreshActive() const { return RefreshTimer.isActive(); }

    StationRecord Stations[Capacity];
    std::int32_t StationCount = 0;

    // The Moon's shared positions for the refresh; the program's cache unless
    // a caller (the benchmark) swaps in null for the direct path.
    EphemerisCache* MoonCache = nullptr;

private slots:
    void FavoriteSelected(QTableWidgetItem* item);
    void TimerEvent();

private:
    Ui::FavoritesDialog* ui = nullptr;
    QTimer RefreshTimer;
};
