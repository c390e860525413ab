// SPDX-License-Identifier: GPL-3.0-or-later
// The Plan menu and the "Mutual Windows" window inside a real main window:
// planning for one DX and a list, the table, chart and panels agreeing at a
// window's start, export, bad input, cancelling, and the jumps.

#include <QApplication>
#include <QCategoryAxis>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>

#include "app/plan_commands.h"
#include "app/styles.h"
#include "astro/event_text.h"
#include "astro/locator.h"
#include "astro/sources.h"
#include "model/band_lists.h"
#include "planner/elevation_chart.h"
#include "planner/moon_track.h"
#include "planner/next_event.h"
#include "planner/plan_table_model.h"
#include "planner/planner_settings.h"
#include "planner/plannerwindow.h"
#include "tests/app/window_fixture.h"
#include "tests/form_child.h"
#include "tests/modal_dialog.h"
#include "tests/planner/plan_driving.h"
#include "tests/platform/watchdog.h"
#include "tests/test_support.h"
#include "tests/window_with_state.h"
#include "ui_plannerwindow.h"

using testsupport::FormChild;

namespace {

using plandriving::Click;
using plandriving::PlanTimeoutMs;
using plandriving::WriteDataFile;

// Returns Unix seconds, the scale used throughout these tests. The time of day may be left out:
// Utc(2026, 12, 18) is midnight and Utc(2026, 12, 20, 12) is noon, both UTC.
std::int64_t Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return platform::UtcFromCalendar(y, mo, d, h, mi, s);
}

// Fills the DX record in the state directly. The record is zeroed first so that nothing of an
// earlier station survives, and the position comes from the copied grid. DxValid is set whatever
// the grid holds, so pass a valid one. No panel is redrawn: a test that reads the panels calls
// UpdateDisplay() afterwards.
void SetDx(Model& state, const char* call, const char* grid)
{
    std::memset(&state.DxData, 0, sizeof state.DxData);
    CopyField(state.DxData.Callsign, CallsignBytes, call);
    CopyField(state.DxData.Grid, GridBytes, grid);
    GridToLatLong(state.DxData.Grid, &state.DxData.Latitude, &state.DxData.Longitude);
    state.DxValid = true;
}

// The panels pad their numbers to a fixed width, so "%7.2f" of 5.25 has three leading blanks.
// Trimmed here and in Fixed(), the two texts can be compared.
QString Panel(QAbstractButton* b)
{
    return b->text().trimmed();
}

// Reads the display text through the view's own model, so the row is counted in the order the
// table has at that moment; a row number kept across a sort points to another window.
QString Cell(const QTableView* table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

// The second the panels were computed for: t, or t + 1 when the wall clock
// ticked over while the jump redrew the map; -1 for anything else.
std::int64_t ShownSecond(MainWindow& w, std::int64_t t)
{
    for (std::int64_t s : {t, t + 1})
        if (FormChild<QPushButton>(w, "DateTimeButton")->text() == QString::fromLatin1(UtcTimeText(fixture::UtcOf(s))))
            return s;
    return -1;
}

// As the panels show a number: a value that rounds to zero is "0.00", never "-0.00".
QString Fixed(const char* format, double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, v);
    // The sign goes only when no digit from 1 to 9 is left after rounding: -0.004 prints as
    // "-0.00" and becomes "0.00", while -0.01 keeps its minus.
    QString text = QString::fromLatin1(buffer).trimmed();
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).count(QRegularExpression("[1-9]")) == 0)
        text.remove(0, 1);
    return text;
}

}  // namespace

// One main window and one planner window serve every test. A test sets the planner's controls,
// runs Plan(), and compares what the widgets show with the same figures computed directly by the
// search and Moon functions. init() runs before each test and each data row and restores the
// period, limits, DX and clock. It does not restore the table's sort order or the alarm, so a test
// that changes those sets them again at its end.
class TestPlannerWindow : public QObject {
    Q_OBJECT

private:
    testsupport::WindowWithState Main;
    // Borrowed: the window is a child of Main and is deleted with it, so this pointer is dead once
    // cleanupTestCase() has run.
    PlannerWindow* Planner = nullptr;

    // True also when the planner turns the input down with a message, which BadInputIsReported()
    // relies on. Success here does not mean that windows were found.
    bool Plan() { return plandriving::Plan(Planner); }
    void UseGrid(const QString& grid)
    {
        Planner->ui->GridRadio->setChecked(true);
        Planner->ui->GridEdit->setText(grid);
    }
    // The combo box is searched by the file name stored as item data, not by the visible title. A
    // name it does not hold gives index -1, which leaves no list chosen.
    void UseList(const QString& file)
    {
        Planner->ui->ListRadio->setChecked(true);
        Planner->ui->ListCombo->setCurrentIndex(Planner->ui->ListCombo->findData(file));
    }

    // The example 144 MHz list, as the list to plan for.
    void UseExampleList()
    {
        QFile example(QFINDTESTDATA("../../examples/Eme144M.txt"));
        QVERIFY(example.open(QIODevice::ReadOnly));
        WriteDataFile("Eme144M.txt", example.readAll());
        UseList("Eme144M.txt");
    }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void PlanMenu();
    void OneInstance();
    void OneDxAgreesWithTheSearch();
    void DoubleClickBringsThePanelsToTheStart();
    void ChartFollowsThePlan();
    void ListOfStations();
    void ListLimitsAreSaid();
    // Qt Test calls a slot ending in _data first to build the table, then runs the slot of the
    // same name once for each row.
    void BadInputIsReported_data();
    void BadInputIsReported();
    void RangesAreHeld();
    void NoWindowsSaysSo();
    void CancelMidRun();
    void ConditionsAreSaved();
    void ExportBothFormats();
    void NextEvents_data();
    void NextEvents();
    void NoNextEventSaysSo();
    void ListStartsAtTheHomeBand_data();
    void ListStartsAtTheHomeBand();
    void TableSortsAndTicks();
    void HeadersSayWhereFiguresAreTaken();
    void CalendarImportsTheSameWindowOnce();
    void ExportDialogStartsInDocuments();
};

void TestPlannerWindow::initTestCase()
{
    // Written before the main window is made, so that the window starts with this home station.
    // The coordinates are the centre of FN42kl: the square's corner is 42.4583 N, 71.1667 W, and
    // half a subsquare (1.25' by 2.5') added gives 42.4792 and -71.125.
    fixture::WriteSettingsFile("[HOME_DATA]\nCallsign=Q0HOME\nGrid=FN42kl\nLocation=Example\n"
                               "Latitude=42.4791666667\nLongitude=-71.125\nFrequency=144\n");
    Main = testsupport::MakeWindowWithState();
    Main->show();
    // The menu action is what creates the planner window, so it can be looked up as a child only
    // after the trigger.
    FormChild<QAction>(*Main, "actionMutualWindows")->trigger();
    Planner = Main->findChild<PlannerWindow*>();
    QVERIFY(Planner);
}

