// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the main window meets a screen smaller than its layout: the window
// shrinks to the screen and its content scrolls, laid out as on a screen
// that holds it whole.

#include <QRect>
#include <QSize>

class QMainWindow;

struct WindowFit {
    bool Fits = true;  // the designed size fits the screen: nothing changes
    QSize Minimum;     // the window's minimum size
    QSize Size;        // the size the window opens at
};

// designed: the window's designed (and on a large screen minimum) size, in
// device-independent pixels; available: the screen's available geometry in
// the same pixels (the desktop's panels left out). The designed size fits when
// it fits inside available in both directions. Otherwise the window opens at
// the designed size cut to the available size, and its minimum becomes the
// designed size cut to half the available size: room for any window frame,
// and no smaller, where too little of the map would show to be of use.
WindowFit FitWindow(const QSize& designed, const QRect& available);

// The width the content is laid out for when the scroll area's viewport
// (the window below its menu bar) is `viewport` big: the viewport's width,
// less the vertical scroll bar (scrollBarExtentPx) that shows when the
// viewport is lower than the content's minimum, and never below the minimum
// width, so a narrower window scrolls over a layout of the minimum width.
int ContentLayoutWidth(const QSize& viewport, const QSize& contentMinimum, int scrollBarExtentPx);

// Applies FitWindow with the available geometry of the window's screen:
// on a small screen sets the minimum and the size, moves the window to the
// screen's top left and asks for it maximized (a window manager then fits
// the frame in too). On a large screen it does nothing.
void FitToScreen(QMainWindow& window, const QSize& designed);
