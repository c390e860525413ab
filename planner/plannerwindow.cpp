// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/plannerwindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QtConcurrent>
#include <algorithm>
#include <utility>

#include "astro/locator.h"
#include "model/band_lists.h"
#include "model/model.h"
#include "planner/degradation_curve.h"
#include "planner/horizon_dialog.h"
#include "planner/horizon_settings.h"
#include "planner/plan_table_model.h"
#include "planner/planner_moon.h"
#include "planner/schedule_dialog.h"
#include "platform/heap.h"
#include "platform/time64.h"
#include "stations/station_list.h"
#include "ui_plannerwindow.h"

namespace {

// Takes a plan from the form's fields to a table of windows, two charts, a schedule and exported
// files. PlanPressed checks the input, copies it into Stations, Home and Conditions and starts the
// home track in the pool; HomeTracked then spreads the window search over the stations, and
// StationsPlanned merges the results into rows. Those two run on the GUI thread, called by the
// future watchers, and Running and CancelAsked tell them whether to go on. RowStation lies
// parallel to the model's rows in the order given, which is how table, charts and schedule find a
// row's station. The charts and the schedule work from the stored copies, so editing a condition
// does not alter the plan shown.
constexpr int TickMs = 1000;
constexpr std::int64_t DayS = 86400;
// The stations a plan takes from a list (a list dialog shows 500).
constexpr int ListCapacity = 10000;

const char* const CsvFilter = "CSV (*.csv)";
const char* const ICalendarFilter = "iCalendar (*.ics)";

QString FieldText(const char* field, int capacity)
{
    return StationText(field, capacity).trimmed();
}

}  // namespace

