// The menu commands that run a dialog: what each saves and refreshes after
// OK, and that a cancelled dialog keeps its in-place edits but saves nothing.
// The dialogs are driven through their widgets while exec() runs them.

#include <cstring>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>

#include "app/mainwindow.h"
#include "app/records.h"
#include "tests/dialogs/widget_driving.h"
#include "tests/test_support.h"

using drive::Child;

namespace {

QString SettingsPath()
{
    return AppDataDir() + QString::fromLatin1(SettingsFile);
}

QVariant Saved(const char* key)
{
    QSettings s(SettingsPath(), QSettings::IniFormat);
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
    QVERIFY(d->parent() == nullptr);
    const QPoint offset = d->frameGeometry().center() - w->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QString("off by %1, %2").arg(offset.x()).arg(offset.y())));
}

}  // namespace

class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove(SettingsPath());
        std::memset(&DxData, 0, sizeof DxData);
        Window = new MainWindow(nullptr);
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window));
        // Nothing below may come from the construction itself.
        QFile::remove(SettingsPath());
    }

    void cleanup()
    {
        delete Window;
        Window = nullptr;
    }

    void AboutChangesNothing_data();
    void AboutChangesNothing();
    void HomeStationAcceptedWithEmptyGrid();
    void HomeStationAcceptedSavesAndShows();
    void HomeStationCancelledKeepsEditsUnsaved();
    void SetFrequency_data();
    void SetFrequency();
    void SetDxStation_data();
    void SetDxStation();
    void Sources_data();
    void Sources();
    void SetOverlays_data();
    void SetOverlays();

private:
    MainWindow* Window = nullptr;
};

void CommandsTest::AboutChangesNothing_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("OK") << int(QDialogButtonBox::Ok);
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel);
}

void CommandsTest::AboutChangesNothing()
{
    QFETCH(int, button);
    const HomeRecord home = HomeData;
    const OverlayRecord overlays = OverlaySettings;
    const int homeValid = HomeValid, dxValid = DxValid;
    bool ran = false;
    drive::WhenModal([&](QDialog* d) {
        ran = true;
        QCOMPARE(d->objectName(), QString("AboutDialog"));
        CheckPlacement(d, Window);
        drive::ClickStandardButton(d, static_cast<QDialogButtonBox::StandardButton>(button));
    });
    QVERIFY(Window->About());
    QVERIFY(ran);
    QCOMPARE(std::memcmp(&home, &HomeData, sizeof home), 0);
    QCOMPARE(std::memcmp(&overlays, &OverlaySettings, sizeof overlays), 0);
    QCOMPARE(HomeValid, homeValid);
    QCOMPARE(DxValid, dxValid);
    QVERIFY(!QFile::exists(SettingsPath()));
}

void CommandsTest::HomeStationAcceptedWithEmptyGrid()
{
    QCOMPARE(HomeValid, 1);  // the default grid JJ00aa
    drive::WhenModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QString("HomeStationDialog"));
        CheckPlacement(d, Window);
        drive::TypeAndFinish(Child<QLineEdit>(d, "GridEdit"), "");
        drive::ClickStandardButton(d, QDialogButtonBox::Ok);
    });
    QVERIFY(Window->HomeStation());
    QCOMPARE(HomeData.Grid[0], '\0');
    QCOMPARE(HomeValid, 0);
    QVERIFY(QFile::exists(SettingsPath()));
    QCOMPARE(Saved("HOME_DATA/Grid").toString(), QString());
}

void CommandsTest::HomeStationAcceptedSavesAndShows()
{
    drive::WhenModal([&](QDialog* d) {
        drive::TypeAndFinish(Child<QLineEdit>(d, "CallsignEdit"), "DL1ABC");
        drive::TypeAndFinish(Child<QLineEdit>(d, "GridEdit"), "JO62");
        drive::TypeAndFinish(Child<QLineEdit>(d, "FrequencyEdit"), "144");
        drive::ClickStandardButton(d, QDialogButtonBox::Ok);
    });
    QVERIFY(Window->HomeStation());
    QCOMPARE(HomeValid, 1);
    QCOMPARE(Saved("HOME_DATA/Callsign").toString(), QString("DL1ABC"));
    QCOMPARE(Saved("HOME_DATA/Grid").toString(), QString("JO62"));
    QCOMPARE(Saved("HOME_DATA/Frequency").toString().toDouble(), 144.0);
    QCOMPARE(Shown(*Window, "HomeCallsign"), QString("DL1ABC"));
    QCOMPARE(Shown(*Window, "HomeGrid"), QString("JO62"));
    QCOMPARE(Shown(*Window, "SetFrequencyButton"), QString(" 144.00 Mhz"));
}

