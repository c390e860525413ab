// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Driving a command that runs a dialog with exec(): the action is queued
// before the command and runs on the dialog once it is shown.

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTest>
#include <QTimer>

namespace testsupport {

// Runs action on the modal dialog once exec() has shown it; a dialog the
// action leaves open is rejected, so no test hangs in a nested event loop.
inline void WhenModal(std::function<void(QDialog*)> action, int attemptsLeft = 300)
{
    QTimer::singleShot(10, [action, attemptsLeft]() {
        QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            action(dialog);
            if (dialog->isVisible())
                dialog->reject();
        } else if (attemptsLeft > 0) {
            WhenModal(action, attemptsLeft - 1);
        }
    });
}

// The same for a dialog of class T; a modal dialog of another class fails
// the test (and is rejected).
template <typename T>
void WhenModal(std::function<void(T*)> action)
{
    WhenModal([action](QDialog* dialog) {
        T* wanted = qobject_cast<T*>(dialog);
        QVERIFY2(wanted, qPrintable(QString("the modal dialog is a %1").arg(dialog->metaObject()->className())));
        action(wanted);
    });
}

}  // namespace testsupport
