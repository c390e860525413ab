// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "model/model.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>

#include "app/control_hold.h"
#include "app/keyboard.h"
#include "app/plan_commands.h"
#include "app/settings_notice.h"
#include "app/styles.h"
#include "app/window_fit.h"
#include "app/window_roles.h"
#include "astro/sources.h"
#include "control/control_target.h"
#include "control/station_control.h"
#include "dialogs/stationcontroldialog.h"
#include "linkbudget/spatial_tooltip.h"
#include "map/map_view.h"
#include "model/ephemeris_settings.h"
#include "model/number_text.h"
#include "model/recent_dx.h"
#include "model/version_text.h"
#include "ui_mainwindow.h"

namespace {

// Builds the main window, wires its menus, buttons, timers and clock, and keeps the station panels
// and the station control in step with the shared Model. The constructor loads the settings into
// State and computes the sources before it starts the clock, whose Second signal drives SecondStep
// and whose Jumped signal drives TimeAdjusted. RecalculateSources fills the home and DX source
// tables and ends in UpdateDisplay, which writes the station texts. A separate timer runs
// ControlUpdate, which turns the same tables into a target for Control. The destructor stops the
// clock and the timers before it frees what their slots use.
const QSize DesignedSize(1640, 960);

void SetText(QAbstractButton* button, const char* text)
{
    button->setText(QString::fromLatin1(text));
}

// Station texts are shown as the dialogs and lists show them.
template <std::size_t Capacity>
void SetStationText(QAbstractButton* button, const char (&field)[Capacity])
{
    // The capacity comes from the array type, so the bound passed on always matches the field; a
    // plain char pointer would not compile here.
    button->setText(StationText(field, static_cast<int>(Capacity)));
}

// A station's call sign, grid and position on its row of the panels; false,
// the grid and position left as they are, when the station has no grid.
template <typename Station>
bool ShowStation(const Station& station, QAbstractButton* callsign, QAbstractButton* grid, QAbstractButton* latitude,
                 QAbstractButton* longitude)
{
    // An empty call sign leaves the button's old text standing, so a caller that has to show a
    // cleared one, such as SetDxStation, writes the button itself.
    if (station.Callsign[0] != '\0')
        SetStationText(callsign, station.Callsign);
    if (station.Grid[0] == '\0')
        return false;
    SetStationText(grid, station.Grid);
    char buffer[80];
    FormatNumber(buffer, sizeof buffer, "%0.2f", station.Latitude);
    SetText(latitude, buffer);
    FormatNumber(buffer, sizeof buffer, "%0.2f", station.Longitude);
    SetText(longitude, buffer);
    return true;
}

}  // namespace

