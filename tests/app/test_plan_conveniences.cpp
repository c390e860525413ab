// SPDX-License-Identifier: GPL-3.0-or-later
// Plan > Recent DX and Plan > Moon Data as a user meets them: every way of
// setting the DX station puts it on the list, the list offers it again after
// a restart, choosing an entry makes it the DX station with its figures at
// once; the Moon Data window is one, non-modal, and follows the displayed
// time every second.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "app/main_loop.h"
#include "app/moondatawindow.h"
#include "astro/ephemeris_cache.h"
#include "astro/event_text.h"
#include "astro/locator.h"
#include "astro/moon_data.h"
#include "dialogs/dxselectdialog.h"
#include "dialogs/dxstationdialog.h"
#include "dialogs/favoritesdialog.h"
#include "model/ephemeris_settings.h"
#include "model/model.h"
#include "model/recent_dx.h"
#include "platform/time64.h"
#include "tests/app/window_fixture.h"
#include "tests/dialogs/widget_driving.h"
#include "tests/form_child.h"
#include "tests/lists/list_files.h"
#include "tests/modal_dialog.h"
#include "tests/test_support.h"
#include "tests/window_with_state.h"

namespace {

void ClickRow(QDialog* dialog, int row)
{
    auto* table = dialog->findChild<QAbstractItemView*>("tableWidget");
    QVERIFY(table && table->model()->index(row, 0).data().isValid());
    emit table->clicked(table->model()->index(row, 0));
}

QStringList MenuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    return texts;
}

// Makes the state's "now" utcSeconds, early enough in the wall clock's
// second that the next step still sees it.
void SimulateAt(Model& state, __time64_t utcSeconds)
{
    fixture::AwayFromSecondEdge();
    state.TimeOffset = static_cast<std::int32_t>(utcSeconds - _time64(nullptr));
}

// The figure's number in a "Name: value unit" line.
double ValueOf(const QString& line)
{
    const QRegularExpression pattern(QStringLiteral("^[A-Za-z ]+: (-?[0-9.]+) .+$"));
    const QRegularExpressionMatch m = pattern.match(line);
    return m.hasMatch() ? m.captured(1).toDouble() : std::nan("");
}

// The panel step at utcSeconds, taken again when the wall clock moved into
// the next second during it (a busy machine); false after three such tries.
bool StepAt(MainWindow& w, __time64_t utcSeconds)
{
    for (int attempt = 0; attempt < 3; ++attempt)
        if (fixture::PanelStepAt(w, utcSeconds))
            return true;
    return false;
}

constexpr __time64_t April9th2024 = 1712620800;  // 2024-04-09 00:00:00 UTC, the morning after a new Moon
constexpr __time64_t Day = 86400;

}  // namespace

class PlanConveniencesTest : public QObject {
    Q_OBJECT

    testsupport::WindowWithState w;

    // A run of the program: a fresh state, the settings file as it stands.
    void Start()
    {
        w = testsupport::MakeWindowWithState();
        w->TimeClock().Stop();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    QPushButton* Button(const char* name) const { return testsupport::FormChild<QPushButton>(*w, name); }
    QMenu* Menu(const char* name) const { return testsupport::FormChild<QMenu>(*w, name); }
    QAction* Action(const char* name) const { return testsupport::FormChild<QAction>(*w, name); }

    QPoint OnMap(int x, int y) const
    {
        return testsupport::FormChild<QWidget>(*w, "centralWidget")->geometry().topLeft()
            + testsupport::FormChild<QWidget>(*w, "WorldMap")->geometry().topLeft() + QPoint(x, y);
    }

private slots:
    void init()
    {
        fixture::RemoveSettingsFile();
        Start();
    }
    void cleanup() { w.reset(); }

    void planMenuEntries();
    void everyWayOfSettingTheDxRecords_data();
    void everyWayOfSettingTheDxRecords();
    void menuListsNewestFirst();
    void mapClickAfterAListedStation();
    void dxEntryWithTheCallCleared();
    void unusableEntriesAreNeitherOfferedNorApplied();
    void choosingAnEntryMakesItTheDx();
    void restartOffersTheLastDxInTwoClicks();
    void moonDataIsOneNonModalWindow();
    void ownWindowsAreWindowsToAssistiveTechnology_data();
    void ownWindowsAreWindowsToAssistiveTechnology();
    void moonDataShowsTheFiguresAtTheDisplayedTime();
    void moonDataWithoutHomeStation();
};

void PlanConveniencesTest::planMenuEntries()
{
    Model& state = w->State;
    QMenu* plan = Menu("menuPlan");
    QVERIFY(plan->actions().contains(Menu("menuRecentDx")->menuAction()));
    QVERIFY(plan->actions().contains(Action("actionMoonData")));
    QCOMPARE(Menu("menuRecentDx")->title(), QString("Recent DX"));
    QCOMPARE(Action("actionMoonData")->text(), QString("Moon Data"));
    // Nothing recorded yet: the entry is greyed; opening the Plan menu
    // after a station was set offers it.
    emit plan->aboutToShow();
    QVERIFY(!Menu("menuRecentDx")->menuAction()->isEnabled());
    QVERIFY(Menu("menuRecentDx")->actions().isEmpty());
    CopyField(state.DxData.Grid, GridBytes, "FN31");
    RecordDxStation(state);
    emit plan->aboutToShow();
    QVERIFY(Menu("menuRecentDx")->menuAction()->isEnabled());
    QCOMPARE(MenuTexts(Menu("menuRecentDx")), QStringList{"FN31"});
}

void PlanConveniencesTest::everyWayOfSettingTheDxRecords_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("records");
    QTest::newRow("DX entry, OK") << "entry" << true;
    QTest::newRow("DX entry, Cancel") << "entry cancel" << false;
    QTest::newRow("DX station list, OK") << "dx list" << true;
    QTest::newRow("band list, OK") << "band list" << true;
    QTest::newRow("band list, Cancel") << "band list cancel" << false;
    QTest::newRow("map click") << "map" << true;
    QTest::newRow("right click on the map") << "map right" << false;
}

