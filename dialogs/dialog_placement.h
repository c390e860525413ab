// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a dialog opens. The commands create their dialogs with no parent, so
// the platform would put them wherever new windows go; they open over the
// middle of the main window instead.

class QWidget;

// Moves a dialog that is not shown yet so that, once shown, its frame is
// centred on the window's frame, kept inside the window's screen when it fits.
void CentreOn(QWidget* dialog, const QWidget* window);

// The program's main window: the visible top-level main window, or null.
QWidget* ProgramMainWindow();