void TestPlannerWindow::init()
{
    // A plan left running by the test before would finish in the middle of this one and replace
    // its rows.
    QVERIFY(!Planner->IsRunning());
    // A fixed simulated midnight makes the results repeatable, such as the window that starts at
    // 2026-12-20 18:08.
    fixture::SimulateAt(*Main, Utc(2026, 12, 18));
    // With the record empty and marked invalid, planning for the current DX is refused, so a test
    // that needs a DX must call SetDx() itself.
    std::memset(&Main->State.DxData, 0, sizeof Main->State.DxData);
    Main->State.DxValid = false;
    // The planner saves its conditions as they change, so values from an earlier test would
    // otherwise carry over into the next.
    Planner->ui->DaysSpin->setValue(7);
    Planner->ui->HomeMinElevationSpin->setValue(0);
    Planner->ui->DxMinElevationSpin->setValue(0);
    Planner->ui->SunLimitCheck->setChecked(false);
    Planner->ui->CurrentDxRadio->setChecked(true);
    // The play button is a toggle. Pressing it without asking first would start a stopped clock
    // instead of stopping it.
    if (Main->TimeClock().Playing())
        Main->TimeAdjustPlayButtonPressed();
}

void TestPlannerWindow::cleanupTestCase()
{
    Main.reset();  // takes the planner window with it
}

void TestPlannerWindow::PlanMenu()
{
    QStringList titles;
    // The ampersand only marks the menu's shortcut letter and is taken out, so "&Plan" and "Plan"
    // compare equal.
    for (QAction* a : Main->menuBar()->actions())
        titles << QString(a->text()).remove(QLatin1Char('&'));
    // If both titles were missing, both lookups would give -1 and the comparison would be -1
    // against 0, so the check still fails.
    QCOMPARE(titles.indexOf("Plan"), titles.indexOf("Configure") + 1);
    QMenu* plan = FormChild<QMenu>(*Main, "menuPlan");
    QStringList entries;
    for (QAction* a : plan->actions())
        if (!a->isSeparator())
            entries << a->text();
    QCOMPARE(entries,
             QStringList({"Mutual Windows", "Horizon Profiles…", "Next Moonrise", "Next Moonset", "Next Mutual Window",
                          "Precise Moon", "Recent DX", "Moon Data", "Link Budget", "Month at a Glance"}));
    // Every jump has a shortcut, and no two actions of the window share one.
    QSet<QString> seen;
    // The search goes down through all children of the main window, which takes in the planner
    // window's own actions as well as those in the menus.
    for (QAction* a : Main->findChildren<QAction*>()) {
        if (a->shortcut().isEmpty())
            continue;
        QVERIFY2(!seen.contains(a->shortcut().toString()), qPrintable(a->shortcut().toString()));
        seen.insert(a->shortcut().toString());
    }
    for (QAction* a : {FormChild<QAction>(*Main, "actionNextMoonrise"), FormChild<QAction>(*Main, "actionNextMoonset"),
                       FormChild<QAction>(*Main, "actionNextMutualWindow")})
        QVERIFY2(!a->shortcut().isEmpty(), qPrintable(a->text()));
}

void TestPlannerWindow::OneInstance()
{
    // Closing must only hide the window. The second trigger shows that an open window is raised or
    // kept rather than made twice, and Planner has to stay valid for the tests that follow.
    Planner->close();
    FormChild<QAction>(*Main, "actionMutualWindows")->trigger();
    FormChild<QAction>(*Main, "actionMutualWindows")->trigger();
    QCOMPARE(Main->findChildren<PlannerWindow*>().size(), 1);
    QCOMPARE(Planner->windowTitle(), QString("Mutual Windows"));
    QVERIFY(Planner->isVisible());
    QVERIFY(Planner->isWindow());
    QVERIFY(!Planner->isModal());
}

void TestPlannerWindow::OneDxAgreesWithTheSearch()
{
    UseGrid("PM95");
    QVERIFY(Plan());
    const PlanConditions& c = Planner->LastConditions();
    // The simulated clock runs on with the real one, so a second may pass between init() and the
    // start of the plan.
    QVERIFY(c.Start >= Utc(2026, 12, 18) && c.Start <= Utc(2026, 12, 18) + 1);
    QCOMPARE(c.End - c.Start, std::int64_t(7 * 86400));
    // The home position is taken from the state, as loaded from the settings, while the DX
    // position is worked out from the grid text that was typed.
    PlanStation home{"", "", Main->State.HomeData.Latitude, Main->State.HomeData.Longitude}, dx{"", "PM95", 0, 0};
    GridToLatLong("PM95", &dx.Latitude, &dx.Longitude);
    // The search is given the planner's own conditions, with the very second it started at. Any
    // difference from the table is then the window's doing and not a shift of the period.
    const std::vector<MutualWindow> expected = FindMutualWindows(TrackHome(home, c), dx);
    QTableView* table = Planner->ui->WindowTable;
    QCOMPARE(table->model()->rowCount(), int(expected.size()));
    // With one DX the station would be the same in every row, so the column is hidden;
    // ListOfStations() checks that it comes back for a list.
    QVERIFY(table->isColumnHidden(PlanTableModel::StationColumn));
    QCOMPARE(Planner->ui->ResultStack->currentWidget(), Planner->ui->TablePage);
    int shortRow = -1;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        QCOMPARE(Cell(table, r, PlanTableModel::StartColumn), TableTime(expected[size_t(r)].Span.Start));
        QCOMPARE(Cell(table, r, PlanTableModel::EndColumn), TableTime(expected[size_t(r)].Span.End));
        if (Cell(table, r, PlanTableModel::StartColumn) == "2026-12-20 18:08")
            shortRow = r;
    }
    // The short window of the 20th, which hourly steps miss.
    QVERIFY(shortRow >= 0);
    QCOMPARE(Cell(table, shortRow, PlanTableModel::DurationColumn), QString("0:10"));
    QStringList headers;
    for (int c2 = 0; c2 < table->model()->columnCount(); ++c2)
        headers << table->model()->headerData(c2, Qt::Horizontal).toString();
    QCOMPARE(headers,
             QStringList({"", "Station", "Start (UTC)", "End (UTC)", "Duration", "Max El Home", "Max El DX",
                          "Dgrd Home", "Dgrd DX", "Polarisation", "Mutual Doppler", "Sun Sep"}));
    // Worst degradation: a number for every window, from the home curve.
    for (int r = 0; r < table->model()->rowCount(); ++r)
        QVERIFY(!Cell(table, r, PlanTableModel::DegradationColumn).isEmpty());
}

