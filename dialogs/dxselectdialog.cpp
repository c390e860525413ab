#include "dialogs/dxselectdialog.h"
#include "ui_dxselectdialog.h"

DxSelectDialog::DxSelectDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::DxSelectDialog)
{
    ui->setupUi(this);
}

DxSelectDialog::~DxSelectDialog()
{
    delete ui;
}
