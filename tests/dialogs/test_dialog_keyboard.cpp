// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog driven from the keyboard: the first field has the focus when
// the dialog opens, Tab walks the fields in reading order (top to bottom, left
// to right, the OK and Cancel buttons last, as they stand on screen) and comes
// back to the first, Shift+Tab walks the same way back, and no field that
// takes the focus is left out of the walk. In the tables, the arrow keys and
// Return pick a row as a click does.

#include <cstring>
#include <functional>
#include <memory>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTest>

#include "dialogs/aboutdialog.h"
#include "dialogs/dxselectdialog.h"
#include "dialogs/dxstationdialog.h"
#include "dialogs/favoritesdialog.h"
#include "dialogs/frequencydialog.h"
#include "dialogs/homestationdialog.h"
#include "dialogs/overlaysdialog.h"
#include "dialogs/sourcesdialog.h"
#include "dialogs/stationcontroldialog.h"
#include "dialogs/timeconfigdialog.h"
#include "model/model.h"
#include "model/records.h"
#include "tests/modal_dialog.h"
#include "tests/tab_walk.h"
#include "tests/test_support.h"

// Makes the dialog on the state it is handed.
using DialogMaker = std::function<QDialog*(Model&)>;
Q_DECLARE_METATYPE(DialogMaker)

namespace {

template <class D>
DialogMaker Make()
{
    return [](Model& state) { return new D(state); };
}

using tabwalk::Buttons;

}  // namespace

class DialogKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh state for every test, with a home station.
    void init()
    {
        Fresh = std::make_unique<Model>();
        Fresh->HomeData.Frequency = 1296.0;
        std::strcpy(Fresh->HomeData.Grid, "JO62qm");
        Fresh->HomeData.Latitude = 52.52;
        Fresh->HomeData.Longitude = 13.40;
    }
    void cleanup() { Fresh.reset(); }

    void initTestCase()
    {
        QDir().mkpath(AppDataDir());
        QFile list(AppDataDir() + "Eme144M.txt");
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("Q0ABC,JO65,,,,,Example Island\nQ0JKL,FN42kl,,,,,Example Harbour\n");
        list.close();
        QFile dx(AppDataDir() + "DxStations.txt");
        QVERIFY(dx.open(QIODevice::WriteOnly));
        dx.write(",,,,,,Europe\nQ0A,JO65,,,,,Example Island\n,,,,,,America\nQ0D,FN42,,,,,Example Harbour\n");
    }

    void focusAndTabOrder_data();
    void focusAndTabOrder();
    void returnPicksTheCurrentRow_data();
    void returnPicksTheCurrentRow();

private:
    std::unique_ptr<Model> Fresh;
};