PlannerWindow::PlannerWindow(::Model& state, QWidget* main, JumpToTime jump)
    : QWidget(main, Qt::Window),
      ui(new Ui::PlannerWindow),
      Jump(std::move(jump)),
      State(state)
{
    ui->setupUi(this);
    // As many workers as cores, in a pool of the planner's own: Qt draws
    // (the progress bar, scaled pictures) with the global pool's threads
    // and waits for them, so a plan there would stop the GUI thread.
    Pool.setMaxThreadCount(QThread::idealThreadCount());
    for (const BandList& l : BandLists)
        ui->ListCombo->addItem(QString::fromLatin1(l.Title), QString::fromLatin1(l.FileName));
    // The list of the band the home station works on; the favourites off every band.
    const BandList* band = BandOfFrequency(State.HomeData.Frequency);
    ui->ListCombo->setCurrentIndex(
        ui->ListCombo->findData(QString::fromLatin1(band ? band->FileName : FavoritesList.FileName)));

    // The saved values go into the widgets before any signal is connected below; the other way
    // round, filling the form would call ConditionsEdited with half of it set and save that.
    Settings = LoadPlannerSettings(PlannerSettingsPath());
    const PlannerSettings& s = Settings;
    ui->DaysSpin->setValue(s.Days);
    ui->HomeMinElevationSpin->setValue(s.HomeMinElevation);
    ui->DxMinElevationSpin->setValue(s.DxMinElevation);
    ui->SunLimitCheck->setChecked(s.SunLimit);
    ui->MinSunSeparationSpin->setEnabled(s.SunLimit);
    // With the limit off the spin box keeps the form's own starting value instead of showing the
    // struct's 0.
    if (s.SunLimit)
        ui->MinSunSeparationSpin->setValue(s.MinSunSeparation);
    ui->AlarmSpin->setValue(s.AlarmMinutes);
    ui->DegradationLimitCheck->setChecked(s.DegradationLimit);
    ui->MaxDegradationSpin->setEnabled(s.DegradationLimit);
    ui->MaxDegradationSpin->setValue(s.MaxDegradation);

    QTableWidget* schedule = ui->ScheduleTable;
    schedule->setColumnCount(4);
    schedule->setHorizontalHeaderLabels({"Station", "Start (UTC)", "End (UTC)", "Margin"});
    schedule->horizontalHeaderItem(3)->setToolTip(
        "Degrees by which the Moon clears the lower station's floor (minimum elevation or horizon profile), "
        "the least of the sked's start, middle and end");
    schedule->verticalHeader()->setVisible(false);
    schedule->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    schedule->horizontalHeader()->setStretchLastSection(true);

    Model = new PlanTableModel(this);
    QTableView* table = ui->WindowTable;
    ShowPlanTable(table, Model);
    // There is no list plan yet; FillTable decides about this column again for each plan.
    table->setColumnHidden(PlanTableModel::StationColumn, true);

    connect(ui->PlanButton, &QAbstractButton::clicked, this, &PlannerWindow::PlanPressed);
    connect(ui->CancelButton, &QAbstractButton::clicked, this, &PlannerWindow::CancelPressed);
    connect(ui->ExportButton, &QAbstractButton::clicked, this, &PlannerWindow::ExportPressed);
    connect(table, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { RowDoubleClicked(index.row(), index.column()); });
    // A view gets its selection model when a model is set on it, so this connection has to come
    // after ShowPlanTable.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &PlannerWindow::SelectionChanged);
    connect(ui->AlarmSpin, &QSpinBox::valueChanged, this, &PlannerWindow::AlarmEdited);
    connect(ui->Chart, &ElevationChart::Hovered, this, &PlannerWindow::ShowHover);
    connect(ui->Sky, &SkyChart::Hovered, this, &PlannerWindow::ShowHover);
    connect(ui->ScheduleButton, &QPushButton::clicked, this, &PlannerWindow::SchedulePressed);
    connect(ui->HorizonButton, &QPushButton::clicked, this, &PlannerWindow::HorizonPressed);
    connect(ui->ScheduleExportButton, &QPushButton::clicked, this, [this] { ExportWithDialog(ScheduleRows()); });
    // FillSchedule puts sked i into row i, so the row number indexes Skeds directly.
    connect(ui->ScheduleTable, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 0 && static_cast<size_t>(row) < Skeds.size() && Jump)
            Jump(Skeds[static_cast<size_t>(row)].Start);
        ui->Chart->SetNow(State.SimulatedTime());
    });
    connect(ui->ScheduleTable, &QTableWidget::itemSelectionChanged, this, [this] {
        const int row = ui->ScheduleTable->currentRow();
        if (row >= 0 && static_cast<size_t>(row) < Skeds.size())
            ShowStationOnChart(static_cast<size_t>(Skeds[static_cast<size_t>(row)].Station));
    });
    connect(ui->DegradationLimitCheck, &QCheckBox::toggled, this, [this](bool on) {
        ui->MaxDegradationSpin->setEnabled(on);
        ConditionsEdited();
    });
    connect(ui->MaxDegradationSpin, &QDoubleSpinBox::valueChanged, this, [this] { ConditionsEdited(); });
    connect(ui->DaysSpin, &QSpinBox::valueChanged, this, &PlannerWindow::ConditionsEdited);
    connect(ui->HomeMinElevationSpin, &QDoubleSpinBox::valueChanged, this, &PlannerWindow::ConditionsEdited);
    connect(ui->DxMinElevationSpin, &QDoubleSpinBox::valueChanged, this, &PlannerWindow::ConditionsEdited);
    connect(ui->MinSunSeparationSpin, &QDoubleSpinBox::valueChanged, this, &PlannerWindow::ConditionsEdited);
    connect(ui->SunLimitCheck, &QAbstractButton::toggled, this, &PlannerWindow::SunLimitToggled);
    connect(&HomeWatcher, &QFutureWatcher<HomeTrack>::finished, this, &PlannerWindow::HomeTracked);
    connect(&StationWatcher, &QFutureWatcher<void>::finished, this, &PlannerWindow::StationsPlanned);
    // The bar follows the station search alone. While the home track is computed it keeps the
    // range 0 to 0 that PlanPressed sets, which Qt shows as a busy bar.
    connect(&StationWatcher, &QFutureWatcher<void>::progressRangeChanged, ui->Progress, &QProgressBar::setRange);
    connect(&StationWatcher, &QFutureWatcher<void>::progressValueChanged, ui->Progress, &QProgressBar::setValue);
    connect(&TickTimer, &QTimer::timeout, this, &PlannerWindow::Tick);
    TickTimer.start(TickMs);
    // The timer first fires after a second, so the label gets its first text here.
    ShowCurrentDx();
}

PlannerWindow::~PlannerWindow()
{
    // The workers hold only copies, but nothing may finish into a dead window.
    HomeWatcher.disconnect(this);
    StationWatcher.disconnect(this);
    // The home track is just waited for, as a function started with QtConcurrent::run cannot be
    // interrupted. The station search can be cancelled, which skips the stations not yet begun.
    HomeWatcher.future().waitForFinished();
    StationWatcher.future().cancel();
    // The jobs point into Stations and write into Jobs, so the last one must have ended before
    // these members are destroyed.
    StationWatcher.future().waitForFinished();
    delete ui;
}

// Reuses a planner that is already a direct child of main, so state and jump count only when the
// window is created. The window belongs to main, and closing it without deleting it keeps its plan
// for the next call.
PlannerWindow* PlannerWindow::Open(::Model& state, QWidget* main, const JumpToTime& jump)
{
    PlannerWindow* w = main->findChild<PlannerWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!w)
        w = new PlannerWindow(state, main, jump);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void PlannerWindow::ShowCurrentDx()
{
    // A valid DX station without a grid counts as none; CollectStations makes the same test.
    if (State.DxValid && State.DxData.Grid[0] != '\0') {
        const QString call = FieldText(State.DxData.Callsign, CallsignBytes);
        const QString grid = FieldText(State.DxData.Grid, GridBytes);
        ui->CurrentDxLabel->setText(call.isEmpty() ? grid : call + ' ' + grid);
    } else {
        ui->CurrentDxLabel->setText("none set");
    }
}

