// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The world map and the two globes: the pictures they are composed of, the
// shading tables, the hover label and the globe renderer. It draws on the
// labels it is handed and reads the state it is handed (stations, overlay
// settings, shown time); the window around the labels is none of its
// business. Its work is spread over one file per job:
//   map/map_view.cpp        pictures loaded and laid out, the hover label
//   map/map_geometry.cpp    projection and the MapOffset rotation
//   map/map_composition.cpp the three cached map stages
//   map/shading.cpp         shading and sky-noise overlays
//   map/star_layer.cpp      deep-sky objects and constellations
//   map/star_charts.cpp     the two globes
//
// Pixel positions are the map picture's own: (0, 0) at its top left, x to
// the east, y to the south. Latitudes and longitudes are degrees, longitude
// east-positive.

#include <QByteArray>
#include <QPixmap>
#include <QRect>
#include <ctime>
#include <memory>
#include <vector>

class GlobeRenderer;
class Model;
class QColor;
class QLabel;
class QPainter;
class QPoint;
class QWidget;

// The labels the map draws on, children of one window, alive as long as the
// map is.
struct MapWidgets {
    QLabel* Map = nullptr;  // the world map
    QLabel* LatitudeLeft = nullptr;  // the latitude strips on both sides
    QLabel* LatitudeRight = nullptr;
    QLabel* Longitude = nullptr;  // the hour strip below the map
    QLabel* HomeChart = nullptr;  // the globe centred on the home station
    QLabel* DxChart = nullptr;  // the globe centred on the DX station
};

// Every picture the map is made of. The icons and the topography come from
// "pixmaps" below the working directory; the rest is built at the map's size.
// The two full-size sources are needed again only when the map's size, turn
// or grid change: between those moments only their files' bytes are kept
// (TopoFile, SkyNoiseFile, a few hundred kilobytes), and TopoMap and
// SkyNoiseSource stay null unless a picture is planted in them.
struct MapPictures {
    QByteArray TopoFile, SkyNoiseFile;
    // The dial's file; DialImage and ScaledDial are made from it when the
    // globes are first drawn.
    QByteArray DialFile;
    QPixmap MenuIcon;
    QPixmap TopoMap, BaseMap, SunShadeOverlay, MoonShadeOverlay;
    QPixmap SkyNoiseSource, SkyNoiseMap, SkyOverlay, ScreenOverlay;
    QPixmap DialImage, ScaledDial, DishIcon;
    QPixmap SunIcon, MoonIcon, MercuryIcon, VenusIcon, MarsIcon, JupiterIcon, SaturnIcon, UranusIcon, NeptuneIcon,
        PlutoIcon;
};

// Where the map and its strips stand in the window's unscrolled layout, and
// the sky-noise picture's Sagittarius A column at the map's width.
struct MapLayout {
    QRect MapRect, LatLabelRect, LngLabelRect;
    int SkyCalX = 376;
    // The device pixel ratio the pictures are made at.
    qreal PixelRatio = 1;
    // The topography's stored width, for the sky-noise column after a resize.
    int TopoWidth = 0;
};

// The hover label: the map point under the pointer and the box it is drawn in.
struct MapHover {
    bool Shown = false;
    char Grid[7] = {};
    double Latitude = 0;
    double Longitude = 0;
    int X = 0;
    QRect Rect{0, 0, 125, 35};
};

// Pictures at the screen's pixel density. A map picture is W x H of the
// map's own pixels (the units every position on it is given in) and holds
// W * r x H * r device pixels at device pixel ratio r, so a painter on it
// draws lines, text and icons at the screen's full sharpness; at r = 1 the
// two are the same.
// The size in the map's own pixels.
QSize LogicalSize(const QPixmap& picture);
// source scaled to size (own pixels) at ratio, nearest-pixel.
QPixmap AtRatio(const QPixmap& source, const QSize& size, qreal ratio,
                Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio);
// A new, uninitialised picture of size (own pixels) at ratio.
QPixmap NewPicture(const QSize& size, qreal ratio);

class MapView {
public:
    // state: the program's state the map shows; it outlives the map.
    MapView(Model& state, const MapWidgets& widgets);
    ~MapView();
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    // Makes the globe renderer and its OpenGL context, once. The globes do
    // this when they are first drawn: a user who never opens them pays
    // neither the context's start-up time nor its memory.
    void CreateGlobe();

    // Loading and layout (map/map_view.cpp).
    // Loads every image and prepares the map pictures at the map label's
    // size; windowSize and windowGeometry are only logged. False when the
    // topography is missing: then only the icons are loaded.
    bool LoadPixmaps(const QSize& windowSize, const QRect& windowGeometry);
    // Lays the map and its strips out for a window whose content is
    // windowRect (unscrolled layout) and rebuilds every picture at the new
    // map size; the sky and screen overlays start transparent. The map is
    // mapHeight high, or as high as the form made it when that is negative;
    // a map lower than the form's makes the globes as high as the map, side
    // by side from the map's left edge.
    void Resize(const QRect& windowRect, int mapHeight = -1);
    // The shading and sky overlays from the home station's table, then the
    // composed map overlay.
    void RebuildOverlays();
    // The globes or the map, as the overlay settings choose.
    void DrawView();
    // Places the hover label for the map point at `layoutPoint` (unscrolled
    // window layout) with its position and 6-character locator.
    void ShowHover(const QPoint& layoutPoint, double latitude, double longitude, const char grid[7]);
    // Takes the hover label away; true when it was shown.
    bool HideHover();

