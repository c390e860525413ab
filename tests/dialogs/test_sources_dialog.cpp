// SPDX-License-Identifier: GPL-3.0-or-later
// The sources table: name colours, horizon colours, the fixed texts of the
// figures a source does not have, the editable user cells and the choice of
// the tracked source.

#include <cstdio>
#include <cstring>
#include <memory>

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>

#include "astro/rise_set.h"
#include "dialogs/sourcesdialog.h"
#include "model/model.h"
#include "model/records.h"
#include "tests/dialogs/widget_driving.h"
#include "tests/test_support.h"

using drive::Child;

namespace {

// Looks the table up by object name, so that the helpers and tests need nothing from the dialog
// beyond its widgets.
QTableWidget* Table(QDialog* d)
{
    return Child<QTableWidget>(d, "tableWidget");
}

// Scrolls first, because visualItemRect depends on the scroll position and 24 rows may not fit the
// window. The point is in viewport coordinates, so mouse events that use it have to go to the
// viewport and not to the table.
QPoint CellCentre(QTableWidget* table, int row, int column)
{
    table->scrollToItem(table->item(row, column));
    return table->visualItemRect(table->item(row, column)).center();
}

void ClickCell(QTableWidget* table, int row, int column)
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(table, row, column));
}

void PressCell(QTableWidget* table, int row, int column)
{
    // The point is taken once, so the release lands where the press did even if the press changes
    // the table.
    const QPoint at = CellCentre(table, row, column);
    QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Types into a cell through its editor, as a user would after a double click.
void TypeIntoCell(QTableWidget* table, int row, int column, const QString& text)
{
    QTableWidgetItem* item = table->item(row, column);
    table->setCurrentItem(item);
    // Opens the editor directly, so no double click has to be timed. The editor is a child of the
    // viewport, which is where the next line looks for it.
    table->editItem(item);
    QLineEdit* editor = table->viewport()->findChild<QLineEdit*>();
    // A failed QVERIFY leaves this helper but not its caller: the test is marked as failed and
    // still runs on.
    QVERIFY(editor);
    // Selects the old text so that the typed text replaces it instead of being added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits and closes its editor from a queued call.
    QTRY_VERIFY(table->viewport()->findChild<QLineEdit*>() == nullptr);
}

QColor Background(QTableWidget* table, int row, int column)
{
    return table->item(row, column)->background().color();
}

void Refresh(QDialog* d)
{
    // Finds the method by its name at run time. Renaming it in the dialog would still compile, and
    // this check would then fail.
    QVERIFY(QMetaObject::invokeMethod(d, "TimerEvent"));
}

}  // namespace

// Sources are compared through the records in the model: a test sets fields, makes the dialog, and
// checks the cells against the records or the records against what was typed. Two steps are kept
// apart throughout. Finishing an editor changes the text of the cell, and a mouse press on the
// cell then stores it in the model. Refresh stands for a tick of the dialog's timer, which writes
// the cells anew from the records.
class SourcesDialogTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh state for every test.
    void init() { Fresh = std::make_unique<Model>(); }
    void cleanup() { Fresh.reset(); }

    void Form();
    void NameColours_data();
    void NameColours();
    void HorizonColour_data();
    void HorizonColour();
    void TextsFollowTheComputedRecords();
    void FixedTexts_data();
    void FixedTexts();
    void OnlyUserCellsEditable();
    void UserCellTakesTypedValue_data();
    void UserCellTakesTypedValue();
    void RefreshShowsUserValue();
    void RefreshLeavesTheCellBeingEdited_data();
    void RefreshLeavesTheCellBeingEdited();
    void ClickedRowBecomesTracked_data();
    void ClickedRowBecomesTracked();
    void CancelKeepsClickedSource();

private:
    // Made anew for every data row, so a tracked source or a user value set by one row does not
    // reach the next.
    std::unique_ptr<Model> Fresh;
};

