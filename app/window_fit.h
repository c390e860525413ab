// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the main window meets a screen smaller than its layout: the window
// shrinks to the screen, and its content is laid out anew to fit it (a
// smaller map, the panels in rows below it) down to a 1280 x 720 screen; on
// a smaller one that layout scrolls.

#include <QObject>
#include <QRect>
#include <QSize>

class QEvent;
class QMainWindow;
class QWidget;

struct WindowFit {
    bool Fits = true;  // the designed size fits the screen: nothing changes
    QSize Minimum;  // the window's minimum size
    QSize Size;  // the size the window opens at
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

// The smallest screen the content is laid out to fit, device-independent
// pixels; below it the content keeps this layout and scrolls.
inline constexpr QSize SmallestFittedScreen(1280, 720);

// The content laid out to fit `room` (the window below its menu bar) when
// that is smaller than the designed content: the map at (20, 0) as large as
// fits at 2:1, its strips around it as at the designed size (20 pixels each),
// and below the hour strip, 4 pixels down, the panel frames (sizes `frames`,
// in their order) in as many rows as the width needs, 4 pixels apart, each
// row spread evenly over the width like the designed row.
struct CompactLayout {
    QSize Map;  // the map's size, twice as wide as high
    QRect Frames[4];  // the panel frames' geometries
    QSize Content;  // what the content needs: no more than room
};
CompactLayout LayOutCompact(const QSize& room, const QSize (&frames)[4]);

// Keeps every other top-level window (the dialogs, the planner, Moon Data)
// inside its screen's available area: when one is shown larger than that
// area, or reaching past it, it is made smaller (no smaller than its layout
// allows) and moved inside, so its buttons can be reached. Installed once on
// the application; `main` is the main window, which fits itself.
class TopLevelFit : public QObject {
public:
    explicit TopLevelFit(QWidget* main);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Main;
};

// The geometry a top-level window of frame size `frame` and client size
// `client` at `at` takes on a screen whose available area is `available`:
// the client no larger than the available area less the frame's decoration
// and no smaller than `minimum`, the frame moved inside the area (its top
// left kept in view when it still does not fit). The result is the client's
// size and the frame's top left.
struct TopLevelPlace {
    QSize Client;
    QPoint FrameTopLeft;
};
TopLevelPlace FitTopLevel(const QRect& frame, const QSize& client, const QSize& minimum, const QRect& available);
