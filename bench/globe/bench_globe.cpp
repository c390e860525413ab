// The two star charts as the main loop draws them on every redraw in chart
// view: for each, a texture upload of the 1600 x 800 composed map with
// mipmaps, one render into an 800 x 800 framebuffer, the read-back and the
// clipped paint onto the dial. Needs an X server (run under xvfb-run).
#include <cstdio>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/mainwindow.h"
#include "app/records.h"
#include "bench/bench_support.h"
#include "map/globe_renderer.h"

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

    MainWindow window;
    window.MainTimer.stop();
    if (window.Globe == nullptr || !window.Globe->IsUsable()) {
        std::fprintf(stderr, "bench_globe: no OpenGL context; run under xvfb-run -a\n");
        return 1;
    }

    window.ScreenOverlay = WorldPicture(1600, 800);
    QPixmap dial(800, 800);
    dial.fill(Qt::darkBlue);
    window.ScaledDial = dial;
    OverlaySettings.StarChart = true;
    HomeValid = 1;
    DxValid = 1;
    HomeData.Latitude = 0;
    HomeData.Longitude = 0;
    DxData.Latitude = 42.48;
    DxData.Longitude = -71.13;

    const double pair = bench::MedianMs(40, [&] {
        window.DrawStarChart1();
        window.DrawStarChart2();
    });
    bench::Print("star_charts_pair", pair);

    QImage target(800, 800, QImage::Format_ARGB32_Premultiplied);
    const double one = bench::MedianMs(40, [&] {
        window.Globe->DrawGlobe(&window.ScreenOverlay, &target, 42.48f, -71.13f);
    });
    bench::Print("globe_draw_800", one);
    return 0;
}
