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
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <cstring>
#include <memory>

#include "app/moondatawindow.h"
#include "astro/ephemeris_cache.h"
#include "astro/event_text.h"
#include "astro/locator.h"
#include "astro/moon_data.h"
#include "dialogs/dxselectdialog.h"
#include "dialogs/dxstationdialog.h"
#include "dialogs/favoritesdialog.h"
#include "model/ephemeris_settings.h"
#include "model/recent_dx.h"
#include "tests/app/window_fixture.h"
#include "tests/dialogs/widget_driving.h"
#include "tests/lists/list_files.h"
#include "tests/modal_dialog.h"
#include "tests/test_support.h"
#include "tests/window_probe.h"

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

QString SettingsPath()
{
    return AppDataDir() + QString::fromLatin1(SettingsFile);
}

// The figure's number in a "Name: value unit" line.
double ValueOf(const QString& line)
{
    const QRegularExpression pattern(QStringLiteral("^[A-Za-z ]+: (-?[0-9.]+) .+$"));
    const QRegularExpressionMatch m = pattern.match(line);
    return m.hasMatch() ? m.captured(1).toDouble() : std::nan("");
}

constexpr __time64_t April9th2024 = 1712620800;  // 2024-04-09 00:00:00 UTC, the morning after a new Moon
constexpr __time64_t Day = 86400;

}  // namespace

class PlanConveniencesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> w;

    void Start()
    {
        w = std::make_unique<MainWindow>();
        Inside(w).TimeClock.Stop();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    QPoint OnMap(int x, int y) const
    {
        return Inside(w).ui->centralWidget->geometry().topLeft() + Inside(w).ui->WorldMap->geometry().topLeft()
            + QPoint(x, y);
    }

private slots:
    void init()
    {
        fixture::RemoveSettingsFile();
        fixture::ResetLoopState();
        RecentDx.clear();
        Start();
    }
    void cleanup()
    {
        w.reset();
        TimeOffset = 0;
        EphemerisSettings.PreciseMoon = false;
    }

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
    QMenu* plan = Inside(w).ui->menuPlan;
    QVERIFY(plan->actions().contains(Inside(w).ui->menuRecentDx->menuAction()));
    QVERIFY(plan->actions().contains(Inside(w).ui->actionMoonData));
    QCOMPARE(Inside(w).ui->menuRecentDx->title(), QString("Recent DX"));
    QCOMPARE(Inside(w).ui->actionMoonData->text(), QString("Moon Data"));
    // Nothing recorded yet: the entry is greyed; opening the Plan menu
    // after a station was set offers it.
    emit plan->aboutToShow();
    QVERIFY(!Inside(w).ui->menuRecentDx->menuAction()->isEnabled());
    QVERIFY(Inside(w).ui->menuRecentDx->actions().isEmpty());
    CopyField(DxData.Grid, GridBytes, "FN31");
    RecordDxStation();
    emit plan->aboutToShow();
    QVERIFY(Inside(w).ui->menuRecentDx->menuAction()->isEnabled());
    QCOMPARE(MenuTexts(Inside(w).ui->menuRecentDx), QStringList{"FN31"});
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
        drive::Press(Inside(w).ui->DxGrid);
        expected = "W1AW FN31";
    } else if (way == "dx list") {
        testsupport::WhenModal<DxStationDialog>([](DxStationDialog* d) {
            ClickRow(d, 1);
            d->accept();
        });
        Inside(w).ui->actionDxStation->trigger();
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
        Inside(w).ui->actionEme144M->trigger();
        expected = "Q0ABC JO65";
    } else {
        // The grid is the clicked point's, and no call goes with it.
        CopyField(DxData.Callsign, CallsignBytes, "K1JT");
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
        QVERIFY(RecentDx.isEmpty());
        QVERIFY(LoadRecentDx(RecentDxPath()).isEmpty());
        return;
    }
    QCOMPARE(RecentDx.size(), 1);
    QCOMPARE(RecentDxText(RecentDx[0]), expected);
    const QVector<RecentDxEntry> saved = LoadRecentDx(RecentDxPath());
    QCOMPARE(saved.size(), 1);
    QCOMPARE(RecentDxText(saved[0]), expected);
    // The DX station itself is still not saved anywhere else.
    QSettings file(SettingsPath(), QSettings::IniFormat);
    QCOMPARE(file.childGroups(), QStringList{"RECENT_DX"});
}

