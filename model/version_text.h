// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's version as its windows show it.

#include <QString>

// "Orsel Halvorin v1.05 Feb 28, 2025": the main window's title.
QString WindowTitleText();
// "Version 1.05 February 28, 2025": the About box's line.
QString VersionLineText();
