// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Driving the dialogs as a user would: typing into line edits, pressing value
// buttons, stepping selectors with the keyboard, and closing a dialog that a
// command runs with exec().

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/modal_dialog.h"

namespace drive {

template <class T>
T* Child(QObject* parent, const char* name)
{
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qWarning("no child %s", name);
    return child;
}

// Replaces the edit's text by typing, then leaves the field with Tab, which
// finishes the edit. (Return would finish it too, but in a dialog it also
// presses the default button.)
inline void TypeAndFinish(QLineEdit* edit, const QString& text)
{
    QWidget* window = edit->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        // On the offscreen platform a busy machine can lose the request;
        // the application then makes the window active itself.
        if (!QTest::qWaitForWindowActive(window, 1000))
            QApplication::setActiveWindow(window);
        QVERIFY(window->isActiveWindow());
    }
    edit->setFocus(Qt::TabFocusReason);
    QVERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(edit, c.toLatin1());
        } else {
            // No key code for it: sent as the text a keyboard layout would give.
            QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
    QVERIFY(window->isVisible());
}

// Mouse down and up over a button: it acts on the way up.
inline void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// A click on a radio button's indicator: the rest of its rectangle beyond
// the text is not part of the button.
inline void ClickIndicator(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
}

// Moves a closed combo box one item up or down with the arrow keys.
inline void Step(QComboBox* combo, bool down)
{
    QTest::keyClick(combo, down ? Qt::Key_Down : Qt::Key_Up);
}

inline void ClickStandardButton(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox* box = Child<QDialogButtonBox>(dialog, "buttonBox");
    QVERIFY(box);
    QPushButton* button = box->button(which);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

using testsupport::WhenModal;

}  // namespace drive
