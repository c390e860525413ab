#pragma once
#include <QDialog>

namespace Ui {
class AboutDialog;
}

// STUB: replaced by the dialog's own issue.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

private:
    Ui::AboutDialog* ui;
};
