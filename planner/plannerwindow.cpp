// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/plannerwindow.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTableWidgetItem>
#include <QtConcurrent>
#include <algorithm>
#include <utility>

#include "model/records.h"
#include "astro/locator.h"
#include "stations/station_list.h"
#include "model/band_lists.h"
#include "planner/degradation_curve.h"
#include "planner/planner_moon.h"
#include "planner/planner_settings.h"
#include "platform/time64.h"
#include "ui_plannerwindow.h"

namespace {

constexpr int TickMs = 1000;
constexpr std::int64_t DayS = 86400;
// As many stations as a list can hold.
constexpr int ListCapacity = 1000;

const char* const Headers[PlannerWindow::ColumnCount] = {
    "Station", "Start (UTC)", "End (UTC)", "Duration", "Max El Home", "Max El DX",
    "Dgrd Home", "Polarisation", "Mutual Doppler", "Sun Sep"};

QString FieldText(const char* field, int capacity)
{
    return StationText(field, capacity).trimmed();
}

}  // namespace

PlannerWindow::PlannerWindow(QWidget* main, JumpToTime jump)
    : QWidget(main, Qt::Window), ui(new Ui::PlannerWindow), Jump(std::move(jump))
{
    ui->setupUi(this);
    for (const BandList& l : BandLists)
        ui->ListCombo->addItem(QString::fromLatin1(l.Title), QString::fromLatin1(l.FileName));

    const PlannerSettings s = LoadPlannerSettings(PlannerSettingsPath());
    ui->DaysSpin->setValue(s.Days);
    ui->HomeMinElevationSpin->setValue(s.HomeMinElevation);
    ui->DxMinElevationSpin->setValue(s.DxMinElevation);
    ui->SunLimitCheck->setChecked(s.SunLimit);
    ui->MinSunSeparationSpin->setEnabled(s.SunLimit);
    if (s.SunLimit)
        ui->MinSunSeparationSpin->setValue(s.MinSunSeparation);

    QTableWidget* table = ui->WindowTable;
    table->setColumnCount(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c)
        table->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(Headers[c])));
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setColumnHidden(StationColumn, true);

    connect(ui->PlanButton, SIGNAL(pressed()), this, SLOT(PlanPressed()));
    connect(ui->CancelButton, SIGNAL(pressed()), this, SLOT(CancelPressed()));
    connect(ui->ExportButton, SIGNAL(pressed()), this, SLOT(ExportPressed()));
    connect(table, SIGNAL(cellDoubleClicked(int,int)), this, SLOT(RowDoubleClicked(int,int)));
    connect(table, SIGNAL(itemSelectionChanged()), this, SLOT(SelectionChanged()));
    connect(ui->Chart, SIGNAL(Hovered(QString)), this, SLOT(ShowHover(QString)));
    connect(ui->DaysSpin, SIGNAL(valueChanged(int)), this, SLOT(ConditionsEdited()));
    connect(ui->HomeMinElevationSpin, SIGNAL(valueChanged(double)), this, SLOT(ConditionsEdited()));
    connect(ui->DxMinElevationSpin, SIGNAL(valueChanged(double)), this, SLOT(ConditionsEdited()));
    connect(ui->MinSunSeparationSpin, SIGNAL(valueChanged(double)), this, SLOT(ConditionsEdited()));
    connect(ui->SunLimitCheck, SIGNAL(toggled(bool)), this, SLOT(SunLimitToggled(bool)));
    connect(&HomeWatcher, SIGNAL(finished()), this, SLOT(HomeTracked()));
    connect(&StationWatcher, SIGNAL(finished()), this, SLOT(StationsPlanned()));
    connect(&StationWatcher, SIGNAL(progressRangeChanged(int,int)), ui->Progress, SLOT(setRange(int,int)));
    connect(&StationWatcher, SIGNAL(progressValueChanged(int)), ui->Progress, SLOT(setValue(int)));
    connect(&TickTimer, SIGNAL(timeout()), this, SLOT(Tick()));
    TickTimer.start(TickMs);
    ShowCurrentDx();
}

