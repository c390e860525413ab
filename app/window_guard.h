// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ends the program when the window system destroys the main window's native
// window from outside (on X11 another client's XDestroyWindow, as xkill-like
// tools and some desktops do). Qt keeps the widget alive and shown in its own
// view, so without this the process would run on with nothing on screen.

class QWidget;

// Watches `window` for the rest of its life; on its native window's
// destruction the event loops end with status 0, as after a close. Does
// nothing on platforms other than X11.
void EndWhenNativeWindowDestroyed(QWidget* window);
