// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/number_input.h"

#include <cmath>

#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace {

// Light red: seen at once on the white fields of every dialog, text still readable.
const char* const RefusedStyle = "QLineEdit { background-color: rgb(255, 170, 170); }";

}  // namespace

bool ReadTypedNumber(const QString& text, double* value)
{
    QString t = text.trimmed();
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    // The C locale's group separator is a comma: "1,2,3" must not read as 123.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool ReadTypedFrequency(const QString& text, double* mhz)
{
    double v = 0;
    if (!ReadTypedNumber(text, &v) || !(v > 0.0) || v > MaxFrequencyMhz)
        return false;
    *mhz = v;
    return true;
}

void ShowRefused(QLineEdit* edit, bool refused, const QString& why)
{
    edit->setProperty("refused", refused);
    edit->setStyleSheet(refused ? QString::fromLatin1(RefusedStyle) : QString());
    edit->setToolTip(refused ? why : QString());
}