// The DX station and the simulated time are polled, so changes made elsewhere in the program show
// up here within about a second.
void PlannerWindow::Tick()
{
    ShowCurrentDx();
    ui->Chart->SetNow(State.SimulatedTime());
    ui->Sky->SetNow(State.SimulatedTime());
}

void PlannerWindow::SunLimitToggled(bool on)
{
    ui->MinSunSeparationSpin->setEnabled(on);
    ConditionsEdited();
}

// Copies all the condition fields, whichever of them changed, and saves at once. Conditions, which
// belongs to the plan shown, is left alone; the edit takes effect with the next plan.
void PlannerWindow::ConditionsEdited()
{
    Settings.Days = ui->DaysSpin->value();
    Settings.HomeMinElevation = ui->HomeMinElevationSpin->value();
    Settings.DxMinElevation = ui->DxMinElevationSpin->value();
    Settings.SunLimit = ui->SunLimitCheck->isChecked();
    Settings.MinSunSeparation = ui->MinSunSeparationSpin->value();
    Settings.DegradationLimit = ui->DegradationLimitCheck->isChecked();
    Settings.MaxDegradation = ui->MaxDegradationSpin->value();
    SaveSettings();
}

void PlannerWindow::AlarmEdited(int minutes)
{
    Settings.AlarmMinutes = minutes;
    SaveSettings();
}

void PlannerWindow::SaveSettings()
{
    SavePlannerSettings(PlannerSettingsPath(), Settings);
}

const QVector<PlanRow>& PlannerWindow::Rows() const
{
    return Model->Rows();
}

// Takes an index into Rows(), not a shown row: sorting the table does not reorder RowStation.
// Gives -1 when the index is out of range.
int PlannerWindow::StationOfRow(int givenIndex) const
{
    return givenIndex >= 0 && static_cast<size_t>(givenIndex) < RowStation.size()
        ? RowStation[static_cast<size_t>(givenIndex)]
        : -1;
}

// Fills *stations from the source chosen by the radio buttons. On false, *problem is the reason
// and there is nothing to plan; on true it may still hold a note about stations left out, which
// PlanPressed shows as its status. Own echoes do not come through here.
bool PlannerWindow::CollectStations(std::vector<PlanStation>* stations, QString* problem) const
{
    stations->clear();
    if (ui->CurrentDxRadio->isChecked()) {
        if (!State.DxValid || State.DxData.Grid[0] == '\0') {
            *problem = "No DX station is set: choose one in the main window, type a grid or pick a list.";
            return false;
        }
        stations->push_back({FieldText(State.DxData.Callsign, CallsignBytes).toStdString(),
                             FieldText(State.DxData.Grid, GridBytes).toStdString(), State.DxData.Latitude,
                             State.DxData.Longitude});
        return true;
    }
    if (ui->GridRadio->isChecked()) {
        const QByteArray grid = ui->GridEdit->text().trimmed().toLatin1();
        PlanStation s{"", grid.toStdString(), 0, 0};
        // GridToLatLong returns 0 for a usable locator and fills in the coordinates. A text of
        // GridBytes characters or more is turned down before it is parsed.
        if (grid.isEmpty() || grid.size() >= GridBytes
            || GridToLatLong(grid.constData(), &s.Latitude, &s.Longitude) != 0) {
            *problem = QString("\"%1\" is not a grid locator (two letters, two digits, optionally two letters).")
                           .arg(ui->GridEdit->text());
            return false;
        }
        stations->push_back(s);
        return true;
    }
    const QString file = ui->ListCombo->currentData().toString();
    const QByteArray path = QFile::encodeName(AppDataDir() + file);
    std::vector<StationRecord> records(static_cast<size_t>(ListCapacity));
    stationlist::ListTally tally;
    if (stationlist::ReadStations(path.constData(), records.data(), ListCapacity, &tally) < 0) {
        *problem = QString("The list %1 is missing from %2.").arg(file, AppDataDir());
        return false;
    }
    int badGrids = 0;
    // tally.Kept bounds the loop because the buffer is sized for ListCapacity records, however few
    // the list holds. A record with a bad grid is counted and skipped, so one such entry does not
    // stop the plan.
    for (int i = 0; i < tally.Kept; ++i) {
        const StationRecord& r = records[static_cast<size_t>(i)];
        PlanStation s{FieldText(r.Callsign, CallsignBytes).toStdString(), FieldText(r.Grid, GridBytes).toStdString(), 0,
                      0};
        if (GridToLatLong(r.Grid, &s.Latitude, &s.Longitude) == 0)
            stations->push_back(s);
        else
            ++badGrids;
    }
    if (stations->empty()) {
        *problem = QString("The list %1 holds no station with a usable grid.").arg(file);
        return false;
    }
    QStringList notes;
    const std::string leftOut = stationlist::LeftOutText(tally, ListCapacity, "planned", "the planner takes");
    if (!leftOut.empty())
        notes << QString::fromStdString(leftOut);
    // StationsPlanned looks for the words "left out" in the status text to carry this note into
    // the final message, so a change of wording here must be made there too.
    if (badGrids > 0)
        notes << QString("%1 station(s) of %2 with a bad grid left out.").arg(badGrids).arg(file);
    *problem = notes.join(' ');
    return true;
}

