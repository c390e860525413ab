// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a command's dialog opens: with no parent, its frame centred on the
// main window's, unless that would put part of it off the screen, in which
// case it is moved just far enough to be whole on the screen.

#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace placement {

inline void CheckCentredOn(QDialog* d, const QWidget& window)
{
    QVERIFY(d->parent() == nullptr);
    QRect want = d->frameGeometry();
    want.moveCenter(window.frameGeometry().center());
    const QRect screen = window.screen() ? window.screen()->availableGeometry() : QRect();
    if (screen.isValid() && want.width() <= screen.width() && want.height() <= screen.height()) {
        if (want.right() > screen.right())
            want.moveRight(screen.right());
        if (want.left() < screen.left())
            want.moveLeft(screen.left());
        if (want.bottom() > screen.bottom())
            want.moveBottom(screen.bottom());
        if (want.top() < screen.top())
            want.moveTop(screen.top());
    }
    const QPoint offset = d->frameGeometry().topLeft() - want.topLeft();
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QString("off by %1, %2").arg(offset.x()).arg(offset.y())));
}

}  // namespace placement
