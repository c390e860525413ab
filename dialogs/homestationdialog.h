#pragma once
// The home station dialog: call sign, location, grid, frequency and the
// position, each written into HomeData the moment its field is finished.

#include <QDialog>

#include "dialogs/position_block.h"

namespace Ui {
class HomeStationDialog;
}

class HomeStationDialog : public QDialog {
    Q_OBJECT

public:
    explicit HomeStationDialog(QWidget* parent = nullptr);
    ~HomeStationDialog() override;

private slots:
    void gridConvertPressed();
    void CallsignChanged();
    void LocationChanged();
    void GridChanged();
    void FrequencyChanged();
    void UpdateLatitude();
    void LatitudeDegEditPressed();
    void LatitudeMinEditPressed();
    void LatitudeSecEditPressed();
    void LatitudeNSChanged(int index);
    void UpdateLongitude();
    void LongitudeDegEditPressed();
    void LongitudeMinEditPressed();
    void LongitudeSecEditPressed();
    void LongitudeEWChanged(int index);

private:
    void DisplayPosition();

    Ui::HomeStationDialog* ui;
    PositionBlock Position;
};