MainWindow::MainWindow(Model& state, QWidget* parent)
    : QMainWindow(parent),
      State(state)
{
    InstallWindowRoles();
    ui = new Ui::MainWindow;
    ui->setupUi(this);

    setWindowTitle(WindowTitleText());
    setMinimumSize(DesignedSize);

    // On a screen smaller than the window the content scrolls: it keeps the
    // width of the map and its strips and the height down to the panels'
    // foot. A frame or a focus of its own would change the window's look
    // and keys, so the scroll area has neither; it passes the pointer's
    // moves on to the window, as the central widget does.
    ContentMinimum = QSize(DesignedSize.width(), ui->Rect1Frame->geometry().bottom() + 1);
    // QRect::bottom() is top + height - 1, hence the + 1 above: a frame at y 700 that is 200 high
    // has its bottom at 899 and gives 900. The scroll area resizes its content with the window,
    // but not below this minimum; there it scrolls instead.
    ui->centralWidget->setMinimumSize(ContentMinimum);
    ContentScroll = new QScrollArea;
    ContentScroll->setObjectName("ContentScroll");
    ContentScroll->setFrameShape(QFrame::NoFrame);
    ContentScroll->setFocusPolicy(Qt::NoFocus);
    ContentScroll->setWidgetResizable(true);
    // Without mouse tracking Qt reports moves only while a button is held. The viewport is a
    // widget of its own between the scroll area and the content, so it needs the setting too.
    ContentScroll->setMouseTracking(true);
    ContentScroll->viewport()->setMouseTracking(true);
    // takeCentralWidget() lets go of the widget without deleting it, and the scroll area takes it
    // over, so ui->centralWidget stays valid for the styling below. Were setCentralWidget() called
    // first, the window would dispose of the old central widget.
    ContentScroll->setWidget(takeCentralWidget());
    setCentralWidget(ContentScroll);
    FitToScreen(*this, DesignedSize);
    // Installed on the application and not on the window, so it also sees the events of dialogs
    // that are created without a parent.
    qApp->installEventFilter(new TopLevelFit(this));

    ShowSettingsNoticesOver(this);
    LoadHomeData(SettingsFile, State.HomeData);
    LoadOverlaySettings(SettingsFile, State.OverlaySettings);
    State.EphemerisSettings = LoadEphemerisSettings(EphemerisSettingsPath());
    State.RecentDx = LoadRecentDx(RecentDxPath());
    // A station counts as set when its grid is not empty; coordinates alone are not enough. Both
    // flags must stand before RecalculateSources() below, which skips a station whose flag is
    // false.
    State.HomeValid = State.HomeData.Grid[0] != '\0';
    State.DxValid = State.DxData.Grid[0] != '\0';

    // The map must exist before the menu icon is taken from its pictures below, and before the
    // clock starts, because SecondStep draws through it.
    MapArea = std::make_unique<MapView>(State,
                                        MapWidgets{ui->WorldMap, ui->LatitudeFrameL, ui->LatitudeFrameR,
                                                   ui->LongitudeFrame, ui->StarChart1, ui->StarChart2});
    LoadPixmaps();
    // Fitted to a small screen: the first resize lays the content out for it
    // even when the window keeps the size it has now.
    if (size() != DesignedSize)
        LastWindowSize = QSize();

    // Zero stands for the real time; ControlUpdate marks the target as simulated for any other
    // offset.
    State.TimeOffset = 0;

    // Start-up styles.
    ui->centralWidget->setStyleSheet(GradientLightGray);
    for (QWidget* w : {ui->Rect1Frame, ui->Rect2Frame, ui->Rect3Frame, ui->Rect4Frame})
        w->setStyleSheet(GradientLightGray);
    for (QWidget* w : {ui->LongitudeFrame, ui->LatitudeFrameL, ui->LatitudeFrameR})
        w->setStyleSheet(PlainBlack);
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->AzimuthLabel,     ui->ElevationLabel,  ui->HomeAzimuth,        ui->HomeRiseTime,
             ui->HomeSetTime,      ui->HomeElevation,   ui->CallsignLabel,      ui->GridLabel,
             ui->LatitudeLabel,    ui->LongitudeLabel,  ui->HomeDopplerLabel,   ui->MutualDopplerLabel,
             ui->HomeCallsign,     ui->HomeGrid,        ui->HomeLatitude,       ui->HomeLongitude,
             ui->HomeDoppler,      ui->MutualDoppler,   ui->SpatialOffsetLabel, ui->SkyTempLabel,
             ui->DegradationLabel, ui->PathLossLabel,   ui->DistanceLabel,      ui->HomeSpatialOffset,
             ui->HomeSkyTemp,      ui->HomeDegradation, ui->PathLoss,           ui->Distance})
        w->setStyleSheet(GradientGreen);
    // The DX readings start red and PanelStep recolours them by whether the source is seen from
    // the DX station. It does not touch the style of the rise, set, latitude and longitude buttons
    // in this list.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->DxAzimuth, ui->DxRiseTime, ui->DxSetTime, ui->DxElevation,
                                                      ui->DxLatitude, ui->DxLongitude, ui->DxDoppler,
                                                      ui->DxSpatialOffset, ui->DxSkyTemp, ui->DxDegradation})
        w->setStyleSheet(GradientRed);
    // A bare braced list needs entries of a single type; the casts give it one, as the spelled-out
    // initializer_list does for the lists above.
    for (QWidget* w : {static_cast<QWidget*>(ui->SourceButton), static_cast<QWidget*>(ui->DxCallsign),
                       static_cast<QWidget*>(ui->DxGrid), static_cast<QWidget*>(ui->SetFrequencyButton)})
        w->setStyleSheet(GradientBlue);

    ui->SetDateTimeButton->setIcon(QIcon(MapArea->Pictures().MenuIcon));
    const QSize buttonSize = ui->SetDateTimeButton->size();
    // Multiplying before dividing matters in integer arithmetic: a side of 36 pixels gives 288 /
    // 10 = 28, while 8 / 10 taken first would give 0.
    ui->SetDateTimeButton->setIconSize(QSize(buttonSize.width() * 8 / 10, buttonSize.height() * 8 / 10));

    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->SetDateTimeButton, ui->ViewModeButton, ui->DateTimeButton, ui->TimeAdjustPlayButton,
             ui->TimeAdjustMinMButton, ui->TimeAdjustHourMButton, ui->TimeAdjustDayMButton, ui->TimeAdjustWeekMButton,
             ui->TimeAdjustMinPButton, ui->TimeAdjustHourPButton, ui->TimeAdjustDayPButton, ui->TimeAdjustWeekPButton})
        w->setStyleSheet(GradientGray);

    connect(ui->actionHomeStation, &QAction::triggered, this, &MainWindow::HomeStation);
    connect(ui->actionSources, &QAction::triggered, this, &MainWindow::SourcesDisplay);
    connect(ui->actionDxStation, &QAction::triggered, this, &MainWindow::DxStation);
    connect(ui->actionOverlays, &QAction::triggered, this, &MainWindow::SetOverlays);
    connect(ui->actionAbout, &QAction::triggered, this, &MainWindow::About);
    connect(ui->actionMutualWindows, &QAction::triggered, this, &MainWindow::MutualWindows);
    connect(ui->actionHorizonProfiles, &QAction::triggered, this, [this] { OpenHorizonProfiles(*this); });
    connect(ui->actionNextMoonrise, &QAction::triggered, this, &MainWindow::NextMoonrise);
    connect(ui->actionNextMoonset, &QAction::triggered, this, &MainWindow::NextMoonset);
    connect(ui->actionNextMutualWindow, &QAction::triggered, this, &MainWindow::NextMutualWindow);
    // setChecked() does not emit triggered, so showing the loaded choice does not run
    // PreciseMoon(). The Track action below is connected to toggled, where this would not hold.
    ui->actionPreciseMoon->setChecked(State.EphemerisSettings.PreciseMoon);
    connect(ui->actionPreciseMoon, &QAction::triggered, this, &MainWindow::PreciseMoon);
    connect(ui->SourceButton, &QAbstractButton::clicked, this, &MainWindow::SourceButtonPressed);
    ConnectBandLists();
    connect(ui->DxGrid, &QAbstractButton::clicked, this, &MainWindow::SetDxStation);
    connect(ui->SetFrequencyButton, &QAbstractButton::clicked, this, &MainWindow::SetFrequency);
    connect(ui->actionMoonData, &QAction::triggered, this, &MainWindow::ShowMoonData);
    connect(ui->actionLinkBudget, &QAction::triggered, this, [this] { OpenLinkBudget(*this); });
    connect(ui->actionMonthAtAGlance, &QAction::triggered, this, [this] { OpenMonthAtAGlance(*this); });
    InstallSpatialOffsetTips(State, ui->HomeSpatialOffset, ui->DxSpatialOffset);
    connect(ui->menuPlan, &QMenu::aboutToShow, this, &MainWindow::FillRecentDxMenu);
    connect(ui->menuRecentDx, &QMenu::aboutToShow, this, &MainWindow::FillRecentDxMenu);
    // Connected to the menu and not to its entries, so one connection also serves the entries that
    // later refills create.
    connect(ui->menuRecentDx, &QMenu::triggered, this, &MainWindow::RecentDxTriggered);
    FillRecentDxMenu();
    connect(ui->SetDateTimeButton, &QAbstractButton::clicked, this, &MainWindow::SetDateTime);
    connect(ui->DateTimeButton, &QAbstractButton::clicked, this, &MainWindow::DateTimeButtonPressed);
    connect(ui->TimeAdjustPlayButton, &QAbstractButton::clicked, this, &MainWindow::TimeAdjustPlayButtonPressed);
    connect(ui->ViewModeButton, &QAbstractButton::clicked, this, &MainWindow::ViewModeButtonPressed);
    connect(ui->TimeAdjustMinMButton, &QAbstractButton::clicked, this, &MainWindow::TimeAdjustMinMButtonPressed);
    connect(ui->TimeAdjustHourMButton, &QAbstractButton::clicked, this, &MainWindow::TimeAdjustHourMButtonPressed);
    connect(ui->TimeAdjustDayMButton, &QAbstractButton::clicked, this, &MainWindow::TimeAdjustDayMButtonPressed);
    connect(ui->TimeAdjustWeekMButton, &QAbstractButton::clicked, this, &MainWindow::TimeAdjustWeekMButtonPressed);
    connect(ui->TimeAdjustMinPButton, &QAbstractButton::clicked, this, &MainWindow::TimeAdjustMinPButtonPressed);
    connect(ui->TimeAdjustHourPButton, &QAbstractButton::clicked, this, &MainWindow::TimeAdjustHourPButtonPressed);
    connect(ui->TimeAdjustDayPButton, &QAbstractButton::clicked, this, &MainWindow::TimeAdjustDayPButtonPressed);
    connect(ui->TimeAdjustWeekPButton, &QAbstractButton::clicked, this, &MainWindow::TimeAdjustWeekPButtonPressed);

    InstallShortcuts(*this, ui);

    // Fills the tables of the stations that are set before the clock runs, so that the first
    // ControlUpdate() below already has computed entries to read.
    RecalculateSources();

    // A zero interval fires once the waiting events are handled, so ten RequestRedraw() calls in
    // one slot end in a single ServiceRedraw(). That method stops the timer itself, so a clock
    // tick that draws first also settles the pending request.
    RedrawTimer.setSingleShot(true);
    RedrawTimer.setInterval(0);
    connect(&RedrawTimer, &QTimer::timeout, this, &MainWindow::ServiceRedraw);
    // Both flags start set, so the first tick builds the overlays and draws the view without
    // waiting for an overlay period to run out.
    OverlaysDirty = true;
    RedrawPending = true;
    connect(&State.TimeClock, &Clock::Second, this, &MainWindow::SecondStep);
    connect(&State.TimeClock, &Clock::Jumped, this, &MainWindow::TimeAdjusted);
    // Started only after its signals are connected, so the first tick cannot be missed.
    State.TimeClock.Start();

    // The station control runs beside the main loop, not inside its tick, so
    // no socket work can ever hold the tick up.
    Control = new StationControl(this);
    ControlStatus = new QLabel(ui->menuBar);
    ControlStatus->setObjectName("ControlStatus");
    // The menu bar sizes its corner once; a fixed width keeps a longer status
    // from being cut off; the menus take about 300 pixels of the 1640, and a
    // wider corner would widen the window.
    // On a window fitted to a small screen the corner takes only what the
    // menus leave, or it would push them into the menu bar's overflow; 50
    // pixels more for the spacing the bar adds once it is shown.
    const int menusPx = ui->menuBar->sizeHint().width() + 50;
    // With menus 250 pixels wide menusPx is 300: a window of 1640 leaves 1340, cut to 1100, and
    // one of 1280 leaves 980. A window narrower than the menus would give a negative width, which
    // is raised to 0.
    ControlStatus->setMinimumWidth(std::min(1100, std::max(0, width() - menusPx)));
    ControlStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui->menuBar->setCornerWidget(ControlStatus, Qt::TopRightCorner);
    // Connected before Configure() below, so that a status announced there already reaches the
    // label.
    connect(Control, &StationControl::StatusChanged, this, &MainWindow::ControlStatusChanged);
    connect(ui->actionStationControl, &QAction::triggered, this, &MainWindow::StationControlSettings);
    const ControlSettings control = LoadControlSettings(SettingsFilePath());
    // Set before the connection is made, because setChecked() emits toggled when the mark changes.
    // TrackToggled() would then run before Control has the loaded settings, and could save the
    // ones Control started with over those in the file.
    ui->actionTrack->setChecked(control.Tracking);
    connect(ui->actionTrack, &QAction::toggled, this, &MainWindow::TrackToggled);
    connect(ui->actionParkNow, &QAction::triggered, this, &MainWindow::ParkNow);
    connect(ui->actionStopRotator, &QAction::triggered, this, &MainWindow::StopRotator);
    connect(ui->actionResetOffset, &QAction::triggered, this, &MainWindow::ResetOffset);
    // ControlUpdate() below reads this value, so it is set first; the frequency loaded from the
    // settings counts as confirmed.
    ControlFrequencyMHz = State.HomeData.Frequency;
    Control->Configure(control);
    // Called once by hand, since the timer's first timeout comes a full interval later.
    ControlUpdate();
    connect(&ControlTimer, &QTimer::timeout, this, &MainWindow::ControlUpdate);
    ControlTimer.start(StationControl::CommandIntervalMs);
}