void PlanConveniencesTest::menuListsNewestFirst()
{
    for (const char* grid : {"FN31", "JO65", "KO02"}) {
        std::memset(&DxData, 0, sizeof DxData);
        CopyField(DxData.Grid, GridBytes, grid);
        if (std::strcmp(grid, "JO65") != 0)
            CopyField(DxData.Callsign, CallsignBytes, grid[0] == 'F' ? "W1AW" : "SP\xc5\x81");
        RecordDxStation();
    }
    emit Inside(w).ui->menuRecentDx->aboutToShow();
    QCOMPARE(MenuTexts(Inside(w).ui->menuRecentDx),
             QStringList({QString::fromUtf8("SP\xc5\x81 KO02"), "JO65", "W1AW FN31"}));
}

void PlanConveniencesTest::mapClickAfterAListedStation()
{
    listtest::WriteList("Eme144M.txt", "Q0VKA,JO65,4x17el,1kW,H,JT65,Example Island\n");
    testsupport::WhenModal<FavoritesDialog>([](FavoritesDialog* d) {
        ClickRow(d, 0);
        d->accept();
    });
    Inside(w).ui->actionEme144M->trigger();
    QCOMPARE(fixture::Text(Inside(w).ui->DxCallsign), QString("Q0VKA"));

    const QPoint at = OnMap(500, 250);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &press);
    double lat = 0, lon = 0;
    QVERIFY(w->WindowToLatLong(at, &lat, &lon));
    char grid[7];
    QCOMPARE(LatLongToGrid(grid, lat, lon), 0);
    QCOMPARE(fixture::Text(Inside(w).ui->DxGrid), QString::fromLatin1(grid));
    QCOMPARE(fixture::Text(Inside(w).ui->DxCallsign), QString());
    emit Inside(w).ui->menuRecentDx->aboutToShow();
    QCOMPARE(MenuTexts(Inside(w).ui->menuRecentDx), QStringList({QString::fromLatin1(grid), "Q0VKA JO65"}));
}

void PlanConveniencesTest::dxEntryWithTheCallCleared()
{
    CopyField(DxData.Callsign, CallsignBytes, "Q0VKA");
    CopyField(DxData.Grid, GridBytes, "JO65");
    w->UpdateDisplay();
    QCOMPARE(fixture::Text(Inside(w).ui->DxCallsign), QString("Q0VKA"));
    testsupport::WhenModal<DxSelectDialog>([](DxSelectDialog* d) {
        drive::TypeAndFinish(drive::Child<QLineEdit>(d, "CallsignEdit"), "");
        drive::TypeAndFinish(drive::Child<QLineEdit>(d, "GridEdit"), "FN31");
        drive::ClickStandardButton(d, QDialogButtonBox::Ok);
    });
    drive::Press(Inside(w).ui->DxGrid);
    // The new grid does not stand beside the old call on the panel.
    QCOMPARE(fixture::Text(Inside(w).ui->DxGrid), QString("FN31"));
    QCOMPARE(fixture::Text(Inside(w).ui->DxCallsign), QString());
    QCOMPARE(RecentDxText(RecentDx.value(0)), QString("FN31"));
}

void PlanConveniencesTest::unusableEntriesAreNeitherOfferedNorApplied()
{
    // As a hand-edited file may hold them, beside one good station.
    RecentDx = {
        {"Q0BAD", "ZZ99zz"}, {"Q0NUL", QString::fromLatin1("FN31\0", 5)}, {"Q0\nLF", "FN31"}, {"W1AW", "FN31pr"}};
    std::memset(&DxData, 0, sizeof DxData);
    CopyField(DxData.Callsign, CallsignBytes, "Q0VKA");
    CopyField(DxData.Grid, GridBytes, "JO65");
    DxData.Latitude = 55.52;
    DxData.Longitude = 13.04;
    emit Inside(w).ui->menuRecentDx->aboutToShow();
    QCOMPARE(MenuTexts(Inside(w).ui->menuRecentDx), QStringList{"W1AW FN31pr"});
    for (int i = 0; i < 3; ++i) {
        w->ChooseRecentDx(i);
        QCOMPARE(QByteArray(DxData.Callsign), QByteArray("Q0VKA"));
        QCOMPARE(QByteArray(DxData.Grid), QByteArray("JO65"));
        QCOMPARE(DxData.Latitude, 55.52);
        QCOMPARE(DxData.Longitude, 13.04);
    }
    // Only unusable entries: nothing to offer.
    RecentDx = {{"Q0BAD", "ZZ99zz"}};
    emit Inside(w).ui->menuRecentDx->aboutToShow();
    QVERIFY(!Inside(w).ui->menuRecentDx->menuAction()->isEnabled());
}

