// SPDX-License-Identifier: GPL-3.0-or-later
// The star and constellation steps of the screen overlay at the largest
// magnitude limit: every drawable object, then every outline with its label.
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <clocale>

#include "app/mainwindow.h"
#include "bench/bench_support.h"
#include "map/catalogue.h"
#include "map/map_view.h"
#include "model/model.h"

namespace {

// The overlay is not reset between runs: copying the base map belongs to the
// composition, not to this layer.
void DrawStarSteps(MainWindow& window, QPixmap& overlay, bool constellations)
{
    const MapView& map = window.Map();
    QPainter painter(&overlay);
    const struct tm utc = window.State.SimulatedUtc();
    painter.setBrush(Qt::lightGray);
    painter.setOpacity(0.5);
    for (int c = 0; c < ConstellationCount; ++c)
        map.DrawMapStars(&painter, c);
    if (constellations) {
        painter.setOpacity(1.0);
        painter.setPen(Qt::black);
        for (int c = 0; c < ConstellationCount; ++c) {
            map.DrawMapConstellation(&painter, c);
            map.DrawConstellationLabel(&painter, c, utc);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    Model state;
    MainWindow window(state);
    QPixmap& base = window.Map().Pictures().BaseMap;
    base = QPixmap(1600, 800);
    base.fill(Qt::darkBlue);
    QPixmap overlay = base.copy();

    state.OverlaySettings.MapOffset = 0;
    state.OverlaySettings.StarsMagnitude = 20;
    bench::Print("star_layer_limit20", bench::MedianMs(31, [&] { DrawStarSteps(window, overlay, true); }));
    bench::Print("stars_only_limit20", bench::MedianMs(31, [&] { DrawStarSteps(window, overlay, false); }));
    state.OverlaySettings.StarsMagnitude = 6;
    bench::Print("star_layer_limit6", bench::MedianMs(31, [&] { DrawStarSteps(window, overlay, true); }));
    return 0;
}
