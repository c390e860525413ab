// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands that run a dialog: what each saves and refreshes after
// OK; that a cancelled station dialog puts the stations, the panels and the
// figures back as they were, while the other dialogs keep their in-place edits
// unsaved; and that every dialog opens centred on the main window. The
// commands are started as a user starts them (menu actions, panel buttons),
// and the dialogs are driven through their widgets while exec() runs them.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>

#include "app/mainwindow.h"
#include "astro/sources.h"
#include "model/model.h"
#include "model/records.h"
#include "tests/dialogs/widget_driving.h"
#include "tests/placement_check.h"
#include "tests/test_support.h"
#include "tests/window_with_state.h"

using drive::Child;

namespace {

QVariant Saved(const char* key)
{
    QSettings s(SettingsFilePath(), QSettings::IniFormat);
    return s.value(QString::fromLatin1(key));
}

QString Shown(MainWindow& w, const char* button)
{
    return Child<QPushButton>(&w, button)->text();
}

void ClickRow(QTableWidget* table, int row)
{
    const QPoint at = table->visualItemRect(table->item(row, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// The dialog opens with no parent, over the middle of the main window.
void CheckPlacement(QDialog* d, MainWindow* w)
{
    placement::CheckCentredOn(d, *w);
}

// A menu entry chosen as the user chooses it: a miswired action runs another
// command, whose dialog the test then does not find.
void Trigger(MainWindow* w, const char* action)
{
    QAction* a = Child<QAction>(w, action);
    QVERIFY(a);
    a->trigger();
}

// The Moon's azimuth (degrees) now for an observer.
double MoonAzimuth(const Model& state, double latitude, double longitude)
{
    const struct tm utc = state.SimulatedUtc();
    SourceEntry e{};
    ComputeSource(SourceId::Moon, CalcPosition, &utc, latitude, longitude, state.HomeData.Frequency, &e);
    return e.Azimuth;
}

// Azimuths differ by this many degrees at most, across the 0/360 seam.
double AzimuthApart(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// Lets the running main loop go on until it has taken a panel step after
// now; a loaded machine (a sanitizer build run in parallel) may take longer
// than a second for it: wait for the step, not for a time.
bool WaitForPanelStep(MainWindow& w)
{
    QSignalSpy step(&w.TimeClock(), &Clock::Second);
    return step.wait(20000);
}

// Whether a step with every figure follows within a few seconds.
bool FullStepFollows(MainWindow& w)
{
    QSignalSpy step(&w.TimeClock(), &Clock::Second);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        for (const QList<QVariant>& args : step)
            if (args[0].value<ClockTick>().Full)
                return true;
        step.wait(100);
    }
    return false;
}

// How a dialog is left without OK.
enum class Leave { CancelButton, Escape };

void LeaveWithout(QDialog* d, Leave how)
{
    if (how == Leave::CancelButton)
        drive::ClickStandardButton(d, QDialogButtonBox::Cancel);
    else
        QTest::keyClick(d, Qt::Key_Escape);
}

// A worked case: FN42kl (Boston) is 42.479167 N, 71.125 W; IO91wm (London)
// 51.520833 N, 0.125 W (subsquare centres).
constexpr double BostonLat = 42.4791666667, BostonLon = -71.125;
constexpr double LondonLat = 51.5208333333, LondonLon = -0.125;
// The tolerance of a panel figure against the test's own computation: the
// Moon moves about 0.004 degree of azimuth a second.
constexpr double MoonAzimuthDriftDeg = 0.05;

}  // namespace

class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove(SettingsFilePath());
        Window = testsupport::MakeWindowWithState();
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
        // Nothing below may come from the construction itself.
        QFile::remove(SettingsFilePath());
    }

    void cleanup() { Window.reset(); }

    void AboutChangesNothing_data();
    void AboutChangesNothing();
    void HomeStationAcceptedWithEmptyGrid();
    void HomeStationAcceptedSavesAndShows();
    void HomeStationCancelPutsEverythingBack_data();
    void HomeStationCancelPutsEverythingBack();
    void HomeStationOkSavesTypedGridWithItsPlace_data();
    void HomeStationOkSavesTypedGridWithItsPlace();
    void DxEntryCancelPutsEverythingBack_data();
    void DxEntryCancelPutsEverythingBack();
    void TimeDialogOpensCentred();
    void SetFrequency_data();
    void SetFrequency();
    void SetDxStation_data();
    void SetDxStation();
    void Sources_data();
    void Sources();
    void SetOverlays_data();
    void SetOverlays();

private:
    testsupport::WindowWithState Window;
};

void CommandsTest::AboutChangesNothing_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("OK") << int(QDialogButtonBox::Ok);
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel);
}

