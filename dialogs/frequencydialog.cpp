// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frequencydialog.h"

#include "model/model.h"

#include <QLineEdit>
#include <QPushButton>

#include "dialogs/frequency_field.h"
#include "ui_frequencydialog.h"

FrequencyDialog::FrequencyDialog(Model& state, QWidget* parent)
    : QDialog(parent),
      State(state),
      ui(new Ui::FrequencyDialog)
{
    ui->setupUi(this);
    // The form creates the button box before this field, so the box would take the focus.
    ui->FrequencyEdit->setFocus();
    ui->FrequencyEdit->setText(FrequencyFieldText(State.HomeData.Frequency));
    connect(ui->FrequencyEdit, &QLineEdit::editingFinished, this, &FrequencyDialog::FrequencyChanged);
    connect(ui->FrequencyEdit, &QLineEdit::textEdited, this, &FrequencyDialog::FrequencyEdited);
}

FrequencyDialog::~FrequencyDialog()
{
    // QDialog's destructor hides the dialog, which takes the focus from a
    // field: its editingFinished must no longer reach this dialog.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->disconnect(this);
    delete ui;
}

void FrequencyDialog::accept()
{
    // An OK button that takes no focus leaves the edit unfinished.
    if (ui->FrequencyEdit->hasFocus())
        FrequencyChanged();
    if (!FrequencyRefused(ui->FrequencyEdit))
        QDialog::accept();
}

void FrequencyDialog::FrequencyChanged()
{
    TakeFrequency(ui->FrequencyEdit, ui->buttonBox->button(QDialogButtonBox::Ok), State.HomeData);
}

void FrequencyDialog::FrequencyEdited(const QString&)
{
    ClearRefusalOnceValid(ui->FrequencyEdit, ui->buttonBox->button(QDialogButtonBox::Ok));
}
