// SPDX-License-Identifier: GPL-3.0-or-later
// The map's pictures loaded and laid out at the map's size, the hover label,
// and the choice between the map and the globes.
#include "map/map_view.h"
#include "model/model.h"

#include <QLabel>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "map/globe_renderer.h"
#include "platform/files.h"

namespace {

constexpr int MapLeftPx = 20;
constexpr int HoverWidthPx = 125;
constexpr int HoverHeightPx = 35;
// Where the box goes when it would run past the map's right edge.
constexpr int HoverRightInsetPx = 140;
// The sky-noise picture's Sagittarius A column at its stored 1600-pixel width.
constexpr double SkyCalColumn = 376.0;
// A picture file larger than this is not an image of this program's.
constexpr std::size_t MaxImageBytes = std::size_t(256) << 20;

void LogGeometry(const char* sizeFormat, const char* geometryFormat, const QRect& r)
{
    qDebug(sizeFormat, r.width(), r.height());
    qDebug(geometryFormat, r.left(), r.top(), r.right(), r.bottom());
}

// name below the working directory, read through the platform layer: a named
// pipe or a device in place of an image is refused before it is opened
// instead of stopping the start. A missing or unreadable file gives a null
// picture.
QByteArray LoadFile(const char* name)
{
    std::string bytes;
    if (!platform::ReadRegularFile(("." + std::string(name)).c_str(), MaxImageBytes, &bytes))
        return QByteArray();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QPixmap Decode(const QByteArray& bytes)
{
    QPixmap picture;
    if (!bytes.isEmpty())
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes.constData()), static_cast<uint>(bytes.size()));
    return picture;
}

QPixmap LoadPicture(const char* name)
{
    return Decode(LoadFile(name));
}

// The stored rectangle, or the widget's own geometry while nothing has been
// stored (the images were missing at start, so nothing was measured).
QRect StoredOr(const QRect& stored, const QWidget* widget)
{
    return stored.isNull() ? widget->geometry() : stored;
}

}  // namespace

MapView::MapView(Model& state, const MapWidgets& widgets)
    : State(state),
      Widgets(widgets),
      FormMap(widgets.Map->geometry()),
      FormHomeChart(widgets.HomeChart->geometry()),
      FormDxChart(widgets.DxChart->geometry())
{ }

MapView::~MapView() = default;

void MapView::CreateGlobe()
{
    if (!GlobeRender)
        GlobeRender = std::make_unique<GlobeRenderer>();
}

bool MapView::LoadPixmaps(const QSize& windowSize, const QRect& windowGeometry)
{
    MapPictures& p = Pics;
    // In this order: without the topography nothing after it is loaded.
    const struct {
        QPixmap* picture;
        const char* file;
    } first[] = {
        {&p.MenuIcon, "/pixmaps/menu-icon.png"},       {&p.DishIcon, "/pixmaps/dish-icon.png"},
        {&p.MoonIcon, "/pixmaps/moon-icon.png"},       {&p.SunIcon, "/pixmaps/sun-icon.png"},
        {&p.MercuryIcon, "/pixmaps/mercury-icon.png"}, {&p.MarsIcon, "/pixmaps/mars-icon.png"},
        {&p.VenusIcon, "/pixmaps/venus-icon.png"},     {&p.SaturnIcon, "/pixmaps/saturn-icon.png"},
        {&p.JupiterIcon, "/pixmaps/jupiter-icon.png"}, {&p.NeptuneIcon, "/pixmaps/neptune-icon.png"},
        {&p.UranusIcon, "/pixmaps/uranus-icon.png"},   {&p.PlutoIcon, "/pixmaps/pluto-icon.png"},
    };
    for (const auto& row : first)
        *row.picture = LoadPicture(row.file);
    p.TopoFile = LoadFile("/pixmaps/nasa-topo_1600.jpg");
    const QPixmap topo = Decode(p.TopoFile);
    if (topo.isNull()) {
        p.TopoFile.clear();
        return false;
    }
    Placed.TopoWidth = topo.width();

    qDebug("Screen size is (%d x %d)", windowSize.width(), windowSize.height());
    qDebug("Screen Geometry (%d,%d to %d,%d)", windowGeometry.left(), windowGeometry.top(), windowGeometry.right(),
           windowGeometry.bottom());
    Placed.MapRect = Widgets.Map->geometry();
    LogGeometry("WorldMap size is: (%d x %d)", "WorldMap Geometry (%d,%d to %d,%d)", Placed.MapRect);
    Placed.LatLabelRect = Widgets.LatitudeLeft->geometry();
    LogGeometry("Lat labels size is: (%d x %d)", "Lat labels Geometry (%d,%d to %d,%d)", Placed.LatLabelRect);
    Placed.LngLabelRect = Widgets.Longitude->geometry();
    LogGeometry("Lng labels size is: (%d x %d)", "Lng labels Geometry (%d,%d to %d,%d)", Placed.LngLabelRect);

    p.SkyNoiseFile = LoadFile("/pixmaps/skynoise_1600.png");
    const QPixmap sky = Decode(p.SkyNoiseFile);
    if (sky.isNull())
        p.SkyNoiseFile.clear();
    SizePictures(Placed.MapRect.size(), topo, sky);
    Widgets.Map->setPixmap(p.BaseMap);
    Widgets.Map->show();

    // The dial is decoded when the globes are first drawn.
    p.DialFile = LoadFile("/pixmaps/dial.png");

    if (State.OverlaySettings.StarChart) {
        Widgets.Map->hide();
        Widgets.HomeChart->show();
        Widgets.DxChart->show();
    } else {
        Widgets.HomeChart->hide();
        Widgets.DxChart->hide();
        Widgets.Map->show();
    }
    return true;
}