void CommandsTest::AboutChangesNothing()
{
    Model& state = Window->State;
    QFETCH(int, button);
    const HomeRecord home = state.HomeData;
    const OverlayRecord overlays = state.OverlaySettings;
    const bool homeValid = state.HomeValid, dxValid = state.DxValid;
    bool ran = false;
    drive::WhenModal([&](QDialog* d) {
        ran = true;
        QCOMPARE(d->objectName(), QString("AboutDialog"));
        CheckPlacement(d, Window.get());
        drive::ClickStandardButton(d, static_cast<QDialogButtonBox::StandardButton>(button));
    });
    Trigger(Window.get(), "actionAbout");
    QVERIFY(ran);
    QCOMPARE(std::memcmp(&home, &state.HomeData, sizeof home), 0);
    QCOMPARE(std::memcmp(&overlays, &state.OverlaySettings, sizeof overlays), 0);
    QCOMPARE(state.HomeValid, homeValid);
    QCOMPARE(state.DxValid, dxValid);
    QVERIFY(!QFile::exists(SettingsFilePath()));
}

void CommandsTest::HomeStationAcceptedWithEmptyGrid()
{
    Model& state = Window->State;
    QVERIFY(state.HomeValid);  // the default grid JJ00aa
    drive::WhenModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QString("HomeStationDialog"));
        CheckPlacement(d, Window.get());
        drive::TypeAndFinish(Child<QLineEdit>(d, "GridEdit"), "");
        drive::ClickStandardButton(d, QDialogButtonBox::Ok);
    });
    Trigger(Window.get(), "actionHomeStation");
    QCOMPARE(state.HomeData.Grid[0], '\0');
    QVERIFY(!state.HomeValid);
    QVERIFY(QFile::exists(SettingsFilePath()));
    QCOMPARE(Saved("HOME_DATA/Grid").toString(), QString());
}

void CommandsTest::HomeStationAcceptedSavesAndShows()
{
    Model& state = Window->State;
    drive::WhenModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QString("HomeStationDialog"));
        drive::TypeAndFinish(Child<QLineEdit>(d, "CallsignEdit"), "DL1ABC");
        drive::TypeAndFinish(Child<QLineEdit>(d, "GridEdit"), "JO62");
        drive::TypeAndFinish(Child<QLineEdit>(d, "FrequencyEdit"), "144");
        drive::ClickStandardButton(d, QDialogButtonBox::Ok);
    });
    Trigger(Window.get(), "actionHomeStation");
    QVERIFY(state.HomeValid);
    QCOMPARE(Saved("HOME_DATA/Callsign").toString(), QString("DL1ABC"));
    QCOMPARE(Saved("HOME_DATA/Grid").toString(), QString("JO62"));
    QCOMPARE(Saved("HOME_DATA/Frequency").toString().toDouble(), 144.0);
    QCOMPARE(Shown(*Window, "HomeCallsign"), QString("DL1ABC"));
    QCOMPARE(Shown(*Window, "HomeGrid"), QString("JO62"));
    QCOMPARE(Shown(*Window, "SetFrequencyButton"), QString(" 144.00 Mhz"));
}

void CommandsTest::HomeStationCancelPutsEverythingBack_data()
{
    QTest::addColumn<int>("leave");
    QTest::newRow("Cancel button") << int(Leave::CancelButton);
    QTest::newRow("Escape") << int(Leave::Escape);
}

