// SPDX-License-Identifier: GPL-3.0-or-later
// The band and favourite lists inside the main window: each menu command
// opens its own file at its band's frequency, and a row click puts one
// station, whole, on the DX panels while the list is open.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <ctime>
#include <functional>

#include "app/mainwindow.h"
#include "astro/locator.h"
#include "dialogs/favoritesdialog.h"
#include "list_files.h"
#include "model/model.h"
#include "model/records.h"
#include "moon_reference.h"
#include "tests/modal_dialog.h"
#include "tests/test_support.h"
#include "tests/window_with_state.h"

using listtest::WriteList;

namespace {

// Ties a menu command to the list file it opens and the frequency that list works at. The
// data-driven test runs once per entry and finds the slot by name at run time; the row-click test
// opens the 1296 MHz list directly. In both, the modal handler is registered before the command
// runs, because its findings are checked as soon as the command returns.
struct Band {
    const char* Slot;
    const char* File;
    double FrequencyMHz;  // 0: the home frequency
};
const Band Bands[] = {
    {"Eme50M", "Eme50M.txt", 50},       {"Eme144M", "Eme144M.txt", 144},      {"Eme432M", "Eme432M.txt", 432},
    {"Eme900M", "Eme900M.txt", 903},    {"Eme1296M", "Eme1296M.txt", 1296},   {"Eme2304M", "Eme2304M.txt", 2304},
    {"Eme3400M", "Eme3400M.txt", 3400}, {"Eme5760M", "Eme5760M.txt", 5760},   {"Eme10G", "Eme10G.txt", 10368},
    {"Eme47G", "Eme47G.txt", 47088},    {"EmeFavorites", "Favorites.txt", 0},
};

// A panel that is not found gives a text such as "<no DxGrid>", so the comparison fails with the
// panel's name in the message and no null pointer is followed.
QString Panel(MainWindow& window, const char* name)
{
    auto* button = window.findChild<QAbstractButton*>(name);
    return button ? button->text().trimmed() : QStringLiteral("<no %1>").arg(name);
}

QAbstractItemView* ViewOf(QDialog* dialog)
{
    return dialog->findChild<QAbstractItemView*>("tableWidget");
}

}  // namespace

class BandListsTest : public QObject {
    Q_OBJECT
private slots:
    void eachCommandOpensItsFile_data();
    void eachCommandOpensItsFile();
    void rowClickShowsOneStationOnThePanels();
};

void BandListsTest::eachCommandOpensItsFile_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("frequencyMHz");
    for (const Band& b : Bands)
        QTest::newRow(b.File) << b.Slot << b.File << b.FrequencyMHz;
}

// The files are all written first, each with its own name as the location, so a command that opens
// the wrong one shows the wrong name in the first cell. For Eme10G the expected pair is
// "Eme10G.txt" and 10368.
void BandListsTest::eachCommandOpensItsFile()
{
    QFETCH(QString, slot);
    QFETCH(QString, file);
    QFETCH(double, frequencyMHz);
    // Every list holds a station of its own, named after its file.
    for (const Band& b : Bands)
        WriteList(b.File, QByteArray("Q0X,JO65,,,,,") + b.File + "\n");
    const testsupport::WindowWithState made = testsupport::MakeWindowWithState();
    MainWindow& window = *made;
    Model& state = made->State;
    // No band in the table uses 222.1, so the favourites match it just by taking the home
    // frequency, and a band list that took it would fail.
    state.HomeData.Frequency = 222.1;
    QString shown;
    double listFrequency = -1;
    // The dialog's values are copied out and compared after the command returns: a failed
    // comparison in here would leave the lambda before reject().
    testsupport::WhenModal([&](QDialog* d) {
        auto* dialog = qobject_cast<FavoritesDialog*>(d);
        QVERIFY(dialog);
        shown = ViewOf(dialog)->model()->index(0, 0).data().toString();
        listFrequency = dialog->ListFrequencyMHz();
        dialog->reject();
    });
    bool result = false;
    // A direct connection runs the slot inside this call, so result is filled on return. This
    // check covers finding the slot by name, the next one the slot's own answer.
    QVERIFY(QMetaObject::invokeMethod(&window, slot.toLatin1().constData(), Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, result)));
    QVERIFY(result);
    QCOMPARE(shown, file);
    QCOMPARE(listFrequency, frequencyMHz > 0 ? frequencyMHz : 222.1);
}

