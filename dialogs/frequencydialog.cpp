#include "dialogs/frequencydialog.h"
#include "ui_frequencydialog.h"

FrequencyDialog::FrequencyDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::FrequencyDialog)
{
    ui->setupUi(this);
}

FrequencyDialog::~FrequencyDialog()
{
    delete ui;
}