void PlannerWindow::PlanPressed()
{
    // All checks come before the first change to the plan's members, so refused input leaves the
    // last plan, its table and its schedule in place. Refusals also leave through Finish and
    // therefore emit PlanFinished.
    if (Running)
        return;
    QString problem;
    std::vector<PlanStation> stations;
    const bool ownEchoes = ui->OwnEchoRadio->isChecked();
    if (!ownEchoes && !CollectStations(&stations, &problem)) {
        Finish(problem);
        return;
    }
    const int days = ui->DaysSpin->value();
    const double homeMin = ui->HomeMinElevationSpin->value(), dxMin = ui->DxMinElevationSpin->value();
    if (days < PlannerMinDays || days > PlannerMaxDays || homeMin < PlannerMinElevationDeg
        || homeMin > PlannerMaxElevationDeg || dxMin < PlannerMinElevationDeg || dxMin > PlannerMaxElevationDeg) {
        Finish("Days must lie within 1-60 and the elevations within -2 to 60 degrees.");
        return;
    }

    // The mode is stored with the plan because the radio buttons can change while the workers run
    // or afterwards, and table, chart and schedule must go by what was planned.
    ListMode = ui->ListRadio->isChecked();
    OwnEchoMode = ownEchoes;
    // Read from the file anew for each plan, so an edited horizon counts from the next plan on.
    const HorizonProfiles profiles = LoadHorizonProfiles(PlannerSettingsPath());
    Home = {FieldText(State.HomeData.Callsign, CallsignBytes).toStdString(),
            FieldText(State.HomeData.Grid, GridBytes).toStdString(), State.HomeData.Latitude, State.HomeData.Longitude,
            profiles.Home};
    HomeMasked = Home.Mask.IsSet();
    MaskedDxCount = 0;
    // Own echoes: the home station is its own DX, under its own conditions.
    if (ownEchoes)
        stations = {Home};
    else
        for (PlanStation& s : stations) {
            // Profiles are looked up by call sign and grid. In an own echo plan MaskedDxCount
            // stays 0 and the profile is reported through HomeMasked alone, so the note does not
            // name the station twice.
            s.Mask = StationProfile(profiles, s.Callsign, s.Grid);
            MaskedDxCount += s.Mask.IsSet() ? 1 : 0;
        }
    Stations = std::move(stations);
    Conditions.Start = State.SimulatedTime();
    // In UTC seconds: 7 days add 7 * 86400 = 604800. StationsPlanned divides by DayS again to
    // report the days.
    Conditions.End = Conditions.Start + days * DayS;
    Conditions.HomeMinElevation = homeMin;
    Conditions.DxMinElevation = ownEchoes ? homeMin : dxMin;
    Conditions.DegradationLimit = ui->DegradationLimitCheck->isChecked();
    Conditions.MaxDegradationDb = ui->MaxDegradationSpin->value();
    // Skeds refer to stations by index into the list just replaced, so they go before anything can
    // look them up in the new one. FillSchedule then empties the schedule table and the chart's
    // skeds.
    Skeds.clear();
    FillSchedule();
    Conditions.SunLimit = ui->SunLimitCheck->isChecked();
    Conditions.MinSunSeparation = ui->MinSunSeparationSpin->value();
    Conditions.FrequencyMHz = State.HomeData.Frequency;

    // The last plan's rows go now, not when the new ones come: a re-plan
    // never holds two plans.
    FillTable({});
    // FillTable turns to the empty page when it gets no rows. While a plan runs the table page is
    // shown instead, so "no windows" is not claimed before the search is done.
    ui->ResultStack->setCurrentWidget(ui->TablePage);
    Jobs.reset();
    Track.reset();
    GiveBackFreeMemory();

    Running = true;
    CancelAsked = false;
    ui->PlanButton->setEnabled(false);
    ui->CancelButton->setEnabled(true);
    ui->ExportButton->setEnabled(false);
    ui->Progress->setRange(0, 0);
    ui->StatusLabel->setText(problem.isEmpty() ? QString("Planning %1 station(s)…").arg(Stations.size()) : problem);

    // The lunar theory is chosen here, on the GUI thread, before the workers run.
    PreparePlannerMoon(State.Ephemerides(), Conditions.Start, Conditions.End);
    // The degradation goes through libnova, whose shared state belongs to the
    // GUI thread; the workers get the samples.
    SampledCurve degradation = HomeDegradationCurve(Home.Latitude, Home.Longitude, Conditions.FrequencyMHz,
                                                    Conditions.Start, Conditions.End, &State.Ephemerides());
    // Local copies for the lambda: naming the members in it would capture this, and the worker
    // would read fields that belong to the GUI thread.
    const PlanStation home = Home;
    const PlanConditions conditions = Conditions;
    HomeWatcher.setFuture(QtConcurrent::run(
        &Pool, [home, conditions, degradation]() { return TrackHome(home, conditions, degradation); }));
}

