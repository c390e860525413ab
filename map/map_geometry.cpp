// SPDX-License-Identifier: GPL-3.0-or-later
// The map's pixel geometry: an equirectangular projection of the whole Earth
// onto the WorldMap label, turned to the right by MapOffset whole hours.
#include "map/map_view.h"
#include "model/model.h"

#include <QLabel>
#include <QPainter>

// 0-23. A hand-edited settings file may hold any integer (negative too); it is
// taken modulo 24 so that every shift stays inside the picture.
int MapView::MapOffsetHours() const
{
    const int k = State.OverlaySettings.MapOffset % 24;
    return k < 0 ? k + 24 : k;
}

// Whole pixels per hour: 66 at W = 1600, so 24 hours are 1584 pixels, not W.
int MapView::HourStep() const
{
    return Widgets.Map->width() / 24;
}

// latitude, longitude in degrees; writes the map pixel. Nothing is clamped:
// latitude -90 gives y = H (one row below the picture) and a longitude beyond
// the normal range gives a pixel that drawing clips.
void MapView::LatLongToPoint(double latitude, double longitude, QPoint* point) const
{
    const int w = Widgets.Map->width();
    const int h = Widgets.Map->height();
    if (w <= 0 || h <= 0) {
        *point = QPoint(0, 0);
        return;
    }
    const double degreesPerColumn = 360.0 / w;
    const double degreesPerRow = 180.0 / h;
    // Positions far outside the Earth (a hand-edited settings file) are held a
    // few map sizes off the picture so that the conversion to int stays
    // defined; a non-finite one lands off the picture too.
    auto toPixel = [](double v, int size) {
        const double limit = 4.0 * size;
        if (!(v > -limit))
            return -4 * size - 1;
        if (v > limit)
            return 4 * size;
        return static_cast<int>(v);
    };
    const int x0 = toPixel((longitude + 180.0) / degreesPerColumn, w);
    const int y = toPixel((90.0 - latitude) / degreesPerRow, h);
    const int x = (x0 + HourStep() * MapOffsetHours()) % w;
    *point = QPoint(x, y);
}

// picture is W x H (its own size); it is drawn at (0, 0) moved D = k * S
// pixels to the right, the part leaving the right edge coming back at the
// left. Both pieces are given as rectangles inside the picture, so nothing is
// read or written outside it even when the picture and the map differ in size.
void MapView::DrawRotated(QPainter* painter, const QPixmap& picture) const
{
    // Sizes and shifts in the map's own pixels; the pieces are cut from the
    // picture in its device pixels (a high-density picture has more).
    const QSize size = LogicalSize(picture);
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0)
        return;
    const int d = (MapOffsetHours() * HourStep()) % w;
    if (d == 0) {
        painter->drawPixmap(0, 0, picture);
        return;
    }
    const int z = w - d;
    const qreal r = picture.devicePixelRatio();
    painter->drawPixmap(QRectF(0, 0, d, h), picture, QRectF(z * r, 0, d * r, h * r));
    painter->drawPixmap(QRectF(d, 0, z, h), picture, QRectF(0, 0, z * r, h * r));
}

QSize LogicalSize(const QPixmap& picture)
{
    return picture.deviceIndependentSize().toSize();
}

QPixmap AtRatio(const QPixmap& source, const QSize& size, qreal ratio, Qt::AspectRatioMode mode)
{
    if (source.isNull())
        return QPixmap();
    const QSize device(qRound(size.width() * ratio), qRound(size.height() * ratio));
    QPixmap scaled = source.scaled(device, mode, Qt::FastTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

QPixmap NewPicture(const QSize& size, qreal ratio)
{
    QPixmap picture(qRound(size.width() * ratio), qRound(size.height() * ratio));
    if (!picture.isNull())
        picture.setDevicePixelRatio(ratio);
    return picture;
}

// The range check is made on the
// map pixel under the pointer before the rotation is undone, so a pointer over
// the label strips beside the map is off the map whatever MapOffset is.
bool MapView::WindowToLatLong(const QWidget* window, const QPoint& windowPos, double* latitude, double* longitude) const
{
    const int w = Widgets.Map->width();
    const int h = Widgets.Map->height();
    if (w <= 0 || h <= 0)
        return false;
    // Through the scroll area, which may have moved the map.
    const QPoint onMap = Widgets.Map->mapFrom(window, windowPos);
    int x = onMap.x();
    const int y = onMap.y();
    if (x < 0 || x >= w || y < 0 || y >= h)
        return false;
    x -= MapOffsetHours() * HourStep();
    if (x < 0)
        x += w;
    *longitude = x * (360.0 / w) - 180.0;
    *latitude = 90.0 - y * (180.0 / h);
    return true;
}
