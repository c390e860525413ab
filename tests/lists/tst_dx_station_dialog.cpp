// SPDX-License-Identifier: GPL-3.0-or-later
// The DX station list dialog: bands, converted positions and clicks.

#include <QDialogButtonBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <cstring>
#include <memory>

#include "dialogs/dxstationdialog.h"
#include "list_files.h"
#include "model/model.h"
#include "model/records.h"
#include "tests/platform/watchdog.h"
#include "tests/test_support.h"

using listtest::WriteList;

namespace {

// Row backgrounds indexed by band number, so their order here is the order of the expected cycle
// 0, 1, 2, 3, 0. The tests write DxStations.txt, build the dialog on a fresh Model and then read
// the table's cells, the Model's fields or both.
const QColor Bands[4] = {QColor(172, 255, 172), QColor(239, 255, 85), QColor(85, 255, 255), QColor(255, 170, 85)};

QTableWidget* TableOf(DxStationDialog& dialog)
{
    return dialog.findChild<QTableWidget*>("tableWidget");
}

// Sends a mouse click to the viewport, the widget whose coordinates visualRect() uses. The dialog
// has to be shown first and the cell has to be in view, or the centre point does not lie on it.
void ClickRow(QTableWidget* table, int row, int column)
{
    const QRect cell = table->visualRect(table->model()->index(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so no station
// count or DX data carries over from one to the next.
class DxStationDialogTest : public QObject {
    Q_OBJECT
private slots:
    // A fresh state for every test, the dialog made on it.
    void init();
    void cleanup();
    void formAndHeaders();
    void bandCycle_data();
    void bandCycle();
    void convertedPositions();
    void clickCopiesIntoDxData();
    void missingFileShowsHeadersOnly();
    void endMarkerWithComma();
    void limitsAreSaid();

private:
    // Owned here and lent by reference to the dialogs, which are locals of the test functions and
    // so are gone before cleanup() frees it.
    std::unique_ptr<Model> Fresh;
};

void DxStationDialogTest::init()
{
    Fresh = std::make_unique<Model>();
}

void DxStationDialogTest::cleanup()
{
    Fresh.reset();
}

void DxStationDialogTest::formAndHeaders()
{
    Model& state = *Fresh;
    WriteList("DxStations.txt", "Q0A,JO65,,,,,Example Island\n");
    DxStationDialog dialog(state);
    QCOMPARE(dialog.objectName(), QStringLiteral("DxStationDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("DX Station Selections"));
    QCOMPARE(dialog.size(), QSize(668, 527));
    QTableWidget* table = TableOf(dialog);
    QCOMPARE(table->geometry(), QRect(10, 10, 651, 471));
    QCOMPARE(table->columnWidth(0), 200);
    const QStringList headers = {"Location", "Prefix / Call", "Grid", "Latitude", "Longitude"};
    QCOMPARE(table->columnCount(), 5);
    for (int c = 0; c < 5; ++c)
        QCOMPARE(table->horizontalHeaderItem(c)->text(), headers[c]);
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->verticalHeaderItem(0)->text(), QString());
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
}

// The expected list has one band per table row, separators included, because a separator already
// wears the colour of the band it starts. With five in a row, Q0A is in band 0, the separators
// take 1, 2, 3, 0, 1 and Q0B stays in 1: seven rows.
void DxStationDialogTest::bandCycle_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("bands");
    QTest::newRow("rows before any separator are band 0")
        << QByteArray("Q0A,JO65,,,,,A\nQ0B,FN31,,,,,B\n") << QList<int>{0, 0};
    QTest::newRow("a first line with a comma starts band 1")
        << QByteArray(",,,,,,Europe\nQ0A,JO65,,,,,A\n") << QList<int>{1, 1};
    QTest::newRow("five separators in a row cycle 1 2 3 0 1")
        << QByteArray("Q0A,JO65,,,,,A\n,,,,,,\n,,,,,,\n,,,,,,\n,,,,,,\n,,,,,,\nQ0B,FN31,,,,,B\n")
        << QList<int>{0, 1, 2, 3, 0, 1, 1};
    // A line that starts with a slash makes no row and no band change, even with a comma in it:
    // four lines give two rows, both in band 1.
    QTest::newRow("comments do not count")
        << QByteArray("/ head\n,,,,,,\n/ , not a separator\nQ0A,JO65,,,,,A\n") << QList<int>{1, 1};
}

void DxStationDialogTest::bandCycle()
{
    Model& state = *Fresh;
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, bands);
    WriteList("DxStations.txt", content);
    DxStationDialog dialog(state);
    QTableWidget* table = TableOf(dialog);
    QCOMPARE(table->rowCount(), bands.size());
    for (int r = 0; r < bands.size(); ++r)
        for (int c = 0; c < 5; ++c) {
            QVERIFY(table->item(r, c));
            QCOMPARE(table->item(r, c)->background().color(), Bands[bands[r]]);
            QCOMPARE(table->item(r, c)->foreground().color(), QColor(Qt::black));
        }
}

// FN20 converts to 40 + 12 * 2.5 / 60 + 1.25 / 60 = 40.5208 and -76 + 12 * 5 / 60 + 2.5 / 60 =
// -74.9583. The station with grid 1X99 keeps its row, with both position cells empty.
void DxStationDialogTest::convertedPositions()
{
    Model& state = *Fresh;
    WriteList("DxStations.txt", "Q0A,FN20,,,,,Example City\nQ0B,1X99,,,,,Broken grid\n");
    DxStationDialog dialog(state);
    QTableWidget* table = TableOf(dialog);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Example City"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Q0A"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("FN20"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("40.52"));
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("-74.96"));
    QCOMPARE_NEAR(state.DxStations[0].Latitude, 40.5208333, 1e-6);  // degrees
    QCOMPARE(table->item(1, 3)->text(), QString());
    QCOMPARE(table->item(1, 4)->text(), QString());
}

// Clicks a station, a separator and a broken grid in turn, so each click has to overwrite what the
// one before it left, down to a position of 0, 0 after 55.52. The location is filled beforehand to
// show that a click leaves that field alone.
void DxStationDialogTest::clickCopiesIntoDxData()
{
    Model& state = *Fresh;
    WriteList("DxStations.txt", "Q0A,FN20,,,,,Example City\n,JO65,,,,,Separator\nQ0B,1X99,,,,,Broken grid\n");
    DxStationDialog dialog(state);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget* table = TableOf(dialog);
    std::strcpy(state.DxData.Location, "untouched");

    ClickRow(table, 0, 3);
    QCOMPARE(QByteArray(state.DxData.Callsign), QByteArray("Q0A"));
    QCOMPARE(QByteArray(state.DxData.Grid), QByteArray("FN20"));
    QCOMPARE_NEAR(state.DxData.Latitude, 40.5208333, 1e-6);  // degrees
    QCOMPARE_NEAR(state.DxData.Longitude, -74.9583333, 1e-6);  // degrees
    QCOMPARE(QByteArray(state.DxData.Location), QByteArray("untouched"));
    // One click selects the whole row: five columns, five items.
    QCOMPARE(table->selectedItems().size(), 5);

    ClickRow(table, 1, 0);  // a separator copies an empty call and its grid
    QCOMPARE(QByteArray(state.DxData.Callsign), QByteArray());
    QCOMPARE(QByteArray(state.DxData.Grid), QByteArray("JO65"));
    QCOMPARE_NEAR(state.DxData.Latitude, 55.5208333, 1e-6);  // degrees

    ClickRow(table, 2, 1);  // a grid that does not convert: position 0, 0
    QCOMPARE(QByteArray(state.DxData.Callsign), QByteArray("Q0B"));
    QCOMPARE(QByteArray(state.DxData.Grid), QByteArray("1X99"));
    QCOMPARE(state.DxData.Latitude, 0.0);
    QCOMPARE(state.DxData.Longitude, 0.0);
    QVERIFY(dialog.isVisible());
}

void DxStationDialogTest::missingFileShowsHeadersOnly()
{
    Model& state = *Fresh;
    {
        // A list shown before: the missing file must not leave its stations standing.
        WriteList("DxStations.txt", "Q0A,FN20,,,,,Example City\n");
        DxStationDialog earlier(state);
        // The count lives in the Model and not in the dialog, so it is still 1 when this block
        // ends and the dialog is gone.
        QCOMPARE(state.DxStationCount, 1);
    }
    QFile::remove(listtest::DataPath("DxStations.txt"));
    DxStationDialog dialog(state);
    QTableWidget* table = TableOf(dialog);
    QVERIFY(table);
    QCOMPARE(state.DxStationCount, 0);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 5);
}

// A line beginning with ZZZZZZ ends the list even with a comma after it, so the station before it
// is kept and the one after it is not read.
void DxStationDialogTest::endMarkerWithComma()
{
    Model& state = *Fresh;
    WriteList("DxStations.txt", "Q0A,FN20,,,,,A\nZZZZZZ,\nQ0B,JO65,,,,,B\n");
    DxStationDialog dialog(state);
    QCOMPARE(TableOf(dialog)->rowCount(), 1);
}

// The list keeps its 1000 entries and says what it left out beside the
// buttons; an over-long line is one entry.
void DxStationDialogTest::limitsAreSaid()
{
    Model& state = *Fresh;
    testsupport::Watchdog watchdog(30, "the DX list over a long list");
    // The long line and 1,233 numbered ones make 1,234 stations, of which rows 0 to 999 hold
    // Q0LONG and Q0N1 to Q0N999. Were the long line read in pieces, they would push Q0N1 out of
    // row 1.
    QByteArray list = "Q0LONG,JO65,,,,,Place" + QByteArray(10000, ',') + "\n";
    for (int i = 1; i < 1234; ++i)
        list += "Q0N" + QByteArray::number(i) + ",JO65,,,,,Place\n";
    WriteList("DxStations.txt", list);
    DxStationDialog dialog(state);
    QTableWidget* table = TableOf(dialog);
    QCOMPARE(table->rowCount(), 1000);
    QCOMPARE(table->item(0, 1)->text(), QString("Q0LONG"));
    QCOMPARE(table->item(1, 1)->text(), QString("Q0N1"));
    const QLabel* label = dialog.findChild<QLabel*>("ListLimitsLabel");
    // isVisibleTo() tells whether the label would show once the dialog is shown; isVisible() would
    // be false here, as the dialog is not.
    QVERIFY(label && label->isVisibleTo(&dialog));
    QCOMPARE(label->text(),
             QString("1,000 of 1,234 stations shown, 234 left out; the list holds at most 1,000. "
                     "1 line over 255 characters: the rest of it left out."));
    QVERIFY(QRect(QPoint(0, 0), dialog.size()).contains(label->geometry()));
    QVERIFY(!label->geometry().intersects(table->geometry()));
    QVERIFY(!label->geometry().intersects(dialog.findChild<QDialogButtonBox*>("buttonBox")->geometry()));

    // With a list that fits, the label still exists but is hidden.
    WriteList("DxStations.txt", "Q0A,JO65,,,,,A\n");
    DxStationDialog small(state);
    QVERIFY(!small.findChild<QLabel*>("ListLimitsLabel")->isVisibleTo(&small));
}

HALVORIN_TEST_MAIN(DxStationDialogTest)
#include "tst_dx_station_dialog.moc"