void CommandsTest::HomeStationCancelPutsEverythingBack()
{
    Model& state = Window->State;
    QFETCH(int, leave);
    // A fixed moment (2025-03-01 00:00 UTC), at which the Moon stands far
    // apart in the two skies; the offset stays for the rest of this case.
    state.TimeOffset = static_cast<std::int32_t>(std::int64_t(1740787200) - std::int64_t(std::time(nullptr)));
    // A configured station in Boston, as a saved file would give it.
    CopyField(state.HomeData.Callsign, CallsignBytes, "W1XYZ");
    CopyField(state.HomeData.Grid, GridBytes, "FN42kl");
    CopyField(state.HomeData.Location, LocationBytes, "Boston");
    state.HomeData.Latitude = BostonLat;
    state.HomeData.Longitude = BostonLon;
    state.HomeData.Frequency = 1296.0;
    Window->UpdateDisplay();
    QVERIFY(AzimuthApart(MoonAzimuth(state, BostonLat, BostonLon), MoonAzimuth(state, LondonLat, LondonLon)) > 1.0);
    const HomeRecord before = state.HomeData;
    const bool homeValid = state.HomeValid;
    const QString gridShown = Shown(*Window, "HomeGrid"), latitudeShown = Shown(*Window, "HomeLatitude");

    bool ran = false;
    drive::WhenModal([&](QDialog* d) {
        ran = true;
        QCOMPARE(d->objectName(), QString("HomeStationDialog"));
        drive::TypeAndFinish(Child<QLineEdit>(d, "CallsignEdit"), "G4ABC");
        drive::TypeAndFinish(Child<QLineEdit>(d, "LocationEdit"), "London");
        drive::TypeAndFinish(Child<QLineEdit>(d, "GridEdit"), "IO91wm");
        drive::Click(Child<QPushButton>(d, "gridConvertButton"));
        drive::TypeAndFinish(Child<QLineEdit>(d, "FrequencyEdit"), "432.1");
        QCOMPARE_NEAR(state.HomeData.Latitude, LondonLat, 1e-6);
        // The main loop goes on meanwhile and shows London's figures.
        QVERIFY(WaitForPanelStep(*Window));
        LeaveWithout(d, static_cast<Leave>(leave));
    });
    Trigger(Window.get(), "actionHomeStation");
    QVERIFY(ran);

    QCOMPARE(std::memcmp(&before, &state.HomeData, sizeof before), 0);
    QCOMPARE(state.HomeValid, homeValid);
    QCOMPARE(Shown(*Window, "HomeGrid"), gridShown);
    QCOMPARE(Shown(*Window, "HomeLatitude"), latitudeShown);
    QCOMPARE(Shown(*Window, "SetFrequencyButton"), QString("1296.00 Mhz"));
    QVERIFY(!QFile::exists(SettingsFilePath()));
    // Every figure is Boston's again, the table at once and the panel within
    // a panel step.
    const double boston = MoonAzimuth(state, BostonLat, BostonLon);
    QCOMPARE_NEAR(state.HomeSources[SourceId::Moon].Azimuth, boston, MoonAzimuthDriftDeg);
    QVERIFY(WaitForPanelStep(*Window));
    QCOMPARE_NEAR(Shown(*Window, "HomeAzimuth").toDouble(), boston, MoonAzimuthDriftDeg);

    // The next unrelated OK saves Boston, not what was cancelled.
    drive::WhenModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QString("FrequencyDialog"));
        drive::TypeAndFinish(Child<QLineEdit>(d, "FrequencyEdit"), "144");
        drive::ClickStandardButton(d, QDialogButtonBox::Ok);
    });
    drive::Click(Child<QPushButton>(Window.get(), "SetFrequencyButton"));
    QCOMPARE(Saved("HOME_DATA/Callsign").toString(), QString("W1XYZ"));
    QCOMPARE(Saved("HOME_DATA/Grid").toString(), QString("FN42kl"));
    QCOMPARE(Saved("HOME_DATA/Location").toString(), QString("Boston"));
    QCOMPARE_NEAR(Saved("HOME_DATA/Latitude").toDouble(), BostonLat, 1e-9);
    QCOMPARE_NEAR(Saved("HOME_DATA/Longitude").toDouble(), BostonLon, 1e-9);
    QCOMPARE(Saved("HOME_DATA/Frequency").toDouble(), 144.0);
}

void CommandsTest::HomeStationOkSavesTypedGridWithItsPlace_data()
{
    QTest::addColumn<bool>("byReturn");
    QTest::newRow("OK button") << false;
    QTest::newRow("Return in the grid field") << true;
}

void CommandsTest::HomeStationOkSavesTypedGridWithItsPlace()
{
    QFETCH(bool, byReturn);
    // The first run's station: JJ00aa at 0, 0.
    drive::WhenModal([&](QDialog* d) {
        QLineEdit* grid = Child<QLineEdit>(d, "GridEdit");
        if (byReturn) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(grid, "FN42kl");
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            drive::TypeAndFinish(grid, "FN42kl");
            drive::ClickStandardButton(d, QDialogButtonBox::Ok);
        }
    });
    Trigger(Window.get(), "actionHomeStation");
    QCOMPARE(Saved("HOME_DATA/Grid").toString(), QString("FN42kl"));
    QCOMPARE_NEAR(Saved("HOME_DATA/Latitude").toDouble(), BostonLat, 1e-9);
    QCOMPARE_NEAR(Saved("HOME_DATA/Longitude").toDouble(), BostonLon, 1e-9);
    QCOMPARE(Shown(*Window, "HomeLatitude"), QString("42.48"));
    QCOMPARE(Shown(*Window, "HomeLongitude"), QString("-71.12"));
}