void PlanConveniencesTest::everyWayOfSettingTheDxRecords()
{
    Model& state = w->State;
    QFETCH(QString, way);
    QFETCH(bool, records);
    listtest::WriteList("DxStations.txt", ",,,,,,North America\nQ0D,FN20,,,,,Example City\n");
    listtest::WriteList("Eme144M.txt", "Q0XYZ,FN31pr,,,,,Elsewhere\nQ0ABC,JO65,4x17el,1kW,H,JT65,Example Island\n");
    QString expected;
    if (way.startsWith("entry")) {
        const bool ok = way == "entry";
        testsupport::WhenModal<DxSelectDialog>([ok](DxSelectDialog* d) {
            drive::TypeAndFinish(drive::Child<QLineEdit>(d, "CallsignEdit"), "W1AW");
            drive::TypeAndFinish(drive::Child<QLineEdit>(d, "GridEdit"), "FN31");
            drive::ClickStandardButton(d, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        });
        drive::Click(Button("DxGrid"));
        expected = "W1AW FN31";
    } else if (way == "dx list") {
        testsupport::WhenModal<DxStationDialog>([](DxStationDialog* d) {
            ClickRow(d, 1);
            d->accept();
        });
        Action("actionDxStation")->trigger();
        expected = "Q0D FN20";
    } else if (way.startsWith("band list")) {
        const bool ok = way == "band list";
        testsupport::WhenModal<FavoritesDialog>([ok](FavoritesDialog* d) {
            ClickRow(d, 1);
            if (ok)
                d->accept();
            else
                d->reject();
        });
        Action("actionEme144M")->trigger();
        expected = "Q0ABC JO65";
    } else {
        // The grid is the clicked point's, and no call goes with it.
        CopyField(state.DxData.Callsign, CallsignBytes, "K1JT");
        const QPoint at = OnMap(800, 300);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(w->mapToGlobal(at)),
                          way == "map" ? Qt::LeftButton : Qt::RightButton,
                          way == "map" ? Qt::LeftButton : Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &press);
        double lat = 0, lon = 0;
        QVERIFY(w->WindowToLatLong(at, &lat, &lon));
        char grid[7];
        QCOMPARE(LatLongToGrid(grid, lat, lon), 0);
        expected = QString::fromLatin1(grid);
    }
    if (!records) {
        QVERIFY(state.RecentDx.isEmpty());
        QVERIFY(LoadRecentDx(RecentDxPath()).isEmpty());
        return;
    }
    QCOMPARE(state.RecentDx.size(), 1);
    QCOMPARE(RecentDxText(state.RecentDx[0]), expected);
    const QVector<RecentDxEntry> saved = LoadRecentDx(RecentDxPath());
    QCOMPARE(saved.size(), 1);
    QCOMPARE(RecentDxText(saved[0]), expected);
    // The DX station itself is still not saved anywhere else.
    QSettings file(SettingsFilePath(), QSettings::IniFormat);
    QCOMPARE(file.childGroups(), QStringList{"RECENT_DX"});
}