void SourcesDialogTest::Form()
{
    Model& state = *Fresh;
    SourcesDialog d(state);
    QCOMPARE(d.windowTitle(), QString("Sources Configuration"));
    QCOMPARE(d.windowModality(), Qt::WindowModal);
    QCOMPARE(d.size(), QSize(955, 528));
    QTableWidget* t = Table(&d);
    QCOMPARE(t->rowCount(), 24);
    QCOMPARE(t->columnCount(), 9);
    QCOMPARE(t->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(t->font().pointSize(), 12);
    const QStringList headers{"Source",   "Azimuth", "Elevation", "RA",      "Declination",
                              "Distance", "Phase",   "Rise Time", "Set Time"};
    for (int c = 0; c < 9; ++c)
        QCOMPARE(t->horizontalHeaderItem(c)->text(), headers[c]);
    for (SourceId id : SourceIds()) {
        // The row comes from the source's index and not from the order of the loop; the row header
        // shows that same number, counted from 0.
        const int r = SourceIndex(id);
        QCOMPARE(t->verticalHeaderItem(r)->text(), QString::number(r));
        QCOMPARE(t->item(r, 0)->text(), QString::fromLatin1(SourceTableNames[id]));
    }
    // Every column shows its texts whole.
    d.show();
    // Measures the texts in the table's own font. item() gives null for a cell without an item, so
    // the loop also relies on each of the 216 cells having one, even where its text is empty.
    const QFontMetrics fm(t->font());
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 24; ++r)
            QVERIFY2(fm.horizontalAdvance(t->item(r, c)->text()) < t->columnWidth(c),
                     qPrintable(QString("row %1 column %2").arg(r).arg(c)));
}

void SourcesDialogTest::NameColours_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("colour");
    // The rows below sit mostly at the ends of a run of one colour, such as 2 and 9 or 10 and 18,
    // where a shifted limit would show first.
    const QColor moon(0, 170, 255), strong(255, 85, 127), planet(190, 190, 190), weak(85, 255, 255);
    QTest::newRow("Moon") << 0 << moon;
    QTest::newRow("Sun") << 1 << strong;
    QTest::newRow("Mercury") << 2 << planet;
    QTest::newRow("Pluto") << 9 << planet;
    QTest::newRow("Sagittarius A") << 10 << strong;
    QTest::newRow("Perseus A") << 18 << strong;
    QTest::newRow("Aquarius") << 19 << weak;
    QTest::newRow("Pictor") << 21 << weak;
}

void SourcesDialogTest::NameColours()
{
    Model& state = *Fresh;
    QFETCH(int, row);
    QFETCH(QColor, colour);
    SourcesDialog d(state);
    QTableWidgetItem* item = Table(&d)->item(row, 0);
    // A brush that was never set also reports a colour, black, so the style is checked to be sure
    // that one was set.
    QCOMPARE(item->background().style(), Qt::SolidPattern);
    QCOMPARE(item->background().color(), colour);
}

void SourcesDialogTest::HorizonColour_data()
{
    QTest::addColumn<double>("elevation");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("above") << 10.0 << QColor(172, 255, 172);
    QTest::newRow("just above") << 0.001 << QColor(172, 255, 172);
    // The rule is strictly greater than zero: 0.0 counts as below the horizon, 0.001 as above it.
    QTest::newRow("exactly on the horizon") << 0.0 << QColor(190, 190, 190);
    QTest::newRow("below") << -5.0 << QColor(190, 190, 190);
}

void SourcesDialogTest::HorizonColour()
{
    Model& state = *Fresh;
    QFETCH(double, elevation);
    QFETCH(QColor, colour);
    // The user Az/El keeps the elevation it was given through every computation.
    state.HomeSources[SourceId::UserAzEl].Elevation = elevation;
    // The elevation has to be in the record before this line, because the cells are read straight
    // after the dialog is made, without a refresh.
    SourcesDialog d(state);
    QTableWidget* t = Table(&d);
    // Starts at 1 because column 0 carries the colour of the name instead of that of the horizon.
    for (int c = 1; c <= 8; ++c) {
        QCOMPARE(Background(t, SourceIndex(SourceId::UserAzEl), c), colour);
        QCOMPARE(t->item(SourceIndex(SourceId::UserAzEl), c)->foreground().color(), QColor(Qt::black));
    }
    // The name cells keep their own colours; row 22's has none.
    QCOMPARE(t->item(SourceIndex(SourceId::UserAzEl), 0)->background().style(), Qt::NoBrush);
}