void CommandsTest::DxEntryCancelPutsEverythingBack_data()
{
    QTest::addColumn<bool>("hadStation");
    QTest::addColumn<int>("leave");
    QTest::newRow("none before, Cancel button") << false << int(Leave::CancelButton);
    QTest::newRow("none before, Escape") << false << int(Leave::Escape);
    QTest::newRow("London before, Cancel button") << true << int(Leave::CancelButton);
    QTest::newRow("London before, Escape") << true << int(Leave::Escape);
}

void CommandsTest::DxEntryCancelPutsEverythingBack()
{
    Model& state = Window->State;
    QFETCH(bool, hadStation);
    QFETCH(int, leave);
    if (hadStation) {
        CopyField(state.DxData.Callsign, CallsignBytes, "G4ABC");
        CopyField(state.DxData.Grid, GridBytes, "IO91wm");
        state.DxData.Latitude = LondonLat;
        state.DxData.Longitude = LondonLon;
        Window->UpdateDisplay();
    }
    QVERIFY(WaitForPanelStep(*Window));  // it has shown what there is to show
    const StationRecord before = state.DxData;
    const bool dxValid = state.DxValid;
    QCOMPARE(dxValid, hadStation ? 1 : 0);
    const char* const panels[] = {"DxCallsign",  "DxGrid",    "DxLatitude", "DxLongitude", "DxAzimuth",
                                  "DxElevation", "DxDoppler", "DxRiseTime", "DxSetTime"};
    QStringList shownBefore;
    for (const char* p : panels)
        shownBefore << Shown(*Window, p);

    drive::WhenModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QString("DxSelectDialog"));
        drive::TypeAndFinish(Child<QLineEdit>(d, "CallsignEdit"), "W1AW");
        drive::TypeAndFinish(Child<QLineEdit>(d, "GridEdit"), "FN31");
        // The panels name the new station while the dialog is open, as a
        // list's row click makes them, and the main loop fills its figures.
        Window->UpdateDisplay();
        QVERIFY(WaitForPanelStep(*Window));
        QCOMPARE(Shown(*Window, "DxGrid"), QString("FN31"));
        LeaveWithout(d, static_cast<Leave>(leave));
    });
    drive::Click(Child<QPushButton>(Window.get(), "DxGrid"));

    QCOMPARE(std::memcmp(&before, &state.DxData, sizeof before), 0);
    QCOMPARE(state.DxValid, dxValid);
    QVERIFY(WaitForPanelStep(*Window));
    QStringList shownAfter;
    for (const char* p : panels)
        shownAfter << Shown(*Window, p);
    if (hadStation) {
        // London's figures, computed anew.
        QCOMPARE(shownAfter.mid(0, 4), shownBefore.mid(0, 4));
        QCOMPARE_NEAR(shownAfter[4].toDouble(), MoonAzimuth(state, LondonLat, LondonLon), MoonAzimuthDriftDeg);
    } else {
        QCOMPARE(shownAfter, shownBefore);
    }
    QVERIFY(!QFile::exists(SettingsFilePath()));
}

void CommandsTest::TimeDialogOpensCentred()
{
    bool ran = false;
    drive::WhenModal([&](QDialog* d) {
        ran = true;
        QCOMPARE(d->objectName(), QString("TimeConfigDialog"));
        CheckPlacement(d, Window.get());
        drive::ClickStandardButton(d, QDialogButtonBox::Cancel);
    });
    drive::Click(Child<QPushButton>(Window.get(), "SetDateTimeButton"));
    QVERIFY(ran);
}

void CommandsTest::SetFrequency_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void CommandsTest::SetFrequency()
{
    Model& state = Window->State;
    QFETCH(bool, accept);
    const QString before = Shown(*Window, "SetFrequencyButton");
    drive::WhenModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QString("FrequencyDialog"));
        CheckPlacement(d, Window.get());
        drive::TypeAndFinish(Child<QLineEdit>(d, "FrequencyEdit"), "432.1");
        drive::ClickStandardButton(d, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    // As the user does it: the frequency button on the main window.
    drive::Click(Child<QPushButton>(Window.get(), "SetFrequencyButton"));
    QCOMPARE(state.HomeData.Frequency, 432.1);
    if (accept) {
        QCOMPARE(Saved("HOME_DATA/Frequency").toString().toDouble(), 432.1);
        QCOMPARE(Shown(*Window, "SetFrequencyButton"), QString(" 432.10 Mhz"));
    } else {
        QVERIFY(!QFile::exists(SettingsFilePath()));
        QCOMPARE(Shown(*Window, "SetFrequencyButton"), before);
    }
}

