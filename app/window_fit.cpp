// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_fit.h"

#include <algorithm>

#include <QMainWindow>
#include <QScreen>

// Works out window and layout sizes for a small screen; FitToScreen applies FitWindow's result to
// a real window, while ContentLayoutWidth is plain arithmetic on the sizes passed in.
WindowFit FitWindow(const QSize& designed, const QRect& available)
{
    WindowFit fit;
    fit.Minimum = designed;
    fit.Size = designed;
    if (available.width() >= designed.width() && available.height() >= designed.height())
        return fit;
    fit.Fits = false;
    fit.Size = designed.boundedTo(available.size());
    // Each direction is cut separately: 1280x720 on an available 1024x768 opens at 1024x720 with a
    // minimum of 512x384.
    fit.Minimum = designed.boundedTo(QSize(available.width() / 2, available.height() / 2));
    return fit;
}

int ContentLayoutWidth(const QSize& viewport, const QSize& contentMinimum, int scrollBarExtentPx)
{
    int width = viewport.width();
    if (viewport.height() < contentMinimum.height())
        width -= scrollBarExtentPx;
    return std::max(width, contentMinimum.width());
}

void FitToScreen(QMainWindow& window, const QSize& designed)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const WindowFit fit = FitWindow(designed, available);
    if (fit.Fits)
        return;
    // The minimum is lowered first, since Qt would not let resize() go below the old one.
    window.setMinimumSize(fit.Minimum);
    window.resize(fit.Size);
    window.move(available.topLeft());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}