void SourcesDialogTest::TextsFollowTheComputedRecords()
{
    Model& state = *Fresh;
    // Position and frequency go in before the dialog is made; the records are read back right
    // after it.
    state.HomeData.Latitude = 40.51;
    state.HomeData.Longitude = -73.9856;
    state.HomeData.Frequency = 1296.0;
    SourcesDialog d(state);
    QTableWidget* t = Table(&d);
    for (SourceId id : SourceIds()) {
        const int r = SourceIndex(id);
        const SourceEntry& e = state.HomeSources[id];
        QVERIFY(e.Computed);
        // Listed in column order and in step with the formats below, so column c uses entry c - 1.
        // Column 5 takes the distance with "%9.6f", and a distance of 0 becomes " 0.000000".
        const double values[] = {e.Azimuth, e.Elevation, e.RightAscension, e.Declination, e.Distance, e.Phase};
        const char* const formats[] = {"%7.2f", "%7.2f", "%7.2f", "%7.2f", "%9.6f", "%4.2f"};
        for (int c = 1; c <= 6; ++c) {
            char text[64];
            std::snprintf(text, sizeof text, formats[c - 1], values[c - 1]);
            QCOMPARE(t->item(r, c)->text(), QString(text));
        }
        for (int c = 7; c <= 8; ++c) {
            const QString when = t->item(r, c)->text();
            // The state tells apart two cases without a time: a source that stays up, or down, for
            // the whole day searched gets words, while a record without events stays blank.
            // Otherwise the cell must be a date and time in the form 03-21 06:45.
            const int event = c == 7 ? e.RiseState : e.SetState;
            // Empty where the record has no time (the user positions); a
            // source that does not rise or set in the day searched says so.
            if (event == EventUpAllDay)
                QCOMPARE(when, QString("up all day"));
            else if (event == EventDownAllDay)
                QCOMPARE(when, QString("down all day"));
            else
                QVERIFY2(when.isEmpty() || QRegularExpression("^\\d\\d-\\d\\d \\d\\d:\\d\\d$").match(when).hasMatch(),
                         qPrintable(when));
        }
        // The same strict comparison with zero as in HorizonColour, here for every source and not
        // for the user row alone.
        const QColor expected = e.Elevation > 0 ? QColor(172, 255, 172) : QColor(190, 190, 190);
        for (int c = 1; c <= 8; ++c)
            QCOMPARE(Background(t, r, c), expected);
    }
    // The Sun: fully lit, about one astronomical unit away.
    QCOMPARE(t->item(SourceIndex(SourceId::Sun), 6)->text(), QString("1.00"));
    QVERIFY(state.HomeSources[SourceId::Sun].Distance > 0.98 && state.HomeSources[SourceId::Sun].Distance < 1.02);
    // Right ascension is in hours and a computed one stays below 24, unlike a typed one, for which
    // 24 itself is taken.
    QVERIFY(state.HomeSources[SourceId::Moon].RightAscension >= 0
            && state.HomeSources[SourceId::Moon].RightAscension < 24);
}

