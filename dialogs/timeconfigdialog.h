#pragma once
#include <QDialog>

namespace Ui {
class TimeConfigDialog;
}

// STUB: replaced by the dialog's own issue.
class TimeConfigDialog : public QDialog {
    Q_OBJECT
public:
    explicit TimeConfigDialog(QWidget* parent = nullptr);
    ~TimeConfigDialog() override;

private:
    Ui::TimeConfigDialog* ui;
};