// The pictures the map is composed of at the map's size, from the topography
// and the sky-noise source, and BaseMap drawn; the shading pictures start as
// BaseMap itself.
void MapView::SizePictures(const QSize& size, const QPixmap& topo, const QPixmap& sky)
{
    MapPictures& p = Pics;
    const qreal r = Placed.PixelRatio = Widgets.Map->devicePixelRatioF();
    p.BaseMap = QPixmap();
    DrawBaseMap(topo, size);
    ShareUnbuiltShades(true, true);
    p.SkyNoiseMap = AtRatio(sky, size, r);
    // A new picture holds whatever the memory held: the sky overlay must let
    // the map through until it is built (never, without a home station), and
    // the screen overlay until it is composed.
    p.SkyOverlay = NewPicture(size, r);
    p.SkyOverlay.fill(Qt::transparent);
    p.ScreenOverlay = NewPicture(size, r);
    p.ScreenOverlay.fill(Qt::transparent);
    MapLent = false;
    LayersLetGo = false;
}

void MapView::Resize(const QRect& windowRect, int mapHeight)
{
    MapPictures& p = Pics;
    const QRect latStrip = StoredOr(Placed.LatLabelRect, Widgets.LatitudeLeft);
    QRect& mapRect = Placed.MapRect;
    mapRect = StoredOr(mapRect, Widgets.Map);
    mapRect.setLeft(MapLeftPx);
    mapRect.setWidth(windowRect.width() - 2 * latStrip.width());
    mapRect.setHeight(mapHeight < 0 ? FormMap.height() : mapHeight);
    Placed.PixelRatio = Widgets.Map->devicePixelRatioF();
    PlaceCharts(mapRect.height());
    Widgets.Map->setGeometry(mapRect);
    Widgets.Map->update();
    mapRect = Widgets.Map->geometry();
    LogGeometry("WorldMap size is: (%d x %d)", "WorldMap Geometry (%d,%d to %d,%d)", mapRect);

    // The left strip as high as the map too (at the form's height it stays
    // where the form put it).
    Widgets.LatitudeLeft->setGeometry(
        QRect(Widgets.LatitudeLeft->geometry().topLeft(), QSize(latStrip.width(), mapRect.height())));
    Placed.LatLabelRect = QRect(mapRect.right(), 0, latStrip.width(), mapRect.height());
    Widgets.LatitudeRight->setGeometry(Placed.LatLabelRect);
    Widgets.LatitudeRight->update();
    Placed.LatLabelRect = Widgets.LatitudeRight->geometry();
    LogGeometry("Lat labels size is: (%d x %d)", "Lat labels Geometry (%d,%d to %d,%d)", Placed.LatLabelRect);

    const int lngHeight = StoredOr(Placed.LngLabelRect, Widgets.Longitude).height();
    Placed.LngLabelRect =
        QRect(QPoint(0, mapRect.bottom()), QPoint(windowRect.right(), mapRect.bottom() + lngHeight - 1));
    Widgets.Longitude->setGeometry(Placed.LngLabelRect);
    Widgets.Longitude->update();
    Placed.LngLabelRect = Widgets.Longitude->geometry();
    LogGeometry("Lng labels size is: (%d x %d)", "Lng labels Geometry (%d,%d to %d,%d)", Placed.LngLabelRect);

    SizePictures(mapRect.size(), TopoSource(), SkyNoiseSourcePicture());
    Widgets.Map->setPixmap(p.BaseMap);
    Widgets.Map->update();

    const double mapWidth = mapRect.width();
    const int topoWidth = p.TopoMap.isNull() ? (p.TopoFile.isEmpty() ? 0 : Placed.TopoWidth) : p.TopoMap.width();
    Placed.SkyCalX = topoWidth > 0 ? static_cast<int>(std::trunc(mapWidth / topoWidth * SkyCalColumn))
                                   : static_cast<int>(SkyCalColumn);
}