PlannerWindow::~PlannerWindow()
{
    // The workers hold only copies, but nothing may finish into a dead window.
    HomeWatcher.disconnect(this);
    StationWatcher.disconnect(this);
    HomeWatcher.future().waitForFinished();
    StationWatcher.future().cancel();
    StationWatcher.future().waitForFinished();
    delete ui;
}

PlannerWindow* PlannerWindow::Open(QWidget* main, const JumpToTime& jump)
{
    PlannerWindow* w = main->findChild<PlannerWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!w)
        w = new PlannerWindow(main, jump);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void PlannerWindow::ShowCurrentDx()
{
    if (DxValid && DxData.Grid[0] != '\0') {
        const QString call = FieldText(DxData.Callsign, CallsignBytes);
        const QString grid = FieldText(DxData.Grid, GridBytes);
        ui->CurrentDxLabel->setText(call.isEmpty() ? grid : call + ' ' + grid);
    } else {
        ui->CurrentDxLabel->setText("none set");
    }
}

void PlannerWindow::Tick()
{
    ShowCurrentDx();
    ui->Chart->SetNow(SimulatedTime());
}

void PlannerWindow::SunLimitToggled(bool on)
{
    ui->MinSunSeparationSpin->setEnabled(on);
    ConditionsEdited();
}

void PlannerWindow::ConditionsEdited()
{
    PlannerSettings s;
    s.Days = ui->DaysSpin->value();
    s.HomeMinElevation = ui->HomeMinElevationSpin->value();
    s.DxMinElevation = ui->DxMinElevationSpin->value();
    s.SunLimit = ui->SunLimitCheck->isChecked();
    s.MinSunSeparation = ui->MinSunSeparationSpin->value();
    SavePlannerSettings(PlannerSettingsPath(), s);
}

bool PlannerWindow::CollectStations(std::vector<PlanStation>* stations, QString* problem) const
{
    stations->clear();
    if (ui->CurrentDxRadio->isChecked()) {
        if (!DxValid || DxData.Grid[0] == '\0') {
            *problem = "No DX station is set: choose one in the main window, type a grid or pick a list.";
            return false;
        }
        stations->push_back({FieldText(DxData.Callsign, CallsignBytes).toStdString(),
                             FieldText(DxData.Grid, GridBytes).toStdString(), DxData.Latitude, DxData.Longitude});
        return true;
    }
    if (ui->GridRadio->isChecked()) {
        const QByteArray grid = ui->GridEdit->text().trimmed().toLatin1();
        PlanStation s{"", grid.toStdString(), 0, 0};
        if (grid.isEmpty() || grid.size() >= GridBytes || GridToLatLong(grid.constData(), &s.Latitude, &s.Longitude) != 0) {
            *problem = QString("\"%1\" is not a grid locator (two letters, two digits, optionally two letters).")
                           .arg(ui->GridEdit->text());
            return false;
        }
        stations->push_back(s);
        return true;
    }
    const QString file = ui->ListCombo->currentData().toString();
    const QByteArray path = QFile::encodeName(AppDataDir() + file);
    stationlist::Reader reader;
    if (!reader.Open(path.constData())) {
        *problem = QString("The list %1 is missing from %2.").arg(file, AppDataDir());
        return false;
    }
    int badGrids = 0;
    StationRecord r;
    while (static_cast<int>(stations->size()) + badGrids < ListCapacity && reader.Next(stationlist::FieldsOf(r))) {
        PlanStation s{FieldText(r.Callsign, CallsignBytes).toStdString(), FieldText(r.Grid, GridBytes).toStdString(),
                      0, 0};
        if (GridToLatLong(r.Grid, &s.Latitude, &s.Longitude) == 0)
            stations->push_back(s);
        else
            ++badGrids;
    }
    reader.Close();
    if (stations->empty()) {
        *problem = QString("The list %1 holds no station with a usable grid.").arg(file);
        return false;
    }
    if (badGrids > 0)
        *problem = QString("%1 station(s) of %2 with a bad grid left out.").arg(badGrids).arg(file);
    return true;
}

