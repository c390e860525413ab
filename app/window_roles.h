// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own top-level windows (Moon Data, Mutual Windows) are plain
// widgets with the Qt::Window flag, which assistive technology would be told
// are fillers; this tells it they are windows. Main windows and dialogs
// keep the roles Qt gives them.

// Installs the accessibility factory once; later calls do nothing.
void InstallWindowRoles();