void TestPlannerWindow::DoubleClickBringsThePanelsToTheStart()
{
    SetDx(Main->State, "Q0PM", "PM95");
    // The plan reads the DX from the state, but the panels compared further down show it only
    // after a redraw.
    Main->UpdateDisplay();
    QVERIFY(Plan());
    QTableView* table = Planner->ui->WindowTable;
    int row = -1;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        if (Cell(table, r, PlanTableModel::StartColumn) == "2026-12-20 18:08")
            row = r;
    QVERIFY(row >= 0);
    // The clock is set playing on purpose, so that the check after the double click proves that
    // the jump stops it.
    Main->TimeAdjustPlayButtonPressed();
    QVERIFY(Main->TimeClock().Playing());

    const MutualWindow w = Planner->Rows()[row].Window;
    fixture::AwayFromSecondEdge();
    // Emitting the signal stands in for the mouse. The connected slots run before emit returns, so
    // the clock and the panels can be checked on the next lines.
    emit table->doubleClicked(table->model()->index(row, PlanTableModel::StartColumn));
    QVERIFY(!Main->TimeClock().Playing());
    // The elevations below are computed for the second really shown, which may be one later than
    // the start.
    const std::int64_t shown = ShownSecond(*Main, w.Span.Start);
    QVERIFY2(shown >= 0, qPrintable(FormChild<QPushButton>(*Main, "DateTimeButton")->text()));
    QVERIFY(Main->State.SimulatedTime() - w.Span.Start >= 0 && Main->State.SimulatedTime() - w.Span.Start <= 1);
    // The panels show the start's figures already, with both ends up: green.
    const MoonSample home = PlannerMoon(shown, Main->State.HomeData.Latitude, Main->State.HomeData.Longitude,
                                        Main->State.HomeData.Frequency);
    const MoonSample dx =
        PlannerMoon(shown, Main->State.DxData.Latitude, Main->State.DxData.Longitude, Main->State.HomeData.Frequency);
    QCOMPARE(Panel(FormChild<QPushButton>(*Main, "HomeElevation")), Fixed("%7.2f", home.Elevation));
    QCOMPARE(Panel(FormChild<QPushButton>(*Main, "DxElevation")), Fixed("%7.2f", dx.Elevation));
    QCOMPARE(FormChild<QPushButton>(*Main, "MutualDoppler")->styleSheet(), QString(GradientGreen));
    // The table holds the Doppler at the window's start, and the figure drifts from second to
    // second. The two texts can be held equal only if the clock did not tick during the jump.
    if (shown == w.Span.Start)
        QCOMPARE(Panel(FormChild<QPushButton>(*Main, "MutualDoppler")),
                 Cell(table, row, PlanTableModel::DopplerColumn) + " Hz");
    // One second before, the Moon had not yet risen at one end.
    const double before = std::fmin(
        PlannerMoon(w.Span.Start - 1, Main->State.HomeData.Latitude, Main->State.HomeData.Longitude, 0).Elevation,
        PlannerMoon(w.Span.Start - 1, Main->State.DxData.Latitude, Main->State.DxData.Longitude, 0).Elevation);
    QVERIFY2(before < 0.0, qPrintable(QString::number(before)));
    // The chart marks the same moment.
    QLineSeries* now = Planner->ui->Chart->NowMarker();
    QCOMPARE(now->count(), 2);
    // The chart's time axis counts hours from the start of the plan: 18:08 on the 20th, in a plan
    // from midnight on the 18th, lies near 66.13.
    QCOMPARE_NEAR(now->at(0).x(), (w.Span.Start - Planner->LastConditions().Start) / 3600.0, 1e-9);
}

void TestPlannerWindow::ChartFollowsThePlan()
{
    UseGrid("PM95");
    QVERIFY(Plan());
    ElevationChart* chart = Planner->ui->Chart;
    QVERIFY(chart->HasPlan());
    QCOMPARE(chart->HomeCurve()->count(), chart->SamplesPerCurve());
    QCOMPARE(chart->DxCurve()->count(), chart->SamplesPerCurve());
    // The shade's outline takes four points for each window and two more of its own, so a plan
    // with 7 windows gives 30 points. A plan with none would leave 2.
    QCOMPARE(chart->WindowShade()->count(), 2 + 4 * Planner->ui->WindowTable->model()->rowCount());
    // Seven days: one tick label a day, each a UTC date.
    QCOMPARE(chart->TimeAxis()->categoriesLabels(),
             QStringList({"12-19", "12-20", "12-21", "12-22", "12-23", "12-24"}));
    // The curve is the elevation the panels use.
    const QPointF p = chart->HomeCurve()->at(chart->SamplesPerCurve() / 3);
    // Back from hours on the axis to a whole second, the unit PlannerMoon() takes. The tight
    // tolerance below holds only while the chart samples at whole seconds.
    const std::int64_t t = Planner->LastConditions().Start + std::llround(p.x() * 3600.0);
    QCOMPARE_NEAR(p.y(), PlannerMoon(t, Main->State.HomeData.Latitude, Main->State.HomeData.Longitude, 0).Elevation,
                  1e-9);

    // Resized: sampled again to the new width.
    const int before = chart->SamplesPerCurve();
    // A width of 1000 becomes 750. The sum leaves the width unchanged only at 500, where no new
    // sampling would be seen.
    Planner->resize(Planner->width() / 2 + 250, Planner->height());
    // The chart samples again from the event loop some time after the resize, so the count is
    // waited for and not read at once.
    QTRY_VERIFY_WITH_TIMEOUT(chart->SamplesPerCurve() != before, 2000);
    QCOMPARE(chart->HomeCurve()->count(), chart->SamplesPerCurve());

    // Hover: the time under the pointer and both elevations.
    const QPoint centre = chart->viewport()->rect().center();
    std::int64_t at = 0;
    // Keeps the time under the centre of the plot; the hover text is compared with this same
    // second below.
    QVERIFY(chart->TimeAt(centre, &at));
    // The event is sent straight to the viewport, where the chart gets its mouse moves, so the
    // test does not depend on where the real pointer is.
    QMouseEvent move(QEvent::MouseMove, QPointF(centre), QPointF(chart->viewport()->mapToGlobal(centre)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart->viewport(), &move);
    QTRY_VERIFY(!Planner->ui->HoverLabel->text().isEmpty());
    const QString text = Planner->ui->HoverLabel->text();
    QCOMPARE(text, chart->HoverText(at));
    QVERIFY2(text.contains(QString::number(
                 PlannerMoon(at, Main->State.HomeData.Latitude, Main->State.HomeData.Longitude, 0).Elevation, 'f', 2)),
             qPrintable(text));
    QVERIFY2(text.contains("DX"), qPrintable(text));
}

void TestPlannerWindow::ListOfStations()
{
    UseExampleList();
    QVERIFY(Plan());
    QTableView* table = Planner->ui->WindowTable;
    QVERIFY(!table->isColumnHidden(PlanTableModel::StationColumn));
    QVERIFY(table->model()->rowCount() > 10);
    QSet<QString> stations;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        stations.insert(Cell(table, r, PlanTableModel::StationColumn));
        // The windows of all stations are merged into one table by start time. Equal starts are
        // allowed, since two stations may share a grid.
        if (r > 0)
            QVERIFY(Planner->Rows()[r - 1].Window.Span.Start <= Planner->Rows()[r].Window.Span.Start);
    }
    // A station is named by call and grid with a blank between them, and the grid stands as the
    // list gives it, with four or six characters.
    QVERIFY2(stations.contains("Q0ABC JO65") && stations.contains("Q0VWX PM85ul"),
             qPrintable(QStringList(stations.values()).join(",")));
    // Each station's windows are the search's for it alone.
    PlanStation home{"", "", Main->State.HomeData.Latitude, Main->State.HomeData.Longitude}, dx{"", "JO59jw", 0, 0};
    GridToLatLong("JO59jw", &dx.Latitude, &dx.Longitude);
    const std::vector<MutualWindow> alone = FindMutualWindows(TrackHome(home, Planner->LastConditions()), dx);
    QStringList got;
    // Both lists are in order of start, so they can be compared element by element. A window
    // missing, extra or out of place makes them differ.
    for (const PlanRow& r : Planner->Rows())
        if (r.Callsign == "Q0DEF")
            got << IsoTime(r.Window.Span.Start);
    QStringList want;
    for (const MutualWindow& w : alone)
        want << IsoTime(w.Span.Start);
    QCOMPARE(got, want);
    // Selecting a row shows its station on the chart.
    const int last = table->model()->rowCount() - 1;
    // Selecting is enough to change the chart's DX curve; no new plan is run. The check takes one
    // sample of that curve and computes the elevation afresh from the row's grid.
    table->selectRow(last);
    const QString grid = Planner->Rows()[last].Grid;
    double lat = 0, lon = 0;
    GridToLatLong(grid.toLatin1().constData(), &lat, &lon);
    const QPointF p = Planner->ui->Chart->DxCurve()->at(10);
    QCOMPARE_NEAR(
        p.y(), PlannerMoon(Planner->LastConditions().Start + std::llround(p.x() * 3600), lat, lon, 0).Elevation, 1e-9);
}

