// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/version_text.h"

#include "model/version.h"

namespace {

// Builds the window title and the About line from the version and release date constants. Both go
// through Date and differ in its short or full month name.
const char* const MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

// Keeps the index ReleaseMonth - 1 inside MonthNames, checked at compile time.
static_assert(ReleaseMonth >= 1 && ReleaseMonth <= 12, "HALVORIN_RELEASE_DATE is YYYY-MM-DD");

QString MonthName(bool shortName)
{
    const QString name = QString::fromLatin1(MonthNames[ReleaseMonth - 1]);
    // The first three letters are the short form: "September" gives "Sep", and "May" stays whole.
    return shortName ? name.left(3) : name;
}

QString Date(bool shortMonth)
{
    return QString("%1 %2, %3").arg(MonthName(shortMonth)).arg(ReleaseDay).arg(ReleaseYear);
}

}  // namespace

QString WindowTitleText()
{
    return QString("Orsel Halvorin v%1 %2").arg(QString::fromLatin1(ProgramVersion), Date(true));
}

QString VersionLineText()
{
    return QString("Version %1 %2").arg(QString::fromLatin1(ProgramVersion), Date(false));
}
