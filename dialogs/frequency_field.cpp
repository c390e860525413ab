// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frequency_field.h"

#include <cstdio>

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVariant>

#include "dialogs/number_input.h"
#include "model/number_text.h"
#include "model/records.h"

// The frequency's way between a line edit and the home record, with the refusal kept on the edit
// itself. TakeFrequency stores the number or sets the edit's mark through ShowRefused,
// ClearRefusalOnceValid lifts that mark during typing without storing anything, and
// FrequencyRefused reads it back.
QString FrequencyFieldText(double mhz)
{
    return NumberText("%7.2f", mhz);
}

void TakeFrequency(QLineEdit* edit, QPushButton* ok, HomeRecord& home)
{
    double mhz = 0;
    const bool taken = ReadTypedFrequency(edit->text(), &mhz);
    if (taken)
        home.Frequency = mhz;
    const QString why = QStringLiteral("\"%1\" is not a frequency. Type MHz above 0, e.g. 1296.1; %2 MHz is kept.")
                            .arg(edit->text().trimmed(), FrequencyFieldText(home.Frequency).trimmed());
    ShowRefused(edit, !taken, why);
    if (ok)
        ok->setEnabled(taken);
}

void ClearRefusalOnceValid(QLineEdit* edit, QPushButton* ok)
{
    double mhz = 0;
    // The mark is tested first, so a half-typed number in an unmarked field changes nothing.
    if (FrequencyRefused(edit) && ReadTypedFrequency(edit->text(), &mhz)) {
        ShowRefused(edit, false, QString());
        if (ok)
            ok->setEnabled(true);
    }
}

bool FrequencyRefused(const QLineEdit* edit)
{
    return edit->property("refused").toBool();
}