void PlanConveniencesTest::menuListsNewestFirst()
{
    Model& state = w->State;
    for (const char* grid : {"FN31", "JO65", "KO02"}) {
        std::memset(&state.DxData, 0, sizeof state.DxData);
        CopyField(state.DxData.Grid, GridBytes, grid);
        if (std::strcmp(grid, "JO65") != 0)
            CopyField(state.DxData.Callsign, CallsignBytes, grid[0] == 'F' ? "W1AW" : "SP\xc5\x81");
        RecordDxStation(state);
    }
    emit Menu("menuRecentDx")->aboutToShow();
    QCOMPARE(MenuTexts(Menu("menuRecentDx")), QStringList({QString::fromUtf8("SP\xc5\x81 KO02"), "JO65", "W1AW FN31"}));
}

void PlanConveniencesTest::mapClickAfterAListedStation()
{
    listtest::WriteList("Eme144M.txt", "Q0VKA,JO65,4x17el,1kW,H,JT65,Example Island\n");
    testsupport::WhenModal<FavoritesDialog>([](FavoritesDialog* d) {
        ClickRow(d, 0);
        d->accept();
    });
    Action("actionEme144M")->trigger();
    QCOMPARE(fixture::Text(Button("DxCallsign")), QString("Q0VKA"));

    const QPoint at = OnMap(500, 250);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &press);
    double lat = 0, lon = 0;
    QVERIFY(w->WindowToLatLong(at, &lat, &lon));
    char grid[7];
    QCOMPARE(LatLongToGrid(grid, lat, lon), 0);
    QCOMPARE(fixture::Text(Button("DxGrid")), QString::fromLatin1(grid));
    QCOMPARE(fixture::Text(Button("DxCallsign")), QString());
    emit Menu("menuRecentDx")->aboutToShow();
    QCOMPARE(MenuTexts(Menu("menuRecentDx")), QStringList({QString::fromLatin1(grid), "Q0VKA JO65"}));
}

void PlanConveniencesTest::dxEntryWithTheCallCleared()
{
    Model& state = w->State;
    CopyField(state.DxData.Callsign, CallsignBytes, "Q0VKA");
    CopyField(state.DxData.Grid, GridBytes, "JO65");
    w->UpdateDisplay();
    QCOMPARE(fixture::Text(Button("DxCallsign")), QString("Q0VKA"));
    testsupport::WhenModal<DxSelectDialog>([](DxSelectDialog* d) {
        drive::TypeAndFinish(drive::Child<QLineEdit>(d, "CallsignEdit"), "");
        drive::TypeAndFinish(drive::Child<QLineEdit>(d, "GridEdit"), "FN31");
        drive::ClickStandardButton(d, QDialogButtonBox::Ok);
    });
    drive::Click(Button("DxGrid"));
    // The new grid does not stand beside the old call on the panel.
    QCOMPARE(fixture::Text(Button("DxGrid")), QString("FN31"));
    QCOMPARE(fixture::Text(Button("DxCallsign")), QString());
    QCOMPARE(RecentDxText(state.RecentDx.value(0)), QString("FN31"));
}

void PlanConveniencesTest::unusableEntriesAreNeitherOfferedNorApplied()
{
    Model& state = w->State;
    // As a hand-edited file may hold them, beside one good station.
    state.RecentDx = {
        {"Q0BAD", "ZZ99zz"}, {"Q0NUL", QString::fromLatin1("FN31\0", 5)}, {"Q0\nLF", "FN31"}, {"W1AW", "FN31pr"}};
    std::memset(&state.DxData, 0, sizeof state.DxData);
    CopyField(state.DxData.Callsign, CallsignBytes, "Q0VKA");
    CopyField(state.DxData.Grid, GridBytes, "JO65");
    state.DxData.Latitude = 55.52;
    state.DxData.Longitude = 13.04;
    emit Menu("menuRecentDx")->aboutToShow();
    QCOMPARE(MenuTexts(Menu("menuRecentDx")), QStringList{"W1AW FN31pr"});
    for (int i = 0; i < 3; ++i) {
        w->ChooseRecentDx(i);
        QCOMPARE(QByteArray(state.DxData.Callsign), QByteArray("Q0VKA"));
        QCOMPARE(QByteArray(state.DxData.Grid), QByteArray("JO65"));
        QCOMPARE(state.DxData.Latitude, 55.52);
        QCOMPARE(state.DxData.Longitude, 13.04);
    }
    // Only unusable entries: nothing to offer.
    state.RecentDx = {{"Q0BAD", "ZZ99zz"}};
    emit Menu("menuRecentDx")->aboutToShow();
    QVERIFY(!Menu("menuRecentDx")->menuAction()->isEnabled());
}

