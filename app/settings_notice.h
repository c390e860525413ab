// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the settings file has to tell the user (a save refused, a file too
// large to read) is shown in a message box over the main window, once each
// (see settings::SetNoticeHandler). The box does not block: the program goes
// on with the values in use.

class QWidget;

// Shows the settings file's notices over window from now on; a box already
// open takes the next notice as another paragraph.
void ShowSettingsNoticesOver(QWidget* window);

// The object name of that box.
extern const char* const SettingsNoticeName;
