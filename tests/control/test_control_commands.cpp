// SPDX-License-Identifier: GPL-3.0-or-later
// The station control in the main window: Configure › Station Control saves
// the [CONTROL] group and applies it, Control › Track is saved, the state is
// shown in the menu bar's corner, and a simulated time is said there.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <cmath>

#include "app/mainwindow.h"
#include "astro/locator.h"
#include "control/station_control.h"
#include "model/model.h"
#include "model/records.h"
#include "tests/control/daemon_fixture.h"
#include "tests/form_child.h"
#include "tests/modal_dialog.h"
#include "tests/test_support.h"

using testsupport::FormChild;

namespace {

// A key that was never written comes back as an invalid QVariant, which converts to false or 0.
QVariant Saved(const char* key)
{
    QSettings s(SettingsFilePath(), QSettings::IniFormat);
    return s.value(key);
}

// Reads the label in the menu bar's top right corner. When no QLabel is there it returns a text of
// its own, so a missing label is not taken for the empty text of an idle control.
QString StatusLine(MainWindow& w)
{
    QLabel* label = qobject_cast<QLabel*>(FormChild<QMenuBar>(w, "menuBar")->cornerWidget(Qt::TopRightCorner));
    return label ? label->text() : QString("(no status label)");
}

// A daemon of the test's own that keeps every line it is sent and answers
// as rotctld and rigctld do: "RPRT 0" to a set command, zeros to a get.
class RecordingDaemon : public QObject {
public:
    // Port 0 lets the system choose, and Port() reads back the choice. The answers are sent from
    // the test's own event loop, so they go out only while a test waits in qWait() or a QTRY
    // macro, and Lines needs no lock.
    RecordingDaemon()
    {
        Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // emptied each time.
            while (QTcpSocket* socket = Server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    // One readyRead may bring several lines or part of one. An unfinished line
                    // stays in the socket's buffer until the rest arrives.
                    while (socket->canReadLine()) {
                        const QByteArray line = socket->readLine().trimmed();
                        Lines << line;
                        // The whole line is compared and its case counts: "p" asks for the
                        // position and gets two lines, while "P 123.00 45.00" sets one and gets
                        // "RPRT 0". The zeros never follow what was set, so what was sent has to
                        // be judged from Lines.
                        socket->write(line == "p" ? "0.00\n0.00\n" : line == "f" || line == "i" ? "0\n" : "RPRT 0\n");
                    }
                });
        });
    }
    quint16 Port() const { return Server.serverPort(); }
    // The last line that starts with `command`, empty when none came.
    QByteArray Last(const char* command) const
    {
        for (int i = Lines.size() - 1; i >= 0; --i)
            if (Lines[i].startsWith(command))
                return Lines[i];
        return QByteArray();
    }
    // In order of arrival, from all connections. Tests note its size at some moment and later look
    // only at the lines from that index on.
    QList<QByteArray> Lines;

private:
    // Declared after Lines, so the server and the sockets it owns are destroyed while Lines still
    // exists.
    QTcpServer Server;
};

// One panel step of the main loop at the real clock.
void PanelStep(MainWindow& w)
{
    // Asked for before the handler runs: TimerEvent() is called by hand, and the tests read
    // HomeSources right after it, without a turn of the event loop.
    w.TimeClock().RequestFullStep();
    w.TimerEvent();
}

}  // namespace

