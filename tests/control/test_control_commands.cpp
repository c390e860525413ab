// The station control in the main window: Configure › Station Control saves
// the [CONTROL] group and applies it, Control › Track is saved, the state is
// shown in the menu bar's corner, and a simulated time is said there.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QtTest>

#include "app/mainwindow.h"
#include "app/records.h"
#include "control/station_control.h"
#include "tests/control/daemon_fixture.h"
#include "tests/modal_dialog.h"
#include "tests/test_support.h"
#include "ui_mainwindow.h"

namespace {

QString SettingsPath()
{
    return AppDataDir() + SettingsFile;
}

QVariant Saved(const char* key)
{
    QSettings s(SettingsPath(), QSettings::IniFormat);
    return s.value(key);
}

QString StatusLine(MainWindow& w)
{
    QLabel* label = qobject_cast<QLabel*>(w.ui->menuBar->cornerWidget(Qt::TopRightCorner));
    return label ? label->text() : QString("(no status label)");
}

}  // namespace

class TestControlCommands : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove(SettingsPath());
        TimeOffset = 0;
    }

    void startsIdleWithoutWriting()
    {
        MainWindow w;
        QCOMPARE(w.ui->actionTrack->isChecked(), false);
        QCOMPARE(w.Control->Rotator().CurrentState(), HamlibLink::Off);
        QCOMPARE(w.Control->Radio().CurrentState(), HamlibLink::Off);
        QCOMPARE(StatusLine(w), QString());
        QVERIFY(!QFile::exists(SettingsPath()));
    }

    void settingsFileIsApplied()
    {
        const quint16 port = daemons::FreePort();
        {
            QSettings s(SettingsPath(), QSettings::IniFormat);
            s.setValue("CONTROL/RotatorEnabled", true);
            s.setValue("CONTROL/RotatorPort", port);
            s.setValue("CONTROL/Tracking", true);
        }
        MainWindow w;
        QCOMPARE(w.ui->actionTrack->isChecked(), true);
        QCOMPARE(w.Control->Rotator().Port(), port);
        // Nothing listens there: the status line says so and keeps trying.
        QTRY_VERIFY_WITH_TIMEOUT(StatusLine(w).contains("retry in"), 3000);
        QVERIFY2(StatusLine(w).contains(QString("127.0.0.1:%1").arg(port)), qPrintable(StatusLine(w)));
    }

    void dialogSavesAndApplies()
    {
        MainWindow w;
        daemons::Daemon rotctld("rotctld");
        QVERIFY(rotctld.Start());
        testsupport::WhenModal([&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QString("Station Control"));
            d->findChild<QCheckBox*>("RotatorEnabledCheck")->setChecked(true);
            d->findChild<QSpinBox*>("RotatorPortSpin")->setValue(rotctld.Port);
            d->findChild<QDialogButtonBox*>("ButtonBox")->button(QDialogButtonBox::Ok)->click();
        });
        w.ui->actionStationControl->trigger();
        QCOMPARE(Saved("CONTROL/RotatorEnabled").toBool(), true);
        QCOMPARE(Saved("CONTROL/RotatorPort").toInt(), int(rotctld.Port));
        QCOMPARE(Saved("CONTROL/ParkElevation").toDouble(), 90.0);
        QCOMPARE(Saved("CONTROL/Tracking").toBool(), false);
        QVERIFY(w.Control->Settings().RotatorEnabled);
        // Connected, read back, not tracking.
        QTRY_VERIFY_WITH_TIMEOUT(StatusLine(w).contains("Rotator az 0.0 el 0.0"), 5000);
        QVERIFY2(StatusLine(w).contains("not tracking"), qPrintable(StatusLine(w)));
    }

    void dialogCancelledChangesNothing()
    {
        MainWindow w;
        testsupport::WhenModal([&](QDialog* d) {
            d->findChild<QCheckBox*>("RotatorEnabledCheck")->setChecked(true);
            d->findChild<QDialogButtonBox*>("ButtonBox")->button(QDialogButtonBox::Cancel)->click();
        });
        w.ui->actionStationControl->trigger();
        QVERIFY(!QFile::exists(SettingsPath()));
        QVERIFY(!w.Control->Settings().RotatorEnabled);
    }

    void trackActionIsSaved()
    {
        MainWindow w;
        w.ui->actionTrack->trigger();
        QCOMPARE(w.ui->actionTrack->isChecked(), true);
        QCOMPARE(Saved("CONTROL/Tracking").toBool(), true);
        QVERIFY(w.Control->Settings().Tracking);
        w.ui->actionTrack->trigger();
        QCOMPARE(Saved("CONTROL/Tracking").toBool(), false);
        QVERIFY(!w.Control->Settings().Tracking);
    }

    void simulatedTimeIsSaid()
    {
        {
            QSettings s(SettingsPath(), QSettings::IniFormat);
            s.setValue("CONTROL/RotatorEnabled", true);
            s.setValue("CONTROL/RotatorPort", daemons::FreePort());
        }
        MainWindow w;
        TimeOffset = 3600;
        w.ControlUpdate();
        QVERIFY2(StatusLine(w).contains("Simulated time: nothing sent"), qPrintable(StatusLine(w)));
        TimeOffset = 0;
        w.PlayMode = true;
        w.ControlUpdate();
        QVERIFY2(StatusLine(w).contains("Simulated time"), qPrintable(StatusLine(w)));
        w.PlayMode = false;
        w.ControlUpdate();
        QVERIFY2(!StatusLine(w).contains("Simulated time"), qPrintable(StatusLine(w)));
    }
};

HALVORIN_TEST_MAIN(TestControlCommands)
#include "test_control_commands.moc"
