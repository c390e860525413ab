// SPDX-License-Identifier: GPL-3.0-or-later
// The menus from the keyboard alone: every top menu opens with its own Alt
// key, the arrow keys reach every entry (submenus with Right and Left), Return
// runs an entry, and a whole home-station edit runs without the mouse.

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <cstring>
#include <memory>

#include "model/records.h"
#include "tests/app/window_fixture.h"
#include "tests/modal_dialog.h"
#include "tests/tab_walk.h"
#include "tests/test_support.h"
#include "tests/window_with_state.h"

namespace {

QList<QAction*> Entries(QMenu* menu)
{
    QList<QAction*> entries;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator() && a->isVisible() && a->isEnabled())
            entries << a;
    }
    return entries;
}

void AllEntries(QMenu* menu, QSet<QAction*>& into)
{
    for (QAction* a : Entries(menu)) {
        into.insert(a);
        if (a->menu())
            AllEntries(a->menu(), into);
    }
}

QString Names(const QSet<QAction*>& actions)
{
    QStringList names;
    for (QAction* a : actions)
        names << (a->objectName().isEmpty() ? a->text() : a->objectName());
    names.sort();
    return names.join(", ");
}

// The menu's first entry is active; Down steps through the rest and back to
// the first, Right opens a submenu at its first entry and Left closes it.
void WalkWithArrows(QMenu* menu, QSet<QAction*>& reached)
{
    const QList<QAction*> entries = Entries(menu);
    QVERIFY2(!entries.isEmpty(), qPrintable(menu->title()));
    QCOMPARE(menu->activeAction(), entries.first());
    for (int i = 0; i < entries.size(); ++i) {
        QAction* at = menu->activeAction();
        QVERIFY(at);
        QCOMPARE(at, entries.at(i));
        reached.insert(at);
        if (QMenu* sub = at->menu()) {
            QTest::keyClick(menu, Qt::Key_Right);
            QTRY_VERIFY2(sub->isVisible(), qPrintable(sub->title()));
            WalkWithArrows(sub, reached);
            QTest::keyClick(sub, Qt::Key_Left);
            QTRY_VERIFY(!sub->isVisible());
            QVERIFY(menu->isVisible());
        }
        QTest::keyClick(menu, Qt::Key_Down);
    }
    QCOMPARE(menu->activeAction(), entries.first());
}

QMenu* OpenWithAlt(QWidget* window, QAction* top)
{
    const QKeySequence alt = QKeySequence::mnemonic(top->text());
    if (alt.isEmpty())
        return nullptr;
    QTest::keyClick(window, alt[0].key(), alt[0].keyboardModifiers());
    if (!QTest::qWaitFor([top] { return top->menu()->isVisible(); }, 2000))
        return nullptr;
    return top->menu();
}

}  // namespace

class MenuKeyboardTest : public QObject {
    Q_OBJECT

    testsupport::WindowWithState w;

