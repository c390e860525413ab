// SPDX-License-Identifier: GPL-3.0-or-later
// The list commands of the main window, started from their menu entries: the
// DX station is the point of its grid after OK, a cancelled list puts the DX
// station back as it was, and every list opens centred on the main window.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "app/mainwindow.h"
#include "dialogs/dxstationdialog.h"
#include "dialogs/favoritesdialog.h"
#include "list_files.h"
#include "model/model.h"
#include "model/records.h"
#include "tests/modal_dialog.h"
#include "tests/placement_check.h"
#include "tests/test_support.h"
#include "tests/window_with_state.h"

using listtest::WriteList;

namespace {

// A menu entry chosen as the user chooses it.
void Trigger(MainWindow& window, const char* action)
{
    // The lookup is by object name through all descendants of the window, so renaming an action in
    // the form breaks these tests. A missing entry fails with its name before the null pointer is
    // used.
    auto* a = window.findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY2(a, action);
    a->trigger();
}

// The dialog opens with no parent, over the middle of the main window.
void CheckPlacement(QDialog* d, const MainWindow& w)
{
    placement::CheckCentredOn(d, w);
}

// Reads the text on the panel's button rather than the Model, so a record put back without a
// refreshed display still fails the cancel test.
QString Shown(const MainWindow& w, const char* panel)
{
    return w.findChild<QPushButton*>(QString::fromLatin1(panel))->text();
}

// Emits the view's clicked signal directly, with no mouse event, so the row need not be scrolled
// into view. Rows count from 0 in file order.
void ClickRow(QDialog* dialog, int row)
{
    auto* table = dialog->findChild<QAbstractItemView*>("tableWidget");
    // An index past the last row is invalid and yields invalid data, so a list that failed to load
    // stops here.
    QVERIFY(table && table->model()->index(row, 0).data().isValid());
    emit table->clicked(table->model()->index(row, 0));
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// it is named after.
class ListCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void gridDecidesTheDxPositionAfterOk();
    void cancelPutsTheDxStationBack_data();
    void cancelPutsTheDxStationBack();
    void dxStationListAfterOk();
    void dxStationListCancelPutsBack();
    void everyListOpensCentred_data();
    void everyListOpensCentred();
};

void ListCommandsTest::gridDecidesTheDxPositionAfterOk()
{
    // The first station is a decoy: row 1 must give Q0ABC, and taking the first line would give
    // Q0XYZ.
    WriteList("Eme144M.txt", "Q0XYZ,FN31pr,,,,,Elsewhere\nQ0ABC,JO65,4x17el,1kW,H,JT65,Example Island\n");
    const testsupport::WindowWithState made = testsupport::MakeWindowWithState();
    // Both references point into made, which has to live until the last check.
    MainWindow& window = *made;
    Model& state = made->State;
    // The callback has to be in place before Trigger, because it acts on the dialog while that is
    // open.
    testsupport::WhenModal<FavoritesDialog>([&](FavoritesDialog* dialog) {
        ClickRow(dialog, 1);
        // Whatever coordinates the list left, OK takes the grid's point.
        state.DxData.Latitude = -33;
        state.DxData.Longitude = 151;
        dialog->accept();
    });
    Trigger(window, "actionEme144M");
    QCOMPARE(QByteArray(state.DxData.Callsign), QByteArray("Q0ABC"));
    QCOMPARE(QByteArray(state.DxData.Grid), QByteArray("JO65"));
    // JO65 has its corner at 55 N, 12 E. Adding 0.5208 and 1.0417 gives 55.5208 and 13.0417, the
    // middle of subsquare mm. The plain centre of the square, 55.5 and 13.0, falls outside the
    // tolerance.
    QCOMPARE_NEAR(state.DxData.Latitude, 55.52, 0.005);  // degrees
    QCOMPARE_NEAR(state.DxData.Longitude, 13.04, 0.005);  // degrees
}

void ListCommandsTest::cancelPutsTheDxStationBack_data()
{
    // The rows cross an empty or filled DX station with the two ways of cancelling.
    QTest::addColumn<bool>("hadStation");
    QTest::addColumn<bool>("escape");
    QTest::newRow("none before, Cancel") << false << false;
    QTest::newRow("none before, Escape") << false << true;
    QTest::newRow("one before, Cancel") << true << false;
    QTest::newRow("one before, Escape") << true << true;
}

void ListCommandsTest::cancelPutsTheDxStationBack()
{
    QFETCH(bool, hadStation);
    QFETCH(bool, escape);
    WriteList("Favorites.txt", "Q0ABC,JO65,,,,,Example Island\n");
    const testsupport::WindowWithState made = testsupport::MakeWindowWithState();
    MainWindow& window = *made;
    Model& state = made->State;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (hadStation) {
        std::strcpy(state.DxData.Callsign, "Q0OLD");
        std::strcpy(state.DxData.Grid, "FN20");
        state.DxData.Latitude = 40.5208333;
        state.DxData.Longitude = -74.9583333;
        // Brings the panels in line with the record just written, so the texts saved below belong
        // to Q0OLD and not to the empty start.
        window.UpdateDisplay();
    }
    const StationRecord before = state.DxData;
    const bool dxValid = state.DxValid;
    const QString callShown = Shown(window, "DxCallsign"), gridShown = Shown(window, "DxGrid");
    testsupport::WhenModal<FavoritesDialog>([&](FavoritesDialog* dialog) {
        ClickRow(dialog, 0);
        // The panels name the clicked station while the list is open.
        window.UpdateDisplay();
        QCOMPARE(Shown(window, "DxGrid"), QString("JO65"));
        // Escape goes through the dialog's key handling, while the Cancel rows call reject
        // directly.
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->reject();
    });
    Trigger(window, "actionFavorites");
    // Compares every byte of the record, so characters of the clicked station left behind a
    // string's terminator count as a difference too.
    QCOMPARE(std::memcmp(&before, &state.DxData, sizeof before), 0);
    QCOMPARE(state.DxValid, dxValid);
    QCOMPARE(Shown(window, "DxCallsign"), callShown);
    QCOMPARE(Shown(window, "DxGrid"), gridShown);
}

void ListCommandsTest::dxStationListAfterOk()
{
    // The first line fills only its last field but still takes row 0, which makes the station row
    // 1.
    WriteList("DxStations.txt", ",,,,,,North America\nQ0D,FN20,,,,,Example City\n");
    const testsupport::WindowWithState made = testsupport::MakeWindowWithState();
    MainWindow& window = *made;
    Model& state = made->State;
    testsupport::WhenModal<DxStationDialog>([&](DxStationDialog* dialog) {
        ClickRow(dialog, 1);
        // Spoils the latitude after the click, so the 40.5208333 expected below has to be worked
        // out again from FN20 on OK.
        state.DxData.Latitude = 0;
        dialog->accept();
    });
    Trigger(window, "actionDxStation");
    QCOMPARE(QByteArray(state.DxData.Callsign), QByteArray("Q0D"));
    QCOMPARE_NEAR(state.DxData.Latitude, 40.5208333, 1e-6);  // degrees
    QCOMPARE_NEAR(state.DxData.Longitude, -74.9583333, 1e-6);  // degrees
}

void ListCommandsTest::dxStationListCancelPutsBack()
{
    WriteList("DxStations.txt", "Q0D,FN20,,,,,Example City\n");
    const testsupport::WindowWithState made = testsupport::MakeWindowWithState();
    MainWindow& window = *made;
    Model& state = made->State;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    testsupport::WhenModal<DxStationDialog>([&](DxStationDialog* dialog) {
        ClickRow(dialog, 0);
        // Shows that the click did change the record; without this, the empty values after the
        // cancel would prove nothing.
        QCOMPARE(QByteArray(state.DxData.Grid), QByteArray("FN20"));
        dialog->reject();
    });
    Trigger(window, "actionDxStation");
    QCOMPARE(QByteArray(state.DxData.Callsign), QByteArray());
    QCOMPARE(QByteArray(state.DxData.Grid), QByteArray());
    QCOMPARE(state.DxData.Latitude, 0.0);
    QVERIFY(!state.DxValid);
}

void ListCommandsTest::everyListOpensCentred_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file");
    // Action and file are listed in pairs because one does not always follow from the other:
    // actionDxStation goes with DxStations.txt.
    const char* const lists[][2] = {{"actionEme50M", "Eme50M.txt"},       {"actionEme144M", "Eme144M.txt"},
                                    {"actionEme432M", "Eme432M.txt"},     {"actionEme900M", "Eme900M.txt"},
                                    {"actionEme1296M", "Eme1296M.txt"},   {"actionEme2304M", "Eme2304M.txt"},
                                    {"actionEme3400M", "Eme3400M.txt"},   {"actionEme5760M", "Eme5760M.txt"},
                                    {"actionEme10G", "Eme10G.txt"},       {"actionEme47G", "Eme47G.txt"},
                                    {"actionFavorites", "Favorites.txt"}, {"actionDxStation", "DxStations.txt"}};
    for (const auto& l : lists)
        QTest::newRow(l[1]) << QString(l[0]) << QString(l[1]);
}

void ListCommandsTest::everyListOpensCentred()
{
    QFETCH(QString, action);
    QFETCH(QString, file);
    WriteList(file, "Q0ABC,JO65,,,,,Example Island\n");
    const testsupport::WindowWithState made = testsupport::MakeWindowWithState();
    MainWindow& window = *made;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The placement check runs only inside the callback, so an entry that opened no dialog would
    // pass unnoticed without this flag.
    bool ran = false;
    // QDialog is the common base of the list dialogs, so one callback serves every row.
    testsupport::WhenModal<QDialog>([&](QDialog* dialog) {
        ran = true;
        CheckPlacement(dialog, window);
        dialog->reject();
    });
    // The temporary byte array lives until the end of this statement, so the pointer stays good
    // for the whole call.
    Trigger(window, action.toLatin1().constData());
    QVERIFY(ran);
}

HALVORIN_TEST_MAIN(ListCommandsTest)
#include "tst_list_commands.moc"
