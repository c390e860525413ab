// SPDX-License-Identifier: GPL-3.0-or-later
// The two globes: each the dial with the map wrapped on a sphere inside it,
// centred on its station.
#include "map/map_view.h"
#include "model/model.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegion>

#include "map/globe_renderer.h"

namespace {

// The dial's ring stays visible outside this ellipse: left and top inset,
// and the amount taken off the label's width and height.
const int DialClipInsetPx = 15;
const int DialClipShrinkPx = 35;

}  // namespace

// Draws one chart into `label`: the dial, and when `valid` the globe centred
// on (latitude, longitude) inside the dial's clip.
void MapView::DrawStarChart(QLabel* label, int valid, double latitude, double longitude)
{
    if (!State.OverlaySettings.StarChart)
        return;

    const int w = label->width();
    const int h = label->height();
    const QRect rect(0, 0, w, h);

    if (Pics.ScaledDial.isNull() && !Pics.DialFile.isEmpty())
        ScaleDial();
    // Cut in device pixels; the dial is at the screen's pixel density.
    const qreal ratio = Pics.ScaledDial.devicePixelRatio();
    QPixmap chart = Pics.ScaledDial.copy(0, 0, qRound(w * ratio), qRound(h * ratio));
    Widgets.Map->hide();
    // The hidden map's picture is drawn anew when the map comes back.
    if (!Widgets.Map->pixmap().isNull())
        Widgets.Map->setPixmap(QPixmap());
    // Made here, after the pictures: a context made before them left
    // LeakSanitizer's tracer crashing at exit.
    CreateGlobe();

    // Without a station the dial shows alone; without the map image there is
    // no dial either and the chart stays empty. The render replaces the
    // image it is given, which only lends its size.
    const bool lent = MapLent && Pics.ScreenOverlay.isNull();
    if (valid && !chart.isNull() && GlobeRender) {
        QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
        // ScreenOverlay carries the map's turn; look that much further east
        // so the station still faces the camera.
        const int turnPx = MapOffsetHours() * HourStep();
        const int mapWidth = lent ? MapLentWidth : LogicalSize(Pics.ScreenOverlay).width();
        const float globeLatitude = static_cast<float>(latitude);
        const float globeLongitude = static_cast<float>(GlobeLongitude(longitude, turnPx, mapWidth));
        if (lent ? GlobeRender->DrawHeldGlobe(&image, globeLatitude, globeLongitude)
                 : GlobeRender->DrawGlobe(&Pics.ScreenOverlay, &image, globeLatitude, globeLongitude)) {
            // Rendered at the chart's device pixels.
            image.setDevicePixelRatio(ratio);
            QPainter painter(&chart);
            painter.setClipRegion(
                QRegion(DialClipInsetPx, DialClipInsetPx, w - DialClipShrinkPx, h - DialClipShrinkPx, QRegion::Ellipse),
                Qt::ReplaceClip);
            painter.setOpacity(1.0);
            painter.drawImage(rect, image);
            painter.end();
        }
    }

    label->setPixmap(chart);
    label->show();
}

void MapView::LendMapToGlobe()
{
    if (!GlobeRender || !GlobeRender->Holds(Pics.ScreenOverlay))
        return;
    MapLentWidth = LogicalSize(Pics.ScreenOverlay).width();
    Pics.ScreenOverlay = QPixmap();
    MapLent = true;
    // The layers the map is composed of are made again with it.
    LetGoOfLayers();
}

void MapView::LetGoOfLayers()
{
    ShareUnbuiltShades(true, true);
    Pics.SkyOverlay = QPixmap();
    LayersLetGo = true;
}

void MapView::ReleaseGlobes()
{
    for (QLabel* chart : {Widgets.HomeChart, Widgets.DxChart}) {
        if (!chart->pixmap().isNull())
            chart->setPixmap(QPixmap());
    }
    Pics.ScaledDial = QPixmap();
    Pics.DialImage = QPixmap();
}

void MapView::DrawStarChart1()
{
    DrawStarChart(Widgets.HomeChart, State.HomeValid, static_cast<float>(State.HomeData.Latitude),
                  static_cast<float>(State.HomeData.Longitude));
}

void MapView::DrawStarChart2()
{
    DrawStarChart(Widgets.DxChart, State.DxValid, static_cast<float>(State.DxData.Latitude),
                  static_cast<float>(State.DxData.Longitude));
}
