// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: its form, its timers and the map (map/map_view.h), which
// owns the pictures and the globe renderer; the window's map functions hand
// their work to it. Its work is spread over one file per job:
//   app/mainwindow.cpp      construction, UpdateDisplay, RecalculateSources
//   app/main_loop.cpp       SecondStep, TimeAdjusted
//   app/time_control.cpp    the time panel
//   app/commands.cpp        menu commands that open dialogs
//   app/list_commands.cpp   the station list commands
//   app/window_geometry.cpp resize, mouse and view mode

#include <QMainWindow>
#include <QOpenGLFunctions>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <cstdint>
#include <ctime>
#include <memory>

#include "astro/source_id.h"
#include "model/clock.h"

class QPainter;
class QColor;
class QMouseEvent;
class QResizeEvent;
class QScrollArea;
class GlobeRenderer;
class MapView;
class Model;
class QLabel;
class QAction;
class StationControl;
class ControlHold;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow, protected QOpenGLFunctions {
    Q_OBJECT

public:
    // state: the program's state, made by main() before the window and
    // outliving it; the window hands it on to the map and every dialog.
    explicit MainWindow(Model& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    Model& State;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public slots:
    // Main loop: the step of each second of the clock (app/main_loop.cpp).
    void SecondStep(const ClockTick& tick);
    // The step of the current second now, with whatever redraw is pending.
    void TimerEvent();
    void TimeAdjusted();

    // Panels.
    void UpdateDisplay();
    void RecalculateSources();

    // Time panel.
    void TimeAdjustMinMButtonPressed();
    void TimeAdjustHourMButtonPressed();
    void TimeAdjustDayMButtonPressed();
    void TimeAdjustWeekMButtonPressed();
    void TimeAdjustMinPButtonPressed();
    void TimeAdjustHourPButtonPressed();
    void TimeAdjustDayPButtonPressed();
    void TimeAdjustWeekPButtonPressed();
    void TimeAdjustPlayButtonPressed();
    void DateTimeButtonPressed();
    bool SetDateTime();
    int GmtTimeOffset();

    // Menu commands.
    bool About();
    bool HomeStation();
    bool DxStation();
    bool Favorites(const char* filename);
    bool Eme50M();
    bool Eme144M();
    bool Eme432M();
    bool Eme900M();
    bool Eme1296M();
    bool Eme2304M();
    bool Eme3400M();
    bool Eme5760M();
    bool Eme10G();
    bool Eme47G();
    bool EmeFavorites();
    bool SourcesDisplay();
    void SourceButtonPressed();
    bool SetOverlays();
    bool SetDxStation();
    bool SetFrequency();

    // Plan menu: the recent DX stations and the Moon Data window.
    void FillRecentDxMenu();
    void RecentDxTriggered(QAction* action);
    bool ChooseRecentDx(int index);
    bool ShowMoonData();

    // Station control (rotator and radio through Hamlib's daemons).
    bool StationControlSettings();
    void TrackToggled(bool on);
    void ControlUpdate();
    void ControlStatusChanged();
    bool ParkNow();
    bool StopRotator();
    bool ResetOffset();
    // Plan menu.
    bool MutualWindows();
    bool NextMoonrise();
    bool NextMoonset();
    bool NextMutualWindow();
    bool PreciseMoon();

    // Loads the map's pictures for the window's size (the map does the
    // work; without the topography it draws nothing).
    void LoadPixmaps();
    void ViewModeButtonPressed();

public:
    // Window position to map position; false when it lies off the map.
    bool WindowToLatLong(const QPoint& windowPos, double* latitude, double* longitude);
    // A window position as it would be in the window unscrolled: where the
    // content stands when the window holds it whole (app/window_fit.h).
    QPoint LayoutPoint(const QPoint& windowPos) const;
    // Rewrites the rise and set panels of both stations at once when the
    // moment or a station has changed since they were last written.
    void RefreshRiseSet();

    // The window's parts, for whoever drives it from outside (the tests and
    // benchmarks among them): the map with its pictures, layout and hover
    // label; the station control (null until its settings are read).
    MapView& Map() const { return *MapArea; }
    StationControl* Controller() const { return Control; }
    // A redraw, or an overlay rebuild before it, has been asked for and not
    // yet served from the event loop.
    bool RedrawRequested() const { return RedrawPending; }
    bool OverlaysStale() const { return OverlaysDirty; }
    // The window size the content was last laid out for; the next resize
    // lays it out again after ForgetLayout, whatever the size.
    QSize LaidOutSize() const { return LastWindowSize; }
    void ForgetLayout() { LastWindowSize = QSize(); }

    // True while the time plays on by itself.
    bool Playing() const;
    // The simulated time, play mode and the second's step.
    Clock& TimeClock();
    // The map is redrawn, or its overlays rebuilt and then redrawn, from the
    // event loop: requests made meanwhile are served by one redraw.
    void RequestRedraw();
    void RequestOverlayRebuild();

    // For the run of a station, list or frequency dialog: the station
    // control sends nothing while the records hold its unconfirmed edits.
    ControlHold HoldControl();
    // The home frequency has been confirmed (a dialog's OK).
    void ConfirmFrequency();

private:
    void PanelStep(const ClockTick& tick);
    void ServiceRedraw();

    // One step button: it becomes the blue one, sets the play step and moves
    // the time once (unless that would overflow the offset).
    void StepPressed(QWidget* pressed, std::int32_t step);
    // The Favorites menu's entries, from model/band_lists.h.
    void ConnectBandLists();

    // State shared by the parts of the window, in the order the window
    // declares it.
    QSize LastWindowSize;
    bool RedrawPending = false;
    bool OverlaysDirty = false;
    // Wall-clock seconds at which the hover label next expires and the
    // overlays are next rebuilt.
    std::int64_t NextHoverSecond = 0;
    std::int64_t NextOverlaySecond = 0;
    QRect WindowRect;
    // Holds the form's central widget, which keeps ContentMinimum on a window
    // smaller than that and scrolls in it.
    QScrollArea* ContentScroll = nullptr;
    QSize ContentMinimum;

    std::unique_ptr<MapView> MapArea;
    // Fed once a second by ControlTimer from the figures the panels show; its
    // state is shown in ControlStatus, the right-hand corner of the menu bar.
    StationControl* Control = nullptr;
    QLabel* ControlStatus = nullptr;
    QTimer ControlTimer;
    // The home frequency as last confirmed: a frequency typed into a dialog
    // and cancelled stays in the records for the run, never reaches the radio.
    double ControlFrequencyMHz = 0;
    Ui::MainWindow* ui = nullptr;
    QTimer RedrawTimer;
};