// Each test builds a Model and then a MainWindow on it, so the window is destroyed before the
// state it refers to. Recording daemons are declared before both and outlive the window's
// connections. Actions are triggered as a user would, and the result is looked for in up to four
// places: the settings file, the controller's settings, the status line and the lines a daemon
// received.
class TestControlCommands : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test and every data row, so no window starts from the
    // settings an earlier one saved. Files other than the settings are left in place.
    void init() { QFile::remove(SettingsFilePath()); }

    void startsIdleWithoutWriting()
    {
        Model state;
        MainWindow w(state);
        QCOMPARE(FormChild<QAction>(w, "actionTrack")->isChecked(), false);
        QCOMPARE(w.Controller()->Rotator().CurrentState(), HamlibLink::Off);
        QCOMPARE(w.Controller()->Radio().CurrentState(), HamlibLink::Off);
        QCOMPARE(StatusLine(w), QString());
        // init() removed the file, so one found here would have been written by starting the
        // window.
        QVERIFY(!QFile::exists(SettingsFilePath()));
    }

    void settingsFileIsApplied()
    {
        const quint16 port = daemons::FreePort();
        {
            // The inner scope matters: the QSettings destructor writes the values out before the
            // window is built and reads them.
            QSettings s(SettingsFilePath(), QSettings::IniFormat);
            s.setValue("CONTROL/RotatorEnabled", true);
            s.setValue("CONTROL/RotatorPort", port);
            s.setValue("CONTROL/Tracking", true);
        }
        Model state;
        MainWindow w(state);
        QCOMPARE(FormChild<QAction>(w, "actionTrack")->isChecked(), true);
        QCOMPARE(w.Controller()->Rotator().Port(), port);
        // Nothing listens there: the status line says so and keeps trying.
        QTRY_VERIFY_WITH_TIMEOUT(StatusLine(w).contains("retry in"), 3000);
        QVERIFY2(StatusLine(w).contains(QString("127.0.0.1:%1").arg(port)), qPrintable(StatusLine(w)));
    }

    void dialogSavesAndApplies()
    {
        Model state;
        MainWindow w(state);
        // Hamlib's own dummy instead of a recording daemon, so the position in the status line
        // comes from a real exchange. Without rotctld installed Start() returns false and the test
        // fails.
        daemons::Daemon rotctld("rotctld");
        QVERIFY(rotctld.Start());
        // Set up before the action is triggered: the callback works the dialog while trigger() is
        // still running, and the checks after trigger() count on the dialog being closed by then.
        testsupport::WhenModal([&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QString("Station Control"));
            d->findChild<QCheckBox*>("RotatorEnabledCheck")->setChecked(true);
            d->findChild<QSpinBox*>("RotatorPortSpin")->setValue(rotctld.Port);
            d->findChild<QDialogButtonBox*>("ButtonBox")->button(QDialogButtonBox::Ok)->click();
        });
        FormChild<QAction>(w, "actionStationControl")->trigger();
        QCOMPARE(Saved("CONTROL/RotatorEnabled").toBool(), true);
        QCOMPARE(Saved("CONTROL/RotatorPort").toInt(), int(rotctld.Port));
        // Not touched in the dialog: OK saves the other fields of the group too, here the default
        // park elevation.
        QCOMPARE(Saved("CONTROL/ParkElevation").toDouble(), 90.0);
        QCOMPARE(Saved("CONTROL/Tracking").toBool(), false);
        QVERIFY(w.Controller()->Settings().RotatorEnabled);
        // Connected, read back, not tracking.
        QTRY_VERIFY_WITH_TIMEOUT(StatusLine(w).contains("Rotator az 0.0 el 0.0"), 5000);
        QVERIFY2(StatusLine(w).contains("not tracking"), qPrintable(StatusLine(w)));
    }

    // A box is really changed before Cancel, so this covers an edit being dropped and not just an
    // untouched dialog being closed.
    void dialogCancelledChangesNothing()
    {
        Model state;
        MainWindow w(state);
        testsupport::WhenModal([&](QDialog* d) {
            d->findChild<QCheckBox*>("RotatorEnabledCheck")->setChecked(true);
            d->findChild<QDialogButtonBox*>("ButtonBox")->button(QDialogButtonBox::Cancel)->click();
        });
        FormChild<QAction>(w, "actionStationControl")->trigger();
        QVERIFY(!QFile::exists(SettingsFilePath()));
        QVERIFY(!w.Controller()->Settings().RotatorEnabled);
    }

    // trigger() flips the check and emits triggered(), as a click does, where setChecked() would
    // emit only toggled(). After each flip the saved value and the controller's settings must
    // agree.
    void trackActionIsSaved()
    {
        Model state;
        MainWindow w(state);
        FormChild<QAction>(w, "actionTrack")->trigger();
        QCOMPARE(FormChild<QAction>(w, "actionTrack")->isChecked(), true);
        QCOMPARE(Saved("CONTROL/Tracking").toBool(), true);
        QVERIFY(w.Controller()->Settings().Tracking);
        FormChild<QAction>(w, "actionTrack")->trigger();
        // The key was seen as true just above, so false here means it was written again.
        QCOMPARE(Saved("CONTROL/Tracking").toBool(), false);
        QVERIFY(!w.Controller()->Settings().Tracking);
    }

    // With three sources in turn, figures taken from one fixed source would fail the other rows.
    void windowFeedsThePanelFigures_data()
    {
        QTest::addColumn<SourceId>("source");
        QTest::newRow("Moon") << SourceId::Moon;
        QTest::newRow("Sun") << SourceId::Sun;
        QTest::newRow("Cygnus A") << SourceId::CygnusA;
    }

    // What the rotator and the radio are sent is what the panels show: the
    // tracked source's home entry and the home echo Doppler.
    void windowFeedsThePanelFigures()
    {
        QFETCH(SourceId, source);
        RecordingDaemon rotator, radio;
        Model state;
        MainWindow w(state);
        // The clock stands still: the window's once-a-second update feeds the
        // control the figures of the last panel step until the next one.
        w.TimeClock().Stop();
        state.HomeData.TrackingSource = SourceIndex(source);
        // This first step only finds the point on Earth below the source. The station is then
        // moved there, and the second step computes the figures for its new place.
        PanelStep(w);
        // Under the source, so it stands high whatever the hour.
        state.HomeData.Latitude = state.HomeSources[source].SubLatitude + 10.0;
        state.HomeData.Longitude = state.HomeSources[source].SubLongitude;
        PanelStep(w);
        // A reference into the state, not a copy: the comparisons below use the very entry the
        // panels show, which holds still because the clock is stopped.
        const SourceEntry& shown = state.HomeSources[source];
        // Ten degrees of arc from the point below the source puts it at an elevation of about 80,
        // well above the 30 asked for.
        QVERIFY2(shown.Elevation > 30, qPrintable(QString::number(shown.Elevation)));

        ControlSettings s;
        s.RotatorEnabled = true;
        s.RotatorPort = rotator.Port();
        s.Tracking = true;
        s.RadioEnabled = true;
        s.RadioPort = radio.Port();
        s.DopplerMode = DopplerCorrection::Echo;
        // The window's once-a-second update, then the daemons come up.
        w.ControlUpdate();
        w.Controller()->Configure(s);
        QTRY_VERIFY_WITH_TIMEOUT(!rotator.Last("P ").isEmpty() && !radio.Last("F ").isEmpty(), 3000);

        const QList<QByteArray> p = rotator.Last("P ").split(' ');
        QCOMPARE(p.size(), 3);
        // Positions are sent with two decimals, so rounding accounts for at most 0.005: 30.1264
        // goes out as 30.13, which is 0.0036 off.
        QCOMPARE_NEAR(p[1].toDouble(), shown.Azimuth, 0.005);
        QCOMPARE_NEAR(p[2].toDouble(), shown.Elevation, 0.005);
        const double f = radio.Last("F ").mid(2).toDouble();
        // The panel frequency is in MHz and the radio's in whole Hz. At 1296 MHz with a Doppler of
        // -1234.4 Hz the sum is 1295998765.6, sent as 1295998766.
        QCOMPARE_NEAR(f, std::round(state.HomeData.Frequency * 1e6 + shown.Doppler), 0.5);
    }

    void simulatedTimeIsSaid()
    {
        {
            QSettings s(SettingsFilePath(), QSettings::IniFormat);
            s.setValue("CONTROL/RotatorEnabled", true);
            // Nothing listens on this port: the simulated time has to be said even while the
            // rotator is not connected.
            s.setValue("CONTROL/RotatorPort", daemons::FreePort());
        }
        Model state;
        MainWindow w(state);
        // Time counts as simulated for either of two reasons, an offset from the clock or playing.
        // Each is tried alone, and the message must go once both are cleared. ControlUpdate() is
        // called by hand to save waiting for the window's own update.
        state.TimeOffset = 3600;
        w.ControlUpdate();
        QVERIFY2(StatusLine(w).contains("Simulated time: nothing sent"), qPrintable(StatusLine(w)));
        state.TimeOffset = 0;
        w.TimeClock().SetPlaying(true);
        w.ControlUpdate();
        QVERIFY2(StatusLine(w).contains("Simulated time"), qPrintable(StatusLine(w)));
        w.TimeClock().SetPlaying(false);
        w.ControlUpdate();
        QVERIFY2(!StatusLine(w).contains("Simulated time"), qPrintable(StatusLine(w)));
    }

    // The Home Station dialog writes the records as fields are finished: a
    // converted grid and a typed frequency reach the hardware only after OK,
    // never while the dialog is open, never on Cancel.
    void homeDialogEditsWaitForOk_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }

    // The line counts noted before the dialog opens divide what was sent earlier from what the
    // edits cause, and only lines after those marks are judged.
    void homeDialogEditsWaitForOk()
    {
        QFETCH(bool, ok);
        RecordingDaemon rotator, radio;
        Model state;
        MainWindow w(state);
        state.HomeData.TrackingSource = SourceIndex(SourceId::Moon);
        PanelStep(w);
        state.HomeData.Latitude = state.HomeSources[SourceId::Moon].SubLatitude + 10.0;
        state.HomeData.Longitude = state.HomeSources[SourceId::Moon].SubLongitude;
        CopyField(state.HomeData.Grid, GridBytes, "JO62qm");
        state.HomeValid = true;
        state.HomeData.Frequency = 1296.0;
        // The frequency was put straight into the records, past the dialog, so it has to be
        // confirmed here before commands can go out.
        w.ConfirmFrequency();
        PanelStep(w);
        w.ControlUpdate();
        ControlSettings s;
        s.RotatorEnabled = true;
        s.RotatorPort = rotator.Port();
        s.Tracking = true;
        s.RadioEnabled = true;
        s.RadioPort = radio.Port();
        s.DopplerMode = DopplerCorrection::Echo;
        w.Controller()->Configure(s);
        QTRY_VERIFY2_WITH_TIMEOUT(
            !rotator.Last("P ").isEmpty() && !radio.Last("F ").isEmpty(),
            qPrintable(StatusLine(w) + " " + rotator.Lines.join(' ') + " " + radio.Lines.join(' ')), 5000);
        // Where the rotator was sent before the dialog opened. After Cancel, later positions are
        // measured against it.
        const QByteArray pointed = rotator.Last("P ");
        const int rotatorLines = rotator.Lines.size();
        const int radioLines = radio.Lines.size();
        const auto commands = [](const QList<QByteArray>& lines, int from, const char* command) {
            QList<QByteArray> found;
            for (int i = from; i < lines.size(); ++i)
                if (lines[i].startsWith(command))
                    found << lines[i];
            return found;
        };

        testsupport::WhenModal([&](QDialog* d) {
            d->findChild<QLineEdit*>("GridEdit")->setText("MF70sm");
            // setText() does not emit editingFinished(), which leaving the field would, so the
            // signal is raised by hand. The grid comes before the click on the convert button,
            // which works from it.
            QMetaObject::invokeMethod(d->findChild<QLineEdit*>("GridEdit"), "editingFinished");
            d->findChild<QPushButton*>("gridConvertButton")->click();
            d->findChild<QLineEdit*>("FrequencyEdit")->setText("144");
            QMetaObject::invokeMethod(d->findChild<QLineEdit*>("FrequencyEdit"), "editingFinished");
            QCOMPARE(state.HomeData.Frequency, 144.0);  // the records follow the fields at once
            // Long enough for about three of the window's once-a-second updates. qWait() keeps the
            // event loop running, so the updates and the daemons go on behind the open dialog.
            QTest::qWait(3500);
            QVERIFY2(commands(rotator.Lines, rotatorLines, "P ").isEmpty(),
                     commands(rotator.Lines, rotatorLines, "P ").join(' ').constData());
            QVERIFY2(commands(radio.Lines, radioLines, "F ").isEmpty(),
                     commands(radio.Lines, radioLines, "F ").join(' ').constData());
            QVERIFY2(StatusLine(w).contains("Unconfirmed edits: nothing sent"), qPrintable(StatusLine(w)));
            d->findChild<QDialogButtonBox*>("buttonBox")
                ->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
        FormChild<QAction>(w, "actionHomeStation")->trigger();
        // The prefix is "F 14" and not "F 144" because Doppler may pull the frequency below 144
        // MHz: 143999700 and 144000350 both match, while anything near 1296 MHz starts with "F
        // 12".
        if (ok) {
            // Confirmed: the new station and frequency go out at the next commands.
            QTRY_VERIFY2_WITH_TIMEOUT(!commands(radio.Lines, radioLines, "F 14").isEmpty(),
                                      qPrintable(StatusLine(w) + " " + radio.Lines.mid(radioLines).join(' ')), 6000);
            QTRY_VERIFY_WITH_TIMEOUT(!commands(rotator.Lines, rotatorLines, "P ").isEmpty(), 6000);
        } else {
            QTest::qWait(3500);
            QVERIFY2(commands(radio.Lines, radioLines, "F 14").isEmpty(), "a cancelled frequency was sent");
            // At most a step of the Moon's own motion from where it pointed.
            const QList<QByteArray> pointedThen = pointed.split(' ');
            for (const QByteArray& line : commands(rotator.Lines, rotatorLines, "P ")) {
                // The station lies due north of the point below the Moon, so the azimuth is near
                // 180 and a plain difference meets no jump at 360.
                const QList<QByteArray> p = line.split(' ');
                QVERIFY2(std::fabs(p[1].toDouble() - pointedThen[1].toDouble()) < 2.0
                             && std::fabs(p[2].toDouble() - pointedThen[2].toDouble()) < 2.0,
                         line.constData());
            }
        }
    }

    // Clicking rows of a band list puts each station on the DX panels at
    // once; the radio, on the mutual Doppler, follows only the station OK
    // confirms, and nothing of a cancelled list.
    void bandListRowsWaitForOk_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }

    void bandListRowsWaitForOk()
    {
        QFETCH(bool, ok);
        RecordingDaemon radio;
        Model state;
        MainWindow w(state);
        state.HomeData.TrackingSource = SourceIndex(SourceId::Moon);
        PanelStep(w);
        // Home and both listed stations where the Moon stands high.
        const double subLat = state.HomeSources[SourceId::Moon].SubLatitude,
                     subLon = state.HomeSources[SourceId::Moon].SubLongitude;
        state.HomeData.Latitude = subLat;
        state.HomeData.Longitude = subLon;
        CopyField(state.HomeData.Grid, GridBytes, "JO62qm");
        state.HomeValid = true;
        // Six characters of locator and the terminating zero.
        char east[7], west[7];
        // Twenty degrees east of the Moon's longitude, wrapped into -180..180: from 170 the sum is
        // 370, fmod leaves 10, and minus 180 gives -170, across the date line.
        QCOMPARE(LatLongToGrid(east, subLat, std::fmod(subLon + 200.0, 360.0) - 180.0), 0);
        QCOMPARE(LatLongToGrid(west, subLat, std::fmod(subLon + 160.0, 360.0) - 180.0), 0);
        {
            QDir().mkpath(AppDataDir());
            // The name is joined without a separator, so AppDataDir() has to end in one. The inner
            // scope closes the file before the dialog reads it, and Truncate replaces the list
            // left by the previous row, which init() does not remove.
            QFile list(AppDataDir() + "Eme1296M.txt");
            QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
            list.write(QByteArray("Q0EAS,") + east + ",,,,,East\nQ0WES," + west + ",,,,,West\n");
        }
        CopyField(state.DxData.Callsign, CallsignBytes, "Q0EAS");
        CopyField(state.DxData.Grid, GridBytes, east);
        // The coordinates are worked out from the grid, so the DX station starts as the listed
        // Q0EAS in place as well as in name.
        GridToLatLong(state.DxData.Grid, &state.DxData.Latitude, &state.DxData.Longitude);
        w.UpdateDisplay();
        PanelStep(w);
        w.ControlUpdate();
        ControlSettings s;
        s.RadioEnabled = true;
        s.RadioPort = radio.Port();
        s.DopplerMode = DopplerCorrection::Dx;
        // A step of 1 Hz, so that a change of station is not swallowed by the step.
        s.DopplerStep = 1.0;
        w.Controller()->Configure(s);
        QTRY_VERIFY2_WITH_TIMEOUT(!radio.Last("F ").isEmpty(), qPrintable(StatusLine(w)), 5000);
        // Lets the first tuning settle, so that tunedEast and the mark below it are taken after
        // the last command that belongs to the starting station.
        QTest::qWait(1500);
        const QByteArray tunedEast = radio.Last("F ");
        const int radioLines = radio.Lines.size();
        const auto tunes = [&] {
            QList<QByteArray> found;
            for (int i = radioLines; i < radio.Lines.size(); ++i)
                if (radio.Lines[i].startsWith("F "))
                    found << radio.Lines[i];
            return found;
        };

        testsupport::WhenModal([&](QDialog* d) {
            QAbstractItemView* view = d->findChild<QAbstractItemView*>("tableWidget");
            // The row is looked up by callsign, so the test does not depend on how the list is
            // sorted. With two rows the other one is 1 - westRow.
            const int westRow = view->model()->index(0, 0).data().toString().contains("WES") ? 0 : 1;
            emit view->clicked(view->model()->index(westRow, 3));
            QTRY_COMPARE_WITH_TIMEOUT(QString(state.DxData.Callsign), QString("Q0WES"), 3000);
            // East and then west again: the last row clicked is Q0WES, so that is the station OK
            // confirms, whatever was clicked on the way.
            emit view->clicked(view->model()->index(1 - westRow, 3));
            emit view->clicked(view->model()->index(westRow, 3));
            QTest::qWait(3000);
            QVERIFY2(tunes().isEmpty(), tunes().join(' ').constData());
            d->findChild<QDialogButtonBox*>()->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        FormChild<QAction>(w, "actionEme1296M")->trigger();
        if (ok) {
            QTRY_VERIFY2_WITH_TIMEOUT(!tunes().isEmpty(), qPrintable(StatusLine(w)), 6000);
            QVERIFY(tunes().last() != tunedEast);
        } else {
            QTest::qWait(3500);
            // A few Hz are left for the Doppler that moves while the test waits. No tuning at all
            // passes as well.
            for (const QByteArray& line : tunes())
                QVERIFY2(std::fabs(line.mid(2).toDouble() - tunedEast.mid(2).toDouble()) < 5.0, line.constData());
        }
    }

    // Control › Park Now and Stop Rotator, from their keys: each stops
    // tracking, Park Now sends the park position at once, Stop sends S.
    void controlMenuFromTheKeyboard()
    {
        RecordingDaemon rotator;
        Model state;
        MainWindow w(state);
        w.show();
        w.activateWindow();
        // Shortcuts reach only the active window, so the key presses below would be lost without
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ControlSettings s;
        s.RotatorEnabled = true;
        s.RotatorPort = rotator.Port();
        s.Tracking = true;
        s.ParkAzimuth = 123.0;
        s.ParkElevation = 45.0;
        w.Controller()->Configure(s);
        // Configure() was called past the menu, so the action is checked by hand. Otherwise it
        // could not be seen to clear when Park Now stops tracking.
        FormChild<QAction>(w, "actionTrack")->setChecked(true);
        QTRY_COMPARE_WITH_TIMEOUT(w.Controller()->Rotator().CurrentState(), HamlibLink::Ready, 3000);
        state.TimeOffset = 3600;  // a simulated time: an order from the user still goes
        w.ControlUpdate();

        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE_WITH_TIMEOUT(rotator.Last("P "), QByteArray("P 123.00 45.00"), 3000);
        QCOMPARE(FormChild<QAction>(w, "actionTrack")->isChecked(), false);
        QCOMPARE(w.Controller()->Settings().Tracking, false);
        QCOMPARE(Saved("CONTROL/Tracking").toBool(), false);

        QTest::keyClick(&w, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        // The whole last line is compared, so "S" must be the newest command. The guard is there
        // because last() may not be called on an empty list.
        QTRY_COMPARE_WITH_TIMEOUT(rotator.Lines.isEmpty() ? QByteArray() : rotator.Lines.last(), QByteArray("S"), 3000);
        QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(FormChild<QAction>(w, "actionTrack")->isChecked(), true);
        // Only the key binding is checked here; the action itself is not run.
        QCOMPARE(FormChild<QAction>(w, "actionResetOffset")->shortcut(), QKeySequence("Ctrl+Shift+O"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it.
HALVORIN_TEST_MAIN(TestControlCommands)
#include "test_control_commands.moc"
