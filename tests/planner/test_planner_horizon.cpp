// SPDX-License-Identifier: GPL-3.0-or-later
// Horizon profiles, own echoes, the schedule and the sky chart in the
// "Mutual Windows" window of a real main window: profiles edited and
// imported in their dialog and saved, a list plan whose window edges sit
// where the Moon clears each station's floor, the schedule and its refusal,
// and the chart's geometry and hover.

#include <QFile>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "app/plan_commands.h"
#include "astro/locator.h"
#include "planner/elevation_chart.h"
#include "planner/horizon_dialog.h"
#include "planner/horizon_profile_view.h"
#include "planner/horizon_settings.h"
#include "planner/masked_spans.h"
#include "planner/next_event.h"
#include "planner/plan_table_model.h"
#include "planner/planner_settings.h"
#include "planner/plannerwindow.h"
#include "planner/sky_chart.h"
#include "tests/app/window_fixture.h"
#include "tests/form_child.h"
#include "tests/planner/plan_driving.h"
#include "tests/test_support.h"
#include "tests/window_with_state.h"
#include "ui_plannerwindow.h"

namespace {

using plandriving::PlanTimeoutMs;
using plandriving::WriteDataFile;
using testsupport::FormChild;
// The window tests start from this home station. Its call sign comes back in the own echo rows,
// and its group must survive when profiles are saved to the same file.
const char* const HomeSettings = "[HOME_DATA]\nCallsign=Q0HOME\nGrid=JO65mm\nLocation=Example\n"
                                 "Latitude=55.5208333333\nLongitude=12.9583333333\nFrequency=1296\n";

// Reads the file afresh on each call, so a test can compare its state before and after an action.
// A missing file gives an empty array.
QByteArray SettingsText()
{
    QFile f(PlannerSettingsPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces an earlier file of the same name and returns the path even if it couldn't be opened;
// the import that follows would then fail on it.
QString WriteScratch(const QString& name, const QByteArray& content)
{
    const QString path = testsupport::ScratchHome() + "/" + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
    return path;
}

}  // namespace

// The tests build on each other: Qt Test runs them in the order declared, and the profiles saved
// by the first one, for home and for Q0BB, are needed by the list, own echo and next window tests.
// The settings file isn't reset in between, so moving or skipping the first test breaks later
// ones.
class TestPlannerHorizon : public QObject {
    Q_OBJECT

private:
    // Holds the main window for the whole run, released in cleanupTestCase. The planner pointer
    // below is found among its children and must not be used after that.
    testsupport::WindowWithState Main;
    PlannerWindow* Planner = nullptr;

    bool Plan() { return plandriving::Plan(Planner); }
    // Picks the list by the file name stored as item data, so the choice doesn't depend on the
    // order or the wording of the entries.
    void UseList()
    {
        Planner->ui->ListRadio->setChecked(true);
        Planner->ui->ListCombo->setCurrentIndex(Planner->ui->ListCombo->findData("Eme1296M.txt"));
    }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void DialogImportsAndSaves();
    void DialogRefusesBadInput_data();
    void DialogRefusesBadInput();
    void ListWindowsClearTheFloors();
    void OwnEchoes();
    void DegradationLimitHolds();
    void ScheduleOfTheList();
    void SkyChart_();
    void NextMutualWindowClearsTheProfiles();
};

// The settings and the station list are on disk before the main window is made, so they are in
// place for whatever it loads while starting. The planner window is looked up only after the main
// window has been told to open it.
void TestPlannerHorizon::initTestCase()
{
    fixture::WriteSettingsFile(HomeSettings);
    WriteDataFile("Eme1296M.txt",
                  "/ 1296 list\nQ0AA,FN42kl,,,,,Boston\nQ0BB,QF56od,,,,,Sydney\n"
                  "Q0CC,PM95,,,,,Tokyo\nQ0DD,JN58,,,,,Munich\n");
    Main = testsupport::MakeWindowWithState();
    Main->show();
    OpenMutualWindows(*Main);
    Planner = Main->findChild<PlannerWindow*>();
    QVERIFY(Planner);
}

// Puts the clock and the limits back to a known state before each test and data row, so limits set
// by one test don't narrow the next one's plan. The choice between list and own echoes isn't
// reset, which is why each planning test makes it itself.
void TestPlannerHorizon::init()
{
    QVERIFY(!Planner->IsRunning());
    fixture::SimulateAt(*Main, platform::UtcFromCalendar(2026, 12, 18, 0, 0, 0));
    Planner->ui->DaysSpin->setValue(7);
    Planner->ui->HomeMinElevationSpin->setValue(0);
    Planner->ui->DxMinElevationSpin->setValue(0);
    Planner->ui->SunLimitCheck->setChecked(false);
    Planner->ui->DegradationLimitCheck->setChecked(false);
}

void TestPlannerHorizon::cleanupTestCase()
{
    Main.reset();
}

// Takes one dialog through import, save, a second station, reselection and removal. It must end
// with exactly the home and Q0BB profiles stored, as later tests count on them.
void TestPlannerHorizon::DialogImportsAndSaves()
{
    HorizonDialog dialog;
    const QString file =
        WriteScratch("profile.csv", "# from a terrain tool\nazimuth,elevation\n0,5\n90,20\n180,5\n270,5\n");
    QVERIFY2(dialog.ImportFrom(file), qPrintable(dialog.Message()));
    QCOMPARE(dialog.PointsTable->rowCount(), 4);
    // The comment and the header line are skipped, which leaves four points. Between points the
    // profile is linear: 45 is halfway from azimuth 0 at 5 degrees to 90 at 20 degrees, so it
    // gives 12.5.
    QCOMPARE(dialog.View->Profile().At(45.0), 12.5);
    QVERIFY2(dialog.SaveProfile(), qPrintable(dialog.Message()));
    QVERIFY2(SettingsText().contains("[HORIZON]") && SettingsText().contains("Home=0:5 90:20 180:5 270:5"),
             SettingsText().constData());
    // The home station's other settings are untouched.
    QVERIFY(SettingsText().contains("Callsign=Q0HOME"));

    // The call sign is typed in lower case and must be stored under its upper-case form, as the
    // key checked below shows. A station without a profile opens with an empty table, not with the
    // points of the one shown before.
    QVERIFY(dialog.ShowStation(HorizonDialog::CallTarget, "q0bb"));
    QCOMPARE(dialog.PointsTable->rowCount(), 0);
    dialog.SetTable(HorizonMask{{{0, 12}, {180, 12}}});
    QVERIFY2(dialog.SaveProfile(), qPrintable(dialog.Message()));
    QVERIFY2(SettingsText().contains("Call_Q0BB=0:12 180:12"), SettingsText().constData());
    const HorizonProfiles stored = LoadHorizonProfiles(PlannerSettingsPath());
    QCOMPARE(StationProfile(stored, "Q0BB", "QF56od").At(0), 12.0);
    QVERIFY(!StationProfile(stored, "Q0AA", "FN42kl").IsSet());
    // The saved profiles are offered again.
    const int q0bb = dialog.StoredCombo->findData("Call_Q0BB");
    QVERIFY(q0bb > 0);
    QVERIFY(dialog.ShowStation(HorizonDialog::HomeTarget, QString()));
    dialog.StoredCombo->setCurrentIndex(q0bb);
    // Changing the index from code doesn't emit activated, which Qt reserves for a choice by the
    // user, so the signal is sent by hand to run the dialog's handler.
    emit dialog.StoredCombo->activated(q0bb);
    QCOMPARE(dialog.StationEdit->text(), QString("Q0BB"));
    QCOMPARE(dialog.PointsTable->rowCount(), 2);

    // Removing: an empty table saved.
    QVERIFY(dialog.ShowStation(HorizonDialog::GridTarget, "JN58"));
    dialog.SetTable(HorizonMask{{{0, 3}, {180, 3}}});
    QVERIFY(dialog.SaveProfile());
    QVERIFY(LoadHorizonProfiles(PlannerSettingsPath()).Stations.count("Grid_JN58"));
    // Saving an empty table deletes the station's entry. The grid profile goes again here, which
    // is why the list test later finds a profile for one DX station only, although JN58 is in the
    // list.
    dialog.ClearButton->click();
    QVERIFY(dialog.SaveProfile());
    QVERIFY(!LoadHorizonProfiles(PlannerSettingsPath()).Stations.count("Grid_JN58"));
}

// The first filled column of file, call and azimuth decides which way in is tried. The second line
// of the first file has the letter O in place of a zero, and the call sign with brackets and a
// line feed would open a new group if it were written into the settings as typed.
void TestPlannerHorizon::DialogRefusesBadInput_data()
{
    QTest::addColumn<QString>("file");  // imported when not empty
    QTest::addColumn<QString>("call");  // else typed as a DX call sign and saved
    QTest::addColumn<QString>("azimuth");  // else a table row
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("file with letters") << "0,5\n9O,20\n"
                                       << ""
                                       << ""
                                       << "Line 2";
    QTest::newRow("file, azimuth out of range") << "0,5\n370,20\n"
                                                << ""
                                                << ""
                                                << "outside 0-360";
    QTest::newRow("file, one point") << "90,20\n"
                                     << ""
                                     << ""
                                     << "at least two";
    QTest::newRow("call steering the key") << ""
                                           << "X]\n[HOME_DATA]"
                                           << ""
                                           << "not a call sign";
    QTest::newRow("call with equals") << ""
                                      << "Q0=1"
                                      << ""
                                      << "not a call sign";
    QTest::newRow("table, letters") << ""
                                    << ""
                                    << "east"
                                    << "Pair";
    QTest::newRow("table, azimuth out of range") << ""
                                                 << ""
                                                 << "400"
                                                 << "outside 0-360";
}

void TestPlannerHorizon::DialogRefusesBadInput()
{
    QFETCH(QString, file);
    QFETCH(QString, call);
    QFETCH(QString, azimuth);
    QFETCH(QString, messagePart);
    HorizonDialog dialog;
    // A valid table to begin with, so that each refusal comes from the one bad value added below.
    // Its three rows also show at the end that a failed import leaves the table alone.
    dialog.SetTable(HorizonMask{{{0, 1}, {120, 2}, {240, 3}}});
    const QByteArray before = SettingsText();
    if (!file.isEmpty()) {
        QVERIFY(!dialog.ImportFrom(WriteScratch("bad.txt", file.toLatin1())));
    } else if (!call.isEmpty()) {
        dialog.TargetCombo->setCurrentIndex(dialog.TargetCombo->findData(HorizonDialog::CallTarget));
        dialog.StationEdit->setText(call);
        QVERIFY(!dialog.SaveProfile());
    } else {
        dialog.PointsTable->item(1, 0)->setText(azimuth);
        QVERIFY(!dialog.SaveProfile());
    }
    QVERIFY2(dialog.Message().contains(messagePart), qPrintable(dialog.Message()));
    // A refusal must write nothing at all, so the whole file is compared and not just the profile
    // group.
    QCOMPARE(SettingsText(), before);
    if (!file.isEmpty())
        QCOMPARE(dialog.PointsTable->rowCount(), 3);
}

// Recomputes each window's edges from the margins of both stations. It relies on the stored
// profiles for home and Q0BB, and its expected text "1 of 4" would change if another listed
// station got one.
void TestPlannerHorizon::ListWindowsClearTheFloors()
{
    HorizonProfiles p = LoadHorizonProfiles(PlannerSettingsPath());
    QVERIFY(p.Home.IsSet());
    Planner->ui->HomeMinElevationSpin->setValue(3);
    UseList();
    QVERIFY(Plan());
    QVERIFY2(Planner->ui->StatusLabel->text().contains("Horizon profile used for home and 1 of 4 DX station(s)"),
             qPrintable(Planner->ui->StatusLabel->text()));
    QVERIFY(Planner->ui->MaskNoteLabel->isVisibleTo(Planner));
    QVERIFY(Planner->ui->MaskNoteLabel->text().contains("home and 1 of 4 DX"));
    QCOMPARE(Planner->ui->Chart->HomeFloor()->name(), QString("Floor Home"));
    const QVector<PlanRow>& rows = Planner->Rows();
    QVERIFY(rows.size() > 10);
    const PlanStation& home = Planner->PlannedHome();
    for (int r = 0; r < rows.size(); ++r) {
        const TimeSpan& s = rows[r].Window.Span;
        double dxLat = 0, dxLon = 0;
        GridToLatLong(rows[r].Grid.toLatin1().constData(), &dxLat, &dxLon);
        const HorizonMask dxMask = StationProfile(p, rows[r].Callsign.toStdString(), rows[r].Grid.toStdString());
        // The smaller of the two margins is negative as soon as either station is below its floor,
        // so zero or more means that both can use the Moon. The 3.0 and 0.0 must match the minimum
        // elevations set in the window.
        auto clear = [&](std::int64_t t) {
            return std::min(UsableMargin(home.Latitude, home.Longitude, 3.0, home.Mask, t),
                            UsableMargin(dxLat, dxLon, 0.0, dxMask, t));
        };
        // The Moon clears both floors from the start's second and not the second before.
        const QString where = QString("row %1 (%2), %3").arg(r).arg(rows[r].Callsign, TableTime(s.Start));
        QVERIFY2(clear(s.Start) >= 0, qPrintable(where + QString(": margin %1 at the start").arg(clear(s.Start))));
        // A span includes its start second and excludes its end second: start and end - 1 are
        // clear, start - 1 and end are not. Edges marked open were cut by the plan's own limits,
        // where the Moon may well be clear on both sides, so they aren't tested.
        if (!s.OpenAtStart)
            QVERIFY2(clear(s.Start - 1) < 0, qPrintable(where + QString(": margin %1 before").arg(clear(s.Start - 1))));
        if (!s.OpenAtEnd) {
            QVERIFY2(clear(s.End - 1) >= 0, qPrintable(where));
            QVERIFY2(clear(s.End) < 0, qPrintable(where));
        }
    }
}

// With a single station the plan must equal the spans in which home alone clears its floor, so
// they are computed directly for the same period and compared to the second. The 2.0 passed there
// repeats the minimum elevation set in the window.
void TestPlannerHorizon::OwnEchoes()
{
    Planner->ui->HomeMinElevationSpin->setValue(2);
    Planner->ui->OwnEchoRadio->setChecked(true);
    QVERIFY(Plan());
    QVERIFY(Planner->OwnEchoes());
    QVERIFY2(Planner->ui->StatusLabel->text().contains("own echo window(s)"),
             qPrintable(Planner->ui->StatusLabel->text()));
    const PlanStation& home = Planner->PlannedHome();
    QVERIFY(home.Mask.IsSet());
    const PlanConditions& c = Planner->LastConditions();
    const std::vector<TimeSpan> expected = UsableSpans(home.Latitude, home.Longitude, 2.0, home.Mask, c.Start, c.End);
    const QVector<PlanRow>& rows = Planner->Rows();
    QCOMPARE(static_cast<size_t>(rows.size()), expected.size());
    for (int r = 0; r < rows.size(); ++r) {
        QCOMPARE(rows[r].Window.Span.Start, expected[static_cast<size_t>(r)].Start);
        QCOMPARE(rows[r].Window.Span.End, expected[static_cast<size_t>(r)].End);
        QCOMPARE(rows[r].Callsign, QString("Q0HOME"));
        // One's own echo has no polarisation offset.
        QCOMPARE_NEAR(rows[r].Window.Polarisation, 0.0, 1e-9);
    }
    // There is no partner to arrange a time with, so the button is disabled and a direct call is
    // refused as well.
    QVERIFY(!Planner->ui->ScheduleButton->isEnabled());
    QVERIFY(!Planner->MakeSchedule(ScheduleOptions{}));
}

// Plans once without a limit to learn the range, then again with a limit inside it, so the test
// doesn't depend on absolute figures.
void TestPlannerHorizon::DegradationLimitHolds()
{
    Planner->ui->OwnEchoRadio->setChecked(true);
    QVERIFY(Plan());
    double worst = 0, best = -1e9;
    for (const PlanRow& r : Planner->Rows()) {
        worst = std::min(worst, r.Window.WorstDegradationHome);
        best = std::max(best, r.Window.WorstDegradationHome);
    }
    QVERIFY2(worst < best, "the week's degradation should vary");
    // Degradation is held as negative dB while the limit is entered as a positive number, hence
    // the sign. With a worst of -3 and a best of -1 the limit becomes 2, and rows must then stay
    // at -2 or better.
    const double limit = -(worst + best) / 2.0;
    Planner->ui->DegradationLimitCheck->setChecked(true);
    Planner->ui->MaxDegradationSpin->setValue(limit);
    QVERIFY(Plan());
    QVERIFY(!Planner->Rows().isEmpty());
    // Compares with the value read back from the spin box, which may have rounded the limit to its
    // decimals; the 0.01 dB allows for small differences in the arithmetic.
    for (const PlanRow& r : Planner->Rows())
        QVERIFY2(r.Window.WorstDegradationHome >= -Planner->ui->MaxDegradationSpin->value() - 0.01,
                 qPrintable(QString("%1 dB against a limit of %2").arg(r.Window.WorstDegradationHome).arg(limit)));
    QVERIFY(SettingsText().contains("MaxDegradation="));
}

void TestPlannerHorizon::ScheduleOfTheList()
{
    UseList();
    QVERIFY(Plan());
    ScheduleOptions o;
    QVERIFY2(Planner->MakeSchedule(o), qPrintable(Planner->ui->StatusLabel->text()));
    // A copy, so it can still serve as the reference after the refused request further down.
    const std::vector<Sked> skeds = Planner->Schedule();
    QVERIFY(!skeds.empty());
    QCOMPARE(Planner->ui->ScheduleTable->rowCount(), static_cast<int>(skeds.size()));
    QCOMPARE(Planner->ui->ResultTabs->currentWidget(), Planner->ui->ScheduleTab);
    // The chart line has two points of its own and four more for each sked, so three skeds give
    // 14.
    QCOMPARE(Planner->ui->Chart->SkedBars()->count(), 2 + 4 * static_cast<int>(skeds.size()));
    const QVector<PlanRow> rows = Planner->ScheduleRows();
    QCOMPARE(rows.size(), static_cast<int>(skeds.size()));
    for (size_t i = 0; i < skeds.size(); ++i) {
        QCOMPARE(rows[static_cast<int>(i)].Window.Span.Start, skeds[i].Start);
        QCOMPARE(rows[static_cast<int>(i)].Window.Span.End - skeds[i].Start, SkedDefaultLengthS);
    }
    // Longer than every window: a message, and the schedule stays.
    o.LengthS = 24 * 3600;
    QVERIFY(!Planner->MakeSchedule(o));
    QVERIFY2(Planner->ui->StatusLabel->text().contains("longer than every window"),
             qPrintable(Planner->ui->StatusLabel->text()));
    QCOMPARE(Planner->Schedule().size(), skeds.size());
    QCOMPARE(Planner->ui->ScheduleTable->rowCount(), static_cast<int>(skeds.size()));
    // A new plan drops the schedule.
    QVERIFY(Plan());
    QVERIFY(Planner->Schedule().empty());
    QCOMPARE(Planner->ui->ScheduleTable->rowCount(), 0);
}

void TestPlannerHorizon::SkyChart_()
{
    UseList();
    QVERIFY(Plan());
    SkyChart* sky = Planner->ui->Sky;
    QVERIFY(sky->HasPlan());
    const PlanConditions& c = Planner->LastConditions();
    // A day in steps of five minutes at most, both ends, the whole hours among them.
    const std::vector<SkyChart::TrackPoint>& track = sky->HomeTrack();
    QCOMPARE(track.front().Time, c.Start);
    QCOMPARE(track.back().Time, c.Start + 86400);
    int hours = 0;
    // Starts at the second point, so the first isn't counted even if it falls on a full hour. Any
    // period of 86400 s that excludes its start and includes its end holds exactly 24 full hours,
    // whatever time the plan begins.
    for (size_t i = 1; i < track.size(); ++i) {
        QVERIFY(track[i].Time - track[i - 1].Time <= 300 && track[i].Time > track[i - 1].Time);
        hours += track[i].Time % 3600 == 0 ? 1 : 0;
    }
    QCOMPARE(hours, 24);
    QVERIFY(!sky->DxTrack().empty());
    // North up, east to the right, the zenith in the middle, the horizon on the rim.
    const QPointF centre = sky->PointOf(0, 90);
    // Widget coordinates grow downwards, so north at the top means a smaller y than the centre.
    QVERIFY(sky->PointOf(0, 0).y() < centre.y());
    QVERIFY(sky->PointOf(90, 0).x() > centre.x());
    // The distance from the centre is proportional to the angle from the zenith: 45 degrees is
    // half of the way to the horizon, so its offset must be half of the rim's.
    QCOMPARE_NEAR(sky->PointOf(180, 45).y() - centre.y(), (sky->PointOf(180, 0).y() - centre.y()) / 2.0, 1e-9);
    // Hovering a track point names its time, azimuth and elevation.
    const SkyChart::TrackPoint* up = nullptr;
    for (const SkyChart::TrackPoint& t : sky->HomeTrack())
        if (t.Elevation > 20) {
            up = &t;
            break;
        }
    QVERIFY(up);
    const QString text = sky->HoverText(sky->PointOf(up->Azimuth, up->Elevation));
    // The other station's track or a Moon marker may lie under the same point and answer in its
    // place, so those texts are accepted too.
    QVERIFY2(text.contains(TableTime(up->Time)) || text.contains("Moon"), qPrintable(text));
    QVERIFY2(text.contains(QString("El %1°").arg(up->Elevation, 0, 'f', 1)) || text.contains("DX Moon"),
             qPrintable(text));
    QVERIFY(sky->HoverText(QPointF(-500, -500)).isEmpty());
    // It paints without complaint.
    QImage image(sky->size(), QImage::Format_ARGB32);
    sky->render(&image);
}

// Works out the next window with and without the profiles, then lets the menu action find it and
// compares the time shown. The station is Q0BB because it has a stored profile.
void TestPlannerHorizon::NextMutualWindowClearsTheProfiles()
{
    std::memset(&Main->State.DxData, 0, sizeof Main->State.DxData);
    CopyField(Main->State.DxData.Callsign, CallsignBytes, "Q0BB");
    CopyField(Main->State.DxData.Grid, GridBytes, "QF56od");
    GridToLatLong(Main->State.DxData.Grid, &Main->State.DxData.Latitude, &Main->State.DxData.Longitude);
    Main->State.DxValid = true;
    Main->UpdateDisplay();
    const HorizonProfiles p = LoadHorizonProfiles(PlannerSettingsPath());
    PlanStation home{"", "", Main->State.HomeData.Latitude, Main->State.HomeData.Longitude, p.Home};
    PlanStation dx{"", "", Main->State.DxData.Latitude, Main->State.DxData.Longitude,
                   StationProfile(p, "Q0BB", "QF56od")};
    QVERIFY(home.Mask.IsSet() && dx.Mask.IsSet());
    const std::int64_t from = platform::UtcFromCalendar(2026, 12, 20, 12, 0, 0);
    std::int64_t masked = 0, plain = 0;
    QVERIFY(NextMutualWindow(from, home, dx, 0.0, 0.0, &masked));
    // The same places without masks. Only the profiles differ between the two calls, so a
    // different result can come from nothing else; if both were equal, the test couldn't tell
    // whether the action uses them.
    QVERIFY(NextMutualWindow(from, PlanStation{"", "", home.Latitude, home.Longitude},
                             PlanStation{"", "", dx.Latitude, dx.Longitude}, 0.0, 0.0, &plain));
    QVERIFY2(masked != plain, "the profiles should move the window");
    fixture::SimulateAt(*Main, from);
    FormChild<QAction>(*Main, "actionNextMutualWindow")->trigger();
    const QString shown = FormChild<QPushButton>(*Main, "DateTimeButton")->text();
    // Accepts the opening second or the one after it, so rounding in the simulated clock doesn't
    // fail the test. The masked time is the one expected, with minimum elevations of 0 as init set
    // them.
    QVERIFY2(shown == QString::fromLatin1(UtcTimeText(fixture::UtcOf(masked)))
                 || shown == QString::fromLatin1(UtcTimeText(fixture::UtcOf(masked + 1))),
             qPrintable(QString("shown %1, the masked window opens %2").arg(shown, TableTime(masked))));
}

HALVORIN_TEST_MAIN(TestPlannerHorizon)
#include "test_planner_horizon.moc"