void PlannerWindow::HomeTracked()
{
    if (!Running)
        return;
    // A cancel during the home track takes effect here, once the track is done; the station search
    // is then not started.
    if (CancelAsked) {
        Finish("Cancelled.");
        return;
    }
    Track = std::make_shared<const HomeTrack>(HomeWatcher.result());
    // The lambda captures this shared pointer and not the window, so the track lives as long as
    // the search uses it, even if Track is reset.
    std::shared_ptr<const HomeTrack> track = Track;
    Jobs = std::make_shared<std::vector<StationJob>>();
    Jobs->reserve(Stations.size());
    // Each job keeps a pointer to its element of Stations, which must therefore not be resized or
    // replaced during the search. The Running test in PlanPressed sees to that.
    for (const PlanStation& dx : Stations)
        Jobs->push_back({&dx, {}});
    // A job writes only to its own Windows and the track is const, so the workers share no data
    // they change. Jobs keeps the order of Stations, so a job's index is its station's index.
    StationWatcher.setFuture(QtConcurrent::map(
        &Pool, *Jobs, [track](StationJob& job) { job.Windows = FindMutualWindows(*track, *job.Station); }));
}

void PlannerWindow::StationsPlanned()
{
    if (!Running)
        return;
    if (CancelAsked || StationWatcher.isCanceled()) {
        Jobs.reset();
        Finish("Cancelled.");
        return;
    }
    // Pairs of index and pointer are sorted in place of the windows themselves. The pointers lead
    // into Jobs and hold until it is reset below.
    struct Found {
        int Station;
        const MutualWindow* Window;
    };
    std::vector<Found> found;
    for (size_t i = 0; i < Jobs->size(); ++i)
        for (const MutualWindow& w : (*Jobs)[i].Windows)
            found.push_back({static_cast<int>(i), &w});
    // found was filled station by station, so with a stable sort windows that start in the same
    // second stay in station order.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.Window->Span.Start < b.Window->Span.Start; });
    // One text per station, shared by its rows.
    std::vector<QString> calls(Stations.size()), grids(Stations.size());
    for (size_t i = 0; i < Stations.size(); ++i) {
        calls[i] = QString::fromStdString(Stations[i].Callsign);
        grids[i] = QString::fromStdString(Stations[i].Grid);
    }
    QVector<PlanRow> rows;
    rows.reserve(static_cast<int>(found.size()));
    // RowStation grows in step with rows: entry r is the station of Rows()[r]. It is complete
    // before FillTable shows the rows, because selecting one looks its station up here.
    RowStation.clear();
    RowStation.reserve(found.size());
    for (const Found& f : found) {
        const size_t s = static_cast<size_t>(f.Station);
        rows.push_back({calls[s], grids[s], *f.Window});
        RowStation.push_back(f.Station);
    }
    // Swapping with an empty vector frees the storage, which clear() would keep. The pointers go
    // before Jobs, which owns the windows they lead to.
    std::vector<Found>().swap(found);
    Jobs.reset();
    FillTable(std::move(rows));
    GiveBackFreeMemory();
    // The label still holds what PlanPressed wrote there. A note about stations left out is put in
    // front of the result; the plain "Planning" text is dropped.
    const QString note = ui->StatusLabel->text().contains("left out") ? ui->StatusLabel->text() + ' ' : QString();
    const QString status = note
        + QString("%1 %2window(s) in %3 day(s) from %4 UTC.%5")
              .arg(Model->rowCount())
              .arg(OwnEchoMode ? "own echo " : "")
              .arg((Conditions.End - Conditions.Start) / DayS)
              .arg(TableTime(Conditions.Start))
              .arg(MaskNote());
    // The chart on the next turn of the event loop: the GUI thread is never
    // held for the table and the chart together.
    QTimer::singleShot(0, this, [this, status] {
        // Running stays true until Finish, so no new plan can replace the rows between the table
        // and the chart. With this as the timer's context, the call is dropped if the window is
        // destroyed first.
        ShowFirstRow();
        Finish(status);
    });
}

