// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers the user types into the dialogs. A text is taken only when all of
// it is one finite number; anything else is refused, the record keeps its
// value and the field shows that its text was not taken.

class QLineEdit;
class QString;

// The whole text, blanks around it ignored, as one finite decimal number. A
// single comma with no point is a decimal comma ("1296,1" is 1296.1), as a
// German or French user types it. Trailing words ("1296 MHz"), "nan", "inf"
// and overflowing exponents ("1e400") are refused. value is written only on
// success.
bool ReadTypedNumber(const QString& text, double* value);

// Operating frequencies the program accepts, in MHz: above 0, and at most a
// terahertz, beyond which the Doppler figures would overflow long before any
// radio exists.
constexpr double MaxFrequencyMhz = 1.0e6;

// A typed frequency in MHz: ReadTypedNumber, then above 0 and at most
// MaxFrequencyMhz. mhz is written only on success.
bool ReadTypedFrequency(const QString& text, double* mhz);

// Marks a line edit whose text was refused (a red field and a tool tip saying
// why) or clears the mark. The mark is also the edit's "refused" property.
void ShowRefused(QLineEdit* edit, bool refused, const QString& why);