    // Geometry (map/map_geometry.cpp).
    // MapOffset reduced to 0-23 (a hand-edited settings file may hold any
    // integer); every map layer uses this, never the raw field.
    int MapOffsetHours() const;
    // Pixels one hour of MapOffset moves the map: W / 24, truncated.
    int HourStep() const;
    void LatLongToPoint(double latitude, double longitude, QPoint* point) const;
    // Draws a W x H map picture turned by MapOffset (source column c lands at
    // (c + D) mod W).
    void DrawRotated(QPainter* painter, const QPixmap& picture) const;
    // windowPos in the coordinates of `window`, an ancestor of the map
    // label; false when it lies off the map.
    bool WindowToLatLong(const QWidget* window, const QPoint& windowPos, double* latitude, double* longitude) const;

    // Composition (map/map_composition.cpp).
    void DrawMapOverlay();
    void DrawLatitudeLabels();
    void DrawLongitudeLabels();
    // ScreenOverlay composed anew; while the map is lent to the globe its
    // layers are made first.
    void CreateScreenOverlay();
    void DrawOverlay(QPainter* painter, QPixmap* overlay) const;
    void DrawMap();
    void DrawFavorites(QPainter* painter, const char* filename) const;

    // Shading (map/shading.cpp).
    void CreateShadeOverlay(QPixmap* overlay, double latitude, double longitude, double distance);
    void CreateSkyOverlay(QPixmap* overlay, QPixmap* source_overlay, int cal_x) const;

    // Stars and constellations (map/star_layer.cpp).
    void DrawMapStars(QPainter* painter, int source) const;
    void DrawMapConstellation(QPainter* painter, int source) const;
    static void StarAttributes(double magnitude, double dimension, QColor* color, int* radius);
    // The abbreviation of constellation `source` above its label position.
    void DrawConstellationLabel(QPainter* painter, int source, const struct tm& utc) const;

    // The full-size topography and sky-noise pictures: the ones held, or
    // else decoded from their files' bytes (null when there are none).
    QPixmap TopoSource() const;
    QPixmap SkyNoiseSourcePicture() const;
    QPixmap DialSource() const;

    // Globes (map/star_charts.cpp).
    void DrawStarChart1();
    void DrawStarChart2();

    // The state kept between draws, for the window's forwarders and the tests.
    MapPictures& Pictures() { return Pics; }
    const MapPictures& Pictures() const { return Pics; }
    MapLayout& Layout() { return Placed; }
    const MapHover& Hover() const { return HoverLabel; }
    MapHover& Hover() { return HoverLabel; }
    GlobeRenderer* Globe() const { return GlobeRender.get(); }
    // The shading routine's column tables: sine and cosine of each column's
    // longitude, rebuilt only when the map width changes.
    const std::vector<float>& ShadeSinTable() const { return ShadeSin; }
    int ShadeTableWidth() const { return ShadeWidth; }

private:
    void SizePictures(const QSize& size, const QPixmap& topo, const QPixmap& sky);
    // BaseMap drawn anew at size (own pixels) from topo; nothing without topo.
    void DrawBaseMap(const QPixmap& topo, const QSize& size);
    // The chosen shading pictures made BaseMap again.
    void ShareUnbuiltShades(bool sun, bool moon);
    // The globes beside each other at the map's height (the form's places
    // at the form's height) and the dial scaled to them.
    void PlaceCharts(int mapHeight);
    // ScaledDial: the dial at the home globe's size, aspect kept.
    void ScaleDial();
    // Everything made again when the window has moved to a screen of
    // another pixel density.
    void FollowPixelRatio();
    void DrawStarChart(QLabel* label, int valid, double latitude, double longitude);
    // ScreenOverlay composed from BaseMap and the layers as they stand.
    void ComposeScreenOverlay();
    // Back in the map view the globes give their pictures back: the charts'
    // and the dial, made again when the globes are next drawn. The renderer
    // and its context stay: making them again would cost every switch.
    void ReleaseGlobes();
    // Lets ScreenOverlay go when the globe's texture holds it.
    void LendMapToGlobe();

    Model& State;
    MapWidgets Widgets;
    // The map's and the globes' geometries as the form made them.
    QRect FormMap, FormHomeChart, FormDxChart;
    MapPictures Pics;
    MapLayout Placed;
    MapHover HoverLabel;
    std::vector<float> ShadeSin, ShadeCos;
    int ShadeWidth = 0;
    std::unique_ptr<GlobeRenderer> GlobeRender;
    // In the globe view the composed map lives on in the globe's texture
    // alone: ScreenOverlay, the sky overlay and the shading pictures are let
    // go once both globes are drawn and made again when next needed.
    // MapLentWidth is the map's width (own pixels).
    bool MapLent = false;
    int MapLentWidth = 0;
    // Once the globes have been shown their context holds about 25 MB for
    // good; to make up for it the sky overlay and the shading pictures then
    // live only while a rebuild composes the map (2 x 4.9 MB).
    bool LayersLetGo = false;
    void LetGoOfLayers();
};
