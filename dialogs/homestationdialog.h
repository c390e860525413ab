#pragma once
#include <QDialog>

namespace Ui {
class HomeStationDialog;
}

// STUB: replaced by the dialog's own issue.
class HomeStationDialog : public QDialog {
    Q_OBJECT
public:
    explicit HomeStationDialog(QWidget* parent = nullptr);
    ~HomeStationDialog() override;

private:
    Ui::HomeStationDialog* ui;
};
