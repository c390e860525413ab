// SPDX-License-Identifier: GPL-3.0-or-later
// The Sun and Moon shading pictures and the sky-noise overlay.
#include "map/map_view.h"
#include "model/model.h"

#include <QImage>
#include <QPainter>
#include <utility>

#include "map/shade_image.h"

// overlay: W x H, overwritten completely with opaque grey in the unrotated
// geographic layout; white where the body stands higher than asin(1 / distance),
// black at or below the horizon, a linear ramp of sin(elevation) between.
// latitude, longitude: the body's sub-point in degrees; distance: the gain.
// A null overlay, or column tables that cannot be allocated, leave the picture
// as it was.
void MapView::CreateShadeOverlay(QPixmap* overlay, double latitude, double longitude, double distance)
{
    if (overlay == nullptr || overlay->isNull())
        return;
    if (!shade::PrepareColumns(&ShadeSin, &ShadeCos, &ShadeWidth, overlay->width()))
        return;

    // Drop the pixmap's reference first: the image then owns its memory alone
    // and is written in place, and handed back to the pixmap without a copy.
    // (Kept as 32-bit grey: 8-bit grey would take a quarter of the memory
    // but the painter lays it over the map at half the speed.)
    QImage image = overlay->toImage();
    *overlay = QPixmap();
    const QImage::Format f = image.format();
    const bool fits =
        f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
    if (!image.isDetached()) {
        // Shared with another picture (BaseMap while the shading was not
        // shown): every pixel is written, so new memory needs no copy.
        const qreal ratio = image.devicePixelRatio();
        image = QImage(image.size(), fits ? f : QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
    } else if (!fits) {
        image.convertTo(QImage::Format_RGB32);
    }
    shade::FillImage(&image, ShadeSin.data(), ShadeCos.data(), ShadeWidth,
                     shade::Direction(latitude, longitude, distance));
    *overlay = QPixmap::fromImage(std::move(image));
}

// overlay: the target, W x H; source_overlay: the sky-noise map, W x H with
// Sagittarius A in column cal_x. Moves the source so that column cal_x lands
// on the map column of Sagittarius A's sub-point, wrapping: target column t
// shows source column (t + shift) mod W. Draws nothing while Sagittarius A has
// not been computed (no home station) or without a source picture.
void MapView::CreateSkyOverlay(QPixmap* overlay, QPixmap* source_overlay, int cal_x) const
{
    if (overlay == nullptr || overlay->isNull() || source_overlay == nullptr || source_overlay->isNull())
        return;
    const SourceEntry& sagittarius = State.HomeSources[SourceId::SagittariusA];
    if (!sagittarius.Computed)
        return;
    const QSize size = LogicalSize(*source_overlay);
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0)
        return;
    const qreal r = source_overlay->devicePixelRatio();

    QPoint p;
    LatLongToPoint(sagittarius.SubLatitude, sagittarius.SubLongitude, &p);
    // The modulo keeps both pieces inside the source whatever cal_x and the
    // sub-point are; for columns on the map it is cal_x - xs (+ W when xs is
    // right of cal_x).
    int shift = (cal_x - p.x()) % w;
    if (shift < 0)
        shift += w;
    const int split = w - shift;

    QPainter painter(overlay);
    painter.drawPixmap(QRectF(0, 0, split, h), *source_overlay, QRectF(shift * r, 0, split * r, h * r));
    if (shift > 0)
        painter.drawPixmap(QRectF(split, 0, shift, h), *source_overlay, QRectF(0, 0, shift * r, h * r));
    painter.end();
}
