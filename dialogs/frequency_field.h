// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frequency field that the frequency dialog and the home station dialog
// share: shown as "%7.2f", taken into the Frequency of HomeData only when it
// reads as a frequency (dialogs/number_input.h). A refused text stays in the
// field, marked, HomeData keeps its frequency, and the dialog's OK is off
// until the text reads as a frequency again, so what the field shows on OK is
// always what is saved.

class QLineEdit;
class QPushButton;
class QString;
struct HomeRecord;

// "%7.2f" of mhz.
QString FrequencyFieldText(double mhz);

// The field was finished: stores the frequency or refuses the text.
void TakeFrequency(QLineEdit* edit, QPushButton* ok, HomeRecord& home);

// The text changed: a marked field whose text now reads as a frequency loses
// its mark and OK is on again (it is stored when the field is finished).
void ClearRefusalOnceValid(QLineEdit* edit, QPushButton* ok);

// The field's text was refused and not corrected since.
bool FrequencyRefused(const QLineEdit* edit);
