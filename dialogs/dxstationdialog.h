#pragma once
#include <QDialog>

class QTableWidgetItem;
namespace Ui {
class DxStationDialog;
}

// STUB: replaced by the station lists.
class DxStationDialog : public QDialog {
    Q_OBJECT
public:
    explicit DxStationDialog(QWidget* parent = nullptr);
    ~DxStationDialog() override;
private:
    Ui::DxStationDialog* ui;
};
