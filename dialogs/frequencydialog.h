#pragma once
#include <QDialog>

namespace Ui {
class FrequencyDialog;
}

// STUB: replaced by the dialog's own issue.
class FrequencyDialog : public QDialog {
    Q_OBJECT
public:
    explicit FrequencyDialog(QWidget* parent = nullptr);
    ~FrequencyDialog() override;

private:
    Ui::FrequencyDialog* ui;
};
