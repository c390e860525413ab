#include "dialogs/homestationdialog.h"
#include "ui_homestationdialog.h"

HomeStationDialog::HomeStationDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::HomeStationDialog)
{
    ui->setupUi(this);
}

HomeStationDialog::~HomeStationDialog()
{
    delete ui;
}
