#include "dialogs/overlaysdialog.h"
#include "ui_overlaysdialog.h"

OverlaysDialog::OverlaysDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::OverlaysDialog)
{
    ui->setupUi(this);
}

OverlaysDialog::~OverlaysDialog()
{
    delete ui;
}