bool MainWindow::StationControlSettings()
{
    // The dialog is given a copy to edit, so a cancelled one needs no undoing: the file and
    // Control change only after it is accepted.
    ControlSettings settings = Control->Settings();
    StationControlDialog* dialog = new StationControlDialog(&settings, nullptr);
    QRect placed = dialog->frameGeometry();
    placed.moveCenter(frameGeometry().center());
    dialog->move(placed.topLeft());
    if (dialog->exec() == QDialog::Accepted) {
        SaveControlSettings(SettingsFilePath(), settings);
        Control->Configure(settings);
        // Comes after Configure() because a changed mark calls TrackToggled() at once. That finds
        // the tracking setting already equal and returns; the other way round it would save and
        // configure Control's old settings with just the new tracking value.
        ui->actionTrack->setChecked(settings.Tracking);
    }
    delete dialog;
    return true;
}

// Returned by value although ControlHold cannot be copied: the object is built directly in the
// caller's variable. Its destructor, and with it Resettle(), therefore runs once, when that
// variable goes out of scope.
ControlHold MainWindow::HoldControl()
{
    return ControlHold(Control);
}

// Makes the frequency in the records the confirmed one. The two differ after a cancelled frequency
// dialog: with 144.1 confirmed and 432.1 typed, ControlUpdate() goes on passing 144.1 as the
// confirmed value and 432.1 as the one in the records.
void MainWindow::ConfirmFrequency()
{
    ControlFrequencyMHz = State.HomeData.Frequency;
}

