#pragma once
#include <QDialog>

namespace Ui {
class DxSelectDialog;
}

// STUB: replaced by the dialog's own issue.
class DxSelectDialog : public QDialog {
    Q_OBJECT
public:
    explicit DxSelectDialog(QWidget* parent = nullptr);
    ~DxSelectDialog() override;

private:
    Ui::DxSelectDialog* ui;
};
