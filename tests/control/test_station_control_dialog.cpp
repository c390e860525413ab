// SPDX-License-Identifier: GPL-3.0-or-later
// The Station Control dialog: it shows the settings, refuses what lies
// outside the ranges, and writes back only on OK.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "dialogs/stationcontroldialog.h"
#include "tests/test_support.h"
#include "ui_stationcontroldialog.h"

namespace {

// Drives StationControlDialog through its child widgets and compares what they show with the
// ControlSettings passed in by pointer. Qt Test runs a slot ending in _data first and then the
// slot of the same name once per row, and each run builds its own settings and dialog. Tests that
// type show the window and wait for it to be exposed before sending keys. Results are read from
// the widgets, the OK button, the dialog's result and, after closing, the settings themselves.
template <class T>
T* Child(QWidget* dialog, const char* name)
{
    // The name must equal the widget's object name and T must fit its class. findChild returns
    // null otherwise, and the callers here use the pointer at once.
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

// Types into a spin box as a user would: select all, type, leave the field.
void TypeInto(QAbstractSpinBox* box, const QString& text)
{
    box->setFocus();
    // With everything selected the first accepted key replaces the old value instead of adding to
    // it. Keys go in one at a time, so the box can refuse a single character and still take the
    // others.
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    // Turns the text into the value even if Tab did not move the focus away, so callers can read
    // value() straight after.
    box->interpretText();
}

QPushButton* OkButton(QWidget* dialog)
{
    // Asks for the button by its standard role, so neither a label nor an object name of its own
    // matters.
    return Child<QDialogButtonBox>(dialog, "ButtonBox")->button(QDialogButtonBox::Ok);
}

}  // namespace

// Q_OBJECT in a .cpp file needs the generated .moc included after the class, as the last line
// does. Qt Test finds the private slots through that meta-object.
class TestStationControlDialog : public QObject {
    Q_OBJECT

private slots:
    void showsTheSettings()
    {
        ControlSettings s;
        s.RotatorEnabled = true;
        s.RotatorHost = "rotor.lan";
        s.RotatorPort = 14533;
        s.RotatorStep = 2.5;
        s.ParkAzimuth = 180;
        s.DopplerMode = DopplerCorrection::Dx;
        s.DopplerStep = 25;
        StationControlDialog d(&s);
        QCOMPARE(d.windowTitle(), QString("Station Control"));
        QCOMPARE(Child<QCheckBox>(&d, "RotatorEnabledCheck")->isChecked(), true);
        QCOMPARE(Child<QLineEdit>(&d, "RotatorHostEdit")->text(), QString("rotor.lan"));
        QCOMPARE(Child<QSpinBox>(&d, "RotatorPortSpin")->value(), 14533);
        QCOMPARE(Child<QDoubleSpinBox>(&d, "RotatorStepSpin")->value(), 2.5);
        QCOMPARE(Child<QDoubleSpinBox>(&d, "ParkAzimuthSpin")->value(), 180.0);
        // ParkElevation was not set above, so this 90 is the default of ControlSettings. The same
        // goes for the azimuth limits, the highest elevation, the offset and the radio port below.
        QCOMPARE(Child<QDoubleSpinBox>(&d, "ParkElevationSpin")->value(), 90.0);
        // The combo index stands for the mode: Dx is entry 2 here, and okWritesBackCancelDoesNot
        // relies on Echo being entry 1. Reordering the entries breaks both tests.
        QCOMPARE(Child<QComboBox>(&d, "DopplerModeCombo")->currentIndex(), 2);
        QCOMPARE(Child<QComboBox>(&d, "DopplerModeCombo")->count(), 6);
        QCOMPARE(Child<QDoubleSpinBox>(&d, "RotatorMinAzimuthSpin")->value(), 0.0);
        QCOMPARE(Child<QDoubleSpinBox>(&d, "RotatorMaxAzimuthSpin")->value(), 360.0);
        QCOMPARE(Child<QDoubleSpinBox>(&d, "RotatorMaxElevationSpin")->value(), 90.0);
        QCOMPARE(Child<QDoubleSpinBox>(&d, "RotatorAzimuthOffsetSpin")->value(), 0.0);
        QCOMPARE(Child<QDoubleSpinBox>(&d, "DopplerStepSpin")->value(), 25.0);
        QCOMPARE(Child<QSpinBox>(&d, "RadioPortSpin")->value(), 4532);
    }