void PlannerWindow::PlanPressed()
{
    if (Running)
        return;
    QString problem;
    std::vector<PlanStation> stations;
    if (!CollectStations(&stations, &problem)) {
        Finish(problem);
        return;
    }
    const int days = ui->DaysSpin->value();
    const double homeMin = ui->HomeMinElevationSpin->value(), dxMin = ui->DxMinElevationSpin->value();
    if (days < PlannerMinDays || days > PlannerMaxDays || homeMin < PlannerMinElevationDeg ||
        homeMin > PlannerMaxElevationDeg || dxMin < PlannerMinElevationDeg || dxMin > PlannerMaxElevationDeg) {
        Finish("Days must lie within 1-60 and the elevations within -2 to 60 degrees.");
        return;
    }

    ListMode = ui->ListRadio->isChecked();
    Stations = std::move(stations);
    Home = {FieldText(HomeData.Callsign, CallsignBytes).toStdString(), FieldText(HomeData.Grid, GridBytes).toStdString(),
            HomeData.Latitude, HomeData.Longitude};
    Conditions.Start = SimulatedTime();
    Conditions.End = Conditions.Start + days * DayS;
    Conditions.HomeMinElevation = homeMin;
    Conditions.DxMinElevation = dxMin;
    Conditions.SunLimit = ui->SunLimitCheck->isChecked();
    Conditions.MinSunSeparation = ui->MinSunSeparationSpin->value();
    Conditions.FrequencyMHz = HomeData.Frequency;

    Running = true;
    CancelAsked = false;
    ui->PlanButton->setEnabled(false);
    ui->CancelButton->setEnabled(true);
    ui->ExportButton->setEnabled(false);
    ui->Progress->setRange(0, 0);
    ui->StatusLabel->setText(problem.isEmpty() ? QString("Planning %1 station(s)…").arg(Stations.size())
                                               : problem);

    // The lunar theory is chosen here, on the GUI thread, before the workers run.
    PreparePlannerMoon(Conditions.Start, Conditions.End);
    // The degradation goes through libnova, whose shared state belongs to the
    // GUI thread; the workers get the samples.
    SampledCurve degradation = HomeDegradationCurve(Home.Latitude, Home.Longitude, Conditions.FrequencyMHz,
                                                    Conditions.Start, Conditions.End, &Ephemerides());
    const PlanStation home = Home;
    const PlanConditions conditions = Conditions;
    HomeWatcher.setFuture(QtConcurrent::run(
        [home, conditions, degradation]() { return TrackHome(home, conditions, degradation); }));
}

void PlannerWindow::HomeTracked()
{
    if (CancelAsked) {
        Finish("Cancelled.");
        return;
    }
    Track = std::make_shared<const HomeTrack>(HomeWatcher.result());
    std::shared_ptr<const HomeTrack> track = Track;
    StationWatcher.setFuture(QtConcurrent::mapped(
        Stations, [track](const PlanStation& dx) { return FindMutualWindows(*track, dx); }));
}

void PlannerWindow::StationsPlanned()
{
    if (CancelAsked || StationWatcher.isCanceled()) {
        Finish("Cancelled.");
        return;
    }
    const QList<std::vector<MutualWindow>> results = StationWatcher.future().results();
    struct Found {
        int Station;
        MutualWindow Window;
    };
    std::vector<Found> found;
    for (int i = 0; i < results.size(); ++i)
        for (const MutualWindow& w : results[i])
            found.push_back({i, w});
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.Window.Span.Start < b.Window.Span.Start; });
    PlanRows.clear();
    RowStation.clear();
    for (const Found& f : found) {
        const PlanStation& s = Stations[static_cast<size_t>(f.Station)];
        PlanRows.push_back({QString::fromStdString(s.Callsign), QString::fromStdString(s.Grid), f.Window});
        RowStation.push_back(f.Station);
    }
    FillTable();
    const QString note = ui->StatusLabel->text().contains("left out") ? ui->StatusLabel->text() + ' ' : QString();
    Finish(note + QString("%1 window(s) in %2 day(s) from %3 UTC.")
                      .arg(PlanRows.size())
                      .arg((Conditions.End - Conditions.Start) / DayS)
                      .arg(TableTime(Conditions.Start)));
}

