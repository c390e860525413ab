// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's private state for the tests and benchmarks: its clock and
// timers, its form, the main loop's flags and the map's pictures under the names the
// window gives them. Inside(w).BaseMap is the map's own picture, so planting
// one is planting it in the map.
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "app/mainwindow.h"
#include "map/map_view.h"

struct MainWindowProbe {
    explicit MainWindowProbe(MainWindow& w)
        : ui(w.ui),
          TimeClock(w.State.TimeClock),
          RedrawTimer(w.RedrawTimer),
          ControlTimer(w.ControlTimer),
          Control(w.Control),
          RedrawPending(w.RedrawPending),
          OverlaysDirty(w.OverlaysDirty),
          LastWindowSize(w.LastWindowSize),
          Map(*w.MapArea),
          TopoMap(w.MapArea->Pictures().TopoMap),
          BaseMap(w.MapArea->Pictures().BaseMap),
          SunShadeOverlay(w.MapArea->Pictures().SunShadeOverlay),
          MoonShadeOverlay(w.MapArea->Pictures().MoonShadeOverlay),
          SkyNoiseSource(w.MapArea->Pictures().SkyNoiseSource),
          SkyNoiseMap(w.MapArea->Pictures().SkyNoiseMap),
          SkyOverlay(w.MapArea->Pictures().SkyOverlay),
          ScreenOverlay(w.MapArea->Pictures().ScreenOverlay),
          ScaledDial(w.MapArea->Pictures().ScaledDial),
          MenuIcon(w.MapArea->Pictures().MenuIcon),
          DishIcon(w.MapArea->Pictures().DishIcon),
          SunIcon(w.MapArea->Pictures().SunIcon),
          MoonIcon(w.MapArea->Pictures().MoonIcon),
          MercuryIcon(w.MapArea->Pictures().MercuryIcon),
          VenusIcon(w.MapArea->Pictures().VenusIcon),
          MarsIcon(w.MapArea->Pictures().MarsIcon),
          JupiterIcon(w.MapArea->Pictures().JupiterIcon),
          SaturnIcon(w.MapArea->Pictures().SaturnIcon),
          UranusIcon(w.MapArea->Pictures().UranusIcon),
          NeptuneIcon(w.MapArea->Pictures().NeptuneIcon),
          PlutoIcon(w.MapArea->Pictures().PlutoIcon),
          DialImage(w.MapArea->Pictures().DialImage),
          MapRect(w.MapArea->Layout().MapRect),
          LatLabelRect(w.MapArea->Layout().LatLabelRect),
          LngLabelRect(w.MapArea->Layout().LngLabelRect),
          SkyCalX(w.MapArea->Layout().SkyCalX),
          HoverShown(w.MapArea->Hover().Shown),
          HoverLatitude(w.MapArea->Hover().Latitude),
          HoverLongitude(w.MapArea->Hover().Longitude),
          HoverX(w.MapArea->Hover().X),
          HoverRect(w.MapArea->Hover().Rect),
          HoverGrid(w.MapArea->Hover().Grid),
          Globe{*w.MapArea},
          ShadeSin(w.MapArea->ShadeSinTable()),
          ShadeWidth(w.MapArea->ShadeTableWidth())
    { }

    Ui::MainWindow* ui;
    Clock& TimeClock;
    QTimer& RedrawTimer;
    QTimer& ControlTimer;
    StationControl* Control;
    bool& RedrawPending;
    bool& OverlaysDirty;
    QSize& LastWindowSize;

    MapView& Map;
    QPixmap& TopoMap;
    QPixmap& BaseMap;
    QPixmap& SunShadeOverlay;
    QPixmap& MoonShadeOverlay;
    QPixmap& SkyNoiseSource;
    QPixmap& SkyNoiseMap;
    QPixmap& SkyOverlay;
    QPixmap& ScreenOverlay;
    QPixmap& ScaledDial;
    QPixmap& MenuIcon;
    QPixmap& DishIcon;
    QPixmap& SunIcon;
    QPixmap& MoonIcon;
    QPixmap& MercuryIcon;
    QPixmap& VenusIcon;
    QPixmap& MarsIcon;
    QPixmap& JupiterIcon;
    QPixmap& SaturnIcon;
    QPixmap& UranusIcon;
    QPixmap& NeptuneIcon;
    QPixmap& PlutoIcon;
    QPixmap& DialImage;
    QRect& MapRect;
    QRect& LatLabelRect;
    QRect& LngLabelRect;
    int& SkyCalX;
    bool& HoverShown;
    double& HoverLatitude;
    double& HoverLongitude;
    int& HoverX;
    QRect& HoverRect;
    char (&HoverGrid)[7];
    // The globe renderer as it stands when it is read: it is made when the
    // globes are first shown.
    struct GlobeRef {
        MapView& Map;
        GlobeRenderer* operator->() const { return Map.Globe(); }
        operator GlobeRenderer*() const { return Map.Globe(); }
    } Globe;
    // Read when the probe is made: the shading tables as they stand then.
    const std::vector<float>& ShadeSin;
    int ShadeWidth;
};

inline MainWindowProbe Inside(MainWindow& w)
{
    return MainWindowProbe(w);
}
// A pointer to the window: plain, unique_ptr or QPointer.
template <class Pointer>
MainWindowProbe Inside(const Pointer& w)
{
    return MainWindowProbe(*w);
}