// The planner takes up to 10,000 stations of a list and says how many it
// left out; a line longer than the reader's piece is one station, not many
// "stations with a bad grid".
void TestPlannerWindow::ListLimitsAreSaid()
{
    testsupport::Watchdog watchdog(120, "planning a list of 10,050 stations");
    QByteArray many;
    // Fifty stations more than the planner takes, all valid, so that the number left out comes
    // from the limit alone.
    for (int i = 0; i < 10050; ++i)
        many += "Q0M" + QByteArray::number(i) + ",JO65,,,,,x\n";
    WriteDataFile("Eme5760M.txt", many);
    UseList("Eme5760M.txt");
    Planner->ui->DaysSpin->setValue(60);
    // The spy is made before the click, so that a plan that ends quickly is still counted.
    QSignalSpy done(Planner, SIGNAL(PlanFinished()));
    Click(Planner, "PlanButton");
    // Read right after the click: the planner has to say what it left out when it starts, not when
    // it is done. The plan itself is of no interest here and is cancelled next.
    QCOMPARE(Planner->ui->StatusLabel->text(),
             QString("10,000 of 10,050 stations planned, 50 left out; the planner takes at most 10,000."));
    Click(Planner, "CancelButton");
    // wait() returns true only for a signal that comes after the call. A plan that had already
    // finished would make it run into its timeout, hence the look at the count first.
    QVERIFY(done.count() > 0 || done.wait(PlanTimeoutMs));

    QByteArray longLines;
    // Each line is a good station followed by 10,000 commas. Read in pieces of 255 characters it
    // would fall into about 40, and all but the first would look like stations without a grid.
    for (int i = 0; i < 50; ++i)
        longLines += "Q0L" + QByteArray::number(i) + ",JO65,,,,,x" + QByteArray(10000, ',') + "\n";
    WriteDataFile("Eme3400M.txt", longLines);
    UseList("Eme3400M.txt");
    Planner->ui->DaysSpin->setValue(1);
    QVERIFY(Plan());
    const QString status = Planner->ui->StatusLabel->text();
    QVERIFY2(status.startsWith("50 lines over 255 characters: the rest of each left out. ")
                 && !status.contains("bad grid"),
             qPrintable(status));
    QSet<QString> stations;
    for (const PlanRow& r : Planner->Rows())
        stations.insert(r.Callsign);
    // At most 50, not exactly 50, since only stations with a window in the one day planned appear
    // in the rows.
    QVERIFY2(stations.size() <= 50 && !stations.isEmpty(), qPrintable(QStringList(stations.values()).join(",")));
}

void TestPlannerWindow::BadInputIsReported_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // The message column holds a piece of the expected status text. The value is not used in this
    // row: init() has already cleared the DX, which is the whole of the bad input.
    QTest::newRow("no DX set") << "current"
                               << ""
                               << "No DX station";
    QTest::newRow("bad grid") << "grid"
                              << "12AB"
                              << "not a grid";
    QTest::newRow("empty grid") << "grid"
                                << ""
                                << "not a grid";
    QTest::newRow("grid too short") << "grid"
                                    << "FN4"
                                    << "not a grid";
    // The name has to be one the list box offers, while its file must not exist; the test body
    // removes it before every row.
    QTest::newRow("missing list") << "list"
                                  << "Eme47G.txt"
                                  << "missing";
    QTest::newRow("list of comments") << "list"
                                      << "Eme50M.txt"
                                      << "no station";
    QTest::newRow("list of bad grids") << "list"
                                       << "Eme432M.txt"
                                       << "no station";
}

