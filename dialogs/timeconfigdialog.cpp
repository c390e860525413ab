#include "dialogs/timeconfigdialog.h"
#include "ui_timeconfigdialog.h"

TimeConfigDialog::TimeConfigDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::TimeConfigDialog)
{
    ui->setupUi(this);
}

TimeConfigDialog::~TimeConfigDialog()
{
    delete ui;
}