bool MainWindow::ParkNow()
{
    // Tracking stops first, so the park is not followed by a command for the source.
    ui->actionTrack->setChecked(false);
    // Unticking the action has already run TrackToggled(), which saved tracking as off and
    // configured Control. Tracking therefore stays off after the park until it is switched on
    // again.
    Control->ParkNow();
    return true;
}

bool MainWindow::StopRotator()
{
    // Unticked before the stop, as in ParkNow(): with tracking left on, the next ControlUpdate()
    // would give Control a target to follow again.
    ui->actionTrack->setChecked(false);
    Control->StopRotator();
    return true;
}

bool MainWindow::ResetOffset()
{
    Control->ResetOffset();
    return true;
}

void MainWindow::TrackToggled(bool on)
{
    ControlSettings settings = Control->Settings();
    // Control already agrees when the change came from StationControlSettings(), which has saved
    // and configured the settings itself.
    if (settings.Tracking == on)
        return;
    settings.Tracking = on;
    SaveControlSettings(SettingsFilePath(), settings);
    Control->Configure(settings);
}

// The entries of the tracked source are the ones the panels show; a simulated
// time (an offset, or play) sends nothing, nor do a dialog's unconfirmed edits.
void MainWindow::ControlUpdate()
{
    const SourceId src = State.TrackedSource();
    ControlTarget target = TargetFromSources(
        State.HomeSources[src], State.DxSources[src], State.HomeValid, State.DxValid, ControlFrequencyMHz,
        State.TimeOffset != 0 || State.TimeClock.Playing(), State.HomeData.Frequency);
    // A modal dialog runs its own event loop, so the control timer goes on calling this method
    // while a dialog edits the records in place. Held marks such a target as built from
    // unconfirmed values.
    target.Held = State.StationsUnconfirmed();
    target.Source = src;
    target.Latitude = State.HomeData.Latitude;
    target.Longitude = State.HomeData.Longitude;
    target.UtcSeconds = static_cast<long long>(State.SimulatedTime());
    Control->Update(target);
}