void TestPlannerWindow::BadInputIsReported()
{
    QFETCH(QString, mode);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFile::remove(AppDataDir() + "Eme47G.txt");
    WriteDataFile("Eme50M.txt", "/ nothing here\n/ still nothing\n");
    // Three ways to have no usable grid: a malformed one, an empty one after a call, and a line
    // that is only a word.
    WriteDataFile("Eme432M.txt", "Q0A,12AB,,,,,x\nQ0B,,,,,,y\nZZZZZZ,,,,,,\n");
    if (mode == "grid")
        UseGrid(value);
    else if (mode == "list")
        UseList(value);
    // Rows of an earlier test may still be in the table. Input that is turned down must leave them
    // alone, so the count is compared with what it was and not with zero.
    const int rowsBefore = Planner->ui->WindowTable->model()->rowCount();
    QVERIFY(Plan());
    QVERIFY(!Planner->IsRunning());
    QVERIFY(Planner->ui->PlanButton->isEnabled());
    QVERIFY2(Planner->ui->StatusLabel->text().contains(message), qPrintable(Planner->ui->StatusLabel->text()));
    QCOMPARE(Planner->ui->WindowTable->model()->rowCount(), rowsBefore);
}

void TestPlannerWindow::RangesAreHeld()
{
    // The spin boxes clamp what they are given: 0 days becomes 1 and 61 becomes 60, while
    // elevations of -5 and 75 become -2 and 60.
    Planner->ui->DaysSpin->setValue(0);
    QCOMPARE(Planner->ui->DaysSpin->value(), 1);
    Planner->ui->DaysSpin->setValue(61);
    QCOMPARE(Planner->ui->DaysSpin->value(), 60);
    Planner->ui->HomeMinElevationSpin->setValue(-5);
    QCOMPARE(Planner->ui->HomeMinElevationSpin->value(), -2.0);
    Planner->ui->DxMinElevationSpin->setValue(75);
    QCOMPARE(Planner->ui->DxMinElevationSpin->value(), 60.0);
    // Typed text out of range is not taken either.
    Planner->ui->DaysSpin->setValue(7);
    // Selected first, so that the typed digits replace the 7 and are not added to it.
    Planner->ui->DaysSpin->selectAll();
    QTest::keyClicks(Planner->ui->DaysSpin, "99");
    QVERIFY(Planner->ui->DaysSpin->value() <= 60);
}

void TestPlannerWindow::NoWindowsSaysSo()
{
    // Near the pole the Moon never climbs 60 degrees.
    UseGrid("JR99mm");
    // JR99mm lies at about 89.5 degrees north. There the Moon's elevation is nearly its
    // declination, which stays below 30 degrees, so a limit of 60 is out of reach on any date.
    Planner->ui->DxMinElevationSpin->setValue(60);
    QVERIFY(Plan());
    // Finding nothing is a finished plan with its own page in the stack, unlike bad input, which
    // leaves the table as it was.
    QCOMPARE(Planner->ui->ResultStack->currentWidget(), Planner->ui->EmptyPage);
    QVERIFY(Planner->ui->EmptyLabel->isVisible());
    QCOMPARE(Planner->ui->EmptyLabel->text(), QString("No mutual windows in the period."));
    QVERIFY(!Planner->ui->ExportButton->isEnabled());
}