void PlannerWindow::FillTable()
{
    QTableWidget* table = ui->WindowTable;
    table->clearContents();
    table->setRowCount(PlanRows.size());
    table->setColumnHidden(StationColumn, !ListMode);
    for (int r = 0; r < PlanRows.size(); ++r) {
        const PlanRow& row = PlanRows[r];
        const MutualWindow& w = row.Window;
        const QString station = row.Callsign.isEmpty() ? row.Grid : row.Callsign + ' ' + row.Grid;
        const QString texts[ColumnCount] = {station,
                                            TableTime(w.Span.Start),
                                            TableTime(w.Span.End),
                                            DurationText(w.Span.End - w.Span.Start),
                                            FigureText(w.MaxElevationHome, 1),
                                            FigureText(w.MaxElevationDx, 1),
                                            FigureText(w.WorstDegradationHome, 1),
                                            FigureText(w.Polarisation, 1),
                                            FigureText(w.MutualDoppler, 0),
                                            FigureText(w.SunSeparation, 1)};
        for (int c = 0; c < ColumnCount; ++c) {
            QTableWidgetItem* item = new QTableWidgetItem(texts[c]);
            if (c != StationColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A cut edge is not where the window opens or closes.
            const bool cut = (c == StartColumn && w.Span.OpenAtStart) || (c == EndColumn && w.Span.OpenAtEnd);
            if (cut) {
                QFont f = item->font();
                f.setItalic(true);
                item->setFont(f);
                item->setToolTip(c == StartColumn ? "Already open when the period starts"
                                                  : "Still open when the period ends");
            }
            table->setItem(r, c, item);
        }
    }
    ui->ResultStack->setCurrentWidget(PlanRows.isEmpty() ? ui->EmptyPage : ui->TablePage);
    ui->ExportButton->setEnabled(!PlanRows.isEmpty());
    if (!PlanRows.isEmpty())
        table->selectRow(0);
    ShowOnChart(PlanRows.isEmpty() ? -1 : 0);
}

void PlannerWindow::ShowOnChart(int row)
{
    // Without a row the chart still shows the planned station (the first).
    const size_t station = row >= 0 ? static_cast<size_t>(RowStation[static_cast<size_t>(row)]) : 0;
    std::vector<TimeSpan> windows;
    for (int r = 0; r < PlanRows.size(); ++r)
        if (static_cast<size_t>(RowStation[static_cast<size_t>(r)]) == station)
            windows.push_back(PlanRows[r].Window.Span);
    const PlanStation* dx = station < Stations.size() ? &Stations[station] : nullptr;
    ui->Chart->SetPlan(Home, dx, Conditions, windows);
    ui->Chart->SetNow(SimulatedTime());
}

void PlannerWindow::SelectionChanged()
{
    const QList<QTableWidgetItem*> items = ui->WindowTable->selectedItems();
    if (items.isEmpty() || !ListMode)
        return;
    ShowOnChart(items.first()->row());
}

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

void PlannerWindow::RowActivated(int row)
{
    if (row < 0 || row >= PlanRows.size())
        return;
    if (Jump)
        Jump(PlanRows[row].Window.Span.Start);
    ui->Chart->SetNow(SimulatedTime());
}

bool PlannerWindow::ExportTo(const QString& path, QString* error)
{
    // DTSTAMP tells when the file was made: the clock's time, not the simulated one.
    return WritePlanFile(path, PlanRows, _time64(nullptr), error);
}

void PlannerWindow::ExportPressed()
{
    QString filter;
    QString path = QFileDialog::getSaveFileName(this, "Export", QString(),
                                                "CSV (*.csv);;iCalendar (*.ics)", &filter);
    if (path.isEmpty())
        return;
    // No suffix typed: the chosen file type decides.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter.startsWith("iCalendar") ? ".ics" : ".csv";
    QString error;
    if (ExportTo(path, &error))
        ui->StatusLabel->setText(QString("Written to %1.").arg(path));
    else
        ui->StatusLabel->setText(error);
}

void PlannerWindow::ShowHover(const QString& text)
{
    ui->HoverLabel->setText(text);
}