// Also called without rows, to drop the last plan. The column, the buttons and the notes follow
// ListMode, OwnEchoMode and the mask counts, so PlanPressed sets those before it calls this.
void PlannerWindow::FillTable(QVector<PlanRow> rows)
{
    if (rows.isEmpty())
        std::vector<int>().swap(RowStation);
    QTableView* table = ui->WindowTable;
    Model->SetRows(std::move(rows));
    // A new plan keeps the order the user chose for the last one.
    const QHeaderView* header = table->horizontalHeader();
    // SetRows shows the rows in the order given, so the sort the header indicates has to be
    // applied again.
    if (header->sortIndicatorSection() >= 0)
        Model->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    table->setColumnHidden(PlanTableModel::StationColumn, !ListMode);
    // Comes after the sort, since the widths are taken from the first rows shown.
    FitPlanColumns(table);
    const bool empty = Model->rowCount() == 0;
    ui->ResultStack->setCurrentWidget(empty ? ui->EmptyPage : ui->TablePage);
    ui->ExportButton->setEnabled(!empty);
    ui->ScheduleButton->setEnabled(!empty && ListMode);
    ui->MaskNoteLabel->setText(MaskNote().trimmed());
    ui->MaskNoteLabel->setVisible(!MaskNote().isEmpty());
    ui->EmptyLabel->setText(OwnEchoMode ? "No own echo windows in the period." : "No mutual windows in the period.");
}

void PlannerWindow::ShowFirstRow()
{
    if (Model->rowCount() == 0) {
        ShowOnChart(-1);
        return;
    }
    // Selecting draws the chart in a list plan (SelectionChanged); a
    // selection that is already there does not.
    const bool drawn = ListMode && !ui->WindowTable->selectionModel()->isRowSelected(0);
    ui->WindowTable->selectRow(0);
    // In a plan of one station or of own echoes SelectionChanged returns without drawing, so the
    // chart is drawn here.
    if (!drawn)
        ShowOnChart(0);
}

void PlannerWindow::ShowOnChart(int shownRow)
{
    // Without a row the chart still shows the planned station (the first).
    const int given = Model->GivenIndex(shownRow);
    // The shown row is turned into a given index first: after a sort, shown row 0 may be given row
    // 5, and RowStation goes by the latter.
    ShowStationOnChart(given >= 0 ? static_cast<size_t>(StationOfRow(given)) : 0);
}

// Collects the station's windows from the rows in the order given, by start time, however the
// table is sorted. A station index past the end, as before the first plan, leaves dx null.
void PlannerWindow::ShowStationOnChart(size_t station)
{
    std::vector<TimeSpan> windows;
    const QVector<PlanRow>& rows = Model->Rows();
    for (int r = 0; r < rows.size(); ++r)
        if (static_cast<size_t>(RowStation[static_cast<size_t>(r)]) == station)
            windows.push_back(rows[r].Window.Span);
    // Own echoes have no far station: the home curve alone.
    const PlanStation* dx = station < Stations.size() && !OwnEchoMode ? &Stations[station] : nullptr;
    ui->Chart->SetPlan(Home, dx, Conditions, windows);
    ui->Chart->SetNow(State.SimulatedTime());
    ui->Sky->SetPlan(Home, dx, Conditions, Conditions.Start);
    ui->Sky->SetNow(State.SimulatedTime());
}

// Begins with a space so that it can be appended to a status text; FillTable trims it for the
// label. With a home profile and 3 of 40 stations masked it reads "Horizon profile used for home
// and 3 of 40 DX station(s)."
QString PlannerWindow::MaskNote() const
{
    if (!HomeMasked && MaskedDxCount == 0)
        return {};
    QStringList who;
    if (HomeMasked)
        who << "home";
    if (MaskedDxCount > 0)
        who << QString("%1 of %2 DX station(s)").arg(MaskedDxCount).arg(Stations.size());
    return QString(" Horizon profile used for %1.").arg(who.join(" and "));
}

void PlannerWindow::SchedulePressed()
{
    ScheduleDialog dialog(LastScheduleOptions, this);
    if (dialog.exec() == QDialog::Accepted)
        MakeSchedule(dialog.Options());
}

