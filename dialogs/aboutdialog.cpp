// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/aboutdialog.h"

#include "model/version_text.h"
#include "ui_aboutdialog.h"

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent),
      ui(new Ui::AboutDialog)
{
    ui->setupUi(this);
    // The form keeps the label's look; its version line is the build's.
    ui->label->setText(ui->label->text().arg(VersionLineText()));
    // The form creates the button box before this field, so the box would take the focus.
    ui->textEdit->setFocus();
}

AboutDialog::~AboutDialog()
{
    delete ui;
}
