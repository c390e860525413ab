// SPDX-License-Identifier: GPL-3.0-or-later
// The world map in three cached stages: BaseMap (topography turned by
// MapOffset, grid lines), ScreenOverlay (every enabled layer on BaseMap) and
// the displayed copy with the station markers and the hover label.
#include "app/mainwindow.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/records.h"
#include "astro/locator.h"
#include "astro/sources.h"
#include "platform/files.h"
#include "stations/station_list.h"
#include "ui_mainwindow.h"

namespace {

struct RadioMark {
    int id;
    const char* label;
};

// Drawing order of the radio-source marks.
const RadioMark RadioMarks[] = {
    {SagittariusA, "Sagittarius"}, {CassiopeiaA, "Cassiopeia"}, {CygnusA, "Cygnus"}, {TaurusA, "Taurus"},
    {VirgoA, "Virgo"},             {CentaurusA, "Centaurus"},   {OrionM42, "Orion"}, {M17, "M17"},
    {PerseusA, "Perseus"},         {Aquarius, "Aquarius"},      {Leo, "Leo"},        {Pictor, "Pictor"},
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

void LogGeometry(const char* sizeFormat, const char* geometryFormat, const QRect& r)
{
    qDebug(sizeFormat, r.width(), r.height());
    qDebug(geometryFormat, r.left(), r.top(), r.right(), r.bottom());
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

// Loads every image from "pixmaps" below the working directory and prepares
// the map pictures at the WorldMap size. Without the topography nothing but
// the icons is loaded and the map stays empty.
void MainWindow::LoadPixmaps()
{
    // Read through the platform layer: a named pipe or a device in place of
    // an image is refused before it is opened instead of stopping the start.
    constexpr std::size_t MaxImageBytes = std::size_t(256) << 20;
    auto load = [](const char* name) {
        QPixmap picture;
        std::string bytes;
        if (platform::ReadRegularFile(("." + std::string(name)).c_str(), MaxImageBytes, &bytes))
            picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
        return picture;
    };

    MenuIcon = load("/pixmaps/menu-icon.png");
    DishIcon = load("/pixmaps/dish-icon.png");
    MoonIcon = load("/pixmaps/moon-icon.png");
    SunIcon = load("/pixmaps/sun-icon.png");
    MercuryIcon = load("/pixmaps/mercury-icon.png");
    MarsIcon = load("/pixmaps/mars-icon.png");
    VenusIcon = load("/pixmaps/venus-icon.png");
    SaturnIcon = load("/pixmaps/saturn-icon.png");
    JupiterIcon = load("/pixmaps/jupiter-icon.png");
    NeptuneIcon = load("/pixmaps/neptune-icon.png");
    UranusIcon = load("/pixmaps/uranus-icon.png");
    PlutoIcon = load("/pixmaps/pluto-icon.png");
    TopoMap = load("/pixmaps/nasa-topo_1600.jpg");
    if (TopoMap.isNull())
        return;

    LastWindowSize = size();
    WindowRect = geometry();
    qDebug("Screen size is (%d x %d)", LastWindowSize.width(), LastWindowSize.height());
    qDebug("Screen Geometry (%d,%d to %d,%d)", WindowRect.left(), WindowRect.top(), WindowRect.right(),
           WindowRect.bottom());
    MapRect = ui->WorldMap->geometry();
    LogGeometry("WorldMap size is: (%d x %d)", "WorldMap Geometry (%d,%d to %d,%d)", MapRect);
    LatLabelRect = ui->LatitudeFrameL->geometry();
    LogGeometry("Lat labels size is: (%d x %d)", "Lat labels Geometry (%d,%d to %d,%d)", LatLabelRect);
    LngLabelRect = ui->LongitudeFrame->geometry();
    LogGeometry("Lng labels size is: (%d x %d)", "Lng labels Geometry (%d,%d to %d,%d)", LngLabelRect);

    const int w = MapRect.width();
    const int h = MapRect.height();
    BaseMap = TopoMap.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    SunShadeOverlay = BaseMap;
    MoonShadeOverlay = BaseMap;

    SkyNoiseSource = load("/pixmaps/skynoise_1600.png");
    SkyNoiseMap = SkyNoiseSource.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    // Transparent until first built: the sky overlay is composed even when no
    // home station has let it be made.
    SkyOverlay = QPixmap(w, h);
    SkyOverlay.fill(Qt::transparent);
    ScreenOverlay = QPixmap(w, h);
    ScreenOverlay.fill(Qt::transparent);

    DrawMapOverlay();
    ui->WorldMap->setPixmap(BaseMap);
    ui->WorldMap->show();

    DialImage = load("/pixmaps/dial.png");
    ScaledDial = DialImage.scaled(ui->StarChart1->width(), ui->StarChart1->height(), Qt::KeepAspectRatio,
                                  Qt::FastTransformation);

    if (OverlaySettings.StarChart) {
        ui->WorldMap->hide();
        ui->StarChart1->show();
        ui->StarChart2->show();
    } else {
        ui->StarChart1->hide();
        ui->StarChart2->hide();
        ui->WorldMap->show();
    }
}

// BaseMap: the topography at BaseMap's size, turned by MapOffset, with the
// grid lines (every 10 degrees of latitude, every hour of the picture; the
// lines do not turn), then the two label strips.
void MainWindow::DrawMapOverlay()
{
    if (BaseMap.isNull())
        return;
    const int w = BaseMap.width();
    const int h = BaseMap.height();
    const QPixmap topo = TopoMap.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    BaseMap = topo;

    QPainter painter(&BaseMap);
    painter.setOpacity(1.0);
    if (MapOffsetHours() > 0)
        DrawRotated(&painter, topo);

    if (OverlaySettings.LatitudeGridlines) {
        for (int i = 1; i <= 17; ++i) {
            const int y = static_cast<int>(i * h / 18.0);
            painter.setPen(GridPen(i == 9 ? Qt::lightGray : Qt::darkGray));
            painter.drawLine(1, y, w - 2, y);
        }
    }
    if (OverlaySettings.LongitudeGridlines) {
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
void MainWindow::DrawLatitudeLabels()
{
    QPixmap strip(ui->LatitudeFrameL->size());
    if (strip.isNull())
        return;
    strip.fill(Qt::black);
    const double mapHeight = ui->WorldMap->height();

    QPainter painter(&strip);
    painter.setPen(Qt::white);
    painter.setFont(LatitudeFont(painter, strip.width()));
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

    ui->LatitudeFrameL->setPixmap(strip);
    ui->LatitudeFrameR->setPixmap(strip);
    ui->LatitudeFrameL->update();
    ui->LatitudeFrameR->update();
}

// The hour of each vertical line, counted westward from the map's middle
// (12h at the left edge, 00h in the middle with MapOffset 0).
void MainWindow::DrawLongitudeLabels()
{
    QPixmap strip(ui->LongitudeFrame->size());
    if (strip.isNull())
        return;
    strip.fill(Qt::black);
    const double mapWidth = ui->WorldMap->width();
    const int baseline = strip.height() - 5;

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

    ui->LongitudeFrame->setPixmap(strip);
    ui->LongitudeFrame->update();
}

// ScreenOverlay: BaseMap with, bottom to top, the sky noise (0.4), the
// catalogue objects (0.5), the constellations, the radio-source marks, the Sun
// and Moon shading (0.4 each), the body icons and the favourite stations.
// Only sources computed for the home station appear.
void MainWindow::CreateScreenOverlay()
{
    if (ScreenOverlay.isNull())
        return;
    const int w = ScreenOverlay.width();
    const int h = ScreenOverlay.height();
    ScreenOverlay = BaseMap.copy(0, 0, w, h);
    if (ScreenOverlay.isNull())
        return;
    const struct tm utc = SimulatedUtc();

    QPainter painter(&ScreenOverlay);
    if (OverlaySettings.SkyNoise) {
        painter.setOpacity(0.4);
        painter.drawPixmap(0, 0, SkyOverlay);
    }
    if (OverlaySettings.Stars) {
        painter.setBrush(Qt::lightGray);
        painter.setOpacity(0.5);
        for (int c = 0; c < 88; ++c)
            DrawMapStars(&painter, c);
    }
    if (OverlaySettings.Constellations) {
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
    if (OverlaySettings.SkyNoise) {
        for (const RadioMark& mark : RadioMarks) {
            const SourceEntry& e = HomeSources[mark.id];
            if (!e.Computed)
                continue;
            QPoint p;
            LatLongToPoint(e.SubLatitude, e.SubLongitude, &p);
            // Taurus A's dot stays on its point; only its label moves.
            if (mark.id == TaurusA) {
                painter.drawEllipse(p, MarkRadiusPx, MarkRadiusPx);
                p.rx() += MarkShiftPx;
            } else {
                p.rx() += MarkShiftPx;
                painter.drawEllipse(p, MarkRadiusPx, MarkRadiusPx);
            }
            DrawLabel(&painter, p, QString::fromLatin1(mark.label));
        }
    }

    if (HomeSources[Sun].Computed && OverlaySettings.SunShading) {
        painter.setOpacity(0.4);
        DrawOverlay(&painter, &SunShadeOverlay);
    }
    if (HomeSources[Moon].Computed && OverlaySettings.MoonShading) {
        painter.setOpacity(0.4);
        DrawOverlay(&painter, &MoonShadeOverlay);
    }

    painter.setOpacity(1.0);
    struct Body {
        int id;
        bool on;
        const QPixmap* icon;
    };
    const Body bodies[] = {
        {Sun, OverlaySettings.Sun, &SunIcon},             {Moon, OverlaySettings.Moon, &MoonIcon},
        {Mercury, OverlaySettings.Mercury, &MercuryIcon}, {Mars, OverlaySettings.Mars, &MarsIcon},
        {Venus, OverlaySettings.Venus, &VenusIcon},       {Jupiter, OverlaySettings.Jupiter, &JupiterIcon},
        {Saturn, OverlaySettings.Saturn, &SaturnIcon},    {Neptune, OverlaySettings.Neptune, &NeptuneIcon},
        {Uranus, OverlaySettings.Uranus, &UranusIcon},    {Pluto, OverlaySettings.Pluto, &PlutoIcon},
    };
    for (const Body& b : bodies) {
        const SourceEntry& e = HomeSources[b.id];
        if (!e.Computed || !b.on)
            continue;
        QPoint p;
        LatLongToPoint(e.SubLatitude, e.SubLongitude, &p);
        DrawCentred(&painter, p, *b.icon);
    }

    if (OverlaySettings.FavoriteStations)
        DrawFavorites(&painter, "Favorites.txt");
    painter.end();
}

// A shading picture (unrotated geographic layout) turned to match BaseMap, at
// the caller's opacity.
void MainWindow::DrawOverlay(QPainter* painter, QPixmap* overlay)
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
void MainWindow::DrawMap()
{
    if (OverlaySettings.StarChart)
        return;
    ui->StarChart1->hide();
    ui->StarChart2->hide();
    ui->WorldMap->show();

    QPixmap picture = ScreenOverlay;
    if (picture.isNull()) {
        ui->WorldMap->setPixmap(picture);
        return;
    }
    QPainter painter(&picture);
    painter.setPen(Qt::black);

    QPoint p;
    if (HomeValid) {
        LatLongToPoint(HomeData.Latitude, HomeData.Longitude, &p);
        DrawCentred(&painter, p, DishIcon);
    }
    if (DxValid) {
        LatLongToPoint(DxData.Latitude, DxData.Longitude, &p);
        DrawCentred(&painter, p, DishIcon);
    }

    if (HoverShown) {
        painter.setPen(Qt::black);
        painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
        painter.drawRect(HoverRect);

        painter.setFont(HoverFont(painter.font(), HoverRect.width() - 10));
        char text[96];
        char grid[sizeof HoverGrid + 1];
        std::memcpy(grid, HoverGrid, sizeof HoverGrid);
        grid[sizeof HoverGrid] = '\0';
        painter.setPen(Qt::cyan);
        std::snprintf(text, sizeof text, "%s  %-5.2f, %-5.2f", grid, HoverLatitude, HoverLongitude);
        painter.drawText(HoverRect.x() + 5, HoverRect.y() + 15, QString::fromLatin1(text));

        const struct tm utc = SimulatedUtc();
        SourceEntry moon{};
        ComputeSource(Moon, CalcPosition, &utc, HoverLatitude, HoverLongitude, HomeData.Frequency, &moon,
                      &Ephemerides());
        if (moon.Elevation < 0)
            painter.setPen(Qt::gray);
        std::snprintf(text, sizeof text, "AZ: %-5.2f EL: %-5.2f", moon.Azimuth, moon.Elevation);
        painter.drawText(HoverRect.x() + 5, HoverRect.y() + 30, QString::fromLatin1(text));
    }
    painter.end();
    ui->WorldMap->setPixmap(picture);
}

// The stations of the list file `filename` (inside AppDataDir) as dots with
// their call signs, in the painter's current pen and brush. A missing file
// draws nothing; an entry whose locator does not convert is skipped.
void MainWindow::DrawFavorites(QPainter* painter, const char* filename)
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