void PlanConveniencesTest::choosingAnEntryMakesItTheDx()
{
    Model& state = w->State;
    // The older of two stations, set by a map click off its grid's centre.
    std::memset(&state.DxData, 0, sizeof state.DxData);
    CopyField(state.DxData.Callsign, CallsignBytes, "Q0ABC");
    CopyField(state.DxData.Grid, GridBytes, "JO65");
    RecordDxStation(state);
    CopyField(state.DxData.Callsign, CallsignBytes, "W1AW");
    CopyField(state.DxData.Grid, GridBytes, "FN31pr");
    state.DxData.Latitude = 41.7;
    state.DxData.Longitude = -72.7;
    RecordDxStation(state);
    w->UpdateDisplay();
    // A moment whose seconds are not 0, and no full update pending: only the
    // choice itself can bring the rise and set panels up to date.
    const __time64_t t = April9th2024 + 12 * 3600 + 34 * 60 + 56;
    QVERIFY(StepAt(*w, t));
    QVERIFY(StepAt(*w, t + 1));
    Button("DxRiseTime")->setText("Rise");

    emit Menu("menuRecentDx")->aboutToShow();
    QAction* older = Menu("menuRecentDx")->actions().at(1);
    QCOMPARE(older->text(), QString("Q0ABC JO65"));
    SimulateAt(state, t + 2);
    older->trigger();
    QCOMPARE(QByteArray(state.DxData.Callsign), QByteArray("Q0ABC"));
    QCOMPARE(QByteArray(state.DxData.Grid), QByteArray("JO65"));
    QCOMPARE_NEAR(state.DxData.Latitude, 55.52, 0.005);  // degrees: JO65's point
    QCOMPARE_NEAR(state.DxData.Longitude, 13.04, 0.005);  // degrees
    QVERIFY(state.DxValid);
    QCOMPARE(fixture::Text(Button("DxGrid")), QString("JO65"));
    QCOMPARE(fixture::Text(Button("DxCallsign")), QString("Q0ABC"));
    // It moved to the top.
    QCOMPARE(RecentDxText(state.RecentDx[0]), QString("Q0ABC JO65"));
    QCOMPARE(RecentDxText(LoadRecentDx(RecentDxPath())[0]), QString("Q0ABC JO65"));

    // The very next tick shows its figures, rise and set included.
    w->TimerEvent();
    QCOMPARE(Button("DateTimeButton")->text(), QString::fromLatin1(UtcTimeText(fixture::UtcOf(t + 2))));
    const struct tm utc = fixture::UtcOf(t + 2);
    SourceEntry moon{};
    ComputeSource(SourceId::Moon, CalcPosition | CalcDistance | CalcPhase | CalcRiseSet, &utc, state.DxData.Latitude,
                  state.DxData.Longitude, state.HomeData.Frequency, &moon);
    char rise[64];
    FormatRise(moon, rise, sizeof rise);
    QCOMPARE(fixture::Text(Button("DxRiseTime")), QString("Rise: ") + QString::fromLatin1(rise));
    char az[32];
    std::snprintf(az, sizeof az, "%7.2f", moon.Azimuth);
    QCOMPARE(fixture::Text(Button("DxAzimuth")), QString::fromLatin1(az));
}