void CommandsTest::HomeStationCancelledKeepsEditsUnsaved()
{
    const QString frequencyShown = Shown(*Window, "SetFrequencyButton");
    drive::WhenModal([&](QDialog* d) {
        drive::TypeAndFinish(Child<QLineEdit>(d, "CallsignEdit"), "DL1ABC");
        drive::TypeAndFinish(Child<QLineEdit>(d, "GridEdit"), "");
        drive::TypeAndFinish(Child<QLineEdit>(d, "FrequencyEdit"), "432.1");
        drive::ClickStandardButton(d, QDialogButtonBox::Cancel);
    });
    QVERIFY(Window->HomeStation());
    QCOMPARE(QByteArray(HomeData.Callsign), QByteArray("DL1ABC"));
    QCOMPARE(HomeData.Frequency, 432.1);
    // Not saved, not shown, and the station still counts as configured.
    QVERIFY(!QFile::exists(SettingsPath()));
    QCOMPARE(HomeValid, 1);
    QCOMPARE(Shown(*Window, "SetFrequencyButton"), frequencyShown);
}

void CommandsTest::SetFrequency_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void CommandsTest::SetFrequency()
{
    QFETCH(bool, accept);
    const QString before = Shown(*Window, "SetFrequencyButton");
    drive::WhenModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QString("FrequencyDialog"));
        CheckPlacement(d, Window);
        drive::TypeAndFinish(Child<QLineEdit>(d, "FrequencyEdit"), "432.1");
        drive::ClickStandardButton(d, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    // As the user does it: the frequency button on the main window.
    drive::Press(Child<QPushButton>(Window, "SetFrequencyButton"));
    QCOMPARE(HomeData.Frequency, 432.1);
    if (accept) {
        QCOMPARE(Saved("HOME_DATA/Frequency").toString().toDouble(), 432.1);
        QCOMPARE(Shown(*Window, "SetFrequencyButton"), QString(" 432.10 Mhz"));
    } else {
        QVERIFY(!QFile::exists(SettingsPath()));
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
    QFETCH(bool, accept);
    QCOMPARE(DxValid, 0);
    drive::WhenModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QString("DxSelectDialog"));
        CheckPlacement(d, Window);
        drive::TypeAndFinish(Child<QLineEdit>(d, "CallsignEdit"), "W1AW");
        drive::TypeAndFinish(Child<QLineEdit>(d, "GridEdit"), "FN31");
        drive::ClickStandardButton(d, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    drive::Press(Child<QPushButton>(Window, "DxGrid"));
    QCOMPARE(QByteArray(DxData.Grid), QByteArray("FN31"));
    QCOMPARE(QByteArray(DxData.Callsign), QByteArray("W1AW"));
    QCOMPARE(DxValid, accept ? 1 : 0);
    QCOMPARE(Shown(*Window, "DxGrid"), accept ? QString("FN31") : QString());
    QVERIFY(!QFile::exists(SettingsPath()));  // the DX station is never saved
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
    QFETCH(bool, fromButton);
    QFETCH(bool, accept);
    QCOMPARE(HomeData.TrackingSource, int(Moon));
    FullUpdateRequest = false;
    drive::WhenModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QString("SourcesDialog"));
        CheckPlacement(d, Window);
        ClickRow(Child<QTableWidget>(d, "tableWidget"), Sun);
        drive::ClickStandardButton(d, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    if (fromButton)
        drive::Press(Child<QPushButton>(Window, "SourceButton"));
    else
        QVERIFY(Window->SourcesDisplay());
    QCOMPARE(HomeData.TrackingSource, int(Sun));
    QVERIFY(FullUpdateRequest);
    QCOMPARE(Shown(*Window, "SourceButton"), QString("SUN"));
    if (accept)
        QCOMPARE(Saved("HOME_DATA/TrackingSource").toInt(), int(Sun));
    else
        QVERIFY(!QFile::exists(SettingsPath()));
}

void CommandsTest::SetOverlays_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void CommandsTest::SetOverlays()
{
    QFETCH(bool, accept);
    QCOMPARE(OverlaySettings.MapOffset, 0);
    const bool sun = OverlaySettings.Sun;
    drive::WhenModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QString("OverlaysDialog"));
        CheckPlacement(d, Window);
        QComboBox* offset = Child<QComboBox>(d, "MapOffsetComboBox");
        for (int i = 0; i < 5; ++i)
            drive::Step(offset, true);
        drive::ClickIndicator(Child<QRadioButton>(d, "SunCheckbox"));
        drive::ClickStandardButton(d, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    QVERIFY(Window->SetOverlays());
    // In memory either way, for every layer from its next rebuild.
    QCOMPARE(OverlaySettings.MapOffset, 5);
    QCOMPARE(OverlaySettings.Sun, !sun);
    if (accept) {
        QCOMPARE(Saved("OVERLAYS/MapOffset").toInt(), 5);
        QCOMPARE(Saved("OVERLAYS/SunOverlay").toBool(), !sun);
    } else {
        QVERIFY(!QFile::exists(SettingsPath()));
    }
}

HALVORIN_TEST_MAIN(CommandsTest)
#include "test_commands.moc"