void SourcesDialogTest::FixedTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // A missing figure is shown as a zero in the column's own format and not as a blank: "
    // 0.000000" for a distance, "0.00" for a phase, "   0.00" for a right ascension.
    QTest::newRow("Sagittarius A distance") << SourceIndex(SourceId::SagittariusA) << 5 << " 0.000000";
    QTest::newRow("Sagittarius A phase") << SourceIndex(SourceId::SagittariusA) << 6 << "0.00";
    QTest::newRow("Pictor distance") << SourceIndex(SourceId::Pictor) << 5 << " 0.000000";
    QTest::newRow("User Az/El distance") << SourceIndex(SourceId::UserAzEl) << 5 << " 0.000000";
    QTest::newRow("User RA/Dec distance") << SourceIndex(SourceId::UserRaDec) << 5 << " 0.000000";
    QTest::newRow("User Az/El RA") << SourceIndex(SourceId::UserAzEl) << 3 << "   0.00";
    // The rise and set of a record that never had any (Julian day 0): no date.
    QTest::newRow("User Az/El rise") << SourceIndex(SourceId::UserAzEl) << 7 << "";
    QTest::newRow("User Az/El set") << SourceIndex(SourceId::UserAzEl) << 8 << "";
}

void SourcesDialogTest::FixedTexts()
{
    Model& state = *Fresh;
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    SourcesDialog d(state);
    QCOMPARE(Table(&d)->item(row, column)->text(), text);
}

void SourcesDialogTest::OnlyUserCellsEditable()
{
    Model& state = *Fresh;
    SourcesDialog d(state);
    QTableWidget* t = Table(&d);
    // The second pass comes after a refresh. The flags belong to the items, and a refresh replaces
    // items, so the new ones must get the same flags.
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < 9; ++c) {
                // Four cells of the 216: azimuth and elevation in the Az/El row, right ascension
                // and declination in the RA/Dec row.
                const bool user = (r == SourceIndex(SourceId::UserAzEl) && (c == 1 || c == 2))
                    || (r == SourceIndex(SourceId::UserRaDec) && (c == 3 || c == 4));
                QCOMPARE(bool(t->item(r, c)->flags() & Qt::ItemIsEditable), user);
                // Cells that cannot be edited stay enabled, since a click on them still has to
                // choose the tracked source.
                QVERIFY(t->item(r, c)->flags() & Qt::ItemIsEnabled);
            }
        Refresh(&d);
    }
}

void SourcesDialogTest::UserCellTakesTypedValue_data()
{
    // Each field starts at a value of its own (azimuth 99, elevation 33, RA 9 h,
    // declination -44); a refused text keeps it, and the cell shows it again.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shownAfter");
    // Limits belong to the range: 0 and 360 for azimuth, -90 for elevation and 24 for right
    // ascension are taken, and values just outside are refused, not wrapped or clamped. An azimuth
    // of -0.5 does not become 359.5.
    const int az = SourceIndex(SourceId::UserAzEl), ra = SourceIndex(SourceId::UserRaDec);
    QTest::newRow("azimuth 123.5") << az << 1 << "123.5" << true << 123.5 << "123.5";
    // A taken text stays in the cell as it was typed, comma included; it gets its two decimals at
    // the next refresh.
    QTest::newRow("azimuth decimal comma") << az << 1 << "123,5" << true << 123.5 << "123,5";
    QTest::newRow("azimuth 0") << az << 1 << "0" << true << 0.0 << "0";
    QTest::newRow("azimuth 360") << az << 1 << "360" << true << 360.0 << "360";
    QTest::newRow("azimuth not a number") << az << 1 << "abc" << false << 99.0 << "  99.00";
    QTest::newRow("azimuth leading number") << az << 1 << "45deg" << false << 99.0 << "  99.00";
    QTest::newRow("azimuth nan") << az << 1 << "nan" << false << 99.0 << "  99.00";
    QTest::newRow("azimuth inf") << az << 1 << "inf" << false << 99.0 << "  99.00";
    QTest::newRow("azimuth 1e400") << az << 1 << "1e400" << false << 99.0 << "  99.00";
    QTest::newRow("azimuth 360.01") << az << 1 << "360.01" << false << 99.0 << "  99.00";
    QTest::newRow("azimuth -0.5") << az << 1 << "-0.5" << false << 99.0 << "  99.00";
    QTest::newRow("elevation -12.25") << az << 2 << "-12.25" << true << -12.25 << "-12.25";
    QTest::newRow("elevation -90") << az << 2 << "-90" << true << -90.0 << "-90";
    QTest::newRow("elevation 90.5") << az << 2 << "90.5" << false << 33.0 << "  33.00";
    QTest::newRow("right ascension hours") << ra << 3 << "17.7611225" << true << 17.7611225 << "17.7611225";
    QTest::newRow("right ascension 24") << ra << 3 << "24" << true << 24.0 << "24";
    QTest::newRow("right ascension 24.5") << ra << 3 << "24.5" << false << 9.0 << "   9.00";
    QTest::newRow("right ascension -1") << ra << 3 << "-1" << false << 9.0 << "   9.00";
    // The leading blank is ignored when the number is read but stays in the cell.
    QTest::newRow("declination") << ra << 4 << " -29.007811" << true << -29.007811 << " -29.007811";
    QTest::newRow("declination -91") << ra << 4 << "-91" << false << -44.0 << " -44.00";
    QTest::newRow("declination blanks") << ra << 4 << "   " << false << -44.0 << " -44.00";
}

