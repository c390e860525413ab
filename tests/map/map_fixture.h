// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small generated pictures for the map tests, written into a scratch folder
// that becomes the working directory so the pictures load as in the
// program, and the state every option off. The window over them is in
// map_window_fixture.h.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "map/map_view.h"
#include "model/model.h"

namespace mapfixture {

// Column c of a column-coded picture: red = c & 0xff, green = c >> 8, blue 0x55.
inline QImage ColumnCoded(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < h; ++r)
            image.setPixel(c, r, qRgb(c & 0xff, c >> 8, 0x55));
    return image;
}
inline int ColumnOf(QRgb pixel)
{
    return qRed(pixel) | (qGreen(pixel) << 8);
}

inline QImage Solid(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Icon colours and sizes (odd and even sizes, so the centring is seen).
struct IconFile {
    const char* name;
    int w, h;
    QRgb color;
};
inline const IconFile Icons[] = {
    {"dish-icon.png", 11, 9, qRgb(255, 0, 255)},    {"sun-icon.png", 9, 7, qRgb(255, 128, 0)},
    {"moon-icon.png", 8, 6, qRgb(0, 160, 80)},      {"mercury-icon.png", 5, 5, qRgb(10, 20, 30)},
    {"venus-icon.png", 6, 6, qRgb(40, 50, 60)},     {"mars-icon.png", 7, 5, qRgb(200, 30, 30)},
    {"jupiter-icon.png", 10, 10, qRgb(90, 60, 30)}, {"saturn-icon.png", 12, 8, qRgb(130, 110, 20)},
    {"uranus-icon.png", 6, 8, qRgb(20, 130, 150)},  {"neptune-icon.png", 7, 7, qRgb(20, 40, 200)},
    {"pluto-icon.png", 4, 4, qRgb(150, 100, 150)},  {"menu-icon.png", 16, 16, qRgb(1, 2, 3)},
};

// The topography file is one flat colour (JPEG keeps it close, not exact);
// tests that need exact pixels set TopoMap themselves.
inline void WritePixmaps(const QString& folder, bool withTopography = true)
{
    QDir(folder).mkpath("pixmaps");
    const QString dir = folder + "/pixmaps/";
    for (const IconFile& icon : Icons)
        Solid(icon.w, icon.h, QColor(icon.color)).save(dir + icon.name);
    if (withTopography)
        Solid(1600, 800, QColor(0, 0, 128)).convertToFormat(QImage::Format_RGB32).save(dir + "nasa-topo_1600.jpg");
    ColumnCoded(1600, 800).save(dir + "skynoise_1600.png");
    Solid(100, 100, QColor(30, 30, 30)).save(dir + "dial.png");
}

// The state a map test starts from once its window is up: every option off,
// no station, no source computed, no time offset, 144 MHz. The window has
// loaded the settings file, or its defaults (a home grid, the default
// options and the sources computed for them), into the state it was handed,
// and the test before may have changed it; each test switches on only what
// it looks at.
inline void EverythingOff(Model& state)
{
    state.HomeData = HomeRecord{};
    state.HomeData.Frequency = 144.0;
    state.DxData = StationRecord{};
    state.OverlaySettings = OverlayRecord{};
    std::memset(&state.HomeSources, 0, sizeof state.HomeSources);
    std::memset(&state.DxSources, 0, sizeof state.DxSources);
    state.HomeValid = false;
    state.DxValid = false;
    state.TimeOffset = 0;
    state.HomeSourceVisible = 0;
    state.DxSourceVisible = 0;
}

// Places a source's sub-point so that it falls in map pixel (x, y) at
// MapOffset 0 and W x H = 1600 x 800: the middle of that pixel.
inline void PlaceSource(Model& state, SourceId id, int x, int y)
{
    state.HomeSources[id].Computed = true;
    state.HomeSources[id].SubLongitude = -180.0 + (x + 0.5) * 0.225;
    state.HomeSources[id].SubLatitude = 90.0 - (y + 0.5) * 0.225;
}

}  // namespace mapfixture
