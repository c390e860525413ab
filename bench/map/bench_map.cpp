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
#include "model/records.h"
#include "tests/map/map_fixture.h"
#include "tests/map/shade_reference.h"
#include "tests/window_probe.h"

namespace {

void WriteFavorites()
{
    QDir().mkpath(AppDataDir());
    QFile file(AppDataDir() + "Favorites.txt");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const char* grids[] = {"FN42kl", "JO32", "IO91wm", "PM95", "QF56od", "KP20le", "GG87", "BL11", "JN58td", "EM12"};
    for (int i = 0; i < 50; ++i)
        file.write(QString("Q%1CALL,%2,,,,,Station %1\n").arg(i).arg(grids[i % 10]).toLatin1());
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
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
    QDir::setCurrent(folder);
    MainWindow window;
    QDir::setCurrent(previous);
    Inside(window).TimeClock.Stop();

    CopyField(HomeData.Grid, GridBytes, "JO22mb");
    HomeData.Latitude = 52.06;
    HomeData.Longitude = 5.04;
    HomeValid = true;
    CopyField(DxData.Grid, GridBytes, "FN42kl");
    DxData.Latitude = 42.48;
    DxData.Longitude = -71.13;
    DxValid = true;
    window.RecalculateSources();
    const SourceEntry& sun = HomeSources[Sun];

    const double fast = bench::MedianMs(51, [&] {
        window.CreateShadeOverlay(&Inside(window).SunShadeOverlay, sun.SubLatitude, sun.SubLongitude, 10.0);
    });
    QPixmap literal = Inside(window).MoonShadeOverlay;
    const double slow = bench::MedianMs(
        5, [&] { shadereference::LiteralShadeOverlay(&literal, sun.SubLatitude, sun.SubLongitude, 10.0); });
    bench::Print("shade_overlay", fast, slow);
    window.CreateShadeOverlay(&Inside(window).MoonShadeOverlay, HomeSources[Moon].SubLatitude,
                              HomeSources[Moon].SubLongitude, 8.0);

    bench::Print("sky_overlay", bench::MedianMs(51, [&] {
                     window.CreateSkyOverlay(&Inside(window).SkyOverlay, &Inside(window).SkyNoiseMap,
                                             Inside(window).SkyCalX);
                 }));

    LoadOverlaySettings(SettingsFile, OverlaySettings);
    window.DrawMapOverlay();
    bench::Print("screen_overlay_default", bench::MedianMs(21, [&] { window.CreateScreenOverlay(); }));

    OverlaySettings.Sun = OverlaySettings.Moon = OverlaySettings.Mercury = OverlaySettings.Venus = true;
    OverlaySettings.Mars = OverlaySettings.Saturn = OverlaySettings.Jupiter = OverlaySettings.Neptune = true;
    OverlaySettings.Uranus = OverlaySettings.Pluto = true;
    OverlaySettings.SunShading = OverlaySettings.MoonShading = OverlaySettings.SkyNoise = true;
    OverlaySettings.Stars = OverlaySettings.Constellations = true;
    OverlaySettings.StarsMagnitude = 20;
    OverlaySettings.LatitudeGridlines = OverlaySettings.LongitudeGridlines = true;
    OverlaySettings.FavoriteStations = true;
    OverlaySettings.StarChart = false;
    WriteFavorites();
    window.RecalculateSources();
    window.DrawMapOverlay();
    bench::Print("screen_overlay_all", bench::MedianMs(11, [&] { window.CreateScreenOverlay(); }));

    Inside(window).HoverShown = true;
    Inside(window).HoverRect = QRect(700, 300, 125, 35);
    std::strcpy(Inside(window).HoverGrid, "JN58td");
    Inside(window).HoverLatitude = 48.81;
    Inside(window).HoverLongitude = 11.62;
    bench::Print("draw_map_hover", bench::MedianMs(201, [&] { window.DrawMap(); }));
    return 0;
}