void SourcesDialogTest::UserCellTakesTypedValue()
{
    Model& state = *Fresh;
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(double, value);
    QFETCH(QString, shownAfter);
    // Four different values, so a number stored in the wrong field cannot look right. They are set
    // before the dialog is made so that its cells start from them.
    state.HomeSources[SourceId::UserAzEl].Azimuth = 99;
    state.HomeSources[SourceId::UserAzEl].Elevation = 33;
    state.HomeSources[SourceId::UserRaDec].RightAscension = 9;
    state.HomeSources[SourceId::UserRaDec].Declination = -44;
    SourcesDialog d(state);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTableWidget* t = Table(&d);
    TypeIntoCell(t, row, column, typed);
    // After Return the cell holds the typed text even if it will be refused; nothing has judged it
    // yet.
    QCOMPARE(t->item(row, column)->text(), typed);
    // The press hands the text to the model. Without it the record would still hold the starting
    // value.
    PressCell(t, row, column);
    const SourceEntry& e = state.HomeSources[SourceIdOf(row).value()];
    // Picks the field that belongs to the column. The last branch catches whatever is not 1, 2 or
    // 3, so the data rows must keep to columns 1 to 4.
    const double got = column == 1 ? e.Azimuth
        : column == 2              ? e.Elevation
        : column == 3              ? e.RightAscension
                                   : e.Declination;
    QCOMPARE(got, value);
    // A refused text is replaced by the kept value in the column's format: "abc" over an azimuth
    // of 99 turns into "  99.00".
    QCOMPARE(t->item(row, column)->text(), shownAfter);
    // A refused cell says why.
    QCOMPARE(t->item(row, column)->toolTip().isEmpty(), taken);
}

void SourcesDialogTest::RefreshLeavesTheCellBeingEdited_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // The four rows are exactly the cells that OnlyUserCellsEditable expects to be editable.
    QTest::newRow("user azimuth") << SourceIndex(SourceId::UserAzEl) << 1;
    QTest::newRow("user elevation") << SourceIndex(SourceId::UserAzEl) << 2;
    QTest::newRow("user right ascension") << SourceIndex(SourceId::UserRaDec) << 3;
    QTest::newRow("user declination") << SourceIndex(SourceId::UserRaDec) << 4;
}

