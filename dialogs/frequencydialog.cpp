#include "dialogs/frequencydialog.h"

#include <cstdio>

#include "app/records.h"
#include "ui_frequencydialog.h"

FrequencyDialog::FrequencyDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::FrequencyDialog)
{
    ui->setupUi(this);
    // Wide enough for any double in "%7.2f".
    char frequency[400];
    std::snprintf(frequency, sizeof frequency, "%7.2f", HomeData.Frequency);
    ui->FrequencyEdit->setText(QString::fromLatin1(frequency));
    connect(ui->FrequencyEdit, SIGNAL(editingFinished()), this, SLOT(FrequencyChanged()));
}

FrequencyDialog::~FrequencyDialog()
{
    delete ui;
}

void FrequencyDialog::FrequencyChanged()
{
    // C-locale conversion, blanks around the number ignored; not a number gives 0.
    HomeData.Frequency = ui->FrequencyEdit->text().toDouble();
}