    // Each Doppler mode states its formulas, and the combo the sign convention.
    void dopplerModesStateTheirFormulas()
    {
        ControlSettings s;
        StationControlDialog d(&s);
        QComboBox* modes = Child<QComboBox>(&d, "DopplerModeCombo");
        // Listed in combo order, since entry i is checked against item i. The minus signs are the
        // typographic character, not a hyphen, and contains() needs the exact one.
        const QStringList expected = {"not tuned",
                                      "Receive f + Dh, transmit f",
                                      "Receive f + Dm, transmit f",
                                      "Transmit f − Dh/2, receive f + Dh/2",
                                      "Transmit f − Dm",
                                      "transmit f + Dd − Dm"};
        // A mismatch ends the test here, which keeps expected[i] in the loop within the list.
        QCOMPARE(modes->count(), expected.size());
        for (int i = 0; i < modes->count(); ++i) {
            const QString tip = modes->itemData(i, Qt::ToolTipRole).toString();
            QVERIFY2(tip.contains(expected[i]), qPrintable(QString("%1: %2").arg(i).arg(tip)));
            // The combo's own tooltip has to repeat every item's tip in full, so the formulas can
            // be read without opening the list.
            QVERIFY(modes->toolTip().contains(tip));
        }
        QVERIFY2(modes->toolTip().contains("positive while the path shortens"), qPrintable(modes->toolTip()));
        QCOMPARE(modes->itemText(3), QString("Constant frequency on the Moon"));
        QCOMPARE(modes->itemText(4), QString("Full Doppler to the DX"));
        QCOMPARE(modes->itemText(5), QString("On DX echo"));
    }

    void refusesOutOfRange_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        // What is left once the box has refused the keys that would take it out of range. For
        // "70000" the digits up to 7000 are accepted and the last 0 is dropped, leaving 7000.
        QTest::addColumn<double>("kept");
        // The field starts at its default; the typed text is refused and
        // the field keeps what it can hold.
        QTest::newRow("port 70000") << "RotatorPortSpin"
                                    << "70000" << 7000.0;
        QTest::newRow("azimuth to 800") << "RotatorMaxAzimuthSpin"
                                        << "800" << 80.0;
        QTest::newRow("offset 200") << "RotatorAzimuthOffsetSpin"
                                    << "200" << 20.0;
        QTest::newRow("step 50") << "RotatorStepSpin"
                                 << "50" << 5.0;
        // The range stops short of 360, which is the same direction as 0, so only 36 remains.
        QTest::newRow("park azimuth 360") << "ParkAzimuthSpin"
                                          << "360" << 36.0;
        QTest::newRow("park elevation 95") << "ParkElevationSpin"
                                           << "95" << 9.0;
        // Here nothing typed survives: the expected 90 is the default park elevation.
        QTest::newRow("park elevation -1") << "ParkElevationSpin"
                                           << "-1" << 90.0;
        // This field does take a minus sign, so -2 stays and only the final 0 is refused.
        QTest::newRow("lowest elevation -20") << "RotatorMinElevationSpin"
                                              << "-20" << -2.0;
        QTest::newRow("Doppler step 20000") << "DopplerStepSpin"
                                            << "20000" << 2000.0;
    }