void PlanConveniencesTest::choosingAnEntryMakesItTheDx()
{
    // The older of two stations, set by a map click off its grid's centre.
    std::memset(&DxData, 0, sizeof DxData);
    CopyField(DxData.Callsign, CallsignBytes, "Q0ABC");
    CopyField(DxData.Grid, GridBytes, "JO65");
    RecordDxStation();
    CopyField(DxData.Callsign, CallsignBytes, "W1AW");
    CopyField(DxData.Grid, GridBytes, "FN31pr");
    DxData.Latitude = 41.7;
    DxData.Longitude = -72.7;
    RecordDxStation();
    w->UpdateDisplay();
    // A moment whose seconds are not 0, and no full update pending: only the
    // choice itself can bring the rise and set panels up to date.
    const __time64_t t = April9th2024 + 12 * 3600 + 34 * 60 + 56;
    QVERIFY(fixture::PanelStepAt(*w, t));
    QVERIFY(fixture::PanelStepAt(*w, t + 1));
    Inside(w).ui->DxRiseTime->setText("Rise");

    emit Inside(w).ui->menuRecentDx->aboutToShow();
    QAction* older = Inside(w).ui->menuRecentDx->actions().at(1);
    QCOMPARE(older->text(), QString("Q0ABC JO65"));
    fixture::SimulateAt(t + 2);
    older->trigger();
    QCOMPARE(QByteArray(DxData.Callsign), QByteArray("Q0ABC"));
    QCOMPARE(QByteArray(DxData.Grid), QByteArray("JO65"));
    QCOMPARE_NEAR(DxData.Latitude, 55.52, 0.005);  // degrees: JO65's point
    QCOMPARE_NEAR(DxData.Longitude, 13.04, 0.005);  // degrees
    QVERIFY(DxValid);
    QCOMPARE(fixture::Text(Inside(w).ui->DxGrid), QString("JO65"));
    QCOMPARE(fixture::Text(Inside(w).ui->DxCallsign), QString("Q0ABC"));
    // It moved to the top.
    QCOMPARE(RecentDxText(RecentDx[0]), QString("Q0ABC JO65"));
    QCOMPARE(RecentDxText(LoadRecentDx(RecentDxPath())[0]), QString("Q0ABC JO65"));

    // The very next tick shows its figures, rise and set included.
    w->TimerEvent();
    QCOMPARE(Inside(w).ui->DateTimeButton->text(), QString::fromLatin1(UtcTimeText(fixture::UtcOf(t + 2))));
    const struct tm utc = fixture::UtcOf(t + 2);
    SourceEntry moon{};
    ComputeSource(Moon, CalcPosition | CalcDistance | CalcPhase | CalcRiseSet, &utc, DxData.Latitude, DxData.Longitude,
                  HomeData.Frequency, &moon);
    char rise[64];
    FormatRise(moon, rise, sizeof rise);
    QCOMPARE(fixture::Text(Inside(w).ui->DxRiseTime), QString("Rise: ") + QString::fromLatin1(rise));
    char az[32];
    std::snprintf(az, sizeof az, "%7.2f", moon.Azimuth);
    QCOMPARE(fixture::Text(Inside(w).ui->DxAzimuth), QString::fromLatin1(az));
}

