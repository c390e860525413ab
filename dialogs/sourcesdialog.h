#pragma once
#include <QDialog>

namespace Ui {
class SourcesDialog;
}

// STUB: replaced by the dialog's own issue.
class SourcesDialog : public QDialog {
    Q_OBJECT
public:
    explicit SourcesDialog(QWidget* parent = nullptr);
    ~SourcesDialog() override;

private:
    Ui::SourcesDialog* ui;
};