void PlanConveniencesTest::restartOffersTheLastDxInTwoClicks()
{
    testsupport::WhenModal<DxSelectDialog>([](DxSelectDialog* d) {
        drive::TypeAndFinish(drive::Child<QLineEdit>(d, "CallsignEdit"), "DL1ABC");
        drive::TypeAndFinish(drive::Child<QLineEdit>(d, "GridEdit"), "JO62qm");
        drive::ClickStandardButton(d, QDialogButtonBox::Ok);
    });
    drive::Click(Button("DxGrid"));
    QVERIFY(w->State.DxValid);

    // A new run: the state starts zeroed, the list comes from the file.
    w.reset();
    Start();
    Model& state = w->State;
    QVERIFY(!state.DxValid);
    QCOMPARE(fixture::Text(Button("DxGrid")), QString());

    // Click 1: the Plan menu (whose Recent DX entry opens as the pointer
    // reaches it); click 2: the station.
    QMenuBar* bar = w->menuBar();
    QAction* planAction = Menu("menuPlan")->menuAction();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(planAction).center());
    QTRY_VERIFY(Menu("menuPlan")->isVisible());
    QMenu* plan = Menu("menuPlan");
    const QPoint recentAt = plan->actionGeometry(Menu("menuRecentDx")->menuAction()).center();
    QTest::mouseMove(plan, recentAt);
    plan->setActiveAction(Menu("menuRecentDx")->menuAction());
    QTRY_VERIFY(Menu("menuRecentDx")->isVisible());
    QMenu* recent = Menu("menuRecentDx");
    QCOMPARE(MenuTexts(recent), QStringList{"DL1ABC JO62qm"});
    QTest::mouseClick(recent, Qt::LeftButton, Qt::NoModifier, recent->actionGeometry(recent->actions()[0]).center());
    QTRY_VERIFY(state.DxValid);
    QCOMPARE(QByteArray(state.DxData.Callsign), QByteArray("DL1ABC"));
    QCOMPARE(fixture::Text(Button("DxGrid")), QString("JO62qm"));
    QCOMPARE_NEAR(state.DxData.Latitude, 52.5208333, 1e-6);  // degrees: JO62qm's centre
    QCOMPARE_NEAR(state.DxData.Longitude, 13.375, 1e-6);  // degrees
}

void PlanConveniencesTest::moonDataIsOneNonModalWindow()
{
    Model& state = w->State;
    QVERIFY(!MoonDataWindow::Current(w.get()));
    Action("actionMoonData")->trigger();
    Action("actionMoonData")->trigger();
    QCOMPARE(w->findChildren<MoonDataWindow*>().size(), 1);
    MoonDataWindow* view = MoonDataWindow::Current(w.get());
    QVERIFY(view && view->isVisible() && view->isWindow());
    QCOMPARE(view->windowTitle(), QString("Moon Data"));
    QVERIFY(!view->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    // The main window goes on taking commands while it is open.
    Button("TimeAdjustDayPButton")->click();
    QVERIFY(state.TimeOffset > 0);
    // Its tooltip states the formulas and the Moon's cross-section.
    QVERIFY(view->toolTip().contains("0.065"));
    QVERIFY(view->toolTip().contains("4 ω R f / c"));
    // Closed, it is gone; the next command opens a fresh one.
    view->close();
    QTRY_VERIFY(!MoonDataWindow::Current(w.get()));
    Action("actionMoonData")->trigger();
    QVERIFY(MoonDataWindow::Current(w.get()));
    QCOMPARE(w->findChildren<MoonDataWindow*>().size(), 1);
}

// Screen readers were told the two were fillers: a plain widget with the
// window flag has the client role unless told otherwise.
void PlanConveniencesTest::ownWindowsAreWindowsToAssistiveTechnology_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::newRow("Moon Data") << "actionMoonData"
                               << "Moon Data";
    QTest::newRow("Mutual Windows") << "actionMutualWindows"
                                    << "Mutual Windows";
}

void PlanConveniencesTest::ownWindowsAreWindowsToAssistiveTechnology()
{
    QFETCH(QString, action);
    QFETCH(QString, title);
    QAction* command = w->findChild<QAction*>(action);
    QVERIFY(command);
    command->trigger();
    QWidget* opened = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == title)
            opened = top;
    QVERIFY(opened);
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(opened);
    QVERIFY(shown);
    QCOMPARE(int(shown->role()), int(QAccessible::Window));
    QCOMPARE(shown->text(QAccessible::Name), title);
    // The main window and the dialogs keep the roles Qt gives them.
    QCOMPARE(int(QAccessible::queryAccessibleInterface(w.get())->role()), int(QAccessible::Window));
    QDialog dialog;
    QCOMPARE(int(QAccessible::queryAccessibleInterface(&dialog)->role()), int(QAccessible::Dialog));
    opened->close();
}

