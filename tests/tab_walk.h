// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Walking a window's Tab order from the keyboard: the first field has the
// focus, Tab visits the expected fields in order and comes back to the first,
// Shift+Tab walks the same way back, and no field that takes the focus is
// left out.

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace tabwalk {

// Stands in an expected chain for the button boxes' buttons, in the order they
// are laid out on screen from left to right (the platform decides whether OK
// or Cancel comes first).
inline const char* const Buttons = "<buttons>";

inline QString Name(QWidget* w)
{
    if (!w)
        return "(no focus)";
    // A spin box's text field stands for the spin box.
    while (w->parentWidget() && w->parentWidget()->focusProxy() == w
           && !qobject_cast<QDialogButtonBox*>(w->parentWidget()))
        w = w->parentWidget();
    if (auto* box = qobject_cast<QDialogButtonBox*>(w->parentWidget())) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return box->buttonRole(b) == QDialogButtonBox::AcceptRole ? "OK" : "Cancel";
    }
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

inline QStringList ButtonsOnScreen(QWidget* window)
{
    QList<QAbstractButton*> buttons;
    for (QDialogButtonBox* box : window->findChildren<QDialogButtonBox*>())
        buttons += box->buttons();
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapToGlobal(QPoint(0, 0)).x() < b->mapToGlobal(QPoint(0, 0)).x();
    });
    QStringList names;
    for (QAbstractButton* b : buttons)
        names << Name(b);
    return names;
}

inline QStringList Expand(const QStringList& chain, QWidget* window)
{
    QStringList out;
    for (const QString& n : chain) {
        if (n == Buttons)
            out += ButtonsOnScreen(window);
        else
            out << n;
    }
    return out;
}

// Every widget Tab may stop at: shown, enabled, taking tab focus, not a part
// (such as a table's viewport) that hands its focus to another widget, and
// not one of a group of exclusive choices but the chosen one (the arrows move
// in the group).
inline QStringList TabStops(QWidget* window)
{
    QStringList names;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        auto* choice = qobject_cast<QAbstractButton*>(w);
        if (choice && choice->isCheckable() && choice->autoExclusive() && !choice->isChecked())
            continue;
        if (w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
            && !w->focusProxy() && w->window() == window)
            names << Name(w);
    }
    names.sort();
    return names;
}

inline QStringList Walk(QWidget* window, int steps, Qt::Key key)
{
    QStringList seen{Name(QApplication::focusWidget())};
    for (int i = 0; i < steps; ++i) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at ? at : window, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        seen << Name(QApplication::focusWidget());
    }
    return seen;
}

inline QString Diff(const QStringList& expected, const QStringList& got)
{
    return QString("\n   expected: %1\n   got:      %2").arg(expected.join(" > "), got.join(" > "));
}

// The whole check on an active window; chain's first entry should have the
// focus. Fails the running test when it does not hold.
inline void Check(QWidget* window, const QStringList& chain)
{
    const QStringList expected = Expand(chain, window);
    QStringList stops = expected;
    stops.sort();
    const QStringList found = TabStops(window);
    QVERIFY2(found == stops, qPrintable("fields that take the focus" + Diff(stops, found)));

    QCOMPARE(Name(QApplication::focusWidget()), expected.first());

    const QStringList round = expected + QStringList{expected.first()};
    const QStringList forward = Walk(window, expected.size(), Qt::Key_Tab);
    QVERIFY2(forward == round, qPrintable("Tab" + Diff(round, forward)));

    QStringList backward = round;
    std::reverse(backward.begin(), backward.end());
    const QStringList back = Walk(window, expected.size(), Qt::Key_Backtab);
    QVERIFY2(back == backward, qPrintable("Shift+Tab" + Diff(backward, back)));

    QVERIFY2(window->isVisible(), "a key of the walk closed the window");
}

}  // namespace tabwalk
