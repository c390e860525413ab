// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window over the map tests' generated pictures (map_fixture.h).

#include <QDir>
#include <QImage>
#include <QPixmap>

#include "app/mainwindow.h"
#include "map/map_view.h"
#include "tests/map/map_fixture.h"
#include "tests/window_with_state.h"

namespace mapfixture {

// A window built in `folder` (which holds pixmaps/) on a fresh state (every
// option off, no station, no source computed, no time offset), with its
// clock stopped so that nothing but the test changes its pictures.
inline testsupport::WindowWithState MakeWindow(const QString& folder)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    testsupport::WindowWithState window = testsupport::MakeWindowWithState();
    window.State->TimeClock.Stop();
    QDir::setCurrent(previous);
    return window;
}

// Exact pictures for the composition: topography and BaseMap from image,
// shading pictures at the map size.
inline void SetTopography(MainWindow* window, const QImage& image)
{
    MapPictures& pictures = window->Map().Pictures();
    pictures.TopoMap = QPixmap::fromImage(image);
    pictures.BaseMap = pictures.TopoMap;
    window->Map().DrawMapOverlay();
}

}  // namespace mapfixture
