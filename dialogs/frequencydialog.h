#pragma once
// The operating frequency alone: the Frequency of HomeData, written the
// moment the field is finished.

#include <QDialog>

namespace Ui {
class FrequencyDialog;
}

class FrequencyDialog : public QDialog {
    Q_OBJECT

public:
    explicit FrequencyDialog(QWidget* parent = nullptr);
    ~FrequencyDialog() override;

private slots:
    void FrequencyChanged();

private:
    Ui::FrequencyDialog* ui;
};