void TestPlannerWindow::CancelMidRun()
{
    QByteArray list;
    for (int i = 0; i < 1000; ++i) {
        char grid[8] = {};
        // Spreads the stations over latitudes -60 to 69 and longitudes -180 to 179. Station 100,
        // for example, gets -60 + 50 = -10 and -180 + 220 = 40.
        LatLongToGrid(grid, -60.0 + (i * 7 % 130), -180.0 + (i * 13 % 360));
        list += "Q0C" + QByteArray::number(i) + "," + grid + ",,,,,x\n";
    }
    WriteDataFile("Eme10G.txt", list);
    UseList("Eme10G.txt");
    Planner->ui->DaysSpin->setValue(60);
    int ticks = 0;
    QTimer probe;
    // The timer can fire only while the event loop turns, so its count shows whether the window
    // stays responsive during a plan.
    connect(&probe, &QTimer::timeout, [&ticks]() { ++ticks; });
    probe.start(10);
    QSignalSpy done(Planner, SIGNAL(PlanFinished()));
    Click(Planner, "PlanButton");
    // The click has to return while the plan is still going; a plan computed inside the click
    // would be over by now.
    QVERIFY(Planner->IsRunning());
    QVERIFY(Planner->ui->CancelButton->isEnabled());
    // Let the event loop run while the plan does (the probe ticks once), then
    // cancel: the plan of 1000 stations over 60 days takes far longer than
    // the probe's 10 ms, so it is still running.
    QElapsedTimer waited;
    waited.start();
    // Three ways out: the probe has ticked, the plan has ended, or 20 seconds are gone. The next
    // line tells the second from the others.
    while (ticks == 0 && done.count() == 0 && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QVERIFY2(done.count() == 0, "the plan ended before it could be cancelled");
    Click(Planner, "CancelButton");
    QVERIFY(done.count() > 0 || done.wait(PlanTimeoutMs));
    QCOMPARE(Planner->ui->StatusLabel->text(), QString("Cancelled."));
    QVERIFY(!Planner->IsRunning());
    QVERIFY(Planner->ui->PlanButton->isEnabled());
    QVERIFY(!Planner->ui->CancelButton->isEnabled());
    // The event loop kept running throughout.
    QVERIFY2(ticks > 0, "no timer ran while planning");
    // And the window plans again afterwards.
    Planner->ui->DaysSpin->setValue(1);
    QVERIFY(Plan());
    QVERIFY2(Planner->ui->StatusLabel->text().contains("window"), qPrintable(Planner->ui->StatusLabel->text()));
}

void TestPlannerWindow::ConditionsAreSaved()
{
    Planner->ui->DaysSpin->setValue(12);
    Planner->ui->HomeMinElevationSpin->setValue(3.5);
    Planner->ui->DxMinElevationSpin->setValue(-1.5);
    Planner->ui->SunLimitCheck->setChecked(true);
    Planner->ui->MinSunSeparationSpin->setValue(25);
    // No plan is run and the window is not closed in between, so each change of a control has to
    // reach the settings file by itself.
    PlannerSettings s = LoadPlannerSettings(PlannerSettingsPath());
    QCOMPARE(s.Days, 12);
    QCOMPARE(s.HomeMinElevation, 3.5);
    QCOMPARE(s.DxMinElevation, -1.5);
    QVERIFY(s.SunLimit);
    QCOMPARE(s.MinSunSeparation, 25.0);
    Planner->ui->SunLimitCheck->setChecked(false);
    s = LoadPlannerSettings(PlannerSettingsPath());
    QVERIFY(!s.SunLimit);
    // The home station's group is as it was.
    HomeRecord home{};
    LoadHomeData(SettingsFile, home);
    QCOMPARE(QByteArray(home.Grid), QByteArray("FN42kl"));
}

void TestPlannerWindow::ExportBothFormats()
{
    UseGrid("PM95");
    QVERIFY(Plan());
    QVERIFY(Planner->ui->ExportButton->isEnabled());
    const QString dir = QDir::homePath();
    QString error;
    // ExportTo() is given no format; the suffix of the path decides between CSV and iCalendar.
    QVERIFY2(Planner->ExportTo(dir + "/week.csv", &error), qPrintable(error));
    QVERIFY2(Planner->ExportTo(dir + "/week.ics", &error), qPrintable(error));
    QFile csv(dir + "/week.csv"), ics(dir + "/week.ics");
    QVERIFY(csv.open(QIODevice::ReadOnly) && ics.open(QIODevice::ReadOnly));
    const QByteArray csvText = csv.readAll(), icsText = ics.readAll();
    // Every CSV record ends in CRLF, and the header is one more record than there are rows.
    QCOMPARE(csvText.count("\r\n"), Planner->Rows().size() + 1);
    QCOMPARE(icsText.count("BEGIN:VEVENT"), Planner->Rows().size());
    QVERIFY(csvText.contains(IsoTime(Planner->Rows()[0].Window.Span.Start).toLatin1()));
    QVERIFY(icsText.contains("SUMMARY:EME " + BandName(Main->State.HomeData.Frequency).toLatin1() + " PM95"));
    // Stamped with the clock's time, however far the simulated time was moved.
    const int at = icsText.indexOf("DTSTAMP:") + 8;
    QDateTime stamp = QDateTime::fromString(QString::fromLatin1(icsText.mid(at, 16)), "yyyyMMdd'T'HHmmss'Z'");
    // The Z in the format is matched as a plain letter, so the text is parsed as local time.
    // Setting the time spec relabels the same digits as UTC without shifting them.
    stamp.setTimeSpec(Qt::UTC);
    QVERIFY2(std::llabs(stamp.toSecsSinceEpoch() - _time64(nullptr)) < 120, icsText.mid(at, 16).constData());
}

void TestPlannerWindow::NextEvents_data()
{
    QTest::addColumn<int>("event");
    QTest::newRow("moonrise") << int(NextEvent::Moonrise);
    QTest::newRow("moonset") << int(NextEvent::Moonset);
    QTest::newRow("mutual window") << int(NextEvent::MutualWindow);
}

void TestPlannerWindow::NextEvents()
{
    QFETCH(int, event);
    SetDx(Main->State, "Q0PM", "PM95");
    Main->UpdateDisplay();
    // These limits count only for the mutual window; moonrise and moonset are searched without
    // them. Two different values would show up if the ends were swapped.
    Planner->ui->HomeMinElevationSpin->setValue(2);
    Planner->ui->DxMinElevationSpin->setValue(1);
    const std::int64_t from = Utc(2026, 12, 20, 12);
    fixture::SimulateAt(*Main, from);
    // Playing, so that each jump can be seen to stop the clock.
    Main->TimeAdjustPlayButtonPressed();
    std::int64_t expected = 0;
    const PlanStation home{"", "", Main->State.HomeData.Latitude, Main->State.HomeData.Longitude},
        dx{"", "", Main->State.DxData.Latitude, Main->State.DxData.Longitude};
    switch (NextEvent(event)) {
    case NextEvent::Moonrise:
        QVERIFY(NextMoonrise(from, home.Latitude, home.Longitude, &expected));
        FormChild<QAction>(*Main, "actionNextMoonrise")->trigger();
        break;
    case NextEvent::Moonset:
        QVERIFY(NextMoonset(from, home.Latitude, home.Longitude, &expected));
        FormChild<QAction>(*Main, "actionNextMoonset")->trigger();
        break;
    case NextEvent::MutualWindow:
        QVERIFY(NextMutualWindow(from, home, dx, 2.0, 1.0, &expected));
        FormChild<QAction>(*Main, "actionNextMutualWindow")->trigger();
        break;
    }
    QVERIFY(!Main->TimeClock().Playing());
    const std::int64_t shown = ShownSecond(*Main, expected);
    QVERIFY2(shown >= 0, qPrintable(FormChild<QPushButton>(*Main, "DateTimeButton")->text()));
    QVERIFY(expected > from);
    const double el = PlannerMoon(expected, home.Latitude, home.Longitude, 0).Elevation;
    // Moonrise and moonset land on the minute the Rise and Set panels name
    // (the upper limb with refraction), not where the centre crosses 0.
    char minute[32];
    // 2440587.5 is the Julian date of 1970-01-01 00:00 UTC. Adding the seconds as days gives the
    // form FormatEventTime() takes: 43200 seconds make 2440588.0.
    FormatEventTime(2440587.5 + static_cast<double>(expected) / 86400.0, minute, sizeof minute);
    if (NextEvent(event) == NextEvent::Moonrise)
        QCOMPARE(FormChild<QPushButton>(*Main, "HomeRiseTime")->text(),
                 QString("Rise: ") + QString::fromLatin1(minute));
    if (NextEvent(event) == NextEvent::Moonset) {
        // The Set panel as it stood at `from` named this set.
        const __time64_t t = from;
        // _gmtime64() returns a buffer that later calls overwrite, so the result is copied.
        const struct tm utc = *_gmtime64(&t);
        SourceEntry moon{};
        ComputeSource(SourceId::Moon, CalcRiseSet, &utc, home.Latitude, home.Longitude, 144.0, &moon);
        char set[32];
        FormatSet(moon, set, sizeof set);
        QCOMPARE(QString::fromLatin1(minute), QString::fromLatin1(set));
    }
    if (NextEvent(event) == NextEvent::MutualWindow) {
        // Both ends up: the Mutual panel turns green at once.
        QCOMPARE(FormChild<QPushButton>(*Main, "MutualDoppler")->styleSheet(), QString(GradientGreen));
        // 2.0 is the home limit set above. The elevation is that of the expected second itself, so
        // it holds even if the clock has ticked since.
        QVERIFY(el >= 2.0);
    }
    QCOMPARE(Panel(FormChild<QPushButton>(*Main, "HomeElevation")),
             Fixed("%7.2f", PlannerMoon(shown, home.Latitude, home.Longitude, 0).Elevation));
}

void TestPlannerWindow::NoNextEventSaysSo()
{
    SetDx(Main->State, "Q0NP", "JR99mm");
    Planner->ui->DxMinElevationSpin->setValue(60);
    const std::int64_t offset = Main->State.TimeOffset;
    QString shown;
    // The handler is set before the trigger, because the message box holds up the trigger until it
    // is closed.
    testsupport::WhenModal([&shown](QDialog* d) {
        if (auto* box = qobject_cast<QMessageBox*>(d))
            shown = box->text();
    });
    FormChild<QAction>(*Main, "actionNextMutualWindow")->trigger();
    QVERIFY2(shown.contains("60 days"), qPrintable(shown));
    // A jump that finds nothing must not move the simulated time.
    QCOMPARE(std::int64_t(Main->State.TimeOffset), offset);

    Main->State.DxValid = false;
    std::memset(&Main->State.DxData, 0, sizeof Main->State.DxData);
    // Emptied so that the second check cannot pass on the text of the first box.
    shown.clear();
    testsupport::WhenModal([&shown](QDialog* d) {
        if (auto* box = qobject_cast<QMessageBox*>(d))
            shown = box->text();
    });
    FormChild<QAction>(*Main, "actionNextMutualWindow")->trigger();
    QVERIFY2(shown.contains("No DX station"), qPrintable(shown));
}

void TestPlannerWindow::ListStartsAtTheHomeBand_data()
{
    QTest::addColumn<double>("mhz");
    QTest::addColumn<QString>("list");
    // The frequency need not be a list's own: 1296.1 still picks the 1296 list and 2320 picks the
    // 2304 one. 700 MHz belongs to no band and falls back to the favourites.
    QTest::newRow("144") << 144.0 << "Eme144M.txt";
    QTest::newRow("1296.1") << 1296.1 << "Eme1296M.txt";
    QTest::newRow("2320") << 2320.0 << "Eme2304M.txt";
    QTest::newRow("10368") << 10368.0 << "Eme10G.txt";
    QTest::newRow("no band") << 700.0 << "Favorites.txt";
}

void TestPlannerWindow::ListStartsAtTheHomeBand()
{
    QFETCH(double, mhz);
    QFETCH(QString, list);
    Model state;
    state.HomeData.Frequency = mhz;
    // The list is chosen while the window is being built, so each row needs a new window; the
    // shared one already has its choice.
    PlannerWindow fresh(state, nullptr, {});
    QCOMPARE(fresh.ui->ListCombo->currentData().toString(), list);
}

void TestPlannerWindow::TableSortsAndTicks()
{
    UseExampleList();
    QVERIFY(Plan());
    QTableView* table = Planner->ui->WindowTable;
    PlanTableModel* model = Planner->Table();
    const int rows = model->rowCount();
    QVERIFY(rows > 10);
    QVERIFY(table->isSortingEnabled());

    // The selection goes with its window through a sort.
    table->selectRow(rows / 2);
    // A copy, as the sorts below put other windows in this row.
    const PlanRow picked = model->RowAt(rows / 2);
    // Numbers as numbers ("10.2" after "9.5"), times as times, empty cells last.
    for (int column : {int(PlanTableModel::MaxElHomeColumn), int(PlanTableModel::DopplerColumn),
                       int(PlanTableModel::PolarisationColumn), int(PlanTableModel::DurationColumn),
                       int(PlanTableModel::StartColumn), int(PlanTableModel::DegradationDxColumn)}) {
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            table->sortByColumn(column, order);
            for (int r = 1; r < rows; ++r) {
                const double a = model->index(r - 1, column).data(PlanTableModel::SortRole).toDouble();
                const double b = model->index(r, column).data(PlanTableModel::SortRole).toDouble();
                // Empty cells sort as NaN. A NaN in b passes, but a NaN in a followed by a number
                // fails, since every comparison with NaN is false. So the empty cells have to come
                // last in both directions.
                QVERIFY2(std::isnan(b) || (order == Qt::AscendingOrder ? a <= b : a >= b),
                         qPrintable(QString("column %1 row %2: %3 then %4 (%5 then %6)")
                                        .arg(column)
                                        .arg(r)
                                        .arg(a)
                                        .arg(b)
                                        .arg(Cell(table, r - 1, column), Cell(table, r, column))));
            }
            // A sort may neither drop the selection nor leave it on the same row number: the one
            // selected row must still be the window picked, known by its call and start.
            const QModelIndexList selected = table->selectionModel()->selectedRows();
            QCOMPARE(selected.size(), 1);
            const PlanRow& now = model->RowAt(selected.first().row());
            QCOMPARE(now.Callsign, picked.Callsign);
            QCOMPARE(now.Window.Span.Start, picked.Window.Span.Start);
        }
    }
    table->sortByColumn(PlanTableModel::StationColumn, Qt::AscendingOrder);
    for (int r = 1; r < rows; ++r)
        QVERIFY(Cell(table, r - 1, PlanTableModel::StationColumn)
                    .compare(Cell(table, r, PlanTableModel::StationColumn), Qt::CaseInsensitive)
                <= 0);

    // Ticked through the check column, as a click does; the export takes
    // those rows alone, in time order, and every row when none is ticked.
    table->sortByColumn(PlanTableModel::MaxElDxColumn, Qt::DescendingOrder);
    QVector<std::int64_t> tickedStarts;
    // Ticked while the table is sorted by elevation, so these rows need not be in order of time.
    // All three exist, as there are more than 10 rows.
    for (int r : {0, 3, 7}) {
        QVERIFY(model->setData(model->index(r, PlanTableModel::TickColumn), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model->index(r, PlanTableModel::TickColumn).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        tickedStarts << model->RowAt(r).Window.Span.Start;
    }
    QVERIFY(model->flags(model->index(0, PlanTableModel::TickColumn)) & Qt::ItemIsUserCheckable);
    std::sort(tickedStarts.begin(), tickedStarts.end());
    // Sorting again after ticking shows that the ticks belong to the windows and not to the row
    // numbers.
    table->sortByColumn(PlanTableModel::StartColumn, Qt::AscendingOrder);
    QCOMPARE(model->TickedCount(), 3);
    const QString dir = QDir::homePath();
    QString error;
    QVERIFY2(Planner->ExportTo(dir + "/ticked.csv", &error), qPrintable(error));
    QFile csv(dir + "/ticked.csv");
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    QCOMPARE(lines.size(), 3 + 2);  // header, three records, the empty rest after the last CRLF
    for (int i = 0; i < 3; ++i)
        QVERIFY2(lines[i + 1].contains(IsoTime(tickedStarts[i]).toLatin1()), lines[i + 1].constData());
    // With every tick taken away the export goes back to all rows.
    for (int r = 0; r < rows; ++r)
        model->SetTicked(r, false);
    QCOMPARE(model->RowsToExport().size(), rows);

    // Planned again: the new rows come in the order chosen, none ticked.
    table->sortByColumn(PlanTableModel::MaxElDxColumn, Qt::DescendingOrder);
    model->SetTicked(0, true);
    QVERIFY(Plan());
    QCOMPARE(model->TickedCount(), 0);
    for (int r = 1; r < model->rowCount(); ++r)
        QVERIFY(model->RowAt(r - 1).Window.MaxElevationDx >= model->RowAt(r).Window.MaxElevationDx);
    // The sort order outlives a plan and init() does not reset it. Later tests that walk Rows() in
    // order of time need it back.
    table->sortByColumn(PlanTableModel::StartColumn, Qt::AscendingOrder);
}

void TestPlannerWindow::HeadersSayWhereFiguresAreTaken()
{
    const QAbstractItemModel* m = Planner->ui->WindowTable->model();
    auto tip = [m](int column) { return m->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(); };
    QVERIFY2(tip(PlanTableModel::DopplerColumn).contains("start of the window"),
             qPrintable(tip(PlanTableModel::DopplerColumn)));
    QVERIFY(tip(PlanTableModel::PolarisationColumn).contains("middle of the window"));
    QVERIFY(tip(PlanTableModel::SunColumn).contains("middle of the window"));
    QVERIFY(tip(PlanTableModel::DegradationColumn).contains("worst"));
    QVERIFY(tip(PlanTableModel::DegradationDxColumn).contains("worst"));
    QVERIFY(tip(PlanTableModel::StartColumn).contains("Moon's centre")
            && tip(PlanTableModel::StartColumn).contains("minimum elevation"));
    // The column with the blank header is included: it needs a tip most of all.
    for (int c = 0; c < m->columnCount(); ++c)
        QVERIFY2(!tip(c).isEmpty(), qPrintable(QString::number(c)));
}

void TestPlannerWindow::CalendarImportsTheSameWindowOnce()
{
    // A week's plan, then the same again from the middle of its first whole
    // window, each exported; imported one after the other into a calendar
    // that replaces an event of the same UID.
    UseGrid("PM95");
    Planner->ui->AlarmSpin->setValue(15);
    QVERIFY(Plan());
    // A copy, because the next plan replaces the rows.
    const QVector<PlanRow> first = Planner->Rows();
    const QString dir = QDir::homePath();
    QString error;
    QVERIFY2(Planner->ExportTo(dir + "/first.ics", &error), qPrintable(error));
    std::int64_t middle = 0;
    for (const PlanRow& r : first)
        if (!r.Window.Span.OpenAtStart && r.Window.Span.End - r.Window.Span.Start > 3600) {
            middle = r.Window.Span.Start + (r.Window.Span.End - r.Window.Span.Start) / 2;
            break;
        }
    QVERIFY(middle > 0);
    fixture::SimulateAt(*Main, middle);
    QVERIFY(Plan());
    const QVector<PlanRow> second = Planner->Rows();
    // The second plan starts inside a window, so its first row has a later start than the same
    // window had in the first plan. The export must still give both the same UID.
    QVERIFY(second.front().Window.Span.OpenAtStart);
    QVERIFY2(Planner->ExportTo(dir + "/second.ics", &error), qPrintable(error));
    Planner->ui->AlarmSpin->setValue(-1);

    // The distinct windows of the two plans: those that overlap in time are one.
    int expected = first.size();
    for (const PlanRow& b : second) {
        bool seen = false;
        for (const PlanRow& a : first)
            seen = seen || (a.Window.Span.Start < b.Window.Span.End && b.Window.Span.Start < a.Window.Span.End);
        expected += seen ? 0 : 1;
    }
    // At least one window has to be in both plans, or the import would show nothing about repeated
    // events.
    QVERIFY(expected < first.size() + second.size());

    QProcess python;
    // The script gets the files in the order of import and prints the events left at the end as
    // JSON, which is counted below.
    python.start("/usr/bin/python3", {QFINDTESTDATA("ics_events.py"), dir + "/first.ics", dir + "/second.ics"});
    QVERIFY2(python.waitForFinished(30000), "python3 did not finish");
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonObject events = QJsonDocument::fromJson(python.readAllStandardOutput()).object()["events"].toObject();
    QCOMPARE(events.size(), expected);
    for (const QJsonValue& e : events) {
        const QJsonObject o = e.toObject();
        QVERIFY2(o["summary"].toString() == "EME 144 MHz PM95", qPrintable(o["summary"].toString()));
        QCOMPARE(o["alarms"].toArray().size(), 1);
        // Python prints minus 15 minutes this way: one day back and 23:45:00 forward, -86400 +
        // 85500 = -900 seconds.
        QCOMPARE(o["alarms"].toArray()[0].toString(), QString("-1 day, 23:45:00"));
    }
}

void TestPlannerWindow::ExportDialogStartsInDocuments()
{
    UseGrid("PM95");
    QVERIFY(Plan());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder: the home folder, never the working folder.
    QDir(documents).removeRecursively();
    QCOMPARE(QFileInfo(Planner->ExportStartPath()).absolutePath(), QDir::home().absolutePath());
    QDir().mkpath(documents);
    QCOMPARE(QFileInfo(Planner->ExportStartPath()).absolutePath(), QDir(documents).absolutePath());
    const QString elsewhere = QDir::homePath() + "/skeds";
    QDir().mkpath(elsewhere);
    QString seen;
    // Set up before the click, since the dialog holds up the click until it is closed.
    testsupport::WhenModal<QFileDialog>([&](QFileDialog* d) {
        // Noted before setDirectory() below changes it: this is the folder the dialog opened in.
        seen = d->directory().absolutePath();
        // The iCalendar type chosen, a name typed without a suffix. Typed
        // into the name field: selectFile leaves the field alone once it
        // has the focus, which under load it may already have.
        d->selectNameFilter("iCalendar (*.ics)");
        d->setDirectory(elsewhere);
        // The field has this object name in Qt's own file dialog; a native one has no such child,
        // and the check below would fail.
        QLineEdit* name = d->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText("week");
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(d, "accept");
    });
    Click(Planner, "ExportButton");
    QCOMPARE(seen, QDir(documents).absolutePath());
    // Only "week" was typed; the .ics has to come from the chosen file type.
    QFile written(elsewhere + "/week.ics");
    QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(Planner->ui->StatusLabel->text()));
    QVERIFY(written.readAll().startsWith("BEGIN:VCALENDAR"));
    // The folder is remembered, also by the next start of the program.
    QCOMPARE(QFileInfo(Planner->ExportStartPath()).absolutePath(), QDir(elsewhere).absolutePath());
    QCOMPARE(LoadPlannerSettings(PlannerSettingsPath()).ExportFolder, QDir(elsewhere).absolutePath());
    // The filter's suffix is added only to a name that has none: plan.ics stays as it is, even
    // with the CSV filter.
    QCOMPARE(PlannerWindow::WithSuffixOfFilter("/x/plan", "CSV (*.csv)"), QString("/x/plan.csv"));
    QCOMPARE(PlannerWindow::WithSuffixOfFilter("/x/plan.ics", "CSV (*.csv)"), QString("/x/plan.ics"));
}

// The macro supplies main(). The .moc file is included after it because the Q_OBJECT class is
// defined in this source and not in a header.
HALVORIN_TEST_MAIN(TestPlannerWindow)
#include "test_planner_window.moc"