    void refusesOutOfRange()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, kept);
        ControlSettings s;
        StationControlDialog d(&s);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Looked up by the common base class because the rows name both integer and decimal boxes.
        QAbstractSpinBox* box = d.findChild<QAbstractSpinBox*>(field);
        QVERIFY(box);
        TypeInto(box, typed);
        double value = 0;
        // QAbstractSpinBox has no value(), so the cast finds the concrete type. An integer port is
        // widened to double to share one expected column.
        if (auto* i = qobject_cast<QSpinBox*>(box))
            value = i->value();
        else
            value = qobject_cast<QDoubleSpinBox*>(box)->value();
        QCOMPARE(value, kept);
        if (auto* i = qobject_cast<QSpinBox*>(box)) {
            QVERIFY(i->value() >= ControlLimits::PortMin && i->value() <= ControlLimits::PortMax);
        }
    }

    void refusesBadHost_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("okEnabled");
        // Only the offending character is dropped and typing goes on, so OK stays available with
        // "myrotor".
        QTest::newRow("space refused as typed") << "RotatorHostEdit"
                                                << "my rotor"
                                                << "myrotor" << true;
        QTest::newRow("slash refused as typed") << "RadioHostEdit"
                                                << "a/b"
                                                << "ab" << true;
        QTest::newRow("empty rotator host") << "RotatorHostEdit"
                                            << ""
                                            << "" << false;
        QTest::newRow("empty radio host") << "RadioHostEdit"
                                          << ""
                                          << "" << false;
        QTest::newRow("a name") << "RadioHostEdit"
                                << "shack-pi.lan"
                                << "shack-pi.lan" << true;
    }

    void refusesBadHost()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, okEnabled);
        ControlSettings s;
        StationControlDialog d(&s);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QLineEdit* edit = d.findChild<QLineEdit*>(field);
        edit->selectAll();
        // Clears the default host first. In the empty rows keyClicks sends nothing, so this key
        // alone makes the field empty.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(OkButton(&d)->isEnabled(), okEnabled);
        // OK with a refused host does not close the dialog nor write back.
        d.accept();
        // accept() was called directly, past the disabled button, so the dialog itself must refuse
        // to close. In the valid rows the same call must succeed.
        QCOMPARE(d.result() == QDialog::Accepted, okEnabled);
        // Both hosts default to 127.0.0.1. Joining them lets one comparison show that neither was
        // written.
        if (!okEnabled)
            QCOMPARE(s.RotatorHost + s.RadioHost, QString("127.0.0.1127.0.0.1"));
    }

    // Fields each within its range that do not work together: OK is refused
    // and the dialog says why.
    void refusesWhatDoesNotFit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");  // "" where OK stays available
        // Each row changes one field and leaves the rest at their defaults, so 0..300 spans only
        // 300 degrees. From 100 to 360 is 260 and is refused too, while 0..450 and -180..360 are
        // wide enough.
        QTest::newRow("azimuth to 300") << "RotatorMaxAzimuthSpin"
                                        << "300"
                                        << "at least 360";
        QTest::newRow("azimuth from 100") << "RotatorMinAzimuthSpin"
                                          << "100"
                                          << "at least 360";
        QTest::newRow("azimuth to 450") << "RotatorMaxAzimuthSpin"
                                        << "450"
                                        << "";
        QTest::newRow("azimuth from -180") << "RotatorMinAzimuthSpin"
                                           << "-180"
                                           << "";
        // The park elevation stays at its default 90, which is above the new highest of 60.
        QTest::newRow("highest elevation 60, park at 90") << "RotatorMaxElevationSpin"
                                                          << "60"
                                                          << "park elevation";
        // The highest elevation is also 90 by default, so a lowest of 90 leaves no span between
        // them.
        QTest::newRow("lowest elevation 90") << "RotatorMinElevationSpin"
                                             << "90"
                                             << "lowest elevation";
        QTest::newRow("port 0") << "RadioPortSpin"
                                << "0"
                                << "radio port";
    }

    void refusesWhatDoesNotFit()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        ControlSettings s;
        StationControlDialog d(&s);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        TypeInto(d.findChild<QAbstractSpinBox*>(field), typed);
        QLabel* label = Child<QLabel>(&d, "ProblemLabel");
        QCOMPARE(OkButton(&d)->isEnabled(), problem.isEmpty());
        if (problem.isEmpty()) {
            // With nothing wrong the label must be empty, not only the button enabled.
            QCOMPARE(label->text(), QString());
            return;
        }
        QVERIFY2(label->text().contains(problem), qPrintable(label->text()));
        // A child widget counts as visible only while its window is shown, one more reason for
        // d.show() above.
        QVERIFY(label->isVisible());
        d.accept();
        QVERIFY(d.result() != QDialog::Accepted);
        // s started from the defaults, so fields still equal to a fresh ControlSettings were not
        // written back.
        const ControlSettings d0;
        QCOMPARE(s.RotatorMaxAzimuth, d0.RotatorMaxAzimuth);
        QCOMPARE(s.RadioPort, d0.RadioPort);
    }

    // A port the settings file held but no daemon can have shows as refused,
    // not as a number the user never chose.
    void invalidPortShownRefused()
    {
        ControlSettings s;
        s.RotatorPort = 0;
        StationControlDialog d(&s);
        // Compares text() because value() would not tell whether the user sees a 0 or the dash.
        QCOMPARE(Child<QSpinBox>(&d, "RotatorPortSpin")->text(), QString("-"));
        // The dialog was neither shown nor edited, so the check must already have run during
        // construction.
        QVERIFY(!OkButton(&d)->isEnabled());
    }

    void okWritesBackCancelDoesNot_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void okWritesBackCancelDoesNot()
    {
        QFETCH(bool, ok);
        ControlSettings s;
        StationControlDialog d(&s);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        Child<QCheckBox>(&d, "RadioEnabledCheck")->setChecked(true);
        Child<QCheckBox>(&d, "TrackingCheck")->setChecked(true);
        TypeInto(Child<QSpinBox>(&d, "RadioPortSpin"), "14532");
        // The park elevation has to come down from 90 because the highest elevation is set to 85
        // below. If the values did not fit together, OK would be disabled and click() would do
        // nothing.
        TypeInto(Child<QDoubleSpinBox>(&d, "ParkElevationSpin"), "45");
        TypeInto(Child<QDoubleSpinBox>(&d, "RotatorMinAzimuthSpin"), "-90");
        TypeInto(Child<QDoubleSpinBox>(&d, "RotatorMaxAzimuthSpin"), "450");
        TypeInto(Child<QDoubleSpinBox>(&d, "RotatorMaxElevationSpin"), "85");
        TypeInto(Child<QDoubleSpinBox>(&d, "RotatorAzimuthOffsetSpin"), "-12.5");
        Child<QComboBox>(&d, "DopplerModeCombo")->setCurrentIndex(1);
        if (ok)
            OkButton(&d)->click();
        else
            Child<QDialogButtonBox>(&d, "ButtonBox")->button(QDialogButtonBox::Cancel)->click();
        const ControlSettings d0;
        // RadioEnabled and Tracking are off by default, so ok itself is the expected value: true
        // after OK, still false after Cancel. The other fields compare with the typed value or
        // with the default in d0.
        QCOMPARE(s.RadioEnabled, ok);
        QCOMPARE(s.Tracking, ok);
        QCOMPARE(s.RadioPort, ok ? 14532 : d0.RadioPort);
        QCOMPARE(s.ParkElevation, ok ? 45.0 : d0.ParkElevation);
        QCOMPARE(s.DopplerMode, ok ? DopplerCorrection::Echo : d0.DopplerMode);
        QCOMPARE(s.RotatorMinAzimuth, ok ? -90.0 : d0.RotatorMinAzimuth);
        QCOMPARE(s.RotatorMaxAzimuth, ok ? 450.0 : d0.RotatorMaxAzimuth);
        QCOMPARE(s.RotatorMaxElevation, ok ? 85.0 : d0.RotatorMaxElevation);
        QCOMPARE(s.RotatorAzimuthOffset, ok ? -12.5 : d0.RotatorAzimuthOffset);
    }
};

HALVORIN_TEST_MAIN(TestStationControlDialog)
#include "test_station_control_dialog.moc"
