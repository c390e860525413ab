// SPDX-License-Identifier: GPL-3.0-or-later
// Map drawing costs: the shading picture (against the literal point-by-point
// painter method), the sky overlay, the screen overlay with the default and
// with every layer on, and the redraw on a mouse move.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <cstring>

#include "app/mainwindow.h"
#include "bench/bench_support.h"
#include "map/map_view.h"
#include "model/model.h"
#include "tests/map/map_fixture.h"
#include "tests/map/shade_reference.h"

namespace {

// Fifty stations share ten grids, so each grid comes up five times. If the file cannot be opened,
// nothing is written and the caller is not told.
void WriteFavorites()
{
    QDir().mkpath(AppDataDir());
    QFile file(AppDataDir() + "Favorites.txt");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const char* grids[] = {"FN42kl", "JO32", "IO91wm", "PM95", "QF56od", "KP20le", "GG87", "BL11", "JN58td", "EM12"};
    // arg(i) fills both %1 marks: i = 12 gives "Q12CALL,IO91wm,,,,,Station 12".
    for (int i = 0; i < 50; ++i)
        file.write(QString("Q%1CALL,%2,,,,,Station %1\n").arg(i).arg(grids[i % 10]).toLatin1());
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    // Set before the application object exists, so that paths taken from HOME lead into the
    // temporary folder, which is deleted at the end.
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    // Has to follow QApplication, whose constructor takes the locale from the environment on Unix;
    // "C" keeps the decimal point in printf and strtod.
    std::setlocale(LC_NUMERIC, "C");

    // The program's own pictures when run from the source folder, small
    // generated ones otherwise.
    QTemporaryDir pictures;
    QString folder = QDir::currentPath();
    if (!QFile::exists(folder + "/pixmaps/nasa-topo_1600.jpg")) {
        mapfixture::WritePixmaps(pictures.path());
        folder = pictures.path();
    }
    const QString previous = QDir::currentPath();
    // The window is built while the picture folder is current, so relative picture paths resolve
    // there; the old folder comes back straight afterwards.
    QDir::setCurrent(folder);
    Model state;
    MainWindow window(state);
    QDir::setCurrent(previous);
    window.TimeClock().Stop();
    MapView& map = window.Map();
    MapPictures& drawn = map.Pictures();

    // Grid and coordinates are set separately here, with no conversion between them, so a change
    // to one needs the same change to the other. Both stations must be filled in before the
    // sources are recalculated.
    CopyField(state.HomeData.Grid, GridBytes, "JO22mb");
    state.HomeData.Latitude = 52.06;
    state.HomeData.Longitude = 5.04;
    state.HomeValid = true;
    CopyField(state.DxData.Grid, GridBytes, "FN42kl");
    state.DxData.Latitude = 42.48;
    state.DxData.Longitude = -71.13;
    state.DxValid = true;
    window.RecalculateSources();
    const SourceEntry& sun = state.HomeSources[SourceId::Sun];

    const double fast = bench::MedianMs(
        51, [&] { map.CreateShadeOverlay(&drawn.SunShadeOverlay, sun.SubLatitude, sun.SubLongitude, 10.0); });
    // A pixmap copy shares its data until it is painted on, so the reference method draws on its
    // own picture and leaves the Moon's overlay alone. Both methods get the same Sun position and
    // the same 10.0.
    QPixmap literal = drawn.MoonShadeOverlay;
    const double slow = bench::MedianMs(
        5, [&] { shadereference::LiteralShadeOverlay(&literal, sun.SubLatitude, sun.SubLongitude, 10.0); });
    bench::Print("shade_overlay", fast, slow);
    map.CreateShadeOverlay(&drawn.MoonShadeOverlay, state.HomeSources[SourceId::Moon].SubLatitude,
                           state.HomeSources[SourceId::Moon].SubLongitude, 8.0);

    bench::Print("sky_overlay", bench::MedianMs(51, [&] {
                     map.CreateSkyOverlay(&drawn.SkyOverlay, &drawn.SkyNoiseMap, map.Layout().SkyCalX);
                 }));

    LoadOverlaySettings(SettingsFile, state.OverlaySettings);
    // Drawn once outside the timing, so that work done only on a first drawing stays out of the
    // median.
    map.DrawMapOverlay();
    bench::Print("screen_overlay_default", bench::MedianMs(21, [&] { map.CreateScreenOverlay(); }));

    OverlayRecord& o = state.OverlaySettings;
    o.Sun = o.Moon = o.Mercury = o.Venus = true;
    o.Mars = o.Saturn = o.Jupiter = o.Neptune = true;
    o.Uranus = o.Pluto = true;
    o.SunShading = o.MoonShading = o.SkyNoise = true;
    o.Stars = o.Constellations = true;
    o.StarsMagnitude = 20;
    o.LatitudeGridlines = o.LongitudeGridlines = true;
    o.FavoriteStations = true;
    o.StarChart = false;
    // Written only after the default overlay has been timed, and before the recalculation and
    // drawing that precede the full one.
    WriteFavorites();
    window.RecalculateSources();
    map.DrawMapOverlay();
    bench::Print("screen_overlay_all", bench::MedianMs(11, [&] { map.CreateScreenOverlay(); }));

    MapHover& hover = map.Hover();
    // The hover box is filled in by hand, as no mouse event is sent; the timed call is DrawMap
    // alone.
    hover.Shown = true;
    hover.Rect = QRect(700, 300, 125, 35);
    std::strcpy(hover.Grid, "JN58td");
    hover.Latitude = 48.81;
    hover.Longitude = 11.62;
    bench::Print("draw_map_hover", bench::MedianMs(201, [&] { map.DrawMap(); }));
    return 0;
}