void MainWindow::ControlStatusChanged()
{
    ControlStatus->setText(Control->StatusText());
    // The tooltip repeats the status, so a text wider than the corner can still be read whole.
    ControlStatus->setToolTip(ControlStatus->text());
}

bool MainWindow::Playing() const
{
    return State.TimeClock.Playing();
}

Clock& MainWindow::TimeClock()
{
    return State.TimeClock;
}

MainWindow::~MainWindow()
{
    // The model outlives the window, and so does its clock: it is stopped here so that no tick
    // reaches SecondStep() once the map and ui are gone.
    State.TimeClock.Stop();
    RedrawTimer.stop();
    ControlTimer.stop();
    // Cut off before the delete, so that a status change during Control's own shutdown does not
    // call back into a window being taken apart.
    Control->disconnect(this);
    delete Control;
    Control = nullptr;
    // The map goes while the widgets it was given still exist. Deleting ui frees only the
    // structure of pointers; the widgets themselves are the window's children and go with the base
    // class.
    MapArea.reset();
    delete ui;
}

void MainWindow::UpdateDisplay()
{
    char buffer[80];

    // ASCII letters only: the name table is ASCII and toupper would follow the locale.
    const char* name = SourceShortNames[State.TrackedSource()];
    size_t n = 0;
    // Stops at 79 characters, which leaves the last byte for the terminator. A lower-case letter
    // moves by the distance between the two alphabets: 'm' is 109 - 97 + 65 = 77, 'M'; other
    // characters are copied as they are.
    for (; name[n] && n < sizeof buffer - 1; ++n)
        buffer[n] = (name[n] >= 'a' && name[n] <= 'z') ? static_cast<char>(name[n] - 'a' + 'A') : name[n];
    buffer[n] = '\0';
    SetText(ui->SourceButton, buffer);

    // This only ever raises HomeValid. An emptied home grid is turned into false by HomeStation()
    // when its dialog is accepted.
    if (ShowStation(State.HomeData, ui->HomeCallsign, ui->HomeGrid, ui->HomeLatitude, ui->HomeLongitude))
        State.HomeValid = true;

    // Unlike HomeValid, this follows the grid both ways, so clearing the DX grid clears the flag.
    // It has to be settled before RefreshRiseSet() below, which reads it to decide whether to
    // write the DX times.
    State.DxValid = ShowStation(State.DxData, ui->DxCallsign, ui->DxGrid, ui->DxLatitude, ui->DxLongitude);

    FormatNumber(buffer, sizeof buffer, "%7.2f Mhz", State.HomeData.Frequency);
    SetText(ui->SetFrequencyButton, buffer);

    RefreshRiseSet();
}