void PlanConveniencesTest::restartOffersTheLastDxInTwoClicks()
{
    testsupport::WhenModal<DxSelectDialog>([](DxSelectDialog* d) {
        drive::TypeAndFinish(drive::Child<QLineEdit>(d, "CallsignEdit"), "DL1ABC");
        drive::TypeAndFinish(drive::Child<QLineEdit>(d, "GridEdit"), "JO62qm");
        drive::ClickStandardButton(d, QDialogButtonBox::Ok);
    });
    drive::Press(Inside(w).ui->DxGrid);
    QVERIFY(DxValid);

    // A new run: the records start zeroed, the list comes from the file.
    w.reset();
    fixture::ResetLoopState();
    RecentDx.clear();
    Start();
    QVERIFY(!DxValid);
    QCOMPARE(fixture::Text(Inside(w).ui->DxGrid), QString());

    // Click 1: the Plan menu (whose Recent DX entry opens as the pointer
    // reaches it); click 2: the station.
    QMenuBar* bar = w->menuBar();
    QAction* planAction = Inside(w).ui->menuPlan->menuAction();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(planAction).center());
    QTRY_VERIFY(Inside(w).ui->menuPlan->isVisible());
    QMenu* plan = Inside(w).ui->menuPlan;
    const QPoint recentAt = plan->actionGeometry(Inside(w).ui->menuRecentDx->menuAction()).center();
    QTest::mouseMove(plan, recentAt);
    plan->setActiveAction(Inside(w).ui->menuRecentDx->menuAction());
    QTRY_VERIFY(Inside(w).ui->menuRecentDx->isVisible());
    QMenu* recent = Inside(w).ui->menuRecentDx;
    QCOMPARE(MenuTexts(recent), QStringList{"DL1ABC JO62qm"});
    QTest::mouseClick(recent, Qt::LeftButton, Qt::NoModifier, recent->actionGeometry(recent->actions()[0]).center());
    QTRY_VERIFY(DxValid);
    QCOMPARE(QByteArray(DxData.Callsign), QByteArray("DL1ABC"));
    QCOMPARE(fixture::Text(Inside(w).ui->DxGrid), QString("JO62qm"));
    QCOMPARE_NEAR(DxData.Latitude, 52.5208333, 1e-6);  // degrees: JO62qm's centre
    QCOMPARE_NEAR(DxData.Longitude, 13.375, 1e-6);  // degrees
}

void PlanConveniencesTest::moonDataIsOneNonModalWindow()
{
    QVERIFY(!MoonDataWindow::Current());
    Inside(w).ui->actionMoonData->trigger();
    Inside(w).ui->actionMoonData->trigger();
    QCOMPARE(w->findChildren<MoonDataWindow*>().size(), 1);
    MoonDataWindow* view = MoonDataWindow::Current();
    QVERIFY(view && view->isVisible() && view->isWindow());
    QCOMPARE(view->windowTitle(), QString("Moon Data"));
    QVERIFY(!view->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    // The main window goes on taking commands while it is open.
    Inside(w).ui->TimeAdjustDayPButton->click();
    QVERIFY(TimeOffset > 0);
    // Its tooltip states the formulas and the Moon's cross-section.
    QVERIFY(view->toolTip().contains("0.065"));
    QVERIFY(view->toolTip().contains("4 ω R f / c"));
    // Closed, it is gone; the next command opens a fresh one.
    view->close();
    QTRY_VERIFY(!MoonDataWindow::Current());
    Inside(w).ui->actionMoonData->trigger();
    QVERIFY(MoonDataWindow::Current());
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
    CopyField(HomeData.Grid, GridBytes, "JO62qm");
    GridToLatLong(HomeData.Grid, &HomeData.Latitude, &HomeData.Longitude);
    HomeData.Frequency = 10368.0;
    HomeValid = true;
    fixture::SimulateAt(April9th2024);
    Inside(w).ui->actionMoonData->trigger();
    MoonDataWindow* view = MoonDataWindow::Current();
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
    const MoonData d = ComputeMoonData(&utc, HomeData.Latitude, HomeData.Longitude, 10368.0, nullptr);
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
    EphemerisSettings.PreciseMoon = true;
    view->Refresh();
    EphemerisCache precise;
    precise.SetPreciseMoon(true);
    const MoonData p = ComputeMoonData(&utc, HomeData.Latitude, HomeData.Longitude, 10368.0, &precise);
    QCOMPARE_NEAR(ValueOf(view->findChild<QLabel*>("EchoDelayLabel")->text()), p.EchoDelayS, 0.00006);  // s
    QCOMPARE_NEAR(ValueOf(view->findChild<QLabel*>("DeclinationLabel")->text()), p.DeclinationDeg, 0.006);  // degrees
    EphemerisSettings.PreciseMoon = false;

    // Five days on in the displayed time, and within a second the window says so.
    fixture::SimulateAt(April9th2024 + 5 * Day);
    QLabel* age = view->findChild<QLabel*>("AgeLabel");
    QTRY_VERIFY_WITH_TIMEOUT(std::fabs(ValueOf(age->text()) - 5.235) < 0.01, 2500);
}

void PlanConveniencesTest::moonDataWithoutHomeStation()
{
    HomeValid = false;
    Inside(w).ui->actionMoonData->trigger();
    MoonDataWindow* view = MoonDataWindow::Current();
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