void MapView::PlaceCharts(int mapHeight)
{
    QRect home = FormHomeChart;
    QRect dx = FormDxChart;
    if (mapHeight < FormMap.height()) {
        home = QRect(MapLeftPx, 0, mapHeight, mapHeight);
        dx = QRect(MapLeftPx + mapHeight, 0, mapHeight, mapHeight);
    }
    const bool ratioChanged = !Pics.ScaledDial.isNull() && Pics.ScaledDial.devicePixelRatio() != Placed.PixelRatio;
    if (Widgets.HomeChart->geometry() == home && Widgets.DxChart->geometry() == dx && !ratioChanged)
        return;
    Widgets.HomeChart->setGeometry(home);
    Widgets.DxChart->setGeometry(dx);
    // Until the globes have been drawn there is no dial to scale.
    if (!Pics.ScaledDial.isNull())
        ScaleDial();
}

QPixmap MapView::DialSource() const
{
    return Pics.DialImage.isNull() ? Decode(Pics.DialFile) : Pics.DialImage;
}

void MapView::ScaleDial()
{
    if (Pics.DialImage.isNull())
        Pics.DialImage = Decode(Pics.DialFile);
    Pics.ScaledDial = AtRatio(Pics.DialImage, Widgets.HomeChart->size(), Placed.PixelRatio, Qt::KeepAspectRatio);
}

void MapView::FollowPixelRatio()
{
    if (Pics.BaseMap.isNull() || Widgets.Map->devicePixelRatioF() == Placed.PixelRatio)
        return;
    SizePictures(Placed.MapRect.size(), TopoSource(), SkyNoiseSourcePicture());
    PlaceCharts(Placed.MapRect.height());
    RebuildOverlays();
}

// A shading picture that is not shown needs no pixels of its own: sharing
// BaseMap keeps its size for the next build and lets go of the old map (a
// full-size picture each) once BaseMap has been redrawn.
void MapView::ShareUnbuiltShades(bool sun, bool moon)
{
    if (sun)
        Pics.SunShadeOverlay = Pics.BaseMap;
    if (moon)
        Pics.MoonShadeOverlay = Pics.BaseMap;
}

QPixmap MapView::TopoSource() const
{
    return Pics.TopoMap.isNull() ? Decode(Pics.TopoFile) : Pics.TopoMap;
}

QPixmap MapView::SkyNoiseSourcePicture() const
{
    return Pics.SkyNoiseSource.isNull() ? Decode(Pics.SkyNoiseFile) : Pics.SkyNoiseSource;
}

void MapView::RebuildOverlays()
{
    const SourceEntry& sun = State.HomeSources[SourceId::Sun];
    const SourceEntry& moon = State.HomeSources[SourceId::Moon];
    // Let go with the map lent to the globe or after the globes: made again, transparent.
    if (Pics.SkyOverlay.isNull() && !Pics.BaseMap.isNull()) {
        Pics.SkyOverlay = NewPicture(LogicalSize(Pics.BaseMap), Placed.PixelRatio);
        Pics.SkyOverlay.fill(Qt::transparent);
    }
    const bool sunShown = sun.Computed && State.OverlaySettings.SunShading;
    const bool moonShown = moon.Computed && State.OverlaySettings.MoonShading;
    if (sunShown)
        CreateShadeOverlay(&Pics.SunShadeOverlay, sun.SubLatitude, sun.SubLongitude, 10.0);
    if (moonShown)
        CreateShadeOverlay(&Pics.MoonShadeOverlay, moon.SubLatitude, moon.SubLongitude, 8.0);
    ShareUnbuiltShades(!sunShown, !moonShown);
    // Built whatever the sky-noise option says, so switching it on needs no rebuild.
    if (State.HomeSources[SourceId::SagittariusA].Computed)
        CreateSkyOverlay(&Pics.SkyOverlay, &Pics.SkyNoiseMap, Placed.SkyCalX);
    LayersLetGo = false;
    ComposeScreenOverlay();
    if (GlobeRender)
        LetGoOfLayers();
}

void MapView::DrawView()
{
    FollowPixelRatio();
    if (State.OverlaySettings.StarChart) {
        DrawStarChart1();
        DrawStarChart2();
        LendMapToGlobe();
    } else {
        DrawMap();
    }
}

void MapView::ShowHover(const QPoint& layoutPoint, double latitude, double longitude, const char grid[7])
{
    const QRect map = Widgets.Map->geometry();
    const int left =
        (layoutPoint.x() + HoverWidthPx <= map.right()) ? layoutPoint.x() : map.right() - HoverRightInsetPx;
    const int top = std::min(layoutPoint.y(), map.bottom()) - HoverHeightPx;
    HoverLabel.Rect = QRect(left, top, HoverWidthPx, HoverHeightPx);
    HoverLabel.X = layoutPoint.x();
    HoverLabel.Latitude = latitude;
    HoverLabel.Longitude = longitude;
    for (int i = 0; i < 7; ++i)
        HoverLabel.Grid[i] = grid[i];
    HoverLabel.Shown = true;
}

bool MapView::HideHover()
{
    const bool was = HoverLabel.Shown;
    HoverLabel.Shown = false;
    return was;
}