void BandListsTest::rowClickShowsOneStationOnThePanels()
{
    WriteList("Eme1296M.txt", "Q0ABC,JO65,,,,,Example Island\nQ0DEF,FN31pr,,,,,Example Coast\n");
    const testsupport::WindowWithState made = testsupport::MakeWindowWithState();
    MainWindow& window = *made;
    Model& state = made->State;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // An earlier DX station on the panels.
    CopyField(state.DxData.Callsign, CallsignBytes, "Q0OLD");
    CopyField(state.DxData.Grid, GridBytes, "QF56od");
    GridToLatLong(state.DxData.Grid, &state.DxData.Latitude, &state.DxData.Longitude);
    window.UpdateDisplay();
    QTRY_COMPARE(Panel(window, "DxCallsign"), QStringLiteral("Q0OLD"));

    struct Expected {
        int Row;
        const char* Callsign;
        const char* Grid;
        const char* Latitude;  // the grid's point, worked by hand
        const char* Longitude;
    };
    // JO65 has no subsquare and lands on the centre of subsquare mm: 55 + 12 * 2.5 / 60 + 1.25 /
    // 60 = 55.5208 north and 12 + 12 * 5 / 60 + 2.5 / 60 = 13.0417 east, rounded to two decimals
    // on the panels.
    const Expected stations[] = {{0, "Q0ABC", "JO65", "55.52", "13.04"}, {1, "Q0DEF", "FN31pr", "41.73", "-72.71"}};
    // Stays false when a check in the lambda fails, since those macros return from the lambda
    // alone.
    bool checked = false;
    testsupport::WhenModal([&](QDialog* dialog) {
        for (const Expected& e : stations) {
            QAbstractItemView* view = ViewOf(dialog);
            emit view->clicked(view->model()->index(e.Row, 3));
            // The call sign and the figures change in the same tick of the main loop.
            QTRY_COMPARE_WITH_TIMEOUT(Panel(window, "DxCallsign"), QString(e.Callsign), 5000);
            // Taken as soon as the new call sign is seen; a second's delay turns the sky by about
            // 0.004 degrees, far inside the 0.5 allowed below.
            const std::int64_t shownAt = state.SimulatedTime();
            QCOMPARE(Panel(window, "DxGrid"), QString(e.Grid));
            QCOMPARE(Panel(window, "DxLatitude"), QString(e.Latitude));
            QCOMPARE(Panel(window, "DxLongitude"), QString(e.Longitude));
            double lat = 0, lon = 0;
            GridToLatLong(e.Grid, &lat, &lon);
            const std::time_t t = static_cast<std::time_t>(shownAt);
            struct tm utc { };
            gmtime_r(&t, &utc);
            const moonref::Place moon = moonref::MoonAt(moonref::JulianDay(utc), lat, lon);
            // Where the panels put the Moon against where libnova does, on the sky.
            QCOMPARE_NEAR(moonref::Separation(Panel(window, "DxAzimuth").toDouble(),
                                              Panel(window, "DxElevation").toDouble(), moon.Azimuth, moon.Elevation),
                          0.0, 0.5);
            QVERIFY(state.DxValid);
        }
        checked = true;
        dialog->reject();
    });
    QVERIFY(window.Eme1296M());
    QVERIFY(checked);
}

HALVORIN_TEST_MAIN(BandListsTest)
#include "tst_band_lists.moc"