void MainWindow::RecalculateSources()
{
    const struct tm utc = State.SimulatedUtc();
    struct Observer {
        bool valid;
        double latitude, longitude;
        // A reference, so the results land in the model's own tables and not in a copy.
        SourceTable& table;
    };
    // DX first, then home.
    const Observer observers[2] = {
        {State.DxValid, State.DxData.Latitude, State.DxData.Longitude, State.DxSources},
        {State.HomeValid, State.HomeData.Latitude, State.HomeData.Longitude, State.HomeSources}};
    // Filled by position, so the entries must keep the order of SourceId. A planet whose overlay
    // is off is skipped here and keeps its last figures, but PanelStep still computes it every
    // second while it is the tracked source.
    const BySource<bool> planetOn = {{false, false, State.OverlaySettings.Mercury, State.OverlaySettings.Venus,
                                      State.OverlaySettings.Mars, State.OverlaySettings.Jupiter,
                                      State.OverlaySettings.Saturn, State.OverlaySettings.Uranus,
                                      State.OverlaySettings.Neptune, State.OverlaySettings.Pluto}};
    // The planets in the order the settings list them (Saturn before Jupiter,
    // Neptune before Uranus); the order changes nothing but is kept.
    const SourceId planetOrder[] = {SourceId::Mercury, SourceId::Mars,    SourceId::Venus,  SourceId::Saturn,
                                    SourceId::Jupiter, SourceId::Neptune, SourceId::Uranus, SourceId::Pluto};
    for (const Observer& o : observers) {
        // The table of a station that is not set keeps its old entries, so its readers must go by
        // the valid flag.
        if (!o.valid)
            continue;
        // The home record's frequency serves both stations, as it does in PanelStep.
        const double f = State.HomeData.Frequency;
        ComputeSource(SourceId::Moon, 15, &utc, o.latitude, o.longitude, f, &o.table[SourceId::Moon],
                      &State.Ephemerides());
        ComputeSource(SourceId::Sun, CalcPosition, &utc, o.latitude, o.longitude, f, &o.table[SourceId::Sun],
                      &State.Ephemerides());
        for (SourceId p : planetOrder)
            if (planetOn[p])
                ComputeSource(p, CalcPosition, &utc, o.latitude, o.longitude, f, &o.table[p], &State.Ephemerides());
        for (SourceId id : SourceIds(SourceId::SagittariusA, SourceId::Pictor))
            ComputeSource(id, CalcPosition, &utc, o.latitude, o.longitude, f, &o.table[id], &State.Ephemerides());
    }
    // The tables now hold another moment: the rise and set panels follow.
    if (State.ShownRiseSet.Panels != RiseSetBasis::Written::Never)
        State.ShownRiseSet.Panels = RiseSetBasis::Written::MomentMoved;
    // The flags tell RefreshRiseSet(), reached through UpdateDisplay(), that the loop has just
    // computed the Moon for that station. They copy the valid flags because a skipped station was
    // not computed: if UpdateDisplay() finds a new DX grid and raises DxValid, DxMoonFresh is
    // still false and the times are searched. They are dropped right after, or a later refresh
    // would show the times of an earlier moment.
    State.HomeMoonFresh = State.HomeValid;
    State.DxMoonFresh = State.DxValid;
    UpdateDisplay();
    State.HomeMoonFresh = State.DxMoonFresh = false;
}

bool MainWindow::MutualWindows()
{
    return OpenMutualWindows(*this);
}
bool MainWindow::NextMoonrise()
{
    return JumpToNextEvent(*this, NextEvent::Moonrise);
}
bool MainWindow::NextMoonset()
{
    return JumpToNextEvent(*this, NextEvent::Moonset);
}
bool MainWindow::NextMutualWindow()
{
    return JumpToNextEvent(*this, NextEvent::MutualWindow);
}
bool MainWindow::PreciseMoon()
{
    // Qt changes the check mark before it emits triggered, so isChecked() already gives the new
    // choice.
    return SetPreciseMoon(*this, ui->actionPreciseMoon->isChecked());
}