void PlanConveniencesTest::moonDataShowsTheFiguresAtTheDisplayedTime()
{
    Model& state = w->State;
    CopyField(state.HomeData.Grid, GridBytes, "JO62qm");
    GridToLatLong(state.HomeData.Grid, &state.HomeData.Latitude, &state.HomeData.Longitude);
    state.HomeData.Frequency = 10368.0;
    state.HomeValid = true;
    SimulateAt(state, April9th2024);
    Action("actionMoonData")->trigger();
    MoonDataWindow* view = MoonDataWindow::Current(w.get());
    QVERIFY(view);
    view->Refresh();
    const QList<QLabel*> labels = view->findChildren<QLabel*>();
    QCOMPARE(labels.size(), 7);
    QStringList lines;
    for (const char* name : {"EchoDelayLabel", "PathLossLabel", "DeclinationLabel", "IlluminationLabel", "AgeLabel",
                             "SunSeparationLabel", "LibrationSpreadLabel"})
        lines << view->findChild<QLabel*>(name)->text();
    const QStringList names = {"Echo Delay", "Path Loss",      "Declination",     "Illumination",
                               "Age",        "Sun Separation", "Libration Spread"};
    const QStringList units = {"s", "dB", QString::fromUtf8("\xc2\xb0"), "%", "days", QString::fromUtf8("\xc2\xb0"),
                               "Hz"};
    for (int i = 0; i < 7; ++i) {
        QVERIFY2(lines[i].startsWith(names[i] + ": "), qPrintable(lines[i]));
        QVERIFY2(lines[i].endsWith(" " + units[i]), qPrintable(lines[i]));
        QVERIFY2(!std::isnan(ValueOf(lines[i])), qPrintable(lines[i]));
    }
    const struct tm utc = fixture::UtcOf(April9th2024);
    const MoonData d = ComputeMoonData(&utc, state.HomeData.Latitude, state.HomeData.Longitude, 10368.0, nullptr);
    QCOMPARE_NEAR(ValueOf(lines[0]), d.EchoDelayS, 0.00006);  // s, shown to 0.1 ms
    QCOMPARE_NEAR(ValueOf(lines[1]), d.PathLossDb, 0.06);  // dB
    QCOMPARE_NEAR(ValueOf(lines[2]), d.DeclinationDeg, 0.006);  // degrees
    QCOMPARE_NEAR(ValueOf(lines[3]), d.IlluminationPercent, 0.06);  // percent
    QCOMPARE_NEAR(ValueOf(lines[4]), d.AgeDays, 0.006);  // days
    QCOMPARE_NEAR(ValueOf(lines[5]), d.SunSeparationDeg, 0.06);  // degrees
    QCOMPARE_NEAR(ValueOf(lines[6]), d.LibrationSpreadHz, 0.06);  // Hz
    // The new Moon of 8 April 18:21 UTC, 5 h 39 min before.
    QCOMPARE_NEAR(ValueOf(lines[4]), 0.235, 0.01);  // days

    // The precise Moon, when the panels take it, is the window's too.
    state.EphemerisSettings.PreciseMoon = true;
    view->Refresh();
    EphemerisCache precise;
    precise.SetPreciseMoon(true);
    const MoonData p = ComputeMoonData(&utc, state.HomeData.Latitude, state.HomeData.Longitude, 10368.0, &precise);
    QCOMPARE_NEAR(ValueOf(view->findChild<QLabel*>("EchoDelayLabel")->text()), p.EchoDelayS, 0.00006);  // s
    QCOMPARE_NEAR(ValueOf(view->findChild<QLabel*>("DeclinationLabel")->text()), p.DeclinationDeg, 0.006);  // degrees
    state.EphemerisSettings.PreciseMoon = false;

    // Five days on in the displayed time, and within a second the window says so.
    SimulateAt(state, April9th2024 + 5 * Day);
    QLabel* age = view->findChild<QLabel*>("AgeLabel");
    QTRY_VERIFY_WITH_TIMEOUT(std::fabs(ValueOf(age->text()) - 5.235) < 0.01, 2500);
}

void PlanConveniencesTest::moonDataWithoutHomeStation()
{
    Model& state = w->State;
    state.HomeValid = false;
    Action("actionMoonData")->trigger();
    MoonDataWindow* view = MoonDataWindow::Current(w.get());
    QVERIFY(view);
    view->Refresh();
    // The station's figures have no value; the Moon's own still do.
    QCOMPARE(view->findChild<QLabel*>("EchoDelayLabel")->text(), QString("Echo Delay: "));
    QCOMPARE(view->findChild<QLabel*>("SunSeparationLabel")->text(), QString("Sun Separation: "));
    QVERIFY(!std::isnan(ValueOf(view->findChild<QLabel*>("AgeLabel")->text())));
    QVERIFY(!std::isnan(ValueOf(view->findChild<QLabel*>("DeclinationLabel")->text())));
}

HALVORIN_TEST_MAIN(PlanConveniencesTest)
#include "test_plan_conveniences.moc"