void CommandsTest::SetDxStation_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void CommandsTest::SetDxStation()
{
    Model& state = Window->State;
    QFETCH(bool, accept);
    QVERIFY(!state.DxValid);
    drive::WhenModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QString("DxSelectDialog"));
        CheckPlacement(d, Window.get());
        drive::TypeAndFinish(Child<QLineEdit>(d, "CallsignEdit"), "W1AW");
        drive::TypeAndFinish(Child<QLineEdit>(d, "GridEdit"), "FN31");
        drive::ClickStandardButton(d, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    drive::Click(Child<QPushButton>(Window.get(), "DxGrid"));
    // A cancelled entry leaves no trace.
    QCOMPARE(QByteArray(state.DxData.Grid), accept ? QByteArray("FN31") : QByteArray());
    QCOMPARE(QByteArray(state.DxData.Callsign), accept ? QByteArray("W1AW") : QByteArray());
    QCOMPARE(state.DxValid, accept);
    QCOMPARE(Shown(*Window, "DxGrid"), accept ? QString("FN31") : QString());
    // The DX station itself is never saved: OK only puts it on the recent
    // list, the one group written.
    if (accept) {
        QSettings saved(SettingsFilePath(), QSettings::IniFormat);
        QCOMPARE(saved.childGroups(), QStringList{"RECENT_DX"});
        QCOMPARE(saved.value("RECENT_DX/Callsign1").toString(), QString("W1AW"));
        QCOMPARE(saved.value("RECENT_DX/Grid1").toString(), QString("FN31"));
    } else {
        QVERIFY(!QFile::exists(SettingsFilePath()));
    }
}

void CommandsTest::Sources_data()
{
    QTest::addColumn<bool>("fromButton");
    QTest::addColumn<bool>("accept");
    QTest::newRow("menu, OK") << false << true;
    QTest::newRow("menu, Cancel") << false << false;
    QTest::newRow("source button, OK") << true << true;
    QTest::newRow("source button, Cancel") << true << false;
}

void CommandsTest::Sources()
{
    Model& state = Window->State;
    QFETCH(bool, fromButton);
    QFETCH(bool, accept);
    QCOMPARE(state.HomeData.TrackingSource, SourceIndex(SourceId::Moon));
    drive::WhenModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QString("SourcesDialog"));
        CheckPlacement(d, Window.get());
        ClickRow(Child<QTableWidget>(d, "tableWidget"), SourceIndex(SourceId::Sun));
        drive::ClickStandardButton(d, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    if (fromButton)
        drive::Click(Child<QPushButton>(Window.get(), "SourceButton"));
    else
        Trigger(Window.get(), "actionSources");
    QCOMPARE(state.HomeData.TrackingSource, SourceIndex(SourceId::Sun));
    QVERIFY(FullStepFollows(*Window));
    QCOMPARE(Shown(*Window, "SourceButton"), QString("SUN"));
    if (accept)
        QCOMPARE(Saved("HOME_DATA/TrackingSource").toInt(), SourceIndex(SourceId::Sun));
    else
        QVERIFY(!QFile::exists(SettingsFilePath()));
}

void CommandsTest::SetOverlays_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void CommandsTest::SetOverlays()
{
    Model& state = Window->State;
    QFETCH(bool, accept);
    QCOMPARE(state.OverlaySettings.MapOffset, 0);
    const bool sun = state.OverlaySettings.Sun;
    drive::WhenModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QString("OverlaysDialog"));
        CheckPlacement(d, Window.get());
        QComboBox* offset = Child<QComboBox>(d, "MapOffsetComboBox");
        for (int i = 0; i < 5; ++i)
            drive::Step(offset, true);
        drive::ClickIndicator(Child<QRadioButton>(d, "SunCheckbox"));
        drive::ClickStandardButton(d, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    Trigger(Window.get(), "actionOverlays");
    // In memory either way, for every layer from its next rebuild.
    QCOMPARE(state.OverlaySettings.MapOffset, 5);
    QCOMPARE(state.OverlaySettings.Sun, !sun);
    if (accept) {
        QCOMPARE(Saved("OVERLAYS/MapOffset").toInt(), 5);
        QCOMPARE(Saved("OVERLAYS/SunOverlay").toBool(), !sun);
    } else {
        QVERIFY(!QFile::exists(SettingsFilePath()));
    }
}

HALVORIN_TEST_MAIN(CommandsTest)
#include "test_commands.moc"