// Makes the schedule from the plan in memory, without a new search. A refused request gives its
// reason in the status label and returns false, and the last schedule stays as it was.
bool PlannerWindow::MakeSchedule(const ScheduleOptions& options)
{
    if (Running || !ListMode || Model->rowCount() == 0) {
        ui->StatusLabel->setText("A schedule is made from a list plan's windows: plan every station of a list first.");
        return false;
    }
    if (options.LengthS < SkedMinLengthS) {
        ui->StatusLabel->setText("A sked lasts 15 minutes at least; nothing was scheduled.");
        return false;
    }
    // One entry per station, empty for a station without windows, so that the index here is also
    // the index into Stations, and a sked's Station can be used for both.
    std::vector<std::vector<TimeSpan>> windows(Stations.size());
    const QVector<PlanRow>& rows = Model->Rows();
    for (int r = 0; r < rows.size(); ++r)
        windows[static_cast<size_t>(RowStation[static_cast<size_t>(r)])].push_back(rows[r].Window.Span);
    if (!SkedFitsAnyWindow(windows, options.LengthS)) {
        ui->StatusLabel->setText(QString("A sked of %1 is longer than every window of the plan; nothing was scheduled.")
                                     .arg(DurationText(options.LengthS)));
        return false;
    }
    Skeds = PlanSchedule(Home, Conditions, Stations, windows, options);
    // Stored before FillSchedule, which takes the length and the gap in its label from here.
    LastScheduleOptions = options;
    FillSchedule();
    int withWindows = 0;
    for (const std::vector<TimeSpan>& w : windows)
        withWindows += w.empty() ? 0 : 1;
    // The first arg fills both places marked %1, so the number of skeds also stands as the number
    // of stations served.
    ui->StatusLabel->setText(QString("%1 sked(s) of %2 for %1 of the %3 station(s) with windows.%4")
                                 .arg(Skeds.size())
                                 .arg(DurationText(options.LengthS))
                                 .arg(withWindows)
                                 .arg(MaskNote()));
    ui->ResultTabs->setCurrentWidget(ui->ScheduleTab);
    return true;
}

