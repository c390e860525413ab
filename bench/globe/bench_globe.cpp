// SPDX-License-Identifier: GPL-3.0-or-later
// The two star charts as the main loop draws them on every redraw in chart
// view: one texture upload of the 1600 x 800 composed map for the pair, and
// for each chart one render into an 800 x 800 framebuffer, the read-back and
// the clipped paint onto the dial. Needs an X server (run under xvfb-run).
#include <cstdio>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/mainwindow.h"
#include "bench/bench_support.h"
#include "map/globe_renderer.h"
#include "map/map_view.h"
#include "model/model.h"

namespace {

// A map-like picture: smooth colour with some detail, opaque.
QPixmap WorldPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x * 255 / width) ^ (y & 31), (y * 255 / height), ((x + y) * 7) & 255);
    }
    return QPixmap::fromImage(image);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    Model state;
    MainWindow window(state);
    window.TimeClock().Stop();
    MapView& map = window.Map();
    MapPictures& pictures = map.Pictures();
    state.OverlaySettings.StarChart = true;
    map.DrawStarChart1();  // the renderer comes with the first globe
    if (map.Globe() == nullptr || !map.Globe()->IsUsable()) {
        std::fprintf(stderr, "bench_globe: no OpenGL context; run under xvfb-run -a\n");
        return 1;
    }

    // Two composed maps taken in turn: in the running program every redraw
    // of the charts follows a rebuild of the map, so each pair uploads once.
    const QPixmap maps[2] = {WorldPicture(1600, 800), WorldPicture(1600, 800)};
    int turn = 0;
    pictures.ScreenOverlay = maps[0];
    QPixmap dial(800, 800);
    dial.fill(Qt::darkBlue);
    pictures.ScaledDial = dial;
    state.OverlaySettings.StarChart = true;
    state.HomeValid = true;
    state.DxValid = true;
    state.HomeData.Latitude = 0;
    state.HomeData.Longitude = 0;
    state.DxData.Latitude = 42.48;
    state.DxData.Longitude = -71.13;

    const double pair = bench::MedianMs(40, [&] {
        pictures.ScreenOverlay = maps[++turn % 2];
        map.DrawStarChart1();
        map.DrawStarChart2();
    });
    bench::Print("star_charts_pair", pair);

    // A redraw without a rebuild (a resize, a hover expiry): the same map.
    const double same = bench::MedianMs(40, [&] {
        map.DrawStarChart1();
        map.DrawStarChart2();
    });
    bench::Print("star_charts_pair_same_map", same);

    QImage target(800, 800, QImage::Format_ARGB32_Premultiplied);
    const double one = bench::MedianMs(40, [&] {
        pictures.ScreenOverlay = maps[++turn % 2];
        map.Globe()->DrawGlobe(&pictures.ScreenOverlay, &target, 42.48f, -71.13f);
    });
    bench::Print("globe_draw_800", one);

    // Back in the map view after the globes the minute's rebuild makes its
    // sky overlay and Moon shade anew each time; the reference is a window
    // that never showed the globes and keeps them.
    Model plainState;
    MainWindow plain(plainState);
    plain.TimeClock().Stop();
    for (Model* m : {&state, &plainState}) {
        m->OverlaySettings.StarChart = false;
        m->OverlaySettings.MoonShading = m->OverlaySettings.SkyNoise = true;
        m->HomeValid = true;
        m->HomeData.Latitude = 52.52;
        m->HomeData.Longitude = 13.4;
    }
    window.RecalculateSources();
    plain.RecalculateSources();
    map.DrawView();
    plain.Map().DrawView();
    const double kept = bench::MedianMs(21, [&] { plain.Map().RebuildOverlays(); });
    const double made = bench::MedianMs(21, [&] { map.RebuildOverlays(); });
    bench::Print("rebuild_after_globes", made, kept);
    return 0;
}
