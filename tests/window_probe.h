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
          TimeClock(w.SimClock),
          RedrawTimer(w.RedrawTimer),
          ControlTimer(w.ControlTimer),
          Control(w.Control),
          RedrawPending(w.RedrawPending),
          OverlaysDirty(w.OverlaysDirty),
          LastWindowSize(w.LastWindowSize),
          Map(*w.Map),
          TopoMap(w.Map->Pictures().TopoMap),
          BaseMap(w.Map->Pictures().BaseMap),
          SunShadeOverlay(w.Map->Pictures().SunShadeOverlay),
          MoonShadeOverlay(w.Map->Pictures().MoonShadeOverlay),
          SkyNoiseSource(w.Map->Pictures().SkyNoiseSource),
          SkyNoiseMap(w.Map->Pictures().SkyNoiseMap),
          SkyOverlay(w.Map->Pictures().SkyOverlay),
          ScreenOverlay(w.Map->Pictures().ScreenOverlay),
          ScaledDial(w.Map->Pictures().ScaledDial),
          MenuIcon(w.Map->Pictures().MenuIcon),
          DishIcon(w.Map->Pictures().DishIcon),
          SunIcon(w.Map->Pictures().SunIcon),
          MoonIcon(w.Map->Pictures().MoonIcon),
          MercuryIcon(w.Map->Pictures().MercuryIcon),
          VenusIcon(w.Map->Pictures().VenusIcon),
          MarsIcon(w.Map->Pictures().MarsIcon),
          JupiterIcon(w.Map->Pictures().JupiterIcon),
          SaturnIcon(w.Map->Pictures().SaturnIcon),
          UranusIcon(w.Map->Pictures().UranusIcon),
          NeptuneIcon(w.Map->Pictures().NeptuneIcon),
          PlutoIcon(w.Map->Pictures().PlutoIcon),
          DialImage(w.Map->Pictures().DialImage),
          MapRect(w.Map->Layout().MapRect),
          LatLabelRect(w.Map->Layout().LatLabelRect),
          LngLabelRect(w.Map->Layout().LngLabelRect),
          SkyCalX(w.Map->Layout().SkyCalX),
          HoverShown(w.Map->Hover().Shown),
          HoverLatitude(w.Map->Hover().Latitude),
          HoverLongitude(w.Map->Hover().Longitude),
          HoverX(w.Map->Hover().X),
          HoverRect(w.Map->Hover().Rect),
          HoverGrid(w.Map->Hover().Grid),
          Globe{*w.Map},
          ShadeSin(w.Map->ShadeSinTable()),
          ShadeWidth(w.Map->ShadeTableWidth())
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
