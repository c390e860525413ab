// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dialog_placement.h"

#include <QApplication>
#include <QMainWindow>
#include <QRect>
#include <QScreen>
#include <QWidget>

// Centres a dialog's frame over a window's frame, then shifts it back inside the available area of
// that window's screen if it fits there. ProgramMainWindow returns the first visible top-level
// QMainWindow, or null when there is none, and CentreOn takes a null window as nothing to do.
void CentreOn(QWidget* dialog, const QWidget* window)
{
    if (!dialog || !window)
        return;
    // A window not shown yet has no frame; it will get the decorations the
    // main window has, and those count in the centring.
    const QRect area = window->frameGeometry();
    QSize frame = dialog->frameGeometry().size();
    if (!dialog->isVisible())
        frame += window->frameGeometry().size() - window->geometry().size();
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(area.center());
    if (const QScreen* screen = window->screen()) {
        const QRect available = screen->availableGeometry();
        // A dialog wider or taller than this area stays centred, since no shift could bring all
        // its edges inside.
        if (placed.width() <= available.width() && placed.height() <= available.height()) {
            if (placed.right() > available.right())
                placed.moveRight(available.right());
            if (placed.bottom() > available.bottom())
                placed.moveBottom(available.bottom());
            if (placed.left() < available.left())
                placed.moveLeft(available.left());
            if (placed.top() < available.top())
                placed.moveTop(available.top());
        }
    }
    dialog->move(placed.topLeft());
}

QWidget* ProgramMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}
