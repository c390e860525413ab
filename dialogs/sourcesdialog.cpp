#include "dialogs/sourcesdialog.h"
#include "ui_sourcesdialog.h"

SourcesDialog::SourcesDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::SourcesDialog)
{
    ui->setupUi(this);
}

SourcesDialog::~SourcesDialog()
{
    delete ui;
}