void DialogKeyboardTest::focusAndTabOrder_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<QStringList>("chain");  // the first entry has the focus at opening

    const QStringList latitude{"LatitudeDegEdit", "LatitudeMinEdit", "LatitudeSecEdit", "LatitudeNS"};
    const QStringList longitude{"LongitudeDegEdit", "LongitudeMinEdit", "LongitudeSecEdit", "LongitudeEW"};

    QTest::newRow("home station") << Make<HomeStationDialog>()
                                  << (QStringList{"CallsignEdit", "LocationEdit", "GridEdit"} + latitude + longitude
                                      + QStringList{"FrequencyEdit", "gridConvertButton", Buttons});
    QTest::newRow("DX entry") << Make<DxSelectDialog>()
                              << (QStringList{"CallsignEdit", "GridEdit", "gridConvertButton"} + latitude + longitude
                                  + QStringList{Buttons});
    QTest::newRow("DX list") << Make<DxStationDialog>() << QStringList{"tableWidget", Buttons};
    QTest::newRow("sources") << Make<SourcesDialog>() << QStringList{"tableWidget", Buttons};
    QTest::newRow("frequency") << Make<FrequencyDialog>() << QStringList{"FrequencyEdit", Buttons};
    QTest::newRow("about") << DialogMaker([](Model&) { return new AboutDialog(nullptr); })
                           << QStringList{"textEdit", Buttons};
    // Two columns, each read top to bottom: the bodies, then the map options
    // with the magnitude box beside Stars and the map offset at the foot.
    QTest::newRow("overlays") << Make<OverlaysDialog>()
                              << QStringList{"SunCheckbox",
                                             "MoonCheckbox",
                                             "MercuryCheckbox",
                                             "VenusCheckbox",
                                             "MarsCheckbox",
                                             "JupiterCheckbox",
                                             "SaturnCheckbox",
                                             "NeptuneCheckbox",
                                             "UranusCheckbox",
                                             "PlutoCheckbox",
                                             "SunShadingCheckbox",
                                             "MoonShadingCheckbox",
                                             "SkyNoiseCheckbox",
                                             "StarsCheckbox",
                                             "StarsMagnitudeComboBox",
                                             "ConstellationsCheckbox",
                                             "LatitudeGridlinesCheckbox",
                                             "LongitudeGridlinesCheckbox",
                                             "StarChartCheckbox",
                                             "FavoriteStationsCheckbox",
                                             "MapOffsetComboBox",
                                             Buttons};
    // Filter field and buttons stand in one row below the table.
    QTest::newRow("band list") << DialogMaker([](Model& state) {
        return new FavoritesDialog(state, "Eme144M.txt", true);
    }) << QStringList{"tableWidget", "FilterEdit", Buttons};
    QTest::newRow("band list, no file") << DialogMaker([](Model& state) {
        return new FavoritesDialog(state, "Eme47G.txt", true);
    }) << QStringList{"tableWidget", "FilterEdit", Buttons};
    // With both daemons switched on, so that every field takes the focus.
    QTest::newRow("station control") << DialogMaker([](Model&) {
        static ControlSettings settings;
        settings.RotatorEnabled = settings.RadioEnabled = true;
        return new StationControlDialog(&settings);
    })
                                     << QStringList{"RotatorEnabledCheck",
                                                    "RotatorHostEdit",
                                                    "RotatorPortSpin",
                                                    "RotatorStepSpin",
                                                    "RotatorMinElevationSpin",
                                                    "ParkAzimuthSpin",
                                                    "ParkElevationSpin",
                                                    "RotatorMaxElevationSpin",
                                                    "RotatorMinAzimuthSpin",
                                                    "RotatorMaxAzimuthSpin",
                                                    "RotatorAzimuthOffsetSpin",
                                                    "TrackingCheck",
                                                    "RadioEnabledCheck",
                                                    "RadioHostEdit",
                                                    "RadioPortSpin",
                                                    "DopplerModeCombo",
                                                    "DopplerStepSpin",
                                                    Buttons};
    QTest::newRow("time") << DialogMaker([](Model& state) {
        return new TimeConfigDialog(state.SimulatedTime(), nullptr);
    }) << QStringList{"MonthComboBox",   "DayComboBox",     "YearComboBox", "HoursComboBox",
                      "MinutesComboBox", "SecondsComboBox", Buttons};
}

void DialogKeyboardTest::focusAndTabOrder()
{
    QFETCH(DialogMaker, make);
    QFETCH(QStringList, chain);

    std::unique_ptr<QDialog> dialog(make(*Fresh));
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));

    tabwalk::Check(dialog.get(), chain);
}

void DialogKeyboardTest::returnPicksTheCurrentRow_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("picked");  // the DX call sign, or the tracked source's number

    QTest::newRow("band list") << DialogMaker([](Model& state) {
        return new FavoritesDialog(state, "Eme144M.txt", true);
    }) << 1 << "Q0JKL";
    QTest::newRow("DX list") << Make<DxStationDialog>() << 3 << "Q0D";
    QTest::newRow("sources") << Make<SourcesDialog>() << 4 << "4";  // Mars
}

// Down to the row, Return: the row is picked as a click picks it and the
// dialog closes with OK.
void DialogKeyboardTest::returnPicksTheCurrentRow()
{
    QFETCH(DialogMaker, make);
    QFETCH(int, row);
    QFETCH(QString, picked);

    Model& state = *Fresh;
    state.HomeData.TrackingSource = 0;
    std::unique_ptr<QDialog> dialog(make(state));
    auto* table = dialog->findChild<QAbstractItemView*>("tableWidget");
    QVERIFY(table);
    int reached = -1;
    testsupport::WhenModal([table, row, &reached](QDialog* d) {
        if (!QTest::qWaitForWindowActive(d) || QApplication::focusWidget() != table)
            return;
        for (int i = 0; i < 40 && table->currentIndex().row() != row; ++i)
            QTest::keyClick(table, Qt::Key_Down);
        reached = table->currentIndex().row();
        QTest::keyClick(table, Qt::Key_Return);
    });
    const int result = dialog->exec();
    QCOMPARE(reached, row);
    QCOMPARE(result, int(QDialog::Accepted));
    const QString got = qobject_cast<SourcesDialog*>(dialog.get()) ? QString::number(state.HomeData.TrackingSource)
                                                                   : QString::fromLatin1(state.DxData.Callsign);
    QCOMPARE(got, picked);
}

HALVORIN_TEST_MAIN(DialogKeyboardTest)
#include "test_dialog_keyboard.moc"