void SourcesDialogTest::RefreshLeavesTheCellBeingEdited()
{
    Model& state = *Fresh;
    QFETCH(int, row);
    QFETCH(int, column);
    SourcesDialog d(state);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTableWidget* t = Table(&d);
    QTableWidgetItem* item = t->item(row, column);
    // Items a refresh replaces lose this mark (set before the editor opens:
    // a change of the item's data would itself reset the editor).
    const int neighbour = column == 1 || column == 3 ? column + 1 : column - 1;
    item->setData(Qt::UserRole, QString("before"));
    t->item(row, neighbour)->setData(Qt::UserRole, QString("before"));
    t->setCurrentItem(item);
    t->editItem(item);
    QLineEdit* editor = t->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "12.3");

    Refresh(&d);  // as the 10-second timer does, half-way through the typing
    // Comparing the pointer shows that the editor stayed open; one closed and opened again could
    // have the same text.
    QCOMPARE(t->viewport()->findChild<QLineEdit*>(), editor);
    QCOMPARE(editor->text(), QString("12.3"));
    QCOMPARE(t->item(row, column)->data(Qt::UserRole).toString(), QString("before"));
    // The rest of the row is refreshed as ever.
    QCOMPARE(t->item(row, neighbour)->data(Qt::UserRole).toString(), QString());

    // Typing goes on in the same editor. The result 12.34 below shows that neither the text nor
    // the cursor was disturbed by the refresh.
    QTest::keyClicks(editor, "4");
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits for the editor to be gone before the next refresh, which would otherwise still find
    // the cell being edited.
    QTRY_VERIFY(t->viewport()->findChild<QLineEdit*>() == nullptr);
    QCOMPARE(t->item(row, column)->text(), QString("12.34"));
    // Once the editor is closed, the refresh rewrites the cell again.
    Refresh(&d);
    // An empty mark means that the refresh put a new item in place of the marked one.
    QCOMPARE(t->item(row, column)->data(Qt::UserRole).toString(), QString());
}

void SourcesDialogTest::RefreshShowsUserValue()
{
    Model& state = *Fresh;
    SourcesDialog d(state);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTableWidget* t = Table(&d);
    TypeIntoCell(t, SourceIndex(SourceId::UserAzEl), 1, "123.5");
    PressCell(t, SourceIndex(SourceId::UserAzEl), 1);
    Refresh(&d);
    // The refreshed text comes from the record: " 123.50" is the stored 123.5 in seven characters
    // with two decimals, no longer the text as typed.
    QCOMPARE(t->item(SourceIndex(SourceId::UserAzEl), 1)->text(), QString(" 123.50"));
    // Pressing a cell that is not a user cell stores nothing.
    TypeIntoCell(t, SourceIndex(SourceId::UserAzEl), 2, "7");
    // Column 3 is not a user cell in the Az/El row. The 7 typed into the elevation stays in its
    // cell, and the record keeps 0.
    PressCell(t, SourceIndex(SourceId::UserAzEl), 3);
    QCOMPARE(state.HomeSources[SourceId::UserAzEl].Elevation, 0.0);
}

void SourcesDialogTest::ClickedRowBecomesTracked_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // The columns differ from row to row, and one of them is a user row, because a click anywhere
    // in a row must choose its source.
    QTest::newRow("Sun by its name") << SourceIndex(SourceId::Sun) << 0;
    QTest::newRow("Sun by its rise time") << SourceIndex(SourceId::Sun) << 7;
    QTest::newRow("Cygnus A") << SourceIndex(SourceId::CygnusA) << 2;
    QTest::newRow("User RA/Dec") << SourceIndex(SourceId::UserRaDec) << 5;
}

void SourcesDialogTest::ClickedRowBecomesTracked()
{
    Model& state = *Fresh;
    QFETCH(int, row);
    QFETCH(int, column);
    SourcesDialog d(state);
    d.show();
    // The click goes to a point worked out from the laid-out table, so the window has to be on the
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    ClickCell(Table(&d), row, column);
    // The model keeps the tracked source as its row number, so the clicked row is compared
    // directly.
    QCOMPARE(state.HomeData.TrackingSource, row);
    QCOMPARE(Table(&d)->currentRow(), row);
}

void SourcesDialogTest::CancelKeepsClickedSource()
{
    Model& state = *Fresh;
    SourcesDialog d(state);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    ClickCell(Table(&d), SourceIndex(SourceId::Sun), 0);
    drive::ClickStandardButton(&d, QDialogButtonBox::Cancel);
    QCOMPARE(d.result(), int(QDialog::Rejected));
    // The click itself stored the choice, and Cancel does not bring back the source tracked
    // before.
    QCOMPARE(state.HomeData.TrackingSource, SourceIndex(SourceId::Sun));
}

HALVORIN_TEST_MAIN(SourcesDialogTest)
#include "test_sources_dialog.moc"