void PlannerWindow::FillSchedule()
{
    QTableWidget* table = ui->ScheduleTable;
    table->clearContents();
    table->setRowCount(static_cast<int>(Skeds.size()));
    std::vector<TimeSpan> spans;
    for (size_t i = 0; i < Skeds.size(); ++i) {
        const Sked& k = Skeds[i];
        const PlanStation& s = Stations[static_cast<size_t>(k.Station)];
        // A station planned from a typed grid has no call sign and shows its grid alone.
        const QString station = QString::fromStdString(s.Callsign.empty() ? s.Grid : s.Callsign + ' ' + s.Grid);
        const QString texts[] = {station, TableTime(k.Start), TableTime(k.End), FigureText(k.Margin, 1)};
        for (int c = 0; c < 4; ++c) {
            QTableWidgetItem* item = new QTableWidgetItem(texts[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(static_cast<int>(i), c, item);
        }
        spans.push_back({k.Start, k.End, false, false});
    }
    ui->ScheduleExportButton->setEnabled(!Skeds.empty());
    ui->ScheduleLabel->setText(Skeds.empty() ? QString("No schedule yet: plan a list, then Schedule….")
                                             : QString("%1 sked(s), %2 each, at least %3 apart.")
                                                   .arg(Skeds.size())
                                                   .arg(DurationText(LastScheduleOptions.LengthS))
                                                   .arg(DurationText(LastScheduleOptions.GapS)));
    // Passed on when empty too; that is how a new plan takes the old skeds off the chart.
    ui->Chart->SetSkeds(spans);
}

// Turns the skeds into rows for the export. A sked takes the first window of its station that
// contains it whole: one from 10:30 to 10:45 fits a window from 10:00 to 11:10, but not one that
// ends at 10:40. A sked without such a window gives no row.
QVector<PlanRow> PlannerWindow::ScheduleRows() const
{
    QVector<PlanRow> out;
    const QVector<PlanRow>& rows = Model->Rows();
    for (const Sked& k : Skeds) {
        for (int r = 0; r < rows.size(); ++r) {
            const MutualWindow& w = rows[r].Window;
            if (RowStation[static_cast<size_t>(r)] != k.Station || w.Span.Start > k.Start || w.Span.End < k.End)
                continue;
            // The sked is the event: its own times and heights, the window's other figures.
            PlanRow row = rows[r];
            const PlanStation& dx = Stations[static_cast<size_t>(k.Station)];
            row.Window.Span = {k.Start, k.End, false, false};
            row.Window.TrueStart = k.Start;
            // The search for the highest elevation stops at End - 1: a sked of 900 seconds from
            // second 0 is looked at from 0 to 899.
            row.Window.MaxElevationHome = HighestElevation(Home.Latitude, Home.Longitude, k.Start, k.End - 1);
            row.Window.MaxElevationDx = HighestElevation(dx.Latitude, dx.Longitude, k.Start, k.End - 1);
            out.push_back(row);
            break;
        }
    }
    return out;
}

void PlannerWindow::HorizonPressed()
{
    HorizonDialog dialog(this);
    dialog.exec();
}

void PlannerWindow::SelectionChanged()
{
    // Outside a list plan all rows belong to the same station, so another selection would draw the
    // same chart again.
    const QModelIndexList rows = ui->WindowTable->selectionModel()->selectedRows();
    if (rows.isEmpty() || !ListMode)
        return;
    ShowOnChart(rows.first().row());
}

// The common end of a run, whether done, cancelled or refused. The range 0 to 1 takes the bar out
// of its busy state, full after a plan and empty after a cancel. The export button is left to
// FillTable, which knows whether there are rows. The signal comes last, when buttons and status
// are already set.
void PlannerWindow::Finish(const QString& status)
{
    Running = false;
    ui->PlanButton->setEnabled(true);
    ui->CancelButton->setEnabled(false);
    ui->Progress->setRange(0, 1);
    ui->Progress->setValue(CancelAsked ? 0 : 1);
    ui->StatusLabel->setText(status);
    emit PlanFinished();
}

// Only asks for the end: HomeTracked or StationsPlanned sees CancelAsked and calls Finish. Until
// then Running stays true and no new plan can start.
void PlannerWindow::CancelPressed()
{
    if (!Running)
        return;
    CancelAsked = true;
    StationWatcher.future().cancel();
    ui->StatusLabel->setText("Cancelling…");
}

void PlannerWindow::RowDoubleClicked(int row, int)
{
    RowActivated(row);
}

void PlannerWindow::RowActivated(int shownRow)
{
    // RowAt does not check its index, so a row out of range has to be stopped here.
    if (Model->GivenIndex(shownRow) < 0)
        return;
    if (Jump)
        Jump(Model->RowAt(shownRow).Window.Span.Start);
    // Comes after the jump, so that the chart marks the new time at once and not at the next tick.
    ui->Chart->SetNow(State.SimulatedTime());
}

PlanExportOptions PlannerWindow::ExportOptions() const
{
    PlanExportOptions o;
    // Band and home station come from the copies made for the plan, so they match its windows even
    // if the main window has changed since. The alarm is not part of a plan and is taken from the
    // form as it stands.
    o.Band = BandName(Conditions.FrequencyMHz);
    o.HomeCallsign = QString::fromStdString(Home.Callsign);
    o.HomeGrid = QString::fromStdString(Home.Grid);
    o.AlarmMinutes = ui->AlarmSpin->value();
    // DTSTAMP tells when the file was made: the clock's time, not the simulated one.
    o.StampUtc = _time64(nullptr);
    return o;
}

// Export without a dialog: the ticked rows, or all when none is ticked, go to the path given. The
// result and the error text are the caller's to show; the status label and the remembered folder
// do not change.
bool PlannerWindow::ExportTo(const QString& path, QString* error)
{
    return WritePlanFile(path, Model->RowsToExport(), ExportOptions(), error);
}

QString PlannerWindow::ExportStartPath() const
{
    // A folder that is gone, or a documents folder never made, would leave
    // the dialog in the working folder (for the installed program, a system one).
    QString folder;
    // The folder of the last export comes before the documents folder, and the first that exists
    // is taken; the home folder is the last resort.
    for (const QString& f :
         {Settings.ExportFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)})
        if (folder.isEmpty() && !f.isEmpty() && QDir(f).exists())
            folder = f;
    if (folder.isEmpty())
        folder = QDir::homePath();
    // The name has no suffix, so WithSuffixOfFilter can add the one for the type chosen in the
    // dialog.
    return QDir(folder).filePath("mutual-windows");
}

// "june" becomes "june.ics" with the iCalendar filter and "june.csv" with any other. A suffix
// already there is kept whatever it is, so "june.v2" stays unchanged.
QString PlannerWindow::WithSuffixOfFilter(const QString& path, const QString& filter)
{
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + (filter == QLatin1String(ICalendarFilter) ? ".ics" : ".csv");
}

void PlannerWindow::ExportPressed()
{
    ExportWithDialog(Model->RowsToExport());
}

void PlannerWindow::ExportWithDialog(const QVector<PlanRow>& rows)
{
    QString filter;
    const QString chosen = QFileDialog::getSaveFileName(this, "Export", ExportStartPath(),
                                                        QString("%1;;%2").arg(CsvFilter, ICalendarFilter), &filter);
    if (chosen.isEmpty())
        return;
    const QString path = WithSuffixOfFilter(chosen, filter);
    // Remembered before the file is written, so the next dialog opens in this folder even when
    // writing fails.
    Settings.ExportFolder = QFileInfo(path).absolutePath();
    SaveSettings();
    QString error;
    int leftOut = 0;
    if (WritePlanFile(path, rows, ExportOptions(), &error, &leftOut)) {
        // Rows left out do not count as written: 40 rows with 2 left out are reported as 38.
        QString done = QString("%1 window(s) written to %2.").arg(rows.size() - leftOut).arg(path);
        if (leftOut > 0)
            done += QString(" %1 past the year 9999 left out.").arg(leftOut);
        ui->StatusLabel->setText(done);
    } else {
        ui->StatusLabel->setText(error);
    }
}

// Both charts report to this one label, so it shows the text of whichever was hovered last.
void PlannerWindow::ShowHover(const QString& text)
{
    ui->HoverLabel->setText(text);
}