    void Activate()
    {
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

private slots:
    void initTestCase() { w = fixture::StartWindow(); }
    void cleanupTestCase() { w.reset(); }

    void everyMenuHasItsOwnAltKey()
    {
        QSet<int> keys;
        for (QAction* top : w->menuBar()->actions()) {
            const QKeySequence alt = QKeySequence::mnemonic(top->text());
            QVERIFY2(!alt.isEmpty(), qPrintable(top->text() + " has no Alt key"));
            QVERIFY2(!keys.contains(alt[0].key()), qPrintable(top->text() + ": " + alt.toString() + " taken twice"));
            keys.insert(alt[0].key());
        }
        QCOMPARE(QKeySequence::mnemonic(w->menuBar()->actions().first()->text()), QKeySequence("Alt+C"));
        QCOMPARE(QKeySequence::mnemonic(w->menuBar()->actions().last()->text()), QKeySequence("Alt+H"));
    }

    void arrowsReachEveryEntry_data()
    {
        QTest::addColumn<int>("index");
        const QList<QAction*> tops = w->menuBar()->actions();
        for (int i = 0; i < tops.size(); ++i)
            QTest::newRow(qPrintable(QString(tops[i]->text()).remove('&'))) << i;
    }
    void arrowsReachEveryEntry()
    {
        QFETCH(int, index);
        Activate();
        QAction* top = w->menuBar()->actions().at(index);
        QMenu* menu = OpenWithAlt(w.get(), top);
        QVERIFY2(menu, qPrintable(top->text() + " did not open with its Alt key"));
        QSet<QAction*> reached;
        WalkWithArrows(menu, reached);
        QSet<QAction*> all;
        AllEntries(menu, all);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY2(reached == all, qPrintable("\n   every entry: " + Names(all) + "\n   reached:     " + Names(reached)));
    }

    void returnRunsTheActiveEntry()
    {
        Activate();
        QAction* help = w->menuBar()->actions().last();
        QMenu* menu = OpenWithAlt(w.get(), help);
        QVERIFY(menu);
        QString title;
        testsupport::WhenModal([&title](QDialog* d) { title = d->windowTitle(); });
        QTest::keyClick(menu, Qt::Key_Return);  // About, the only entry
        QTRY_COMPARE(title, QString("Halvorin"));
    }

    // Plan, Mutual Windows: the planner opens on its first field and Tab
    // walks its fields in reading order: the conditions, the DX choice with
    // the fields beside it (of the three choices only the chosen one, as in
    // any group of radio buttons, whose arrows move between them), the
    // buttons (Cancel and Export only once there is a plan), the table and
    // the chart.
    void plannerByKeyboard()
    {
        Activate();
        QAction* plan = nullptr;
        for (QAction* a : w->menuBar()->actions()) {
            if (QString(a->text()).remove('&') == "Plan")
                plan = a;
        }
        QVERIFY(plan);
        QMenu* menu = OpenWithAlt(w.get(), plan);
        QVERIFY(menu);
        QCOMPARE(menu->activeAction()->objectName(), QString("actionMutualWindows"));
        QTest::keyClick(menu, Qt::Key_Return);
        QWidget* planner = nullptr;
        QTRY_VERIFY((planner = QApplication::activeWindow()) && planner != w.get());
        QCOMPARE(planner->objectName(), QString("PlannerWindow"));
        tabwalk::Check(planner,
                       {"DaysSpin", "HomeMinElevationSpin", "DxMinElevationSpin", "SunLimitCheck",
                        "DegradationLimitCheck", "CurrentDxRadio", "GridEdit", "ListCombo", "PlanButton", "AlarmSpin",
                        "HorizonButton", "ResultTabs", "WindowTable", "Chart"});
        planner->close();
    }

    // Configure, Home Station; type the call, Tab to the grid, Tab on to the
    // Grid Convert button by way of the position fields, Space presses it,
    // back to the frequency field, Return is OK.
    void homeStationByKeyboard()
    {
        Activate();
        HomeRecord& home = w->State.HomeData;
        std::memset(&home, 0, sizeof home);
        home.Frequency = 144.0;
        QMenu* menu = OpenWithAlt(w.get(), w->menuBar()->actions().first());
        QVERIFY(menu);
        QCOMPARE(menu->activeAction()->objectName(), QString("actionHomeStation"));
        QString firstField;
        testsupport::WhenModal([&firstField](QDialog* d) {
            if (!QTest::qWaitForWindowActive(d))
                return;
            QWidget* f = QApplication::focusWidget();
            firstField = f ? f->objectName() : QString();
            auto send = [](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
                QTest::keyClick(QApplication::focusWidget(), key, mods);
            };
            QTest::keyClicks(QApplication::focusWidget(), "Q0ABC");
            send(Qt::Key_Tab);
            send(Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), "JO62qm");
            // Four latitude fields, four longitude fields, the frequency.
            for (int i = 0; i < 10; ++i)
                send(Qt::Key_Tab);
            if (QApplication::focusWidget()->objectName() != "gridConvertButton")
                return;
            send(Qt::Key_Space);
            // Return on a focused button presses that button; from a field
            // it presses OK.
            send(Qt::Key_Backtab, Qt::ShiftModifier);
            send(Qt::Key_Return);
        });
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(firstField, QString("CallsignEdit"));
        QCOMPARE(QString(home.Callsign), QString("Q0ABC"));
        QCOMPARE(QString(home.Grid), QString("JO62qm"));
        // The centre of JO62qm: 52.5208333 N, 13.375 E.
        QCOMPARE_NEAR(home.Latitude, 52.0 + 12.5 / 24.0, 1e-6);
        QCOMPARE_NEAR(home.Longitude, 12.0 + 16.5 / 12.0, 1e-6);
    }
};

HALVORIN_TEST_MAIN(MenuKeyboardTest)
#include "test_menu_keyboard.moc"
