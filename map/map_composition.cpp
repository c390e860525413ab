// SPDX-License-Identifier: GPL-3.0-or-later
// The world map in three cached stages: BaseMap (topography turned by
// MapOffset, grid lines), ScreenOverlay (every enabled layer on BaseMap) and
// the displayed copy with the station markers and the hover label.
#include "map/globe_renderer.h"
#include "map/map_view.h"
#include "model/model.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "astro/locator.h"
#include "astro/sources.h"
#include "stations/station_list.h"

namespace {

struct RadioMark {
    SourceId id;
    const char* label;
};

// Drawing order of the radio-source marks.
const RadioMark RadioMarks[] = {
    {SourceId::SagittariusA, "Sagittarius"},
    {SourceId::CassiopeiaA, "Cassiopeia"},
    {SourceId::CygnusA, "Cygnus"},
    {SourceId::TaurusA, "Taurus"},
    {SourceId::VirgoA, "Virgo"},
    {SourceId::CentaurusA, "Centaurus"},
    {SourceId::OrionM42, "Orion"},
    {SourceId::M17, "M17"},
    {SourceId::PerseusA, "Perseus"},
    {SourceId::Aquarius, "Aquarius"},
    {SourceId::Leo, "Leo"},
    {SourceId::Pictor, "Pictor"},
};

// Offset of a mark or a favourite's dot from its point, pixels to the right.
constexpr int MarkShiftPx = 6;
constexpr int MarkRadiusPx = 2;
// A label sits above its dot: 3 pixels left per character, baseline 8 up.
constexpr int LabelHalfCharPx = 3;
constexpr int LabelRisePx = 8;

QPen GridPen(Qt::GlobalColor color)
{
    return QPen(QBrush(color, Qt::SolidPattern), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
}

// A picture drawn centred on p at its own size; a null one is placed as if
// its size were 0 and draws nothing.
void DrawCentred(QPainter* painter, const QPoint& p, const QPixmap& icon)
{
    painter->drawPixmap(p.x() - icon.width() / 2, p.y() - icon.height() / 2, icon);
}

// Text above p, centred for a font about 6 pixels wide.
void DrawLabel(QPainter* painter, const QPoint& p, const QString& text)
{
    painter->drawText(p.x() - LabelHalfCharPx * static_cast<int>(text.size()), p.y() - LabelRisePx, text);
}

}  // namespace

// BaseMap: the topography at BaseMap's size, turned by MapOffset, with the
// grid lines (every 10 degrees of latitude, every hour of the picture; the
// lines do not turn), then the two label strips.
void MapView::DrawMapOverlay()
{
    if (Pics.BaseMap.isNull())
        return;
    DrawBaseMap(TopoSource(), LogicalSize(Pics.BaseMap));
}

void MapView::DrawBaseMap(const QPixmap& topoSource, const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    QPixmap topo = AtRatio(topoSource, size, Placed.PixelRatio);
    if (topo.isNull())
        return;
    // Unturned, the grid goes straight onto the scaled picture: no copy.
    const QPixmap turnedSource = MapOffsetHours() > 0 ? topo : QPixmap();
    Pics.BaseMap = std::move(topo);

    QPainter painter(&Pics.BaseMap);
    painter.setOpacity(1.0);
    if (!turnedSource.isNull())
        DrawRotated(&painter, turnedSource);

    if (State.OverlaySettings.LatitudeGridlines) {
        for (int i = 1; i <= 17; ++i) {
            const int y = static_cast<int>(i * h / 18.0);
            painter.setPen(GridPen(i == 9 ? Qt::lightGray : Qt::darkGray));
            painter.drawLine(1, y, w - 2, y);
        }
    }
    if (State.OverlaySettings.LongitudeGridlines) {
        for (int i = 1; i <= 23; ++i) {
            const int x = static_cast<int>(i * w / 24.0);
            painter.setPen(GridPen(i == 12 ? Qt::lightGray : Qt::darkGray));
            painter.drawLine(x, 1, x, h - 2);
        }
    }
    painter.end();

    DrawLatitudeLabels();
    DrawLongitudeLabels();
}

namespace {

// "+90" ... "+10", "  0", "-10" ... "-90".
void LatitudeLabel(int latitude, char* text, std::size_t size)
{
    if (latitude >= 1)
        std::snprintf(text, size, "+%02d", latitude);
    else if (latitude == 0)
        std::snprintf(text, size, " %2d", latitude);
    else
        std::snprintf(text, size, "%02d", latitude);
}

// The right edge of the widest label's ink in font on device, pixels from
// x = 0.
int WidestLatitudeLabel(const QFont& font, const QPaintDevice* device)
{
    const QFontMetrics metrics(font, device);
    int widest = 0;
    char text[16];
    for (int latitude = 90; latitude >= -90; latitude -= 10) {
        LatitudeLabel(latitude, text, sizeof text);
        widest = std::max(widest, metrics.boundingRect(QString::fromLatin1(text)).right() + 1);
    }
    return widest;
}

// The painter's default font, made small enough that every label fits the
// strip whole: at the default size the 20-pixel strip cut "+80" to "+8".
// Measured on the strip itself, whose resolution may not be the screen's.
QFont LatitudeFont(const QPainter& painter, int widthPx)
{
    QFont font = painter.font();
    const QPaintDevice* device = painter.device();
    for (int px = painter.fontInfo().pixelSize() - 1; px >= 6 && WidestLatitudeLabel(font, device) > widthPx; --px)
        font.setPixelSize(px);
    return font;
}

}  // namespace

// "+90" at the top to "-90" at the bottom, every 10 degrees, on both strips.
void MapView::DrawLatitudeLabels()
{
    QPixmap strip = NewPicture(Widgets.LatitudeLeft->size(), Widgets.LatitudeLeft->devicePixelRatioF());
    if (strip.isNull())
        return;
    strip.fill(Qt::black);
    const double mapHeight = Widgets.Map->height();

    QPainter painter(&strip);
    painter.setPen(Qt::white);
    painter.setFont(LatitudeFont(painter, LogicalSize(strip).width()));
    char text[16];
    for (int i = 0; i <= 18; ++i) {
        LatitudeLabel(90 - 10 * i, text, sizeof text);
        const double y = i * mapHeight / 18.0;
        int baseline;
        if (i == 0)
            baseline = 10;
        else if (i == 18)
            baseline = static_cast<int>(y - 3.0);
        else
            baseline = static_cast<int>(y) + 4;
        painter.drawText(0, baseline, QString::fromLatin1(text));
    }
    painter.end();

    Widgets.LatitudeLeft->setPixmap(strip);
    Widgets.LatitudeRight->setPixmap(strip);
    Widgets.LatitudeLeft->update();
    Widgets.LatitudeRight->update();
}

// The hour of each vertical line, counted westward from the map's middle
// (12h at the left edge, 00h in the middle with MapOffset 0).
void MapView::DrawLongitudeLabels()
{
    QPixmap strip = NewPicture(Widgets.Longitude->size(), Widgets.Longitude->devicePixelRatioF());
    if (strip.isNull())
        return;
    strip.fill(Qt::black);
    const double mapWidth = Widgets.Map->width();
    const int baseline = Widgets.Longitude->height() - 5;

    QPainter painter(&strip);
    painter.setPen(Qt::white);
    char text[16];
    for (int i = 0; i <= 24; ++i) {
        int hour = MapOffsetHours() - i + 12;
        if (hour < 0)
            hour += 24;
        else if (hour >= 24)
            hour -= 24;
        std::snprintf(text, sizeof text, "%02dh", hour);
        painter.drawText(static_cast<int>(i * mapWidth / 24.0) + 12, baseline, QString::fromLatin1(text));
    }
    painter.end();

    Widgets.Longitude->setPixmap(strip);
    Widgets.Longitude->update();
}

// ScreenOverlay: BaseMap with, bottom to top, the sky noise (0.4), the
// catalogue objects (0.5), the constellations, the radio-source marks, the Sun
// and Moon shading (0.4 each), the body icons and the favourite stations.
// Only sources computed for the home station appear.
void MapView::CreateScreenOverlay()
{
    // A map lent to the globe went with its layers, and layers let go
    // after the globes are gone: they are made first.
    if (MapLent || LayersLetGo)
        RebuildOverlays();
    else
        ComposeScreenOverlay();
}

void MapView::ComposeScreenOverlay()
{
    // A map lent to the globe is BaseMap's size.
    const QPixmap& sized = MapLent && Pics.ScreenOverlay.isNull() ? Pics.BaseMap : Pics.ScreenOverlay;
    if (sized.isNull())
        return;
    // In device pixels, the unit a copy is cut in.
    const int w = sized.width();
    const int h = sized.height();
    Pics.ScreenOverlay = Pics.BaseMap.copy(0, 0, w, h);
    MapLent = false;
    if (Pics.ScreenOverlay.isNull())
        return;
    const struct tm utc = State.SimulatedUtc();

    QPainter painter(&Pics.ScreenOverlay);
    if (State.OverlaySettings.SkyNoise) {
        painter.setOpacity(0.4);
        painter.drawPixmap(0, 0, Pics.SkyOverlay);
    }
    if (State.OverlaySettings.Stars) {
        painter.setBrush(Qt::lightGray);
        painter.setOpacity(0.5);
        for (int c = 0; c < 88; ++c)
            DrawMapStars(&painter, c);
    }
    if (State.OverlaySettings.Constellations) {
        painter.setOpacity(1.0);
        painter.setPen(Qt::black);
        for (int c = 0; c < 88; ++c) {
            DrawMapConstellation(&painter, c);
            DrawConstellationLabel(&painter, c, utc);
        }
    }

    painter.setPen(Qt::yellow);
    painter.setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
    painter.setOpacity(1.0);
    if (State.OverlaySettings.SkyNoise) {
        for (const RadioMark& mark : RadioMarks) {
            const SourceEntry& e = State.HomeSources[mark.id];
            if (!e.Computed)
                continue;
            QPoint p;
            LatLongToPoint(e.SubLatitude, e.SubLongitude, &p);
            // Taurus A's dot stays on its point; only its label moves.
            if (mark.id == SourceId::TaurusA) {
                painter.drawEllipse(p, MarkRadiusPx, MarkRadiusPx);
                p.rx() += MarkShiftPx;
            } else {
                p.rx() += MarkShiftPx;
                painter.drawEllipse(p, MarkRadiusPx, MarkRadiusPx);
            }
            DrawLabel(&painter, p, QString::fromLatin1(mark.label));
        }
    }

    if (State.HomeSources[SourceId::Sun].Computed && State.OverlaySettings.SunShading) {
        painter.setOpacity(0.4);
        DrawOverlay(&painter, &Pics.SunShadeOverlay);
    }
    if (State.HomeSources[SourceId::Moon].Computed && State.OverlaySettings.MoonShading) {
        painter.setOpacity(0.4);
        DrawOverlay(&painter, &Pics.MoonShadeOverlay);
    }

    painter.setOpacity(1.0);
    struct Body {
        SourceId id;
        bool on;
        const QPixmap* icon;
    };
    const Body bodies[] = {
        {SourceId::Sun, State.OverlaySettings.Sun, &Pics.SunIcon},
        {SourceId::Moon, State.OverlaySettings.Moon, &Pics.MoonIcon},
        {SourceId::Mercury, State.OverlaySettings.Mercury, &Pics.MercuryIcon},
        {SourceId::Mars, State.OverlaySettings.Mars, &Pics.MarsIcon},
        {SourceId::Venus, State.OverlaySettings.Venus, &Pics.VenusIcon},
        {SourceId::Jupiter, State.OverlaySettings.Jupiter, &Pics.JupiterIcon},
        {SourceId::Saturn, State.OverlaySettings.Saturn, &Pics.SaturnIcon},
        {SourceId::Neptune, State.OverlaySettings.Neptune, &Pics.NeptuneIcon},
        {SourceId::Uranus, State.OverlaySettings.Uranus, &Pics.UranusIcon},
        {SourceId::Pluto, State.OverlaySettings.Pluto, &Pics.PlutoIcon},
    };
    for (const Body& b : bodies) {
        const SourceEntry& e = State.HomeSources[b.id];
        if (!e.Computed || !b.on)
            continue;
        QPoint p;
        LatLongToPoint(e.SubLatitude, e.SubLongitude, &p);
        DrawCentred(&painter, p, *b.icon);
    }

    if (State.OverlaySettings.FavoriteStations)
        DrawFavorites(&painter, "Favorites.txt");
    painter.end();
}

// A shading picture (unrotated geographic layout) turned to match BaseMap, at
// the caller's opacity.
void MapView::DrawOverlay(QPainter* painter, QPixmap* overlay) const
{
    if (overlay == nullptr || overlay->isNull())
        return;
    if (MapOffsetHours() == 0)
        painter->drawPixmap(0, 0, *overlay);
    else
        DrawRotated(painter, *overlay);
}

namespace {

// The painter's default font, made small enough that the widest hover line
// ("AA00aa  -89.99, -179.99") stays inside the label's box; worked out once.
const QFont& HoverFont(const QFont& base, int widthPx)
{
    static const QFont font = [&] {
        QFont f = base;
        const char* const widest = "MM00mm  -89.99, -179.99";
        for (int px = 12; px > 6; --px) {
            f.setPixelSize(px);
            if (QFontMetrics(f).horizontalAdvance(QString::fromLatin1(widest)) <= widthPx)
                break;
        }
        return f;
    }();
    return font;
}

}  // namespace

// The displayed map: a copy of ScreenOverlay with the home and DX dishes and
// the hover label (locator and position, then the Moon seen from there, grey
// when it is below the horizon). Runs on every mouse move over the map.
void MapView::DrawMap()
{
    if (State.OverlaySettings.StarChart)
        return;
    Widgets.HomeChart->hide();
    Widgets.DxChart->hide();
    Widgets.Map->show();
    ReleaseGlobes();

    if (MapLent)
        RebuildOverlays();
    if (GlobeRender)
        GlobeRender->LetGoOfPictures();
    QPixmap picture = Pics.ScreenOverlay;
    if (picture.isNull()) {
        Widgets.Map->setPixmap(picture);
        return;
    }
    QPainter painter(&picture);
    painter.setPen(Qt::black);

    QPoint p;
    if (State.HomeValid) {
        LatLongToPoint(State.HomeData.Latitude, State.HomeData.Longitude, &p);
        DrawCentred(&painter, p, Pics.DishIcon);
    }
    if (State.DxValid) {
        LatLongToPoint(State.DxData.Latitude, State.DxData.Longitude, &p);
        DrawCentred(&painter, p, Pics.DishIcon);
    }

    if (HoverLabel.Shown) {
        painter.setPen(Qt::black);
        painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
        painter.drawRect(HoverLabel.Rect);

        painter.setFont(HoverFont(painter.font(), HoverLabel.Rect.width() - 10));
        char text[96];
        char grid[sizeof HoverLabel.Grid + 1];
        std::memcpy(grid, HoverLabel.Grid, sizeof HoverLabel.Grid);
        grid[sizeof HoverLabel.Grid] = '\0';
        painter.setPen(Qt::cyan);
        std::snprintf(text, sizeof text, "%s  %-5.2f, %-5.2f", grid, HoverLabel.Latitude, HoverLabel.Longitude);
        painter.drawText(HoverLabel.Rect.x() + 5, HoverLabel.Rect.y() + 15, QString::fromLatin1(text));

        const struct tm utc = State.SimulatedUtc();
        SourceEntry moon{};
        ComputeSource(SourceId::Moon, CalcPosition, &utc, HoverLabel.Latitude, HoverLabel.Longitude,
                      State.HomeData.Frequency, &moon, &State.Ephemerides());
        if (moon.Elevation < 0)
            painter.setPen(Qt::gray);
        std::snprintf(text, sizeof text, "AZ: %-5.2f EL: %-5.2f", moon.Azimuth, moon.Elevation);
        painter.drawText(HoverLabel.Rect.x() + 5, HoverLabel.Rect.y() + 30, QString::fromLatin1(text));
    }
    painter.end();
    Widgets.Map->setPixmap(picture);
}

// The stations of the list file `filename` (inside AppDataDir) as dots with
// their call signs, in the painter's current pen and brush. A missing file
// draws nothing; an entry whose locator does not convert is skipped.
void MapView::DrawFavorites(QPainter* painter, const char* filename) const
{
    // Large (500 records): on the heap, and gone before returning.
    const auto stations = std::make_unique<StationRecord[]>(stationlist::FavoritesCapacity);
    const QByteArray path = QFile::encodeName(AppDataDir() + QString::fromLocal8Bit(filename ? filename : ""));
    const int count = stationlist::ReadStations(path.constData(), stations.get(), stationlist::FavoritesCapacity);
    for (int i = 0; i < count; ++i) {
        const StationRecord& s = stations[i];
        char grid[GridBytes + 1];
        std::memcpy(grid, s.Grid, GridBytes);
        grid[GridBytes] = '\0';
        double latitude = 0, longitude = 0;
        if (GridToLatLong(grid, &latitude, &longitude) != 0)
            continue;
        QPoint p;
        LatLongToPoint(latitude, longitude, &p);
        p.rx() += MarkShiftPx;
        painter->drawEllipse(p, MarkRadiusPx, MarkRadiusPx);
        const QString call = QString::fromUtf8(s.Callsign, static_cast<int>(strnlen(s.Callsign, CallsignBytes)));
        DrawLabel(painter, p, call);
    }
}
