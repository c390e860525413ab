#pragma once
#include <QDialog>

namespace Ui {
class OverlaysDialog;
}

// STUB: replaced by the dialog's own issue.
class OverlaysDialog : public QDialog {
    Q_OBJECT
public:
    explicit OverlaysDialog(QWidget* parent = nullptr);
    ~OverlaysDialog() override;

private:
    Ui::OverlaysDialog* ui;
};
